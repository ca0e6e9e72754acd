// The built-in functions: argument checks, folding of constant arguments, their instructions.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "basic/compiler_internal.h"
#include "basic/text_functions.h"

namespace gxbasic {
namespace compiling {

bool Compiler::CheckCount(const Expr& expr, const std::vector<ExprPtr>& args, std::size_t low,
                          std::size_t high) {
  if (args.size() >= low && args.size() <= high) return true;
  Error("wrong number of arguments to " + expr.spelling + ": " +
        (low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high)) +
        " expected, " + std::to_string(args.size()) + " given");
  return false;
}

Operand Compiler::StringArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args) {
  Operand value = Eval(*args[i]);
  if (value.type != ValueType::String) {
    Error("type mismatch: argument " + std::to_string(i + 1) + " of " + expr.spelling + " is " +
          TypeName(value.type) + ", String is needed");
    return Dummy(ValueType::String);
  }
  return value;
}

Operand Compiler::NumberArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args) {
  Operand value = Eval(*args[i]);
  if (value.type == ValueType::String) {
    Error("type mismatch: argument " + std::to_string(i + 1) + " of " + expr.spelling +
          " is String, a number is needed");
    return Dummy(ValueType::Long);
  }
  return value;
}

Operand Compiler::LongArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args) {
  std::string what = "argument " + std::to_string(i + 1) + " of " + expr.spelling;
  return Convert(NumberArg(expr, i, args), ValueType::Long, what.c_str());
}

// Places operands in consecutive new slots (for instructions that read b and b+1).
int Compiler::Consecutive(ValueType type, std::vector<Operand> operands) {
  int first = -1;
  std::vector<int> slots;
  for (std::size_t i = 0; i < operands.size(); ++i) slots.push_back(NewSlot(type));
  first = slots[0];
  for (std::size_t i = 0; i < operands.size(); ++i) {
    if (operands[i].isConst) {
      LoadConstant(operands[i].value, slots[i]);
    } else {
      Emit(type == ValueType::String ? Op::MoveString : Op::MoveNumber, slots[i], operands[i].slot);
    }
  }
  return first;
}

bool Compiler::CompileBuiltin(const Expr& expr, const std::string& name, bool dollar,
                              const std::vector<ExprPtr>& args, Operand& result) {
  static const char* const stringNames[] = {"left", "right", "mid",    "ucase",  "lcase",
                                            "trim", "ltrim", "rtrim",  "chr",    "str",
                                            "hex",  "space", "string", "command"};
  bool returnsString =
      std::find_if(std::begin(stringNames), std::end(stringNames),
                   [&](const char* n) { return name == n; }) != std::end(stringNames);
  if (dollar && !returnsString) return false;
  const ValueType S = ValueType::String, L = ValueType::Long, D = ValueType::Double;
  auto unaryString = [&](Op op) {
    if (!CheckCount(expr, args, 1, 1)) return Dummy(S);
    Operand s = StringArg(expr, 0, args);
    if (s.isConst && (op == Op::UCase || op == Op::LCase)) {
      std::string text = s.value.stringValue;
      for (char& c : text) {
        if (op == Op::UCase && c >= 'a' && c <= 'z') c = char(c - 32);
        if (op == Op::LCase && c >= 'A' && c <= 'Z') c = char(c + 32);
      }
      return ConstString(text);
    }
    return EmitToTemp(S, op, InSlot(s));
  };
  if (name == "len") {
    if (!CheckCount(expr, args, 1, 1)) {
      result = Dummy(L);
      return true;
    }
    Operand s = StringArg(expr, 0, args);
    result = s.isConst ? Const(std::int32_t(s.value.stringValue.size()))
                       : EmitToTemp(L, Op::Len, InSlot(s));
  } else if (name == "left" || name == "right") {
    if (!CheckCount(expr, args, 2, 2)) {
      result = Dummy(S);
      return true;
    }
    Operand s = StringArg(expr, 0, args);
    Operand n = LongArg(expr, 1, args);
    int a = InSlot(s), b = InSlot(n);
    result = EmitToTemp(S, name == "left" ? Op::Left : Op::Right, a, b);
  } else if (name == "mid") {
    if (!CheckCount(expr, args, 2, 3)) {
      result = Dummy(S);
      return true;
    }
    Operand s = StringArg(expr, 0, args);
    int a = InSlot(s);
    if (args.size() == 2) {
      Operand start = LongArg(expr, 1, args);
      result = EmitToTemp(S, Op::Mid2, a, InSlot(start));
    } else {
      Operand start = LongArg(expr, 1, args);
      Operand count = LongArg(expr, 2, args);
      int first = Consecutive(L, {start, count});
      result = EmitToTemp(S, Op::Mid3, a, first);
    }
  } else if (name == "instr") {
    if (!CheckCount(expr, args, 2, 3)) {
      result = Dummy(L);
      return true;
    }
    if (args.size() == 2) {
      Operand s = StringArg(expr, 0, args), find = StringArg(expr, 1, args);
      result = EmitToTemp(L, Op::InStr2, Consecutive(S, {s, find}));
    } else {
      Operand start = LongArg(expr, 0, args);
      Operand s = StringArg(expr, 1, args), find = StringArg(expr, 2, args);
      int startSlot = InSlot(start);
      result = EmitToTemp(L, Op::InStr3, Consecutive(S, {s, find}), startSlot);
    }
  } else if (name == "ucase") {
    result = unaryString(Op::UCase);
  } else if (name == "lcase") {
    result = unaryString(Op::LCase);
  } else if (name == "trim") {
    result = unaryString(Op::Trim);
  } else if (name == "ltrim") {
    result = unaryString(Op::LTrim);
  } else if (name == "rtrim") {
    result = unaryString(Op::RTrim);
  } else if (name == "chr") {
    if (!CheckCount(expr, args, 1, 1)) {
      result = Dummy(S);
      return true;
    }
    Operand n = LongArg(expr, 0, args);
    if (n.isConst && n.value.longValue >= 0 && n.value.longValue <= 255) {
      result = ConstString(std::string(1, char(n.value.longValue)));
    } else {
      result = EmitToTemp(S, Op::Chr, InSlot(n));
    }
  } else if (name == "asc") {
    if (!CheckCount(expr, args, 1, 1)) {
      result = Dummy(L);
      return true;
    }
    Operand s = StringArg(expr, 0, args);
    if (s.isConst && !s.value.stringValue.empty()) {
      result = Const(static_cast<unsigned char>(s.value.stringValue[0]));
    } else {
      result = EmitToTemp(L, Op::Asc, InSlot(s));
    }
  } else if (name == "str") {
    if (!CheckCount(expr, args, 1, 1)) {
      result = Dummy(S);
      return true;
    }
    Operand n = NumberArg(expr, 0, args);
    if (n.isConst) {
      result = ConstString(n.type == L ? FormatLong(n.value.longValue)
                                       : FormatDouble(n.value.doubleValue));
    } else {
      result = EmitToTemp(S, n.type == L ? Op::StrLong : Op::StrDouble, n.slot);
    }
  } else if (name == "val") {
    if (!CheckCount(expr, args, 1, 1)) {
      result = Dummy(D);
      return true;
    }
    Operand s = StringArg(expr, 0, args);
    result =
        s.isConst ? ConstDouble(ParseVal(s.value.stringValue)) : EmitToTemp(D, Op::Val, InSlot(s));
  } else if (name == "hex") {
    if (!CheckCount(expr, args, 1, 1)) {
      result = Dummy(S);
      return true;
    }
    Operand n = LongArg(expr, 0, args);
    result = n.isConst ? ConstString(FormatHex(n.value.longValue)) : EmitToTemp(S, Op::Hex, n.slot);
  } else if (name == "space") {
    if (!CheckCount(expr, args, 1, 1)) {
      result = Dummy(S);
      return true;
    }
    Operand n = LongArg(expr, 0, args);
    result = EmitToTemp(S, Op::Space, InSlot(n));
  } else if (name == "string") {
    if (!CheckCount(expr, args, 2, 2)) {
      result = Dummy(S);
      return true;
    }
    Operand n = LongArg(expr, 0, args);
    Operand s = StringArg(expr, 1, args);
    int a = InSlot(n), b = InSlot(s);
    result = EmitToTemp(S, Op::StringOf, a, b);
  } else if (name == "abs" || name == "sgn" || name == "int" || name == "fix" || name == "sqr" ||
             name == "clng" || name == "cdbl") {
    if (!CheckCount(expr, args, 1, 1)) {
      result = Dummy(L);
      return true;
    }
    Operand n = NumberArg(expr, 0, args);
    result = CompileNumeric(name, n);
  } else if (name == "timer" || name == "commandcount") {
    if (!CheckCount(expr, args, 0, 0)) {
      result = Dummy(L);
      return true;
    }
    result = name == "timer" ? EmitToTemp(D, Op::Timer) : EmitToTemp(L, Op::CommandCount);
  } else if (name == "command") {
    if (!CheckCount(expr, args, 1, 1)) {
      result = Dummy(S);
      return true;
    }
    Operand n = LongArg(expr, 0, args);
    result = EmitToTemp(S, Op::Command, InSlot(n));
  } else if (name == "varptr") {
    if (!CheckCount(expr, args, 1, 1)) {
      result = Dummy(L);
      return true;
    }
    result = CompileVarPtr(*args[0]);
  } else if (name == "sizeof") {
    result = CheckCount(expr, args, 1, 1) ? CompileSizeOf(expr, args) : Dummy(L);
  } else if (name == "lbound" || name == "ubound") {
    result = CheckCount(expr, args, 1, 2) ? CompileBound(expr, args, name == "lbound") : Dummy(L);
  } else {
    return false;
  }
  return true;
}

Operand Compiler::CompileNumeric(const std::string& name, Operand n) {
  const ValueType L = ValueType::Long, D = ValueType::Double;
  if (name == "clng") return Convert(n, L);
  if (name == "cdbl") return Convert(n, D);
  if (name == "sqr") {
    n = Convert(n, D);
    if (n.isConst && n.value.doubleValue >= 0) return ConstDouble(std::sqrt(n.value.doubleValue));
    return EmitToTemp(D, Op::Sqr, InSlot(n));
  }
  if (name == "sgn") {
    if (n.isConst) {
      double v = n.type == L ? n.value.longValue : n.value.doubleValue;
      return Const(v > 0 ? 1 : v < 0 ? -1 : 0);
    }
    return EmitToTemp(L, n.type == L ? Op::SgnLong : Op::SgnDouble, n.slot);
  }
  if (name == "abs") {
    if (n.isConst) {
      if (n.type == L)
        return Const(n.value.longValue < 0 ? std::int32_t(0u - std::uint32_t(n.value.longValue))
                                           : n.value.longValue);
      return ConstDouble(std::fabs(n.value.doubleValue));
    }
    return EmitToTemp(n.type, n.type == L ? Op::AbsLong : Op::AbsDouble, n.slot);
  }
  // Int and Fix keep a Long as it is.
  if (n.type == L) return n;
  if (n.isConst) {
    return ConstDouble(name == "int" ? std::floor(n.value.doubleValue)
                                     : std::trunc(n.value.doubleValue));
  }
  return EmitToTemp(D, name == "int" ? Op::Floor : Op::Truncate, n.slot);
}

Operand Compiler::CompileVarPtr(const Expr& target) {
  Place place = Resolve(target);
  if (place.kind == Place::Kind::Invalid) {
    if (!place.reported) Error("VarPtr needs a Long, Double or Byte variable or array element");
    return Dummy(ValueType::Long);
  }
  return CompileVarPtrPlace(place);
}

}  // namespace compiling
}  // namespace gxbasic
