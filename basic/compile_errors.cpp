// Errors a program handles: On Error's resume points, the Error statement, Err and Error$.
#include "basic/compiler_internal.h"

namespace gxbasic {
namespace compiling {

// Sets the current end of the code as resume point for the line entries from begin on. Entries
// that have one already, such as those of nested statements marked earlier, keep it.
void Compiler::MarkResumePoint(std::size_t begin) {
  std::int32_t end = std::int32_t(current_->code.size());
  for (std::size_t i = begin; i < current_->lines.size(); ++i) {
    if (current_->lines[i].resume < 0) current_->lines[i].resume = end;
  }
}

void Compiler::CompileRaiseError(const Stmt& stmt) {
  Expr error;
  // This expression exists only to give the argument checks a name for their errors.
  error.spelling = "Error";
  if (!CheckCount(error, stmt.indices, 1, 2)) return;
  Operand number = LongArg(error, 0, stmt.indices);
  int numberSlot = InSlot(number);
  if (stmt.indices.size() == 1) {
    // The last operand tells whether a message slot follows the number: 0 here, 1 below.
    Emit(Op::RaiseError, numberSlot, 0, 0);
    return;
  }
  Operand message = StringArg(error, 1, stmt.indices);
  Emit(Op::RaiseError, numberSlot, InSlot(message), 1);
}

// A declared variable called err takes precedence, and the assignment is then an ordinary one.
bool Compiler::IsErrAssignment(const Stmt& stmt) {
  return stmt.name == "err" && stmt.indices.empty() && !Lookup(stmt.name);
}

void Compiler::CompileErrAssignment(const Stmt& stmt) {
  Operand value = Convert(Eval(*stmt.value), ValueType::Long, "Err");
  Emit(Op::SetErr, InSlot(value));
}

// True means the name was recognised, even if its arguments were wrong. The Dummy result then
// keeps the caller from also reporting an undeclared name.
bool Compiler::CompileErrorBuiltin(const Expr& expr, const std::string& name,
                                   const std::vector<ExprPtr>& args, Operand& result) {
  if (name == "err") {
    result = CheckCount(expr, args, 0, 0) ? EmitToTemp(ValueType::Long, Op::GetErr)
                                          : Dummy(ValueType::Long);
    return true;
  }
  if (name != "error") return false;
  if (!CheckCount(expr, args, 0, 1)) {
    result = Dummy(ValueType::String);
  } else if (args.empty()) {
    result = EmitToTemp(ValueType::String, Op::GetErrorText);
  } else {
    Operand number = LongArg(expr, 0, args);
    result = EmitToTemp(ValueType::String, Op::ErrorMessage, InSlot(number));
  }
  return true;
}

}  // namespace compiling
}  // namespace gxbasic
