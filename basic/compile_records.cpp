// Record types: collected from the top level before any code, so a type may be used before its
// definition; laid out in the order their fields need, refusing a type that contains itself.
#include <algorithm>

#include "basic/compiler_internal.h"

namespace gxbasic {
namespace compiling {

// Converts between value types and storage types, checks declared types and array bounds, and
// gives each record type its layout. CollectRecords has to run first: it hands every accepted type
// an index, and records_, recordDefs_, recordState_ and recordGood_ are all read with that index.
// ResolveType and LayOutRecordType then call each other, since a field of record type needs that
// type laid out before its own record can be. The position in statementFile_ and statementLine_ is
// shared with the statement being compiled, so a layout moves it to the definition and puts it
// back.
ValueType ValueTypeOf(const StorageType& type) {
  switch (type.kind) {
    case StorageKind::Double:
      return ValueType::Double;
    case StorageKind::String:
    case StorageKind::FixedString:
      return ValueType::String;
    default:
      return ValueType::Long;
  }
}

// The way back is not exact: Byte and Short storage both read as Long in ValueTypeOf. A type
// without a case here keeps the kind a new StorageType starts with.
StorageType StorageOf(ValueType type) {
  StorageType storage;
  switch (type) {
    case ValueType::Double:
      storage.kind = StorageKind::Double;
      break;
    case ValueType::String:
      storage.kind = StorageKind::String;
      break;
    case ValueType::Byte:
      storage.kind = StorageKind::Byte;
      break;
    case ValueType::Short:
      storage.kind = StorageKind::Short;
      break;
    default:
      break;
  }
  return storage;
}

std::string Compiler::StorageName(const StorageType& type) const {
  switch (type.kind) {
    case StorageKind::FixedString:
      return "String * " + std::to_string(type.length);
    case StorageKind::Record:
      return records_[std::size_t(type.record)].spelling;
    case StorageKind::Short:
      return "Short";
    default:
      // ValueTypeOf widens Byte to Long, so Byte is picked out by its kind; otherwise a message
      // would call a Byte field a Long.
      return TypeName(ValueTypeOf(type) == ValueType::Long && type.kind == StorageKind::Byte
                          ? ValueType::Byte
                          : ValueTypeOf(type));
  }
}

// The kind alone does not settle it for two cases: String * 8 differs from String * 10, and two
// record types differ by index even when their fields are alike.
bool Compiler::SameStorage(const StorageType& a, const StorageType& b) const {
  return a.kind == b.kind && (a.kind != StorageKind::Record || a.record == b.record) &&
         (a.kind != StorageKind::FixedString || a.length == b.length);
}

// False means an error is already out, perhaps from an earlier use: a record type that failed
// before fails again here without a new message.
bool Compiler::ResolveType(const DeclaredType& declared, StorageType& type,
                           const std::string& what) {
  if (declared.IsRecord()) {
    auto found = recordIndex_.find(declared.record);
    if (found == recordIndex_.end()) {
      Error(declared.recordSpelling + " is not a record type (" + what + ")");
      return false;
    }
    type.kind = StorageKind::Record;
    type.record = found->second;
    return LayOutRecordType(found->second);
  }
  type = StorageOf(declared.base);
  if (declared.fixedLength) {
    std::int32_t length = 0;
    if (!ConstantLong(*declared.fixedLength, "the length of String * N", length)) return false;
    if (length < 1 || length > 65535) {
      Error("the length of String * N must be 1 to 65535, not " + std::to_string(length));
      return false;
    }
    type.kind = StorageKind::FixedString;
    type.length = length;
  }
  return true;
}

bool Compiler::ConstantBounds(const std::vector<ArrayBound>& bounds, const std::string& what,
                              std::vector<std::int32_t>& lows, std::vector<std::int32_t>& counts) {
  if (bounds.size() > std::size_t(kMaxDimensions)) {
    Error(what + " has more than " + std::to_string(kMaxDimensions) + " dimensions");
    return false;
  }
  std::int64_t total = 1;
  for (const ArrayBound& bound : bounds) {
    std::int32_t low = 0, high = 0;
    if ((bound.low && !ConstantLong(*bound.low, "the lower bound of " + what, low)) ||
        !ConstantLong(*bound.high, "the upper bound of " + what, high)) {
      return false;
    }
    // Counted in 64 bits, since -2147483648 To 2147483647 has 4294967296 elements. A bound without
    // a lower part starts at 0, so an upper bound of 10 gives 11 elements.
    std::int64_t count = std::int64_t(high) - low + 1;
    if (count < 1) {
      Error("the bounds of " + what + " are reversed (" + std::to_string(low) + " To " +
            std::to_string(high) + ")");
      return false;
    }
    total *= count;
    if (total > kMaxArrayElements) {
      Error(what + " has more than " + std::to_string(kMaxArrayElements) + " elements");
      return false;
    }
    lows.push_back(low);
    counts.push_back(std::int32_t(count));
  }
  return true;
}

void Compiler::CollectRecords() {
  for (const auto& stmt : tree_.statements) {
    if (stmt->kind != StmtKind::TypeDef) continue;
    SetStatement(*stmt);
    const RecordDef& def = *stmt->record;
    if (recordIndex_.count(def.name)) {
      Error("record type " + def.spelling + " is already declared");
      continue;
    }
    // The index is the size before the push, so records_ and recordDefs_ must grow together. A
    // duplicate adds to neither, and the first definition stands.
    recordIndex_.emplace(def.name, int(records_.size()));
    RecordLayout layout;
    layout.name = def.name;
    layout.spelling = def.spelling;
    records_.push_back(layout);
    recordDefs_.push_back(&def);
  }
  recordState_.assign(records_.size(), 0);
  recordGood_.assign(records_.size(), true);
}

// Lays a type out at its first use or its definition, whichever comes first, so the constants
// its fields name are those declared above that point.
bool Compiler::LayOutRecordType(int index) {
  std::vector<int>& state = recordState_;
  // State 0 is untouched, 1 is being laid out and 2 is finished, well or badly.
  if (state[std::size_t(index)] == 2) return recordGood_[std::size_t(index)];
  const RecordDef& def = *recordDefs_[std::size_t(index)];
  struct RestoreLine {
    Compiler& compiler;
    int file, line;
    ~RestoreLine() {
      compiler.statementFile_ = file;
      compiler.statementLine_ = line;
    }
  } restore{*this, statementFile_, statementLine_};
  statementFile_ = def.file;
  statementLine_ = def.line;
  // Coming back to a type in state 1 means a cycle. If A has a field of type B and B one of type
  // A, laying out A starts B, which asks for A again: the error is given once, B fails, and then A
  // fails.
  if (state[std::size_t(index)] == 1) {
    if (recordGood_[std::size_t(index)]) Error("record type " + def.spelling + " contains itself");
    recordGood_[std::size_t(index)] = false;
    return false;
  }
  state[std::size_t(index)] = 1;
  // This reference is held while ResolveType may lay out other types, so records_ must not grow
  // during a layout.
  RecordLayout& layout = records_[std::size_t(index)];
  bool good = true;
  if (def.fields.empty()) {
    Error("record type " + def.spelling + " has no fields");
    good = false;
  }
  for (const FieldDef& field : def.fields) {
    statementFile_ = def.file;
    statementLine_ = field.line;
    if (layout.Find(field.name)) {
      Error("field " + field.spelling + " is already declared in " + def.spelling);
      good = false;
      continue;
    }
    FieldLayout placed;
    placed.name = field.name;
    placed.spelling = field.spelling;
    bool resolved = ResolveType(field.type, placed.type, "field " + field.spelling);
    statementFile_ = def.file;
    statementLine_ = field.line;
    if (!resolved || !ConstantBounds(field.bounds, field.spelling, placed.lows, placed.counts)) {
      good = false;
      continue;
    }
    if (!recordGood_[std::size_t(index)]) {  // a field's type contains this one
      good = false;
      break;
    }
    layout.fields.push_back(placed);
  }
  statementFile_ = def.file;
  statementLine_ = def.line;
  std::string whyNot;
  if (good && !LayOutRecord(layout, records_, whyNot)) {
    Error(whyNot);
    good = false;
  }
  if (!good) {
    // A type that failed still has a size, so its uses give no second error.
    layout.fields.clear();
    layout.size = 1;
    layout.align = 1;
    layout.strings = 0;
  }
  // Failed types are marked finished too, so the next use gets the stored answer instead of the
  // same errors again.
  state[std::size_t(index)] = 2;
  recordGood_[std::size_t(index)] = good;
  return good;
}

}  // namespace compiling
}  // namespace gxbasic
