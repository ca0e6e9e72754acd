// The host system of the Linux gxrun against a real program: exit codes, the Windows splitting
// rules, time and output limits, a program that cannot start; settings files and the environment.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "runtime/component/system_services.h"
#include "runtime/testing/temp_dir.h"

namespace gx {
namespace {

// The text is joined unquoted to the arguments, so a blank in it would split the program's name
// under the Windows rules.
const std::string kProbe = GX_SHELL_PROBE;

TEST(PosixSystemServices, RunsAProgramByTheWindowsRulesAndGivesItsExitCode) {
  auto system = MakeHostSystemServices();
  ProgramOutcome outcome = system->RunProgram(kProbe + " exit 37", 1, 0);
  EXPECT_EQ(outcome.run, ProgramRun::Finished);
  EXPECT_EQ(outcome.exitCode, 37u);
  // A program a signal ends reads as a shell reports it.
  EXPECT_EQ(system->RunProgram(kProbe + " signal", 1, 0).exitCode, 128u + 15u);
  std::string output;
  // A quoted blank does not split, "" is an empty argument, and a backslash before a quote makes
  // it literal. The three backslashes before the last quote therefore read as one backslash and a
  // plain quote: e\"f.
  outcome =
      system->CaptureProgramOutput(kProbe + R"( args "a b" c\"d "" e\\\"f)", 10, 1000, output);
  EXPECT_EQ(outcome.run, ProgramRun::Finished);
  EXPECT_EQ(output, "[a b][c\"d][][e\\\"f]\n");
  // The string still holds the text of the run before, so this also checks that a capture replaces
  // it.
  system->CaptureProgramOutput(kProbe + " both", 10, 1000, output);
  EXPECT_EQ(output, "out\nerr\n");
}

TEST(PosixSystemServices, EndsAProgramAtItsTimeOrOutputLimit) {
  auto system = MakeHostSystemServices();
  EXPECT_EQ(system->RunProgram(kProbe + " hang", 1, 0.2).run, ProgramRun::TimedOut);
  std::string output;
  // With a time limit of 0 only the output limit can end this program. Both limits give TimedOut;
  // outputFull tells them apart.
  ProgramOutcome flood = system->CaptureProgramOutput(kProbe + " flood", 0, 100000, output);
  EXPECT_EQ(flood.run, ProgramRun::TimedOut);
  EXPECT_TRUE(flood.outputFull);
  EXPECT_EQ(output.size(), 100000u);
  output.clear();
  ProgramOutcome slow =
      system->CaptureProgramOutput(kProbe + " hangafter partial", 0.3, 100, output);
  EXPECT_EQ(slow.run, ProgramRun::TimedOut);
  EXPECT_FALSE(slow.outputFull);
  EXPECT_EQ(output, "partial");  // what came before the limit
  EXPECT_EQ(system->RunProgram("/nonexistent/program x", 1, 0).run, ProgramRun::CouldNotStart);
  EXPECT_EQ(system->CaptureProgramOutput("", 1, 10, output).run, ProgramRun::CouldNotStart);
}

TEST(PosixSystemServices, KeepsSettingsInAFileRelativeToTheCurrentDirectory) {
  TestTempDir dir("gx_settings");
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  // The current directory belongs to the whole process, so it is set back at the end for the tests
  // that follow.
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  auto system = MakeHostSystemServices();
  EXPECT_TRUE(system->WriteProfileString("app.ini", "Window", "Width", "640"));
  // Written by a relative path and read by the full one, with the names in another case: both must
  // reach the same entry.
  EXPECT_EQ(system->ReadProfileString(dir.Path() + "/app.ini", "window", "WIDTH", "?", 100), "640");
  EXPECT_EQ(system->ReadProfileString("app.ini", "Window", "Height", "480", 100), "480");
  EXPECT_EQ(system->FullPath("app.ini"), system->FullPath(dir.Path() + "/app.ini"));
  ASSERT_EQ(chdir(before), 0);
}

TEST(PosixSystemServices, ReadsTheEnvironment) {
  auto system = MakeHostSystemServices();
  setenv("GX_SYSTEM_TEST", "value 1", 1);
  EXPECT_EQ(system->Environment("GX_SYSTEM_TEST"), "value 1");
  EXPECT_EQ(system->Environment("GX_SYSTEM_TEST_UNSET"), "");
  EXPECT_EQ(system->Environment(""), "");
  // The text is one byte per character, not UTF-8: the accented letter E9 becomes its capital C9.
  EXPECT_EQ(system->AnsiUpperCase("a\xE9"), "A\xC9");
}

}  // namespace
}  // namespace gx
