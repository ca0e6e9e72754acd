// The settings store: defaults, loading, the file and section names, the end of the program;
// the declaration option, toggled from the menu and stored at once.
#include <gtest/gtest.h>

#include "tool/testing/headless_tool.h"

namespace morwick {
namespace {

using tooltest::HeadlessTool;

TEST(Settings, FirstRunWithoutFileUsesTheBuiltInValues) {
  HeadlessTool t;
  t.Start();
  gx::HeadlessWindow& window = t.runtime.MainWindow();
  EXPECT_EQ(window.Left(), 200);
  EXPECT_EQ(window.Top(), 200);
  EXPECT_EQ(window.Width(), 1000);
  EXPECT_EQ(window.Height(), 700);
  EXPECT_EQ(t.tool.Menus().declareOption.Checked(), 1);
  EXPECT_EQ(t.tool.State().incDir, "C:\\");
  EXPECT_EQ(t.tool.State().talvasDir, "C:\\");
  EXPECT_EQ(t.tool.State().nasmPath, "C:\\Nasm\\nasmw.exe");
  // Reading never creates the file.
  EXPECT_FALSE(t.FileExists("C:\\Tools\\MORWICK.INI"));
}

TEST(Settings, FileAndSectionComeFromTheExecutable) {
  struct Case {
    std::string path, file, section;
  };
  for (const Case& c : std::vector<Case>{
           {"C:\\Tools\\morwick.exe", "C:\\TOOLS\\MORWICK.INI", "MORWICK"},
           {"C:\\Tools\\Edit.EXE", "C:\\TOOLS\\EDIT.INI", "EDIT"},
           // Only the end of the path loses ".EXE".
           {"C:\\A.EXE.DIR\\run.exe", "C:\\A.EXE.DIR\\RUN.INI", "RUN"},
       }) {
    HeadlessTool t;
    t.runtime.SetExecutablePath(c.path);
    t.Start();
    EXPECT_EQ(t.tool.SettingsFile(), c.file) << c.path;
    EXPECT_EQ(t.tool.SettingsSection(), c.section) << c.path;
  }
}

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
  EXPECT_EQ(t.tool.Menus().declareOption.Checked(), 0);
  EXPECT_EQ(t.tool.State().nasmPath, "D:\\asm\\nasm.exe");
  EXPECT_EQ(t.tool.State().incDir, "C:\\inc\\");
  EXPECT_EQ(t.tool.State().talvasDir, "C:\\src\\");
}

TEST(Settings, KeyWithEmptyValueIsNotMissing) {
  HeadlessTool t;
  t.WriteFile("C:\\Tools\\MORWICK.INI",
              "[MORWICK]\r\nformWidth=\r\nmnuAddDeclareCallAsmProc=7\r\n");
  t.Start();
  EXPECT_EQ(t.runtime.MainWindow().Width(), 0);
  EXPECT_EQ(t.runtime.MainWindow().Height(), 700);
  // A hand-edited number is kept as stored and counts as unchecked.
  EXPECT_EQ(t.tool.Menus().declareOption.Checked(), 7);
}

TEST(Settings, ReadSettingWithEmptyKeyReadsNothing) {
  HeadlessTool t;
  t.WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\n=stored\r\n");
  t.Start();
  EXPECT_EQ(t.tool.ReadSetting("", "default"), "");
}

TEST(Settings, LongValueIsCutTo259Characters) {
  HeadlessTool t;
  t.WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\nincDir=" + std::string(300, 'x') + "\r\n");
  t.Start();
  EXPECT_EQ(t.tool.State().incDir, std::string(259, 'x'));
}

TEST(Settings, ClosingTheWindowWritesTheEightKeysInOrderAndEnds) {
  HeadlessTool t;
  t.Start();
  t.runtime.MainWindow().SetBounds(10, 20, 300, 400);
  t.tool.State().nasmPath = "C:\\N\\nasm.exe";
  t.tool.State().incDir = "C:\\I\\";
  t.tool.State().talvasDir = "C:\\T\\";
  EXPECT_THROW(t.runtime.MainWindow().Close(), gx::ProgramEnded);
  EXPECT_EQ(t.ReadFile("C:\\Tools\\MORWICK.INI"),
            "[MORWICK]\r\nformWidth=300\r\nformHeight=400\r\nformTop=20\r\nformLeft=10\r\n"
            "mnuAddDeclareCallAsmProc=1\r\nnasmwPathFile=C:\\N\\nasm.exe\r\nincDir=C:\\I\\\r\n"
            "talvasDir=C:\\T\\\r\n");
}

TEST(Settings, SecondStartReadsBackWhatTheFirstSaved) {
  HeadlessTool t;
  t.Start();
  t.runtime.MainWindow().SetBounds(1, 2, 3, 4);
  ASSERT_TRUE(t.Click({caption::kOptions, caption::kDeclareOption}));
  EXPECT_THROW(t.runtime.MainWindow().Close(), gx::ProgramEnded);

  gx::HeadlessRuntime again;
  again.Paths().SetDriveRoot('C', t.Root());
  again.SetExecutablePath("C:\\Tools\\morwick.exe");
  Tool second(again);
  second.StartTool();
  EXPECT_EQ(again.MainWindow().Left(), 1);
  EXPECT_EQ(again.MainWindow().Top(), 2);
  EXPECT_EQ(again.MainWindow().Width(), 3);
  EXPECT_EQ(again.MainWindow().Height(), 4);
  EXPECT_EQ(second.Menus().declareOption.Checked(), 0);
}

const std::vector<std::string> kOption = {caption::kOptions, caption::kDeclareOption};

TEST(Option, ToggleWritesTheSettingAtOnce) {
  tooltest::HeadlessTool t;
  t.Start();
  ASSERT_EQ(t.tool.Menus().options.Items().size(), 1u);
  const std::string ini = "C:\\Tools\\MORWICK.INI";

  ASSERT_TRUE(t.Click(kOption));
  EXPECT_EQ(t.Item(kOption).Checked(), 0);
  EXPECT_EQ(t.ReadFile(ini), "[MORWICK]\r\nmnuAddDeclareCallAsmProc=0\r\n");

  ASSERT_TRUE(t.Click(kOption));
  EXPECT_EQ(t.Item(kOption).Checked(), 1);
  EXPECT_EQ(t.ReadFile(ini), "[MORWICK]\r\nmnuAddDeclareCallAsmProc=1\r\n");
}

TEST(Option, NumberOtherThanOneTogglesToChecked) {
  tooltest::HeadlessTool t;
  t.WriteFile("C:\\Tools\\MORWICK.INI", "[MORWICK]\r\nmnuAddDeclareCallAsmProc=2\r\n");
  t.Start();
  ASSERT_TRUE(t.Click(kOption));
  EXPECT_EQ(t.Item(kOption).Checked(), 1);
}

}  // namespace
}  // namespace morwick
