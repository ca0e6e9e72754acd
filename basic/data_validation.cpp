/*
 * Checks instructions and array entries against slot counts and table sizes, without running
 * anything. CheckDataInstruction first looks an opcode up in a table of the regular access
 * families, then falls to a switch for the others, and reports separately whether it knows the
 * opcode and whether the operands fit. ValidArrayInfo checks one array entry by itself, so that
 * the sizes and start values it holds agree with each other. Neither function keeps state between
 * calls.
 */
#include "basic/data_validation.h"

#include <algorithm>
#include <climits>

namespace gxbasic {
namespace {

enum Value { kNumber, kString };

// One element type's opcodes. The index into get and set is the family, which decides whether a
// position operand exists.
struct Access {
  Op get[3], set[3];  // RecField, ElemField, At
  Value value;
  bool fixed;
};

#define GX_ACCESS(T, value, fixed)                                            \
  {                                                                           \
    {Op::GetRecField##T, Op::GetElemField##T, Op::GetAt##T},                  \
        {Op::SetRecField##T, Op::SetElemField##T, Op::SetAt##T}, value, fixed \
  }
const Access kAccesses[] = {GX_ACCESS(Long, kNumber, false),   GX_ACCESS(Double, kNumber, false),
                            GX_ACCESS(Byte, kNumber, false),   GX_ACCESS(Short, kNumber, false),
                            GX_ACCESS(String, kString, false), GX_ACCESS(Fixed, kString, true)};
#undef GX_ACCESS

}  // namespace

// A false return means the opcode belongs elsewhere, and good is then left unchanged, so read good
// after a true return.
bool CheckDataInstruction(const CompiledProgram& program, std::size_t i, const SlotLimits& limits,
                          bool& good) {
  const Instruction& ins = program.code[i];
  // Checks the run from slot to slot + extra, so extra is one less than the number of slots. The
  // 64-bit sum cannot overflow for a slot near the top of the range.
  auto n = [&](std::int32_t slot, std::int32_t extra = 0) {
    return slot >= 0 && extra >= 0 && std::int64_t(slot) + extra < limits.numbers;
  };
  auto s = [&](std::int32_t slot) { return slot >= 0 && slot < limits.strings; };
  auto v = [&](Value kind, std::int32_t slot) { return kind == kString ? s(slot) : n(slot); };
  // The bound is tested first because the last instruction has no successor to look at.
  bool hasExtra = i + 1 < program.code.size() && program.code[i + 1].op == Op::Extra;
  const Instruction extra = hasExtra ? program.code[i + 1] : Instruction{};
  for (const Access& access : kAccesses) {
    for (int family = 0; family < 3; ++family) {
      bool get = ins.op == access.get[family];
      if (!get && ins.op != access.set[family]) continue;
      // A record access has no position operand. For the other families it sits in c for a load
      // and in b for a store, because a store puts the object in a and the value in c.
      bool positions = family == 0 ? true : (get ? n(ins.c) : n(ins.b));
      // A number's field of an element has its offset in the instruction itself.
      bool extraGood = TakesFieldOffset(ins.op) || hasExtra;
      // The length in extra.b is read after extraGood holds; a fixed string needs at least one
      // byte.
      good = extraGood && positions && (!access.fixed || extra.b > 0) &&
             (get ? v(access.value, ins.a) && n(ins.b) : n(ins.a) && v(access.value, ins.c));
      return true;
    }
  }
  switch (ins.op) {
    case Op::Extra:
      // The operands of this word are judged together with the instruction before it, so it passes
      // here by itself.
      good = true;
      return true;
    case Op::GetGlobalElemFieldLong:
    case Op::GetGlobalElemFieldDouble:
    case Op::GetGlobalElemFieldByte:
    case Op::GetGlobalElemFieldShort:
    case Op::SetGlobalElemFieldLong:
    case Op::SetGlobalElemFieldDouble:
    case Op::SetGlobalElemFieldByte:
    case Op::SetGlobalElemFieldShort:
      good = true;  // the slots are checked by their kinds, the offset is the instruction's
      return true;
    case Op::MaskShort:
    case Op::Erase:
      // Erase has the array as its single operand, so b is tested just for MaskShort.
      good = n(ins.a) && (ins.op == Op::Erase || n(ins.b));
      return true;
    case Op::GetElementShort:
    case Op::SetElementShort:
    case Op::LBound:
    case Op::UBound:
      good = n(ins.a) && n(ins.b) && n(ins.c);
      return true;
    case Op::ElementIndex:
      // The count is range-checked before it is used as a width. Three indices from slot 10 need
      // slots 10 to 12.
      good = hasExtra && extra.a >= 1 && extra.a <= kMaxDimensions && n(ins.a) && n(ins.b) &&
             n(ins.c, extra.a - 1);
      return true;
    case Op::FieldIndex:
      // c is an index into the program's strings rather than a slot.
      good = hasExtra && extra.b >= 0 && n(ins.a) && n(ins.b) && ins.c >= 0 &&
             std::size_t(ins.c) < program.strings.size();
      return true;
    case Op::ReDim:
      // Each dimension takes a low and a high slot: two dimensions from slot 4 use 4 to 7, hence 2
      // * 2 - 1 = 3 extra.
      good = hasExtra && extra.a >= 1 && extra.a <= kMaxDimensions && n(ins.a) &&
             n(ins.b, 2 * extra.a - 1);
      return true;
    case Op::CopyRecord:
      good = hasExtra && extra.a >= 0 && extra.b >= 0 && n(ins.a) && n(ins.b) && n(ins.c, 3);
      return true;
    case Op::GetBytesAt:
      good = hasExtra && extra.b >= 0 && s(ins.a) && n(ins.b) && n(ins.c);
      return true;
    case Op::SetBytesAt:
      good = hasExtra && extra.b >= 0 && n(ins.a) && n(ins.b) && s(ins.c);
      return true;
    case Op::VarPtrAt:
      good = hasExtra && n(ins.a) && n(ins.b) && n(ins.c);
      return true;
    case Op::RefLocal:
      good = n(ins.a, 2) && n(ins.b);
      return true;
    case Op::RefLocalString:
      good = n(ins.a, 2) && s(ins.b);
      return true;
    case Op::RefGlobal:
      // The target is a global slot, so it is measured against the top level's counts while the
      // reference itself lies in the frame.
      good = n(ins.a, 2) && ins.b >= 0 && ins.b < limits.globalNumbers;
      return true;
    case Op::RefGlobalString:
      good = n(ins.a, 2) && ins.b >= 0 && ins.b < limits.globalStrings;
      return true;
    case Op::RefAt:
      good = hasExtra && n(ins.a, 2) && n(ins.b) && n(ins.c, 1);
      return true;
    case Op::GetRefLong:
    case Op::GetRefDouble:
    case Op::GetRefByte:
    case Op::GetRefShort:
      // The reference fills three slots, so its last one is b + 2.
      good = n(ins.a) && n(ins.b, 2);
      return true;
    case Op::SetRefLong:
    case Op::SetRefDouble:
    case Op::SetRefByte:
    case Op::SetRefShort:
      good = n(ins.a, 2) && n(ins.b);
      return true;
    case Op::GetRefString:
      good = s(ins.a) && n(ins.b, 2);
      return true;
    case Op::SetRefString:
      good = n(ins.a, 2) && s(ins.b);
      return true;
    default:
      return false;
  }
}

// The type is checked in this first test because it indexes the size table further down.
bool ValidArrayInfo(const ArrayInfo& array) {
  if (array.lows.size() != array.counts.size() || array.lows.size() > std::size_t(kMaxDimensions) ||
      std::uint8_t(array.type) > std::uint8_t(ValueType::Short) || array.elementSize < 0 ||
      array.elementStrings < 0 || array.count < 0 || array.count > kMaxArrayElements) {
    return false;
  }
  std::int64_t count = 1;
  for (std::size_t d = 0; d < array.lows.size(); ++d) {
    // The highest index must fit in 32 bits: a low of 2147483640 with 10 elements would end at
    // 2147483649 and is rejected.
    if (array.counts[d] < 1 || std::int64_t(array.lows[d]) + array.counts[d] - 1 > INT32_MAX)
      return false;
    count *= array.counts[d];
    // Testing the product after each dimension stops it before it can grow past 64 bits.
    if (count > kMaxArrayElements) return false;
  }
  // A dynamic array must come without shape or count. A fixed one must match its product, which is
  // 1 for a record without dimensions.
  if (array.isDynamic ? (array.count != 0 || !array.lows.empty()) : count != array.count)
    return false;
  if (array.isRecord) {
    // The bytes of a record array are capped at 2^30 in total; a dynamic one is measured as a
    // single element.
    if (std::int64_t(array.elementSize) * std::max<std::int64_t>(count, 1) >
        (std::int64_t(1) << 30))
      return false;
    return array.numbers.empty() && array.strings.empty();
  }
  // Indexed by the element type. A String has 0 bytes here because its text lives in the separate
  // strings, one per element.
  static const std::int32_t sizes[] = {4, 8, 0, 1, 2};
  std::int32_t size = sizes[std::uint8_t(array.type)];
  bool isString = array.type == ValueType::String;
  return array.elementSize == size && array.elementStrings == (isString ? 1 : 0) &&
         array.numbers.size() <= std::size_t(array.count) &&
         array.strings.size() <= std::size_t(array.count) && (isString || array.strings.empty()) &&
         (!isString || array.numbers.empty());
}

}  // namespace gxbasic
