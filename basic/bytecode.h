#pragma once
// The compiled form of a program: typed register instructions and the tables they refer to.
// Each frame has numeric slots (a Long in the low 4 bytes, or a Double, or an array) and string
// slots; operands are slot numbers relative to the frame, chosen at compile time.
#include <cstdint>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "basic/data_opcodes.h"
#include "basic/syntax_tree.h"

namespace gxbasic {

constexpr std::uint32_t kBytecodeVersion = 2;
constexpr int kMaxCallDepth = 10000;
constexpr std::int64_t kMaxArrayElements = 16777216;

// N = numeric slot, S = string slot, K = immediate Long, D = index of a Double constant,
// T = index of a string constant, J = instruction index to jump to, G = global slot.
#define GX_OPCODES(X)                                                                              \
  X(Halt)            /* end of the program, exit code 0 */                                         \
  X(EndProgram)      /* a=N exit code */                                                           \
  X(LoadLong)        /* a=N b=K */                                                                 \
  X(LoadDouble)      /* a=N b=D */                                                                 \
  X(LoadString)      /* a=S b=T */                                                                 \
  X(MoveNumber)      /* a=N b=N */                                                                 \
  X(MoveString)      /* a=S b=S */                                                                 \
  X(GetGlobalNumber) /* a=N b=G */                                                                 \
  X(SetGlobalNumber) /* a=G b=N */                                                                 \
  X(GetGlobalString) /* a=S b=G */                                                                 \
  X(SetGlobalString) /* a=G b=S */                                                                 \
  X(LongToDouble)    /* a=N b=N */                                                                 \
  X(DoubleToLong)    /* a=N b=N, rounds half to even, overflow is an error */                      \
  X(MaskByte)        /* a=N b=N: low 8 bits */                                                     \
  X(AddLong)                                                                                       \
  X(SubLong)                                                                                       \
  X(MulLong)                                                                                       \
  X(DivLong)                                                                                       \
  X(ModLong)                                                           /* a=N b=N c=N */           \
      X(AddLongK) X(SubLongK) X(MulLongK) X(DivLongK) X(ModLongK)      /* a=N b=N c=K (K not 0) */ \
      X(AndLong) X(OrLong) X(XorLong)                                  /* a=N b=N c=N */           \
      X(NegLong) X(NotLong)                                            /* a=N b=N */               \
      X(AddDouble) X(SubDouble) X(MulDouble) X(DivDouble) X(PowDouble) /* a=N b=N c=N */           \
      X(NegDouble)                                                     /* a=N b=N */               \
      X(EqLong) X(NeLong) X(LtLong) X(LeLong)                          /* a=N b=N c=N: -1 or 0 */  \
      X(EqDouble) X(NeDouble) X(LtDouble) X(LeDouble) X(EqString) X(NeString) X(LtString)          \
          X(LeString)     /* a=N b=S c=S */                                                        \
      X(Jump)             /* a=J */                                                                \
      X(JumpIfZero)       /* a=N(Long) b=J */                                                      \
      X(JumpIfNotZero)    /* a=N(Long) b=J */                                                      \
      X(JumpIfZeroDouble) /* a=N(Double) b=J */                                                    \
      X(JumpIfNotZeroDouble) X(JumpUnlessLt) X(JumpUnlessLe) X(JumpUnlessEq)                       \
          X(JumpUnlessNe) /* a=N b=N c=J */                                                        \
      X(JumpUnlessLtK) X(JumpUnlessLeK) X(JumpUnlessGtK) X(JumpUnlessGeK) X(JumpUnlessEqK)         \
          X(JumpUnlessNeK)             /* a=N b=K c=J */                                           \
      X(ForCheckLong)                  /* a=N(step): step 0 is an error */                         \
      X(ForCheckDouble) X(ForTestLong) /* a=N var b=N limit (step in b+1) c=J exit */              \
      X(ForLoopLong)    /* a=N var b=N limit (step in b+1) c=J body: var += step, loop */          \
      X(ForLoopLongOne) /* a=N var b=N limit c=J body: var += 1 */                                 \
      X(ForTestDouble) X(ForLoopDouble) X(Concat) /* a=S b=S c=S */                                \
      X(Append)                                   /* a=S b=S: a &= b */                            \
      X(AppendGlobal)                             /* a=G(string) b=S */                            \
      X(NewArray)                                 /* a=N(array slot) b=array table index */        \
      X(GetElementLong) X(GetElementDouble) X(GetElementByte) /* a=N b=N(array) c=N(index) */      \
      X(GetElementString)                                     /* a=S b=N(array) c=N(index) */      \
      X(SetElementLong) X(SetElementDouble) X(SetElementByte) /* a=N(array) b=N(index) c=N */      \
      X(SetElementString)                                     /* a=N(array) b=N(index) c=S */      \
      X(Call)                                                 /* a=procedure b=N base c=S base */  \
      X(Return) X(CallNative)                                 /* a=native b=N base c=S base */     \
      X(PrintLong) X(PrintDouble) X(PrintString)              /* a=N or S */                       \
      X(PrintTab) X(PrintNewline) X(MsgBox)                   /* a=S */                            \
      X(Len)                                                  /* a=N b=S */                        \
      X(Left) X(Right)                                        /* a=S b=S c=N */                    \
      X(Mid2)                                                 /* a=S b=S c=N(start) */             \
      X(Mid3)   /* a=S b=S c=N(start, count in c+1) */                                             \
      X(InStr2) /* a=N b=S(haystack, needle in b+1) */                                             \
      X(InStr3) /* a=N b=S(haystack, needle in b+1) c=N(start) */                                  \
      X(UCase) X(LCase) X(Trim) X(LTrim) X(RTrim)     /* a=S b=S */                                \
      X(Chr)                                          /* a=S b=N */                                \
      X(Asc)                                          /* a=N b=S */                                \
      X(StrLong) X(StrDouble)                         /* a=S b=N */                                \
      X(Val)                                          /* a=N(Double) b=S */                        \
      X(Hex)                                          /* a=S b=N */                                \
      X(Space)                                        /* a=S b=N */                                \
      X(StringOf)                                     /* a=S b=N c=S */                            \
      X(AbsLong) X(AbsDouble) X(SgnLong) X(SgnDouble) /* a=N b=N */                                \
      X(Floor) X(Truncate) X(Sqr)                     /* a=N b=N (Double) */                       \
      X(Timer)                                        /* a=N */                                    \
      X(CommandCount)                                 /* a=N */                                    \
      X(Command)                                      /* a=S b=N */                                \
      X(VarPtrLocal)                                  /* a=N b=N(slot) */                          \
      X(VarPtrGlobal)                                 /* a=N b=G */                                \
      X(VarPtrElement)                                /* a=N b=N(array) c=N(index) */      \
      GX_DATA_OPCODES(X)

enum class Op : std::uint16_t {
#define GX_ENUM(name) name,
  GX_OPCODES(GX_ENUM)
#undef GX_ENUM
      Count
};

struct Instruction {
  Op op = Op::Halt;
  std::int32_t a = 0, b = 0, c = 0;
};

struct ProcedureInfo {
  std::string name;  // as written, for messages
  std::int32_t entry = 0;
  std::int32_t numberSlots = 0;  // frame size
  std::int32_t stringSlots = 0;
  std::int32_t numberParams = 0;  // slots filled by the caller (a numeric result's slot 0 included)
  std::int32_t stringParams = 0;  // likewise (a String result's slot 0 included)
  std::uint8_t resultKind = 0;    // 0 none, 1 numeric slot 0, 2 string slot 0
};

struct NativeInfo {
  std::string name, library, symbol;
  std::vector<ValueType> params;  // Long or String, in order
  bool isFunction = false;
};

constexpr int kMaxDimensions = 8;

// An array, or a record (no dimensions, one element), as its declaration makes it.
struct ArrayInfo {
  std::string name;
  ValueType type = ValueType::Long;  // the element's; a record's elements are Long here
  bool isRecord = false;
  bool isDynamic = false;               // no elements until ReDim
  std::vector<std::int32_t> lows, counts;  // per dimension, the last runs fastest
  std::int32_t count = 0;                  // elements in all
  std::int32_t elementSize = 0;            // bytes of one element (0 for String)
  std::int32_t elementStrings = 0;         // Strings of one element
  std::vector<double> numbers;       // initial values, numeric arrays
  std::vector<std::string> strings;  // initial values, string arrays
};

struct SourceLine {
  std::int32_t file = 0;
  std::int32_t line = 0;
};

struct CompiledProgram {
  std::vector<Instruction> code;
  std::vector<SourceLine> lines;  // one per instruction
  std::vector<double> doubles;
  std::vector<std::string> strings;
  std::vector<ProcedureInfo> procedures;  // [0] is the top level
  std::vector<NativeInfo> natives;
  std::vector<ArrayInfo> arrays;
  std::vector<std::string> files;
  std::string title;  // MsgBox title: the program file's base name
};

}  // namespace gxbasic
