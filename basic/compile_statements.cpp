// Statements: assignments, Print, blocks and loops, declarations and procedures.
#include <algorithm>
#include <cstring>

#include "basic/compiler_internal.h"
#include "basic/number_list.h"
#include "basic/text_functions.h"

namespace gxbasic {
namespace compiling {

// Turns statements into instructions appended to current_->code. CompileBlock walks a block and
// CompileStatement picks the method for each statement; loops, branches and procedures call
// CompileBlock again for their bodies, so nesting in the source becomes recursion here. A jump
// forward is emitted with target -1, kept in a list and patched once its target is reached; Exit
// statements reach their loop's list through current_->loops. CompileProcedure swaps current_ for
// a state of its own, so code, slots and loops never mix between procedures. After an error the
// methods mostly carry on, so one run can report several.
void Compiler::SetStatement(const Stmt& stmt) {
  statementFile_ = stmt.file;
  statementLine_ = stmt.line;
}

void Compiler::CompileBlock(const Block& block) {
  bool savedTopLevel = atTopLevelBlock_, savedFrameBlock = atFrameBlock_;
  // Both flags go by the address of the block, not by depth: the body of an If at the top level is
  // not the top-level block. The restorers put the old values back when a nested block ends, so
  // the statement after it is judged correctly.
  atTopLevelBlock_ = &block == &tree_.statements;
  atFrameBlock_ = atTopLevelBlock_ || (current_->def && &block == &current_->def->body);
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{atTopLevelBlock_, savedTopLevel}, restoreFrame{atFrameBlock_, savedFrameBlock};
  for (const auto& stmt : block) {
    SetStatement(*stmt);
    // Temporary slots taken by a statement are free again for the next one. A compound statement's
    // own slots, such as a For limit, stay taken through its body, because the mark that frees
    // them belongs to the enclosing block.
    int numberMark = current_->numberTop, stringMark = current_->stringTop;
    std::size_t begin = current_->code.size();
    CompileStatement(*stmt);
    MarkResumePoint(begin);
    current_->numberTop = numberMark;
    current_->stringTop = stringMark;
  }
}

void Compiler::CompileStatement(const Stmt& stmt) {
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
    case StmtKind::MemberAssign:
    case StmtKind::MemberCall:
      CompileMember(stmt);
      break;
    case StmtKind::DefMenu:
      CompileDefMenu(stmt);
      break;
    case StmtKind::ExitFor:
      CompileExitLoop(LoopKind::For);
      break;
    case StmtKind::ExitDo:
      CompileExitLoop(LoopKind::Do);
      break;
    case StmtKind::ExitWhile:
      CompileExitLoop(LoopKind::While);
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
        Operand zero = Const(0);
        Emit(Op::EndProgram, InSlot(zero));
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
    case StmtKind::ReDim:
      CompileReDim(stmt);
      break;
    case StmtKind::Erase:
      CompileErase(stmt);
      break;
    case StmtKind::TypeDef: {
      auto found = recordIndex_.find(stmt.record->name);
      if (current_->def || !atTopLevelBlock_ || found == recordIndex_.end()) {
        Error("Type stands at the top level only");
      } else if (recordDefs_[std::size_t(found->second)] == stmt.record.get()) {
        LayOutRecordType(found->second);
      }
      break;
    }
    case StmtKind::OnError:
      Emit(Op::OnError, stmt.value->longValue);
      break;
    case StmtKind::RaiseError:
      CompileRaiseError(stmt);
      break;
    case StmtKind::FileStatement:
      CompileFileStatement(stmt);
      break;
  }
}

// Resolves an assignment's target; null (with an error) when it cannot be assigned.
const Symbol* Compiler::AssignableSymbol(const std::string& name, const std::string& spelling) {
  const Symbol* symbol = Lookup(name);
  if (!symbol) {
    if (procedures_.count(name))
      Error(spelling + " is a procedure, not a variable");
    else
      Error(spelling + " is not declared");
    return nullptr;
  }
  // Only constants are turned away; arrays, references and records come back as they are, and the
  // callers narrow the choice themselves.
  if (symbol->kind == Symbol::Kind::Constant) {
    Error(symbol->spelling + " is a constant");
    return nullptr;
  }
  return symbol;
}

void Compiler::CompileAssign(const Stmt& stmt) {
  if (stmt.target) {
    AssignPlace(Resolve(*stmt.target), *stmt.value);
    return;
  }
  if (IsErrAssignment(stmt)) {
    CompileErrAssignment(stmt);
    return;
  }
  const Symbol* symbol = AssignableSymbol(stmt.name, stmt.spelling);
  if (!symbol) {
    // The value is compiled although it has nowhere to go, so that errors inside it are reported
    // too.
    Eval(*stmt.value);
    return;
  }
  if (stmt.indices.empty()) {
    if (symbol->kind == Symbol::Kind::Array) {
      Error("array " + symbol->spelling + " needs an index");
      return;
    }
    // References and records go through a place, as fields and elements do, so a name expression
    // is built for Resolve. What remains below is a plain scalar.
    if (symbol->isReference || symbol->storage.kind == StorageKind::Record) {
      Expr name;
      name.kind = ExprKind::Name;
      name.name = stmt.name;
      name.spelling = stmt.spelling;
      AssignPlace(Resolve(name), *stmt.value);
      return;
    }
    // Both shortcuts look at the expression itself and have to come before Eval, which would
    // already have emitted code for the value.
    if (symbol->type == ValueType::String && TryAppend(*symbol, *stmt.value)) return;
    if (TryAddToGlobal(*symbol, *stmt.value)) return;
    Operand value = Eval(*stmt.value);
    if (CheckSameKind(value, *symbol)) StoreScalar(*symbol, value);
    return;
  }
  if (symbol->kind != Symbol::Kind::Array) {
    Error(symbol->spelling + " is not an array");
    return;
  }
  // The element as an expression: the index expressions stay the statement's.
  Expr element;
  element.kind = ExprKind::Index;
  element.name = stmt.name;
  element.spelling = stmt.spelling;
  element.parenthesized = true;
  for (const ExprPtr& index : stmt.indices) element.args.emplace_back(index.get());
  // The element's args are owning pointers to nodes the statement still owns. Being declared after
  // element, this guard is destroyed before it and lets the pointers go; otherwise the nodes would
  // be freed twice, here and with the tree.
  struct Release {
    Expr& expr;
    ~Release() {
      for (ExprPtr& arg : expr.args) arg.release();
    }
  } release{element};
  AssignPlace(Resolve(element), *stmt.value);
}

// place = value: a value, or a whole record of the same type.
void Compiler::AssignPlace(const Place& place, const Expr& value) {
  // A place marked reported has had its error, so no second one is given. The value is still
  // compiled for its own errors, except for a record, whose value is not an ordinary operand.
  if (place.kind == Place::Kind::Invalid) {
    if (!place.reported) Error(place.name + " cannot be assigned");
    if (place.type.kind != StorageKind::Record) Eval(value);
    return;
  }
  if (place.type.kind != StorageKind::Record || place.fieldArray) {
    Store(place, Eval(value));
    return;
  }
  // A value that is no place, such as 1 + 2, leaves source as a default Place, which the Invalid
  // test below turns into the type mismatch.
  Place source = IsPlaceExpr(value) ? Resolve(value) : Place();
  if (source.reported) return;
  if (source.kind == Place::Kind::Invalid || source.fieldArray ||
      !SameStorage(source.type, place.type)) {
    Error("type mismatch: " + place.name + " is a record of type " + StorageName(place.type) +
          ": only a record of that type may be assigned to it");
    return;
  }
  CopyRecordPlace(place, source);
}

// Only the line between String and number is checked, so a Double value passes for a Long
// variable.
bool Compiler::CheckSameKind(const Operand& value, const Symbol& symbol) {
  if ((value.type == ValueType::String) == (symbol.type == ValueType::String)) return true;
  Error("type mismatch: " + symbol.spelling + " is " + TypeName(symbol.type) + ", the value is " +
        TypeName(value.type));
  return false;
}

// g = g + K (or g - K, K + g) on a global Long from a procedure: one instruction, not a read, an
// addition and a write.
bool Compiler::TryAddToGlobal(const Symbol& symbol, const Expr& value) {
  // Every false return comes before anything is emitted, so the caller can still compile the
  // assignment the general way.
  if (InFrame(symbol) || symbol.kind != Symbol::Kind::Scalar || symbol.type != ValueType::Long ||
      value.kind != ExprKind::Binary ||
      (value.op != Operator::Add && value.op != Operator::Subtract))
    return false;
  const Expr* left = value.args[0].get();
  const Expr* right = value.args[1].get();
  // Only an addition may swap its sides: 5 + g becomes g + 5, but 5 - g is not g - 5 and is
  // refused below. A named constant on the left is a Name too and is not swapped, so that form
  // takes the general path.
  if (value.op == Operator::Add && left->kind != ExprKind::Name) std::swap(left, right);
  if (left->kind != ExprKind::Name || Lookup(left->name) != &symbol) return false;
  // Only a literal or a named constant: anything else is left to the general path unevaluated.
  std::int32_t amount = 0;
  if (right->kind == ExprKind::Long) {
    amount = right->longValue;
  } else if (right->kind == ExprKind::Name) {
    const Symbol* constant = Lookup(right->name);
    if (!constant || constant->kind != Symbol::Kind::Constant ||
        constant->value.type != ValueType::Long)
      return false;
    amount = constant->value.longValue;
  } else {
    return false;
  }
  std::uint32_t k = std::uint32_t(amount);
  // A subtraction becomes an addition of the negated amount: for g - 5, 0u - 5 is 4294967291,
  // which as a Long is -5. Unsigned arithmetic keeps this defined for -2147483648, whose signed
  // negation would overflow.
  Emit(Op::AddGlobalLongK, symbol.slot, std::int32_t(value.op == Operator::Add ? k : 0u - k));
  return true;
}

// s = s & a & b ... appends in place, so building a string in a loop stays linear.
bool Compiler::TryAppend(const Symbol& symbol, const Expr& value) {
  std::vector<const Expr*> parts;
  const Expr* node = &value;
  // The expression nests to the left: s & a & b is (s & a) & b. Walking down the left sides
  // collects b, then a, and ends at s; the loop below reads the parts backwards to append a before
  // b.
  while (node->kind == ExprKind::Binary &&
         (node->op == Operator::Concat || node->op == Operator::Add)) {
    parts.push_back(node->args[1].get());
    node = node->args[0].get();
  }
  if (parts.empty() || node->kind != ExprKind::Name || Lookup(node->name) != &symbol ||
      symbol.isReference)
    return false;
  std::vector<Operand> values;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    Operand piece = Eval(**part);
    if (piece.type != ValueType::String) {
      Error(std::string("type mismatch: '") + SyntaxOf(value.op).spelling + "' of String and " +
            TypeName(piece.type));
      // True although it failed: the error is out, and false would make the caller compile the
      // whole value again.
      return true;
    }
    Emit(InFrame(symbol) ? Op::Append : Op::AppendGlobal, symbol.slot, InSlot(piece));
  }
  return true;
}

void Compiler::CompilePrint(const Stmt& stmt) {
  if (stmt.channel) {
    CompilePrintToFile(stmt);
    return;
  }
  bool newline = true;
  for (const PrintItem& item : stmt.print) {
    if (item.value) {
      // Slots are given back after each item, so a long Print needs no more of them than its most
      // demanding item.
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
    // The last item decides: a trailing comma or other separator holds the line open, while a
    // Print without items still ends it.
    newline = item.separator == 0;
  }
  if (newline) Emit(Op::PrintNewline);
}

void Compiler::CompileIf(const Stmt& stmt) {
  std::vector<int> toEnd;
  for (std::size_t i = 0; i < stmt.arms.size(); ++i) {
    const IfArm& arm = stmt.arms[i];
    // The previous arm's body moved the current position, so it is set back before the next
    // condition is compiled.
    SetStatement(stmt);
    if (!arm.condition) {
      CompileBlock(arm.body);
      break;
    }
    std::vector<int> toNext;
    CompileCondition(*arm.condition, false, toNext);
    CompileBlock(arm.body);
    // The last arm falls through to the end and needs no jump. The jump must come before toNext is
    // patched, so that a false condition lands behind it, at the next arm.
    if (i + 1 < stmt.arms.size()) toEnd.push_back(Emit(Op::Jump, -1));
    PatchAll(toNext, Here());
  }
  PatchAll(toEnd, Here());
}

void Compiler::CompileFor(const Stmt& stmt) {
  const Symbol* symbol = AssignableSymbol(stmt.name, stmt.spelling);
  if (symbol && (symbol->kind != Symbol::Kind::Scalar || symbol->type == ValueType::String ||
                 symbol->isReference || symbol->storage.kind == StorageKind::Record)) {
    Error("the For variable " + symbol->spelling + " must be a Long, Double or Byte variable");
    symbol = nullptr;
  }
  // With an unusable variable the body is still compiled for its errors. The loop context is
  // pushed so that an Exit For inside does not add a false complaint.
  if (!symbol) {
    current_->loops.push_back(LoopContext{LoopKind::For, {}});
    CompileBlock(stmt.body);
    current_->loops.pop_back();
    return;
  }
  ValueType type = symbol->type == ValueType::Double ? ValueType::Double : ValueType::Long;
  // A Long or Double in the frame is counted in its own slot. A global or a Byte is counted in a
  // hidden slot and copied: with a limit of 255 the hidden Long can reach 256 and end the loop,
  // which a Byte could not hold.
  bool direct = InFrame(*symbol) && symbol->type != ValueType::Byte;
  int variable = direct ? symbol->slot : NewNumber();
  // The test and loop instructions are given the limit's slot but not the step's, so these two
  // allocations must stay next to each other and in this order.
  int limit = NewNumber();
  int step = NewNumber();
  StoreInto(Convert(Eval(*stmt.value), type, "the start value"), variable);
  StoreInto(Convert(Eval(*stmt.limit), type, "the limit"), limit);
  Operand stepValue = stmt.step ? Convert(Eval(*stmt.step), type, "the step")
                                : (type == ValueType::Long ? Const(1) : ConstDouble(1));
  bool stepIsOne = stepValue.isConst && type == ValueType::Long && stepValue.value.longValue == 1;
  // A step of constant zero counts as not known to be non-zero, so it gets the same run-time check
  // as a computed step.
  bool stepKnownNonZero =
      stepValue.isConst &&
      (type == ValueType::Long ? stepValue.value.longValue != 0 : stepValue.value.doubleValue != 0);
  StoreInto(stepValue, step);
  if (!stepKnownNonZero)
    Emit(type == ValueType::Long ? Op::ForCheckLong : Op::ForCheckDouble, step);
  // A loop whose start is already past the limit skips its body. With a step of 1 a plain
  // comparison is enough; another step may be negative, which turns the comparison round.
  int test = stepIsOne ? Emit(Op::JumpUnlessLe, variable, limit, -1)
                       : Emit(type == ValueType::Long ? Op::ForTestLong : Op::ForTestDouble,
                              variable, limit, -1);
  int body = Here();
  Operand hidden;
  hidden.type = type;
  hidden.slot = variable;
  // This copy lies after the body label, so it runs at the start of every round and the body sees
  // the new count.
  if (!direct) StoreScalar(*symbol, hidden);
  current_->loops.push_back(LoopContext{LoopKind::For, {}});
  CompileBlock(stmt.body);
  SetStatement(stmt);
  // The variable is read back before the step is added, so a value the body assigned to it counts.
  if (!direct) StoreInto(Convert(LoadScalar(*symbol), type), variable);
  Emit(stepIsOne                 ? Op::ForLoopLongOne
       : type == ValueType::Long ? Op::ForLoopLong
                                 : Op::ForLoopDouble,
       variable, limit, body);
  PatchTo(test, Here());
  // The first test also lands in front of this store, so a loop that never runs, such as 5 To 1,
  // still leaves 5 in the variable. Exit For is patched behind it and keeps the value the variable
  // had in the body.
  if (!direct) StoreScalar(*symbol, hidden);
  PatchAll(current_->loops.back().exits, Here());
  current_->loops.pop_back();
}

// A loop tested before each round: the test sits after the body, so a round takes one jump, not
// two. It is compiled at the top first, so its errors come in the order of the text, and when
// there are none it is taken out there and compiled again at the end. The loop goes on while
// the condition's truth is not exitWhen.
void Compiler::CompilePreTestedLoop(const Stmt& stmt, bool exitWhen, LoopKind kind) {
  int errorsBefore = errorCount_;
  int top = Here();
  std::vector<int> toExit;
  CompileCondition(*stmt.value, exitWhen, toExit);
  // After an error the condition stays at the top, since compiling it a second time would report
  // the same error again.
  const bool inverted = errorCount_ == errorsBefore;
  int entry = -1;
  if (inverted) {
    // Code and lines run in step, one line per instruction, and must be cut to the same length.
    // The jumps in toExit were in the part cut off, so patching them would damage whatever is
    // emitted there next.
    current_->code.resize(std::size_t(top));
    current_->lines.resize(std::size_t(top));
    toExit.clear();
    entry = Emit(Op::Jump, -1);
  }
  int body = Here();
  current_->loops.push_back(LoopContext{kind, {}});
  CompileBlock(stmt.body);
  SetStatement(stmt);
  if (inverted) {
    PatchTo(entry, Here());
    std::vector<int> toBody;
    // The sense is turned round: at the top the condition jumps out, here it jumps back to the
    // body. A While leaves when false, so at the end it jumps when true; the entry jump brings the
    // first round straight to this test.
    CompileCondition(*stmt.value, !exitWhen, toBody);
    PatchAll(toBody, body);
  } else {
    Emit(Op::Jump, top);
  }
  PatchAll(toExit, Here());
  PatchAll(current_->loops.back().exits, Here());
  current_->loops.pop_back();
}

void Compiler::CompileWhile(const Stmt& stmt) {
  CompilePreTestedLoop(stmt, false, LoopKind::While);
}

void Compiler::CompileDo(const Stmt& stmt) {
  if (stmt.preTest != LoopTest::None) {
    CompilePreTestedLoop(stmt, stmt.preTest == LoopTest::Until, LoopKind::Do);
    return;
  }
  int top = Here();
  current_->loops.push_back(LoopContext{LoopKind::Do, {}});
  CompileBlock(stmt.body);
  SetStatement(stmt);
  if (stmt.postTest == LoopTest::None) {
    Emit(Op::Jump, top);
  } else {
    std::vector<int> toTop;
    // Loop While goes back when the condition is true and Loop Until when it is false, the
    // opposite sense to the exitWhen passed for a test at the top.
    CompileCondition(*stmt.value, stmt.postTest == LoopTest::While, toTop);
    PatchAll(toTop, top);
  }
  PatchAll(current_->loops.back().exits, Here());
  current_->loops.pop_back();
}

void Compiler::CompileExitLoop(LoopKind kind) {
  // Searched from the innermost loop outwards by kind, so Exit For within a While within a For
  // leaves both. The list belongs to current_, so a loop outside the procedure is never found.
  for (int i = int(current_->loops.size()) - 1; i >= 0; --i) {
    if (current_->loops[std::size_t(i)].kind == kind) {
      current_->loops[std::size_t(i)].exits.push_back(Emit(Op::Jump, -1));
      return;
    }
  }
  Error(kind == LoopKind::For  ? "Exit For outside a For loop"
        : kind == LoopKind::Do ? "Exit Do outside a Do loop"
                               : "Exit While outside a While loop");
}

void Compiler::CompileSelect(const Stmt& stmt) {
  Operand subject = Eval(*stmt.value);
  ValueType type = subject.type;
  int slot = NewSlot(type);
  // The subject is evaluated once and copied into a slot of its own, so a body or Case expression
  // that changes the variable cannot affect later comparisons. The slot is taken before the marks
  // below and outlasts every arm.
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
      if (!item.high) {
        JumpOnComparison(Operator::Equal, held, Eval(*item.low), true, toBody);
      } else {
        Operand low = Eval(*item.low);
        Operand high = Eval(*item.high);
        std::vector<int> below;
        // For Case 3 To 5 and a subject of 7, 3 <= 7 holds, 7 <= 5 does not, and control falls to
        // the next item. A subject of 2 fails the first comparison and jumps there directly,
        // skipping the second.
        JumpOnComparison(Operator::LessEq, low, held, false, below);
        JumpOnComparison(Operator::LessEq, held, high, true, toBody);
        PatchAll(below, Here());
      }
      current_->numberTop = numberMark;
      current_->stringTop = stringMark;
    }
    // Reached when no item matched. It has to stand between the tests and the body, and the
    // matching jumps are patched to land just behind it.
    int toNext = Emit(Op::Jump, -1);
    PatchAll(toBody, Here());
    CompileBlock(arm.body);
    toEnd.push_back(Emit(Op::Jump, -1));
    PatchTo(toNext, Here());
  }
  PatchAll(toEnd, Here());
}

void Compiler::CompileCallStatement(const Stmt& stmt) {
  // The program's own procedures come first, so one may carry the name of a library statement. A
  // variable of that name also hides the library and the user interface statements.
  auto found = procedures_.find(stmt.name);
  if (found == procedures_.end()) {
    if (CompileLibraryStatement(stmt)) return;
    if (!Lookup(stmt.name) && CompileUiStatement(stmt)) return;
    const Symbol* symbol = Lookup(stmt.name);
    if (symbol)
      Error(symbol->spelling + " is not a procedure");
    else
      Error(stmt.spelling + " is not declared");
    return;
  }
  CompileCall(found->second, stmt.indices);
}

// A statement of the library: a library function without a result, called by its name.
// A library function called so drops its result, as a Function of the program does (Shell).
bool Compiler::CompileLibraryStatement(const Stmt& stmt) {
  if (Lookup(stmt.name)) return false;
  const LibraryFunction* match = nullptr;
  for (const LibraryFunction* function : LibraryFunctions()) {
    // params holds one character per parameter, so its length is compared with the number of
    // arguments.
    if (stmt.name != function->name || std::strlen(function->params) != stmt.indices.size())
      continue;
    // Where name and argument count fit more than one function, one without a result replaces an
    // earlier match that has one.
    if (!match || function->result == LibraryResult::None) match = function;
  }
  if (!match) return false;
  Expr at;
  at.spelling = stmt.spelling;
  at.line = stmt.line;
  at.file = stmt.file;
  CompileLibraryCall(*match, at, stmt.indices);
  return true;
}

bool Compiler::ConstantLong(const Expr& expr, const std::string& what, std::int32_t& value) {
  Operand operand = Eval(expr);
  if (!operand.isConst || operand.type == ValueType::String) {
    Error(what + " must be a constant number");
    return false;
  }
  operand = Convert(operand, ValueType::Long, what.c_str());
  // A second test is needed because a constant outside the range of a Long, such as 3000000000,
  // comes back from Convert no longer constant.
  if (!operand.isConst) {
    Error(what + " does not fit a Long");
    return false;
  }
  value = operand.value.longValue;
  return true;
}

void Compiler::CompileConst(const Stmt& stmt) {
  Operand value = Eval(*stmt.value);
  if (!value.isConst) {
    Error("Const " + stmt.spelling + " needs a constant value");
    return;
  }
  // A constant takes the type of its value and no slot; its value is held in the symbol itself.
  Symbol symbol;
  symbol.kind = Symbol::Kind::Constant;
  symbol.type = value.type;
  symbol.value = value.value;
  Declare(stmt.name, stmt.spelling, symbol);
}

void Compiler::CompileProcedure(const Stmt& stmt) {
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
    // Result is declared before the parameters and so takes the first slot of its kind. It is
    // included in numberParams or stringParams below: a Long Function with one parameter of one
    // number slot has numberParams 2.
    result.slot = NewSlot(def.result);
    Declare("result", "Result", result);
    info.resultKind = def.result == ValueType::String ? ResultKind::String : ResultKind::Number;
  }
  const std::vector<StorageType>& types = ParameterTypes(def);
  for (std::size_t i = 0; i < def.params.size(); ++i) {
    const Param& param = def.params[i];
    Symbol symbol;
    symbol.type = param.type;
    symbol.storage = types[i];
    if (param.declared.IsRecord()) {
      // The resolved type is dropped: the call is made to lay the record type out and report its
      // errors, while the storage comes from ParameterTypes.
      StorageType resolved;
      ResolveType(param.declared, resolved, "parameter " + param.name);
    }
    // A size of 0 stands for one string slot; otherwise the parameter takes that many number slots
    // in a row, with symbol.slot as the first. Three slots on a parameter that is not an array
    // mark a reference.
    int size = ParameterSlots(param, types[i]);
    symbol.slot = size == 0 ? NewString() : NewNumber();
    for (int k = 1; k < size; ++k) NewNumber();
    if (param.isArray) {
      symbol.kind = Symbol::Kind::Array;
      symbol.isDynamic = true;
      symbol.isParameterArray = true;
    } else {
      symbol.isReference = size == 3;
    }
    Declare(param.name, param.name, symbol);
  }
  info.numberParams = current_->numberTop;
  info.stringParams = current_->stringTop;
  // The parameter counts are taken before this call, so the slots of local variables stay out of
  // them.
  AssignSlots(def.body, *current_);
  CompileBlock(def.body);
  SetStatement(stmt);
  Emit(Op::Return);
  // The highest use is recorded, not the current top, because temporaries already given back still
  // need room in the frame.
  info.numberSlots = current_->numberMax;
  info.stringSlots = current_->stringMax;
  CheckFrameSize(def.spelling, *current_);
  current_ = saved;
  compiled_.emplace_back(found->second.index, std::move(state));
}

}  // namespace compiling
}  // namespace gxbasic
