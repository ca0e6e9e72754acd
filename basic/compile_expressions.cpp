// Expressions: constants folded, typed instructions chosen, conditions as fused jumps, calls.
#include <algorithm>
#include <cmath>

#include "basic/compiler_internal.h"
#include "basic/text_functions.h"

namespace gxbasic {
namespace compiling {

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
    case ExprKind::Member: {
      Place place = Resolve(expr);
      if (place.kind == Place::Kind::Invalid) return Dummy(ValueType::Long);
      return Load(place);
    }
  }
  return Dummy(ValueType::Long);
}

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
        if (symbol->isReference) return Load(Resolve(expr));
        return LoadScalar(*symbol);
    }
  }
  static const std::vector<ExprPtr> none;
  return EvalCallOrBuiltin(expr, none);
}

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
  if (CompileBuiltin(expr, dollar ? name.substr(0, name.size() - 1) : name, dollar, args, result))
    return result;
  Error(expr.spelling + " is not declared");
  return Dummy(ValueType::Long);
}

Operand Compiler::EvalUnary(const Expr& expr) {
  Operand operand = Eval(*expr.args[0]);
  if (expr.name == "+") {
    if (!IsNumeric(operand.type)) Error("type mismatch: unary + needs a number");
    return operand;
  }
  if (expr.name == "-") {
    if (operand.type == ValueType::String) {
      Error("type mismatch: unary - needs a number");
      return Dummy(ValueType::Long);
    }
    if (operand.isConst) {
      if (operand.type == ValueType::Long)
        return Const(std::int32_t(0u - std::uint32_t(operand.value.longValue)));
      return ConstDouble(-operand.value.doubleValue);
    }
    return EmitToTemp(operand.type, operand.type == ValueType::Long ? Op::NegLong : Op::NegDouble,
                      operand.slot);
  }
  // Not
  operand = Convert(operand, ValueType::Long, "the operand of Not");
  if (operand.isConst) return Const(~operand.value.longValue);
  return EmitToTemp(ValueType::Long, Op::NotLong, operand.slot);
}

bool Compiler::IsComparison(const std::string& op) {
  return op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=";
}

// Folds a binary operation of two constants; false when it must wait for run time.
bool Compiler::Fold(const std::string& op, const Operand& left, const Operand& right,
                    Operand& result) {
  if (!left.isConst || !right.isConst) return false;
  if (left.type == ValueType::String || right.type == ValueType::String) {
    if (left.type != right.type) return false;
    const std::string& a = left.value.stringValue;
    const std::string& b = right.value.stringValue;
    if (op == "&" || op == "+") {
      if (a.size() + b.size() > kMaxConstantStringBytes) {
        Error("a constant string longer than " + std::to_string(kMaxConstantStringBytes) +
              " bytes");
        result = ConstString("");
        return true;
      }
      result = ConstString(a + b);
      return true;
    }
    int order = a.compare(b);
    return FoldComparison(op, order, result);
  }
  if (op == "/" || op == "^" || left.type == ValueType::Double || right.type == ValueType::Double) {
    if (op == "\\" || op == "mod" || op == "and" || op == "or" || op == "xor") return false;
    double a = left.type == ValueType::Double ? left.value.doubleValue : left.value.longValue;
    double b = right.type == ValueType::Double ? right.value.doubleValue : right.value.longValue;
    if (op == "+")
      result = ConstDouble(a + b);
    else if (op == "-")
      result = ConstDouble(a - b);
    else if (op == "*")
      result = ConstDouble(a * b);
    else if (op == "/")
      result = ConstDouble(a / b);
    else if (op == "^")
      result = ConstDouble(std::pow(a, b));
    else if (IsComparison(op))
      return FoldComparison(op, a < b ? -1 : (a > b ? 1 : (a == b ? 0 : 2)), result);
    else
      return false;
    return true;
  }
  std::int32_t a = left.value.longValue, b = right.value.longValue;
  std::uint32_t ua = std::uint32_t(a), ub = std::uint32_t(b);
  if (op == "+")
    result = Const(std::int32_t(ua + ub));
  else if (op == "-")
    result = Const(std::int32_t(ua - ub));
  else if (op == "*")
    result = Const(std::int32_t(ua * ub));
  else if (op == "\\" || op == "mod") {
    if (b == 0) return false;
    if (b == -1)
      result = Const(op == "mod" ? 0 : std::int32_t(0u - ua));
    else
      result = Const(op == "mod" ? a % b : a / b);
  } else if (op == "and")
    result = Const(a & b);
  else if (op == "or")
    result = Const(a | b);
  else if (op == "xor")
    result = Const(a ^ b);
  else if (IsComparison(op))
    return FoldComparison(op, a < b ? -1 : (a > b ? 1 : 0), result);
  else
    return false;
  return true;
}

// order: -1, 0, 1, or 2 for unordered (NaN).
bool Compiler::FoldComparison(const std::string& op, int order, Operand& result) {
  bool value;
  if (order == 2)
    value = op == "<>";
  else if (op == "=")
    value = order == 0;
  else if (op == "<>")
    value = order != 0;
  else if (op == "<")
    value = order < 0;
  else if (op == ">")
    value = order > 0;
  else if (op == "<=")
    value = order <= 0;
  else
    value = order >= 0;
  result = Const(value ? -1 : 0);
  return true;
}

Operand Compiler::EvalBinary(const Expr& expr) {
  const std::string& op = expr.name;
  Operand left = Eval(*expr.args[0]);
  Operand right = Eval(*expr.args[1]);
  Operand folded;
  if (Fold(op, left, right, folded)) return folded;
  bool leftString = left.type == ValueType::String, rightString = right.type == ValueType::String;
  if (leftString || rightString) {
    if (!(leftString && rightString) || !(op == "&" || op == "+" || IsComparison(op))) {
      Error("type mismatch: " + std::string(op == "&" ? "&" : "'" + op + "'") + " of " +
            TypeName(left.type) + " and " + TypeName(right.type));
      return Dummy(IsComparison(op) ? ValueType::Long : left.type);
    }
    int a = InSlot(left), b = InSlot(right);
    if (op == "&" || op == "+") return EmitToTemp(ValueType::String, Op::Concat, a, b);
    return CompareSlots(op, ValueType::String, a, b);
  }
  if (op == "&") {
    Error("type mismatch: & joins Strings, not " + std::string(TypeName(left.type)) + " and " +
          TypeName(right.type));
    return Dummy(ValueType::String);
  }
  if (op == "\\" || op == "mod" || op == "and" || op == "or" || op == "xor") {
    left = Convert(left, ValueType::Long);
    right = Convert(right, ValueType::Long);
    if (Fold(op, left, right, folded)) return folded;
    if ((op == "\\" || op == "mod") && right.isConst && right.value.longValue != 0) {
      return EmitToTemp(ValueType::Long, op == "mod" ? Op::ModLongK : Op::DivLongK, InSlot(left),
                        right.value.longValue);
    }
    Op code = op == "\\"    ? Op::DivLong
              : op == "mod" ? Op::ModLong
              : op == "and" ? Op::AndLong
              : op == "or"  ? Op::OrLong
                            : Op::XorLong;
    int a = InSlot(left), b = InSlot(right);
    return EmitToTemp(ValueType::Long, code, a, b);
  }
  bool useDouble =
      op == "/" || op == "^" || left.type == ValueType::Double || right.type == ValueType::Double;
  if (IsComparison(op)) {
    ValueType type = useDouble ? ValueType::Double : ValueType::Long;
    left = Convert(left, type);
    right = Convert(right, type);
    int a = InSlot(left), b = InSlot(right);
    return CompareSlots(op, type, a, b);
  }
  if (!useDouble) {
    // Long + - *: immediate forms when one side is a constant.
    if (right.isConst || (left.isConst && op != "-")) {
      Operand& variable = right.isConst ? left : right;
      std::int32_t k = right.isConst ? right.value.longValue : left.value.longValue;
      Op code = op == "+" ? Op::AddLongK : op == "-" ? Op::SubLongK : Op::MulLongK;
      return EmitToTemp(ValueType::Long, code, InSlot(variable), k);
    }
    Op code = op == "+" ? Op::AddLong : op == "-" ? Op::SubLong : Op::MulLong;
    int a = InSlot(left), b = InSlot(right);
    return EmitToTemp(ValueType::Long, code, a, b);
  }
  left = Convert(left, ValueType::Double);
  right = Convert(right, ValueType::Double);
  if (Fold(op, left, right, folded)) return folded;
  Op code = op == "+"   ? Op::AddDouble
            : op == "-" ? Op::SubDouble
            : op == "*" ? Op::MulDouble
            : op == "/" ? Op::DivDouble
                        : Op::PowDouble;
  int a = InSlot(left), b = InSlot(right);
  return EmitToTemp(ValueType::Double, code, a, b);
}

Operand Compiler::CompareSlots(const std::string& op, ValueType type, int a, int b) {
  static const Op codes[3][4] = {{Op::EqLong, Op::NeLong, Op::LtLong, Op::LeLong},
                                 {Op::EqDouble, Op::NeDouble, Op::LtDouble, Op::LeDouble},
                                 {Op::EqString, Op::NeString, Op::LtString, Op::LeString}};
  int row = type == ValueType::Long ? 0 : type == ValueType::Double ? 1 : 2;
  if (op == ">" || op == ">=") std::swap(a, b);
  int column = op == "=" ? 0 : op == "<>" ? 1 : (op == "<" || op == ">") ? 2 : 3;
  return EmitToTemp(ValueType::Long, codes[row][column], a, b);
}

// Emits jumps taken when the condition's truth equals jumpWhen; adds them to jumps.
void Compiler::CompileCondition(const Expr& expr, bool jumpWhen, std::vector<int>& jumps) {
  int numberMark = current_->numberTop, stringMark = current_->stringTop;
  if (expr.kind == ExprKind::Binary && IsComparison(expr.name)) {
    Operand left = Eval(*expr.args[0]);
    Operand right = Eval(*expr.args[1]);
    if (left.type == ValueType::Long && right.type == ValueType::Long &&
        !(left.isConst && right.isConst)) {
      std::string op = expr.name;
      if (jumpWhen) {
        op = op == "<"    ? ">="
             : op == "<=" ? ">"
             : op == ">"  ? "<="
             : op == ">=" ? "<"
             : op == "="  ? "<>"
                          : "=";
      }
      if (left.isConst) {
        std::swap(left, right);
        op = op == "<" ? ">" : op == ">" ? "<" : op == "<=" ? ">=" : op == ">=" ? "<=" : op;
      }
      if (right.isConst) {
        Op code = op == "<"    ? Op::JumpUnlessLtK
                  : op == "<=" ? Op::JumpUnlessLeK
                  : op == ">"  ? Op::JumpUnlessGtK
                  : op == ">=" ? Op::JumpUnlessGeK
                  : op == "="  ? Op::JumpUnlessEqK
                               : Op::JumpUnlessNeK;
        jumps.push_back(Emit(code, left.slot, right.value.longValue, -1));
      } else {
        if (op == ">" || op == ">=") {
          std::swap(left, right);
          op = op == ">" ? "<" : "<=";
        }
        Op code = op == "<"    ? Op::JumpUnlessLt
                  : op == "<=" ? Op::JumpUnlessLe
                  : op == "="  ? Op::JumpUnlessEq
                               : Op::JumpUnlessNe;
        jumps.push_back(Emit(code, left.slot, right.slot, -1));
      }
      current_->numberTop = numberMark;
      current_->stringTop = stringMark;
      return;
    }
    Operand value;
    if (!Fold(expr.name, left, right, value)) {
      // Reuse the general path on the operands already evaluated.
      value = CompareOperands(expr.name, left, right);
    }
    JumpOnValue(value, jumpWhen, jumps);
  } else {
    JumpOnValue(Eval(expr), jumpWhen, jumps);
  }
  current_->numberTop = numberMark;
  current_->stringTop = stringMark;
}

Operand Compiler::CompareOperands(const std::string& op, Operand left, Operand right) {
  bool leftString = left.type == ValueType::String, rightString = right.type == ValueType::String;
  if (leftString != rightString) {
    Error("type mismatch: '" + op + "' of " + TypeName(left.type) + " and " + TypeName(right.type));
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

void Compiler::JumpOnValue(Operand value, bool jumpWhen, std::vector<int>& jumps) {
  if (value.type == ValueType::String) {
    Error("type mismatch: a condition must be a number, not a String");
    return;
  }
  if (value.isConst) {
    bool truth =
        value.type == ValueType::Long ? value.value.longValue != 0 : value.value.doubleValue != 0;
    if (truth == jumpWhen) jumps.push_back(Emit(Op::Jump, -1));
    return;
  }
  Op code = value.type == ValueType::Long
                ? (jumpWhen ? Op::JumpIfNotZero : Op::JumpIfZero)
                : (jumpWhen ? Op::JumpIfNotZeroDouble : Op::JumpIfZeroDouble);
  jumps.push_back(Emit(code, value.slot, -1));
}

Operand Compiler::CompileCall(const ProcEntry& entry, const std::vector<ExprPtr>& args) {
  const ProcDef& def = *entry.def;
  if (args.size() != def.params.size()) {
    Error("wrong number of arguments to " + def.spelling + ": " +
          std::to_string(def.params.size()) + " expected, " + std::to_string(args.size()) +
          " given");
    return Dummy(def.isFunction ? ValueTypeOfStorage(def.result) : ValueType::Long);
  }
  int numberBase = current_->numberTop, stringBase = current_->stringTop;
  bool numericResult = def.isNative || (def.isFunction && def.result != ValueType::String);
  bool stringResult = !def.isNative && def.isFunction && def.result == ValueType::String;
  if (numericResult) NewNumber();
  if (stringResult) NewString();
  std::vector<int> slots;
  const std::vector<StorageType>& types = ParameterTypes(def);
  for (std::size_t i = 0; i < def.params.size(); ++i) {
    int size = ParameterSlots(def.params[i], types[i]);
    slots.push_back(size == 0 ? NewString() : NewNumber());
    for (int k = 1; k < size; ++k) NewNumber();
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string what = "argument " + std::to_string(i + 1) + " of " + def.spelling;
    const Param& param = def.params[i];
    if (param.isArray || param.byRef || types[i].kind == StorageKind::Record) {
      PassArgument(param, types[i], *args[i], slots[i], what);
      continue;
    }
    Operand value = Eval(*args[i]);
    if ((value.type == ValueType::String) != (param.type == ValueType::String)) {
      Error("type mismatch: " + what + " is " + TypeName(value.type) + ", " + TypeName(param.type) +
            " is needed");
      continue;
    }
    value = Convert(value, param.type, what.c_str());
    if (param.type == ValueType::Byte || param.type == ValueType::Short) {
      Emit(param.type == ValueType::Byte ? Op::MaskByte : Op::MaskShort, slots[i], InSlot(value));
      continue;
    }
    StoreInto(value, slots[i]);
  }
  Emit(def.isNative ? Op::CallNative : Op::Call, entry.index, numberBase, stringBase);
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
