// Native declarations and VarPtr: checked at compile time, called through the platform.
#include <gtest/gtest.h>

#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

const char kDeclarations[] =
    "DECLARE FUNCTION CallAsmProc LIB \"user32\" ALIAS \"CallWindowProcA\" _\n"
    "            (Proc AS LONG, A1 AS LONG, A2 AS LONG, A3 AS LONG, _\n"
    "             A4 AS LONG) AS LONG\n"
    "DECLARE FUNCTION lstrlenA LIB \"kernel32\" (s AS STRING) AS LONG\n"
    "DECLARE SUB Sleep LIB \"kernel32\" (ms AS LONG)\n";

// The platform answers with the preset 77 and logs the calls, so one run shows both the arguments
// and the use of the result: 77 printed directly, then 77 + 1 = 78.
TEST(Native, CallsPassLongsAndStringsInOrderAndReturnEax) {
  MemoryPlatform platform;
  platform.nativeResult.value = 77;
  RunResult result = RunSource(std::string(kDeclarations) +
                                   "Print CallAsmProc(100000, 1, -1, 3, 4)\nSleep 5\n"
                                   "DefStr s = \"abc\"\nPrint lstrlenA(s) + 1",
                               {"t.gxb"}, true, &platform);
  // The message after << is evaluated only when the check fails, so compileErrors[0] is not read
  // from an empty list.
  ASSERT_TRUE(result.compileErrors.empty()) << result.compileErrors[0];
  EXPECT_EQ(result.output, "77\n78\n");
  ASSERT_EQ(platform.nativeLog.size(), 3u);
  // The Long -1 is logged as an unsigned 32-bit value, 2^32 - 1.
  EXPECT_EQ(platform.nativeLog[0], "user32!CallWindowProcA(100000,1,4294967295,3,4)");
  EXPECT_EQ(platform.nativeLog[1], "kernel32!Sleep(5)");
  // The 18 characters reach up to the opening parenthesis; the argument after it is not compared.
  EXPECT_EQ(platform.nativeLog[2].substr(0, 18), "kernel32!lstrlenA(");
}

TEST(Native, FailuresAreRuntimeErrorsNamingTheFunction) {
  struct Case {
    NativeCallOutcome::Status status;
    std::uint32_t code;
    const char* error;
  } cases[] = {
      {NativeCallOutcome::Status::StackUnbalanced, 0,
       "t.gxb:2: runtime error: Sleep left the stack unbalanced: its declaration does not match "
       "the function"},
      {NativeCallOutcome::Status::Fault, 0xC0000005,
       "t.gxb:2: runtime error: Sleep faulted (exception code &HC0000005)"},
  };
  for (const Case& c : cases) {
    MemoryPlatform platform;
    platform.nativeResult.status = c.status;
    platform.nativeResult.exceptionCode = c.code;
    RunResult result =
        RunSource("Declare Sub Sleep Lib \"kernel32\" (ms As Long)\nSleep 1\nPrint 2", {"t.gxb"},
                  true, &platform);
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.runtimeErrors.size(), 1u);
    EXPECT_EQ(result.runtimeErrors[0], c.error);
  }
  // The message names the alias Missing, not the Basic name Gone.
  RunResult unbound =
      RunSource("Declare Sub Gone Lib \"kernel32\" Alias \"Missing\" ()\nGone", {"t.gxb"}, true);
  ASSERT_EQ(unbound.runtimeErrors.size(), 1u);
  EXPECT_EQ(unbound.runtimeErrors[0],
            "t.gxb:2: runtime error: cannot bind Missing in kernel32: no such symbol");
}

TEST(Native, WithoutNativeCallsTheProgramCompilesAndRunsUpToTheCall) {
  RunResult result =
      RunSource(std::string(kDeclarations) + "Print 1\nPrint lstrlenA(\"x\")\nPrint 2");
  EXPECT_TRUE(result.compileErrors.empty());
  EXPECT_EQ(result.output, "1\n");
  ASSERT_EQ(result.runtimeErrors.size(), 1u);
  EXPECT_EQ(
      result.runtimeErrors[0],
      "t.gxb:7: runtime error: calling lstrlenA needs native calls, which need 32-bit Windows");
}

TEST(Native, DeclarationsAreChecked) {
  struct Case {
    const char* source;
    const char* error;
  } cases[] = {
      {"Declare Sub S Lib \"k\" (a As Long)\nS",
       "t.gxb:2: error: wrong number of arguments to S: 1 expected, 0 given"},
      {"Declare Function F Lib \"k\" (a As String) As Long\nPrint F(1)",
       "t.gxb:2: error: type mismatch: argument 1 of F is Long, String is needed"},
      {"Declare Sub S Lib \"k\" ()\nDeclare Sub S Lib \"k\" ()",
       "t.gxb:2: error: S is already declared"},
      {"Declare Sub S Lib \"k\" ()\nPrint S", "t.gxb:2: error: Sub S has no value"},
  };
  // Only the first compile error is compared, so a case may report more. ASSERT has to end the
  // test on an empty list because the next line indexes it.
  for (const Case& c : cases) {
    RunResult result = RunSource(c.source);
    ASSERT_FALSE(result.compileErrors.empty()) << c.source;
    EXPECT_EQ(result.compileErrors[0], c.error);
  }
}

TEST(Native, VarPtrGivesTheAddressOfTheStoredValue) {
  // Natively the addresses need not fit 32 bits; what counts is that each points at the value.
  RunResult result = RunSource(
      "DefInt x = 5\nDefByte code (0 To 2) = { 1, 2, 3 }\nDefDbl d\n"
      "Print VarPtr(code(1)) - VarPtr(code(0)); VarPtr(code(2)) - VarPtr(code(0))\n"
      "Function Local() As Long\nDefInt a\nResult = VarPtr(a) <> 0\nEnd Function\nPrint Local()\n"
      "Sub G()\nPrint VarPtr(x) = VarPtr(x)\nEnd Sub\nG",
      {"t.gxb"}, true);
  ASSERT_TRUE(result.compileErrors.empty()) << result.compileErrors[0];
  EXPECT_TRUE(result.runtimeErrors.empty()) << result.runtimeErrors[0];
  // The 12 is 1 and 2 printed side by side, the byte offsets of elements 1 and 2. Each -1 is a
  // true comparison.
  EXPECT_EQ(result.output, "12\n-1\n-1\n");
}

TEST(Native, ByteArraysLiveInExecutableMemory) {
  MemoryPlatform platform;
  RunResult result = RunSource("DefByte code (0 To 99)\nDefInt other (0 To 99)\nPrint 1", {"t.gxb"},
                               false, &platform);
  EXPECT_EQ(result.output, "1\n");
  EXPECT_EQ(platform.allocatedBytes, 0u);  // handed back at the end of the run
}

}  // namespace
}  // namespace gxbasic
