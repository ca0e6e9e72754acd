// Programs with files and input on the in-memory platform, where the faults a real disk rarely
// shows on demand can be made: a full disk at the program's end, input boxes answered by script.
#include <gtest/gtest.h>

#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

TEST(FilesProgram, OpenFilesAreWrittenWhenARuntimeErrorEndsTheProgram) {
  MemoryPlatform platform;
  RunResult run = RunSource(
      "DefInt zero\nOpen \"log.txt\" For Output As #1\nPrint #1, \"before\"\nPrint 1 \\ zero\n",
      {"t.gxb"}, false, &platform);
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.runtimeErrors.size(), 1u);
  EXPECT_EQ(run.runtimeErrors[0], "t.gxb:4: runtime error: division by zero");
  EXPECT_EQ(platform.files.files["/log.txt"], "before\r\n");
}

TEST(FilesProgram, DataThatDoesNotFitAtTheEndIsARuntimeError) {
  MemoryPlatform platform;
  platform.files.capacity = 10;
  RunResult run = RunSource("Open \"big.txt\" For Output As #1\nPrint #1, String$(50, \"x\")\n",
                            {"t.gxb"}, false, &platform);
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.runtimeErrors.size(), 1u);
  EXPECT_EQ(run.runtimeErrors[0], "t.gxb:2: runtime error: disk full: writing big.txt");
}

TEST(FilesProgram, AWindowedProgramAsksInInputBoxes) {
  MemoryPlatform platform;
  platform.windowed = true;
  platform.boxAnswers = {{true, "Ann"}, {true, "3, 4"}, {false, "ignored"}, {true, "red"}};
  RunResult run = RunSource(
      "DefStr s, c\nDefInt a, b\nLine Input \"Name?\"; s\nInput \"Two?\"; a, b\n"
      "Line Input c\nPrint s; a + b; \"[\"; c; \"]\"; InputBox$(\"Colour?\", \"Paint\", "
      "\"blue\")\n",
      {"t.gxb"}, false, &platform);
  EXPECT_EQ(run.exitCode, 0) << (run.runtimeErrors.empty() ? "" : run.runtimeErrors[0]);
  EXPECT_EQ(run.output, "Ann7[]red\n");
  EXPECT_EQ(platform.boxesShown, (std::vector<std::string>{": Name? []", ": Two? []", ":  []",
                                                           "Paint: Colour? [blue]"}));
}

}  // namespace
}  // namespace gxbasic
