/*
 * Runs the front end on in-memory sources and an in-memory platform, and checks exit code, program
 * output and compile-error text for each command line. Runtime errors reach the platform's own
 * list instead, which the second test reads.
 */
#include "basic/gxrun/gxrun_front.h"

#include <gtest/gtest.h>

#include <sstream>

#include "basic/testing/memory_platform.h"
#include "basic/testing/memory_source_reader.h"

namespace gxbasic {
namespace {

// Must match RunGxrun's usage text to the byte, so the two change together.
const char kUsage[] =
    "usage: gxrun PROGRAM.gxb [ARGS...]\n"
    "       gxrun --disassemble PROGRAM.gxb\n";

// In the listing, i is n0, its limit 3 is n1 and the step 1 is n2; ForLoopLongOne at 7 jumps back
// to 4, past the entry test at 3.
TEST(Gxrun, ExitCodesAndWhereTheTextGoes) {
  struct Case {
    std::vector<std::string> args;
    const char* source;
    int exitCode;
    const char* output;
    const char* errors;
  } cases[] = {
      {{"p.gxb", "a", "b c"}, "Print CommandCount; Command$(2)", 0, "2b c\n", ""},
      {{"p.gxb"}, "Print 1\nEnd 42", 42, "1\n", ""},
      {{"p.gxb"}, "Print 1\nPrint 1 \\ 0", 1, "1\n", ""},
      {{"p.gxb"},
       "x = 1\ny = \"a\" + 1",
       2,
       "",
       "p.gxb:1: error: x is not declared\np.gxb:2: error: y is not declared\n"
       "p.gxb:2: error: type mismatch: '+' of String and Long\n"},
      {{"missing.gxb"}, "", 2, "", "missing.gxb:0: error: cannot read the program file\n"},
      {{}, "", 2, "", kUsage},
      {{"--help"}, "", 2, "", kUsage},
      {{"--disassemble"}, "", 2, "", kUsage},
      {{"--disassemble", "p.gxb", "extra"}, "", 2, "", kUsage},
      // The disassembly names each operand by its kind and marks where the source line changes.
      {{"--disassemble", "p.gxb"},
       "DefStr s\nDefInt i\nFor i = 1 To 3\ns = s & Hex$(i * 16)\nNext\nPrint s",
       0,
       "the program: 5 numeric slots, 2 string slots\n"
       "     0  LoadLong                n0, 1                        ; p.gxb:3\n"
       "     1  LoadLong                n1, 3\n"
       "     2  LoadLong                n2, 1\n"
       "     3  JumpUnlessLe            n0, n1, @8\n"
       "     4  MulLongK                n3, n0, 16                   ; p.gxb:4\n"
       "     5  CallLibrary             hex, n3..., s1...\n"
       "     6  Append                  s0, s1\n"
       "     7  ForLoopLongOne          n0, n1, @4                   ; p.gxb:3\n"
       "     8  PrintString             s0                           ; p.gxb:6\n"
       "     9  PrintNewline\n"
       "    10  Halt\n",
       ""},
  };
  for (const Case& c : cases) {
    MemorySourceReader reader;
    // p.gxb exists in every case, so missing.gxb fails because of its name, not because the reader
    // is empty.
    reader.files["p.gxb"] = c.source;
    MemoryPlatform platform;
    std::ostringstream errors;
    // The row that divides by zero expects exit code 1, the 1 already printed, and nothing in
    // errors.
    EXPECT_EQ(RunGxrun(c.args, platform, reader, errors), c.exitCode) << c.source;
    EXPECT_EQ(platform.output, c.output) << c.source;
    EXPECT_EQ(errors.str(), c.errors) << c.source;
  }
}

TEST(Gxrun, RuntimeErrorsGoThroughThePlatform) {
  MemorySourceReader reader;
  reader.files["dir/p.gxb"] = "DefInt a (2)\n\na(3) = 1";
  MemoryPlatform platform;
  std::ostringstream errors;
  EXPECT_EQ(RunGxrun({"dir/p.gxb"}, platform, reader, errors), 1);
  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_EQ(platform.errors[0],
            "dir/p.gxb:3: runtime error: index 3 is outside the bounds of a (0 To 2)");
}

}  // namespace
}  // namespace gxbasic
