// Declarations (DefInt ... and Dim ... As), ReDim and Erase.
#include <algorithm>

#include "basic/compiler_internal.h"
#include "basic/number_list.h"
#include "basic/text_functions.h"

namespace gxbasic {
namespace compiling {

// The item's own As type wins over the type the whole statement gives. If it cannot be resolved, a
// default StorageType stands in, so the name still gets declared and later uses of it can be
// compiled.
StorageType Compiler::DeclaredStorage(const Stmt& stmt, const DeclItem& item) {
  StorageType type = StorageOf(stmt.declType);
  if (item.hasType && !ResolveType(item.type, type, item.spelling)) type = StorageType();
  return type;
}

void Compiler::CompileDeclare(const Stmt& stmt) {
  for (const DeclItem& item : stmt.items) {
    // The items of one statement can lie on different lines, so the line is set again for each.
    statementLine_ = item.line;
    Symbol symbol;
    symbol.storage = DeclaredStorage(stmt, item);
    // Byte and Short stay distinct here because AddInitialValue narrows by symbol.type. A record
    // has no single value type; Long fills the field, and code that cares looks at storage.kind
    // first.
    symbol.type = symbol.storage.kind == StorageKind::Record  ? ValueType::Long
                  : symbol.storage.kind == StorageKind::Byte  ? ValueType::Byte
                  : symbol.storage.kind == StorageKind::Short ? ValueType::Short
                                                              : ValueTypeOf(symbol.storage);
    // Slots are keyed by the address of the DeclItem, so they must have been assigned before this
    // runs and for this very object. A copy of the item would not be found, and at() would throw.
    symbol.slot = current_->slots.at(&item);
    if (item.isArray)
      DeclareArray(item, symbol);
    else if (symbol.storage.kind == StorageKind::Record)
      DeclareRecordVariable(item, symbol);
    else
      DeclareScalar(item, symbol);
  }
}

void Compiler::DeclareScalar(const DeclItem& item, Symbol symbol) {
  symbol.kind = Symbol::Kind::Scalar;
  // Evaluated before Declare makes the name known, so in Dim x = x the right side means an x that
  // was visible before, not the one being declared.
  Operand start = item.init                          ? Eval(*item.init)
                  : symbol.type == ValueType::String ? ConstString("")
                  : symbol.type == ValueType::Double ? ConstDouble(0)
                                                     : Const(0);
  if (!Declare(item.name, item.spelling, symbol)) return;
  // In the outermost block of its frame a declaration runs once, after the frame was cleared:
  // a start of 0 or "" is there already.
  if (!item.init && atFrameBlock_) return;
  // Without a start value this is reached only in an inner block. Such a block can run again, as a
  // loop body does, so the variable has to be set back to 0 or "" each time.
  const Symbol& declared = *Lookup(item.name);
  if (CheckSameKind(start, declared)) StoreScalar(declared, start);
}

// A record variable is stored as an array of one element, with the layout of its record type. The
// symbol stays a Scalar all the same, so the source uses it without an index.
void Compiler::DeclareRecordVariable(const DeclItem& item, Symbol symbol) {
  symbol.kind = Symbol::Kind::Scalar;
  if (item.init) Error("a record has no start value (" + item.spelling + ")");
  const RecordLayout& record = records_[std::size_t(symbol.storage.record)];
  ArrayInfo info;
  info.name = item.spelling;
  info.isRecord = true;
  info.count = 1;
  info.elementSize = record.size;
  info.elementStrings = record.strings;
  if (!Declare(item.name, item.spelling, symbol)) return;
  program_->arrays.push_back(std::move(info));
  // The instruction refers to the ArrayInfo by its index in the program, which is the last one
  // only after the push_back above.
  Emit(Op::NewArray, symbol.slot, int(program_->arrays.size()) - 1);
}

// Fills an ArrayInfo with the element layout, the bounds and the initial values, then declares the
// name and emits NewArray. The name becomes visible last, so an initial value cannot refer to the
// array itself.
void Compiler::DeclareArray(const DeclItem& item, Symbol symbol) {
  symbol.kind = Symbol::Kind::Array;
  symbol.isDynamic = item.isDynamic;
  ArrayInfo info;
  info.name = item.spelling;
  info.type = symbol.type;
  info.isDynamic = item.isDynamic;
  if (symbol.storage.kind == StorageKind::Record) {
    const RecordLayout& record = records_[std::size_t(symbol.storage.record)];
    info.isRecord = true;
    info.elementSize = record.size;
    info.elementStrings = record.strings;
  } else if (symbol.type == ValueType::String) {
    info.elementStrings = 1;
  } else {
    info.elementSize = std::int32_t(ExtentOf(symbol.storage, records_).size);
  }
  // With bad bounds the name is declared anyway, so later uses do not add errors about an unknown
  // name. No ArrayInfo and no NewArray follow.
  if (!item.isDynamic && !ConstantBounds(item.bounds, item.spelling, info.lows, info.counts)) {
    Declare(item.name, item.spelling, symbol);
    return;
  }
  // Multiplied in 64 bits: counts of 3 and 4 give 12 elements. A dynamic array has no counts here,
  // so the product stays 1 and info.count is set to 0 until a ReDim.
  std::int64_t count = 1;
  for (std::int32_t n : info.counts) count *= n;
  info.count = item.isDynamic ? 0 : std::int32_t(count);
  // A NumberList is one expression that holds many numbers. A list of 5 numbers followed by one
  // ordinary expression counts as 6 values, though initList has only 2 entries.
  std::int64_t values = 0;
  for (const ExprPtr& init : item.initList)
    values += init->kind == ExprKind::NumberList ? std::int64_t(init->numbers->size()) : 1;
  if (item.hasInitList && (item.isDynamic || info.isRecord)) {
    Error("initial values need a fixed array of numbers or Strings (" + item.spelling + ")");
  } else if (values > count) {
    Error("too many initial values for " + item.spelling + ": " + std::to_string(count) +
          " elements, " + std::to_string(values) + " values");
  } else if (symbol.type == ValueType::String) {
    info.strings.reserve(std::size_t(values));  // a list past the size is an error already
  } else {
    info.numbers.reserve(std::size_t(values));
  }
  for (const ExprPtr& init : item.initList) {
    if (init->kind == ExprKind::NumberList) {
      const NumberList& list = *init->numbers;
      // The first value that fails ends both loops, so a long list of wrong values gives one error
      // and not one for each value.
      bool stored = true;
      for (std::size_t k = 0; k < list.size() && stored; ++k) {
        stored = AddInitialValue(
            item, symbol.type,
            list.isDouble[k] ? ConstDouble(list.values[k]) : Const(std::int32_t(list.values[k])),
            info);
      }
      if (!stored) break;
    } else if (!AddInitialValue(item, symbol.type, Eval(*init), info)) {
      break;
    }
  }
  if (!Declare(item.name, item.spelling, symbol)) return;
  program_->arrays.push_back(std::move(info));
  Emit(Op::NewArray, symbol.slot, int(program_->arrays.size()) - 1);
}

// Appends one value to info.strings or info.numbers, according to the declared type. On false the
// error has been reported and nothing was appended.
bool Compiler::AddInitialValue(const DeclItem& item, ValueType declType, const Operand& value,
                               ArrayInfo& info) {
  if (!value.isConst) {
    Error("the initial values of " + item.spelling + " must be constants");
    return false;
  }
  if ((value.type == ValueType::String) != (declType == ValueType::String)) {
    Error("type mismatch: an initial value of " + item.spelling + " is " + TypeName(value.type));
    return false;
  }
  if (declType == ValueType::String) {
    info.strings.push_back(value.value.stringValue);
    return true;
  }
  // Numbers of every type are kept as doubles in info.numbers, which hold each Long exactly.
  double number = value.type == ValueType::Long ? value.value.longValue : value.value.doubleValue;
  if (declType != ValueType::Double) {
    std::int32_t rounded;
    if (!RoundToLong(number, rounded)) {
      Error("an initial value of " + item.spelling + " does not fit a Long");
      return false;
    }
    // Byte and Short keep the low bits of the rounded value: 300 becomes 44 as a Byte, and 40000
    // becomes -25536 as a Short. Only a value outside the range of a Long is an error.
    number = declType == ValueType::Byte    ? (rounded & 0xFF)
             : declType == ValueType::Short ? std::int16_t(rounded)
                                            : rounded;
  }
  info.numbers.push_back(number);
  return true;
}

// The array a name (or name()) stands for; null with an error naming what needed it.
const Symbol* Compiler::ArraySymbol(const Expr& expr, const char* what) {
  // Both a and a() name the whole array. With an index, as in a(1), the expression means an
  // element and is refused.
  bool bare = expr.kind == ExprKind::Name || (expr.kind == ExprKind::Index && expr.args.empty());
  const Symbol* symbol = bare ? Lookup(expr.name) : nullptr;
  if (!symbol || symbol->kind != Symbol::Kind::Array) {
    if (bare && !symbol)
      Error(expr.spelling + " is not declared");
    else
      Error(std::string(what) + " needs an array" +
            (bare ? ", " + expr.spelling + " is none" : ""));
    return nullptr;
  }
  return symbol;
}

// An item that fails is reported and skipped, so the remaining items are still checked and
// compiled.
void Compiler::CompileReDim(const Stmt& stmt) {
  for (const DeclItem& item : stmt.items) {
    statementLine_ = item.line;
    const Symbol* symbol = Lookup(item.name);
    if (!symbol) {
      Error(item.spelling + " is not declared");
      continue;
    }
    if (symbol->kind != Symbol::Kind::Array) {
      Error("ReDim needs an array, " + symbol->spelling + " is none");
      continue;
    }
    if (!symbol->isDynamic) {
      Error("ReDim of the fixed array " + symbol->spelling + " (declare it with () to ReDim it)");
      continue;
    }
    if (item.bounds.size() > std::size_t(kMaxDimensions)) {
      Error(item.spelling + " has more than " + std::to_string(kMaxDimensions) + " dimensions");
      continue;
    }
    std::vector<Operand> bounds;
    for (const ArrayBound& bound : item.bounds) {
      // A dimension written without a lower bound starts at 0.
      bounds.push_back(bound.low ? Convert(Eval(*bound.low), ValueType::Long, "a bound")
                                 : Const(0));
      bounds.push_back(Convert(Eval(*bound.high), ValueType::Long, "a bound"));
    }
    int array = ArraySlot(*symbol);
    // The instruction reads its bounds from neighbouring Long slots, low before high for each
    // dimension. Two dimensions therefore take four slots from first on, and the dimension count
    // tells the instruction how many pairs to read.
    int first = Consecutive(ValueType::Long, bounds);
    EmitX(Op::ReDim, array, first, stmt.preserve ? 1 : 0, std::int32_t(item.bounds.size()));
  }
}

void Compiler::CompileErase(const Stmt& stmt) {
  for (const DeclItem& item : stmt.items) {
    statementLine_ = item.line;
    // A plain name expression is built from the item so that ArraySymbol can do the lookup and
    // word the errors.
    Expr name;
    name.kind = ExprKind::Name;
    name.name = item.name;
    name.spelling = item.spelling;
    const Symbol* symbol = ArraySymbol(name, "Erase");
    if (symbol) Emit(Op::Erase, ArraySlot(*symbol));
  }
}

}  // namespace compiling
}  // namespace gxbasic
