// The virtual machine: runs bytecode with a flat slot stack and an explicit call stack, so a
// deep BASIC recursion never deepens the C++ stack.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "basic/basic.h"
#include "basic/bytecode.h"
#include "basic/data_object.h"
#include "basic/library.h"
#include "basic/text_functions.h"

namespace gxbasic {
namespace {

// An array or record variable's slot holds a handle (index + 1 into the machine's objects, 0 for
// none), never a pointer, so no slot content can make the machine touch memory it does not own.

template <typename T>
T LoadRaw(const unsigned char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}
template <typename T>
void StoreRaw(unsigned char* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

struct Frame {
  const Instruction* returnTo = nullptr;
  std::int32_t numberBase = 0;
  std::int32_t stringBase = 0;
  std::size_t arrayMark = 0;
};

class Machine {
 public:
  Machine(const CompiledProgram& program, Platform& platform,
          const std::vector<std::string>& arguments)
      : program_(program),
        platform_(platform),
        arguments_(arguments),
        bound_(program.natives.size(), nullptr) {
    for (const LibraryImport& import : program.library)
      library_.push_back(FindLibraryFunction(import.name, import.params));
  }

  ~Machine() { std::free(numbers_); }

  int Run() {
    std::int64_t deepest = 0;
    for (std::size_t i = 1; i < program_.procedures.size(); ++i) {
      deepest = std::max<std::int64_t>(deepest, program_.procedures[i].numberSlots);
    }
    // Room for the deepest nesting of the largest frame, but within what a 32-bit process can
    // spare: a program of huge frames meets the limit as an error at the call that passes it.
    const std::size_t kMaxSlots = std::size_t(8) << 20;
    capacity_ =
        std::size_t(program_.procedures[0].numberSlots) +
        std::min<std::size_t>(std::size_t(deepest) * std::size_t(kMaxCallDepth + 1), kMaxSlots) + 1;
    // calloc hands out lazily zeroed pages, so the reserve costs only what is used.
    numbers_ = static_cast<Slot*>(std::calloc(capacity_, sizeof(Slot)));
    if (!numbers_) return Report(program_.code.data(), "out of memory for the call stack");
    strings_.resize(std::size_t(program_.procedures[0].stringSlots) + 1);
    frames_.reserve(kMaxCallDepth + 1);
    const Instruction* failedAt = program_.code.data();
    try {
      return Execute(failedAt);
    } catch (const RuntimeError& error) {
      return Report(failedAt, error.message);
    } catch (const DataError& error) {
      return Report(failedAt, error.message);
    } catch (const std::bad_alloc&) {
      return Report(failedAt, "out of memory");
    } catch (const std::length_error&) {
      return Report(failedAt, "out of memory: a string grew too long");
    }
  }

 private:
  int Report(const Instruction* at, const std::string& message) {
    std::size_t index = std::size_t(at - program_.code.data());
    std::string where = "?";
    int line = 0;
    if (index < program_.lines.size()) {
      const SourceLine& source = program_.lines[index];
      if (std::size_t(source.file) < program_.files.size())
        where = program_.files[std::size_t(source.file)];
      line = source.line;
    }
    platform_.ReportRuntimeError(where + ":" + std::to_string(line) +
                                 ": runtime error: " + message);
    return 1;
  }

  [[noreturn]] static void Raise(std::string message) { throw RuntimeError{std::move(message)}; }

  DataObject* ObjectAt(const Slot& slot) const {
    std::uint32_t handle = std::uint32_t(slot.l);
    return handle - 1u < arrays_.size() ? arrays_[handle - 1u].get() : nullptr;
  }

  DataObject* Object(const Slot& slot) const {
    DataObject* object = ObjectAt(slot);
    if (!object) RaiseUndeclared();
    return object;
  }

  // The element of a one-index access, checked against the bounds and the element type.
  std::uint32_t ElementOffset(const DataObject* array, std::int32_t index, ValueType type) {
    if (!array) Raise("an array is used before its declaration has run");
    std::uint32_t element = std::uint32_t(index) - std::uint32_t(array->linearLow);
    if (element >= array->linearCount) array->RefuseIndex(index);
    if (array->kind != std::uint8_t(type)) {
      Raise("damaged bytecode: an element of " + array->info->name + " is read as another type");
    }
    return element;
  }

  // The failures of the access paths stay out of line, so the paths keep their registers.
  [[noreturn]] static __attribute__((noinline, cold)) void RaiseOutside(const DataObject* object) {
    Raise("damaged bytecode: a position outside " + object->info->name);
  }
  [[noreturn]] static __attribute__((noinline, cold)) void RaiseUndeclared() {
    Raise("an array is used before its declaration has run");
  }
  // Byte position pos + size must lie inside the object's bytes.
  static unsigned char* BytesAt(DataObject* object, std::uint64_t pos, std::size_t size) {
    if (pos + size > object->bytes) RaiseOutside(object);
    return object->data + pos;
  }
  static std::string& StringAt(DataObject* object, std::uint64_t pos) {
    if (pos >= object->strings.size()) RaiseOutside(object);
    return object->strings[std::size_t(pos)];
  }
  // A String * N: its bytes up to the first 0.
  static void ReadFixed(const unsigned char* at, std::int32_t length, std::string& out) {
    const void* zero = std::memchr(at, 0, std::size_t(length));
    std::size_t n =
        zero ? std::size_t(static_cast<const unsigned char*>(zero) - at) : std::size_t(length);
    out.assign(reinterpret_cast<const char*>(at), n);
  }
  // Stored text is cut to N bytes or padded with byte 0.
  static void WriteFixed(unsigned char* at, std::int32_t length, const std::string& text) {
    std::size_t n = std::min(text.size(), std::size_t(length));
    std::memcpy(at, text.data(), n);
    std::memset(at + n, 0, std::size_t(length) - n);
  }

  DataObject* NewArray(Slot& slot, const ArrayInfo& info) {
    int depth = int(frames_.size());
    DataObject* existing = ObjectAt(slot);
    if (existing && existing->info == &info && existing->depth == depth) {
      existing->Reset();  // the declaration ran again: a fresh start
      return existing;
    }
    arrays_.push_back(std::make_unique<DataObject>(info, platform_, depth));
    slot.l = std::int32_t(arrays_.size());
    return arrays_.back().get();
  }

  // The slot a reference names when it names no object: a numeric or a String slot.
  Slot& ReferencedNumber(const Slot* reference) {
    std::uint32_t at = std::uint32_t(reference[1].l);
    if (at >= capacity_) Raise("damaged bytecode: a reference outside the stack");
    return numbers_[at];
  }
  std::string& ReferencedString(const Slot* reference) {
    std::uint32_t at = std::uint32_t(reference[2].l);
    if (at >= strings_.size()) Raise("damaged bytecode: a reference outside the stack");
    return strings_[at];
  }

  // what + name says what was tried; the text is built only when it is refused, since a native
  // call asks this every time.
  void RequireNative(const char* what, const std::string& name = std::string()) {
    if (!platform_.NativeCallsAvailable()) {
      Raise(what + name + " needs native calls, which need 32-bit Windows");
    }
  }

  static std::int32_t Address(const void* pointer) {
    return std::int32_t(std::uint32_t(reinterpret_cast<std::uintptr_t>(pointer)));
  }

  void CallNative(int index, Slot* numbers, std::string* strings) {
    const NativeInfo& info = program_.natives[std::size_t(index)];
    // The common path builds no text and touches no heap: a call into an include's machine code
    // should cost little more than the call itself.
    RequireNative("calling ", info.name);
    if (!bound_[std::size_t(index)]) {
      std::string whyNot;
      bound_[std::size_t(index)] = platform_.BindNative(info.library, info.symbol, whyNot);
      if (!bound_[std::size_t(index)]) {
        Raise("cannot bind " + info.symbol + " in " + info.library +
              (whyNot.empty() ? "" : ": " + whyNot));
      }
    }
    constexpr std::size_t kInlineArguments = 16;
    std::uint32_t inlineArgs[kInlineArguments];
    std::vector<std::uint32_t> manyArgs;
    std::uint32_t* args = inlineArgs;
    if (info.params.size() > kInlineArguments) {
      manyArgs.resize(info.params.size());
      args = manyArgs.data();
    }
    // Strings go as zero-terminated copies that live through the call; the callee may write
    // into them without touching the program's own strings.
    std::vector<std::string> copies;
    int numberIndex = 1, stringIndex = 0, count = 0;
    for (ValueType type : info.params) {
      if (type == ValueType::String) {
        if (copies.empty()) copies.reserve(info.params.size());
        copies.push_back(strings[stringIndex++]);
        args[count++] = std::uint32_t(reinterpret_cast<std::uintptr_t>(copies.back().c_str()));
      } else {
        args[count++] = std::uint32_t(numbers[numberIndex++].l);
      }
    }
    NativeCallOutcome outcome = platform_.CallNative(bound_[std::size_t(index)], args, count);
    switch (outcome.status) {
      case NativeCallOutcome::Status::Ok:
        numbers[0].l = std::int32_t(outcome.value);
        return;
      case NativeCallOutcome::Status::StackUnbalanced:
        Raise(info.name +
              " left the stack unbalanced: its declaration does not match the function");
      case NativeCallOutcome::Status::Fault: {
        char code[16];
        std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(outcome.exceptionCode));
        Raise(info.name + " faulted (exception code &H" + code + ")");
      }
    }
  }

  static std::int32_t CheckedCount(std::int32_t n, const char* function) {
    if (n < 0) Raise(std::string(function) + " count " + std::to_string(n) + " is negative");
    return n;
  }

  int Execute(const Instruction*& failedAt);

  const CompiledProgram& program_;
  Platform& platform_;
  const std::vector<std::string>& arguments_;
  Slot* numbers_ = nullptr;
  std::size_t capacity_ = 0;
  std::vector<std::string> strings_;
  std::vector<Frame> frames_;
  std::vector<std::unique_ptr<DataObject>> arrays_;
  std::vector<void*> bound_;
  std::vector<const LibraryFunction*> library_;
};

int Machine::Execute(const Instruction*& failedAt) {
  static void* const labels[] = {
#define GX_LABEL(name, ...) &&L_##name,
      GX_INSTRUCTIONS(GX_LABEL)
#undef GX_LABEL
  };
  const Instruction* const code = program_.code.data();
  const Instruction* pc = code;
  Slot* const globals = numbers_;
  Slot* N = numbers_;
  std::string* S = strings_.data();
  std::int32_t numberBase = 0, stringBase = 0;
  const double* doubles = program_.doubles.data();

#define DISPATCH() goto* labels[static_cast<int>(pc->op)]
#define NEXT()  \
  do {          \
    ++pc;       \
    DISPATCH(); \
  } while (0)
#define JUMP(target)      \
  do {                    \
    pc = code + (target); \
    DISPATCH();           \
  } while (0)
// Whatever may raise records where, so the error names the line.
#define MAYFAIL() (failedAt = pc)

  DISPATCH();

L_Halt:
  return 0;
L_EndProgram:
  return N[pc->a].l;
L_LoadLong:
  N[pc->a].l = pc->b;
  NEXT();
L_LoadDouble:
  N[pc->a].d = doubles[pc->b];
  NEXT();
L_LoadString:
  S[pc->a] = program_.strings[std::size_t(pc->b)];
  NEXT();
L_MoveNumber:
  N[pc->a] = N[pc->b];
  NEXT();
L_MoveString:
  S[pc->a] = S[pc->b];
  NEXT();
L_GetGlobalNumber:
  N[pc->a] = globals[pc->b];
  NEXT();
L_SetGlobalNumber:
  globals[pc->a] = N[pc->b];
  NEXT();
L_GetGlobalString:
  S[pc->a] = strings_[std::size_t(pc->b)];
  NEXT();
L_SetGlobalString:
  strings_[std::size_t(pc->a)] = S[pc->b];
  NEXT();
L_LongToDouble:
  N[pc->a].d = N[pc->b].l;
  NEXT();
L_DoubleToLong : {
  std::int32_t value;
  if (!RoundToLong(N[pc->b].d, value)) {
    MAYFAIL();
    Raise("overflow: " + FormatDouble(N[pc->b].d) + " does not fit a Long");
  }
  N[pc->a].l = value;
  NEXT();
}
L_MaskByte:
  N[pc->a].l = N[pc->b].l & 0xFF;
  NEXT();
L_AddLong:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) + std::uint32_t(N[pc->c].l));
  NEXT();
L_SubLong:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) - std::uint32_t(N[pc->c].l));
  NEXT();
L_MulLong:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) * std::uint32_t(N[pc->c].l));
  NEXT();
L_DivLong : {
  std::int32_t divisor = N[pc->c].l;
  if (divisor == 0) {
    MAYFAIL();
    Raise("division by zero");
  }
  std::int32_t dividend = N[pc->b].l;
  N[pc->a].l = divisor == -1 ? std::int32_t(0u - std::uint32_t(dividend)) : dividend / divisor;
  NEXT();
}
L_ModLong : {
  std::int32_t divisor = N[pc->c].l;
  if (divisor == 0) {
    MAYFAIL();
    Raise("division by zero");
  }
  N[pc->a].l = divisor == -1 ? 0 : N[pc->b].l % divisor;
  NEXT();
}
L_AddLongK:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) + std::uint32_t(pc->c));
  NEXT();
L_SubLongK:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) - std::uint32_t(pc->c));
  NEXT();
L_MulLongK:
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->b].l) * std::uint32_t(pc->c));
  NEXT();
L_DivLongK:
  N[pc->a].l = pc->c == -1 ? std::int32_t(0u - std::uint32_t(N[pc->b].l)) : N[pc->b].l / pc->c;
  NEXT();
L_ModLongK:
  N[pc->a].l = pc->c == -1 ? 0 : N[pc->b].l % pc->c;
  NEXT();
L_AndLong:
  N[pc->a].l = N[pc->b].l & N[pc->c].l;
  NEXT();
L_OrLong:
  N[pc->a].l = N[pc->b].l | N[pc->c].l;
  NEXT();
L_XorLong:
  N[pc->a].l = N[pc->b].l ^ N[pc->c].l;
  NEXT();
L_NegLong:
  N[pc->a].l = std::int32_t(0u - std::uint32_t(N[pc->b].l));
  NEXT();
L_NotLong:
  N[pc->a].l = ~N[pc->b].l;
  NEXT();
L_AddDouble:
  N[pc->a].d = N[pc->b].d + N[pc->c].d;
  NEXT();
L_SubDouble:
  N[pc->a].d = N[pc->b].d - N[pc->c].d;
  NEXT();
L_MulDouble:
  N[pc->a].d = N[pc->b].d * N[pc->c].d;
  NEXT();
L_DivDouble:
  N[pc->a].d = N[pc->b].d / N[pc->c].d;
  NEXT();
L_PowDouble:
  N[pc->a].d = std::pow(N[pc->b].d, N[pc->c].d);
  NEXT();
L_NegDouble:
  N[pc->a].d = -N[pc->b].d;
  NEXT();
#define GX_COMPARE(name, field, op)                                    \
  L_##name : N[pc->a].l = (N[pc->b].field op N[pc->c].field) ? -1 : 0; \
  NEXT();
  GX_COMPARE(EqLong, l, ==)
  GX_COMPARE(NeLong, l, !=)
  GX_COMPARE(LtLong, l, <)
  GX_COMPARE(LeLong, l, <=)
  GX_COMPARE(EqDouble, d, ==)
  GX_COMPARE(NeDouble, d, !=)
  GX_COMPARE(LtDouble, d, <)
  GX_COMPARE(LeDouble, d, <=)
#undef GX_COMPARE
L_EqString:
  N[pc->a].l = S[pc->b] == S[pc->c] ? -1 : 0;
  NEXT();
L_NeString:
  N[pc->a].l = S[pc->b] != S[pc->c] ? -1 : 0;
  NEXT();
L_LtString:
  N[pc->a].l = S[pc->b].compare(S[pc->c]) < 0 ? -1 : 0;
  NEXT();
L_LeString:
  N[pc->a].l = S[pc->b].compare(S[pc->c]) <= 0 ? -1 : 0;
  NEXT();
L_Jump:
  JUMP(pc->a);
L_JumpIfZero:
  if (N[pc->a].l == 0) JUMP(pc->b);
  NEXT();
L_JumpIfNotZero:
  if (N[pc->a].l != 0) JUMP(pc->b);
  NEXT();
L_JumpIfZeroDouble:
  if (N[pc->a].d == 0) JUMP(pc->b);
  NEXT();
L_JumpIfNotZeroDouble:
  if (N[pc->a].d != 0) JUMP(pc->b);
  NEXT();
L_JumpUnlessLt:
  if (!(N[pc->a].l < N[pc->b].l)) JUMP(pc->c);
  NEXT();
L_JumpUnlessLe:
  if (!(N[pc->a].l <= N[pc->b].l)) JUMP(pc->c);
  NEXT();
L_JumpUnlessEq:
  if (!(N[pc->a].l == N[pc->b].l)) JUMP(pc->c);
  NEXT();
L_JumpUnlessNe:
  if (!(N[pc->a].l != N[pc->b].l)) JUMP(pc->c);
  NEXT();
L_JumpUnlessLtK:
  if (!(N[pc->a].l < pc->b)) JUMP(pc->c);
  NEXT();
L_JumpUnlessLeK:
  if (!(N[pc->a].l <= pc->b)) JUMP(pc->c);
  NEXT();
L_JumpUnlessGtK:
  if (!(N[pc->a].l > pc->b)) JUMP(pc->c);
  NEXT();
L_JumpUnlessGeK:
  if (!(N[pc->a].l >= pc->b)) JUMP(pc->c);
  NEXT();
L_JumpUnlessEqK:
  if (!(N[pc->a].l == pc->b)) JUMP(pc->c);
  NEXT();
L_JumpUnlessNeK:
  if (!(N[pc->a].l != pc->b)) JUMP(pc->c);
  NEXT();
L_ForCheckLong:
  if (N[pc->a].l == 0) {
    MAYFAIL();
    Raise("For with Step 0");
  }
  NEXT();
L_ForCheckDouble:
  if (N[pc->a].d == 0) {
    MAYFAIL();
    Raise("For with Step 0");
  }
  NEXT();
L_ForTestLong : {
  std::int32_t step = N[pc->b + 1].l;
  if (step > 0 ? N[pc->a].l > N[pc->b].l : N[pc->a].l < N[pc->b].l) JUMP(pc->c);
  NEXT();
}
L_ForLoopLong : {
  std::int32_t step = N[pc->b + 1].l;
  std::int64_t next = std::int64_t(N[pc->a].l) + step;
  N[pc->a].l = std::int32_t(std::uint32_t(N[pc->a].l) + std::uint32_t(step));
  if (step > 0 ? next <= N[pc->b].l : next >= N[pc->b].l) JUMP(pc->c);
  NEXT();
}
L_ForLoopLongOne : {
  std::int32_t value = N[pc->a].l;
  N[pc->a].l = std::int32_t(std::uint32_t(value) + 1u);
  if (value < N[pc->b].l) JUMP(pc->c);
  NEXT();
}
L_ForTestDouble : {
  double step = N[pc->b + 1].d;
  if (step > 0 ? N[pc->a].d > N[pc->b].d : N[pc->a].d < N[pc->b].d) JUMP(pc->c);
  NEXT();
}
L_ForLoopDouble : {
  double step = N[pc->b + 1].d;
  N[pc->a].d += step;
  if (step > 0 ? N[pc->a].d <= N[pc->b].d : N[pc->a].d >= N[pc->b].d) JUMP(pc->c);
  NEXT();
}
L_Concat:
  MAYFAIL();
  if (pc->a == pc->b) {
    S[pc->a].append(S[pc->c]);
  } else if (pc->a == pc->c) {
    std::string joined;
    joined.reserve(S[pc->b].size() + S[pc->c].size());
    joined.append(S[pc->b]).append(S[pc->c]);
    S[pc->a].swap(joined);
  } else {
    S[pc->a].assign(S[pc->b]).append(S[pc->c]);
  }
  NEXT();
L_Append:
  MAYFAIL();
  S[pc->a].append(S[pc->b]);
  NEXT();
L_AppendGlobal:
  MAYFAIL();
  strings_[std::size_t(pc->a)].append(S[pc->b]);
  NEXT();
L_NewArray:
  MAYFAIL();
  NewArray(N[pc->a], program_.arrays[std::size_t(pc->b)]);
  NEXT();
#define GX_ELEMENT(T, CType, field, type)                                          \
  L_GetElement##T : {                                                              \
    MAYFAIL();                                                                     \
    DataObject* array = ObjectAt(N[pc->b]);                                        \
    std::uint32_t element = ElementOffset(array, N[pc->c].l, type);                \
    N[pc->a].field = LoadRaw<CType>(array->data + element * sizeof(CType));        \
    NEXT();                                                                        \
  }                                                                                \
  L_SetElement##T : {                                                              \
    MAYFAIL();                                                                     \
    DataObject* array = ObjectAt(N[pc->a]);                                        \
    std::uint32_t element = ElementOffset(array, N[pc->b].l, type);                \
    StoreRaw<CType>(array->data + element * sizeof(CType), CType(N[pc->c].field)); \
    NEXT();                                                                        \
  }
  GX_ELEMENT(Long, std::int32_t, l, ValueType::Long)
  GX_ELEMENT(Double, double, d, ValueType::Double)
  GX_ELEMENT(Byte, std::uint8_t, l, ValueType::Byte)
  GX_ELEMENT(Short, std::int16_t, l, ValueType::Short)
#undef GX_ELEMENT
L_GetElementString : {
  MAYFAIL();
  DataObject* array = ObjectAt(N[pc->b]);
  std::uint32_t element = ElementOffset(array, N[pc->c].l, ValueType::String);
  S[pc->a] = array->strings[element];
  NEXT();
}
L_SetElementString : {
  MAYFAIL();
  DataObject* array = ObjectAt(N[pc->a]);
  std::uint32_t element = ElementOffset(array, N[pc->b].l, ValueType::String);
  array->strings[element] = S[pc->c];
  NEXT();
}
#include "basic/machine_data.inc"
L_Call : {
  MAYFAIL();
  const ProcedureInfo& callee = program_.procedures[std::size_t(pc->a)];
  if (frames_.size() >= std::size_t(kMaxCallDepth)) {
    Raise("more than " + std::to_string(kMaxCallDepth) + " nested calls (calling " + callee.name +
          ")");
  }
  std::int32_t newNumberBase = numberBase + pc->b;
  std::int32_t newStringBase = stringBase + pc->c;
  if (std::size_t(newNumberBase) + std::size_t(callee.numberSlots) > capacity_) {
    Raise("out of memory for the call stack (calling " + callee.name + ")");
  }
  std::size_t stringsNeeded = std::size_t(newStringBase) + std::size_t(callee.stringSlots) + 1;
  if (strings_.size() < stringsNeeded)
    strings_.resize(std::max(stringsNeeded, strings_.size() * 2));
  frames_.push_back(Frame{pc + 1, numberBase, stringBase, arrays_.size()});
  numberBase = newNumberBase;
  stringBase = newStringBase;
  N = numbers_ + numberBase;
  S = strings_.data() + stringBase;
  if (callee.numberSlots > callee.numberParams) {
    std::memset(static_cast<void*>(N + callee.numberParams), 0,
                sizeof(Slot) * std::size_t(callee.numberSlots - callee.numberParams));
  }
  for (std::int32_t i = callee.stringParams; i < callee.stringSlots; ++i) S[i].clear();
  if (callee.resultKind == 1) N[0].d = 0;
  if (callee.resultKind == 2) S[0].clear();
  JUMP(callee.entry);
}
L_Return : {
  const Frame& frame = frames_.back();
  pc = frame.returnTo;
  numberBase = frame.numberBase;
  stringBase = frame.stringBase;
  std::size_t mark = frame.arrayMark;
  frames_.pop_back();
  if (arrays_.size() > mark) arrays_.resize(mark);
  N = numbers_ + numberBase;
  S = strings_.data() + stringBase;
  DISPATCH();
}
L_CallNative:
  MAYFAIL();
  CallNative(pc->a, N + pc->b, S + pc->c);
  NEXT();
L_CallLibrary : {
  MAYFAIL();
  const LibraryFunction* function = library_[std::size_t(pc->a)];
  if (!function)
    Raise("this runtime lacks the library function " + program_.library[std::size_t(pc->a)].name);
  LibraryCall call(*function, &platform_, arguments_, N + pc->b, S + pc->c);
  function->run(call);
  NEXT();
}
L_PrintLong:
  platform_.Print(FormatLong(N[pc->a].l));
  NEXT();
L_PrintDouble:
  platform_.Print(FormatDouble(N[pc->a].d));
  NEXT();
L_PrintString:
  platform_.Print(S[pc->a]);
  NEXT();
L_PrintTab:
  platform_.Print("\t");
  NEXT();
L_PrintNewline:
  platform_.Print("\n");
  NEXT();
L_MsgBox:
  platform_.ShowMessage(S[pc->a], program_.title);
  NEXT();
L_Len:
  N[pc->a].l = std::int32_t(S[pc->b].size());
  NEXT();
L_Left : {
  MAYFAIL();
  std::int32_t n = CheckedCount(N[pc->c].l, "Left$");
  S[pc->a] = S[pc->b].substr(0, std::size_t(n));
  NEXT();
}
L_Right : {
  MAYFAIL();
  std::size_t n = std::size_t(CheckedCount(N[pc->c].l, "Right$"));
  const std::string& text = S[pc->b];
  S[pc->a] = n >= text.size() ? text : text.substr(text.size() - n);
  NEXT();
}
L_Mid2:
L_Mid3 : {
  MAYFAIL();
  std::int32_t start = N[pc->c].l;
  if (start < 1) Raise("Mid$ start " + std::to_string(start) + " is less than 1");
  std::size_t count = std::string::npos;
  if (pc->op == Op::Mid3) count = std::size_t(CheckedCount(N[pc->c + 1].l, "Mid$"));
  const std::string& text = S[pc->b];
  S[pc->a] =
      std::size_t(start) > text.size() ? std::string() : text.substr(std::size_t(start) - 1, count);
  NEXT();
}
L_InStr2 : {
  std::size_t found = S[pc->b].find(S[pc->b + 1]);
  N[pc->a].l = found == std::string::npos ? 0 : std::int32_t(found + 1);
  NEXT();
}
L_InStr3 : {
  MAYFAIL();
  std::int32_t start = N[pc->c].l;
  if (start < 1) Raise("InStr start " + std::to_string(start) + " is less than 1");
  std::size_t found = S[pc->b].find(S[pc->b + 1], std::size_t(start) - 1);
  N[pc->a].l = found == std::string::npos ? 0 : std::int32_t(found + 1);
  NEXT();
}
L_UCase:
  // No std::string may live in a block that NEXT() leaves: clang refuses the indirect goto.
  S[pc->a] = AsciiUpper(S[pc->b]);
  NEXT();
L_LCase:
  S[pc->a] = AsciiLower(S[pc->b]);
  NEXT();
L_Chr : {
  std::int32_t n = N[pc->b].l;
  if (n < 0 || n > 255) {
    MAYFAIL();
    Raise("Chr$(" + std::to_string(n) + ") is outside 0 to 255");
  }
  S[pc->a].assign(1, char(n));
  NEXT();
}
L_Asc:
  if (S[pc->b].empty()) {
    MAYFAIL();
    Raise("Asc of an empty string");
  }
  N[pc->a].l = static_cast<unsigned char>(S[pc->b][0]);
  NEXT();
L_StrLong:
  S[pc->a] = FormatLong(N[pc->b].l);
  NEXT();
L_StrDouble:
  S[pc->a] = FormatDouble(N[pc->b].d);
  NEXT();
L_Val:
  N[pc->a].d = ParseVal(S[pc->b]);
  NEXT();
L_AbsLong:
  N[pc->a].l = N[pc->b].l < 0 ? std::int32_t(0u - std::uint32_t(N[pc->b].l)) : N[pc->b].l;
  NEXT();
L_AbsDouble:
  N[pc->a].d = std::fabs(N[pc->b].d);
  NEXT();
L_SgnLong:
  N[pc->a].l = N[pc->b].l > 0 ? 1 : N[pc->b].l < 0 ? -1 : 0;
  NEXT();
L_SgnDouble:
  N[pc->a].l = N[pc->b].d > 0 ? 1 : N[pc->b].d < 0 ? -1 : 0;
  NEXT();
L_Floor:
  N[pc->a].d = std::floor(N[pc->b].d);
  NEXT();
L_Truncate:
  N[pc->a].d = std::trunc(N[pc->b].d);
  NEXT();
L_Sqr:
  if (N[pc->b].d < 0) {
    MAYFAIL();
    Raise("Sqr of a negative number (" + FormatDouble(N[pc->b].d) + ")");
  }
  N[pc->a].d = std::sqrt(N[pc->b].d);
  NEXT();
L_VarPtrLocal:
  MAYFAIL();
  RequireNative("VarPtr");
  N[pc->a].l = Address(&N[pc->b]);
  NEXT();
L_VarPtrGlobal:
  MAYFAIL();
  RequireNative("VarPtr");
  N[pc->a].l = Address(&globals[pc->b]);
  NEXT();
L_VarPtrElement : {
  MAYFAIL();
  RequireNative("VarPtr");
  DataObject* array = ObjectAt(N[pc->b]);
  if (array && (array->kind == std::uint8_t(ValueType::String) || array->kind == kRecordKind))
    Raise("damaged bytecode: VarPtr of a String");
  std::uint32_t element =
      ElementOffset(array, N[pc->c].l, array ? ValueType(array->kind) : ValueType::Long);
  N[pc->a].l = Address(array->data + std::size_t(element) * array->stride);
  NEXT();
}
#undef DISPATCH
#undef NEXT
#undef JUMP
#undef MAYFAIL
}

}  // namespace

int RunProgram(const CompiledProgram& program, Platform& platform,
               const std::vector<std::string>& arguments) {
  Machine machine(program, platform, arguments);
  return machine.Run();
}

}  // namespace gxbasic
