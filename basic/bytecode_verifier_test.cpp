// The verifier refuses every operand outside what its kind allows, at both ends of the 32-bit
// range, so no value can wrap a range check; the compiler's own output passes.
#include "basic/bytecode_verifier.h"

#include <gtest/gtest.h>

#include <climits>

#include "basic/bytecode.h"
#include "basic/testing/memory_source_reader.h"
#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

// Uses slots, slot pairs, globals, constants, arrays, procedures, natives and the library.
const char kProgram[] =
    "DefDbl d = 2.5\nDefStr names (1 To 2) = { \"a\", \"b\" }\nDefInt total\n"
    "Declare Function lstrlenA Lib \"kernel32\" (s As String) As Long\n"
    "Function Twice(n As Long) As Long\nResult = n * 2 + total\nEnd Function\n"
    "Sub Show(s As String)\nPrint Mid$(s, 2, 1); InStr(s, \"b\"); Trim$(s); d\nEnd Sub\n"
    "DefInt i\nFor i = 10 To 1 Step -3\ntotal = total + Twice(i) \\ 3\nNext\n"
    "Show names(2) & \" x \"\nIf total > 5 Then End total\n";

std::shared_ptr<const CompiledProgram> Compile() { return CompileText("v.gxb", kProgram); }

// Damages one operand at a time and expects a refusal each time. None of the four values is zero,
// so NonZero operands are passed over here; the last test covers a zero divisor.
TEST(Verifier, EveryOperandOutOfItsRangeIsRefused) {
  auto compiled = Compile();
  ASSERT_TRUE(compiled);
  std::string whyNot;
  // The undamaged program has to pass first, or the refusals below would prove nothing about the
  // damage.
  ASSERT_TRUE(VerifyProgram(*compiled, whyNot)) << whyNot;
  int checked = 0;
  for (std::size_t i = 0; i < compiled->code.size(); ++i) {
    const InstructionInfo& info = InfoOf(compiled->code[i].op);
    for (int k = 0; k < 3; ++k) {
      OperandKind kind = info.operands[k];
      if (kind == OperandKind::Immediate) continue;
      for (std::int32_t bad : {INT32_MAX, INT32_MAX - 1, -1, INT32_MIN}) {
        if (kind == OperandKind::NonZero && bad != 0) continue;
        // A fresh copy for each value keeps the damage to a single operand, so the instruction
        // number expected in the message is exactly i.
        CompiledProgram damaged = *compiled;
        Instruction& ins = damaged.code[i];
        (k == 0 ? ins.a : k == 1 ? ins.b : ins.c) = bad;
        EXPECT_FALSE(VerifyProgram(damaged, whyNot))
            << info.name << " operand " << k << " = " << bad;
        EXPECT_EQ(whyNot, "instruction " + std::to_string(i) + " has an operand out of range");
        ++checked;
      }
    }
  }
  // Fails if kProgram shrinks so far that the loops hardly check anything.
  EXPECT_GT(checked, 100);
}

TEST(Verifier, AFieldOffsetOnlyWhereTheInstructionTakesOne) {
  auto compiled = CompileText("o.gxb",
                              "Type P\nx As Double : y As Long\nEnd Type\nDim ps (1 To 2) As P\n"
                              "DefInt i = 1\nps(i).y = 3\nPrint ps(i).y + i\n");
  ASSERT_TRUE(compiled);
  std::string whyNot;
  int taking = 0, others = 0;
  for (std::size_t i = 0; i < compiled->code.size(); ++i) {
    CompiledProgram damaged = *compiled;
    damaged.code[i].fieldOffset = 65535;
    bool takes = TakesFieldOffset(damaged.code[i].op);
    // Where an offset is taken even 65535 passes, so the verifier judges its presence there, not
    // its size.
    EXPECT_EQ(VerifyProgram(damaged, whyNot), takes) << InfoOf(damaged.code[i].op).name;
    ++(takes ? taking : others);
  }
  // The source stores ps(i).y once and reads it once.
  EXPECT_EQ(taking, 2);
  EXPECT_GT(others, 5);
}

TEST(Verifier, ADivisorOfZeroAndAnUnknownLibraryFunctionAreRefused) {
  auto compiled = Compile();
  CompiledProgram damaged = *compiled;
  // The division by 3 in kProgram supplies a DivLongK; without one the copy would stay undamaged
  // and the expectation below would fail.
  for (Instruction& ins : damaged.code) {
    if (ins.op == Op::DivLongK) ins.c = 0;
  }
  std::string whyNot;
  EXPECT_FALSE(VerifyProgram(damaged, whyNot));
  // Starts again from the good program, or the zero divisor could be what gets it refused.
  damaged = *compiled;
  ASSERT_FALSE(damaged.library.empty());
  // The name stays trim and only the parameter letters change, so a match needs both. The message
  // expected below relies on trim being the first import.
  damaged.library[0].params = "LL";
  EXPECT_FALSE(VerifyProgram(damaged, whyNot));
  EXPECT_EQ(whyNot, "the program calls trim (LL), which this runtime's library lacks");
}

}  // namespace
}  // namespace gxbasic
