// morwick.exe's shell under wine: the real window with its exact captions and editor, the
// popup menu, the declaration option, and the settings file round trip through kernel32.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/wine/gui/ui_client.h"
#include "tests/wine/harness/wine_session.h"
#include "tests/wine/morwick/morwick_copy.h"

namespace gxmorwick {
namespace {

using gxui::Captions;
using gxui::FindMenu;
using gxui::MenuEntry;
using Path = std::vector<std::string>;

const char kStartUpText[] =
    "\n In MENU FILE, LOAD A Talvas FILE or CREATE A NEW Talvas FIRST\n\n Then this windows will "
    "be write enabled";
// The layout checks below spell the captions out; the rest finds items by the tool's own.
const char* const kOption = caption::kDeclareOption;

TEST(MorwickShell, FirstRunShowsTheWindowMenusAndEditorAsBuilt) {
  MorwickCopy copy("first_run");
  gxui::WindowInfo window = copy.Start();
  ASSERT_TRUE(window.found);
  EXPECT_EQ(window.caption, kCaption);
  EXPECT_EQ(window.left, 200);
  EXPECT_EQ(window.top, 200);
  EXPECT_EQ(window.width, 1000);
  EXPECT_EQ(window.height, 700);
  EXPECT_FALSE(gxui::SaveScreenshot("morwick_started").empty());
  // Reading the defaults creates nothing.
  EXPECT_FALSE(copy.HasIni());

  std::vector<MenuEntry> bar = copy.Ui().MenuBar();
  ASSERT_EQ(Captions(bar), (Path{kFile, kCompile, kOptions, kShow}));
  EXPECT_EQ(Captions(bar[0].items),
            (Path{"&NEW       Talvas file", "&OPEN     Talvas file", "--------------",
                  "SAVE           Ta&lvas File", "&SAVE AS    Talvas file", "--------------",
                  "SAVE           GX &Inc File", "SAVE AS    GX Inc &File", "--------------",
                  "SAVE &CURRENT DISPLAY AS"}));
  EXPECT_EQ(bar[1].kind, "item");  // a command on the bar itself
  EXPECT_TRUE(bar[1].items.empty());
  EXPECT_EQ(Captions(bar[2].items), (Path{kOption}));
  EXPECT_EQ(Captions(bar[3].items), (Path{"&MONITORING", "&TALVAS   CODE", "&ASM   CODES",
                                          "&COMPILATOR   OUTPUTS", "GX &INCLUDE FILE"}));
  for (const MenuEntry& entry : bar) {
    EXPECT_TRUE(entry.enabled) << entry.caption;
    for (const MenuEntry& item : entry.items) {
      // The dashed lines are ordinary items, not separators.
      EXPECT_EQ(item.kind, "item") << item.caption;
      EXPECT_TRUE(item.enabled) << item.caption;
    }
  }
  EXPECT_TRUE(FindMenu(bar, {kOptions, kOption})->checked);

  gxui::EditorState editor = copy.Ui().Editor();
  ASSERT_TRUE(editor.found);
  EXPECT_EQ(editor.text, kStartUpText);
  EXPECT_TRUE(editor.readOnly);
  EXPECT_EQ(editor.color, "0xFF0000");  // blue, 0x00BBGGRR
  EXPECT_EQ(editor.fontName, "courier");
  EXPECT_EQ(editor.fontSize, 10);
  EXPECT_FALSE(editor.bold);  // wine's RichEdit starts from the bold System font

  // The popup of the read-only editor: Copy (nothing selected yet), separators, Select All.
  std::vector<MenuEntry> popup = copy.Ui().Popup();
  ASSERT_EQ(Captions(popup), (Path{"", "&Copy", "", "Select &All"}));
  EXPECT_EQ(popup[0].kind, "separator");
  EXPECT_EQ(popup[2].kind, "separator");
  EXPECT_FALSE(popup[1].enabled);
  EXPECT_TRUE(popup[3].enabled);
  copy.Ui().Popup("a");  // Select All
  popup = copy.Ui().Popup();
  ASSERT_EQ(popup.size(), 4u);
  EXPECT_TRUE(popup[1].enabled) << "Copy with a selection";
  EXPECT_EQ(copy.Ui().Editor(false).text, kStartUpText);

  EXPECT_EQ(copy.Close(), 0);
}

// The real popup is rebuilt from the visibility and enabled flags each time it opens.
TEST(MorwickShell, PopupOfAWritableEditorFollowsSelectionAndClipboard) {
  MorwickCopy copy("popup");
  ASSERT_TRUE(copy.Start().found);
  gxui::UiClient& ui = copy.Ui();
  ASSERT_TRUE(ui.Click({kShow, caption::kShowTalvasCode}));
  ASSERT_TRUE(copy.WaitReadOnly(false));
  ASSERT_TRUE(ui.SetEditorText("some code"));

  struct Step {
    std::string key;            // pressed after reading: "" closes the popup
    std::vector<bool> enabled;  // Undo Copy Cut Delete Paste Select-All
  } steps[] = {
      {"a", {false, false, false, false, false, true}},  // no selection, empty clipboard
      {"c", {false, true, false, true, false, true}},    // selection, clipboard still empty
      {"", {false, true, true, true, true, true}},       // selection and clipboard text
  };
  for (const Step& step : steps) {
    std::vector<MenuEntry> popup = ui.Popup(step.key);
    ASSERT_EQ(Captions(popup),
              (Path{"&Undo", "", "&Copy", "Cu&t", "&Delete", "&Paste", "", "Select &All"}));
    std::vector<bool> enabled;
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u, 7u}) enabled.push_back(popup[i].enabled);
    EXPECT_EQ(enabled, step.enabled) << "before pressing \"" << step.key << "\"";
  }
  EXPECT_EQ(ui.Editor(false).text, "some code");
  EXPECT_EQ(copy.Close(), 0);
}

TEST(MorwickShell, TogglingTheOptionMovesTheCheckMarkAndStoresItAtOnce) {
  MorwickCopy copy("option");
  ASSERT_TRUE(copy.Start().found);
  const Path option = {kOptions, kOption};
  for (const char* stored : {"0", "1", "0"}) {
    ASSERT_TRUE(copy.Ui().Click(option));
    // In the file while the tool still runs.
    EXPECT_TRUE(WaitUntil([&] {
      return IniValue(copy.Ini(), "mnuAddDeclareCallAsmProc") == stored;
    })) << copy.Ini();
    EXPECT_EQ(copy.WaitBarStates("1 1 1 1"), "1 1 1 1");
    EXPECT_EQ(FindMenu(copy.Ui().MenuBar(), option)->checked, std::string(stored) == "1");
  }
  EXPECT_EQ(copy.Close(), 0);
  EXPECT_EQ(IniValue(copy.Ini(), "mnuAddDeclareCallAsmProc"), "0");
}

TEST(MorwickShell, ClosingStoresAllEightKeysAndTheNextStartsReadThemBack) {
  MorwickCopy copy("round_trip");
  ASSERT_TRUE(copy.Start().found);
  gxui::WindowInfo moved = copy.Ui().Move(150, 120, 800, 600);
  ASSERT_TRUE(moved.found);
  ASSERT_EQ(moved.width, 800);
  EXPECT_EQ(copy.Close(), 0);
  EXPECT_EQ(IniKeys(copy.Ini()), (KeyValues{{"formWidth", "800"},
                                            {"formHeight", "600"},
                                            {"formTop", "120"},
                                            {"formLeft", "150"},
                                            {"mnuAddDeclareCallAsmProc", "1"},
                                            {"nasmwPathFile", "C:\\Nasm\\nasmw.exe"},
                                            {"incDir", "C:\\"},
                                            {"talvasDir", "C:\\"}}));

  // Started from elsewhere the file beside the exe is still the one read and written.
  std::string elsewhere = gxtest::MakeTempDir("elsewhere");
  gxui::WindowInfo second = copy.Start(elsewhere);
  ASSERT_TRUE(second.found);
  EXPECT_EQ(second.left, 150);
  EXPECT_EQ(second.top, 120);
  EXPECT_EQ(second.width, 800);
  EXPECT_EQ(second.height, 600);
  const Path option = {kOptions, kOption};
  EXPECT_TRUE(FindMenu(copy.Ui().MenuBar(), option)->checked);
  ASSERT_TRUE(copy.Ui().Click(option));
  EXPECT_TRUE(WaitUntil([&] { return !FindMenu(copy.Ui().MenuBar(), option)->checked; }));
  EXPECT_EQ(copy.Close(), 0);
  EXPECT_FALSE(std::filesystem::exists(elsewhere + "/MORWICK.INI"));
  EXPECT_EQ(IniValue(copy.Ini(), "mnuAddDeclareCallAsmProc"), "0");

  // Directories a former run stored: OPEN starts in talvasDir; its cancel keeps them.
  std::string sources = gxtest::MakeTempDir("sources");
  KeyValues stored = IniKeys(copy.Ini());
  for (auto& [key, value] : stored) {
    if (key == "talvasDir") value = StoredDir(sources);
  }
  copy.WriteIni(stored);
  gxui::WindowInfo third = copy.Start(elsewhere);
  ASSERT_TRUE(third.found);
  EXPECT_EQ(third.left, 150);
  EXPECT_EQ(third.width, 800);
  EXPECT_FALSE(FindMenu(copy.Ui().MenuBar(), option)->checked);
  ASSERT_TRUE(copy.Ui().Click({kFile, caption::kOpen}));
  gxui::FileDialogInfo open = copy.Ui().WaitFileDialog("SELECT   A   TALVAS   FILE");
  ASSERT_TRUE(open.found) << copy.Ui().Windows();
  EXPECT_EQ(open.folder, gxtest::WineSession::WindowsPath(sources));
  EXPECT_TRUE(copy.Ui().CancelFileDialog("SELECT   A   TALVAS   FILE"));
  EXPECT_EQ(copy.Acknowledge(), "ERROR IN OPENDIALOG,\nNOTHING DONE");
  EXPECT_EQ(copy.WaitBarStates("1 1 0 0"), "1 1 0 0");
  EXPECT_EQ(copy.Close(), 0);
  EXPECT_EQ(IniValue(copy.Ini(), "talvasDir"), StoredDir(sources));
}

}  // namespace
}  // namespace gxmorwick
