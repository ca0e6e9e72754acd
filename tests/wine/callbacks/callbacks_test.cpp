// GX BASIC procedures called back by native code under wine: their results, nesting to the
// call-depth limit, End and runtime errors inside them, a window procedure, a call from
// another thread, and machine code from a Talvas source calling back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wine/harness/wine_session.h"

namespace gxtest {
namespace {

const std::string kPrograms = GX_CALLBACK_PROGRAMS_DIR;

std::string Bin(const std::string& name) { return WineSession::Get().Win32Bin() + "/" + name; }

RunResult RunGxrun(const std::string& dir, const std::string& file) {
  return WineSession::Get().Wine({Bin("gxrun.exe"), file}, dir, 120);
}

// gxpack build onto conlaunch.exe, then the packed program.
RunResult RunPacked(const std::string& dir, const std::string& file) {
  std::string out = MakeTempDir("packed");
  EXPECT_TRUE(CopyFile(Bin("TORVENCC.DLL"), out + "/TORVENCC.DLL"));
  std::string exe = out + "/program.exe";
  RunResult pack = RunProcess(
      {GX_GXPACK, "build", file, "--launcher", Bin("conlaunch.exe"), "-o", exe}, dir, {}, 60);
  EXPECT_EQ(pack.exitCode, 0) << pack.out << pack.err;
  return WineSession::Get().Wine({exe}, out, 120);
}

struct CallbackCase {
  std::string file;
  std::string out;
  std::string err;
  int exitCode;
};

const CallbackCase kCases[] = {
    {"enum_windows.gxb",
     "stopped at 2, EnumWindows gave 0\nall: -1, EnumWindows gave 1\nsame entry: -1\n", "", 0},
    {"nesting.gxb", "500 deep: 500\nSub gives Note 1 2 3 4\n0\ntoo deep: ",
     "nesting.gxb:9: runtime error: more than 10000 nested calls (calling Down)\n", 1},
    {"callback_error.gxb", "handled: 11\nbefore\nin the callback\n",
     "callback_error.gxb:12: runtime error: division by zero\n", 1},
    {"callback_end.gxb", "ending\n", "", 3},
    {"other_thread.gxb", "starting\n",
     "runtime error: Worker was called back from another thread; a GX BASIC procedure runs only "
     "on the program's own thread\n",
     1},
    {"window_procedure.gxb",
     "registered: -1\ncreated: -1\npainted: -1\ndestroyed: 1, messages seen: -1\n", "", 0},
};

void Check(const CallbackCase& c, const RunResult& run, const char* how) {
  SCOPED_TRACE(c.file + " " + how);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.exitCode, c.exitCode);
}

TEST(Callbacks, ProgramsCalledBackByWindowsUnderGxrun) {
  for (const CallbackCase& c : kCases) Check(c, RunGxrun(kPrograms, c.file), "gxrun.exe");
}

// The packed program runs on the launcher's stack, which must hold the deepest nesting too.
TEST(Callbacks, NestingToTheLimitInAPackedProgram) {
  Check(kCases[1], RunPacked(kPrograms, kCases[1].file), "packed");
}

// talvasc with the real nasm makes the include of callback.Talvas, whose machine code calls
// the GX BASIC Function it is given.
TEST(Callbacks, MachineCodeFromATalvasSourceCallsBack) {
  std::string dir = MakeTempDir("talvas");
  for (const char* file : {"callback.Talvas", "callback_demo.gxb"}) {
    ASSERT_TRUE(CopyFile(std::string(GX_EXAMPLES_DIR) + "/" + file, dir + "/" + file));
  }
  RunResult talvasc =
      RunProcess({GX_TALVASC, "-q", "-o", "callback.Inc", "callback.Talvas"}, dir, {}, 60);
  ASSERT_EQ(talvasc.exitCode, 0) << talvasc.out << talvasc.err;
  Check({"callback_demo.gxb",
         "EnumWindows stopped after 3 windows\napplyTwice(Triple, 100000) = 900000\n", "", 0},
        RunGxrun(dir, "callback_demo.gxb"), "gxrun.exe");
}

}  // namespace
}  // namespace gxtest
