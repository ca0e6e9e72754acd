#pragma once
// The instruction set in one table: per instruction its name, the kind of each operand (a, b, c)
// and its flags. The compiler's questions about an instruction, the loader's checks, the
// opcode names and the disassembler are all read from this table.
#include <cstdint>

#include "basic/data_opcodes.h"

namespace gxbasic {

// What an operand holds; the loader checks each against its table or frame.
enum class OperandKind : std::uint8_t {
  None,       // unused (must be 0)
  Number,     // numeric slot of the frame
  Number2,    // numeric slot, and the one after it is read too
  Text,       // string slot of the frame
  Text2,      // string slot, and the one after it
  Immediate,  // a Long as it is
  NonZero,    // a Long other than 0 (a divisor)
  Double,     // index of a Double constant
  String,     // index of a string constant
  Jump,       // instruction index inside the same procedure
  GlobalNumber,
  GlobalText,
  Array,      // index into the array table
  Procedure,  // index of a procedure (not the top level)
  Native,     // index of a native declaration
  Library,    // index into the program's library imports
  Base,       // first slot of a call's arguments; checked by the call's own rule
};

// Flags: W writes a Long/Double into operand a, WS writes a String into a, E ends a block
// (control never falls through to the next instruction), F takes a field offset (fieldOffset).
enum : std::uint8_t {
  kNoFlags = 0,
  kWritesNumber = 1,
  kWritesString = 2,
  kEndsBlock = 4,
  kTakesFieldOffset = 8
};

// clang-format off
#define GX_K_ OperandKind::None
#define GX_K_N OperandKind::Number
#define GX_K_N2 OperandKind::Number2
#define GX_K_S OperandKind::Text
#define GX_K_S2 OperandKind::Text2
#define GX_K_K OperandKind::Immediate
#define GX_K_K0 OperandKind::NonZero
#define GX_K_D OperandKind::Double
#define GX_K_T OperandKind::String
#define GX_K_J OperandKind::Jump
#define GX_K_GN OperandKind::GlobalNumber
#define GX_K_GS OperandKind::GlobalText
#define GX_K_A OperandKind::Array
#define GX_K_P OperandKind::Procedure
#define GX_K_NV OperandKind::Native
#define GX_K_L OperandKind::Library
#define GX_K_B OperandKind::Base
#define GX_F_ kNoFlags
#define GX_F_W kWritesNumber
#define GX_F_WS kWritesString
#define GX_F_E kEndsBlock
#define GX_F_F kTakesFieldOffset
#define GX_F_WF (kWritesNumber | kTakesFieldOffset)

// Operand kinds: N numeric slot, N2 numeric slot pair, S string slot, S2 string slot pair,
// K immediate, K0 non-zero immediate, D Double constant, T string constant, J jump target,
// GN/GS global slot, A array, P procedure, NV native, L library function, B call base.
// X(name,               a,  b,  c,  flags)
#define GX_INSTRUCTIONS(X)                                                                         \
  X(Halt,                ,   ,   ,   E)  /* end of the program, exit code 0 */                     \
  X(EndProgram,          N,  ,   ,   E)  /* exit code a */                                         \
  X(LoadLong,            N,  K,  ,   W)                                                            \
  X(LoadDouble,          N,  D,  ,   W)                                                            \
  X(LoadString,          S,  T,  ,   WS)                                                           \
  X(MoveNumber,          N,  N,  ,   W)                                                            \
  X(MoveString,          S,  S,  ,   WS)                                                           \
  X(GetGlobalNumber,     N,  GN, ,   W)                                                            \
  X(SetGlobalNumber,     GN, N,  ,   )                                                             \
  X(GetGlobalString,     S,  GS, ,   WS)                                                           \
  X(SetGlobalString,     GS, S,  ,   )                                                             \
  X(AddGlobalLongK,      GN, K,  ,   )   /* global a += b */                                       \
  X(LongToDouble,        N,  N,  ,   W)                                                            \
  X(DoubleToLong,        N,  N,  ,   W)  /* rounds half to even; overflow is an error */           \
  X(MaskByte,            N,  N,  ,   W)  /* low 8 bits */                                          \
  X(AddLong,             N,  N,  N,  W)                                                            \
  X(SubLong,             N,  N,  N,  W)                                                            \
  X(MulLong,             N,  N,  N,  W)                                                            \
  X(DivLong,             N,  N,  N,  W)                                                            \
  X(ModLong,             N,  N,  N,  W)                                                            \
  X(AddLongK,            N,  N,  K,  W)                                                            \
  X(SubLongK,            N,  N,  K,  W)                                                            \
  X(MulLongK,            N,  N,  K,  W)                                                            \
  X(DivLongK,            N,  N,  K0, W)                                                            \
  X(ModLongK,            N,  N,  K0, W)                                                            \
  X(AndLong,             N,  N,  N,  W)                                                            \
  X(OrLong,              N,  N,  N,  W)                                                            \
  X(XorLong,             N,  N,  N,  W)                                                            \
  X(NegLong,             N,  N,  ,   W)                                                            \
  X(NotLong,             N,  N,  ,   W)                                                            \
  X(AddDouble,           N,  N,  N,  W)                                                            \
  X(SubDouble,           N,  N,  N,  W)                                                            \
  X(MulDouble,           N,  N,  N,  W)                                                            \
  X(DivDouble,           N,  N,  N,  W)                                                            \
  X(PowDouble,           N,  N,  N,  W)                                                            \
  X(AddDoubleK,          N,  N,  D,  W)  /* b + a Double constant */                                \
  X(SubDoubleK,          N,  N,  D,  W)                                                            \
  X(MulDoubleK,          N,  N,  D,  W)                                                            \
  X(DivDoubleK,          N,  N,  D,  W)                                                            \
  X(SubDoubleKR,         N,  N,  D,  W)  /* the constant - b */                                    \
  X(DivDoubleKR,         N,  N,  D,  W)  /* the constant / b */                                    \
  X(NegDouble,           N,  N,  ,   W)                                                            \
  X(EqLong,              N,  N,  N,  W)  /* -1 or 0 */                                             \
  X(NeLong,              N,  N,  N,  W)                                                            \
  X(LtLong,              N,  N,  N,  W)                                                            \
  X(LeLong,              N,  N,  N,  W)                                                            \
  X(EqDouble,            N,  N,  N,  W)                                                            \
  X(NeDouble,            N,  N,  N,  W)                                                            \
  X(LtDouble,            N,  N,  N,  W)                                                            \
  X(LeDouble,            N,  N,  N,  W)                                                            \
  X(EqString,            N,  S,  S,  W)                                                            \
  X(NeString,            N,  S,  S,  W)                                                            \
  X(LtString,            N,  S,  S,  W)                                                            \
  X(LeString,            N,  S,  S,  W)                                                            \
  X(Jump,                J,  ,   ,   E)                                                            \
  X(JumpIfZero,          N,  J,  ,   )   /* a Long */                                              \
  X(JumpIfNotZero,       N,  J,  ,   )                                                             \
  X(JumpIfZeroDouble,    N,  J,  ,   )   /* a Double */                                            \
  X(JumpIfNotZeroDouble, N,  J,  ,   )                                                             \
  X(JumpUnlessLt,        N,  N,  J,  )   /* Longs */                                               \
  X(JumpUnlessLe,        N,  N,  J,  )                                                             \
  X(JumpUnlessEq,        N,  N,  J,  )                                                             \
  X(JumpUnlessNe,        N,  N,  J,  )                                                             \
  X(JumpUnlessLtK,       N,  K,  J,  )                                                             \
  X(JumpUnlessLeK,       N,  K,  J,  )                                                             \
  X(JumpUnlessGtK,       N,  K,  J,  )                                                             \
  X(JumpUnlessGeK,       N,  K,  J,  )                                                             \
  X(JumpUnlessEqK,       N,  K,  J,  )                                                             \
  X(JumpUnlessNeK,       N,  K,  J,  )                                                             \
  X(JumpIfLtDouble,      N,  N,  J,  )   /* Doubles; NaN compares false */                         \
  X(JumpIfLeDouble,      N,  N,  J,  )                                                             \
  X(JumpIfEqDouble,      N,  N,  J,  )                                                             \
  X(JumpIfNeDouble,      N,  N,  J,  )                                                             \
  X(JumpUnlessLtDouble,  N,  N,  J,  )                                                             \
  X(JumpUnlessLeDouble,  N,  N,  J,  )                                                             \
  X(JumpUnlessEqDouble,  N,  N,  J,  )                                                             \
  X(JumpUnlessNeDouble,  N,  N,  J,  )                                                             \
  X(JumpIfLtDoubleK,     N,  D,  J,  )   /* a against a Double constant */                         \
  X(JumpIfLeDoubleK,     N,  D,  J,  )                                                             \
  X(JumpIfGtDoubleK,     N,  D,  J,  )                                                             \
  X(JumpIfGeDoubleK,     N,  D,  J,  )                                                             \
  X(JumpIfEqDoubleK,     N,  D,  J,  )                                                             \
  X(JumpIfNeDoubleK,     N,  D,  J,  )                                                             \
  X(JumpUnlessLtDoubleK, N,  D,  J,  )                                                             \
  X(JumpUnlessLeDoubleK, N,  D,  J,  )                                                             \
  X(JumpUnlessGtDoubleK, N,  D,  J,  )                                                             \
  X(JumpUnlessGeDoubleK, N,  D,  J,  )                                                             \
  X(JumpUnlessEqDoubleK, N,  D,  J,  )                                                             \
  X(JumpUnlessNeDoubleK, N,  D,  J,  )                                                             \
  X(ForCheckLong,        N,  ,   ,   )   /* the step; 0 is an error */                             \
  X(ForCheckDouble,      N,  ,   ,   )                                                             \
  X(ForTestLong,         N,  N2, J,  )   /* var, limit (step after it), exit */                    \
  X(ForLoopLong,         N,  N2, J,  )   /* var += step; to the body while within the limit */     \
  X(ForLoopLongOne,      N,  N,  J,  )   /* var += 1 */                                            \
  X(ForTestDouble,       N,  N2, J,  )                                                             \
  X(ForLoopDouble,       N,  N2, J,  )                                                             \
  X(Concat,              S,  S,  S,  WS)                                                           \
  X(Append,              S,  S,  ,   )   /* a &= b */                                              \
  X(AppendGlobal,        GS, S,  ,   )                                                             \
  X(NewArray,            N,  A,  ,   )                                                             \
  X(GetElementLong,      N,  N,  N,  W)  /* a = array b (index c) */                               \
  X(GetElementDouble,    N,  N,  N,  W)                                                            \
  X(GetElementByte,      N,  N,  N,  W)                                                            \
  X(GetElementString,    S,  N,  N,  WS)                                                           \
  X(SetElementLong,      N,  N,  N,  )   /* array a (index b) = c */                               \
  X(SetElementDouble,    N,  N,  N,  )                                                             \
  X(SetElementByte,      N,  N,  N,  )                                                             \
  X(SetElementString,    N,  N,  S,  )                                                             \
  X(GetGlobalElementLong,   N, GN, N, W)  /* the array in global slot b */                   \
  X(GetGlobalElementDouble, N, GN, N, W)                                                       \
  X(GetGlobalElementByte,   N, GN, N, W)                                                       \
  X(GetGlobalElementString, S, GN, N, WS)                                                      \
  X(SetGlobalElementLong,   GN, N, N, )                                                        \
  X(SetGlobalElementDouble, GN, N, N, )                                                        \
  X(SetGlobalElementByte,   GN, N, N, )                                                        \
  X(SetGlobalElementString, GN, N, S, )                                                        \
  X(SetElementLongK,     N,  N,  K,  )   /* array a (index b) = the constant c */                  \
  X(SetGlobalElementLongK, GN, N, K,  )                                                            \
  X(Call,                P,  B,  B,  )   /* numeric and string bases of the callee's frame */      \
  X(Return,              ,   ,   ,   E)                                                            \
  X(CallNative,          NV, B,  B,  )   /* result at N[b], Long arguments after it, then S[c] */  \
  X(CallLibrary,         L,  B,  B,  )   /* result first (numeric or string), then arguments */    \
  X(PrintLong,           N,  ,   ,   )                                                             \
  X(PrintDouble,         N,  ,   ,   )                                                             \
  X(PrintString,         S,  ,   ,   )                                                             \
  X(PrintTab,            ,   ,   ,   )                                                             \
  X(PrintNewline,        ,   ,   ,   )                                                             \
  X(MsgBox,              S,  ,   ,   )                                                             \
  X(Len,                 N,  S,  ,   W)                                                            \
  X(Left,                S,  S,  N,  WS)                                                           \
  X(Right,               S,  S,  N,  WS)                                                           \
  X(Mid2,                S,  S,  N,  WS) /* start c */                                             \
  X(Mid3,                S,  S,  N2, WS) /* start c, count c+1 */                                  \
  X(InStr2,              N,  S2, ,   W)  /* haystack b, needle b+1 */                              \
  X(InStr3,              N,  S2, N,  W)  /* likewise, start c */                                   \
  X(UCase,               S,  S,  ,   WS)                                                           \
  X(LCase,               S,  S,  ,   WS)                                                           \
  X(Chr,                 S,  N,  ,   WS)                                                           \
  X(Asc,                 N,  S,  ,   W)                                                            \
  X(StrLong,             S,  N,  ,   WS)                                                           \
  X(StrDouble,           S,  N,  ,   WS)                                                           \
  X(Val,                 N,  S,  ,   W)  /* a Double */                                            \
  X(AbsLong,             N,  N,  ,   W)                                                            \
  X(AbsDouble,           N,  N,  ,   W)                                                            \
  X(SgnLong,             N,  N,  ,   W)                                                            \
  X(SgnDouble,           N,  N,  ,   W)                                                            \
  X(Floor,               N,  N,  ,   W)                                                            \
  X(Truncate,            N,  N,  ,   W)                                                            \
  X(Sqr,                 N,  N,  ,   W)                                                            \
  X(VarPtrLocal,         N,  N,  ,   W)                                                            \
  X(VarPtrGlobal,        N,  GN, ,   W)                                                            \
  X(VarPtrElement,       N,  N,  N,  W)                                                            \
  X(OnError,             K,  ,   ,   )   /* 1 Resume Next, 0 GoTo 0 */                             \
  X(GetErr,              N,  ,   ,   W)                                                            \
  X(GetErrorText,        S,  ,   ,   WS)                                                           \
  X(SetErr,              N,  ,   ,   )                                                             \
  X(ErrorMessage,        S,  N,  ,   WS) /* the table's message for b */                           \
  X(RaiseError,          N,  S,  K,  )   /* number a, message b when c is 1 */                     \
  X(ShlLong,             N,  N,  N,  W)  /* the count modulo 32 */                                 \
  X(ShrLong,             N,  N,  N,  W)  /* zeros shifted in */                                    \
  X(AddressOf,           N,  P,  ,   W)  /* the callback entry of procedure b */                   \
  X(SplitInto,           N,  S2, N,  W)  /* text b split at b+1 into the String array c */         \
  X(JoinParts,           S,  N,  S,  WS) /* the elements of the String array b joined by c */      \
  GX_DATA_INSTRUCTIONS(X)
// clang-format on

enum class Op : std::uint16_t {
#define GX_ENUM(name, ...) name,
  GX_INSTRUCTIONS(GX_ENUM)
#undef GX_ENUM
      Count,
  None = Count,  // no instruction (an operator without one)
};

struct InstructionInfo {
  const char* name;
  OperandKind operands[3];
  std::uint8_t flags;
};

inline constexpr InstructionInfo kInstructionInfo[] = {
#define GX_INFO(name, a, b, c, flags) {#name, {GX_K_##a, GX_K_##b, GX_K_##c}, GX_F_##flags},
    GX_INSTRUCTIONS(GX_INFO)
#undef GX_INFO
};

constexpr const InstructionInfo& InfoOf(Op op) { return kInstructionInfo[static_cast<int>(op)]; }

inline bool WritesOperandA(Op op) {
  return (InfoOf(op).flags & (kWritesNumber | kWritesString)) != 0;
}
inline bool ResultIsString(Op op) { return (InfoOf(op).flags & kWritesString) != 0; }
inline bool EndsBlock(Op op) { return (InfoOf(op).flags & kEndsBlock) != 0; }
inline bool TakesFieldOffset(Op op) { return (InfoOf(op).flags & kTakesFieldOffset) != 0; }
// Which operand (0 a, 1 b, 2 c) holds the jump target, or -1.
inline int JumpOperand(Op op) {
  for (int i = 0; i < 3; ++i)
    if (InfoOf(op).operands[i] == OperandKind::Jump) return i;
  return -1;
}

}  // namespace gxbasic
