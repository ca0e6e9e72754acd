// AddressOf: which procedures may be called back (checked at compile time), and where native
// calls cannot run, a runtime error as VarPtr is.
#include <gtest/gtest.h>

#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

// Each source breaks one rule and is compared by its first compile error only, message and line
// together. A Declare is refused with the same message as an unknown name. Many has 17 parameters,
// a to q, one above kMaxCallbackArguments.
TEST(AddressOf, OnlyProceduresOfLongParametersAndResults) {
  struct Case {
    const char* source;
    const char* error;
  } cases[] = {
      {"Sub Show(text As String)\nEnd Sub\nPrint AddressOf Show",
       "t.gxb:3: error: AddressOf Show: a callback takes Long parameters only"},
      {"Function Half(x As Double) As Long\nEnd Function\nPrint AddressOf Half",
       "t.gxb:3: error: AddressOf Half: a callback takes Long parameters only"},
      {"Function Name() As String\nEnd Function\nPrint AddressOf Name",
       "t.gxb:3: error: AddressOf Name: a callback Function returns a Long"},
      {"Print AddressOf Nowhere",
       "t.gxb:1: error: AddressOf needs a Function or Sub of the program, Nowhere is none"},
      {"Declare Sub Sleep Lib \"kernel32\" (ms As Long)\nPrint AddressOf Sleep",
       "t.gxb:2: error: AddressOf needs a Function or Sub of the program, Sleep is none"},
      {"Sub Many(a As Long, b As Long, c As Long, d As Long, e As Long, f As Long, g As Long, "
       "h As Long, i As Long, j As Long, k As Long, l As Long, m As Long, n As Long, o As Long, "
       "p As Long, q As Long)\nEnd Sub\nPrint AddressOf Many",
       "t.gxb:3: error: AddressOf Many: a callback takes at most 16 parameters"},
  };
  for (const Case& c : cases) {
    RunResult result = RunSource(c.source);
    // The ASSERT leaves the test when a case compiles after all, since element 0 of an empty
    // vector must not be read below.
    ASSERT_FALSE(result.compileErrors.empty()) << c.source;
    EXPECT_EQ(result.compileErrors[0], c.error) << c.source;
  }
}

TEST(AddressOf, NeedsNativeCallsAtRunTime) {
  RunResult result = RunSource(
      "Function CountWindow(hwnd As Long, param As Long) As Long\nEnd Function\n"
      "Print 1\nPrint AddressOf CountWindow\n");
  EXPECT_EQ(result.output, "1\n");
  ASSERT_EQ(result.runtimeErrors.size(), 1u);
  EXPECT_EQ(result.runtimeErrors[0],
            "t.gxb:4: runtime error: AddressOf needs native calls, which need 32-bit Windows");
}

}  // namespace
}  // namespace gxbasic
