// Programs that pass the compiler's limits get an error naming the limit, not an abort, and what
// compiles loads back: the compiler and the loader share one set of limits.
#include "basic/limits.h"

#include <gtest/gtest.h>

#include <functional>

#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

TEST(Limits, AConstantStringPastTheLimitIsOneError) {
  std::string source = "Const a0 = \"0123456789abcdef\"\n";  // 2^4 bytes, doubled each line
  for (int i = 1; i <= 32; ++i) {
    source += "Const a" + std::to_string(i) + " = a" + std::to_string(i - 1) + " & a" +
              std::to_string(i - 1) + "\n";
  }
  source += "Print Len(a20)\n";
  RunResult run = RunSource(source);
  ASSERT_EQ(run.compileErrors.size(), 1u);
  EXPECT_EQ(run.compileErrors[0], "t.gxb:22: error: a constant string longer than " +
                                      std::to_string(kMaxConstantStringBytes) + " bytes");
  EXPECT_TRUE(RunSource("Const a = \"xy\"\nConst b = a & a & a\nPrint b\n").compileErrors.empty());
}

std::string Declarations(int count) {
  std::string source;
  for (int i = 0; i < count; i += 1000) {
    source += "DefInt v" + std::to_string(i);
    for (int k = i + 1; k < std::min(count, i + 1000); ++k) source += ", v" + std::to_string(k);
    source += "\n";
  }
  return source;
}

TEST(Limits, AFrameTheLoaderWouldRefuseIsACompileError) {
  MemorySourceReader reader;
  reader.files["big.gxb"] = Declarations(kMaxFrameSlots + 1) + "Print 1\n";
  CompileOutcome outcome = CompileProgram("big.gxb", reader);
  ASSERT_EQ(outcome.errors.size(), 1u);
  EXPECT_EQ(outcome.errors[0].message, "the program needs more than " +
                                           std::to_string(kMaxFrameSlots) +
                                           " numeric or string variables and temporaries");

  // Just below the limit it compiles and its stored form loads.
  reader.files["fits.gxb"] = Declarations(kMaxFrameSlots - 8) + "Print 1\n";
  outcome = CompileProgram("fits.gxb", reader);
  ASSERT_TRUE(outcome.program) << outcome.errors[0].message;
  std::string whyNot;
  EXPECT_TRUE(DeserializeProgram(SerializeProgram(*outcome.program), whyNot)) << whyNot;
}

// The limits as the reference states them: that many is accepted, one more refused.
TEST(Limits, ExpressionsUpToTheirLimitsCompile) {
  const struct {
    const char* what;
    std::function<std::string(int)> source;
    int limit;
    const char* error;
  } cases[] = {
      {"nested parentheses",
       [](int n) { return "Print " + std::string(n, '(') + "1" + std::string(n, ')') + "\n"; }, 200,
       "expression nested too deeply"},
      {"prefix operators", [](int n) { return "Print " + std::string(n, '-') + "1\n"; }, 200,
       "expression nested too deeply"},
      {"operators",
       [](int n) {
         std::string sum = "Print 1";
         for (int i = 0; i < n; ++i) sum += " + 1";
         return sum + "\n";
       },
       500, "expression too long or nested too deeply"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult fits = RunSource(c.source(c.limit));
    EXPECT_TRUE(fits.compileErrors.empty()) << fits.compileErrors[0];
    const RunResult over = RunSource(c.source(c.limit + 1));
    ASSERT_EQ(over.compileErrors.size(), 1u);
    EXPECT_EQ(over.compileErrors[0], std::string("t.gxb:1: error: ") + c.error);
  }
}

}  // namespace
}  // namespace gxbasic
