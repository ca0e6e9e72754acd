// What programs print: operators, statements and built-in functions, a table each.
#include <gtest/gtest.h>

#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

// One row of a table: a whole program and the exact text it must print. Both are zero-terminated
// strings, so neither can hold a zero byte; the row with Chr$(0) prints a length instead.
struct Case {
  const char* source;
  // Compared in full, with the tab that a comma in Print gives and the newline that ends a Print
  // without a trailing comma or semicolon. Numbers print with no space around them, so "12" may be
  // 1 and then 2.
  const char* output;
};

// Runs the rows of the half-open range from begin to end, each as a program of its own. The checks
// are EXPECT and not ASSERT, so a failing row is reported with its source and the rows after it
// still run.
void ExpectOutputs(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    RunResult result = RunSource(c->source);
    // Compile errors come first in the report because they explain the wrong output that follows
    // from them. Of several errors the first is shown.
    EXPECT_TRUE(result.compileErrors.empty())
        << c->source << "\n"
        << (result.compileErrors.empty() ? "" : result.compileErrors[0]);
    EXPECT_TRUE(result.runtimeErrors.empty())
        << c->source << "\n"
        << (result.runtimeErrors.empty() ? "" : result.runtimeErrors[0]);
    EXPECT_EQ(result.output, c->output) << c->source;
  }
}

TEST(Language, OperatorOrderAndTypes) {
  static const Case cases[] = {
      {"Print 2 + 3 * 4", "14\n"},
      {"Print -2 ^ 2", "-4\n"},
      {"Print 2 ^ 3 ^ 2", "64\n"},
      {"Print 2 ^ -1", "0.5\n"},
      {"Print 7 \\ 2 * 2, 7 * 2 \\ 4, 2 * 3 Mod 4", "6\t3\t2\n"},
      {"Print 10 - 4 - 3", "3\n"},
      {"Print Str$(1 + 2) & \"x\"", "3x\n"},
      {"Print \"a\" + \"b\" & \"c\"", "abc\n"},
      {"Print 1 + 1 = 2", "-1\n"},
      {"Print Not 1 = 2", "-1\n"},
      {"Print Not 0 And 5", "5\n"},
      {"Print 1 Or 2 And 0", "1\n"},
      // Constant strings compare in the same order as variables.
      {"Print \"c\" > \"a\"; \"a\" < \"c\"; \"c\" <= \"a\"", "-1-10\n"},
      {"Print 6 Xor 3 Or 8", "13\n"},
      {"Print 12 And 10, 12 Or 3, Not 0", "8\t15\t-1\n"},
      {"Print 7 / 2, 6 / 3, 2 ^ 0.5", "3.5\t2\t1.4142135623731\n"},
      {"Print 7 \\ 2, -7 \\ 2, 7 Mod 3, -7 Mod 3, 7 Mod -3", "3\t-3\t1\t-1\t1\n"},
      {"Print 7.6 \\ 2, 8 Mod 2.5", "4\t0\n"},
      {"Print 1 + 0.5, 3 * 1.5, 1 < 1.5", "1.5\t4.5\t-1\n"},
      {"Print \"abc\" < \"abd\", \"b\" > \"abc\", \"a\" = \"a\", \"\" < \"a\", \"Z\" < \"a\"",
       "-1\t-1\t-1\t-1\t-1\n"},
      {"Print \"\xe9\" > \"z\"", "-1\n"},
      {"Print 3 >= 3, 3 <= 2, 3 <> 3", "-1\t0\t0\n"},
  };
  ExpectOutputs(std::begin(cases), std::end(cases));
}

// Long results keep their low 32 bits, whether the operands are constants or variables. 65537 *
// 65537 is 4295098369, and less 4294967296 that leaves 131073.
TEST(Language, LongArithmeticWraps) {
  // The lowest Long has no positive counterpart: negating it, dividing it by -1 and Abs give it
  // back unchanged, and Mod -1 gives 0, with no runtime error. The last row shows that one Double
  // operand makes the sum a Double, which does not wrap.
  static const Case cases[] = {
      {"Print 2147483647 + 1", "-2147483648\n"},
      {"Print -2147483647 - 2", "2147483647\n"},
      {"Print 65536 * 65536, 65537 * 65537", "0\t131073\n"},
      {"Print &H7FFFFFFF * 2", "-2\n"},
      {"DefInt a = 2147483647\na = a + 1\nPrint a", "-2147483648\n"},
      {"DefInt a = &H80000000\nPrint -a, a \\ -1, a Mod -1, Abs(a)",
       "-2147483648\t-2147483648\t0\t-2147483648\n"},
      {"DefInt a = 100000\nPrint a * a", "1410065408\n"},
      {"DefDbl d = 2147483647\nPrint d + 1", "2147483648\n"},
  };
  ExpectOutputs(std::begin(cases), std::end(cases));
}

// Variables without an initial value start as 0 or the empty string. One array bound is the
// highest index, counted from 0, so c (3) has four elements, and elements beyond a short
// initializer are 0. Names ignore case, and a local or parameter hides a global of the same name.
TEST(Language, Declarations) {
  // Storing a Double into a Long rounds halves to the even neighbour: 2.5 gives 2 but 3.5 gives 4.
  // A Byte keeps the low 8 bits, so 300 becomes 300 - 256 = 44 and -1 becomes 255. The row with k
  // declared inside a For prints 1 twice because the declaration sets k to 0 again in each round.
  static const Case cases[] = {
      {"DefInt a, b = 3\nDefDbl d\nDefStr s\nPrint a; b; d; \"[\"; s; \"]\"", "030[]\n"},
      {"DefLng n = 10 * 2 + 1\nPrint n", "21\n"},
      {"DefInt n\nn = 2.5\nPrint n\nn = 3.5\nPrint n\nn = -2.5\nPrint n", "2\n4\n-2\n"},
      {"DefByte b\nb = 300\nPrint b\nb = -1\nPrint b", "44\n255\n"},
      {"DefByte c (0 To 2) = { &H8B, &HC1, &HC3 }\nPrint c(0); \" \"; c(1); \" \"; c(2)",
       "139 193 195\n"},
      {"DefByte c (3) = { 1 }\nPrint c(0); c(1); c(3)", "100\n"},
      {"DefByte c (1)\nc(0) = 256 + 7\nPrint c(0)", "7\n"},
      {"DefInt a (1 To 3) = {10, 20, 30}\nPrint a(1) + a(2) + a(3)", "60\n"},
      {"DefInt a (-2 To 2)\na(-2) = 5\nPrint a(-2); a(0)", "50\n"},
      {"DefStr names (1 To 2) = { \"ann\", \"bo\" }\nPrint names(2); names(1)", "boann\n"},
      {"DefDbl v (1)\nv(1) = 1 / 4\nPrint v(0); v(1)", "00.25\n"},
      {"Const Size = 4 * 2\nDefInt a (Size - 1)\na(Size - 1) = Size\nPrint a(7)", "8\n"},
      {"Const Greeting = \"hi\" & Chr$(33)\nPrint Greeting", "hi!\n"},
      {"Const Half = 0.5\nPrint Half * 3", "1.5\n"},
      {"DefInt x = 1\nSub Show()\nDefInt x = 2\nPrint x\nEnd Sub\nShow\nPrint x", "2\n1\n"},
      {"DefInt total\nSub Add(n As Long)\ntotal = total + n\nEnd Sub\nAdd 2\nAdd 3\nPrint total",
       "5\n"},
      {"DefInt i\nFor i = 1 To 2\nDefInt k\nk = k + 1\nPrint k\nNext", "1\n1\n"},
      {"DefInt is = 4\nSub Twice(Is As Long)\nPrint Is * 2\nEnd Sub\nTwice is\nPrint IS", "8\n4\n"},
  };
  ExpectOutputs(std::begin(cases), std::end(cases));
}

// A function returns what Result holds when it ends or is left by Exit Function, converted to the
// return type: Half(5) is 2.5, rounded to 2. A procedure may be called above its definition, and
// arguments are passed by value, so Inc(a) gives 2 while a stays 1.
TEST(Language, Procedures) {
  // Parentheses after a Sub's name may enclose the arguments or just begin an expression:
  // Greet("y") passes y, while Greet ("a") & "b" passes ab. A function used as a statement drops
  // its result. Count(9999) nests 10000 calls, so the call stack must hold at least that many.
  // Local arrays are zeroed at each call, hence the two 1s from Local.
  static const Case cases[] = {
      {"Function AddTwo (Arg1 As Long, Arg2 As Long) As Long\nResult = Arg1 + Arg2\nEnd Function\n"
       "Print AddTwo(1, 2)",
       "3\n"},
      {"Print Twice(4)\nFunction Twice(n As Long) As Long\nResult = n * 2\nEnd Function", "8\n"},
      {"Sub Greet (who As String)\nPrint \"Hello, \" & who\nEnd Sub\nGreet \"x\"\nGreet(\"y\")\n"
       "Call Greet(\"z\")\nGreet (\"a\") & \"b\"",
       "Hello, x\nHello, y\nHello, z\nHello, ab\n"},
      {"Function F() As String\nResult = \"r\"\nEnd Function\nPrint F(); F; \"|\"\nF", "rr|\n"},
      {"Function F As Double\nResult = 1.25\nEnd Function\nPrint F * 2", "2.5\n"},
      {"Function Fact(n As Long) As Long\nIf n <= 1 Then Result = 1 Else Result = n * Fact(n - 1)\n"
       "End Function\nPrint Fact(10)",
       "3628800\n"},
      {"Function Fib(n As Long) As Long\nIf n < 2 Then\nResult = n\nElse\n"
       "Result = Fib(n - 1) + Fib(n - 2)\nEnd If\nEnd Function\nPrint Fib(20)",
       "6765\n"},
      {"Function Early(n As Long) As Long\nResult = 1\nIf n > 0 Then Exit Function\nResult = 2\n"
       "End Function\nPrint Early(1); Early(0)",
       "12\n"},
      {"Sub S(n As Long)\nIf n = 0 Then Exit Sub\nPrint n\nEnd Sub\nS 0\nS 5", "5\n"},
      {"Function Half(d As Double) As Long\nResult = d / 2\nEnd Function\nPrint Half(5); Half(7)",
       "24\n"},
      {"Function P(n As Long) As String\nResult = Str$(n) & \";\"\nEnd Function\n"
       "Print P(1) & P(2) & P(3)",
       "1;2;3;\n"},
      {"Function Inc(n As Long) As Long\nn = n + 1\nResult = n\nEnd Function\nDefInt a = 1\n"
       "Print Inc(a); a",
       "21\n"},
      {"Function Count(n As Long) As Long\nIf n = 0 Then\nResult = 0\nElse\n"
       "Result = 1 + Count(n - 1)\nEnd If\nEnd Function\nPrint Count(9999)",
       "9999\n"},
      {"Function Cat(a As String, n As Long, b As String) As String\nResult = a & Str$(n) & b\n"
       "End Function\nPrint Cat(\"<\", 5, \">\")",
       "<5>\n"},
      {"Function Local() As Long\nDefInt a (2)\na(1) = a(1) + 1\nResult = a(1)\nEnd Function\n"
       "Print Local(); Local()",
       "11\n"},
  };
  ExpectOutputs(std::begin(cases), std::end(cases));
}

// A For fixes its limit on entry, so setting n to 10 inside the loop changes nothing. Its variable
// ends one step past the last round: 10, 7, 4, 1 leaves -2. When the start is already past the
// limit the body is skipped and the variable keeps the start value.
TEST(Language, Statements) {
  // On a one-line If, the statements joined by colons belong to the branch they stand in, so "no"
  // prints with "small" but would not print with "big". Exit Do inside a For leaves both loops: i
  // is 2 and j is 1, printed as 21. Case ranges include both ends and work on strings too, where
  // "pear" lies between "orange" and "plum".
  static const Case cases[] = {
      {"Print 1; 2, 3", "12\t3\n"},
      {"Print \"a\";\nPrint \"b\",\nPrint \"c\"", "ab\tc\n"},
      {"Print", "\n"},
      {"DefInt x\nLet x = 4\nPrint x", "4\n"},
      {"DefInt x = 2\nIf x = 1 Then\nPrint \"one\"\nElseIf x = 2 Then\nPrint \"two\"\nElse\n"
       "Print \"other\"\nEnd If",
       "two\n"},
      {"DefInt x = 5\nIf x > 3 Then Print \"big\" : Print \"yes\" Else Print \"small\"",
       "big\nyes\n"},
      {"DefInt x = 1\nIf x > 3 Then Print \"big\" Else Print \"small\" : Print \"no\"",
       "small\nno\n"},
      {"If 0.5 Then Print \"true\"", "true\n"},
      {"If 1 Then : Print \"a\" : Print \"b\" Else : Print \"c\"", "a\nb\n"},
      {"DefInt i\nFor i = 1 To 3\nPrint i;\nNext i\nPrint \"/\"; i", "123/4\n"},
      {"DefInt i\nFor i = 10 To 1 Step -3\nPrint i;\nNext\nPrint \"/\"; i", "10741/-2\n"},
      {"DefInt i\nFor i = 5 To 1\nPrint i\nNext\nPrint i", "5\n"},
      {"DefDbl d\nFor d = 0 To 1 Step 0.25\nPrint d; \" \";\nNext\nPrint d",
       "0 0.25 0.5 0.75 1 1.25\n"},
      {"DefInt i, n = 3\nFor i = 1 To n\nn = 10\nNext\nPrint i", "4\n"},
      {"DefInt i, j\nFor i = 1 To 3\nFor j = 1 To 3\nIf j = 2 Then Exit For\nPrint i; j; \" \";\n"
       "Next\nNext\nPrint",
       "11 21 31 \n"},
      {"DefInt g\nSub Loop3()\nFor g = 1 To 3\nNext\nEnd Sub\nLoop3\nPrint g", "4\n"},
      {"DefInt i = 3\nWhile i > 0\nPrint i;\ni = i - 1\nWend\nPrint", "321\n"},
      {"DefInt i\nDo While i < 3\ni = i + 1\nLoop\nPrint i", "3\n"},
      {"DefInt i\nDo Until i >= 3\ni = i + 1\nLoop\nPrint i", "3\n"},
      {"DefInt i = 10\nDo\ni = i + 1\nLoop While i < 3\nPrint i", "11\n"},
      {"DefInt i\nDo\ni = i + 1\nLoop Until i = 5\nPrint i", "5\n"},
      {"DefInt i\nDo\ni = i + 1\nIf i = 7 Then Exit Do\nLoop\nPrint i", "7\n"},
      {"DefInt i, j\nDo\nj = j + 1\nFor i = 1 To 5\nIf i = 2 Then Exit Do\nNext\nLoop\nPrint i; j",
       "21\n"},
      // Exit While leaves the innermost While, also from a For inside it; Exit Do passes a While.
      {"DefInt i, j\nWhile i < 3\ni = i + 1\nj = 0\nWhile 1\nj = j + 1\nIf j = i Then Exit While\n"
       "Wend\nPrint i; j; \" \";\nWend\nPrint",
       "11 22 33 \n"},
      {"DefInt i, k\nWhile 1\nFor i = 1 To 9\nIf i = 4 Then Exit While\nNext\nWend\nPrint i",
       "4\n"},
      {"DefInt i\nDo\nWhile 1\ni = i + 1\nIf i = 5 Then Exit Do\nWend\nLoop\nPrint i", "5\n"},
      {"DefInt n\nFor n = 0 To 11\nSelect Case n\nCase 1, 2\nPrint \"a\";\nCase 3 To 5, 9\n"
       "Print \"b\";\nCase Else\nPrint \"c\";\nEnd Select\nNext\nPrint",
       "caabbbcccbcc\n"},
      {"DefStr s = \"pear\"\nSelect Case s\nCase \"apple\"\nPrint 1\nCase \"orange\" To \"plum\"\n"
       "Print 2\nEnd Select",
       "2\n"},
      {"DefDbl d = 2.5\nSelect Case d\nCase 1 To 2\nPrint 1\nCase 2.5\nPrint 2\nEnd Select", "2\n"},
      {"Print 1\nEnd\nPrint 2", "1\n"},
  };
  ExpectOutputs(std::begin(cases), std::end(cases));
}

// Conditions become jumps: each comparison of Longs or Doubles (NaN compares false but for <>),
// And, Or and Not between them, in loops tested before or after their body.
TEST(Language, ConditionsAsJumps) {
  // Put before each condition. zero is never assigned and stays 0, so zero / zero makes the NaN.
  // half is a Double while one and two are Longs, so comparing them also covers the mixed types.
  static const char kValues[] =
      "DefDbl nan, zero, half = 0.5\nnan = zero / zero\nDefInt one = 1, two = 2\n";
  static const struct {
    const char* condition;
    // Two digits, one from each If: "10" means the condition holds and its negation does not, "01"
    // the reverse. With NaN a negation cannot be made by turning the operator round: nan < 1 and
    // nan >= 1 are both false, so the Not of each is true.
    const char* output;  // for "If c Then Print 1 Else Print 0" and "If Not (c) Then ..."
  } cases[] = {
      {"half < 1", "10"},
      {"1 < half", "01"},
      {"half >= one", "01"},
      {"half > zero", "10"},
      {"half = 0.5", "10"},
      {"0.5 <> half", "01"},
      {"nan < 1", "01"},
      {"nan >= 1", "01"},
      {"nan = nan", "01"},
      {"nan <> nan", "10"},
      {"1 > nan", "01"},
      {"nan <= half", "01"},
      {"one < half", "01"},
      {"two > one", "10"},
      {"two <= 2", "10"},
      {"one < two And half < one", "10"},
      {"one > two And half < one", "01"},
      {"one > two Or half < one", "10"},
      {"one > two Or nan < one", "01"},
      {"Not one > two And Not (nan = nan)", "10"},
      {"(one And two) = 0", "10"},
      {"one = 1 And two = 2 Or one = 5", "10"},
      {"one = 5 Or one = 1 And two = 2", "10"},
  };
  for (const auto& c : cases) {
    // The Prints in the first If end in a semicolon, which keeps both digits on one line. The
    // parentheses make Not cover the whole condition; without them it would bind only to the first
    // comparison of an And or Or.
    std::string source = std::string(kValues) + "If " + c.condition +
                         " Then Print 1; Else Print 0;\nIf Not (" + c.condition +
                         ") Then Print 1 Else Print 0";
    RunResult result = RunSource(source);
    EXPECT_TRUE(result.compileErrors.empty() && result.runtimeErrors.empty()) << c.condition;
    EXPECT_EQ(result.output, std::string(c.output) + "\n") << c.condition;
  }
  // In the first row Below runs for i = 0, 1, 2 and 3, hence 3 rounds and 4 calls. In the Bump row
  // g wraps to -2147483648, then becomes -2147483645 and at last -2147483647.
  static const Case loops[] = {
      // The condition is evaluated before every round and once more at the end.
      {"DefInt calls, i\nFunction Below(n As Long) As Long\ncalls = calls + 1\nResult = i < n\n"
       "End Function\nWhile Below(3)\ni = i + 1\nWend\nPrint i; calls",
       "34\n"},
      {"DefDbl d = 0.25\nDo While d < 2 And d <> 1.5\nd = d * 2\nLoop\nPrint d", "2\n"},
      {"DefDbl d = 8\nDo Until d <= 1 Or d = 3\nd = d / 2\nLoop\nPrint d", "1\n"},
      {"DefInt i\nWhile i < 0\nPrint \"never\"\nWend\nPrint i", "0\n"},
      // A global Long changed by a constant from a procedure, and constants stored into
      // elements, take instructions of their own; they wrap and check as the general ones.
      {"DefInt g = 2147483647\nConst Three = 3\nSub Bump()\ng = g + 1\ng = Three + g\n"
       "g = g - 2\nEnd Sub\nBump\nPrint g",
       "-2147483647\n"},
      {"DefInt a (1 To 3)\nSub Fill()\na(2) = 7\nEnd Sub\nFill\nDefInt b (0 To 1)\nb(1) = -5\n"
       "Print a(2); b(1)",
       "7-5\n"},
      // And and Or evaluate both sides when the right one calls or indexes.
      {"Function Shout() As Long\nPrint \"called\";\nResult = -1\nEnd Function\n"
       "If 1 > 2 And Shout() Then Print 1 Else Print 0",
       "called0\n"},
  };
  ExpectOutputs(std::begin(loops), std::end(loops));
}

// One-line Functions are compiled in place of their calls; they give what a call gives.
TEST(Language, OneLineFunctionsInPlace) {
  static const Case cases[] = {
      {"Function R(d As Double) As Long\nResult = d\nEnd Function\nPrint R(2.5); R(3.5)", "24\n"},
      {"Function Id(n As Long) As Long\nResult = n\nEnd Function\nPrint Id(2.5); Id(-7)", "2-7\n"},
      {"Function Twice(s As String) As String\nResult = s & s\nEnd Function\nPrint Twice(\"ab\")",
       "abab\n"},
      // The body sees the globals, not the caller's locals of the same name.
      {"DefInt g = 1\nFunction Next1() As Long\nResult = g + 1\nEnd Function\nSub S()\n"
       "DefInt g = 50\nPrint Next1(); g\nEnd Sub\nS",
       "250\n"},
      {"DefDbl v (0 To 2) = { 1.5, 2.5, 3.5 }\nFunction At(i As Long, k As Double) As Double\n"
       "Result = v(i) * k\nEnd Function\nDefInt i\nFor i = 0 To 2\nPrint At(i, 2); \" \";\nNext",
       "3 5 7 "},
      {"Function A(i As Long, j As Long) As Double\nResult = 1 / ((i + j) * (i + j + 1) \\ 2 + i + "
       "1)\n"
       "End Function\nPrint A(0, 0); \" \"; A(1, 2)",
       "1 0.125\n"},
  };
  ExpectOutputs(std::begin(cases), std::end(cases));
}

// End stops the whole program, also from inside a Sub, and its optional expression becomes the
// exit code; running off the end gives 0.
TEST(Language, StatementsEndingTheProgram) {
  EXPECT_EQ(RunSource("Print 1\nEnd 7\nPrint 2").exitCode, 7);
  EXPECT_EQ(RunSource("End 2 + 3").exitCode, 5);
  EXPECT_EQ(RunSource("Sub Quit()\nEnd 4\nEnd Sub\nQuit\nPrint 1").exitCode, 4);
  EXPECT_EQ(RunSource("Print 1").exitCode, 0);
  RunResult boxed = RunSource("MsgBox \"hello\" & \"!\"");
  // ASSERT stops the test here if the count is wrong, since the next line reads element 0.
  ASSERT_EQ(boxed.messages.size(), 1u);
  EXPECT_EQ(boxed.messages[0], "t: hello!");
}

// Positions count from 1, and InStr gives 0 when nothing is found. Lengths past the end are cut to
// what is there, so Left("hi", 5) is hi and Mid$("hello", 9) is empty. Changing case touches only
// the ASCII letters, and String$ repeats just the first character of its text.
TEST(Language, StringFunctions) {
  // C++ takes as many hex digits as follow \x, so in these rows a letter from A to F right after
  // such an escape would become part of it; Z and z do not. Val reads the longest number at the
  // start, giving -350 for "  -3.5e2xyz", 1 for "1e" and 0 for "abc". Doubles print with up to 15
  // significant digits, which is why 0.1 + 0.2 shows as 0.3. In s = s & s & "c" the old s must
  // survive until both uses are read.
  static const Case cases[] = {
      {"Print Len(\"\"); Len(\"abc\"); Len(Chr$(0) & \"x\")", "032\n"},
      {"Print Left$(\"hello\", 2); \"|\"; Left(\"hi\", 5); \"|\"; Left$(\"hi\", 0); \"|\"",
       "he|hi||\n"},
      {"Print Right$(\"hello\", 3); \"|\"; Right(\"hi\", 5); \"|\"", "llo|hi|\n"},
      {"Print Mid$(\"hello\", 2, 3); \"|\"; Mid(\"hello\", 4); \"|\"; Mid$(\"hello\", 9); \"|\"; "
       "Mid$(\"hello\", 5, 9); \"|\"",
       "ell|lo||o|\n"},
      {"Print InStr(\"hello\", \"l\"); InStr(\"hello\", \"z\"); InStr(4, \"hello\", \"l\"); "
       "InStr(5, \"hello\", \"l\")",
       "3040\n"},
      {"Print UCase$(\"abc-\xe9Z\"); LCase(\"ABC-\xc9z\")", "ABC-\xe9Zabc-\xc9z\n"},
      {"DefStr s = \" \t a b \t\"\nPrint \"[\"; Trim$(s); \"][\"; LTrim$(s); \"][\"; RTrim(s); "
       "\"]\"",
       "[a b][a b \t][ \t a b]\n"},
      {"Print Chr$(72); Chr(105); Asc(\"A\"); Asc(\"\xff\")", "Hi65255\n"},
      {"DefInt n = 200\nPrint Asc(Chr$(n))", "200\n"},
      {"Print Str$(42); Str$(-7); \"|\"; Str$(1 / 3); \"|\"; Str$(-125.0); \"|\"; Str$(1.5E+20); "
       "\"|\"; Str$(0.00001)",
       "42-7|0.333333333333333|-125|1.5E+20|1E-05\n"},
      {"Print 1 / 3; \" \"; 2.5; \" \"; 1E15; \" \"; 1E16; \" \"; 0.1 + 0.2",
       "0.333333333333333 2.5 1E+15 1E+16 0.3\n"},
      {"Print Val(\"42\"); Val(\"  -3.5e2xyz\"); Val(\"abc\"); Val(\"&HFF\"); Val(\"&HFFFFFFFF\"); "
       "Val(\"1e\"); Val(\".5\"); Val(\"+7\")",
       "42-3500255-110.57\n"},
      {"Print Hex$(255); \" \"; Hex(-1); \" \"; Hex$(0); \" \"; Hex$(&H80000000)",
       "FF FFFFFFFF 0 80000000\n"},
      {"Print \"[\"; Space$(3); \"]\"; String$(3, \"xy\"); String$(0, \"a\")", "[   ]xxx\n"},
      {"DefStr s\nDefInt i\nFor i = 1 To 5\ns = s & Chr$(64 + i)\nNext\nPrint s; Len(s)",
       "ABCDE5\n"},
      {"DefStr s = \"ab\"\ns = s & s & \"c\"\nPrint s", "ababc\n"},
      {"DefStr s = \"b\"\ns = \"a\" & s\nPrint s", "ab\n"},
      {"DefStr s = \"x\"\nSub Grow()\ns = s & \"y\"\nEnd Sub\nGrow\nGrow\nPrint s", "xyy\n"},
  };
  ExpectOutputs(std::begin(cases), std::end(cases));
}

// Int goes down to the next whole number and Fix cuts toward zero, so they differ below zero:
// Int(-2.5) is -3 while Fix(-2.7) is -2. CLng rounds halves to even, as storing into a Long does.
// The Timer row needs the second reading to be strictly greater than the first.
TEST(Language, NumberFunctions) {
  static const Case cases[] = {
      {"Print Abs(-3); Abs(2.5); Abs(-0.5)", "32.50.5\n"},
      {"Print Sgn(-3); Sgn(0); Sgn(2.5); Sgn(-0.1)", "-101-1\n"},
      {"Print Int(2.7); Int(-2.5); Int(7); Fix(2.7); Fix(-2.7)", "2-372-2\n"},
      {"Print Sqr(16); Sqr(2)", "41.4142135623731\n"},
      {"Print CLng(2.5); CLng(3.5); CLng(-2.5); CLng(2.4999); CDbl(3) / 2", "24-221.5\n"},
      {"DefDbl t\nt = Timer\nPrint Timer > t", "-1\n"},
  };
  ExpectOutputs(std::begin(cases), std::end(cases));
}

// Command$(0) is the program's own name and CommandCount leaves it out, so three entries give a
// count of 2 and the loop from 0 prints all three. An entry with a space stays whole, and an index
// past the end gives an empty string, not a runtime error.
TEST(Language, CommandLine) {
  RunResult result = RunSource(
      "DefInt i\nPrint CommandCount\nFor i = 0 To CommandCount\nPrint Command$(i)\nNext\n"
      "Print \"[\"; Command(9); \"]\"",
      {"prog.gxb", "one", "two words"});
  EXPECT_EQ(result.output, "2\nprog.gxb\none\ntwo words\n[]\n");
}

}  // namespace
}  // namespace gxbasic
