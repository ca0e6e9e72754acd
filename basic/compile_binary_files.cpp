// Get and Put on Binary files: a value goes to the file as it is stored. A Long takes 4 bytes
// (little-endian), a Short 2, a Byte 1, a Double 8, a String its bytes, a String * N field its N
// bytes and a record its bytes in the C layout; Get reads back as many as Put writes.
#include "basic/compiler_internal.h"

namespace gxbasic {
namespace compiling {

// Whether an expression names stored data (a variable, an element, a field) rather than
// computing a value: what Get stores into and Put writes as it is stored.
bool Compiler::NamesStorage(const Expr& expr) {
  if (expr.kind == ExprKind::Member)
    return !expr.args.empty() && MemberObject(*expr.args[0]).empty() &&
           IsRecordPath(*expr.args[0]);
  if (expr.kind != ExprKind::Name && expr.kind != ExprKind::Index) return false;
  const Symbol* symbol = Lookup(expr.name);
  if (!symbol || symbol->kind == Symbol::Kind::Constant) return false;
  if (symbol->kind == Symbol::Kind::Scalar) return expr.kind == ExprKind::Name;
  return expr.kind == ExprKind::Index && !expr.args.empty();
}

// The place whose bytes Get or Put moves whole (a record, a String * N), turned into positions;
// false (reported) when it has no fixed bytes.
bool Compiler::RawBytesPlace(Place& place, const char* statement, std::int32_t& size) {
  if (place.type.kind == StorageKind::Record) {
    const RecordLayout& record = records_[std::size_t(place.type.record)];
    if (record.strings > 0) {
      Error(std::string(statement) + " of " + place.name +
            ", a record with a String field: it has no C layout");
      return false;
    }
    size = record.size;
  } else {
    size = place.type.length;
  }
  MaterializeAt(place);
  return true;
}

Operand Compiler::BytesOfPlace(const Place& at, std::int32_t size) {
  int slot = NewString();
  return Produced(ValueType::String, slot,
                  EmitX(Op::GetBytesAt, slot, at.object, at.pos, at.offset, size));
}

void Compiler::CompileGet(const Stmt& stmt) {
  Operand number = FileNumber(*stmt.channel);
  Operand position = stmt.indices[0]
                         ? Convert(Eval(*stmt.indices[0]), ValueType::Long, "the position")
                         : Const(0);
  const Expr& target = *stmt.indices[1];
  if (!NamesStorage(target)) {
    if (target.kind != ExprKind::Name && target.kind != ExprKind::Index) {
      Error("Get needs a variable, an array element or a field to read into");
    } else if (const Symbol* symbol = AssignableSymbol(target.name, target.spelling)) {
      Error(symbol->kind == Symbol::Kind::Array ? "array " + symbol->spelling + " needs an index"
                                                : symbol->spelling + " is not an array");
    }
    return;
  }
  Place place = Resolve(target);
  if (place.kind == Place::Kind::Invalid) {
    if (!place.reported) Error("Get needs a variable, an array element or a field to read into");
    return;
  }
  if (place.fieldArray) {
    Error("Get reads one value, not the array " + place.name);
    return;
  }
  switch (place.type.kind) {
    case StorageKind::Record:
    case StorageKind::FixedString: {
      std::int32_t size = 0;
      if (!RawBytesPlace(place, "Get", size)) return;
      Operand bytes = CallLibraryWith("#getstring", "LLS",
                                      {number, position, BytesOfPlace(place, size)});
      EmitX(Op::SetBytesAt, place.object, place.pos, InSlot(bytes), place.offset, size);
      return;
    }
    case StorageKind::String:
      Store(place, CallLibraryWith("#getstring", "LLS", {number, position, Load(place)}));
      return;
    case StorageKind::Double:
      Store(place, CallLibraryWith("#getdouble", "LL", {number, position}));
      return;
    case StorageKind::Byte:
      Store(place, CallLibraryWith("#getbyte", "LL", {number, position}));
      return;
    case StorageKind::Short:
      Store(place, CallLibraryWith("#getshort", "LL", {number, position}));
      return;
    case StorageKind::Long:
      Store(place, CallLibraryWith("#getlong", "LL", {number, position}));
      return;
  }
}

void Compiler::CompilePut(const Stmt& stmt) {
  Operand number = FileNumber(*stmt.channel);
  Operand position = stmt.indices[0]
                         ? Convert(Eval(*stmt.indices[0]), ValueType::Long, "the position")
                         : Const(0);
  const Expr& source = *stmt.indices[1];
  StorageKind kind = StorageKind::Long;
  Operand value;
  if (NamesStorage(source)) {
    Place place = Resolve(source);
    if (place.kind == Place::Kind::Invalid) {
      if (!place.reported) Error("Put cannot write " + place.name);
      return;
    }
    if (place.fieldArray) {
      Error("Put writes one value, not the array " + place.name);
      return;
    }
    kind = place.type.kind;
    if (kind == StorageKind::Record || kind == StorageKind::FixedString) {
      std::int32_t size = 0;
      if (!RawBytesPlace(place, "Put", size)) return;
      value = BytesOfPlace(place, size);
      kind = StorageKind::String;
    } else {
      value = Load(place);
    }
  } else {
    value = Eval(source);
    kind = value.type == ValueType::String   ? StorageKind::String
           : value.type == ValueType::Double ? StorageKind::Double
                                             : StorageKind::Long;
  }
  switch (kind) {
    case StorageKind::String:
      CallLibraryWith("#putstring", "LLS", {number, position, value});
      return;
    case StorageKind::Double:
      CallLibraryWith("#putdouble", "LLD", {number, position, value});
      return;
    case StorageKind::Byte:
      CallLibraryWith("#putbyte", "LLL", {number, position, value});
      return;
    case StorageKind::Short:
      CallLibraryWith("#putshort", "LLL", {number, position, value});
      return;
    default:
      CallLibraryWith("#putlong", "LLL", {number, position, value});
      return;
  }
}

}  // namespace compiling
}  // namespace gxbasic
