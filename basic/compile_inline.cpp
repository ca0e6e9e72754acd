// Calls of one-line Functions compiled in place: a Function whose body is one Result = expression
// over its parameters and globals costs its expression, not a call. The arguments are evaluated
// once each, in order, before the body, as a call evaluates them; errors in the body name the
// Function's line, as they would in a call.
#include "basic/compiler_internal.h"

namespace gxbasic {
namespace compiling {

// Whether the expression calls one of the program's procedures (or may: a name they share).
bool Compiler::CallsProcedure(const Expr& expr) const {
  if ((expr.kind == ExprKind::Name || expr.kind == ExprKind::Index) && procedures_.count(expr.name))
    return true;
  for (const ExprPtr& arg : expr.args) {
    if (CallsProcedure(*arg)) return true;
  }
  return false;
}

// The expression of a Function fit to be compiled in place, or null.
const Stmt* Compiler::InlineBody(const ProcDef& def) const {
  if (!def.isFunction || def.isNative || def.body.size() != 1 || def.result == ValueType::Byte)
    return nullptr;
  const Stmt& only = *def.body[0];
  if (only.kind != StmtKind::Assign || only.name != "result" || !only.indices.empty() ||
      !only.value || CallsProcedure(*only.value) || UsesName(*only.value, "result"))
    return nullptr;
  for (const Param& param : def.params) {
    if (param.type == ValueType::Byte) return nullptr;
  }
  return &only;
}

bool Compiler::UsesName(const Expr& expr, const std::string& name) const {
  if ((expr.kind == ExprKind::Name || expr.kind == ExprKind::Index) && expr.name == name)
    return true;
  for (const ExprPtr& arg : expr.args) {
    if (UsesName(*arg, name)) return true;
  }
  return false;
}

bool Compiler::TryInlineCall(const ProcDef& def, const std::vector<ExprPtr>& args,
                             Operand& result) {
  const Stmt* body = InlineBody(def);
  if (!body || inlineParams_ || args.size() != def.params.size()) return false;
  for (const ExprPtr& arg : args) {
    // Nothing between an argument and the body may change a variable an argument read.
    if (CallsProcedure(*arg)) return false;
  }
  // Whatever goes wrong is undone, and the call is compiled as a call, which reports it.
  const std::size_t codeMark = current_->code.size();
  const std::size_t errorMark = errors_.size();
  const int errorCountMark = errorCount_;
  const int numberMark = current_->numberTop, stringMark = current_->stringTop;
  std::unordered_map<std::string, Symbol> params;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Param& param = def.params[i];
    Operand value = Eval(*args[i]);
    if ((value.type == ValueType::String) != (param.type == ValueType::String)) {
      ++errorCount_;
      break;
    }
    value = Convert(value, param.type);
    Symbol symbol;
    symbol.type = param.type;
    symbol.spelling = param.name;
    if (value.isConst) {
      symbol.kind = Symbol::Kind::Constant;
      symbol.value = value.value;
    } else {
      symbol.slot = value.slot;
    }
    params.emplace(param.name, symbol);
  }
  if (errorCount_ == errorCountMark) {
    const int savedFile = statementFile_, savedLine = statementLine_;
    statementFile_ = body->file;
    statementLine_ = body->line;
    inlineParams_ = &params;
    Operand value = Eval(*body->value);
    if (IsNumeric(value.type) == IsNumeric(def.result))
      result = Convert(value, def.result, "the value");
    else
      ++errorCount_;
    inlineParams_ = nullptr;
    statementFile_ = savedFile;
    statementLine_ = savedLine;
  }
  if (errorCount_ == errorCountMark) return true;
  current_->code.resize(codeMark);
  current_->lines.resize(codeMark);
  errors_.resize(errorMark);
  errorCount_ = errorCountMark;
  current_->numberTop = numberMark;
  current_->stringTop = stringMark;
  return false;
}

}  // namespace compiling
}  // namespace gxbasic
