// The system built-ins over the in-memory platform: what reaches the platform, what comes back,
// and the errors a program can handle.
#include <gtest/gtest.h>

#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

// Answers "probe exit N" with N, "probe hang" with the time limit, "probe talk" with text,
// "probe flood" with more than ShellOutput$ keeps; anything else cannot start.
gx::ProgramOutcome Probe(const std::string& commandLine, std::string& output) {
  // Finding the prefix at position 0 makes this a starts-with test; 11 is the length of the
  // prefix, so the rest is the number.
  if (commandLine.rfind("probe exit ", 0) == 0)
    return {gx::ProgramRun::Finished, std::uint32_t(std::stoul(commandLine.substr(11)))};
  if (commandLine == "probe hang") return {gx::ProgramRun::TimedOut, 0};
  if (commandLine == "probe flood") {
    // One byte more than the 16 MiB that ShellOutput$ keeps, the smallest output that goes over
    // the limit.
    output.assign((std::size_t(16) << 20) + 1, 'x');
    return {gx::ProgramRun::Finished, 0};
  }
  if (commandLine == "probe talk") {
    output = "out\r\nerr\r\n";
    return {gx::ProgramRun::Finished, 0};
  }
  return {};
}

// Runs Shell and ShellOutput$ with and without their optional arguments, then compares what the
// program printed with what reached the platform.
TEST(SystemCalls, ShellGivesExitCodesAndMinusOneAtTheTimeLimit) {
  MemoryPlatform platform;
  platform.system.programs = Probe;
  RunResult run = RunSource(
      "Print Shell(\"probe exit 3\"); Shell(\"probe exit 4294967295\", 0); "
      "Shell(\"probe hang\", 2, 1.5)\n"
      "Shell \"probe exit 0\", 6\n"
      "Print ShellOutput$(\"probe talk\") = \"out\" & Chr$(13) & Chr$(10) & \"err\" & Chr$(13) & "
      "Chr$(10); Len(ShellOutput$(\"probe talk\", 2))\n"
      "Print Shell(\"nothing here\")\n",
      {"t.gxb"}, false, &platform);
  // Exit code 4294967295 reads as -1 in a signed 32-bit Long, the same number that the time limit
  // gives. On the next line the true comparison prints -1, and the length is 10: two words of
  // three letters, with a CR LF after each.
  EXPECT_EQ(run.output, "3-1-1\n-110\n");
  EXPECT_EQ(run.runtimeErrors,
            (std::vector<std::string>{"t.gxb:4: runtime error: Shell cannot start nothing here"}));
  // Shell entries read command, window show value, seconds: left out, these are 1 and 0, and the
  // limit of 1.5 shows as 1. ShellOutput$ entries hold the word capture, the seconds and the most
  // bytes to keep. The program that could not start is listed too, as the attempt did reach the
  // platform.
  EXPECT_EQ(
      platform.system.runs,
      (std::vector<std::string>{"probe exit 3|1|0", "probe exit 4294967295|0|0", "probe hang|2|1",
                                "probe exit 0|6|0", "probe talk|capture|0|16777216",
                                "probe talk|capture|2|16777216", "nothing here|1|0"}));
}

// Follows both values through a normal end, the time limit, too much output, a refused call and a
// failed start. The Shell call stands inside the argument of Tell, so it has ended before Tell
// prints the two values.
TEST(SystemCalls, ShellStatusAndShellCodeTellHowTheLastProgramEnded) {
  MemoryPlatform platform;
  platform.system.programs = Probe;
  RunResult run = RunSource(
      "Sub Tell (what As String)\n"
      "    Print what; \" \"; ShellStatus; \" \"; ShellCode\n"
      "End Sub\n"
      "Tell \"start\"\n"
      "Tell Str$(Shell(\"probe exit 4294967295\"))\n"
      "Tell Str$(Shell(\"probe hang\", 0, 1))\n"
      "Tell Str$(Len(ShellOutput$(\"probe flood\")))\n"
      "Tell ShellOutput$(\"probe exit 7\") & \"exit 7\"\n"
      "On Error Resume Next\n"
      "Shell \"probe exit 1\", 12\n"
      "Tell Str$(Err) & \" refused\"\n"
      "Err = 0\n"
      "Shell \"nothing here\"\n"
      "Tell Str$(Err) & \" not started\"\n",
      {"t.gxb"}, false, &platform);
  EXPECT_TRUE(run.runtimeErrors.empty());
  // The -1 of the second line comes with status 0 and code -1, that of the third with status 1 and
  // code 0, which is how a program tells a real exit code from the time limit. The refused window
  // value 12 raises error 5 and leaves the 0 and 7 of the call before it, since no program was
  // tried. The failed start does replace them, with 3 and 0.
  EXPECT_EQ(run.output,
            "start 0 0\n-1 0 -1\n-1 1 0\n16777216 2 0\nexit 7 0 7\n5 refused 0 7\n"
            "53 not started 3 0\n");
}

// An argument out of range must stop the call with a message naming the value, before anything is
// started, written, played or paused.
TEST(SystemCalls, RefusesBadArgumentsBeforeReachingThePlatform) {
  const struct {
    const char* statement;
    const char* error;
  } cases[] = {
      {"Print Shell(\"probe exit 1\", 12)", "Shell window show value 12 is outside 0 to 11"},
      {"Shell \"probe exit 1\", 1, -1", "Shell time limit -1 is outside 0 to 2147483 seconds"},
      {"Print ShellOutput$(\"probe talk\", -0.5)",
       "ShellOutput$ time limit -0.5 is outside 0 to 2147483 seconds"},
      {"SaveSetting \"Window\", \"Title\", \"two\" & Chr$(10) & \"lines\"",
       "SaveSetting: the value holds a line end, so it would not read back"},
      {"IniWrite \"tool.ini\", \"Paths\", \"a=b\", \"1\"",
       "IniWrite: the key holds '=', so it would not read back"},
      {"IniWrite \"\", \"Paths\", \"a\", \"1\"", "IniWrite needs a file name"},
      {"Print IniRead$(\"tool.ini\", \"Paths\", \"Nasm\", \"\", 0)",
       "IniRead$ size 0 is outside 1 to 16777216"},
      {"Sleep -1", "Sleep of -1 milliseconds"},
      {"Sound 20, 1", "Sound frequency 20 is outside 37 to 32767"},
      {"Sound 440, -1", "Sound length -1 is outside 0 to 65535 ticks"},
  };
  for (const auto& c : cases) {
    // A new platform for each case, so that the empty records checked below speak for this
    // statement alone.
    MemoryPlatform platform;
    platform.system.programs = Probe;
    RunResult run = RunSource(c.statement, {"t.gxb"}, false, &platform);
    EXPECT_EQ(run.runtimeErrors,
              (std::vector<std::string>{std::string("t.gxb:1: runtime error: ") + c.error}))
        << c.statement;
    // The error text alone would not show that the platform was left out; these empty records do.
    EXPECT_TRUE(platform.system.runs.empty()) << c.statement;
    EXPECT_TRUE(platform.system.profiles.empty()) << c.statement;
    EXPECT_TRUE(platform.system.tones.empty() && platform.system.pauses.empty()) << c.statement;
  }
}

TEST(SystemCalls, SettingsGoBesideTheProgramAndRefuseWhatCouldNotReadBack) {
  MemoryPlatform platform;
  platform.programPath = "C:\\apps\\notes.exe";
  RunResult run = RunSource(
      "SaveSetting \"Window\", \"Width\", \"640\"\n"
      "Print GetSetting$(\"Window\", \"Width\"); \" \"; GetSetting(\"Window\", \"Height\", "
      "\"480\"); "
      "\" [\"; GetSetting$(\"Window\", \"Left\"); \"]\"\n"
      "IniWrite \"tool.ini\", \"Paths\", \"Nasm\", \"C:\\Nasm\\nasmw.exe\"\n"
      "Print IniRead$(\"tool.ini\", \"Paths\", \"Nasm\"); \" \"; "
      "IniRead$(\"tool.ini\", \"Paths\", \"Nasm\", \"\", 4); \" \"; "
      "IniRead(\"tool.ini\", \"Paths\", \"Gone\", \"none\")\n",
      {"t.gxb"}, false, &platform);
  EXPECT_EQ(run.output,
            "640 480 []\n"
            "C:\\Nasm\\nasmw.exe C:\\ none\n");
  const auto& files = platform.system.profiles;
  ASSERT_EQ(files.size(), 2u);
  // The setting lands beside the program, but the plain name tool.ini is taken from the working
  // folder C:\work.
  EXPECT_EQ(files.at("C:\\apps\\notes.INI").at("Window").size(), 1u);
  EXPECT_EQ(files.at("C:\\work\\tool.ini").at("Paths").size(), 1u);
}

TEST(SystemCalls, ClockEnvironmentPausesAndSound) {
  MemoryPlatform platform;
  platform.system.environment["HOME"] = "/home/u";
  RunResult run = RunSource(
      "Print Date$; \" \"; Time$; \" \"; AppPath$; \" [\"; Environ$(\"HOME\"); \"][\"; "
      "Environ(\"NONE\"); \"]\"\n"
      "Sleep 250\nSleep 0\nDoEvents\nDoEvents\nBeep\nSound 440, 9\n",
      {"t.gxb"}, false, &platform);
  EXPECT_EQ(run.output, "07-09-2024 08:05:03 C:\\work\\ [/home/u][]\n");
  // Sleep 0 is passed on as a pause too, not dropped.
  EXPECT_EQ(platform.system.pauses, (std::vector<int>{250, 0}));
  // The two DoEvents account for this count; the pauses and sounds add nothing to it.
  EXPECT_EQ(platform.eventsServed, 2);
  EXPECT_EQ(platform.system.beeps, 1);
  ASSERT_EQ(platform.system.tones.size(), 1u);
  EXPECT_EQ(platform.system.tones[0].frequency, 440);
  EXPECT_EQ(platform.system.tones[0].ticks, 9);
}

// Each failure of the library has the number of its kind, so a program can tell them apart.
TEST(SystemCalls, FailuresCarryTheNumbersOfTheirKind) {
  const struct {
    const char* statement;
    int number;
  } cases[] = {
      {"Print Log(0)", 5},
      {"Print Log(-1)", 5},
      {"Print Replace$(\"abc\", \"\", \"x\")", 5},
      {"DefStr p ()\nPrint Split(\"abc\", \"\", p)", 5},
      {"DefStr p ()\nPrint Split(String$(16777216, \",\"), \",\", p)", 7},
      {"Print InStrRev(\"abc\", \"b\", 0)", 5},
      {"Print Round(2.5, -1)", 5},
      {"Print Shell(\"nothing\")", 53},
      {"Print ShellOutput$(\"nothing\")", 53},
      {"Print Shell(\"probe exit 0\", -1)", 5},
      {"SaveSetting \"a\", \"b\", \" c\"", 5},
      {"IniWrite \"x.ini\", \"a]\", \"b\", \"c\"", 5},
      {"Print IniRead$(\"\", \"a\", \"b\")", 5},
      {"Sleep -5", 5},
      {"Sound 50000, 1", 5},
  };
  for (const auto& c : cases) {
    MemoryPlatform platform;
    platform.system.programs = Probe;
    // Resume Next lets the last line run after the failure. The failed Print writes nothing, so
    // the output is just the number in Err.
    RunResult run = RunSource(std::string("On Error Resume Next\n") + c.statement + "\nPrint Err",
                              {"t.gxb"}, false, &platform);
    EXPECT_EQ(run.output, std::to_string(c.number) + "\n") << c.statement;
    // The refused SaveSetting and IniWrite must leave no entry behind.
    EXPECT_TRUE(platform.system.profiles.empty()) << c.statement;
  }
}

}  // namespace
}  // namespace gxbasic
