// The settings store: defaults, loading, the file and section names, the end of the program;
// the declaration option, toggled from the menu and stored at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "tool/testing/headless_tool.h"

namespace morwick {
namespace {

using tooltest::HeadlessTool;

// The menu path to the option, used both to click it and to read its check mark.
const std::vector<std::string> kOption = {caption::kOptions, caption::kDeclareOption};

// With no file each read falls back to its default. For the bounds that is what StartTool gave the
// window, for the option 1. Closing ends in gx::ProgramEnded, thrown once the settings are
// written, so the file can be read afterwards.
TEST(Settings, FirstRunWithoutFileUsesTheBuiltInValues) {
  HeadlessTool t;
  t.Start();
  gx::HeadlessWindow& window = t.runtime.MainWindow();
  EXPECT_EQ(window.Left(), 200);
  EXPECT_EQ(window.Top(), 200);
  EXPECT_EQ(window.Width(), 1000);
  EXPECT_EQ(window.Height(), 700);
  EXPECT_EQ(t.Item(kOption).Checked(), 1);
  // Reading never creates the file.
  EXPECT_FALSE(t.FileExists("C:\\Tools\\MORWICK.INI"));
  // The folders and the assembler as the end of the program stores them.
  EXPECT_THROW(t.Close(), gx::ProgramEnded);
  EXPECT_EQ(t.Setting("incDir"), "C:\\");
  EXPECT_EQ(t.Setting("talvasDir"), "C:\\");
  EXPECT_EQ(t.Setting("nasmwPathFile"), "C:\\Nasm\\nasmw.exe");
}

// Both names come from the upper-cased executable path or name without its final ".EXE". The
// lower-case morwick.exe therefore gives MORWICK.INI and [MORWICK].
TEST(Settings, FileAndSectionComeFromTheExecutable) {
  struct Case {
    std::string path, folder, fileName, section;
  };
  for (const Case& c : std::vector<Case>{
           {"C:\\Tools\\morwick.exe", "Tools", "MORWICK.INI", "MORWICK"},
           {"C:\\Tools\\Edit.EXE", "Tools", "EDIT.INI", "EDIT"},
           // Only the end of the path loses ".EXE".
           {"C:\\A.EXE.DIR\\run.exe", "A.EXE.DIR", "RUN.INI", "RUN"},
       }) {
    HeadlessTool t;
    // The INI file goes beside the executable, so that folder must exist before the close writes
    // to it.
    std::filesystem::create_directories(t.Root() + "/" + c.folder);
    t.runtime.SetExecutablePath(c.path);
    t.Start();
    // The file and section are those the end of the program writes.
    EXPECT_THROW(t.Close(), gx::ProgramEnded);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(t.Root() + "/" + c.folder))
      written.push_back(entry.path().filename().string());
    // The folder holds the INI file and nothing else, so a second file under a wrong name would
    // fail here too.
    EXPECT_EQ(written, std::vector<std::string>{c.fileName}) << c.path;
    std::string text = t.ReadFile("C:\\" + c.folder + "\\" + c.fileName);
    // The text before the first carriage return is the section line.
    EXPECT_EQ(text.substr(0, text.find('\r')), "[" + c.section + "]") << c.path;
  }
}

// The section and formwidth are in another case than the tool asks for and are still found. Blanks
// before 480 are skipped, and a negative position is kept.
TEST(Settings, StoredValuesAreLoaded) {
  HeadlessTool t;
  t.WriteFile("C:\\Tools\\MORWICK.INI",
              "[morwick]\r\nformwidth=640\r\nformHeight=  480\r\nformTop=-8\r\nformLeft=12px\r\n"
              "mnuAddDeclareCallAsmProc=0\r\nnasmwPathFile=D:\\asm\\nasm.exe\r\n"
              "incDir=C:\\inc\\\r\ntalvasDir=C:\\src\\\r\n");
  t.Start();
  gx::HeadlessWindow& window = t.runtime.MainWindow();
  EXPECT_EQ(window.Width(), 640);
  EXPECT_EQ(window.Height(), 480);
  EXPECT_EQ(window.Top(), -8);
  EXPECT_EQ(window.Left(), 12);  // as VAL reads "12px"
  EXPECT_EQ(t.Item(kOption).Checked(), 0);
  // Kept as loaded: the end of the program writes them back as they were read.
  EXPECT_THROW(t.Close(), gx::ProgramEnded);
  EXPECT_EQ(t.Setting("nasmwPathFile"), "D:\\asm\\nasm.exe");
  EXPECT_EQ(t.Setting("incDir"), "C:\\inc\\");
  EXPECT_EQ(t.Setting("talvasDir"), "C:\\src\\");
}

// The key is there, so its empty text is read instead of the default, and Val makes it 0. The
// height has no key and keeps the 700 from start-up.
TEST(Settings, KeyWithEmptyValueIsNotMissing) {
  HeadlessTool t;
  t.WriteFile("C:\\Tools\\MORWICK.INI",
              "[MORWICK]\r\nformWidth=\r\nmnuAddDeclareCallAsmProc=7\r\n");
  t.Start();
  EXPECT_EQ(t.runtime.MainWindow().Width(), 0);
  EXPECT_EQ(t.runtime.MainWindow().Height(), 700);
  // A hand-edited number is kept as stored and counts as unchecked.
  EXPECT_EQ(t.Item(kOption).Checked(), 7);
}

// The line has nothing before its equals sign. Its value must not turn up under any of the keys
// checked here, which all keep their defaults.
TEST(Settings, AnEntryWithAnEmptyKeyIsNoSetting) {
  HeadlessTool t;
  t.WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\n=stored\r\n");
  t.Start();
  gx::HeadlessWindow& window = t.runtime.MainWindow();
  EXPECT_EQ(window.Left(), 200);
  EXPECT_EQ(window.Width(), 1000);
  EXPECT_EQ(t.Item(kOption).Checked(), 1);
  EXPECT_THROW(t.Close(), gx::ProgramEnded);
  EXPECT_EQ(t.Setting("incDir"), "C:\\");
  EXPECT_EQ(t.Setting("nasmwPathFile"), "C:\\Nasm\\nasmw.exe");
}

// The tool reads with a buffer of 260 characters, one of which is taken by the closing zero. Of
// 300 characters 259 are left, and the close writes back the cut value.
TEST(Settings, LongValueIsCutTo259Characters) {
  HeadlessTool t;
  t.WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\nincDir=" + std::string(300, 'x') + "\r\n");
  t.Start();
  EXPECT_THROW(t.Close(), gx::ProgramEnded);
  EXPECT_EQ(t.Setting("incDir"), std::string(259, 'x'));
}

// Compares the whole file, so the order of writing in SaveSettings is fixed here as well as the
// values.
TEST(Settings, ClosingTheWindowWritesTheEightKeysInOrderAndEnds) {
  HeadlessTool t;
  t.WriteFile(
      "C:\\Tools\\MORWICK.INI",
      "[MORWICK]\r\nnasmwPathFile=C:\\N\\nasm.exe\r\nincDir=C:\\I\\\r\ntalvasDir=C:\\T\\\r\n");
  t.Start();
  // Gone while the tool runs: the end writes every key afresh, from what the tool holds.
  std::filesystem::remove(t.Host("C:\\Tools\\MORWICK.INI"));
  // The arguments are left, top, width and height, while the file has width, height, top and left.
  // Four different numbers show any mix-up.
  t.runtime.MainWindow().SetBounds(10, 20, 300, 400);
  EXPECT_THROW(t.Close(), gx::ProgramEnded);
  EXPECT_EQ(t.ReadFile("C:\\Tools\\MORWICK.INI"),
            "[MORWICK]\r\nformWidth=300\r\nformHeight=400\r\nformTop=20\r\nformLeft=10\r\n"
            "mnuAddDeclareCallAsmProc=1\r\nnasmwPathFile=C:\\N\\nasm.exe\r\nincDir=C:\\I\\\r\n"
            "talvasDir=C:\\T\\\r\n");
}

// The file's text is carried over to a second tool. All values differ from the built-in ones, the
// option too after its click, so defaults could not pass for loaded values.
TEST(Settings, SecondStartReadsBackWhatTheFirstSaved) {
  HeadlessTool t;
  t.Start();
  t.runtime.MainWindow().SetBounds(1, 2, 3, 4);
  ASSERT_TRUE(t.Click({caption::kOptions, caption::kDeclareOption}));
  EXPECT_THROW(t.Close(), gx::ProgramEnded);

  HeadlessTool second;
  second.WriteFile("C:\\Tools\\MORWICK.INI", t.ReadFile("C:\\Tools\\MORWICK.INI"));
  second.Start();
  gx::HeadlessWindow& again = second.runtime.MainWindow();
  EXPECT_EQ(again.Left(), 1);
  EXPECT_EQ(again.Top(), 2);
  EXPECT_EQ(again.Width(), 3);
  EXPECT_EQ(again.Height(), 4);
  EXPECT_EQ(second.Item(kOption).Checked(), 0);
}

// There is no file before the first click, so the text compared is what the toggles alone wrote,
// without a close.
TEST(Option, ToggleWritesTheSettingAtOnce) {
  tooltest::HeadlessTool t;
  t.Start();
  ASSERT_EQ(t.Item({caption::kOptions}).Items().size(), 1u);
  const std::string ini = "C:\\Tools\\MORWICK.INI";

  ASSERT_TRUE(t.Click(kOption));
  EXPECT_EQ(t.Item(kOption).Checked(), 0);
  EXPECT_EQ(t.ReadFile(ini), "[MORWICK]\r\nmnuAddDeclareCallAsmProc=0\r\n");

  ASSERT_TRUE(t.Click(kOption));
  EXPECT_EQ(t.Item(kOption).Checked(), 1);
  EXPECT_EQ(t.ReadFile(ini), "[MORWICK]\r\nmnuAddDeclareCallAsmProc=1\r\n");
}

// The option loads as 2 and not as checked, so the click checks it.
TEST(Option, NumberOtherThanOneTogglesToChecked) {
  tooltest::HeadlessTool t;
  t.WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\nmnuAddDeclareCallAsmProc=2\r\n");
  t.Start();
  ASSERT_TRUE(t.Click(kOption));
  EXPECT_EQ(t.Item(kOption).Checked(), 1);
}

}  // namespace
}  // namespace morwick
