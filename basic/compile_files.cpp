// The statements on files and input (Open, Close, Print #, Line Input, Input, Get, Put, Seek,
// Name): each is one call of its library row, with the values it reads stored into its variables.
#include <cstring>

#include "basic/compiler_internal.h"
#include "basic/library.h"
#include "basic/text_functions.h"

namespace gxbasic {
namespace compiling {

// Turns file and input statements into calls of library functions. CompileFileStatement evaluates
// the operands and passes them to CallLibraryWith, which copies them into fresh argument slots,
// emits the call and returns the result as a temporary; TargetSymbol checks the variable that
// StoreToTarget writes to. Numbers and Strings sit in two separate slot stacks, whose tops in
// current_ rise as temporaries are taken, so loops save both tops and put them back. A mistake in
// the program is recorded with Error and compiling goes on.
Operand Compiler::CallLibraryWith(const char* name, const char* params,
                                  const std::vector<Operand>& values) {
  const LibraryFunction* function = FindLibraryFunction(name, params);
  if (!function) {
    Error(std::string("this build lacks the library function ") + name);
    return Dummy(ValueType::Long);
  }
  const bool numericResult =
      function->result == LibraryResult::Long || function->result == LibraryResult::Double;
  const bool stringResult = function->result == LibraryResult::String;
  // The result slot is taken before the arguments, so it lands on the base of its stack. With a
  // String result, one Long argument, numberTop 5 and stringTop 2, the result is String slot 2 and
  // the argument number slot 5; afterwards the tops are 5 and 3.
  int numberBase = current_->numberTop, stringBase = current_->stringTop;
  if (numericResult) NewNumber();
  if (stringResult) NewString();
  // params must hold a letter for each value: S and D ask for a String and a Double, another
  // letter for a Long.
  for (std::size_t i = 0; i < values.size(); ++i) {
    ValueType want = params[i] == 'S'   ? ValueType::String
                     : params[i] == 'D' ? ValueType::Double
                                        : ValueType::Long;
    StoreInto(Convert(values[i], want), NewSlot(want));
  }
  Emit(Op::CallLibrary, LibraryImportIndex(*function), numberBase, stringBase);
  current_->numberTop = numberBase + (numericResult ? 1 : 0);
  current_->stringTop = stringBase + (stringResult ? 1 : 0);
  Operand result;
  result.type = function->result == LibraryResult::Double   ? ValueType::Double
                : function->result == LibraryResult::String ? ValueType::String
                                                            : ValueType::Long;
  result.slot = stringResult ? stringBase : numberBase;
  result.isTemp = true;
  return result;
}

// The symbol a statement stores into, with its checks; null (with an error) when it cannot.
const Symbol* Compiler::TargetSymbol(const Expr& target) {
  if (target.kind != ExprKind::Name && target.kind != ExprKind::Index) {
    Error("expected a variable to store into");
    return nullptr;
  }
  const Symbol* symbol = AssignableSymbol(target.name, target.spelling);
  if (!symbol) return nullptr;
  bool element = target.kind == ExprKind::Index;
  // An index on a scalar and an array without one are both refused, so StoreToTarget can rely on
  // args[0] for an array once the count below is checked too.
  if (element != (symbol->kind == Symbol::Kind::Array)) {
    Error(element ? symbol->spelling + " is not an array"
                  : "array " + symbol->spelling + " needs an index");
    return nullptr;
  }
  if (element && target.args.size() != 1) {
    Error("array " + symbol->spelling + " takes one index");
    return nullptr;
  }
  return symbol;
}

void Compiler::StoreToTarget(const Expr& target, const Symbol& symbol, Operand value) {
  if (!CheckSameKind(value, symbol)) return;
  if (symbol.kind == Symbol::Kind::Scalar) {
    StoreScalar(symbol, value);
    return;
  }
  Operand converted = Convert(value, symbol.type);
  int source = InSlot(converted);
  int array = ArraySlot(symbol);
  int index = IndexSlot(*target.args[0]);
  Op code = symbol.type == ValueType::Double   ? Op::SetElementDouble
            : symbol.type == ValueType::String ? Op::SetElementString
            : symbol.type == ValueType::Byte   ? Op::SetElementByte
                                               : Op::SetElementLong;
  Emit(code, array, index, source);
}

Operand Compiler::SlotOperand(ValueType type, int slot) {
  Operand operand;
  operand.type = type;
  operand.slot = slot;
  return operand;
}

// A field of Input: the text into a String, Val of it into a number.
void Compiler::StoreField(const Expr& target, Operand field) {
  const Symbol* symbol = TargetSymbol(target);
  if (!symbol) return;
  if (symbol->type == ValueType::String) {
    StoreToTarget(target, *symbol, field);
    return;
  }
  Operand number = EmitToTemp(ValueType::Double, Op::Val, InSlot(field));
  StoreToTarget(target, *symbol, number);
}

Operand Compiler::FileNumber(const Expr& expr) {
  return Convert(Eval(expr), ValueType::Long, "the file number");
}

void Compiler::CompilePrintToFile(const Stmt& stmt) {
  Operand number = FileNumber(*stmt.channel);
  int numberSlot = InSlot(number);
  // The whole line is collected here and written by one call at the end, so this statement writes
  // nothing before its last item is evaluated. Print #1, "a", 5; builds a, a tab and 5, with no
  // line end.
  int text = NewString();
  Emit(Op::LoadString, text, StringConstant(""));
  auto append = [&](Operand piece) { Emit(Op::Append, text, InSlot(piece)); };
  bool newline = true;
  for (const PrintItem& item : stmt.print) {
    if (item.value) {
      // The marks lie above text and the file number, so releasing one item's temporaries leaves
      // both in place.
      int numberMark = current_->numberTop, stringMark = current_->stringTop;
      Operand value = Eval(*item.value);
      if (value.type == ValueType::String) {
        append(value);
      } else if (value.isConst) {
        // A constant number becomes text at compile time; this must match what StrDouble and
        // StrLong produce, or a constant would print differently from a variable of equal value.
        append(ConstString(value.type == ValueType::Double ? FormatDouble(value.value.doubleValue)
                                                           : FormatLong(value.value.longValue)));
      } else {
        append(EmitToTemp(ValueType::String,
                          value.type == ValueType::Double ? Op::StrDouble : Op::StrLong,
                          value.slot));
      }
      current_->numberTop = numberMark;
      current_->stringTop = stringMark;
    }
    if (item.separator == ',') append(ConstString("\t"));
    // The last item decides: a trailing separator holds back the line end, and a statement with no
    // items writes just the line end.
    newline = item.separator == 0;
  }
  // Windows text files on every host.
  if (newline) append(ConstString("\r\n"));
  CallLibraryWith("#print", "LS",
                  {SlotOperand(ValueType::Long, numberSlot), SlotOperand(ValueType::String, text)});
}

void Compiler::CompileFileStatement(const Stmt& stmt) {
  switch (stmt.fileStatement) {
    case FileStatementKind::Open: {
      Operand path = Eval(*stmt.value);
      if (path.type != ValueType::String) {
        Error(std::string("type mismatch: Open takes a String path, not a ") + TypeName(path.type));
        return;
      }
      CallLibraryWith("#open", "SLL", {path, Const(stmt.mode), FileNumber(*stmt.channel)});
      return;
    }
    case FileStatementKind::Close:
      // Without a list one call closes all files; with one, each number is evaluated after the
      // call for the number before it.
      if (stmt.indices.empty()) CallLibraryWith("#closeall", "", {});
      for (const ExprPtr& number : stmt.indices)
        CallLibraryWith("#close", "L", {FileNumber(*number)});
      return;
    case FileStatementKind::LineInput: {
      const Symbol* symbol = TargetSymbol(*stmt.indices[0]);
      // With a bad target the read below is still compiled, so mistakes in the file number or
      // prompt are reported as well.
      if (symbol && symbol->type != ValueType::String) {
        Error("type mismatch: Line Input reads into a String, " + symbol->spelling + " is " +
              TypeName(symbol->type));
        return;
      }
      Operand line = stmt.channel ? CallLibraryWith("#lineinput", "L", {FileNumber(*stmt.channel)})
                                  : CallLibraryWith("#consolelineinput", "S", {Prompt(stmt)});
      if (symbol) StoreToTarget(*stmt.indices[0], *symbol, line);
      return;
    }
    case FileStatementKind::Input: {
      int numberSlot = -1;
      if (stmt.channel) {
        Operand number = FileNumber(*stmt.channel);
        numberSlot = InSlot(number);
      }
      Operand prompt = stmt.channel ? ConstString("") : Prompt(stmt);
      for (std::size_t i = 0; i < stmt.indices.size(); ++i) {
        int numberMark = current_->numberTop, stringMark = current_->stringTop;
        // On the console the first field carries the prompt and a 1, later ones an empty prompt
        // and a 0: Input "n", a, b passes "n" and 1, then an empty prompt and 0.
        Operand field =
            stmt.channel
                ? CallLibraryWith("#inputfield", "L", {SlotOperand(ValueType::Long, numberSlot)})
                : CallLibraryWith("#consoleinputfield", "SL",
                                  {i == 0 ? prompt : ConstString(""), Const(i == 0 ? 1 : 0)});
        // Storing before the next field is read lets Input #1, i, a(i) use the new i as the index.
        StoreField(*stmt.indices[i], field);
        current_->numberTop = numberMark;
        current_->stringTop = stringMark;
      }
      return;
    }
    case FileStatementKind::Get:
      CompileGet(stmt);
      return;
    case FileStatementKind::Put:
      CompilePut(stmt);
      return;
    case FileStatementKind::Seek:
      CallLibraryWith("#seek", "LL",
                      {FileNumber(*stmt.channel),
                       Convert(Eval(*stmt.indices[0]), ValueType::Long, "the position")});
      return;
    case FileStatementKind::Name: {
      // Both paths are evaluated before the check, so an error in the second is reported even when
      // the first is not a String.
      Operand from = Eval(*stmt.indices[0]);
      Operand to = Eval(*stmt.indices[1]);
      if (from.type != ValueType::String || to.type != ValueType::String) {
        Error("type mismatch: Name renames a String path As a String path");
        return;
      }
      CallLibraryWith("#name", "SS", {from, to});
      return;
    }
  }
}

Operand Compiler::Prompt(const Stmt& stmt) {
  if (!stmt.value) return ConstString("");
  return Eval(*stmt.value);
}

}  // namespace compiling
}  // namespace gxbasic
