#pragma once
// GX BASIC's operators: one row each. The parser reads the spelling and the precedence (higher
// binds tighter); the compiler reads the group, the instructions and the folding of constants.
// a and b in the folding columns are the operands (uint32 for Long, so overflow wraps).
#include <cstdint>

namespace gxbasic {

// clang-format off
// X(name, spelling, precedence, group, Long op, Long op with a constant, Double op,
//   Double op with a constant on the right, on the left, Long folding, Double folding)
#define GX_OPERATORS(X)                                                                                              \
  X(Or,       "or",  1, Integer,    OrLong,  None,     None,      None,       None,        a | b,  NoFold)          \
  X(Xor,      "xor", 1, Integer,    XorLong, None,     None,      None,       None,        a ^ b,  NoFold)          \
  X(OrElse,   "orelse", 1, ShortCircuit, None, None,   None,      None,       None,        NoFold, NoFold)          \
  X(And,      "and", 2, Integer,    AndLong, None,     None,      None,       None,        a & b,  NoFold)          \
  X(AndAlso,  "andalso", 2, ShortCircuit, None, None,  None,      None,       None,        NoFold, NoFold)          \
  X(Not,      "not", 3, Prefix,     NotLong, None,     None,      None,       None,        ~a,     NoFold)          \
  X(Equal,    "=",   4, Comparison, None,    None,     None,      None,       None,        NoFold, NoFold)          \
  X(NotEqual, "<>",  4, Comparison, None,    None,     None,      None,       None,        NoFold, NoFold)          \
  X(Less,     "<",   4, Comparison, None,    None,     None,      None,       None,        NoFold, NoFold)          \
  X(Greater,  ">",   4, Comparison, None,    None,     None,      None,       None,        NoFold, NoFold)          \
  X(LessEq,   "<=",  4, Comparison, None,    None,     None,      None,       None,        NoFold, NoFold)          \
  X(GreaterEq,">=",  4, Comparison, None,    None,     None,      None,       None,        NoFold, NoFold)          \
  X(Concat,   "&",   5, Concat,     None,    None,     None,      None,       None,        NoFold, NoFold)          \
  X(Add,      "+",   6, Arithmetic, AddLong, AddLongK, AddDouble, AddDoubleK, AddDoubleK,  a + b,  a + b)           \
  X(Subtract, "-",   6, Arithmetic, SubLong, SubLongK, SubDouble, SubDoubleK, SubDoubleKR, a - b,  a - b)           \
  X(Multiply, "*",   7, Arithmetic, MulLong, MulLongK, MulDouble, MulDoubleK, MulDoubleK,  a * b,  a * b)           \
  X(Divide,   "/",   7, DoubleOnly, None,    None,     DivDouble, DivDoubleK, DivDoubleKR, NoFold, a / b)           \
  X(IntDivide,"\\",  7, Integer,    DivLong, DivLongK, None,      None,       None,        NoFold, NoFold)          \
  X(Modulo,   "mod", 7, Integer,    ModLong, ModLongK, None,      None,       None,        NoFold, NoFold)          \
  X(ShiftLeft, "shl", 7, Integer,   ShlLong, None,     None,      None,       None,        a << (b & 31u), NoFold)  \
  X(ShiftRight,"shr", 7, Integer,   ShrLong, None,     None,      None,       None,        a >> (b & 31u), NoFold)  \
  X(Negate,   "-",   8, Prefix,     NegLong, None,     NegDouble, None,       None,        0u - a, -a)              \
  X(Identity, "+",   8, Prefix,     None,    None,     None,      None,       None,        a,      a)               \
  X(Power,    "^",   9, DoubleOnly, None,    None,     PowDouble, None,       None,        NoFold, (std::pow(a, b)))
// clang-format on

enum class Operator : std::uint8_t {
#define GX_OPERATOR_ENUM(name, ...) name,
  GX_OPERATORS(GX_OPERATOR_ENUM)
#undef GX_OPERATOR_ENUM
};

enum class OperatorGroup : std::uint8_t {
  Integer,     // Long operands only (Doubles are rounded)
  Arithmetic,  // Long or Double
  DoubleOnly,  // always Double
  Comparison,  // -1 or 0
  Concat,      // Strings
  Prefix,      // unary
  ShortCircuit,  // -1 or 0 of truth values; the right side only when the left does not decide
};

struct OperatorSyntax {
  const char* spelling;  // as written, lower case; for messages
  int precedence;
  OperatorGroup group;
};

inline constexpr OperatorSyntax kOperatorSyntax[] = {
#define GX_OPERATOR_SYNTAX(name, spelling, precedence, group, ...) \
  {spelling, precedence, OperatorGroup::group},
    GX_OPERATORS(GX_OPERATOR_SYNTAX)
#undef GX_OPERATOR_SYNTAX
};

constexpr const OperatorSyntax& SyntaxOf(Operator op) {
  return kOperatorSyntax[static_cast<int>(op)];
}

inline bool IsComparison(Operator op) { return SyntaxOf(op).group == OperatorGroup::Comparison; }

}  // namespace gxbasic
