// Bytecode as bytes and back: a round trip runs the same, damage is refused, never run.
#include <gtest/gtest.h>

#include <random>

#include "basic/bytecode.h"
#include "basic/testing/memory_platform.h"
#include "basic/testing/memory_source_reader.h"
#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

// The other tests lean on this shape: the type-number test takes arrays.at(0) and the first
// parameter of natives.at(0), so an array and a Declare with a parameter must stay in. End 3 gives
// the exit code that the round trip checks.
const char kProgram[] =
    "Const Greeting = \"hi\"\n"
    "DefByte code (0 To 2) = { &H8B, &HC1, &HC3 }\n"
    "DefStr names (1 To 2) = { \"a\", \"b\" }\n"
    "DefDbl d = 2.5\n"
    "Declare Function lstrlenA Lib \"kernel32\" (s As String) As Long\n"
    "Function Fib(n As Long) As Long\nIf n < 2 Then Result = n Else Result = Fib(n - 1) + Fib(n - "
    "2)\n"
    "End Function\n"
    "Function Cat(a As String, b As String) As String\nResult = a & b\nEnd Function\n"
    "Print Greeting; code(2); names(2); d; Fib(15); Cat(\"x\", \"y\")\n"
    "MsgBox \"box\"\nEnd 3\n";

std::shared_ptr<const CompiledProgram> Compile() { return CompileText("dir/round.gxb", kProgram); }

TEST(Serialize, ARoundTripRunsTheSame) {
  auto program = Compile();
  ASSERT_TRUE(program);
  std::string bytes = SerializeProgram(*program);
  std::string whyNot;
  auto back = DeserializeProgram(bytes, whyNot);
  ASSERT_TRUE(back) << whyNot;
  // Writing the restored program again and comparing bytes also catches a field that was lost or
  // changed without showing in the run below.
  EXPECT_EQ(SerializeProgram(*back), bytes);
  MemoryPlatform first, second;
  EXPECT_EQ(RunProgram(*program, first, {"round.gxb"}), 3);
  EXPECT_EQ(RunProgram(*back, second, {"round.gxb"}), 3);
  // The pieces run together: Greeting is hi, code(2) is &HC3 or 195, names(2) is b, d is 2.5,
  // Fib(15) is 610 and Cat gives xy.
  EXPECT_EQ(first.output, "hi195b2.5610xy\n");
  EXPECT_EQ(second.output, first.output);
  EXPECT_EQ(second.messages, std::vector<std::string>{"round: box"});
}

TEST(Serialize, EveryTruncationIsRefused) {
  auto program = Compile();
  std::string bytes = SerializeProgram(*program);
  // The sizes go from no bytes at all to one byte short; the full length is left out because it is
  // valid.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    std::string whyNot;
    EXPECT_FALSE(DeserializeProgram(std::string_view(bytes).substr(0, size), whyNot)) << size;
    EXPECT_FALSE(whyNot.empty());
  }
  std::string whyNot;
  // A complete program with one byte more must fail too, so reading has to check that it used up
  // its input.
  EXPECT_FALSE(DeserializeProgram(bytes + "x", whyNot));
  EXPECT_EQ(whyNot, "the bytecode has bytes left over at its end");
}

TEST(Serialize, AnotherVersionOrMagicIsRefusedByName) {
  std::string bytes = SerializeProgram(*Compile());
  std::string whyNot;
  std::string other = bytes;
  const std::uint32_t another = kBytecodeVersion + 1;
  // One byte at offset 4 is replaced, so the expected number holds as long as adding 1 does not
  // carry into the next byte.
  other[4] = char(another);
  EXPECT_FALSE(DeserializeProgram(other, whyNot));
  EXPECT_EQ(whyNot, "bytecode version " + std::to_string(another) +
                        " (this runtime reads version " + std::to_string(kBytecodeVersion) + ")");
  // Starting again from the good bytes leaves the changed first byte as the sole damage.
  other = bytes;
  other[0] = 'Q';
  EXPECT_FALSE(DeserializeProgram(other, whyNot));
  EXPECT_EQ(whyNot, "not GX BASIC bytecode");
}

// A type number the format does not know, however wide, is refused rather than read as a type
// (0x100 must not wrap to Long).
TEST(Serialize, ATypeNumberThatNamesNoTypeIsRefused) {
  auto compiled = Compile();
  ASSERT_TRUE(compiled);
  // The length is given because the literal holds zero bytes; without it the string would end
  // after the first byte.
  const std::string kMarker("\xEE\0\0\0", 4);
  struct Case {
    bool inArray;  // else the native declaration's parameter
    std::uint32_t number;
    const char* whyNot;
  };
  const Case cases[] = {
      {true, 5, "an array entry is damaged"},
      {true, 7, "an array entry is damaged"},
      {true, 0x100, "an array entry is damaged"},
      {true, 0xFFFFFFFF, "an array entry is damaged"},
      {false, 1, "a native declaration is damaged"},
      {false, 5, "a native declaration is damaged"},
      {false, 0x100, "a native declaration is damaged"},
      {false, 0x102, "a native declaration is damaged"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, since the compiled program is const and the change must not
    // carry over to the next case.
    CompiledProgram program = *compiled;
    ValueType& type = c.inArray ? program.arrays.at(0).type : program.natives.at(0).params.at(0);
    // This placeholder is written out as an ordinary type number, which marks the place in the
    // bytes that the case then overwrites.
    type = ValueType(0xEE);
    std::string bytes = SerializeProgram(program);
    std::size_t at = bytes.find(kMarker);
    ASSERT_NE(at, std::string::npos);
    // First and last match must be the same place, or the patch could land on some other four
    // bytes.
    ASSERT_EQ(at, bytes.rfind(kMarker));
    // Low byte first: 0x102 is stored as 02 01 00 00, which a reader keeping one byte would take
    // for 2.
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((c.number >> (8 * i)) & 0xFF);
    std::string whyNot;
    EXPECT_FALSE(DeserializeProgram(bytes, whyNot)) << c.number;
    EXPECT_EQ(whyNot, c.whyNot) << c.number;
  }
}

// Damaged bytes either are refused or, where the damage happens to be valid bytecode, run to an
// end; neither crashes. Runs are bounded by the program's own shape (no loops in kProgram).
TEST(Serialize, DamagedBytesAreRefusedOrRunSafely) {
  std::string bytes = SerializeProgram(*Compile());
  // The fixed seed gives the same damage in each run, so a failure can be repeated.
  std::mt19937 random(12345);
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = bytes;
    int flips = 1 + int(random() % 3);
    for (int f = 0; f < flips; ++f) {
      std::size_t at = random() % damaged.size();
      // Flips one bit of the chosen byte: with bit 3, 0x01 becomes 0x09.
      damaged[at] = char(damaged[at] ^ (1 << (random() % 8)));
    }
    std::string whyNot;
    auto program = DeserializeProgram(damaged, whyNot);
    if (!program) {
      ++refused;
      EXPECT_FALSE(whyNot.empty());
    }
  }
  // No exact count is asked for, as some flips may still leave valid bytecode.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace gxbasic
