// Expressions: constants folded, typed instructions chosen, conditions as fused jumps, calls.
#include <algorithm>
#include <cmath>

#include "basic/compiler_internal.h"
#include "basic/text_functions.h"

namespace gxbasic {
namespace compiling {

// Returns a constant operand where the value is known and otherwise one that names a slot. Errors
// give a Dummy of a plausible type, so compiling goes on and further errors can be found.
Operand Compiler::Eval(const Expr& expr) {
  switch (expr.kind) {
    case ExprKind::Long:
      return Const(expr.longValue);
    case ExprKind::Double:
      return ConstDouble(expr.doubleValue);
    case ExprKind::String:
      return ConstString(expr.stringValue);
    case ExprKind::Name:
      return EvalName(expr);
    case ExprKind::Index:
      return EvalIndex(expr);
    case ExprKind::Unary:
      return EvalUnary(expr);
    case ExprKind::Binary:
      return EvalBinary(expr);
    case ExprKind::NumberList:  // only in a list of initial values, taken apart there
      break;
    case ExprKind::AddressOf:
      return CompileAddressOf(expr);
    case ExprKind::Member:
      return EvalMember(expr);
  }
  return Dummy(ValueType::Long);
}

// A declared symbol is tried first and hides a procedure or builtin of the same name. Constants
// come back as constant operands, so they take part in folding and need no load.
Operand Compiler::EvalName(const Expr& expr) {
  if (const Symbol* symbol = Lookup(expr.name)) {
    switch (symbol->kind) {
      case Symbol::Kind::Constant: {
        Operand operand;
        operand.isConst = true;
        operand.value = symbol->value;
        operand.type = symbol->value.type;
        return operand;
      }
      case Symbol::Kind::Array:
        Error("array " + symbol->spelling + " needs an index");
        return Dummy(ValueTypeOfStorage(symbol->type));
      case Symbol::Kind::Scalar:
        if (symbol->storage.kind == StorageKind::Record) {
          Error("record " + symbol->spelling + " cannot be used as a value here");
          return Dummy(ValueType::Long);
        }
        // A reference is reached through the place that Resolve finds; other scalars are read
        // straight from their own slot.
        if (symbol->isReference) return Load(Resolve(expr));
        return LoadScalar(*symbol);
    }
  }
  // A name that is not declared may still be a call written without parentheses, so it is compiled
  // with an empty argument list.
  static const std::vector<ExprPtr> none;
  return EvalCallOrBuiltin(expr, none);
}

// Parentheses can mean an index or a call. A declared name is taken as an array, and only an
// undeclared one goes on to procedures and builtins.
Operand Compiler::EvalIndex(const Expr& expr) {
  if (const Symbol* symbol = Lookup(expr.name)) {
    if (symbol->kind != Symbol::Kind::Array) {
      Error(symbol->spelling + " is not an array");
      return Dummy(ValueTypeOfStorage(symbol->type));
    }
    if (expr.args.empty()) {
      Error("array " + symbol->spelling + " needs an index");
      return Dummy(ValueTypeOfStorage(symbol->type));
    }
    return Load(Resolve(expr));
  }
  return EvalCallOrBuiltin(expr, expr.args);
}

// Procedures of the program are searched before the builtins and so hide them. Names ending in $
// skip that search and can only be builtins.
Operand Compiler::EvalCallOrBuiltin(const Expr& expr, const std::vector<ExprPtr>& args) {
  std::string name = expr.name;
  bool dollar = !name.empty() && name.back() == '$';
  if (!dollar) {
    auto found = procedures_.find(name);
    if (found != procedures_.end()) {
      if (!found->second.def->isFunction) {
        Error("Sub " + found->second.def->spelling + " has no value");
        return Dummy(ValueType::Long);
      }
      return CompileCall(found->second, args);
    }
  }
  Operand result;
  // The $ is cut off and handed over as a flag, so error$ is looked up as "error" with dollar set.
  if (CompileBuiltin(expr, dollar ? name.substr(0, name.size() - 1) : name, dollar, args, result))
    return result;
  if (CompileUiBuiltin(expr, dollar ? name.substr(0, name.size() - 1) : name, dollar, args, result))
    return result;
  Error(expr.spelling + " is not declared");
  return Dummy(ValueType::Long);
}

namespace {

// The instructions of each operator, from its row of the operator table.
struct OperatorCode {
  // Op::None marks a form an operator does not have. In doubleConstLeftOp the constant is the left
  // operand, which matters where the order of the operands does.
  Op longOp, longConstOp, doubleOp, doubleConstOp, doubleConstLeftOp;
};

// The operator's value is the row index, so the table must list the operators in the order of the
// enumeration.
const OperatorCode& CodeOf(Operator op) {
  static const OperatorCode rows[] = {
#define GX_OPERATOR_CODE(name, spelling, precedence, group, longOp, longConstOp, doubleOp, \
                         doubleConstOp, doubleConstLeftOp, ...)                            \
  {Op::longOp, Op::longConstOp, Op::doubleOp, Op::doubleConstOp, Op::doubleConstLeftOp},
      GX_OPERATORS(GX_OPERATOR_CODE)
#undef GX_OPERATOR_CODE
  };
  return rows[static_cast<int>(op)];
}

// The folding columns of the table: an expression over a and b, or NoFold.
struct NoFoldTag {};
// These overloads let one macro serve every row of the table. A real expression is stored and
// gives true; NoFold has its own type, picks the template below and gives false with the result
// untouched.
bool Store(std::int32_t& result, std::uint32_t value) {
  result = std::int32_t(value);
  return true;
}
bool Store(double& result, double value) {
  result = value;
  return true;
}
template <typename T>
bool Store(T&, NoFoldTag) {
  return false;
}

// The table's expressions are pasted into the switch and refer to a, b and NoFold by name, so
// these names must not change here.
bool FoldLong(Operator op, std::int32_t left, std::int32_t right, std::int32_t& result) {
  constexpr NoFoldTag NoFold;
  (void)NoFold;
  // Unsigned arithmetic wraps on overflow, where signed arithmetic would be undefined. A sum of
  // 2147483647 and 1 becomes -2147483648 once Store turns it back into a signed value.
  std::uint32_t a = std::uint32_t(left), b = std::uint32_t(right);
  (void)b;
  switch (op) {
#define GX_FOLD_LONG(name, spelling, precedence, group, longOp, longConstOp, doubleOp, \
                     doubleConstOp, doubleConstLeftOp, longFold, ...)                  \
  case Operator::name:                                                                 \
    return Store(result, longFold);
    GX_OPERATORS(GX_FOLD_LONG)
#undef GX_FOLD_LONG
  }
  return false;
}

// The counterpart for Doubles. Unary operators use only a, and their callers pass 0 for b.
bool FoldDouble(Operator op, double a, double b, double& result) {
  constexpr NoFoldTag NoFold;
  (void)NoFold;
  (void)b;
  switch (op) {
#define GX_FOLD_DOUBLE(name, spelling, precedence, group, longOp, longConstOp, doubleOp, \
                       doubleConstOp, doubleConstLeftOp, longFold, doubleFold)           \
  case Operator::name:                                                                   \
    return Store(result, doubleFold);
    GX_OPERATORS(GX_FOLD_DOUBLE)
#undef GX_FOLD_DOUBLE
  }
  return false;
}

// a < b as b > a, and so on.
Operator Mirrored(Operator op) {
  switch (op) {
    case Operator::Less:
      return Operator::Greater;
    case Operator::Greater:
      return Operator::Less;
    case Operator::LessEq:
      return Operator::GreaterEq;
    case Operator::GreaterEq:
      return Operator::LessEq;
    // Equal and NotEqual read the same from both sides and need no change.
    default:
      return op;
  }
}

// The comparison true exactly when op is false (for Longs, which are always ordered).
Operator Negated(Operator op) {
  switch (op) {
    case Operator::Less:
      return Operator::GreaterEq;
    case Operator::LessEq:
      return Operator::Greater;
    case Operator::Greater:
      return Operator::LessEq;
    case Operator::GreaterEq:
      return Operator::Less;
    case Operator::Equal:
      return Operator::NotEqual;
    // Only NotEqual is meant to arrive here, so op must be a comparison.
    default:
      return Operator::Equal;
  }
}

std::string Quoted(Operator op) { return std::string("'") + SyntaxOf(op).spelling + "'"; }

}  // namespace

// Constants are folded at once; other operands get one instruction that writes to a new temporary.
Operand Compiler::EvalUnary(const Expr& expr) {
  Operand operand = Eval(*expr.args[0]);
  if (expr.op == Operator::Identity) {
    if (!IsNumeric(operand.type)) Error("type mismatch: unary + needs a number");
    return operand;
  }
  if (expr.op == Operator::Negate) {
    if (operand.type == ValueType::String) {
      Error("type mismatch: unary - needs a number");
      return Dummy(ValueType::Long);
    }
    const OperatorCode& code = CodeOf(expr.op);
    if (operand.isConst) {
      // The copy keeps the type and the constant flag, and only the number is replaced. What the
      // fold functions return is not looked at, so the table needs a fold for Negate in both
      // types, and one for Not in Longs below.
      Operand folded = operand;
      if (operand.type == ValueType::Long)
        FoldLong(expr.op, operand.value.longValue, 0, folded.value.longValue);
      else
        FoldDouble(expr.op, operand.value.doubleValue, 0, folded.value.doubleValue);
      return folded;
    }
    return EmitToTemp(operand.type, operand.type == ValueType::Long ? code.longOp : code.doubleOp,
                      operand.slot);
  }
  // Not
  operand = Convert(operand, ValueType::Long, "the operand of Not");
  // Not works on Longs only, so a Double operand has been converted by now.
  if (operand.isConst) {
    FoldLong(expr.op, operand.value.longValue, 0, operand.value.longValue);
    return operand;
  }
  return EmitToTemp(ValueType::Long, CodeOf(expr.op).longOp, operand.slot);
}

// Folds a binary operation of two constants; false when it must wait for run time.
bool Compiler::Fold(Operator op, const Operand& left, const Operand& right, Operand& result) {
  if (!left.isConst || !right.isConst) return false;
  const OperatorGroup group = SyntaxOf(op).group;
  if (left.type == ValueType::String || right.type == ValueType::String) {
    // A String with a number is left to the caller, which reports the mismatch.
    if (left.type != right.type) return false;
    const std::string& a = left.value.stringValue;
    const std::string& b = right.value.stringValue;
    if (op == Operator::Concat || op == Operator::Add) {
      // Returning true with an empty String ends the operation here, so the caller neither emits a
      // join nor reports a second error.
      if (a.size() + b.size() > kMaxConstantStringBytes) {
        Error("a constant string longer than " + std::to_string(kMaxConstantStringBytes) +
              " bytes");
        result = ConstString("");
        return true;
      }
      result = ConstString(a + b);
      return true;
    }
    if (group != OperatorGroup::Comparison) return false;
    // compare may return any positive or negative number. It is reduced to -1, 0 or 1 because
    // FoldComparison takes 2 to mean unordered.
    int order = a.compare(b);
    return FoldComparison(op, order < 0 ? -1 : order > 0 ? 1 : 0, result);
  }
  if (group == OperatorGroup::DoubleOnly || left.type == ValueType::Double ||
      right.type == ValueType::Double) {
    // EvalBinary converts both sides to Longs and calls Fold again.
    if (group == OperatorGroup::Integer) return false;  // rounded to Longs first
    double a = left.type == ValueType::Double ? left.value.doubleValue : left.value.longValue;
    double b = right.type == ValueType::Double ? right.value.doubleValue : right.value.longValue;
    // If a is neither less than, greater than nor equal to b, one of them is a NaN, and the order
    // is 2.
    if (group == OperatorGroup::Comparison)
      return FoldComparison(op, a < b ? -1 : (a > b ? 1 : (a == b ? 0 : 2)), result);
    double value;
    if (!FoldDouble(op, a, b, value)) return false;
    result = ConstDouble(value);
    return true;
  }
  std::int32_t a = left.value.longValue, b = right.value.longValue;
  if (group == OperatorGroup::Comparison)
    return FoldComparison(op, a < b ? -1 : (a > b ? 1 : 0), result);
  if (op == Operator::IntDivide || op == Operator::Modulo) {
    // A division by zero is left for run time, where it is an error.
    if (b == 0) return false;
    bool mod = op == Operator::Modulo;
    // Dividing -2147483648 by -1 overflows in C++, so -1 is handled apart: the unsigned negation
    // wraps back to -2147483648, and the remainder is 0. Other divisors truncate toward zero, so
    // -7 by 2 gives -3 with remainder -1.
    if (b == -1)
      result = Const(mod ? 0 : std::int32_t(0u - std::uint32_t(a)));
    else
      result = Const(mod ? a % b : a / b);
    return true;
  }
  std::int32_t value;
  if (!FoldLong(op, a, b, value)) return false;
  result = Const(value);
  return true;
}

// order: -1, 0, 1, or 2 for unordered (NaN).
bool Compiler::FoldComparison(Operator op, int order, Operand& result) {
  bool value;
  if (order == 2) {
    // With a NaN only <> holds; the other five comparisons are false.
    value = op == Operator::NotEqual;
  } else {
    switch (op) {
      case Operator::Equal:
        value = order == 0;
        break;
      case Operator::NotEqual:
        value = order != 0;
        break;
      case Operator::Less:
        value = order < 0;
        break;
      case Operator::Greater:
        value = order > 0;
        break;
      case Operator::LessEq:
        value = order <= 0;
        break;
      default:
        value = order >= 0;
        break;
    }
  }
  // True is -1, all bits set, so the bitwise And, Or and Not also work as logical operators on
  // comparison results.
  result = Const(value ? -1 : 0);
  return true;
}

// AndAlso and OrElse give -1 or 0; the right side runs only when the left one does not decide.
Operand Compiler::EvalShortCircuit(const Expr& expr) {
  // The truth of the left side that settles the result: true for OrElse, false for AndAlso.
  const bool decidingTruth = expr.op == Operator::OrElse;
  auto truthOf = [](const Operand& value) {
    return value.type == ValueType::Long ? value.value.longValue != 0
                                         : value.value.doubleValue != 0;
  };
  auto isNumber = [&](const Operand& value) {
    if (value.type != ValueType::String) return true;
    Error("type mismatch: " + Quoted(expr.op) + " needs numbers, not a String");
    return false;
  };
  Operand left = Eval(*expr.args[0]);
  if (!isNumber(left)) return Dummy(ValueType::Long);
  // A constant left side that decides makes the right one unreachable, so it is not even compiled,
  // and type errors in it go unreported.
  if (left.isConst && truthOf(left) == decidingTruth) return Const(decidingTruth ? -1 : 0);
  Operand result = Temp(ValueType::Long, -1);
  std::vector<int> decided;
  // A constant left side that gets this far does not decide, and JumpOnValue then emits nothing
  // for it.
  JumpOnValue(left, decidingTruth, decided);
  Operand right = Eval(*expr.args[1]);
  if (!isNumber(right)) return Dummy(ValueType::Long);
  // The left side is known not to decide, so the truth of the right one is the result: 1 AndAlso 5
  // gives -1. Returning a constant is possible because no jump has been emitted in this case.
  if (left.isConst && right.isConst) return Const(truthOf(right) ? -1 : 0);
  JumpOnValue(right, decidingTruth, decided);
  // Falling through both tests means that neither side decided, so the opposite of the deciding
  // truth is loaded and the other load is jumped over. For AndAlso that is -1 here, and 0 at the
  // place where the collected jumps land.
  Emit(Op::LoadLong, result.slot, decidingTruth ? 0 : -1);
  int toEnd = Emit(Op::Jump, -1);
  PatchAll(decided, Here());
  Emit(Op::LoadLong, result.slot, decidingTruth ? -1 : 0);
  PatchTo(toEnd, Here());
  return result;
}

// Folding is tried first, then the type rules are checked, and last the cheapest fitting
// instruction is chosen: one with a constant operand if there is one, otherwise one that reads two
// slots.
Operand Compiler::EvalBinary(const Expr& expr) {
  const Operator op = expr.op;
  const OperatorGroup group = SyntaxOf(op).group;
  // This must come before the operands are evaluated, since the right side may have to be skipped
  // at run time.
  if (group == OperatorGroup::ShortCircuit) return EvalShortCircuit(expr);
  Operand left = Eval(*expr.args[0]);
  Operand right = Eval(*expr.args[1]);
  Operand folded;
  if (Fold(op, left, right, folded)) return folded;
  bool leftString = left.type == ValueType::String, rightString = right.type == ValueType::String;
  bool joins = op == Operator::Concat || op == Operator::Add;
  if (leftString || rightString) {
    // Two Strings can be joined or compared, nothing else. A String never converts to a number
    // here or the other way round.
    if (!(leftString && rightString) || !(joins || IsComparison(op))) {
      Error("type mismatch: " + (op == Operator::Concat ? std::string("&") : Quoted(op)) + " of " +
            TypeName(left.type) + " and " + TypeName(right.type));
      return Dummy(IsComparison(op) ? ValueType::Long : left.type);
    }
    int a = InSlot(left), b = InSlot(right);
    if (joins) return EmitToTemp(ValueType::String, Op::Concat, a, b);
    return CompareSlots(op, ValueType::String, a, b);
  }
  if (op == Operator::Concat) {
    Error("type mismatch: & joins Strings, not " + std::string(TypeName(left.type)) + " and " +
          TypeName(right.type));
    return Dummy(ValueType::String);
  }
  const OperatorCode& code = CodeOf(op);
  if (group == OperatorGroup::Integer) {
    left = Convert(left, ValueType::Long);
    right = Convert(right, ValueType::Long);
    // The first attempt refused Doubles for this group. After conversion a constant 7.6 has become
    // the Long 8, so two constants can be folded now.
    if (Fold(op, left, right, folded)) return folded;
    // A constant 0 on the right takes the general instruction instead, which leaves a division by
    // zero to be met at run time.
    if (code.longConstOp != Op::None && right.isConst && right.value.longValue != 0) {
      return EmitToTemp(ValueType::Long, code.longConstOp, InSlot(left), right.value.longValue);
    }
    int a = InSlot(left), b = InSlot(right);
    return EmitToTemp(ValueType::Long, code.longOp, a, b);
  }
  bool useDouble = group == OperatorGroup::DoubleOnly || left.type == ValueType::Double ||
                   right.type == ValueType::Double;
  if (IsComparison(op)) {
    // One Double is enough to compare both sides as Doubles; two Longs stay Longs and are compared
    // exactly.
    ValueType type = useDouble ? ValueType::Double : ValueType::Long;
    left = Convert(left, type);
    right = Convert(right, type);
    int a = InSlot(left), b = InSlot(right);
    return CompareSlots(op, type, a, b);
  }
  if (!useDouble) {
    // Immediate forms when one side is a constant (either side when the order does not matter).
    bool commutes = op == Operator::Add || op == Operator::Multiply;
    // For 5 + a the variable is a and k is 5, just as for a + 5. In 5 - a the order matters, so
    // both sides go into slots. longConstOp is used without a test for None, so each operator that
    // gets here with Longs needs one.
    if (right.isConst || (left.isConst && commutes)) {
      Operand& variable = right.isConst ? left : right;
      std::int32_t k = right.isConst ? right.value.longValue : left.value.longValue;
      return EmitToTemp(ValueType::Long, code.longConstOp, InSlot(variable), k);
    }
    int a = InSlot(left), b = InSlot(right);
    return EmitToTemp(ValueType::Long, code.longOp, a, b);
  }
  left = Convert(left, ValueType::Double);
  right = Convert(right, ValueType::Double);
  if (Fold(op, left, right, folded)) return folded;
  // A constant on one side is an operand of the instruction, not a load before it.
  if (right.isConst && code.doubleConstOp != Op::None) {
    return EmitToTemp(ValueType::Double, code.doubleConstOp, InSlot(left),
                      DoubleConstant(right.value.doubleValue));
  }
  // The slot still comes first among the operands, although the constant is the left side. The
  // instruction itself knows the order, as an operation like 1 / x requires.
  if (left.isConst && code.doubleConstLeftOp != Op::None) {
    return EmitToTemp(ValueType::Double, code.doubleConstLeftOp, InSlot(right),
                      DoubleConstant(left.value.doubleValue));
  }
  int a = InSlot(left), b = InSlot(right);
  return EmitToTemp(ValueType::Double, code.doubleOp, a, b);
}

// Needs both slots to hold the given type already. The result is a Long temporary.
Operand Compiler::CompareSlots(Operator op, ValueType type, int a, int b) {
  static const Op codes[3][4] = {{Op::EqLong, Op::NeLong, Op::LtLong, Op::LeLong},
                                 {Op::EqDouble, Op::NeDouble, Op::LtDouble, Op::LeDouble},
                                 {Op::EqString, Op::NeString, Op::LtString, Op::LeString}};
  int row = type == ValueType::Long ? 0 : type == ValueType::Double ? 1 : 2;
  // There are no instructions for > and >=; a > b is computed as b < a. Swapping, unlike negating,
  // stays correct when one side is a NaN.
  if (op == Operator::Greater || op == Operator::GreaterEq) {
    std::swap(a, b);
    op = Mirrored(op);
  }
  int column = op == Operator::Equal      ? 0
               : op == Operator::NotEqual ? 1
               : op == Operator::Less     ? 2
                                          : 3;
  return EmitToTemp(ValueType::Long, codes[row][column], a, b);
}

// A value that is -1 or 0: a comparison, or And, Or, Not of such values.
bool Compiler::IsTruthValue(const Expr& expr) const {
  // The test goes by the form of the expression, not by its value. A variable does not count even
  // if it happens to hold -1, because it could hold 2, and a bitwise And with 2 is not a truth
  // value.
  if (expr.kind == ExprKind::Unary) return expr.op == Operator::Not && IsTruthValue(*expr.args[0]);
  if (expr.kind != ExprKind::Binary) return false;
  if (IsComparison(expr.op)) return true;
  return (expr.op == Operator::And || expr.op == Operator::Or) && IsTruthValue(*expr.args[0]) &&
         IsTruthValue(*expr.args[1]);
}

// Emits jumps taken when the condition's truth equals jumpWhen; adds them to jumps. Comparisons
// become compare-and-jump instructions, And, Or and Not between them jumps around them. All
// operands are evaluated first, in the order written, so every call and every check the
// condition makes happens as before; the comparisons, which cannot fail, then skip what is
// decided already.
void Compiler::CompileCondition(const Expr& expr, bool jumpWhen, std::vector<int>& jumps) {
  if (expr.kind == ExprKind::Binary && SyntaxOf(expr.op).group == OperatorGroup::ShortCircuit) {
    // Straight to the jumps: a left side that decides never computes the right one.
    const bool decidingTruth = expr.op == Operator::OrElse;
    // Either side alone can cause the jump, as when OrElse jumps on true, so both add to the same
    // list.
    if (jumpWhen == decidingTruth) {
      CompileCondition(*expr.args[0], jumpWhen, jumps);
      CompileCondition(*expr.args[1], jumpWhen, jumps);
    } else {
      // Here the deciding left side means no jump. For AndAlso jumping on true, a false left side
      // goes past the right one to the code that follows, and only a true right side takes the
      // caller's jump.
      std::vector<int> decided;
      CompileCondition(*expr.args[0], decidingTruth, decided);
      CompileCondition(*expr.args[1], jumpWhen, jumps);
      PatchAll(decided, Here());
    }
    return;
  }
  // The temporaries of a condition are needed only up to its jumps. The destructor gives their
  // slots back on both ways out of the function, so conditions do not use up the frame.
  int numberMark = current_->numberTop, stringMark = current_->stringTop;
  struct Restore {
    FunctionState& state;
    int numbers, strings;
    ~Restore() {
      state.numberTop = numbers;
      state.stringTop = strings;
    }
  } restore{*current_, numberMark, stringMark};
  if (!IsTruthValue(expr)) {
    JumpOnValue(Eval(expr), jumpWhen, jumps);
    return;
  }
  // The operands are collected in one walk over the expression and used up in a second one. next
  // is the position in that list and is shared by the whole recursion.
  std::vector<PendingComparison> comparisons;
  EvaluateComparisons(expr, comparisons);
  std::size_t next = 0;
  JumpOnTruth(expr, jumpWhen, jumps, comparisons, next);
}

// Expects an expression that IsTruthValue accepted, so every leaf is a comparison. The
// left-to-right order must match that of JumpOnTruth, which takes the entries by position.
void Compiler::EvaluateComparisons(const Expr& expr, std::vector<PendingComparison>& out) {
  if (expr.kind == ExprKind::Unary) {
    EvaluateComparisons(*expr.args[0], out);
  } else if (!IsComparison(expr.op)) {
    EvaluateComparisons(*expr.args[0], out);
    EvaluateComparisons(*expr.args[1], out);
  } else {
    Operand left = Eval(*expr.args[0]);
    Operand right = Eval(*expr.args[1]);
    out.push_back(PendingComparison{expr.op, left, right});
  }
}

void Compiler::JumpOnTruth(const Expr& expr, bool jumpWhen, std::vector<int>& jumps,
                           const std::vector<PendingComparison>& comparisons, std::size_t& next) {
  if (expr.kind == ExprKind::Unary) {
    // Not emits no code of its own: its operand jumps on the opposite truth.
    JumpOnTruth(*expr.args[0], !jumpWhen, jumps, comparisons, next);
    return;
  }
  if (!IsComparison(expr.op)) {
    if ((expr.op == Operator::And) != jumpWhen) {
      // And jumping when false, Or jumping when true: either side alone decides.
      JumpOnTruth(*expr.args[0], jumpWhen, jumps, comparisons, next);
      JumpOnTruth(*expr.args[1], jumpWhen, jumps, comparisons, next);
    } else {
      // Both sides have to agree before the jump is taken. For a < b And c < d jumping on true, a
      // false first comparison skips the second one and lands behind it; otherwise the second
      // comparison alone decides.
      std::vector<int> skip;
      JumpOnTruth(*expr.args[0], !jumpWhen, skip, comparisons, next);
      JumpOnTruth(*expr.args[1], jumpWhen, jumps, comparisons, next);
      PatchAll(skip, Here());
    }
    return;
  }
  // Both branches above visit left before right and visit both, so each entry is taken exactly
  // once.
  const PendingComparison& comparison = comparisons[next++];
  JumpOnComparison(comparison.op, comparison.left, comparison.right, jumpWhen, jumps);
}

void Compiler::JumpOnComparison(Operator op, Operand left, Operand right, bool jumpWhen,
                                std::vector<int>& jumps) {
  // Strings have no compare-and-jump instructions, and two constants need no comparison at run
  // time. Both cases produce a value first and test that.
  if (!IsNumeric(left.type) || !IsNumeric(right.type) || (left.isConst && right.isConst)) {
    Operand value;
    // A String against a number is not folded either, and CompareOperands then reports the
    // mismatch.
    if (!Fold(op, left, right, value)) value = CompareOperands(op, left, right);
    JumpOnValue(value, jumpWhen, jumps);
  } else if (left.type == ValueType::Long && right.type == ValueType::Long) {
    JumpOnLongs(op, left, right, jumpWhen, jumps);
  } else {
    JumpOnDoubles(op, Convert(left, ValueType::Double), Convert(right, ValueType::Double), jumpWhen,
                  jumps);
  }
}

void Compiler::JumpOnLongs(Operator op, Operand left, Operand right, bool jumpWhen,
                           std::vector<int>& jumps) {
  // Longs are ordered, so "jump when true" is "jump unless" its negation.
  if (jumpWhen) op = Negated(op);
  // The instructions take a constant only on the right. Jumping when 5 < a is true goes through
  // two steps: negated it is 5 >= a, mirrored it is a <= 5, so the code is JumpUnlessLeK with a
  // and 5.
  if (left.isConst) {
    std::swap(left, right);
    op = Mirrored(op);
  }
  if (right.isConst) {
    Op code = op == Operator::Less        ? Op::JumpUnlessLtK
              : op == Operator::LessEq    ? Op::JumpUnlessLeK
              : op == Operator::Greater   ? Op::JumpUnlessGtK
              : op == Operator::GreaterEq ? Op::JumpUnlessGeK
              : op == Operator::Equal     ? Op::JumpUnlessEqK
                                          : Op::JumpUnlessNeK;
    // The -1 is a jump target not known yet. The caller patches it through the index that Emit
    // returns.
    jumps.push_back(Emit(code, left.slot, right.value.longValue, -1));
    return;
  }
  // With two slots the instructions cover only <, <=, = and <>, so the other two swap their sides.
  // The constant forms have all six, as their sides cannot be swapped.
  if (op == Operator::Greater || op == Operator::GreaterEq) {
    std::swap(left, right);
    op = Mirrored(op);
  }
  Op code = op == Operator::Less     ? Op::JumpUnlessLt
            : op == Operator::LessEq ? Op::JumpUnlessLe
            : op == Operator::Equal  ? Op::JumpUnlessEq
                                     : Op::JumpUnlessNe;
  jumps.push_back(Emit(code, left.slot, right.slot, -1));
}

void Compiler::JumpOnDoubles(Operator op, Operand left, Operand right, bool jumpWhen,
                             std::vector<int>& jumps) {
  // A NaN makes every comparison but <> false, so both senses have instructions of their own.
  if (left.isConst) {
    // Two constants have been dealt with by JumpOnComparison, so after the swap the left side is
    // in a slot.
    std::swap(left, right);
    op = Mirrored(op);
  }
  if (right.isConst) {
    // The first row jumps when the comparison fails, the second when it holds. If x is a NaN, x <
    // 1 is false and JumpUnlessLtDoubleK jumps as it should, whereas a jump on x >= 1 would not.
    static const Op withConstant[2][6] = {
        {Op::JumpUnlessEqDoubleK, Op::JumpUnlessNeDoubleK, Op::JumpUnlessLtDoubleK,
         Op::JumpUnlessGtDoubleK, Op::JumpUnlessLeDoubleK, Op::JumpUnlessGeDoubleK},
        {Op::JumpIfEqDoubleK, Op::JumpIfNeDoubleK, Op::JumpIfLtDoubleK, Op::JumpIfGtDoubleK,
         Op::JumpIfLeDoubleK, Op::JumpIfGeDoubleK}};
    // This needs the six comparisons to be consecutive enumerators in the order of the columns:
    // Equal, NotEqual, Less, Greater, LessEq, GreaterEq.
    int column = static_cast<int>(op) - static_cast<int>(Operator::Equal);
    jumps.push_back(Emit(withConstant[jumpWhen][column], left.slot,
                         DoubleConstant(right.value.doubleValue), -1));
    return;
  }
  if (op == Operator::Greater || op == Operator::GreaterEq) {
    std::swap(left, right);
    op = Mirrored(op);
  }
  static const Op bySlots[2][4] = {
      {Op::JumpUnlessEqDouble, Op::JumpUnlessNeDouble, Op::JumpUnlessLtDouble,
       Op::JumpUnlessLeDouble},
      {Op::JumpIfEqDouble, Op::JumpIfNeDouble, Op::JumpIfLtDouble, Op::JumpIfLeDouble}};
  int column = op == Operator::Equal      ? 0
               : op == Operator::NotEqual ? 1
               : op == Operator::Less     ? 2
                                          : 3;
  jumps.push_back(Emit(bySlots[jumpWhen][column], left.slot, right.slot, -1));
}

// Gives the comparison as a value, after converting both sides to a common type; two numbers
// become Doubles if either is one.
Operand Compiler::CompareOperands(Operator op, Operand left, Operand right) {
  bool leftString = left.type == ValueType::String, rightString = right.type == ValueType::String;
  if (leftString != rightString) {
    Error("type mismatch: " + Quoted(op) + " of " + TypeName(left.type) + " and " +
          TypeName(right.type));
    return Dummy(ValueType::Long);
  }
  ValueType type = leftString ? ValueType::String
                   : (left.type == ValueType::Double || right.type == ValueType::Double)
                       ? ValueType::Double
                       : ValueType::Long;
  left = Convert(left, type);
  right = Convert(right, type);
  int a = InSlot(left), b = InSlot(right);
  return CompareSlots(op, type, a, b);
}

// Any number other than 0 counts as true, so 2 and 0.5 do as well as -1.
void Compiler::JumpOnValue(Operand value, bool jumpWhen, std::vector<int>& jumps) {
  if (value.type == ValueType::String) {
    Error("type mismatch: a condition must be a number, not a String");
    return;
  }
  if (value.isConst) {
    bool truth =
        value.type == ValueType::Long ? value.value.longValue != 0 : value.value.doubleValue != 0;
    // A constant leaves nothing to test: it gives either an unconditional jump or no code at all.
    if (truth == jumpWhen) jumps.push_back(Emit(Op::Jump, -1));
    return;
  }
  Op code = value.type == ValueType::Long
                ? (jumpWhen ? Op::JumpIfNotZero : Op::JumpIfZero)
                : (jumpWhen ? Op::JumpIfNotZeroDouble : Op::JumpIfZeroDouble);
  jumps.push_back(Emit(code, value.slot, -1));
}

// Builds the callee's slots at the top of the caller's: a place for the result first, then the
// parameters in order, with numbers and Strings counted separately. The call is told only where
// the two rows begin.
Operand Compiler::CompileCall(const ProcEntry& entry, const std::vector<ExprPtr>& args) {
  const ProcDef& def = *entry.def;
  if (args.size() != def.params.size()) {
    Error("wrong number of arguments to " + def.spelling + ": " +
          std::to_string(def.params.size()) + " expected, " + std::to_string(args.size()) +
          " given");
    return Dummy(def.isFunction ? ValueTypeOfStorage(def.result) : ValueType::Long);
  }
  // An inlined call needs none of the slots below, so this is tried before any are taken.
  Operand inlined;
  if (TryInlineCall(def, args, inlined)) return inlined;
  int numberBase = current_->numberTop, stringBase = current_->stringTop;
  // A native call always gets a number slot for its result, whether or not it is a function.
  bool numericResult = def.isNative || (def.isFunction && def.result != ValueType::String);
  bool stringResult = !def.isNative && def.isFunction && def.result == ValueType::String;
  if (numericResult) NewNumber();
  if (stringResult) NewString();
  std::vector<int> slots;
  // All parameter slots are taken before the first argument is evaluated. Temporaries and nested
  // calls then lie above them, so the parameters stay next to each other and values already stored
  // are not overwritten.
  const std::vector<StorageType>& types = ParameterTypes(def);
  for (std::size_t i = 0; i < def.params.size(); ++i) {
    // A size of 0 stands for a String, which takes one String slot. Larger sizes take that many
    // number slots, of which slots keeps the first.
    int size = ParameterSlots(def.params[i], types[i]);
    slots.push_back(size == 0 ? NewString() : NewNumber());
    for (int k = 1; k < size; ++k) NewNumber();
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string what = "argument " + std::to_string(i + 1) + " of " + def.spelling;
    const Param& param = def.params[i];
    // These need more than a converted value, so PassArgument fills their slots.
    if (param.isArray || param.byRef || types[i].kind == StorageKind::Record) {
      PassArgument(param, types[i], *args[i], slots[i], what);
      continue;
    }
    Operand value = Eval(*args[i]);
    if ((value.type == ValueType::String) != (param.type == ValueType::String)) {
      Error("type mismatch: " + what + " is " + TypeName(value.type) + ", " + TypeName(param.type) +
            " is needed");
      // The remaining arguments are still checked, so one call can report several mismatches.
      continue;
    }
    value = Convert(value, param.type, what.c_str());
    // A Long is cut down to the narrow type on its way into the slot, so the callee finds a value
    // that fits its parameter.
    if (param.type == ValueType::Byte || param.type == ValueType::Short) {
      Emit(param.type == ValueType::Byte ? Op::MaskByte : Op::MaskShort, slots[i], InSlot(value));
      continue;
    }
    StoreInto(value, slots[i]);
  }
  Emit(def.isNative ? Op::CallNative : Op::Call, entry.index, numberBase, stringBase);
  // Everything above the result is released, arguments and temporaries alike. The result slot
  // stays taken until the caller of this function is done with it.
  current_->numberTop = numberBase + (numericResult ? 1 : 0);
  current_->stringTop = stringBase + (stringResult ? 1 : 0);
  Operand result;
  result.type = stringResult   ? ValueType::String
                : def.isNative ? ValueType::Long
                               : ValueTypeOfStorage(def.result);
  result.slot = stringResult ? stringBase : numberBase;
  result.isTemp = true;
  return result;
}

}  // namespace compiling
}  // namespace gxbasic
