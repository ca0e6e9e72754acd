/*
 * Checks that a made program is recognised and returns its bytecode, also after a trip through the
 * written form, and that other payloads are refused.
 */
#include "runtime/image/basic_program.h"

#include <gtest/gtest.h>

namespace gx {
namespace {

TEST(BasicProgram, MadeProgramDataIsRecognisedAndGivesItsBytecodeBack) {
  // The length 6 is explicit because a plain literal would end at the "\0" after "GXBX".
  ProgramData program = MakeBasicProgram("hello", std::string("GXBX\0\1", 6));
  EXPECT_TRUE(IsBasicProgram(program));
  EXPECT_EQ(BasicBytecode(program), std::string_view("GXBX\0\1", 6));
  std::string bytes = WriteProgramData(program);
  ProgramDataReading reading =
      ReadProgramData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  ASSERT_TRUE(reading.Ok());
  EXPECT_TRUE(IsBasicProgram(reading.program));
  EXPECT_EQ(reading.program.name, "hello");
}

TEST(BasicProgram, TheBuiltInToolAndShortPayloadsAreNoBasicProgram) {
  // Nothing, one byte short, another mark, and the right letters in the wrong case.
  const char* payloads[] = {"", "GXB", "GXPR1234", "gxbc"};
  for (const char* payload : payloads) {
    ProgramData program{"morwick", payload};
    EXPECT_FALSE(IsBasicProgram(program)) << payload;
    EXPECT_TRUE(BasicBytecode(program).empty());
  }
}

}  // namespace
}  // namespace gx
