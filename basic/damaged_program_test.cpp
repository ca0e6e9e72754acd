// Program data that passes the loader cannot make the machine run outside its memory: the top
// level is checked as the procedure the machine starts in, initial values fit their arrays, and
// what a program may allocate while it runs is bounded.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "basic/bytecode.h"
#include "basic/bytecode_verifier.h"
#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

TEST(DamagedProgram, TheTopLevelMustStartTheCode) {
  auto compiled = CompileText("p.gxb", "Sub Inner\nPrint 1\nEnd Sub\nInner\nPrint 2\n");
  ASSERT_TRUE(compiled);
  std::string whyNot;
  ASSERT_TRUE(VerifyProgram(*compiled, whyNot)) << whyNot;
  // The machine starts at instruction 0 in the top level's frame: a procedure placed there would
  // return from depth 0.
  CompiledProgram swapped = *compiled;
  std::swap(swapped.procedures[0].entry, swapped.procedures[1].entry);
  EXPECT_FALSE(VerifyProgram(swapped, whyNot));
  EXPECT_EQ(whyNot, "the top level does not start the code");
  CompiledProgram withParams = *compiled;
  withParams.procedures[0].numberParams = 1;
  withParams.procedures[0].numberSlots = std::max(1, withParams.procedures[0].numberSlots);
  EXPECT_FALSE(VerifyProgram(withParams, whyNot));
}

TEST(DamagedProgram, InitialValuesMustFitTheirArray) {
  auto compiled = CompileText("a.gxb",
                              "DefInt l(0 To 1) = {1, 2}\nDefByte b(0 To 1) = {3, 4}\n"
                              "DefDbl d(0 To 1) = {5, 6}\nDefStr s(0 To 1) = {\"x\"}\n");
  ASSERT_TRUE(compiled);
  ASSERT_EQ(compiled->arrays.size(), 4u);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::size_t array;
    double value;
    bool fits;
  } cases[] = {
      {0, 1E300, false},
      {0, inf, false},
      {0, -inf, false},
      {0, nan, false},
      {0, 2.5, false},
      {0, 2147483648.0, false},
      {0, -2147483649.0, false},
      {0, 2147483647.0, true},
      {0, -2147483648.0, true},
      {1, 256, false},
      {1, -1, false},
      {1, nan, false},
      {1, 255, true},
      {2, inf, true},
      {2, nan, true},
      {2, 1E300, true},  // a Double holds them all
  };
  for (const auto& c : cases) {
    CompiledProgram damaged = *compiled;
    damaged.arrays[c.array].numbers[0] = c.value;
    std::string whyNot;
    EXPECT_EQ(VerifyProgram(damaged, whyNot), c.fits) << c.array << " " << c.value;
    if (!c.fits) {
      EXPECT_EQ(whyNot,
                "an initial value of " + damaged.arrays[c.array].name + " does not fit its type");
    }
  }
  CompiledProgram mixed = *compiled;
  mixed.arrays[3].numbers.push_back(1);
  std::string whyNot;
  EXPECT_FALSE(VerifyProgram(mixed, whyNot));
  mixed = *compiled;
  mixed.arrays[0].strings.push_back("x");
  EXPECT_FALSE(VerifyProgram(mixed, whyNot));
}

// A program of one procedure, the top level, written instruction by instruction.
CompiledProgram HandWritten(std::vector<Instruction> code) {
  CompiledProgram program;
  program.code = std::move(code);
  program.lines.assign(program.code.size(), SourceLine{0, 1});
  program.files = {"d.gxb"};
  program.procedures.emplace_back();
  program.procedures[0].name = "the program";
  return program;
}

int VerifyAndRun(const CompiledProgram& program, MemoryPlatform& platform) {
  std::string whyNot;
  EXPECT_TRUE(VerifyProgram(program, whyNot)) << whyNot;
  return RunProgram(program, platform, {"d.gxb"});
}

TEST(DamagedProgram, ArraysDeclaredInALoopMeetTheMemoryLimit) {
  // Two arrays declared into one slot in turn: each declaration makes a new array, the old one
  // stays alive until the frame ends, which the top level's never does.
  CompiledProgram program =
      HandWritten({{Op::NewArray, 0, 0, 0}, {Op::NewArray, 0, 1, 0}, {Op::Jump, 0, 0, 0}});
  program.procedures[0].numberSlots = 1;
  for (const char* name : {"a", "b"}) {
    ArrayInfo array;
    array.name = name;
    array.count = std::int32_t(kMaxArrayElements);
    array.lows = {0};
    array.counts = {array.count};
    array.elementSize = 4;
    program.arrays.push_back(array);
  }
  MemoryPlatform platform;
  EXPECT_EQ(VerifyAndRun(program, platform), 1);
  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_NE(platform.errors[0].find("runtime error: out of memory: the arrays alive at once would "
                                    "take more than 1024 MB (declaring "),
            std::string::npos)
      << platform.errors[0];
}

TEST(DamagedProgram, CallsWithHugeStringFramesMeetTheStackLimit) {
  CompiledProgram program =
      HandWritten({{Op::Call, 1, 0, 0},
                   {Op::Halt, 0, 0, 0},
                   {Op::Call, 1, 0, kMaxFrameSlots},  // the next frame starts past this one
                   {Op::Return, 0, 0, 0}});
  ProcedureInfo deep;
  deep.name = "Deep";
  deep.entry = 2;
  deep.stringSlots = kMaxFrameSlots;
  program.procedures.push_back(deep);
  MemoryPlatform platform;
  EXPECT_EQ(VerifyAndRun(program, platform), 1);
  ASSERT_EQ(platform.errors.size(), 1u);
  EXPECT_EQ(platform.errors[0],
            "d.gxb:1: runtime error: out of memory for the call stack (calling Deep)");
}

// A field offset is checked against the stride of the array the instruction meets at run time:
// an offset at the edge reads, one past it stops the program instead of reading outside.
TEST(DamagedProgram, AFieldOffsetPastTheRecordStopsTheRun) {
  auto compiled = CompileText("f.gxb",
                              "Type P\nx As Double : y As Long\nEnd Type\nDim ps (1 To 2) As P\n"
                              "DefInt i = 2\nps(i).y = 7\nPrint ps(i).y\n");
  ASSERT_TRUE(compiled);
  const struct {
    std::uint16_t offset;
    const char* output;
    bool stops;
  } cases[] = {{8, "7\n", false}, {12, "0\n", false}, {13, "", true}, {65535, "", true}};
  for (const auto& c : cases) {
    CompiledProgram damaged = *compiled;
    int changed = 0;
    for (Instruction& ins : damaged.code) {
      if (!TakesFieldOffset(ins.op) || ins.op == Op::SetElemFieldLong ||
          ins.op == Op::SetGlobalElemFieldLong)
        continue;
      ins.fieldOffset = c.offset;
      ++changed;
    }
    ASSERT_EQ(changed, 1);
    MemoryPlatform platform;
    EXPECT_EQ(VerifyAndRun(damaged, platform), c.stops ? 1 : 0) << c.offset;
    EXPECT_EQ(platform.output, c.output) << c.offset;
    if (c.stops) {
      ASSERT_EQ(platform.errors.size(), 1u);
      EXPECT_NE(platform.errors[0].find("damaged bytecode: a position outside ps"),
                std::string::npos)
          << platform.errors[0];
    }
  }
}

TEST(DamagedProgram, AHostsLimitsEndARunThatWouldNotEnd) {
  RunLimits jumps, timed, arrays;
  jumps.jumps = 1000;
  timed.seconds = 0.2;  // checked on the jumps, few or many
  arrays.arrayBytes = 1 << 20;
  const std::string endless = "DefInt n\nDo\nn = n + 1\nLoop\n";
  const struct {
    std::string source;
    const RunLimits& limits;
    std::string error;
  } cases[] = {
      {endless, jumps,
       "t.gxb:2: runtime error: the program ran past its limit of 1000 jumps and calls"},
      // Declared again and again, a large array is filled anew each time: work the jumps count.
      {"DefInt n\nDo\nDefDbl a(0 To 999999)\nLoop\n", jumps,
       "t.gxb:3: runtime error: the program ran past its limit of 1000 jumps and calls"},
      {endless, timed,
       "t.gxb:2: runtime error: the program ran past its time limit of 0.2 seconds"},
      {"DefDbl a(0 To 999999)\nPrint 1\n", arrays,
       "t.gxb:1: runtime error: out of memory: the arrays alive at once would take more than 1 MB "
       "(declaring a)"},
  };
  for (const auto& c : cases) {
    auto program = CompileText("t.gxb", c.source);
    ASSERT_TRUE(program);
    MemoryPlatform platform;
    EXPECT_EQ(RunProgram(*program, platform, {"t.gxb"}, c.limits), 1) << c.error;
    ASSERT_EQ(platform.errors.size(), 1u) << c.error;
    EXPECT_EQ(platform.errors[0], c.error);
  }
}

}  // namespace
}  // namespace gxbasic
