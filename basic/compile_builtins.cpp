// The built-in functions: argument checks, folding of constant arguments, their instructions.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <stdexcept>

#include "basic/compiler_internal.h"
#include "basic/library.h"
#include "basic/text_functions.h"

namespace gxbasic {
namespace compiling {

// Turns a call of a built-in into an operand: a constant, a converted argument or the temp an
// instruction fills. CompileBuiltin tries the error built-ins, then the rows of kBuiltins, then
// the library, and the first that knows the name wins. Argument helpers evaluate and check each
// argument by its parameter letter; on a mistake they report it and hand back a dummy, so
// compiling goes on. Instructions that read neighbouring slots and library calls depend on the
// order in which slots are reserved, tracked by the tops in current_. Library functions used at
// run time are also entered in program_->library.
bool Compiler::CheckCount(const Expr& expr, const std::vector<ExprPtr>& args, std::size_t low,
                          std::size_t high) {
  if (args.size() >= low && args.size() <= high) return true;
  Error("wrong number of arguments to " + expr.spelling + ": " +
        (low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high)) +
        " expected, " + std::to_string(args.size()) + " given");
  return false;
}

// There is no conversion from numbers: anything but a String is an error. The index counts from 0,
// the message from 1, and args[i] must exist, so the argument count is checked beforehand.
Operand Compiler::StringArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args) {
  Operand value = Eval(*args[i]);
  if (value.type != ValueType::String) {
    Error("type mismatch: argument " + std::to_string(i + 1) + " of " + expr.spelling + " is " +
          TypeName(value.type) + ", String is needed");
    return Dummy(ValueType::String);
  }
  return value;
}

// Keeps a Long or a Double as it is, which is what the N rows need to choose between their two
// instructions.
Operand Compiler::NumberArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args) {
  Operand value = Eval(*args[i]);
  if (value.type == ValueType::String) {
    Error("type mismatch: argument " + std::to_string(i + 1) + " of " + expr.spelling +
          " is String, a number is needed");
    return Dummy(ValueType::Long);
  }
  return value;
}

// A String is reported by NumberArg, whose Long dummy then goes through Convert in its place.
Operand Compiler::LongArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args) {
  std::string what = "argument " + std::to_string(i + 1) + " of " + expr.spelling;
  return Convert(NumberArg(expr, i, args), ValueType::Long, what.c_str());
}

// Places operands in consecutive new slots (for instructions that read b and b+1).
int Compiler::Consecutive(ValueType type, std::vector<Operand> operands) {
  int first = -1;
  std::vector<int> slots;
  // All slots are reserved before the first is filled, so nothing allocated while filling can come
  // between them. The list must not be empty, since slots[0] is read without a check.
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

namespace {

using Folder = bool (*)(const Constant& in, Constant& out);

// Sets no type, so the default type of a Constant has to be Long: a folded operand takes its type
// from here.
Constant LongConstant(std::int32_t value) {
  Constant c;
  c.longValue = value;
  return c;
}
Constant DoubleConstant(double value) {
  Constant c;
  c.type = ValueType::Double;
  c.doubleValue = value;
  return c;
}
Constant StringConstant(std::string value) {
  Constant c;
  c.type = ValueType::String;
  c.stringValue = std::move(value);
  return c;
}
// For numbers only; a String constant would yield its unrelated doubleValue.
double NumberOf(const Constant& c) {
  return c.type == ValueType::Long ? c.longValue : c.doubleValue;
}

// Folding of constant arguments, with the same text functions the VM runs. A folder that
// returns false leaves the call for run time (where it may be an error).
bool FoldLen(const Constant& in, Constant& out) {
  out = LongConstant(std::int32_t(in.stringValue.size()));
  return true;
}
bool FoldUpper(const Constant& in, Constant& out) {
  out = StringConstant(AsciiUpper(in.stringValue));
  return true;
}
bool FoldLower(const Constant& in, Constant& out) {
  out = StringConstant(AsciiLower(in.stringValue));
  return true;
}
// Only 0 to 255 fit the single byte of the result; Chr$(256) is left to run time.
bool FoldChr(const Constant& in, Constant& out) {
  if (in.longValue < 0 || in.longValue > 255) return false;
  out = StringConstant(std::string(1, char(in.longValue)));
  return true;
}
// The cast keeps bytes above 127 positive: byte 200 gives 200 even where char is signed. An empty
// string has no first byte, so it is left to run time.
bool FoldAsc(const Constant& in, Constant& out) {
  if (in.stringValue.empty()) return false;
  out = LongConstant(static_cast<unsigned char>(in.stringValue[0]));
  return true;
}
bool FoldStr(const Constant& in, Constant& out) {
  out = StringConstant(in.type == ValueType::Long ? FormatLong(in.longValue)
                                                  : FormatDouble(in.doubleValue));
  return true;
}
bool FoldVal(const Constant& in, Constant& out) {
  out = DoubleConstant(ParseVal(in.stringValue));
  return true;
}
// The Long is negated in unsigned arithmetic because -INT32_MIN does not fit: INT32_MIN comes back
// as itself instead of overflowing a signed type.
bool FoldAbs(const Constant& in, Constant& out) {
  out = in.type == ValueType::Long
            ? LongConstant(in.longValue < 0 ? std::int32_t(0u - std::uint32_t(in.longValue))
                                            : in.longValue)
            : DoubleConstant(std::fabs(in.doubleValue));
  return true;
}
// A Long fits a double exactly, so one comparison serves both types. A NaN is neither above nor
// below zero and gives 0.
bool FoldSgn(const Constant& in, Constant& out) {
  double v = NumberOf(in);
  out = LongConstant(v > 0 ? 1 : v < 0 ? -1 : 0);
  return true;
}
// Reads doubleValue only: a Long argument never gets here, as its row has no Long instruction and
// CompileBuiltinRow returns it first. Rounds down, so -2.5 gives -3, and the result stays a
// Double.
bool FoldInt(const Constant& in, Constant& out) {
  out = DoubleConstant(std::floor(in.doubleValue));
  return true;
}
// Rounds toward zero, so -2.5 gives -2 where FoldInt gives -3. Like FoldInt it sees Doubles only.
bool FoldFix(const Constant& in, Constant& out) {
  out = DoubleConstant(std::trunc(in.doubleValue));
  return true;
}
// A negative constant is not folded, so the Sqr instruction meets it at run time.
bool FoldSqr(const Constant& in, Constant& out) {
  if (in.doubleValue < 0) return false;
  out = DoubleConstant(std::sqrt(in.doubleValue));
  return true;
}

}  // namespace

// The built-ins with instructions of their own. params: one letter per argument, S String,
// L Long, D Double (converted), N a number kept as it is. result: S, L, D, or N (the type of the
// N argument). op runs on a Long (or the only) argument, doubleOp on a Double N argument; None:
// the (converted) argument is the result. The irregular ones have their own compile function.
// The built-ins that need no speed are library functions (library_*.cpp).
struct Compiler::Builtin {
  // Compared exactly with the name CompileBuiltin is given; a trailing $ is not part of it but
  // comes as a separate flag.
  const char* name;
  char result;
  // The inclusive range CheckCount enforces before anything reads the arguments.
  std::uint8_t minArgs, maxArgs;
  // A row without a special function needs a letter for every argument up to maxArgs, because
  // CompileBuiltinRow indexes this string by argument. Rows with a special function leave it
  // empty.
  const char* params;
  Op op, doubleOp;
  // Null when constants are not folded. It takes one constant, so it is consulted only for calls
  // with a single argument.
  Folder fold;
  // When set, this function does all the work after the count check, and params, op, doubleOp and
  // fold are not looked at.
  Operand (Compiler::*special)(const Expr& expr, const std::vector<ExprPtr>& args);
};

// clang-format off
const Compiler::Builtin Compiler::kBuiltins[] = {
  {"len",    'L', 1, 1, "S",  Op::Len,     Op::None,      FoldLen,   nullptr},
  {"left",   'S', 2, 2, "SL", Op::Left,    Op::None,      nullptr,   nullptr},
  {"right",  'S', 2, 2, "SL", Op::Right,   Op::None,      nullptr,   nullptr},
  {"mid",    'S', 2, 3, "",   Op::None,    Op::None,      nullptr,   &Compiler::CompileMid},
  {"instr",  'L', 2, 3, "",   Op::None,    Op::None,      nullptr,   &Compiler::CompileInStr},
  {"ucase",  'S', 1, 1, "S",  Op::UCase,   Op::None,      FoldUpper, nullptr},
  {"lcase",  'S', 1, 1, "S",  Op::LCase,   Op::None,      FoldLower, nullptr},
  {"chr",    'S', 1, 1, "L",  Op::Chr,     Op::None,      FoldChr,   nullptr},
  {"asc",    'L', 1, 1, "S",  Op::Asc,     Op::None,      FoldAsc,   nullptr},
  {"str",    'S', 1, 1, "N",  Op::StrLong, Op::StrDouble, FoldStr,   nullptr},
  {"val",    'D', 1, 1, "S",  Op::Val,     Op::None,      FoldVal,   nullptr},
  {"abs",    'N', 1, 1, "N",  Op::AbsLong, Op::AbsDouble, FoldAbs,   nullptr},
  {"sgn",    'L', 1, 1, "N",  Op::SgnLong, Op::SgnDouble, FoldSgn,   nullptr},
  {"int",    'N', 1, 1, "N",  Op::None,    Op::Floor,     FoldInt,   nullptr},
  {"fix",    'N', 1, 1, "N",  Op::None,    Op::Truncate,  FoldFix,   nullptr},
  {"sqr",    'D', 1, 1, "D",  Op::Sqr,     Op::None,      FoldSqr,   nullptr},
  {"clng",   'L', 1, 1, "L",  Op::None,    Op::None,      nullptr,   nullptr},
  {"cdbl",   'D', 1, 1, "D",  Op::None,    Op::None,      nullptr,   nullptr},
  {"varptr", 'L', 1, 1, "",   Op::None,    Op::None,      nullptr,   &Compiler::CompileVarPtr},
  {"sizeof", 'L', 1, 1, "",   Op::None,    Op::None,      nullptr,   &Compiler::CompileSizeOf},
  {"lbound", 'L', 1, 2, "",   Op::None,    Op::None,      nullptr,   &Compiler::CompileLBound},
  {"ubound", 'L', 1, 2, "",   Op::None,    Op::None,      nullptr,   &Compiler::CompileUBound},
  {"split",  'L', 3, 3, "",   Op::None,    Op::None,      nullptr,   &Compiler::CompileSplit},
  {"join",   'S', 2, 2, "",   Op::None,    Op::None,      nullptr,   &Compiler::CompileJoin},
};
// clang-format on

std::vector<std::pair<std::string, char>> Compiler::InstructionBuiltins() {
  std::vector<std::pair<std::string, char>> rows;
  // The result letter is passed on as the table has it, so it can be N as well as S, L or D.
  for (const Builtin& row : kBuiltins) rows.emplace_back(row.name, row.result);
  return rows;
}

namespace {

// Every letter but S and D counts as Long, N included: a wrong count to abs therefore yields a
// Long dummy.
ValueType TypeOfLetter(char letter) {
  return letter == 'S' ? ValueType::String : letter == 'D' ? ValueType::Double : ValueType::Long;
}

// None also maps to Long, so the operand of a call without a value still has a type.
ValueType TypeOfResult(LibraryResult result) {
  return result == LibraryResult::String   ? ValueType::String
         : result == LibraryResult::Double ? ValueType::Double
                                           : ValueType::Long;
}

}  // namespace

// False means the name is no built-in in this form and result is untouched here; true means the
// call was dealt with, even if only by reporting an error, and result is set.
bool Compiler::CompileBuiltin(const Expr& expr, const std::string& name, bool dollar,
                              const std::vector<ExprPtr>& args, Operand& result) {
  // Error built-ins come before both tables, except that err written with a $ skips them and is
  // looked up further on.
  if (!(dollar && name == "err") && CompileErrorBuiltin(expr, name, args, result)) return true;
  for (const Builtin& row : kBuiltins) {
    if (name != row.name) continue;
    // A $ is accepted only on a String result: Mid$ passes, Len$ does not. The search ends here
    // without asking the library.
    if (dollar && row.result != 'S') return false;
    // The dummy has the row's result type, so a wrong count does not bring on a type mismatch in
    // the surrounding expression.
    if (!CheckCount(expr, args, row.minArgs, row.maxArgs)) {
      result = Dummy(TypeOfLetter(row.result));
      return true;
    }
    result = row.special ? (this->*row.special)(expr, args) : CompileBuiltinRow(row, expr, args);
    return true;
  }
  return CompileLibraryFunction(expr, name, dollar, args, result);
}

// The single place where a parameter letter becomes a check or a conversion, shared by the
// kBuiltins rows and library calls. Any letter other than S, L and D keeps the number's own type.
Operand Compiler::TypedArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args,
                           char letter) {
  switch (letter) {
    case 'S':
      return StringArg(expr, i, args);
    case 'L':
      return LongArg(expr, i, args);
    case 'D': {
      std::string what = "argument " + std::to_string(i + 1) + " of " + expr.spelling;
      return Convert(NumberArg(expr, i, args), ValueType::Double, what.c_str());
    }
    default:
      return NumberArg(expr, i, args);
  }
}

// Handles the regular rows, from table entry to operand. Abs(-2.5) has a Double for its N
// parameter, so AbsDouble is chosen and the result is a Double; as the argument is constant,
// FoldAbs yields 2.5 and no instruction is emitted. At least one argument is required, since
// values[0] is read.
Operand Compiler::CompileBuiltinRow(const Builtin& row, const Expr& expr,
                                    const std::vector<ExprPtr>& args) {
  std::vector<Operand> values;
  for (std::size_t i = 0; i < args.size(); ++i)
    values.push_back(TypedArg(expr, i, args, row.params[i]));
  const Operand& first = values[0];
  // The N test matters: the argument of Sqr is a Double too, but its letter is D and its
  // instruction stands in op, with None in doubleOp.
  bool onDouble = first.type == ValueType::Double && row.params[0] == 'N';
  Op op = onDouble ? row.doubleOp : row.op;
  ValueType resultType = row.result == 'N' ? first.type : TypeOfLetter(row.result);
  // Covers CLng and CDbl, whose conversion is already done, and Int and Fix of a Long, which is
  // whole already. It has to stand before the folding, because FoldInt and FoldFix would read the
  // doubleValue of a Long constant.
  if (op == Op::None) return first;
  if (row.fold && values.size() == 1 && first.isConst) {
    Constant folded;
    // When the folder declines, the code below loads the constant into a slot and emits the
    // instruction as for any other value.
    if (row.fold(first.value, folded)) {
      Operand operand;
      operand.isConst = true;
      operand.type = folded.type;
      operand.value = folded;
      return operand;
    }
  }
  int b = InSlot(values[0]);
  // Instructions with one operand get 0 here.
  int c = values.size() > 1 ? InSlot(values[1]) : 0;
  return EmitToTemp(resultType, op, b, c);
}

// Mid3 has room for the string and one more operand, so start and count travel as a pair of
// neighbouring slots: for Mid$(s, 2, 1) the first holds 2, the next 1, and the instruction names
// the first.
Operand Compiler::CompileMid(const Expr& expr, const std::vector<ExprPtr>& args) {
  Operand s = StringArg(expr, 0, args);
  int a = InSlot(s);
  Operand start = LongArg(expr, 1, args);
  if (args.size() == 2) return EmitToTemp(ValueType::String, Op::Mid2, a, InSlot(start));
  Operand count = LongArg(expr, 2, args);
  int first = Consecutive(ValueType::Long, {start, count});
  return EmitToTemp(ValueType::String, Op::Mid3, a, first);
}

// The optional start comes first in the source, so with three arguments the strings move to
// positions 1 and 2. In the instruction the order is the other way round: the string pair, then
// the start.
Operand Compiler::CompileInStr(const Expr& expr, const std::vector<ExprPtr>& args) {
  if (args.size() == 2) {
    // Declarators are initialized from left to right, so s is evaluated before find, as written in
    // the program.
    Operand s = StringArg(expr, 0, args), find = StringArg(expr, 1, args);
    return EmitToTemp(ValueType::Long, Op::InStr2, Consecutive(ValueType::String, {s, find}));
  }
  Operand start = LongArg(expr, 0, args);
  Operand s = StringArg(expr, 1, args), find = StringArg(expr, 2, args);
  int startSlot = InSlot(start);
  return EmitToTemp(ValueType::Long, Op::InStr3, Consecutive(ValueType::String, {s, find}),
                    startSlot);
}

// One name can have several rows that differ in their parameter count, so the count of arguments
// picks the row. The return value means the same as in CompileBuiltin.
bool Compiler::CompileLibraryFunction(const Expr& expr, const std::string& name, bool dollar,
                                      const std::vector<ExprPtr>& args, Operand& result) {
  const LibraryFunction* match = nullptr;
  // Smallest and largest count among the rows of this name. SIZE_MAX in low marks a name not
  // found.
  std::size_t low = SIZE_MAX, high = 0;
  for (const LibraryFunction* function : LibraryFunctions()) {
    if (name != function->name) continue;
    std::size_t count = std::strlen(function->params);
    low = std::min(low, count);
    high = std::max(high, count);
    // A name may have a statement row beside a function row of one count (Shell): a value
    // comes from the function.
    if (count == args.size() && (!match || match->result == LibraryResult::None)) match = function;
  }
  // Both are tested because a function without parameters also leaves high at 0, but it sets low
  // to 0.
  if (high == 0 && low == SIZE_MAX) return false;
  if (!match) {
    CheckCount(expr, args, low, high);
    result = Dummy(ValueType::Long);
    return true;
  }
  if (dollar && match->result != LibraryResult::String) return false;
  // Only rows without a value take this number of arguments, so the call cannot stand in an
  // expression.
  if (match->result == LibraryResult::None) {
    Error(expr.spelling + " has no value");
    result = Dummy(ValueType::Long);
    return true;
  }
  result = CompileLibraryCall(*match, expr, args);
  return true;
}

// Lays out the slots the call reads. A String function with parameters LLS uses two number slots
// from numberBase for its Longs, and from stringBase one string slot for the result and the next
// for its argument. The caller must pass exactly as many arguments as the function has parameter
// letters.
Operand Compiler::CompileLibraryCall(const LibraryFunction& function, const Expr& expr,
                                     const std::vector<ExprPtr>& args) {
  const bool numericResult =
      function.result == LibraryResult::Long || function.result == LibraryResult::Double;
  const bool stringResult = function.result == LibraryResult::String;
  // Remembered before anything is reserved: the call instruction names its slots by these two
  // bases alone.
  int numberBase = current_->numberTop, stringBase = current_->stringTop;
  // The result's slot is reserved first, then those of the arguments, all before any argument is
  // evaluated. Temps made during evaluation thus land above the block and cannot split it.
  if (numericResult) NewNumber();
  if (stringResult) NewString();
  std::vector<int> slots;
  for (std::size_t i = 0; i < args.size(); ++i)
    slots.push_back(NewSlot(TypeOfLetter(function.params[i])));
  std::vector<Operand> values;
  bool allConstant = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    values.push_back(TypedArg(expr, i, args, function.params[i]));
    allConstant = allConstant && values.back().isConst;
  }
  Operand folded;
  if (function.pure && allConstant && function.result != LibraryResult::None &&
      FoldLibraryCall(function, values, folded)) {
    // A folded call needs none of the reserved slots, so both tops go back to where they stood.
    current_->numberTop = numberBase;
    current_->stringTop = stringBase;
    return folded;
  }
  // Stored only now, when folding is ruled out, so a folded call emits no stores.
  for (std::size_t i = 0; i < values.size(); ++i) StoreInto(values[i], slots[i]);
  return EmitLibraryCall(function, numberBase, stringBase);
}

// The call whose arguments stand after its result's slot at the two bases; the temps end at the
// result, which is what the call leaves.
Operand Compiler::EmitLibraryCall(const LibraryFunction& function, int numberBase, int stringBase) {
  const bool numericResult =
      function.result == LibraryResult::Long || function.result == LibraryResult::Double;
  const bool stringResult = function.result == LibraryResult::String;
  Emit(Op::CallLibrary, LibraryImportIndex(function), numberBase, stringBase);
  // Frees the argument slots and any temps above them while keeping the result's own slot. Without
  // a value both tops return to the bases, and the operand returned names a slot that is not
  // reserved, so it must not be read.
  current_->numberTop = numberBase + (numericResult ? 1 : 0);
  current_->stringTop = stringBase + (stringResult ? 1 : 0);
  Operand result;
  result.type = TypeOfResult(function.result);
  result.slot = stringResult ? stringBase : numberBase;
  result.isTemp = true;
  return result;
}

// A pure function of constants runs once, here; a failure is left for run time to report.
bool Compiler::FoldLibraryCall(const LibraryFunction& function, const std::vector<Operand>& values,
                               Operand& result) {
  // The extra element makes sure numbers[0] and strings[0] exist even when a count is 0.
  std::vector<Slot> numbers(std::size_t(LibraryNumberSlots(function)) + 1);
  std::vector<std::string> strings(std::size_t(LibraryStringSlots(function)) + 1);
  // Mirrors the run-time layout: element 0 of the result's own kind is kept for the result and the
  // arguments follow. With a String result and parameters SL, the text goes to strings[1] and the
  // Long to numbers[0].
  std::size_t n =
      function.result == LibraryResult::Long || function.result == LibraryResult::Double;
  std::size_t s = function.result == LibraryResult::String;
  // The values have been through TypedArg, so each one's type agrees with its parameter letter and
  // picks the right array and member.
  for (const Operand& value : values) {
    if (value.type == ValueType::String)
      strings[s++] = value.value.stringValue;
    else if (value.type == ValueType::Double)
      numbers[n++].d = value.value.doubleValue;
    else
      numbers[n++].l = value.value.longValue;
  }
  static const std::vector<std::string> noArguments;
  // The second argument is null and the argument list empty, so a function may be marked pure only
  // if it needs neither.
  LibraryCall call(function, nullptr, noArguments, numbers.data(), strings.data());
  // A call that fails, or whose text does not fit in memory or in a constant, is left to run
  // time, where it is the program's error to handle (7 for the memory).
  try {
    function.run(call);
  } catch (const RuntimeError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  // The size is known only after the run; a longer text is dropped and the call is made at run
  // time instead.
  if (function.result == LibraryResult::String && strings[0].size() > kMaxConstantStringBytes)
    return false;
  switch (function.result) {
    case LibraryResult::String:
      result = ConstString(strings[0]);
      return true;
    case LibraryResult::Double:
      result = ConstDouble(numbers[0].d);
      return true;
    default:
      result = Const(numbers[0].l);
      return true;
  }
}

// Returns the operand by which CallLibrary finds its function, adding an import on first use. Name
// and parameters are both compared, so two rows of one name get separate entries. Entries are only
// appended here, because instructions already emitted hold their indices.
int Compiler::LibraryImportIndex(const LibraryFunction& function) {
  std::vector<LibraryImport>& imports = program_->library;
  for (std::size_t i = 0; i < imports.size(); ++i) {
    if (imports[i].name == function.name && imports[i].params == function.params) return int(i);
  }
  imports.push_back(LibraryImport{function.name, function.params});
  return int(imports.size()) - 1;
}

Operand Compiler::CompileVarPtr(const Expr& expr, const std::vector<ExprPtr>& args) {
  (void)expr;
  Place place = Resolve(*args[0]);
  if (place.kind == Place::Kind::Invalid) {
    // When Resolve has already reported the place, a second message for the same mistake is held
    // back.
    if (!place.reported) Error("VarPtr needs a Long, Double or Byte variable or array element");
    return Dummy(ValueType::Long);
  }
  return CompileVarPtrPlace(place);
}

Operand Compiler::CompileLBound(const Expr& expr, const std::vector<ExprPtr>& args) {
  return CompileBound(expr, args, true);
}

Operand Compiler::CompileUBound(const Expr& expr, const std::vector<ExprPtr>& args) {
  return CompileBound(expr, args, false);
}

// Split(s, separator, parts): the parts go into the dynamic String array; the count is the value.
Operand Compiler::CompileSplit(const Expr& expr, const std::vector<ExprPtr>& args) {
  Operand text = StringArg(expr, 0, args);
  Operand separator = StringArg(expr, 1, args);
  // Looked at last, so mistakes in the text and the separator are reported even if the array is
  // refused.
  const Symbol* parts = StringArrayArg(expr, *args[2], true);
  if (!parts) return Dummy(ValueType::Long);
  // SplitInto has one operand for both strings, so they are put side by side; the other operand
  // names the array.
  int strings = Consecutive(ValueType::String, {text, separator});
  return EmitToTemp(ValueType::Long, Op::SplitInto, strings, ArraySlot(*parts));
}

// Join$(parts, separator): every element of the String array, separator between them.
Operand Compiler::CompileJoin(const Expr& expr, const std::vector<ExprPtr>& args) {
  const Symbol* parts = StringArrayArg(expr, *args[0], false);
  // Evaluated before the null check, so its own mistakes are reported even when the array was
  // refused. The array may have fixed bounds here, as it is only read.
  Operand separator = StringArg(expr, 1, args);
  if (!parts) return Dummy(ValueType::String);
  int array = ArraySlot(*parts);
  return EmitToTemp(ValueType::String, Op::JoinParts, array, InSlot(separator));
}

// Returns null when the argument will not do, and the caller then answers with a dummy. Split asks
// for a dynamic array because the parts are stored into it; Join does not.
const Symbol* Compiler::StringArrayArg(const Expr& expr, const Expr& arg, bool dynamic) {
  std::string what = "the parts of " + expr.spelling;
  const Symbol* symbol = ArraySymbol(arg, what.c_str());
  if (!symbol) return nullptr;
  // A String * N array is refused as well, since fixed strings are a storage kind of their own.
  if (symbol->storage.kind != StorageKind::String) {
    Error(expr.spelling + " needs an array of String, not of " + StorageName(symbol->storage));
    return nullptr;
  }
  if (dynamic && !symbol->isDynamic) {
    Error(expr.spelling + " needs a dynamic array: " + symbol->spelling + " has fixed bounds");
    return nullptr;
  }
  return symbol;
}

}  // namespace compiling
}  // namespace gxbasic
