/*
 * Compares quoting and command lines with their exact expected text, because one misplaced quote
 * or backslash changes how the started program splits its arguments. No assembler is run.
 */
#include "tool/compile/assembler_command_line.h"

#include <gtest/gtest.h>

namespace morwick {
namespace {

TEST(AssemblerCommand, AsWrittenWhenNoPathHasBlanks) {
  EXPECT_EQ(AssemblerCommandLine("C:\\Nasm\\nasmw.exe", "C:\\Work\\mix.asm", "C:\\Work\\mix.bin",
                                 "C:\\Work\\mix.$$$", "-E"),
            "C:\\Nasm\\nasmw.exe C:\\Work\\mix.asm -o C:\\Work\\mix.bin -EC:\\Work\\mix.$$$");
}

TEST(AssemblerCommand, BlanksQuotedByTheWindowsRules) {
  // The error option is joined to its path before quoting, so the quote opens in front of -Z and
  // both stay one argument.
  EXPECT_EQ(AssemblerCommandLine("C:\\Program Files\\nasm.exe", "C:\\My Work\\mix.asm",
                                 "C:\\My Work\\mix.bin", "C:\\My Work\\mix.$$$", "-Z"),
            "\"C:\\Program Files\\nasm.exe\" \"C:\\My Work\\mix.asm\" -o \"C:\\My Work\\mix.bin\" "
            "\"-ZC:\\My Work\\mix.$$$\"");
}

TEST(AssemblerCommand, QuoteArgument) {
  EXPECT_EQ(QuoteArgument("C:\\plain\\x"), "C:\\plain\\x");
  EXPECT_EQ(QuoteArgument("a b"), "\"a b\"");
  EXPECT_EQ(QuoteArgument("a\tb"), "\"a\tb\"");
  // A trailing backslash would escape the closing quote unless doubled.
  EXPECT_EQ(QuoteArgument("C:\\a b\\"), "\"C:\\a b\\\\\"");
  // The quote before hi has no backslash ahead of it and gets 2*0+1 = 1; the one after hi has one
  // ahead and gets 2*1+1 = 3.
  EXPECT_EQ(QuoteArgument("say \"hi\\\" x"), "\"say \\\"hi\\\\\\\" x\"");
  // A quote alone would be dropped by the split: a"b came back as ab.
  EXPECT_EQ(QuoteArgument("a\"b"), "\"a\\\"b\"");
  EXPECT_EQ(QuoteArgument(""), "\"\"");
}

TEST(AssemblerCommand, ErrorFileOptionByVersion) {
  EXPECT_EQ(ErrorFileOption(0), "-E");
  EXPECT_EQ(ErrorFileOption(2), "-Z");
  EXPECT_EQ(ErrorFileOption(3), "-Z");
  EXPECT_EQ(ErrorFileOption(-1), "-Z");
}

}  // namespace
}  // namespace morwick
