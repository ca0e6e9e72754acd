// morwick.exe's search for the assembler under wine, through the real open dialog: a cancel
// leaves the assembler as it was, so the search asks again, and never takes the name the dialog
// still holds from the source chosen in it before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/wine/gui/ui_client.h"
#include "tests/wine/harness/wine_session.h"
#include "tests/wine/morwick/morwick_copy.h"

namespace gxmorwick {
namespace {

using gxtest::WineSession;

TEST(MorwickAssemblerSearch, ACancelledSearchAsksAgainAndNeverRunsTheSource) {
  MorwickCopy copy("search_cancel");
  const std::string sources = gxtest::MakeTempDir("search_cancel_src");
  gxtest::WriteFileBytes(sources + "/one.Talvas", "SUB one\r\n  nop\r\nEND SUB\r\n");
  const std::string missingNasm = "C:\\no\\such\\dir\\nasmw.exe";
  copy.WriteIni({{"talvasDir", StoredDir(sources)},
                 {"incDir", StoredDir(sources)},
                 {"nasmwPathFile", missingNasm}});
  ASSERT_TRUE(copy.Start().found);
  gxui::UiClient& ui = copy.Ui();
  const std::string source = WineSession::WindowsPath(sources + "/one.Talvas");
  const std::string include = WineSession::WindowsPath(sources + "/one.Inc");

  ASSERT_TRUE(ui.Click({kFile, caption::kOpen}));
  ASSERT_TRUE(ui.ChooseFile("SELECT   A   TALVAS   FILE", source).closed);
  ASSERT_TRUE(ui.ChooseFile("TORVEN  INCLUDE  FILE  SAVED  As ?", include).closed);
  copy.Acknowledge("yes");
  ASSERT_EQ(copy.WaitBarStates("1 1 1 1"), "1 1 1 1");

  ASSERT_TRUE(ui.Click({kCompile}));
  for (int trial = 1; trial <= 4; ++trial) {
    const std::string title = "Find  NASMW.EXE  File (# " + std::to_string(trial) + ")";
    const gxui::FileDialogInfo dialog = ui.WaitFileDialog(title);
    ASSERT_TRUE(dialog.found) << title << "\n" << ui.Program().Stderr();
    EXPECT_TRUE(ui.CancelFileDialog(title));
    EXPECT_EQ(copy.Acknowledge(), "ERROR IN OPENDIALOG,\nNOTHING DONE") << title;
  }
  EXPECT_EQ(copy.Acknowledge(), "5 trials to find NASMW.EXE\n\nYou are stumped I Stop");
  EXPECT_EQ(ui.Program().Wait(20), 0);
  EXPECT_EQ(IniValue(copy.Ini(), "nasmwPathFile"), missingNasm);
  // Run as the assembler, the source would have left its outputs beside it.
  EXPECT_FALSE(std::filesystem::exists(sources + "/one.bin"));
  EXPECT_FALSE(std::filesystem::exists(sources + "/one.$$$"));
}

}  // namespace
}  // namespace gxmorwick
