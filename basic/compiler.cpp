#include "basic/compiler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "basic/text_functions.h"

namespace gxbasic {
namespace {

struct Constant {
  ValueType type = ValueType::Long;
  std::int32_t longValue = 0;
  double doubleValue = 0;
  std::string stringValue;
};

// Where a value is: a constant not yet loaded, or a slot of the current frame.
struct Operand {
  ValueType type = ValueType::Long;  // Long, Double or String
  bool isConst = false;
  Constant value;
  int slot = -1;
  bool isTemp = false;
  int producer = -1;  // the instruction that wrote this temp, while it is the last one
};

struct Symbol {
  enum class Kind { Scalar, Array, Constant } kind = Kind::Scalar;
  ValueType type = ValueType::Long;
  bool global = false;
  int slot = 0;
  Constant value;
  std::string spelling;
};

struct ProcEntry {
  const ProcDef* def = nullptr;
  int index = 0;  // into procedures, or into natives for a native one
};

struct LoopContext {
  bool isFor = false;
  std::vector<int> exits;
};

struct FunctionState {
  const ProcDef* def = nullptr;  // null at the top level
  std::vector<Instruction> code;
  std::vector<SourceLine> lines;
  int numberTop = 0, stringTop = 0, numberMax = 0, stringMax = 0;
  std::unordered_map<std::string, Symbol> locals;
  std::unordered_map<const DeclItem*, int> slots;  // assigned before the body is compiled
  std::vector<LoopContext> loops;
};

std::string ProgramTitle(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool IsNumeric(ValueType type) { return type != ValueType::String; }
ValueType ValueTypeOfStorage(ValueType type) {
  return type == ValueType::Byte ? ValueType::Long : type;
}
const char* TypeName(ValueType type) {
  switch (type) {
    case ValueType::Long:
      return "Long";
    case ValueType::Double:
      return "Double";
    case ValueType::String:
      return "String";
    default:
      return "Byte";
  }
}

bool WritesOperandA(Op op) {
  switch (op) {
    case Op::Halt:
    case Op::EndProgram:
    case Op::SetGlobalNumber:
    case Op::SetGlobalString:
    case Op::Jump:
    case Op::JumpIfZero:
    case Op::JumpIfNotZero:
    case Op::JumpIfZeroDouble:
    case Op::JumpIfNotZeroDouble:
    case Op::JumpUnlessLt:
    case Op::JumpUnlessLe:
    case Op::JumpUnlessEq:
    case Op::JumpUnlessNe:
    case Op::JumpUnlessLtK:
    case Op::JumpUnlessLeK:
    case Op::JumpUnlessGtK:
    case Op::JumpUnlessGeK:
    case Op::JumpUnlessEqK:
    case Op::JumpUnlessNeK:
    case Op::ForCheckLong:
    case Op::ForCheckDouble:
    case Op::ForTestLong:
    case Op::ForLoopLong:
    case Op::ForLoopLongOne:
    case Op::ForTestDouble:
    case Op::ForLoopDouble:
    case Op::Append:
    case Op::NewArray:
    case Op::SetElementLong:
    case Op::SetElementDouble:
    case Op::SetElementByte:
    case Op::SetElementString:
    case Op::Call:
    case Op::Return:
    case Op::CallNative:
    case Op::PrintLong:
    case Op::PrintDouble:
    case Op::PrintString:
    case Op::PrintTab:
    case Op::PrintNewline:
    case Op::MsgBox:
      return false;
    default:
      return true;
  }
}

bool ResultIsString(Op op) {
  switch (op) {
    case Op::LoadString:
    case Op::MoveString:
    case Op::GetGlobalString:
    case Op::Concat:
    case Op::GetElementString:
    case Op::Left:
    case Op::Right:
    case Op::Mid2:
    case Op::Mid3:
    case Op::UCase:
    case Op::LCase:
    case Op::Trim:
    case Op::LTrim:
    case Op::RTrim:
    case Op::Chr:
    case Op::StrLong:
    case Op::StrDouble:
    case Op::Hex:
    case Op::Space:
    case Op::StringOf:
    case Op::Command:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The field of a jump instruction that holds its target, or null.
std::int32_t* JumpTarget(Instruction& ins) {
  switch (ins.op) {
    case Op::Jump:
      return &ins.a;
    case Op::JumpIfZero:
    case Op::JumpIfNotZero:
    case Op::JumpIfZeroDouble:
    case Op::JumpIfNotZeroDouble:
      return &ins.b;
    case Op::JumpUnlessLt:
    case Op::JumpUnlessLe:
    case Op::JumpUnlessEq:
    case Op::JumpUnlessNe:
    case Op::JumpUnlessLtK:
    case Op::JumpUnlessLeK:
    case Op::JumpUnlessGtK:
    case Op::JumpUnlessGeK:
    case Op::JumpUnlessEqK:
    case Op::JumpUnlessNeK:
    case Op::ForTestLong:
    case Op::ForLoopLong:
    case Op::ForLoopLongOne:
    case Op::ForTestDouble:
    case Op::ForLoopDouble:
      return &ins.c;
    default:
      return nullptr;
  }
}

namespace {

class Compiler {
 public:
  Compiler(const SyntaxTree& tree, std::vector<Diagnostic>& errors)
      : tree_(tree), errors_(errors), program_(std::make_shared<CompiledProgram>()) {}

  std::shared_ptr<CompiledProgram> Run() {
    program_->files = tree_.files;
    program_->title = ProgramTitle(tree_.files.empty() ? std::string() : tree_.files[0]);
    program_->procedures.emplace_back();
    program_->procedures[0].name = "the program";
    CollectProcedures();
    FunctionState main;
    current_ = &main;
    AssignSlots(tree_.statements, main);
    CompileBlock(tree_.statements);
    Emit(Op::Halt);
    program_->procedures[0].numberSlots = main.numberMax;
    program_->procedures[0].stringSlots = main.stringMax;
    Append(main, 0);
    for (auto& pending : compiled_) {
      program_->procedures[pending.first].entry = std::int32_t(program_->code.size());
      Append(*pending.second, pending.first);
    }
    if (errorCount_ > 0) return nullptr;
    return program_;
  }

 private:
  // ---- errors and emission ----
  void Error(const std::string& message) {
    ++errorCount_;
    errors_.push_back(Diagnostic{tree_.files[statementFile_], statementLine_, message});
  }

  int Emit(Op op, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0) {
    current_->code.push_back(Instruction{op, a, b, c});
    current_->lines.push_back(SourceLine{statementFile_, statementLine_});
    return int(current_->code.size()) - 1;
  }
  int Here() const { return int(current_->code.size()); }
  void PatchTo(int instruction, int target) {
    *JumpTarget(current_->code[std::size_t(instruction)]) = target;
  }
  void PatchAll(const std::vector<int>& jumps, int target) {
    for (int jump : jumps) PatchTo(jump, target);
  }

  void Append(FunctionState& state, int procedure) {
    std::int32_t base = std::int32_t(program_->code.size());
    for (Instruction ins : state.code) {
      if (std::int32_t* target = JumpTarget(ins)) *target += base;
      program_->code.push_back(ins);
    }
    program_->lines.insert(program_->lines.end(), state.lines.begin(), state.lines.end());
    (void)procedure;
  }

  int NewNumber() {
    int slot = current_->numberTop++;
    current_->numberMax = std::max(current_->numberMax, current_->numberTop);
    return slot;
  }
  int NewString() {
    int slot = current_->stringTop++;
    current_->stringMax = std::max(current_->stringMax, current_->stringTop);
    return slot;
  }
  int NewSlot(ValueType type) { return type == ValueType::String ? NewString() : NewNumber(); }

  Operand Temp(ValueType type, int producer) {
    Operand operand;
    operand.type = type;
    operand.slot = NewSlot(type);
    operand.isTemp = true;
    operand.producer = producer;
    return operand;
  }
  // An operand written by instruction `op` into a new temp.
  Operand EmitToTemp(ValueType type, Op op, std::int32_t b = 0, std::int32_t c = 0) {
    int slot = NewSlot(type);
    int at = Emit(op, slot, b, c);
    Operand operand;
    operand.type = type;
    operand.slot = slot;
    operand.isTemp = true;
    operand.producer = at;
    return operand;
  }
  Operand Dummy(ValueType type) { return Temp(type, -1); }

  static Operand Const(std::int32_t value) {
    Operand operand;
    operand.isConst = true;
    operand.type = operand.value.type = ValueType::Long;
    operand.value.longValue = value;
    return operand;
  }
  static Operand ConstDouble(double value) {
    Operand operand;
    operand.isConst = true;
    operand.type = operand.value.type = ValueType::Double;
    operand.value.doubleValue = value;
    return operand;
  }
  static Operand ConstString(std::string value) {
    Operand operand;
    operand.isConst = true;
    operand.type = operand.value.type = ValueType::String;
    operand.value.stringValue = std::move(value);
    return operand;
  }

  int DoubleConstant(double value) {
    for (std::size_t i = 0; i < program_->doubles.size(); ++i) {
      if (std::memcmp(&program_->doubles[i], &value, sizeof value) == 0) return int(i);
    }
    program_->doubles.push_back(value);
    return int(program_->doubles.size()) - 1;
  }
  int StringConstant(const std::string& value) {
    auto found = stringConstants_.find(value);
    if (found != stringConstants_.end()) return found->second;
    program_->strings.push_back(value);
    int index = int(program_->strings.size()) - 1;
    stringConstants_.emplace(value, index);
    return index;
  }

  void LoadConstant(const Constant& value, int slot) {
    switch (value.type) {
      case ValueType::Double:
        Emit(Op::LoadDouble, slot, DoubleConstant(value.doubleValue));
        break;
      case ValueType::String:
        Emit(Op::LoadString, slot, StringConstant(value.stringValue));
        break;
      default:
        Emit(Op::LoadLong, slot, value.longValue);
        break;
    }
  }

  // The operand in a slot (constants are loaded into a temp).
  int InSlot(Operand& operand) {
    if (operand.isConst) {
      int slot = NewSlot(operand.type);
      LoadConstant(operand.value, slot);
      operand.isConst = false;
      operand.slot = slot;
      operand.isTemp = true;
      operand.producer = Here() - 1;
    }
    return operand.slot;
  }

  // Converts between Long and Double; a String on one side only is a type mismatch.
  Operand Convert(Operand operand, ValueType want, const char* what = nullptr) {
    want = ValueTypeOfStorage(want);
    if (operand.type == want) return operand;
    if (!IsNumeric(operand.type) || !IsNumeric(want)) {
      Error(std::string("type mismatch: ") + (what ? what : "the value") + " is " +
            TypeName(operand.type) + ", " + TypeName(want) + " is needed");
      return Dummy(want);
    }
    if (want == ValueType::Double) {
      if (operand.isConst) return ConstDouble(double(operand.value.longValue));
      return EmitToTemp(ValueType::Double, Op::LongToDouble, operand.slot);
    }
    std::int32_t rounded;
    if (operand.isConst && RoundToLong(operand.value.doubleValue, rounded)) return Const(rounded);
    int slot = InSlot(operand);
    return EmitToTemp(ValueType::Long, Op::DoubleToLong, slot);
  }

  // Puts an operand (of the slot's type already) into a given slot.
  void StoreInto(const Operand& operand, int slot) {
    if (operand.isConst) {
      LoadConstant(operand.value, slot);
      return;
    }
    if (operand.slot == slot) return;
    if (operand.isTemp && operand.producer >= 0 && operand.producer == Here() - 1 &&
        WritesOperandA(current_->code.back().op) &&
        ResultIsString(current_->code.back().op) == (operand.type == ValueType::String)) {
      current_->code.back().a = slot;
      return;
    }
    Emit(operand.type == ValueType::String ? Op::MoveString : Op::MoveNumber, slot, operand.slot);
  }

  // ---- symbols ----
  void CollectProcedures() {
    for (const auto& stmt : tree_.statements) {
      if (stmt->kind != StmtKind::Procedure) continue;
      const ProcDef& def = *stmt->procedure;
      SetStatement(*stmt);
      if (procedures_.count(def.name)) {
        Error(def.spelling + " is already declared");
        continue;
      }
      ProcEntry entry;
      entry.def = &def;
      if (def.isNative) {
        entry.index = int(program_->natives.size());
        NativeInfo info;
        info.name = def.spelling;
        info.library = def.library;
        info.symbol = def.symbol;
        info.isFunction = def.isFunction;
        for (const Param& param : def.params) info.params.push_back(param.type);
        program_->natives.push_back(info);
      } else {
        entry.index = int(program_->procedures.size());
        ProcedureInfo info;
        info.name = def.spelling;
        program_->procedures.push_back(info);
      }
      procedures_.emplace(def.name, entry);
    }
  }

  // Every declaration of a frame gets its slot before the code, so locals declared inside a
  // block keep their slot while temps come and go above them.
  void AssignSlots(const Block& block, FunctionState& state) {
    for (const auto& stmt : block) {
      switch (stmt->kind) {
        case StmtKind::Declare:
          for (const DeclItem& item : stmt->items) {
            bool isString = stmt->declType == ValueType::String && !item.isArray;
            int slot = isString ? state.stringTop++ : state.numberTop++;
            state.slots[&item] = slot;
          }
          break;
        case StmtKind::If:
          for (const IfArm& arm : stmt->arms) AssignSlots(arm.body, state);
          break;
        case StmtKind::Select:
          for (const CaseArm& arm : stmt->cases) AssignSlots(arm.body, state);
          break;
        case StmtKind::For:
        case StmtKind::While:
        case StmtKind::Do:
          AssignSlots(stmt->body, state);
          break;
        default:
          break;
      }
    }
    state.numberMax = std::max(state.numberMax, state.numberTop);
    state.stringMax = std::max(state.stringMax, state.stringTop);
  }

  const Symbol* Lookup(const std::string& name) {
    if (current_->def) {
      auto local = current_->locals.find(name);
      if (local != current_->locals.end()) return &local->second;
    }
    auto global = globals_.find(name);
    return global == globals_.end() ? nullptr : &global->second;
  }
  bool InFrame(const Symbol& symbol) const { return !symbol.global || current_->def == nullptr; }

  bool Declare(const std::string& name, const std::string& spelling, Symbol symbol) {
    auto& scope = current_->def ? current_->locals : globals_;
    if (scope.count(name)) {
      Error(spelling + " is already declared");
      return false;
    }
    if (procedures_.count(name)) {
      Error(spelling + " is already declared as a procedure");
      return false;
    }
    symbol.global = current_->def == nullptr;
    symbol.spelling = spelling;
    scope.emplace(name, symbol);
    return true;
  }

  // ---- variables ----
  Operand LoadScalar(const Symbol& symbol) {
    ValueType type = ValueTypeOfStorage(symbol.type);
    if (InFrame(symbol)) {
      Operand operand;
      operand.type = type;
      operand.slot = symbol.slot;
      return operand;
    }
    return EmitToTemp(type, type == ValueType::String ? Op::GetGlobalString : Op::GetGlobalNumber,
                      symbol.slot);
  }

  void StoreScalar(const Symbol& symbol, Operand value) {
    value = Convert(value, symbol.type, "the value");
    if (symbol.type == ValueType::Byte) {
      int source = InSlot(value);
      if (InFrame(symbol)) {
        Emit(Op::MaskByte, symbol.slot, source);
      } else {
        int temp = NewNumber();
        Emit(Op::MaskByte, temp, source);
        Emit(Op::SetGlobalNumber, symbol.slot, temp);
      }
      return;
    }
    if (InFrame(symbol)) {
      StoreInto(value, symbol.slot);
      return;
    }
    int source = InSlot(value);
    Emit(symbol.type == ValueType::String ? Op::SetGlobalString : Op::SetGlobalNumber, symbol.slot,
         source);
  }

  int ArraySlot(const Symbol& symbol) {
    if (InFrame(symbol)) return symbol.slot;
    int temp = NewNumber();
    Emit(Op::GetGlobalNumber, temp, symbol.slot);
    return temp;
  }

  int IndexSlot(const Expr& index) {
    Operand operand = Convert(Eval(index), ValueType::Long, "an index");
    return InSlot(operand);
  }

  // ---- expressions ----
  Operand Eval(const Expr& expr) {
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
    }
    return Dummy(ValueType::Long);
  }

  Operand EvalName(const Expr& expr) {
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
          return LoadScalar(*symbol);
      }
    }
    static const std::vector<ExprPtr> none;
    return EvalCallOrBuiltin(expr, none);
  }

  Operand EvalIndex(const Expr& expr) {
    if (const Symbol* symbol = Lookup(expr.name)) {
      if (symbol->kind != Symbol::Kind::Array) {
        Error(symbol->spelling + " is not an array");
        return Dummy(ValueTypeOfStorage(symbol->type));
      }
      if (expr.args.size() != 1) {
        Error("array " + symbol->spelling + " takes one index");
        return Dummy(ValueTypeOfStorage(symbol->type));
      }
      int array = ArraySlot(*symbol);
      int index = IndexSlot(*expr.args[0]);
      switch (symbol->type) {
        case ValueType::Double:
          return EmitToTemp(ValueType::Double, Op::GetElementDouble, array, index);
        case ValueType::String:
          return EmitToTemp(ValueType::String, Op::GetElementString, array, index);
        case ValueType::Byte:
          return EmitToTemp(ValueType::Long, Op::GetElementByte, array, index);
        default:
          return EmitToTemp(ValueType::Long, Op::GetElementLong, array, index);
      }
    }
    return EvalCallOrBuiltin(expr, expr.args);
  }

  Operand EvalCallOrBuiltin(const Expr& expr, const std::vector<ExprPtr>& args) {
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

  Operand EvalUnary(const Expr& expr) {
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

  static bool IsComparison(const std::string& op) {
    return op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=";
  }

  // Folds a binary operation of two constants; false when it must wait for run time.
  bool Fold(const std::string& op, const Operand& left, const Operand& right, Operand& result) {
    if (!left.isConst || !right.isConst) return false;
    if (left.type == ValueType::String || right.type == ValueType::String) {
      if (left.type != right.type) return false;
      const std::string& a = left.value.stringValue;
      const std::string& b = right.value.stringValue;
      if (op == "&" || op == "+") {
        result = ConstString(a + b);
        return true;
      }
      int order = a.compare(b);
      return FoldComparison(op, order, result);
    }
    if (op == "/" || op == "^" || left.type == ValueType::Double ||
        right.type == ValueType::Double) {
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
  static bool FoldComparison(const std::string& op, int order, Operand& result) {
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

  Operand EvalBinary(const Expr& expr) {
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

  Operand CompareSlots(const std::string& op, ValueType type, int a, int b) {
    static const Op codes[3][4] = {{Op::EqLong, Op::NeLong, Op::LtLong, Op::LeLong},
                                   {Op::EqDouble, Op::NeDouble, Op::LtDouble, Op::LeDouble},
                                   {Op::EqString, Op::NeString, Op::LtString, Op::LeString}};
    int row = type == ValueType::Long ? 0 : type == ValueType::Double ? 1 : 2;
    if (op == ">" || op == ">=") std::swap(a, b);
    int column = op == "=" ? 0 : op == "<>" ? 1 : (op == "<" || op == ">") ? 2 : 3;
    return EmitToTemp(ValueType::Long, codes[row][column], a, b);
  }

  // Emits jumps taken when the condition's truth equals jumpWhen; adds them to jumps.
  void CompileCondition(const Expr& expr, bool jumpWhen, std::vector<int>& jumps) {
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

  Operand CompareOperands(const std::string& op, Operand left, Operand right) {
    bool leftString = left.type == ValueType::String, rightString = right.type == ValueType::String;
    if (leftString != rightString) {
      Error("type mismatch: '" + op + "' of " + TypeName(left.type) + " and " +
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

  void JumpOnValue(Operand value, bool jumpWhen, std::vector<int>& jumps) {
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

  // ---- calls ----
  Operand CompileCall(const ProcEntry& entry, const std::vector<ExprPtr>& args) {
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
    for (const Param& param : def.params) slots.push_back(NewSlot(param.type));
    for (std::size_t i = 0; i < args.size(); ++i) {
      Operand value = Eval(*args[i]);
      std::string what = "argument " + std::to_string(i + 1) + " of " + def.spelling;
      if ((value.type == ValueType::String) != (def.params[i].type == ValueType::String)) {
        Error("type mismatch: " + what + " is " + TypeName(value.type) + ", " +
              TypeName(def.params[i].type) + " is needed");
        continue;
      }
      StoreInto(Convert(value, def.params[i].type, what.c_str()), slots[i]);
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

  // ---- built-in functions ----
  bool CheckCount(const Expr& expr, const std::vector<ExprPtr>& args, std::size_t low,
                  std::size_t high) {
    if (args.size() >= low && args.size() <= high) return true;
    Error(
        "wrong number of arguments to " + expr.spelling + ": " +
        (low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high)) +
        " expected, " + std::to_string(args.size()) + " given");
    return false;
  }

  Operand StringArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args) {
    Operand value = Eval(*args[i]);
    if (value.type != ValueType::String) {
      Error("type mismatch: argument " + std::to_string(i + 1) + " of " + expr.spelling + " is " +
            TypeName(value.type) + ", String is needed");
      return Dummy(ValueType::String);
    }
    return value;
  }
  Operand NumberArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args) {
    Operand value = Eval(*args[i]);
    if (value.type == ValueType::String) {
      Error("type mismatch: argument " + std::to_string(i + 1) + " of " + expr.spelling +
            " is String, a number is needed");
      return Dummy(ValueType::Long);
    }
    return value;
  }
  Operand LongArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args) {
    std::string what = "argument " + std::to_string(i + 1) + " of " + expr.spelling;
    return Convert(NumberArg(expr, i, args), ValueType::Long, what.c_str());
  }

  // Places operands in consecutive new slots (for instructions that read b and b+1).
  int Consecutive(ValueType type, std::vector<Operand> operands) {
    int first = -1;
    std::vector<int> slots;
    for (std::size_t i = 0; i < operands.size(); ++i) slots.push_back(NewSlot(type));
    first = slots[0];
    for (std::size_t i = 0; i < operands.size(); ++i) {
      if (operands[i].isConst) {
        LoadConstant(operands[i].value, slots[i]);
      } else {
        Emit(type == ValueType::String ? Op::MoveString : Op::MoveNumber, slots[i],
             operands[i].slot);
      }
    }
    return first;
  }

  bool CompileBuiltin(const Expr& expr, const std::string& name, bool dollar,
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
      result = s.isConst ? ConstDouble(ParseVal(s.value.stringValue))
                         : EmitToTemp(D, Op::Val, InSlot(s));
    } else if (name == "hex") {
      if (!CheckCount(expr, args, 1, 1)) {
        result = Dummy(S);
        return true;
      }
      Operand n = LongArg(expr, 0, args);
      result =
          n.isConst ? ConstString(FormatHex(n.value.longValue)) : EmitToTemp(S, Op::Hex, n.slot);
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
    } else {
      return false;
    }
    return true;
  }

  Operand CompileNumeric(const std::string& name, Operand n) {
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

  Operand CompileVarPtr(const Expr& target) {
    const Symbol* symbol = (target.kind == ExprKind::Name || target.kind == ExprKind::Index)
                               ? Lookup(target.name)
                               : nullptr;
    if (!symbol || symbol->kind == Symbol::Kind::Constant || symbol->type == ValueType::String ||
        (target.kind == ExprKind::Name) != (symbol->kind == Symbol::Kind::Scalar)) {
      Error("VarPtr needs a Long, Double or Byte variable or array element");
      return Dummy(ValueType::Long);
    }
    if (symbol->kind == Symbol::Kind::Scalar) {
      if (InFrame(*symbol)) return EmitToTemp(ValueType::Long, Op::VarPtrLocal, symbol->slot);
      return EmitToTemp(ValueType::Long, Op::VarPtrGlobal, symbol->slot);
    }
    if (target.args.size() != 1) {
      Error("array " + symbol->spelling + " takes one index");
      return Dummy(ValueType::Long);
    }
    int array = ArraySlot(*symbol);
    int index = IndexSlot(*target.args[0]);
    return EmitToTemp(ValueType::Long, Op::VarPtrElement, array, index);
  }

  // ---- statements ----
  void SetStatement(const Stmt& stmt) {
    statementFile_ = stmt.file;
    statementLine_ = stmt.line;
  }

  void CompileBlock(const Block& block) {
    bool savedTopLevel = atTopLevelBlock_;
    atTopLevelBlock_ = &block == &tree_.statements;
    struct Restore {
      bool& flag;
      bool value;
      ~Restore() { flag = value; }
    } restore{atTopLevelBlock_, savedTopLevel};
    for (const auto& stmt : block) {
      SetStatement(*stmt);
      int numberMark = current_->numberTop, stringMark = current_->stringTop;
      CompileStatement(*stmt);
      current_->numberTop = numberMark;
      current_->stringTop = stringMark;
    }
  }

  void CompileStatement(const Stmt& stmt) {
    switch (stmt.kind) {
      case StmtKind::Assign:
        CompileAssign(stmt);
        break;
      case StmtKind::Print:
        CompilePrint(stmt);
        break;
      case StmtKind::If:
        CompileIf(stmt);
        break;
      case StmtKind::For:
        CompileFor(stmt);
        break;
      case StmtKind::While:
        CompileWhile(stmt);
        break;
      case StmtKind::Do:
        CompileDo(stmt);
        break;
      case StmtKind::Select:
        CompileSelect(stmt);
        break;
      case StmtKind::Call:
        CompileCallStatement(stmt);
        break;
      case StmtKind::ExitFor:
      case StmtKind::ExitDo:
        CompileExitLoop(stmt.kind == StmtKind::ExitFor);
        break;
      case StmtKind::ExitFunction:
      case StmtKind::ExitSub: {
        bool wantFunction = stmt.kind == StmtKind::ExitFunction;
        if (!current_->def || current_->def->isFunction != wantFunction) {
          Error(wantFunction ? "Exit Function outside a Function" : "Exit Sub outside a Sub");
        } else {
          Emit(Op::Return);
        }
        break;
      }
      case StmtKind::End: {
        if (!stmt.value) {
          Emit(Op::EndProgram, InSlotOf(Const(0)));
          break;
        }
        Operand code = Convert(Eval(*stmt.value), ValueType::Long, "the exit code");
        Emit(Op::EndProgram, InSlot(code));
        break;
      }
      case StmtKind::MsgBox: {
        Operand text = Eval(*stmt.value);
        if (text.type != ValueType::String) {
          Error(std::string("type mismatch: MsgBox shows a String, not a ") + TypeName(text.type));
          break;
        }
        Emit(Op::MsgBox, InSlot(text));
        break;
      }
      case StmtKind::Declare:
        CompileDeclare(stmt);
        break;
      case StmtKind::Const:
        CompileConst(stmt);
        break;
      case StmtKind::Procedure:
        CompileProcedure(stmt);
        break;
    }
  }

  int InSlotOf(Operand operand) { return InSlot(operand); }

  // Resolves an assignment's target; null (with an error) when it cannot be assigned.
  const Symbol* AssignableSymbol(const std::string& name, const std::string& spelling) {
    const Symbol* symbol = Lookup(name);
    if (!symbol) {
      if (procedures_.count(name))
        Error(spelling + " is a procedure, not a variable");
      else
        Error(spelling + " is not declared");
      return nullptr;
    }
    if (symbol->kind == Symbol::Kind::Constant) {
      Error(symbol->spelling + " is a constant");
      return nullptr;
    }
    return symbol;
  }

  void CompileAssign(const Stmt& stmt) {
    const Symbol* symbol = AssignableSymbol(stmt.name, stmt.spelling);
    if (!symbol) {
      Eval(*stmt.value);
      return;
    }
    if (stmt.indices.empty()) {
      if (symbol->kind == Symbol::Kind::Array) {
        Error("array " + symbol->spelling + " needs an index");
        return;
      }
      if (symbol->type == ValueType::String && InFrame(*symbol) && TryAppend(*symbol, *stmt.value))
        return;
      Operand value = Eval(*stmt.value);
      if (CheckSameKind(value, *symbol)) StoreScalar(*symbol, value);
      return;
    }
    if (symbol->kind != Symbol::Kind::Array) {
      Error(symbol->spelling + " is not an array");
      return;
    }
    if (stmt.indices.size() != 1) {
      Error("array " + symbol->spelling + " takes one index");
      return;
    }
    int array = ArraySlot(*symbol);
    int index = IndexSlot(*stmt.indices[0]);
    Operand value = Eval(*stmt.value);
    if (!CheckSameKind(value, *symbol)) return;
    value = Convert(value, symbol->type);
    int source = InSlot(value);
    Op code = symbol->type == ValueType::Double   ? Op::SetElementDouble
              : symbol->type == ValueType::String ? Op::SetElementString
              : symbol->type == ValueType::Byte   ? Op::SetElementByte
                                                  : Op::SetElementLong;
    Emit(code, array, index, source);
  }

  bool CheckSameKind(const Operand& value, const Symbol& symbol) {
    if ((value.type == ValueType::String) == (symbol.type == ValueType::String)) return true;
    Error("type mismatch: " + symbol.spelling + " is " + TypeName(symbol.type) + ", the value is " +
          TypeName(value.type));
    return false;
  }

  // s = s & a & b ... appends in place, so building a string in a loop stays linear.
  bool TryAppend(const Symbol& symbol, const Expr& value) {
    std::vector<const Expr*> parts;
    const Expr* node = &value;
    while (node->kind == ExprKind::Binary && (node->name == "&" || node->name == "+")) {
      parts.push_back(node->args[1].get());
      node = node->args[0].get();
    }
    if (parts.empty() || node->kind != ExprKind::Name || Lookup(node->name) != &symbol)
      return false;
    std::vector<Operand> values;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
      Operand piece = Eval(**part);
      if (piece.type != ValueType::String) {
        Error(std::string("type mismatch: '") + value.name + "' of String and " +
              TypeName(piece.type));
        return true;
      }
      Emit(Op::Append, symbol.slot, InSlot(piece));
    }
    return true;
  }

  void CompilePrint(const Stmt& stmt) {
    bool newline = true;
    for (const PrintItem& item : stmt.print) {
      if (item.value) {
        int numberMark = current_->numberTop, stringMark = current_->stringTop;
        Operand value = Eval(*item.value);
        int slot = InSlot(value);
        Emit(value.type == ValueType::String   ? Op::PrintString
             : value.type == ValueType::Double ? Op::PrintDouble
                                               : Op::PrintLong,
             slot);
        current_->numberTop = numberMark;
        current_->stringTop = stringMark;
      }
      if (item.separator == ',') Emit(Op::PrintTab);
      newline = item.separator == 0;
    }
    if (newline) Emit(Op::PrintNewline);
  }

  void CompileIf(const Stmt& stmt) {
    std::vector<int> toEnd;
    for (std::size_t i = 0; i < stmt.arms.size(); ++i) {
      const IfArm& arm = stmt.arms[i];
      SetStatement(stmt);
      if (!arm.condition) {
        CompileBlock(arm.body);
        break;
      }
      std::vector<int> toNext;
      CompileCondition(*arm.condition, false, toNext);
      CompileBlock(arm.body);
      if (i + 1 < stmt.arms.size()) toEnd.push_back(Emit(Op::Jump, -1));
      PatchAll(toNext, Here());
    }
    PatchAll(toEnd, Here());
  }

  void CompileFor(const Stmt& stmt) {
    const Symbol* symbol = AssignableSymbol(stmt.name, stmt.spelling);
    if (symbol && (symbol->kind != Symbol::Kind::Scalar || symbol->type == ValueType::String)) {
      Error("the For variable " + symbol->spelling + " must be a Long, Double or Byte variable");
      symbol = nullptr;
    }
    if (!symbol) {
      current_->loops.push_back(LoopContext{true, {}});
      CompileBlock(stmt.body);
      current_->loops.pop_back();
      return;
    }
    ValueType type = symbol->type == ValueType::Double ? ValueType::Double : ValueType::Long;
    bool direct = InFrame(*symbol) && symbol->type != ValueType::Byte;
    int variable = direct ? symbol->slot : NewNumber();
    int limit = NewNumber();
    int step = NewNumber();
    StoreInto(Convert(Eval(*stmt.value), type, "the start value"), variable);
    StoreInto(Convert(Eval(*stmt.limit), type, "the limit"), limit);
    Operand stepValue = stmt.step ? Convert(Eval(*stmt.step), type, "the step")
                                  : (type == ValueType::Long ? Const(1) : ConstDouble(1));
    bool stepIsOne = stepValue.isConst && type == ValueType::Long && stepValue.value.longValue == 1;
    bool stepKnownNonZero =
        stepValue.isConst && (type == ValueType::Long ? stepValue.value.longValue != 0
                                                      : stepValue.value.doubleValue != 0);
    StoreInto(stepValue, step);
    if (!stepKnownNonZero)
      Emit(type == ValueType::Long ? Op::ForCheckLong : Op::ForCheckDouble, step);
    int test = stepIsOne ? Emit(Op::JumpUnlessLe, variable, limit, -1)
                         : Emit(type == ValueType::Long ? Op::ForTestLong : Op::ForTestDouble,
                                variable, limit, -1);
    int body = Here();
    Operand hidden;
    hidden.type = type;
    hidden.slot = variable;
    if (!direct) StoreScalar(*symbol, hidden);
    current_->loops.push_back(LoopContext{true, {}});
    CompileBlock(stmt.body);
    SetStatement(stmt);
    if (!direct) StoreInto(Convert(LoadScalar(*symbol), type), variable);
    Emit(stepIsOne                 ? Op::ForLoopLongOne
         : type == ValueType::Long ? Op::ForLoopLong
                                   : Op::ForLoopDouble,
         variable, limit, body);
    PatchTo(test, Here());
    if (!direct) StoreScalar(*symbol, hidden);
    PatchAll(current_->loops.back().exits, Here());
    current_->loops.pop_back();
  }

  void CompileWhile(const Stmt& stmt) {
    int top = Here();
    std::vector<int> toExit;
    CompileCondition(*stmt.value, false, toExit);
    // No Exit leaves a While loop: it has no loop context of its own.
    CompileBlock(stmt.body);
    SetStatement(stmt);
    Emit(Op::Jump, top);
    PatchAll(toExit, Here());
  }

  void CompileDo(const Stmt& stmt) {
    int top = Here();
    std::vector<int> toExit;
    if (stmt.preTest != LoopTest::None)
      CompileCondition(*stmt.value, stmt.preTest == LoopTest::Until, toExit);
    current_->loops.push_back(LoopContext{false, {}});
    CompileBlock(stmt.body);
    SetStatement(stmt);
    if (stmt.postTest == LoopTest::None) {
      Emit(Op::Jump, top);
    } else {
      std::vector<int> toTop;
      CompileCondition(*stmt.value, stmt.postTest == LoopTest::While, toTop);
      PatchAll(toTop, top);
    }
    PatchAll(toExit, Here());
    PatchAll(current_->loops.back().exits, Here());
    current_->loops.pop_back();
  }

  void CompileExitLoop(bool isFor) {
    for (int i = int(current_->loops.size()) - 1; i >= 0; --i) {
      if (current_->loops[std::size_t(i)].isFor == isFor) {
        current_->loops[std::size_t(i)].exits.push_back(Emit(Op::Jump, -1));
        return;
      }
    }
    Error(isFor ? "Exit For outside a For loop" : "Exit Do outside a Do loop");
  }

  void CompileSelect(const Stmt& stmt) {
    Operand subject = Eval(*stmt.value);
    ValueType type = subject.type;
    int slot = NewSlot(type);
    StoreInto(subject, slot);
    Operand held;
    held.type = type;
    held.slot = slot;
    std::vector<int> toEnd;
    for (const CaseArm& arm : stmt.cases) {
      statementLine_ = arm.line;
      if (arm.isElse) {
        CompileBlock(arm.body);
        break;
      }
      std::vector<int> toBody;
      for (const CaseItem& item : arm.items) {
        int numberMark = current_->numberTop, stringMark = current_->stringTop;
        Operand match;
        if (!item.high) {
          match = CompareOperands("=", held, Eval(*item.low));
        } else {
          Operand low = CompareOperands("<=", Eval(*item.low), held);
          Operand high = CompareOperands("<=", held, Eval(*item.high));
          int a = InSlot(low), b = InSlot(high);
          match = EmitToTemp(ValueType::Long, Op::AndLong, a, b);
        }
        JumpOnValue(match, true, toBody);
        current_->numberTop = numberMark;
        current_->stringTop = stringMark;
      }
      int toNext = Emit(Op::Jump, -1);
      PatchAll(toBody, Here());
      CompileBlock(arm.body);
      toEnd.push_back(Emit(Op::Jump, -1));
      PatchTo(toNext, Here());
    }
    PatchAll(toEnd, Here());
  }

  void CompileCallStatement(const Stmt& stmt) {
    auto found = procedures_.find(stmt.name);
    if (found == procedures_.end()) {
      const Symbol* symbol = Lookup(stmt.name);
      if (symbol)
        Error(symbol->spelling + " is not a procedure");
      else
        Error(stmt.spelling + " is not declared");
      return;
    }
    CompileCall(found->second, stmt.indices);
  }

  void CompileDeclare(const Stmt& stmt) {
    for (const DeclItem& item : stmt.items) {
      statementLine_ = item.line;
      Symbol symbol;
      symbol.type = stmt.declType;
      symbol.slot = current_->slots.at(&item);
      if (!item.isArray) {
        symbol.kind = Symbol::Kind::Scalar;
        Operand start = item.init                            ? Eval(*item.init)
                        : stmt.declType == ValueType::String ? ConstString("")
                        : stmt.declType == ValueType::Double ? ConstDouble(0)
                                                             : Const(0);
        if (!Declare(item.name, item.spelling, symbol)) continue;
        const Symbol& declared = *Lookup(item.name);
        if (CheckSameKind(start, declared)) StoreScalar(declared, start);
        continue;
      }
      symbol.kind = Symbol::Kind::Array;
      ArrayInfo info;
      info.name = item.spelling;
      info.type = stmt.declType;
      std::int32_t low = 0, high = 0;
      if ((item.low && !ConstantLong(*item.low, "the lower bound of " + item.spelling, low)) ||
          !ConstantLong(*item.high, "the upper bound of " + item.spelling, high)) {
        Declare(item.name, item.spelling, symbol);
        continue;
      }
      std::int64_t count = std::int64_t(high) - low + 1;
      if (count < 1) {
        Error("the bounds of " + item.spelling + " are reversed (" + std::to_string(low) + " To " +
              std::to_string(high) + ")");
      } else if (count > kMaxArrayElements) {
        Error(item.spelling + " has more than " + std::to_string(kMaxArrayElements) + " elements");
      }
      info.low = low;
      info.count = std::int32_t(std::max<std::int64_t>(1, std::min(count, kMaxArrayElements)));
      if (std::int64_t(item.initList.size()) > count && count >= 1) {
        Error("too many initial values for " + item.spelling + ": " + std::to_string(count) +
              " elements, " + std::to_string(item.initList.size()) + " values");
      }
      for (const ExprPtr& init : item.initList) {
        Operand value = Eval(*init);
        if (!value.isConst) {
          Error("the initial values of " + item.spelling + " must be constants");
          break;
        }
        if ((value.type == ValueType::String) != (stmt.declType == ValueType::String)) {
          Error("type mismatch: an initial value of " + item.spelling + " is " +
                TypeName(value.type));
          break;
        }
        if (stmt.declType == ValueType::String) {
          info.strings.push_back(value.value.stringValue);
          continue;
        }
        double number =
            value.type == ValueType::Long ? value.value.longValue : value.value.doubleValue;
        if (stmt.declType != ValueType::Double) {
          std::int32_t rounded;
          if (!RoundToLong(number, rounded)) {
            Error("an initial value of " + item.spelling + " does not fit a Long");
            break;
          }
          number = stmt.declType == ValueType::Byte ? (rounded & 0xFF) : rounded;
        }
        info.numbers.push_back(number);
      }
      if (!Declare(item.name, item.spelling, symbol)) continue;
      program_->arrays.push_back(std::move(info));
      int array = int(program_->arrays.size()) - 1;
      if (InFrame(symbol)) Emit(Op::NewArray, symbol.slot, array);
    }
  }

  bool ConstantLong(const Expr& expr, const std::string& what, std::int32_t& value) {
    Operand operand = Eval(expr);
    if (!operand.isConst || operand.type == ValueType::String) {
      Error(what + " must be a constant number");
      return false;
    }
    operand = Convert(operand, ValueType::Long, what.c_str());
    if (!operand.isConst) {
      Error(what + " does not fit a Long");
      return false;
    }
    value = operand.value.longValue;
    return true;
  }

  void CompileConst(const Stmt& stmt) {
    Operand value = Eval(*stmt.value);
    if (!value.isConst) {
      Error("Const " + stmt.spelling + " needs a constant value");
      return;
    }
    Symbol symbol;
    symbol.kind = Symbol::Kind::Constant;
    symbol.type = value.type;
    symbol.value = value.value;
    Declare(stmt.name, stmt.spelling, symbol);
  }

  void CompileProcedure(const Stmt& stmt) {
    const ProcDef& def = *stmt.procedure;
    if (current_->def || !current_->loops.empty() || !atTopLevelBlock_) {
      Error("procedures stand at the top level only");
      return;
    }
    auto found = procedures_.find(def.name);
    if (found == procedures_.end() || found->second.def != &def) return;  // a duplicate
    if (def.isNative) {
      for (const Param& param : def.params) {
        if (param.type == ValueType::Double)
          Error("native procedures take Long and String parameters");
      }
      return;
    }
    auto state = std::make_unique<FunctionState>();
    state->def = &def;
    FunctionState* saved = current_;
    current_ = state.get();
    ProcedureInfo& info = program_->procedures[std::size_t(found->second.index)];
    if (def.isFunction) {
      Symbol result;
      result.type = def.result;
      result.slot = NewSlot(def.result);
      Declare("result", "Result", result);
      info.resultKind = def.result == ValueType::String ? 2 : 1;
    }
    for (const Param& param : def.params) {
      Symbol symbol;
      symbol.type = param.type;
      symbol.slot = NewSlot(param.type);
      Declare(param.name, param.name, symbol);
    }
    info.numberParams = current_->numberTop;
    info.stringParams = current_->stringTop;
    AssignSlots(def.body, *current_);
    CompileBlock(def.body);
    SetStatement(stmt);
    Emit(Op::Return);
    info.numberSlots = current_->numberMax;
    info.stringSlots = current_->stringMax;
    current_ = saved;
    compiled_.emplace_back(found->second.index, std::move(state));
  }

  const SyntaxTree& tree_;
  std::vector<Diagnostic>& errors_;
  std::shared_ptr<CompiledProgram> program_;
  std::unordered_map<std::string, Symbol> globals_;
  std::unordered_map<std::string, ProcEntry> procedures_;
  std::unordered_map<std::string, int> stringConstants_;
  std::vector<std::pair<int, std::unique_ptr<FunctionState>>> compiled_;
  FunctionState* current_ = nullptr;
  int statementFile_ = 0;
  int statementLine_ = 0;
  int errorCount_ = 0;
  bool atTopLevelBlock_ = true;
};

}  // namespace

std::shared_ptr<CompiledProgram> CompileTree(const SyntaxTree& tree,
                                             std::vector<Diagnostic>& errors) {
  return Compiler(tree, errors).Run();
}

}  // namespace gxbasic
