// Under wine: the Win32 GX BASIC platform as platformcheck.exe drives it. Console output keeps its
// bytes and its order with the error stream; the output window shows every printed line, stays
// up after the program until the user closes it, and closing it early ends the program.
#include <gtest/gtest.h>

#include <string>

#include "tests/wine/gui/ui_client.h"
#include "tests/wine/harness/wine_session.h"

namespace gxtest {
namespace {

std::string PlatformCheck() { return WineSession::Get().Win32Bin() + "/platformcheck.exe"; }

const char kOutputCaption[] = "platformcheck - Output";

TEST(BasicPlatform, ConsolePrintsBytesAsTheyAreAndErrorsToStderr) {
  RunResult run = WineSession::Get().Wine({PlatformCheck(), "console"});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, std::string("one\ntwo\0three\n", 14) +
                         "lstrlenA ok 7\n"
                         "lstrlenA+1 unbalanced\n"
                         "null fault C0000005\n"
                         "the library cannot be loaded (error 126)\n"
                         "the library has no such symbol (error 127)\n"
                         "executable zeroed ok 42\n"
                         "clock ok\n"
                         "after\n");
  EXPECT_EQ(run.err, "check.gxb:9: runtime error: division by zero\n");
}

TEST(BasicPlatform, OutputWindowShowsTheLinesAndStaysUntilClosed) {
  gxui::UiClient ui(kOutputCaption, 20);
  ui.Start({PlatformCheck(), "windowed"});
  ASSERT_TRUE(ui.WaitWindow().found) << ui.Program().Stderr();

  gxui::MessageBoxInfo box = ui.WaitMessageBox();
  ASSERT_TRUE(box.found);
  EXPECT_EQ(box.title, "platformcheck");
  EXPECT_EQ(box.text, "All printed");

  std::string lines;
  for (int i = 1; i <= 30; ++i) lines += "line " + std::to_string(i) + "\n";
  gxui::EditorState shown = ui.Editor(false);
  ASSERT_TRUE(shown.found);
  EXPECT_TRUE(shown.readOnly);
  EXPECT_EQ(shown.text, lines + "no end yet");
  gxui::DriverReply font = ui.Run("font", {});
  ASSERT_TRUE(font.Ok()) << font.out;
  EXPECT_EQ(font.Get("fixed"), "1") << font.out;
  EXPECT_FALSE(gxui::SaveScreenshot("basic_output_window").empty());

  ASSERT_TRUE(ui.Answer("ok").found);
  EXPECT_TRUE(ui.WaitEditorText(lines + "no end yet - ended\n"));
  // The program has ended; its window waits for the user.
  EXPECT_EQ(ui.Program().Wait(1.5), -1);
  ASSERT_TRUE(ui.Close());
  EXPECT_EQ(ui.Program().Wait(20), 0);
}

TEST(BasicPlatform, ClosingTheOutputWindowEndsARunningProgram) {
  gxui::UiClient ui(kOutputCaption, 20);
  ui.Start({PlatformCheck(), "endless"});
  ASSERT_TRUE(ui.WaitWindow().found) << ui.Program().Stderr();
  EXPECT_TRUE(ui.WaitEditorText("running\n"));
  ASSERT_TRUE(ui.Close());
  EXPECT_EQ(ui.Program().Wait(20), 0);
}

// The input box is a real dialog: its title, the prompt, the default text in its field, OK and
// Cancel; OK gives the field's text, Cancel nothing.
TEST(BasicPlatform, InputBoxGivesTheFieldForOkAndNothingForCancel) {
  gxui::UiClient ui("Asking", 20);
  ui.Start({PlatformCheck(), "inputbox"});
  ASSERT_TRUE(ui.WaitWindow().found) << ui.Program().Stderr();
  gxui::MessageBoxInfo box = ui.WaitMessageBox();
  ASSERT_TRUE(box.found);
  EXPECT_EQ(box.title, "Asking");
  EXPECT_EQ(box.text, "Your name?");
  EXPECT_FALSE(gxui::SaveScreenshot("basic_input_box").empty());
  ASSERT_TRUE(ui.Answer("ok").found);
  ASSERT_TRUE(ui.WaitWindow().found);
  ASSERT_TRUE(ui.WaitMessageBox().found);
  ASSERT_TRUE(ui.Answer("cancel").found);
  EXPECT_EQ(ui.Program().Wait(20), 0);
  EXPECT_EQ(ui.Program().Stdout(), "ok [Ann Smith]\ncancel [unchanged]\n");
}

}  // namespace
}  // namespace gxtest
