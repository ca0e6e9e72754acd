// Sources no one should write: each gives clear errors, never a crash or a hang.
#include <gtest/gtest.h>

#include <random>

#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

TEST(BadInput, RandomBytesGiveAtMostTwentyErrors) {
  // The fixed seed gives the same sources on every run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    // Lengths run from 1 to 4000, so the empty source is not tried here.
    std::string source(1 + random() % 4000, '\0');
    // The cast keeps the low 8 bits, so zero bytes, line ends and bytes above 127 all occur.
    for (char& c : source) c = char(random());
    RunResult result = RunSource(source);
    EXPECT_LE(result.compileErrors.size(), 20u);
  }
}

TEST(BadInput, HugeSources) {
  struct Case {
    std::string source;
    const char* firstError;  // null: compiles and runs
  };
  std::string longString = "Print Len(\"" + std::string(10 * 1024 * 1024, 'x') + "\")";
  std::string longSum = "Print 1";
  while (longSum.size() < 10 * 1024 * 1024) longSum += " + 1";
  std::string nestedIfs;
  for (int i = 0; i < 100000; ++i) nestedIfs += "If 1 Then\n";
  std::string deepParens = "Print " + std::string(1000000, '(') + "1" + std::string(1000000, ')');
  std::string deepMinus = "Print " + std::string(1000000, '-') + "1";
  std::string deepNot;
  for (int i = 0; i < 100000; ++i) deepNot += "Not ";
  std::string manyStatements;
  for (int i = 0; i < 200000; ++i) manyStatements += "Print 1;\n";
  Case cases[] = {
      {longString, nullptr},
      {longSum, "t.gxb:1: error: expression too long or nested too deeply"},
      {nestedIfs, "t.gxb:201: error: blocks are nested more than 200 deep"},
      {deepParens, "t.gxb:1: error: expression nested too deeply"},
      {deepMinus, "t.gxb:1: error: expression nested too deeply"},
      {"Print " + deepNot + "0", "t.gxb:1: error: expression nested too deeply"},
      {manyStatements, nullptr},
  };
  for (const Case& c : cases) {
    RunResult result = RunSource(c.source);
    if (!c.firstError) {
      // The streamed message is evaluated only when the expectation fails, which is when the
      // vector has an element 0 to read.
      EXPECT_TRUE(result.compileErrors.empty()) << result.compileErrors[0];
      EXPECT_EQ(result.exitCode, 0);
      continue;
    }
    // Element 0 is read next, so an empty list has to end the test here.
    ASSERT_FALSE(result.compileErrors.empty());
    EXPECT_EQ(result.compileErrors[0], c.firstError);
  }
}

// The accepted side of the limit: exactly 200 open blocks compile and run, where nestedIfs above
// fails at its 201st.
TEST(BadInput, NestingUpToTheLimitWorks) {
  std::string source;
  for (int i = 0; i < 200; ++i) source += "If 1 Then\n";
  source += "Print \"deep\"\n";
  for (int i = 0; i < 200; ++i) source += "End If\n";
  EXPECT_EQ(RunSource(source).output, "deep\n");
}

}  // namespace
}  // namespace gxbasic
