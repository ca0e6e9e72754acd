// A program on a platform over the runtime: what it reads, writes, starts, stores, waits for and
// shows reaches the runtime's files (through its path mapping), programs, profile files, clocks
// and boxes.
#include "basic/runtime_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "basic/testing/test_support.h"
#include "runtime/testing/headless_runtime.h"
#include "runtime/testing/temp_dir.h"

namespace gxbasic {
namespace {

// The members' order matters: platform keeps a reference to runtime, so runtime is built before it
// and destroyed after it.
struct OnRuntime {
  OnRuntime() {
    runtime.Paths().SetDriveRoot('C', drive.Path());
    // Made on the host side below the root just mapped to C:, so the tests' programs find C:\Apps
    // in place.
    std::filesystem::create_directories(drive.Path() + "/Apps");
    runtime.SetExecutablePath("C:\\Apps\\viewer.exe");
    runtime.UseVirtualClock(10.0, 0.01);
    runtime.SetDateText("12-18-2026");
    runtime.SetTimeText("11:30:00");
  }
  // Runs source on a RuntimePlatform; its exit code.
  int Run(const std::string& source) {
    std::shared_ptr<const CompiledProgram> program = CompileText("t.gxb", source);
    // Source that does not compile gives -1, distinct from the 0 the tests expect of a good run.
    if (!program) return -1;
    return RunProgram(*program, platform, {"t.gxb"});
  }
  std::string HostText(const std::string& windowsPath) {
    // Binary mode keeps the "\r\n" pairs the tests compare; a file that cannot be opened gives an
    // empty string.
    std::ifstream in(runtime.HostPath(windowsPath), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  gx::TestTempDir drive{"runtime_platform"};
  gx::HeadlessRuntime runtime;
  RuntimePlatform platform{runtime};
};

TEST(RuntimePlatform, FilesSettingsAndTheProgramsPathAreTheRuntimes) {
  OnRuntime t;
  int code = t.Run(
      "Open \"C:\\Apps\\notes.txt\" For Output As #1\n"
      "Print #1, \"first\"\n"
      "Close #1\n"
      "Print FileExists(\"C:\\Apps\\notes.txt\"); \" \"; AppPath$\n"
      "SaveSetting \"View\", \"Zoom\", \"3\"\n"
      "Print GetSetting$(\"View\", \"Zoom\", \"1\"); GetSetting$(\"View\", \"Wrap\", \"0\")\n"
      "IniWrite \"C:\\Apps\\other.ini\", \"Paths\", \"Nasm\", \"C:\\Nasm\\nasmw.exe\"\n"
      "Print IniRead$(\"C:\\Apps\\other.ini\", \"paths\", \"NASM\", \"\", 8)\n"
      "Print Date$; \" \"; Time$; \" \"; AnsiUpper$(\"caf\" & Chr$(233)) = \"CAF\" & Chr$(201)\n"
      "MsgBox \"Done\"\n");
  EXPECT_EQ(code, 0);
  // The streamed part is evaluated only when the check fails, so [0] is not reached on an empty
  // list.
  EXPECT_TRUE(t.platform.RuntimeErrors().empty()) << t.platform.RuntimeErrors()[0];
  // True prints as -1. "30" is the stored Zoom, 3, followed by the default 0 of the missing Wrap.
  // The size 8 given to IniRead$ leaves room for 7 characters and a terminator, which cuts the
  // path to "C:\Nasm".
  EXPECT_EQ(t.platform.Printed(), "-1 C:\\Apps\\\n30\nC:\\Nasm\n12-18-2026 11:30:00 -1\n");
  EXPECT_EQ(t.HostText("C:\\Apps\\notes.txt"), "first\r\n");
  // SaveSetting names no file: the setting lands beside the program, in an INI file named after
  // viewer.exe.
  EXPECT_EQ(t.HostText("C:\\Apps\\VIEWER.INI"), "[View]\r\nZoom=3\r\n");
  EXPECT_EQ(t.runtime.Messages(), std::vector<std::string>{"Done"});
}

TEST(RuntimePlatform, OtherProgramsRunThroughTheRuntime) {
  OnRuntime t;
  std::vector<std::string> shown;
  // The command line alone picks the outcome, so a timeout is tested without waiting for one.
  t.runtime.SetProgramRunner([&](const std::string& line, const std::vector<std::string>&) {
    return line == "slow.exe" ? gx::ProgramRun::TimedOut : gx::ProgramRun::Finished;
  });
  t.runtime.SetOutputRunner(
      [](const std::string& line, const std::vector<std::string>&, std::string& output) {
        output = "out of " + line;
        return gx::ProgramRun::Finished;
      });
  int code = t.Run(
      "Print Shell(\"C:\\Apps\\tool.exe a b\", 0, 5); Shell(\"slow.exe\", 1, 1)\n"
      "Print ShellOutput$(\"ver.exe\", 2)\n");
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(t.platform.RuntimeErrors().empty()) << t.platform.RuntimeErrors()[0];
  // Shell gives 0 for the program that finished and -1 for the one that timed out.
  EXPECT_EQ(t.platform.Printed(), "0-1\nout of ver.exe\n");
  EXPECT_EQ(t.runtime.ProgramRuns(),
            (std::vector<std::string>{"C:\\Apps\\tool.exe a b", "slow.exe", "ver.exe"}));
}

TEST(RuntimePlatform, PausesServeTheRuntimesEventsUntilItsClockHasMoved) {
  OnRuntime t;
  std::vector<double> served;
  // Notes the clock at each served event, so the list's length counts the events.
  t.runtime.SetEventHook([&](double now) { served.push_back(now); });
  int code = t.Run(
      "DefDbl start = Timer\n"
      "Sleep 500\n"
      "Print Timer - start >= 0.5\n"
      "DoEvents\n");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(t.platform.Printed(), "-1\n");
  // One tick of the virtual clock per event served: the pause lasts its half second, no more.
  ASSERT_GE(served.size(), 50u);
  // Half a second at 0.01 a tick takes about 50 events, and DoEvents adds its own; the few above
  // that are leeway.
  EXPECT_LT(served.size(), 55u);
  EXPECT_EQ(t.runtime.ProcessEventsCount(), int(served.size()));
}

TEST(RuntimePlatform, NativeCallsAreRefusedAsAnError) {
  OnRuntime t;
  int code = t.Run(
      "Declare Function GetTickCount Lib \"kernel32\" () As Long\n"
      "Print GetTickCount()\n");
  // Run also gives -1 for a failed compile, so it is the one reported error below that proves the
  // program started and was refused at the call.
  EXPECT_NE(code, 0);
  ASSERT_EQ(t.platform.RuntimeErrors().size(), 1u);
  EXPECT_NE(t.platform.RuntimeErrors()[0].find("runtime error"), std::string::npos)
      << t.platform.RuntimeErrors()[0];
}

}  // namespace
}  // namespace gxbasic
