// The text viewer of examples/ as a packed windowed program under wine: its caption, menus and
// their check marks, the read-only editor, the real open dialog and the popup, read back through
// the UI driver after each click; the window a message box stands over; and a screenshot of its
// framed window in a virtual desktop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/wine/gui/ui_client.h"
#include "tests/wine/harness/wine_session.h"

namespace gxtest {
namespace {

std::string Bin(const std::string& name) { return WineSession::Get().Win32Bin() + "/" + name; }

// text_viewer.gxb packed onto a copy of winlaunch.exe beside the runtime library.
std::string PackViewer() {
  std::string dir = MakeTempDir("viewer");
  EXPECT_TRUE(CopyFile(Bin("TORVENCC.DLL"), dir + "/TORVENCC.DLL"));
  std::string exe = dir + "/viewer.exe";
  RunResult pack = RunProcess(
      {GX_GXPACK, "build", "text_viewer.gxb", "--launcher", Bin("winlaunch.exe"), "-o", exe},
      GX_EXAMPLES_DIR, {}, 60);
  EXPECT_EQ(pack.exitCode, 0) << pack.out << pack.err;
  return exe;
}

std::vector<std::string> ItemCaptions(const std::vector<gxui::MenuEntry>& bar,
                                      const std::string& menu) {
  const gxui::MenuEntry* found = gxui::FindMenu(bar, {menu});
  return found ? gxui::Captions(found->items) : std::vector<std::string>{};
}

bool Checked(gxui::UiClient& ui, const std::vector<std::string>& path) {
  const gxui::MenuEntry* item = gxui::FindMenu(ui.MenuBar(), path);
  return item && item->checked;
}

TEST(WindowPrograms, TheTextViewerThroughItsRealWindow) {
  std::string exe = PackViewer();
  std::string dir = std::filesystem::path(exe).parent_path();
  WriteFileBytes(dir + "/notes.txt", "first line\r\nsecond line\r\n");

  gxui::UiClient ui("Text Viewer", 30);
  ui.Start({exe}, dir);
  gxui::WindowInfo window = ui.WaitWindow();
  ASSERT_TRUE(window.found) << ui.Program().Stderr();
  EXPECT_EQ(window.width, 640);
  EXPECT_EQ(window.height, 480);

  std::vector<gxui::MenuEntry> bar = ui.MenuBar();
  EXPECT_EQ(gxui::Captions(bar), (std::vector<std::string>{"&File", "&View"}));
  EXPECT_EQ(ItemCaptions(bar, "&File"), (std::vector<std::string>{"&Open...", "", "E&xit"}));
  EXPECT_TRUE(Checked(ui, {"&View", "&Read only"}));
  gxui::EditorState editor = ui.Editor(false);
  EXPECT_TRUE(editor.readOnly);
  EXPECT_EQ(editor.text, "FILE, Open... shows a text file here.");

  // The check mark and the editor follow the click.
  ASSERT_TRUE(ui.Click({"&View", "&Read only"}));
  for (int i = 0; i < 50 && Checked(ui, {"&View", "&Read only"}); ++i) usleep(100000);
  EXPECT_FALSE(Checked(ui, {"&View", "&Read only"}));
  EXPECT_FALSE(ui.Editor(false).readOnly);
  ASSERT_TRUE(ui.Click({"&View", "&Read only"}));

  // The real open dialog, answered with a file.
  ASSERT_TRUE(ui.Click({"&File", "&Open..."}));
  gxui::FileDialogInfo dialog = ui.WaitFileDialog("Open a text file");
  ASSERT_TRUE(dialog.found);
  EXPECT_EQ(dialog.filters, (std::vector<std::string>{"Text files", "All files"}));
  std::string notes = WineSession::WindowsPath(dir + "/notes.txt");
  ASSERT_TRUE(ui.ChooseFile("Open a text file", notes).closed);

  // The caption names the file now; the driver finds the window by its caption.
  gxui::UiClient opened("Text Viewer - " + notes, 30);
  ASSERT_TRUE(opened.WaitWindow().found);
  EXPECT_TRUE(opened.WaitEditorText("first line\nsecond line\n"));
  EXPECT_TRUE(opened.Editor(false).readOnly);

  // The popup: Copy is disabled while nothing is selected.
  std::vector<gxui::MenuEntry> popup = opened.Popup();
  ASSERT_EQ(popup.size(), 1u);
  EXPECT_EQ(popup[0].caption, "&Copy");
  EXPECT_FALSE(popup[0].enabled);

  ASSERT_TRUE(opened.Click({"&File", "E&xit"}));
  EXPECT_EQ(ui.Program().Wait(20), 0) << ui.Program().Stderr();
}

// A message box of a program whose window is shown stands over that window; before the window
// is shown it stands alone.
TEST(WindowPrograms, AMessageBoxStandsOverTheShownWindow) {
  std::string dir = MakeTempDir("box_owner");
  ASSERT_TRUE(CopyFile(Bin("TORVENCC.DLL"), dir + "/TORVENCC.DLL"));
  WriteFileBytes(dir + "/boxes.gxb",
                 "DefMenu boxMenu = \"&Box\"\n"
                 "MenuBar boxMenu\n"
                 "Sub boxMenu_Click()\n"
                 "    MsgBox \"over the window\"\n"
                 "End Sub\n"
                 "MsgBox \"before the window\"\n"
                 "Window.Caption = \"Boxes\"\n"
                 "Window.Show\n");
  RunResult pack = RunProcess({GX_GXPACK, "build", "boxes.gxb", "--launcher",
                               Bin("winlaunch.exe"), "-o", "boxes.exe"},
                              dir, {}, 60);
  ASSERT_EQ(pack.exitCode, 0) << pack.out << pack.err;

  gxui::UiClient ui("Boxes", 30);
  ui.Start({dir + "/boxes.exe"}, dir);
  // Before the window there is only the box, found by its title, the program's name.
  gxui::UiClient alone("boxes", 30);
  gxui::MessageBoxInfo first = alone.WaitMessageBox();
  ASSERT_TRUE(first.found) << ui.Program().Stderr();
  EXPECT_EQ(first.text, "before the window");
  EXPECT_EQ(first.owner, "");
  ASSERT_TRUE(alone.Answer("ok").found);

  ASSERT_TRUE(ui.WaitWindow().found);
  ASSERT_TRUE(ui.Click({"&Box"}));
  gxui::MessageBoxInfo over = ui.WaitMessageBox();
  ASSERT_TRUE(over.found);
  EXPECT_EQ(over.title, "boxes");
  EXPECT_EQ(over.text, "over the window");
  EXPECT_EQ(over.owner, "Boxes");
  ASSERT_TRUE(ui.Answer("ok").found);
  ASSERT_TRUE(ui.Close());
  EXPECT_EQ(ui.Program().Wait(20), 0) << ui.Program().Stderr();
}

// In a wine virtual desktop wine draws the frame and the caption as Windows would.
TEST(WindowPrograms, AScreenshotOfTheFramedWindow) {
  std::string exe = PackViewer();
  gxui::BackgroundProgram program;
  program.Start({"explorer", "/desktop=viewer,800x600", exe},
                std::filesystem::path(exe).parent_path());
  // The desktop and the program's first paint come late on a fresh prefix.
  sleep(8);
  EXPECT_FALSE(gxui::SaveScreenshot("basic_text_viewer").empty());
  program.Kill();
}

}  // namespace
}  // namespace gxtest
