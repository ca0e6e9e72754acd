/*
 * Pins the generated include text character by character: hex items, byte lines, both kinds of
 * section, names, opening and error blocks, and the final line-end conversion. The functions are
 * called directly on small inputs and the results compared with literal text, so a change of a
 * single blank in the output shows up here. Bytes supplies machine code whose values are easy to
 * predict.
 */
#include "tool/compile/include_text.h"

#include <gtest/gtest.h>

namespace morwick {
namespace {

// Byte i has the value i, so Bytes(11) runs from 0 to 10 and its items read &H0 to &HA.
std::string Bytes(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += static_cast<char>(i);
  return bytes;
}

// 8 and 10 stay at one digit, 16 is the first value with two, and 0xC9 and 255 show the upper-case
// letters.
TEST(IncludeText, HexItemsWithoutLeadingZerosUpperCase) {
  EXPECT_EQ(HexItem(0), "&H0");
  EXPECT_EQ(HexItem(8), "&H8");
  EXPECT_EQ(HexItem(10), "&HA");
  EXPECT_EQ(HexItem(16), "&H10");
  EXPECT_EQ(HexItem(0xC9), "&HC9");
  EXPECT_EQ(HexItem(255), "&HFF");
}

// The counts sit around the ten-item limit: 10 fills one line without a break, 11 opens a second,
// 25 needs three. Before a break two blanks stand in front of "_", one from the item's ", " and
// one from " _"; the last line has one.
TEST(IncludeText, ByteLinesOfTenItems) {
  const struct {
    int count;
    std::string lines;
  } cases[] = {
      {1, "    &H0 _\n"},
      {10, "    &H0, &H1, &H2, &H3, &H4, &H5, &H6, &H7, &H8, &H9 _\n"},
      {11, "    &H0, &H1, &H2, &H3, &H4, &H5, &H6, &H7, &H8, &H9,  _\n    &HA _\n"},
      {25,
       "    &H0, &H1, &H2, &H3, &H4, &H5, &H6, &H7, &H8, &H9,  _\n"
       "    &HA, &HB, &HC, &HD, &HE, &HF, &H10, &H11, &H12, &H13,  _\n"
       "    &H14, &H15, &H16, &H17, &H18 _\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ByteLines(Bytes(c.count)), c.lines) << c.count;
}

// The whole section is compared, so this case also fixes the order of its parts. One byte gives
// the bounds "0 To 0".
TEST(IncludeText, FunctionSectionWithoutParameters) {
  const std::string expected =
      "' ============================================================\n"
      "' ----- START ASM AddTwo -----\n"
      "DefByte addTwoArray (0 To 0) = _\n"
      "   { _\n"
      "    &HC3 _\n"
      "   }\n"
      "' ----- END ASM AddTwo -----\n"
      "'\n"
      "' ----- POINTER to use In CallAsmProc -----\n"
      "'       A Bit Faster than Calling AddTwo\n"
      "DefInt ptrAddTwo\n"
      "ptrAddTwo = VarPtr (addTwoArray(0))\n"
      "'\n"
      "' ----- GX CALL AddTwo -----\n"
      "Function AddTwo () As Long\n"
      "    Result = CallAsmProc (ptrAddTwo, 0, 0, 0, 0)\n"
      "End Function\n"
      "'\n"
      "' ============================================================\n"
      "'\n";
  EXPECT_EQ(IncludeSection("addTwo", true, 0, "\xC3"), expected);
}

// Four parameters fill every argument place of the call. Only the array bounds and the Sub wrapper
// are searched for, as the rest has the layout checked above.
TEST(IncludeText, SubSectionWithFourParameters) {
  const std::string text = IncludeSection("poke", false, 4, Bytes(3));
  EXPECT_NE(text.find("DefByte pokeArray (0 To 2) = _\n"), std::string::npos);
  EXPECT_NE(text.find("' ----- GX CALL Poke -----\n"
                      "Sub Poke (Arg1 As Long, Arg2 As Long, Arg3 As Long, Arg4 As Long)\n"
                      "    DefInt iTmp\n"
                      "    iTmp = CallAsmProc (ptrPoke, Arg1, Arg2, Arg3, Arg4)\n"
                      "End Sub\n"),
            std::string::npos);
}

TEST(IncludeText, ParameterListsAndCallArguments) {
  EXPECT_EQ(ParameterList(0), "");
  EXPECT_EQ(ParameterList(2), "Arg1 As Long, Arg2 As Long");
  EXPECT_EQ(CallArguments(0), ", 0, 0, 0, 0");
  EXPECT_EQ(CallArguments(2), ", Arg1, Arg2, 0, 0");
  EXPECT_EQ(CallArguments(4), ", Arg1, Arg2, Arg3, Arg4");
}

// Only the first letter changes: "addTwo" gives "AddTwo", while the array name keeps the case as
// written.
TEST(IncludeText, NamesFromTheProcedureName) {
  EXPECT_EQ(ArrayName("addTwo"), "addTwoArray");
  EXPECT_EQ(WrapperName("addTwo"), "AddTwo");
  EXPECT_EQ(WrapperName("MIX"), "MIX");
  EXPECT_EQ(WrapperName(""), "");
}

TEST(IncludeText, OpeningAndErrorBlocks) {
  EXPECT_EQ(OpeningBlock(false), "'\n");
  EXPECT_EQ(OpeningBlock(true),
            "'\n"
            "DECLARE FUNCTION CallAsmProc LIB \"user32\" ALIAS \"CallWindowProcA\" _\n"
            "            (Proc AS LONG, A1 AS LONG, A2 AS LONG, A3 AS LONG, _\n"
            "             A4 AS LONG) AS LONG\n"
            "'\n");
  const std::string rule = "' ============================================================\n";
  EXPECT_EQ(MissingBinaryBlock("mix", "C:\\Work\\"),
            rule + "' ERROR : mix.bin not FOUND in C:\\Work\\\n" +
                "' Possibly Error While NASM compiling mix.asm\n" + rule + "'\n");
  EXPECT_EQ(EmptyBinaryBlock("mix"), rule + "' ERROR : mix.bin Size = 0\n" +
                                         "' Possibly Error While NASM compiling mix.asm\n" + rule +
                                         "'\n");
}

// Two line feeds in a row each get their own carriage return, and text without a final line feed
// gains none.
TEST(IncludeText, CrLfInOnePass) {
  EXPECT_EQ(IncludeFileBytes("'\na\n\nb"), "'\r\na\r\n\r\nb");
  EXPECT_EQ(IncludeFileBytes(""), "");
}

}  // namespace
}  // namespace morwick
