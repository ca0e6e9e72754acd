// Compile and runtime errors: their texts and the lines they name, a table each.
#include <gtest/gtest.h>

#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

TEST(CompileErrors, EachClassWithItsLine) {
  // Some cases sit just past a limit. DefByte a (16777216) counts from 0, so it has 16777217
  // elements, one above the limit of 16777216; 2147483648 is one more than the largest Long,
  // 2147483647. In a new case the error under test must be the first one by line.
  struct Case {
    const char* source;
    const char* error;  // the first error, formatted
  } cases[] = {
      {"DefInt a\na = b", "t.gxb:2: error: b is not declared"},
      {"Print Nothing(1)", "t.gxb:1: error: Nothing is not declared"},
      {"x = 1\nDefInt x", "t.gxb:1: error: x is not declared"},
      {"DefInt a\na = \"x\"", "t.gxb:2: error: type mismatch: a is Long, the value is String"},
      {"DefStr s\ns = 1", "t.gxb:2: error: type mismatch: s is String, the value is Long"},
      {"Print 1 + \"a\"", "t.gxb:1: error: type mismatch: '+' of Long and String"},
      {"Print 1 & 2", "t.gxb:1: error: type mismatch: & joins Strings, not Long and Long"},
      {"Print \"a\" < 1", "t.gxb:1: error: type mismatch: '<' of String and Long"},
      {"Print \"b\" - \"a\"", "t.gxb:1: error: type mismatch: '-' of String and String"},
      {"If \"a\" Then Print 1",
       "t.gxb:1: error: type mismatch: a condition must be a number, not a String"},
      {"Print Len(5)",
       "t.gxb:1: error: type mismatch: argument 1 of Len is Long, String is needed"},
      {"MsgBox 5", "t.gxb:1: error: type mismatch: MsgBox shows a String, not a Long"},
      {"Sub S(a As Long)\nEnd Sub\nS \"x\"",
       "t.gxb:3: error: type mismatch: argument 1 of S is String, Long is needed"},
      {"Function F(a As Long, b As Long) As Long\nEnd Function\nPrint F(1)",
       "t.gxb:3: error: wrong number of arguments to F: 2 expected, 1 given"},
      {"Sub S()\nEnd Sub\nS 1",
       "t.gxb:3: error: wrong number of arguments to S: 0 expected, 1 given"},
      {"Print Mid$(\"a\")",
       "t.gxb:1: error: wrong number of arguments to Mid$: 2 to 3 expected, 1 given"},
      {"DefInt a\nDefDbl a", "t.gxb:2: error: a is already declared"},
      {"Sub S()\nEnd Sub\nSub s()\nEnd Sub", "t.gxb:3: error: s is already declared"},
      {"Sub S(n As Long)\nDefInt n\nEnd Sub", "t.gxb:2: error: n is already declared"},
      {"Const K = 1\nConst K = 2", "t.gxb:2: error: K is already declared"},
      {"DefByte c (0 To 1) = { 1, 2, 3 }",
       "t.gxb:1: error: too many initial values for c: 2 elements, 3 values"},
      {"DefInt n\nDefInt a (n)", "t.gxb:2: error: the upper bound of a must be a constant number"},
      {"DefInt a (5 To 1)", "t.gxb:1: error: the bounds of a are reversed (5 To 1)"},
      {"DefByte a (16777216)", "t.gxb:1: error: a has more than 16777216 elements"},
      {"DefInt n\nConst K = n", "t.gxb:2: error: Const K needs a constant value"},
      {"Const K = 1\nK = 2", "t.gxb:2: error: K is a constant"},
      {"DefInt a (3)\na = 1", "t.gxb:2: error: array a needs an index"},
      {"DefInt a\na(1) = 1", "t.gxb:2: error: a is not an array"},
      {"Sub S()\nEnd Sub\nPrint S", "t.gxb:3: error: Sub S has no value"},
      {"x = 2147483648", "t.gxb:1: error: number 2147483648 is too large for a Long"},
      {"Print \"abc", "t.gxb:1: error: unterminated string"},
      {"DefInt i\nIf i Then\nPrint 1", "t.gxb:2: error: If without End If"},
      {"DefInt i\nFor i = 1 To 2\nPrint i", "t.gxb:2: error: For without Next"},
      {"While 1\nPrint 1", "t.gxb:1: error: While without Wend"},
      {"Do\nPrint 1", "t.gxb:1: error: Do without Loop"},
      {"Select Case 1\nCase 1\nPrint 1", "t.gxb:1: error: Select Case without End Select"},
      {"Sub S()\nPrint 1", "t.gxb:1: error: Sub without End Sub"},
      {"Function F() As Long\nPrint 1", "t.gxb:1: error: Function without End Function"},
      {"Print 1\nNext", "t.gxb:2: error: Next without For"},
      {"Wend", "t.gxb:1: error: Wend without While"},
      {"End If", "t.gxb:1: error: End If without If"},
      {"DefInt i, j\nFor i = 1 To 2\nNext j", "t.gxb:3: error: Next j does not match For i"},
      {"Exit For", "t.gxb:1: error: Exit For outside a For loop"},
      {"DefInt i\nWhile 1\nExit Do\nWend", "t.gxb:3: error: Exit Do outside a Do loop"},
      {"DefInt i\nDo\nExit While\nLoop", "t.gxb:3: error: Exit While outside a While loop"},
      {"Print \"a\" AndAlso 1",
       "t.gxb:1: error: type mismatch: 'andalso' needs numbers, not a String"},
      {"Print 1 Shl \"2\"", "t.gxb:1: error: type mismatch: 'shl' of Long and String"},
      {"DefStr f (1 To 2)\nPrint Split(\"a\", \",\", f)",
       "t.gxb:2: error: Split needs a dynamic array: f has fixed bounds"},
      {"DefInt n ()\nPrint Join$(n, \",\")",
       "t.gxb:2: error: Join$ needs an array of String, not of Long"},
      {"Exit Function", "t.gxb:1: error: Exit Function outside a Function"},
      {"Sub S()\nExit Function\nEnd Sub", "t.gxb:2: error: Exit Function outside a Function"},
      {"\n$Include \"missing.gxb\"", "t.gxb:2: error: cannot read include file missing.gxb"},
      {"Sub A()\nSub B()\nEnd Sub\nEnd Sub", "t.gxb:2: error: Sub inside a procedure"},
      {"If 1 Then\nSub B()\nEnd Sub\nEnd If",
       "t.gxb:2: error: procedures stand at the top level only"},
      {"Print VarPtr(\"x\")",
       "t.gxb:1: error: VarPtr needs a Long, Double or Byte variable or array element"},
      {"Print (1", "t.gxb:1: error: expected ')', found the end of the line"},
      {"Print 1 +", "t.gxb:1: error: expected a value, found the end of the line"},
      {"DefInt = 3", "t.gxb:1: error: expected a variable name, found '='"},
      {"Function F(a) As Long\nEnd Function", "t.gxb:1: error: expected As, found ')'"},
      {"Declare Function F Lib \"k\" (d As Double) As Long",
       "t.gxb:1: error: expected a type (Long or String), found 'double'"},
      {"x = 1 _ y", "t.gxb:1: error: invalid character '_'"},
  };
  for (const auto& c : cases) {
    RunResult result = RunSource(c.source);
    // Must stop here when there is no error: the next line reads element 0, which an empty list
    // does not have.
    ASSERT_FALSE(result.compileErrors.empty()) << c.source;
    EXPECT_EQ(result.compileErrors[0], c.error) << c.source;
    // -1 marks a program that was not started; one stopped by a runtime error gives 1, as the
    // RuntimeErrors tests expect.
    EXPECT_EQ(result.exitCode, -1) << "ran despite errors: " << c.source;
  }
}

// Checks whole lists, not just the first entry: a bad statement does not keep the compiler from
// checking the next, and an undeclared name gives one error, without a type mismatch on top.
TEST(CompileErrors, EveryErrorIsReportedInLineOrderUpToTwenty) {
  RunResult result = RunSource("DefInt a\na = b\nPrint \"x\" + 1\nc = 2\nDefInt a");
  std::vector<std::string> expected = {
      "t.gxb:2: error: b is not declared",
      "t.gxb:3: error: type mismatch: '+' of String and Long",
      "t.gxb:4: error: c is not declared",
      "t.gxb:5: error: a is already declared",
  };
  EXPECT_EQ(result.compileErrors, expected);

  // Thirty faulty lines against the limit of 20 in kMaxReportedErrors.
  std::string many;
  for (int i = 0; i < 30; ++i) many += "x" + std::to_string(i) + " = 1\n";
  result = RunSource(many);
  // Checked first because the next line reads element 19.
  ASSERT_EQ(result.compileErrors.size(), 20u);
  // The last error kept is the twentieth by line; those for x20 to x29 are cut off.
  EXPECT_EQ(result.compileErrors[19], "t.gxb:20: error: x19 is not declared");

  // One statement naming an undeclared variable three times is one error; other lines and other
  // names still count.
  result = RunSource("For i = 1 To 3: q = i: Next\nPrint i + j\nPrint i");
  expected = {
      "t.gxb:1: error: i is not declared", "t.gxb:1: error: q is not declared",
      "t.gxb:2: error: i is not declared", "t.gxb:2: error: j is not declared",
      "t.gxb:3: error: i is not declared",
  };
  EXPECT_EQ(result.compileErrors, expected);
}

TEST(CompileErrors, ABadBlockHeaderIsOneErrorAndTheBlockStillCloses) {
  // The program has 19 lines, with a bad header for each of For, While, Function, Select Case,
  // ElseIf and Do. The last line, Print q, shows that checking goes on to the end after all of
  // them.
  RunResult result = RunSource(
      "DefInt i\nFor i = 1 Too 5\nPrint i\nNext\nWhile\nWend\nFunction F(x) As Long\n"
      "Result = 1\nEnd Function\nSelect Case\nCase 1\nEnd Select\nIf i Then\nElseIf i = Then\n"
      "Print 2\nEnd If\nDo Until\nLoop\nPrint q");
  std::vector<std::string> expected = {
      "t.gxb:2: error: expected To, found 'too'",
      "t.gxb:5: error: expected a value, found the end of the line",
      "t.gxb:7: error: expected As, found ')'",
      "t.gxb:10: error: expected a value, found the end of the line",
      "t.gxb:14: error: expected a value, found 'then'",
      "t.gxb:17: error: expected a value, found the end of the line",
      "t.gxb:19: error: q is not declared",
  };
  // Comparing the whole list makes an extra follow-on error fail the test just as a missing one
  // does.
  EXPECT_EQ(result.compileErrors, expected);
}

// A _ at the end of a line joins the next line to the statement. Errors found in the joined lines
// name the line where the statement starts.
TEST(CompileErrors, AStatementSpreadOverLinesReportsItsFirstLine) {
  RunResult result = RunSource("DefInt a\n\na = 1 + _\n  2 + _\n  \"x\"");
  ASSERT_EQ(result.compileErrors.size(), 1u);
  EXPECT_EQ(result.compileErrors[0], "t.gxb:3: error: type mismatch: '+' of Long and String");
  result = RunSource("DefInt a\na = 1 + _\n  )");
  ASSERT_EQ(result.compileErrors.size(), 1u);
  EXPECT_EQ(result.compileErrors[0], "t.gxb:2: error: expected a value, found ')'");
}

TEST(RuntimeErrors, EachClassWithItsLine) {
  struct Case {
    const char* source;
    // The one runtime error, with its file and line, compared in full.
    const char* error;
    // What the program printed before it stopped, with the line end that Print adds; empty when it
    // failed before printing.
    const char* outputBefore;
  } cases[] = {
      {"DefInt a (0 To 9)\nDefInt i\nFor i = 0 To 10\na(i) = i\nNext",
       "t.gxb:4: runtime error: index 10 is outside the bounds of a (0 To 9)", ""},
      {"DefInt a (1 To 3)\nSub Fill()\na(4) = 0\nEnd Sub\nFill",
       "t.gxb:3: runtime error: index 4 is outside the bounds of a (1 To 3)", ""},
      // A runtime error in a one-line Function names its line, in place or not.
      {"Function Share(n As Long) As Long\nResult = 100 \\ n\nEnd Function\nPrint 1\n"
       "Print Share(0)",
       "t.gxb:2: runtime error: division by zero", "1\n"},
      // The right side of And is evaluated although the left side is false.
      {"DefInt a (0 To 2)\nDefInt i = 5\nIf i < 0 And a(i) = 0 Then Print 1",
       "t.gxb:3: runtime error: index 5 is outside the bounds of a (0 To 2)", ""},
      {"DefStr names (1 To 2)\nPrint 1\nPrint names(0)",
       "t.gxb:3: runtime error: index 0 is outside the bounds of names (1 To 2)", "1\n"},
      {"DefByte code (3)\nPrint code(-1)",
       "t.gxb:2: runtime error: index -1 is outside the bounds of code (0 To 3)", ""},
      {"DefInt z\nPrint 1 \\ z", "t.gxb:2: runtime error: division by zero", ""},
      {"DefInt z\nPrint 5 Mod z", "t.gxb:2: runtime error: division by zero", ""},
      {"Print 1 \\ 0", "t.gxb:1: runtime error: division by zero", ""},
      {"DefInt i, s\nFor i = 1 To 3 Step s\nNext", "t.gxb:2: runtime error: For with Step 0", ""},
      {"DefDbl d, s\nFor d = 1 To 3 Step s\nNext", "t.gxb:2: runtime error: For with Step 0", ""},
      {"DefInt i\nDefDbl d = 1E10\ni = d",
       "t.gxb:3: runtime error: overflow: 10000000000 does not fit a Long", ""},
      {"Print CLng(2147483647.5)",
       "t.gxb:1: runtime error: overflow: 2147483647.5 does not fit a Long", ""},
      {"DefDbl d = -3E9\nPrint d \\ 2",
       "t.gxb:2: runtime error: overflow: -3000000000 does not fit a Long", ""},
      {"DefInt n = 256\nPrint Chr$(n)", "t.gxb:2: runtime error: Chr$(256) is outside 0 to 255",
       ""},
      {"Print Chr$(-1)", "t.gxb:1: runtime error: Chr$(-1) is outside 0 to 255", ""},
      {"DefStr s\nPrint Asc(s)", "t.gxb:2: runtime error: Asc of an empty string", ""},
      {"Function R(n As Long) As Long\nResult = R(n + 1)\nEnd Function\nPrint R(1)",
       "t.gxb:2: runtime error: more than 10000 nested calls (calling R)", ""},
      {"DefInt n = -1\nPrint Left$(\"abc\", n)",
       "t.gxb:2: runtime error: Left$ count -1 is negative", ""},
      {"Print Mid$(\"abc\", 0)", "t.gxb:1: runtime error: Mid$ start 0 is less than 1", ""},
      {"Print InStr(0, \"abc\", \"b\")", "t.gxb:1: runtime error: InStr start 0 is less than 1",
       ""},
      {"Print Space$(-2)", "t.gxb:1: runtime error: Space$ count -2 is negative", ""},
      {"Print String$(2, \"\")",
       "t.gxb:1: runtime error: String$ needs a string of at least one byte", ""},
      {"Print Sqr(-4)", "t.gxb:1: runtime error: Sqr of a negative number (-4)", ""},
      {"If 0 Then\nDefInt a (3)\nEnd If\na(1) = 1",
       "t.gxb:4: runtime error: an array is used before its declaration has run", ""},
      {"DefInt x\nPrint VarPtr(x)",
       "t.gxb:2: runtime error: VarPtr needs native calls, which need 32-bit Windows", ""},
      {"Declare Sub Sleep Lib \"kernel32\" (ms As Long)\nPrint 1\nSleep 5",
       "t.gxb:3: runtime error: calling Sleep needs native calls, which need 32-bit Windows",
       "1\n"},
  };
  for (const auto& c : cases) {
    RunResult result = RunSource(c.source);
    // A case that does not compile would test nothing here. The text after << is evaluated only
    // when the check fails, which is when the list has an element 0 to show.
    ASSERT_TRUE(result.compileErrors.empty()) << c.source << "\n" << result.compileErrors[0];
    // 1 means the program started and was stopped by an error.
    EXPECT_EQ(result.exitCode, 1) << c.source;
    // The program ends at its first runtime error, so there is exactly one; the check also guards
    // the read of element 0 below.
    ASSERT_EQ(result.runtimeErrors.size(), 1u) << c.source;
    EXPECT_EQ(result.runtimeErrors[0], c.error) << c.source;
    // Output printed before the error must survive it, and nothing may be printed after it.
    EXPECT_EQ(result.output, c.outputBefore) << c.source;
  }
}

// Tests the limit at its exact edge. D(n) needs n calls open at once, since each waits for D(n -
// 1) until D(1) ends the chain.
TEST(RuntimeErrors, TenThousandNestedCallsAreAllowed) {
  RunResult result = RunSource(
      "Function D(n As Long) As Long\nIf n > 1 Then Result = D(n - 1) + 1 Else Result = 1\n"
      "End Function\nPrint D(10000)");
  // Each level adds 1 to the 1 that D(1) returns, so the result equals the depth reached.
  EXPECT_EQ(result.output, "10000\n");
  EXPECT_TRUE(result.runtimeErrors.empty());
  // The same function, one call deeper than the limit allows.
  result = RunSource(
      "Function D(n As Long) As Long\nIf n > 1 Then Result = D(n - 1) + 1 Else Result = 1\n"
      "End Function\nPrint D(10001)");
  // Only the exit code is checked; the text of this error is covered by the function R in the
  // table of the test before.
  EXPECT_EQ(result.exitCode, 1);
}

}  // namespace
}  // namespace gxbasic
