// Start-up, the menus with their exact captions, the edit popup and the command frame.
#include <gtest/gtest.h>

#include "tool/testing/headless_tool.h"

namespace morwick {
namespace {

using tooltest::HeadlessTool;

// Captions are compared whole, with their ampersands and blanks, so a changed access key or
// padding fails a test.
std::vector<std::string> Captions(const std::vector<gx::MenuItem*>& items) {
  std::vector<std::string> captions;
  for (const gx::MenuItem* item : items) captions.push_back(item->Caption());
  return captions;
}

// Nothing is stored before this start, so the tool shows its built-in look. The expected texts are
// written out here instead of being taken from the tool's constants, so a change to either side
// shows.
TEST(MainWindow, StartsWithCaptionEditorAndMenus) {
  HeadlessTool t;
  t.Start();
  gx::HeadlessWindow& window = t.runtime.MainWindow();
  EXPECT_EQ(window.Caption(), "frmmorwick  V2.1.12");
  EXPECT_EQ(window.FontName(), "courier");
  EXPECT_EQ(window.ShowCount(), 1);
  EXPECT_TRUE(window.HasCloseHandler());

  gx::HeadlessEditor& editor = t.runtime.TheEditor();
  EXPECT_EQ(editor.Text(),
            "\n In MENU FILE, LOAD A Talvas FILE or CREATE A NEW Talvas FIRST\n\n Then this "
            "windows will be write enabled");
  EXPECT_TRUE(editor.ReadOnly());
  // Blue is in the third byte from the right, as in a Windows COLORREF, where red is the lowest
  // byte.
  EXPECT_EQ(editor.Color(), 0x00FF0000);  // blue
  EXPECT_EQ(editor.FontName(), "courier");
  EXPECT_EQ(editor.FontSize(), 10);

  const std::vector<gx::MenuItem*>& bar = window.MenuBar();
  EXPECT_EQ(Captions(bar), (std::vector<std::string>{"&FILE", "    &COMPILE TALVAS to INC     ",
                                                     "&OPTIONS", "      S&HOW"}));
  EXPECT_EQ(Captions(bar[0]->Items()),
            (std::vector<std::string>{"&NEW       Talvas file", "&OPEN     Talvas file",
                                      "--------------", "SAVE           Ta&lvas File",
                                      "&SAVE AS    Talvas file", "--------------",
                                      "SAVE           GX &Inc File", "SAVE AS    GX Inc &File",
                                      "--------------", "SAVE &CURRENT DISPLAY AS"}));
  // COMPILE opens no submenu: it has no entries of its own, but a click handler.
  EXPECT_TRUE(bar[1]->Items().empty());
  EXPECT_TRUE(bar[1]->HasClickHandler());
  EXPECT_EQ(Captions(bar[2]->Items()),
            std::vector<std::string>{"&Add Declare CallAsmProc To GX Inc"});
  EXPECT_EQ(Captions(bar[3]->Items()),
            (std::vector<std::string>{"&MONITORING", "&TALVAS   CODE", "&ASM   CODES",
                                      "&COMPILATOR   OUTPUTS", "GX &INCLUDE FILE"}));
  for (gx::MenuItem* entry : bar) EXPECT_TRUE(entry->Enabled()) << entry->Caption();
}

// Reads the popup's list directly, without opening it, so all eight entries appear whatever the
// editor's state would hide.
TEST(MainWindow, PopupShowsCopyAboveCutAndDeleteAbovePaste) {
  HeadlessTool t;
  t.Start();
  ASSERT_NE(t.Editor().Popup(), nullptr);
  EXPECT_EQ(Captions(t.Editor().Popup()->items),
            (std::vector<std::string>{"&Undo", "-", "&Copy", "Cu&t", "&Delete", "&Paste", "-",
                                      "Select &All"}));
}

// One state of editor and clipboard with the popup it must give. The selection is a length counted
// from the start of the text, and both lists are in popup order.
struct PopupCase {
  const char* name;
  bool readOnly;
  int selection;
  std::string clipboard;
  bool canUndo;
  std::vector<std::string> visible;
  std::vector<std::string> enabled;  // among the visible
};

class UpdateEditMenuTest : public ::testing::TestWithParam<PopupCase> {};

// The editor is made writable for the set-up and gets the case's read-only flag only after the
// text, the undo step and the selection are in place. Opening the popup comes last, since the
// entries are computed from the state at that moment.
TEST_P(UpdateEditMenuTest, EnablesAndShows) {
  const PopupCase& c = GetParam();
  HeadlessTool t;
  t.Start();
  gx::HeadlessEditor& editor = t.runtime.TheEditor();
  editor.SetReadOnly(false);
  editor.SetText("some text");
  // SetText alone leaves nothing to undo, as the cases without undo expect; a replaced selection
  // does.
  if (c.canUndo) editor.ReplaceSelection("typed ");
  editor.SetSelection(0, c.selection);
  editor.SetReadOnly(c.readOnly);
  t.runtime.SetClipboardText(c.clipboard);

  std::vector<gx::MenuItem*> shown = t.OpenPopup();
  EXPECT_EQ(Captions(shown), c.visible);
  std::vector<std::string> enabled;
  for (gx::MenuItem* item : shown) {
    // Separators are left out, because UpdateEditMenu sets only their visibility and not whether
    // they are enabled.
    if (item->Enabled() && item->Caption() != "-") enabled.push_back(item->Caption());
  }
  EXPECT_EQ(enabled, c.enabled);
}

// The second case has clipboard text and an undo step, yet shows neither Paste nor Undo: read-only
// wins over both. The last one has no selection, so only Paste and Select All are left enabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateEditMenuTest,
    ::testing::Values(
        PopupCase{"ReadOnlyNoSelection",
                  true,
                  0,
                  "",
                  false,
                  {"-", "&Copy", "-", "Select &All"},
                  {"Select &All"}},
        PopupCase{"ReadOnlyWithSelection",
                  true,
                  4,
                  "clip",
                  true,
                  {"-", "&Copy", "-", "Select &All"},
                  {"&Copy", "Select &All"}},
        // Cut needs clipboard text too.
        PopupCase{"WritableSelectionEmptyClipboard",
                  false,
                  4,
                  "",
                  false,
                  {"&Undo", "-", "&Copy", "Cu&t", "&Delete", "&Paste", "-", "Select &All"},
                  {"&Copy", "&Delete", "Select &All"}},
        PopupCase{"WritableSelectionClipboardUndo",
                  false,
                  4,
                  "clip",
                  true,
                  {"&Undo", "-", "&Copy", "Cu&t", "&Delete", "&Paste", "-", "Select &All"},
                  {"&Undo", "&Copy", "Cu&t", "&Delete", "&Paste", "Select &All"}},
        PopupCase{"WritableNoSelectionClipboard",
                  false,
                  0,
                  "clip",
                  false,
                  {"&Undo", "-", "&Copy", "Cu&t", "&Delete", "&Paste", "-", "Select &All"},
                  {"&Paste", "Select &All"}}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

// Each click goes through the popup to the editor and builds on the state the one before left.
TEST(MainWindow, PopupCommandsReachTheEditor) {
  HeadlessTool t;
  t.Start();
  gx::HeadlessEditor& editor = t.runtime.TheEditor();
  editor.SetReadOnly(false);
  editor.SetText("abcdef");
  // Start 1 and length 2 select "bc", so Delete leaves "adef".
  editor.SetSelection(1, 2);
  ASSERT_TRUE(t.ClickPopup(caption::kDelete));
  EXPECT_EQ(editor.Text(), "adef");
  EXPECT_EQ(t.runtime.ClipboardText(), "");  // the Delete key, not a cut
  ASSERT_TRUE(editor.CanUndo());
  ASSERT_TRUE(t.ClickPopup(caption::kUndo));
  EXPECT_EQ(editor.Text(), "abcdef");
  EXPECT_FALSE(editor.CanUndo());
  ASSERT_TRUE(t.ClickPopup(caption::kSelectAll));
  EXPECT_EQ(editor.SelectionLength(), 6);
  ASSERT_TRUE(t.ClickPopup(caption::kCopy));
  EXPECT_EQ(t.runtime.ClipboardText(), "abcdef");
}

// Records every menu change of one command, to show that the bar goes off before the command works
// and comes on after it.
TEST(MainWindow, CommandRunsWithTheMenuBarDisabled) {
  HeadlessTool t;
  t.Start();
  gx::HeadlessWindow& window = t.runtime.MainWindow();
  // Drops the changes made during start-up, so that only those of the click are compared.
  window.ClearMenuChanges();
  ASSERT_TRUE(t.Click({caption::kOptions, caption::kDeclareOption}));
  std::vector<std::string> changes;
  for (const auto& change : window.MenuChanges()) {
    changes.push_back(change.caption + (change.enabled ? " on" : " off") +
                      (change.checked ? " checked" : ""));
  }
  // Nine changes: four off, the option, four on. The option starts checked, so the toggle clears
  // it and its line lacks " checked"; its " on" tells that the entry itself is enabled. Show goes
  // off before Options but comes on after it, as in EnableMenuBar.
  EXPECT_EQ(changes, (std::vector<std::string>{
                         "&FILE off", "    &COMPILE TALVAS to INC      off", "      S&HOW off",
                         "&OPTIONS off", "&Add Declare CallAsmProc To GX Inc on", "&FILE on",
                         "    &COMPILE TALVAS to INC      on", "&OPTIONS on", "      S&HOW on"}));
}

// A separator is enabled and can be clicked, but has no command behind it.
TEST(MainWindow, SeparatorItemsDoNothing) {
  HeadlessTool t;
  t.Start();
  gx::HeadlessWindow& window = t.runtime.MainWindow();
  window.ClearMenuChanges();
  // Index 2 is the entry after NEW and OPEN.
  gx::MenuItem& separator = *t.Item({caption::kFile}).Items()[2];
  ASSERT_EQ(separator.Caption(), "--------------");
  EXPECT_TRUE(separator.Enabled());
  // The first of the separators, the one above.
  ASSERT_EQ(&t.Item({caption::kFile, caption::kFileSeparator}), &separator);
  EXPECT_TRUE(t.Click({caption::kFile, caption::kFileSeparator}));
  // No change at all means MainMenuHandler did not run, since it would have switched the bar off
  // first.
  EXPECT_TRUE(window.MenuChanges().empty());
  EXPECT_TRUE(t.runtime.Messages().empty());
}

}  // namespace
}  // namespace morwick
