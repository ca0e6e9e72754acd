// Places: where a variable, an array element or a record field lives, and the instructions that
// read, write, reference or point at it. A field's offset is a constant whenever its path has no
// index the compiler cannot know, so b(i).x is one instruction, as a(i) is.
#include <algorithm>

#include "basic/compiler_internal.h"

namespace gxbasic {
namespace compiling {
namespace {

// Turns an expression into a Place and emits the instructions that use it. Resolve starts from the
// symbol, ResolveMember extends the place of what stands before the dot, and Load, Store and the
// others pick an instruction from the place's kind and storage type. A place keeps the cheapest
// form that reaches it; MaterializeAt changes it to kind At, with the byte position in slot pos
// and the String position in pos + 1. Resolving may emit code for indices, so a place can be used
// only after that code, and callers that merely measure one cut the code off again.
enum Family { kRecField, kElemField, kAt };

// Row: Long Double Byte Short String Fixed; column: family * 2 + (1 to store).
#define GX_ACCESS_ROW(T)                                                              \
  {                                                                                   \
    Op::GetRecField##T, Op::SetRecField##T, Op::GetElemField##T, Op::SetElemField##T, \
        Op::GetAt##T, Op::SetAt##T                                                    \
  }
// The rows must stay in the order of Row and the columns in the order of Family. Storing a Short
// through a position takes row 3 and column 2 * 2 + 1 = 5, which is SetAtShort.
const Op kAccess[6][6] = {GX_ACCESS_ROW(Long),  GX_ACCESS_ROW(Double), GX_ACCESS_ROW(Byte),
                          GX_ACCESS_ROW(Short), GX_ACCESS_ROW(String), GX_ACCESS_ROW(Fixed)};
#undef GX_ACCESS_ROW
// There is no row for String * N, so a place of kind Reference must not have that type; a String *
// N passed to a String parameter is seen there as a String, row 4.
const Op kRef[5][2] = {{Op::GetRefLong, Op::SetRefLong},
                       {Op::GetRefDouble, Op::SetRefDouble},
                       {Op::GetRefByte, Op::SetRefByte},
                       {Op::GetRefShort, Op::SetRefShort},
                       {Op::GetRefString, Op::SetRefString}};
// A field of an element of a global array of numbers' records, by Row (Long to Short).
const Op kGlobalElemField[4][2] = {{Op::GetGlobalElemFieldLong, Op::SetGlobalElemFieldLong},
                                   {Op::GetGlobalElemFieldDouble, Op::SetGlobalElemFieldDouble},
                                   {Op::GetGlobalElemFieldByte, Op::SetGlobalElemFieldByte},
                                   {Op::GetGlobalElemFieldShort, Op::SetGlobalElemFieldShort}};

// Records also fall into the default row 0, so Load and Store turn them away before they look at a
// table.
int Row(StorageKind kind) {
  switch (kind) {
    case StorageKind::Double:
      return 1;
    case StorageKind::Byte:
      return 2;
    case StorageKind::Short:
      return 3;
    case StorageKind::String:
      return 4;
    case StorageKind::FixedString:
      return 5;
    default:
      return 0;
  }
}

// What an access instruction needs of a place: its table row and its Extra operands.
struct AccessOperands {
  int row;
  bool isString;
  std::int32_t xa, xb;  // the offset (a String's number), the length of a String * N
};

// Strings are counted apart from bytes: a String field's offset is its number among the record's
// Strings, other fields use the byte offset.
AccessOperands AccessOf(const Place& place) {
  bool isString = place.type.kind == StorageKind::String;
  return {Row(place.type.kind), isString, isString ? place.stringOffset : place.offset,
          place.type.kind == StorageKind::FixedString ? place.type.length : 0};
}

}  // namespace

// A field of an element: through the global slot where an instruction does that (numbers).
Op Compiler::ElemFieldOp(const Place& place, bool store) {
  int row = Row(place.type.kind);
  // When this takes a global instruction, ObjectSlot must return the global slot, and otherwise a
  // frame slot; both therefore test the same row limit of 4.
  if (place.global && row < 4) return kGlobalElemField[row][store ? 1 : 0];
  return kAccess[row][2 * kElemField + (store ? 1 : 0)];
}

// A number's field whose offset fits the instruction's field offset; the others (Strings, and
// numbers past 65535 bytes into a record) go through positions or an Extra word.
bool Compiler::FitsFieldOffset(const Place& place) {
  int row = Row(place.type.kind);
  return row >= 4 || (place.offset >= 0 && place.offset <= 0xFFFF);
}

int Compiler::EmitElemField(Op op, std::int32_t a, std::int32_t b, std::int32_t c,
                            std::int32_t xa, std::int32_t xb) {
  if (!TakesFieldOffset(op)) return EmitX(op, a, b, c, xa, xb);
  int at = Emit(op, a, b, c);
  // The cast keeps 16 bits, so an offset of 65536 would become 0 and reach the wrong field. Load
  // and Store call FitsFieldOffset first and go through positions when it says no.
  current_->code[std::size_t(at)].fieldOffset = std::uint16_t(xa);
  return at;
}

// The slot ElemFieldOp's instruction names the array by: the global slot, or a frame slot that
// holds the handle.
int Compiler::ObjectSlot(const Place& place) {
  if (place.global && Row(place.type.kind) >= 4) return ArraySlot(*place.symbol);
  return place.object;
}

// Whether an expression names a record (a variable, an element, a field): what a member of it
// is a field of.
bool Compiler::IsRecordPath(const Expr& expr) {
  // Only the name at the head of the path is looked up, so r.n passes even when n is a number;
  // ResolveMember reports that case when the path is resolved.
  if (expr.kind == ExprKind::Member) return expr.args.empty() || IsRecordPath(*expr.args[0]);
  if (expr.kind != ExprKind::Name && expr.kind != ExprKind::Index) return false;
  const Symbol* symbol = Lookup(expr.name);
  return symbol && symbol->kind != Symbol::Kind::Constant &&
         symbol->storage.kind == StorageKind::Record;
}

int Compiler::EmitX(Op op, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t xa,
                    std::int32_t xb) {
  // The Extra word must directly follow its instruction, with nothing emitted between them. The
  // index returned is that of the instruction, not of the Extra.
  int at = Emit(op, a, b, c);
  Emit(Op::Extra, xa, xb);
  return at;
}

bool Compiler::IsPlaceExpr(const Expr& expr) const {
  return expr.kind == ExprKind::Name || expr.kind == ExprKind::Index ||
         expr.kind == ExprKind::Member;
}

// Something that is no place comes back as Invalid with reported unset, leaving the message to the
// caller; reported is set when an error was already given, so that it is not given twice.
Place Compiler::Resolve(const Expr& expr) {
  if (expr.kind == ExprKind::Member) return ResolveMember(expr);
  Place place;
  place.name = expr.spelling;
  if (expr.kind != ExprKind::Name && expr.kind != ExprKind::Index) return place;
  const Symbol* symbol = Lookup(expr.name);
  if (!symbol || symbol->kind == Symbol::Kind::Constant) return place;
  place.symbol = symbol;
  place.type = symbol->storage;
  bool isRecord = symbol->storage.kind == StorageKind::Record;
  if (symbol->kind == Symbol::Kind::Scalar) {
    // An index on a scalar returns Invalid but with the symbol set, which lets ResolveMember tell
    // it from an undeclared name.
    if (expr.kind == ExprKind::Index) return place;
    // A record passed by reference already has the At form: its three slots hold the handle, the
    // byte position and the String position, so pos is the second slot and pos + 1 the third.
    if (symbol->isReference && isRecord) {
      place.kind = Place::Kind::At;
      place.object = symbol->slot;
      place.pos = symbol->slot + 1;
    } else if (symbol->isReference) {
      place.kind = Place::Kind::Reference;
    } else if (isRecord) {
      place.kind = Place::Kind::RecField;
      place.object = ArraySlot(*symbol);
    } else {
      place.kind = Place::Kind::Variable;
    }
    return place;
  }
  if (expr.args.empty()) return place;  // the whole array: no place of one value
  // A one-index access reaches a global array through its global slot; other paths copy the
  // handle into the frame first.
  bool global = !InFrame(*symbol) && expr.args.size() == 1;
  int object = global ? symbol->slot : ArraySlot(*symbol);
  place.global = global;
  StorageExtent element = ExtentOf(symbol->storage, records_);
  // MaterializeAt multiplies the element number by these two sizes to get the byte and String
  // positions.
  place.elementSize = std::int32_t(element.size);
  place.elementStrings = std::int32_t(element.strings);
  if (expr.args.size() == 1) {
    place.object = object;
    place.index = IndexSlot(*expr.args[0]);
    place.kind = isRecord ? Place::Kind::ElemField : Place::Kind::Element;
    return place;
  }
  if (expr.args.size() > std::size_t(kMaxDimensions)) {
    Error("array " + symbol->spelling + " has at most " + std::to_string(kMaxDimensions) +
          " indices");
    place.kind = Place::Kind::Invalid;
    place.reported = true;
    return place;
  }
  std::vector<Operand> indices;
  for (const ExprPtr& arg : expr.args)
    indices.push_back(Convert(Eval(*arg), ValueType::Long, "an index"));
  // ElementIndex takes only the first slot and a count, so the indices must be in consecutive
  // slots. For a(i, j) it gets two of them and gives one element number.
  int first = Consecutive(ValueType::Long, indices);
  place.object = object;
  place.index = NewNumber();
  EmitX(Op::ElementIndex, place.index, object, first, std::int32_t(expr.args.size()));
  place.kind = Place::Kind::ElemField;
  // The index is now a finished element number; without this flag MaterializeAt would run
  // ElementIndex on it a second time.
  place.indexIsElement = true;
  MaterializeAt(place);
  return place;
}

void Compiler::MaterializeAt(Place& place) {
  if (place.kind == Place::Kind::At) return;
  // The At instructions name the object by a frame slot, so a global array's handle is fetched
  // into the frame first.
  if (place.global) {
    place.object = ArraySlot(*place.symbol);
    place.global = false;
  }
  // These two slots must be neighbours, because the String position is read as pos + 1 throughout.
  // Nothing may take a number slot between them.
  int pos = NewNumber();
  int stringPos = NewNumber();
  if (place.kind == Place::Kind::RecField) {
    Emit(Op::LoadLong, pos, 0);
    Emit(Op::LoadLong, stringPos, 0);
  } else {
    // Element or ElemField: the element number, checked, then its byte and String positions.
    int element = place.index;
    if (!place.indexIsElement) {
      element = NewNumber();
      EmitX(Op::ElementIndex, element, place.object, place.index, 1);
    }
    // Element 3 of records with 12 bytes and 1 String each starts at byte 36 and String 3. The
    // field's own offset is not added here; it stays in the place and goes into the instruction.
    Emit(Op::MulLongK, pos, element, place.elementSize);
    Emit(Op::MulLongK, stringPos, element, place.elementStrings);
  }
  place.kind = Place::Kind::At;
  place.pos = pos;
}

Place Compiler::ResolveMember(const Expr& expr) {
  Place invalid;
  invalid.reported = true;
  // args[0] is what stands before the dot and the rest are the field's indices. The recursion
  // resolves the outer record first, so the offsets of a nested path add up in one place.
  Place place = Resolve(*expr.args[0]);
  if (place.reported) return invalid;
  if (place.kind == Place::Kind::Invalid && !place.symbol) {
    Error(place.name + " is not declared");
    return invalid;
  }
  // This also refuses an array of records named without an index, be it a variable or a field,
  // since a member needs one particular record.
  if (place.kind == Place::Kind::Invalid || place.kind == Place::Kind::Variable ||
      place.kind == Place::Kind::Reference || place.kind == Place::Kind::Element ||
      place.type.kind != StorageKind::Record || place.fieldArray) {
    Error(place.name + " is not a record");
    return invalid;
  }
  const RecordLayout& record = records_[std::size_t(place.type.record)];
  const FieldLayout* field = record.Find(expr.name);
  if (!field) {
    Error(expr.spelling + " is not a field of " + record.spelling);
    return invalid;
  }
  // Only the constants change here: a record field at byte 8 with a member at byte 4 gives offset
  // 12, and no instruction is emitted.
  place.offset += field->offset;
  place.stringOffset += field->stringIndex;
  place.type = field->type;
  place.name += "." + field->spelling;
  if (field->counts.empty()) {
    if (expr.parenthesized) {
      Error(place.name + " is not an array");
      return invalid;
    }
    return place;
  }
  std::size_t given = expr.args.size() - 1;
  if (given == 0) {
    // A field array without indices stands for the whole array. Load and Store refuse it;
    // CompileSizeOf and CompileBound need it.
    place.fieldArray = field;
    return place;
  }
  if (given != field->counts.size()) {
    Error(place.name + " takes " + std::to_string(field->counts.size()) + " index" +
          (field->counts.size() == 1 ? "" : "es") + ", " + std::to_string(given) + " given");
    return invalid;
  }
  std::vector<Operand> indices;
  bool known = true;
  std::int64_t element = 0;
  for (std::size_t d = 0; d < given; ++d) {
    indices.push_back(Convert(Eval(*expr.args[d + 1]), ValueType::Long, "an index"));
    std::int64_t offset = std::int64_t(indices.back().value.longValue) - field->lows[d];
    // Constant indices within range are folded into the offset, the last index moving fastest.
    // With counts 3 and 4 and lows of 1, the indices (2, 3) give offsets 1 and 2, so element 1 * 4
    // + 2 = 6. A constant out of range clears known and is left to FieldIndex at run time.
    known = known && indices.back().isConst && offset >= 0 && offset < field->counts[d];
    if (known) element = element * field->counts[d] + offset;
  }
  if (known) {
    place.offset += std::int32_t(element * field->elementSize);
    place.stringOffset += std::int32_t(element * field->elementStrings);
    return place;
  }
  int name = StringConstant(place.name);
  int number = -1;
  // The same sum as above, done at run time: the number so far times this dimension's count, plus
  // the checked index. The first dimension has nothing to scale.
  for (std::size_t d = 0; d < given; ++d) {
    int checked = NewNumber();
    EmitX(Op::FieldIndex, checked, InSlot(indices[d]), name, field->lows[d], field->counts[d]);
    if (number < 0) {
      number = checked;
    } else {
      int scaled = NewNumber();
      Emit(Op::MulLongK, scaled, number, field->counts[d]);
      Emit(Op::AddLong, scaled, scaled, checked);
      number = scaled;
    }
  }
  MaterializeAt(place);
  int bytes = NewNumber(), strings = NewNumber();
  Emit(Op::MulLongK, bytes, number, field->elementSize);
  Emit(Op::MulLongK, strings, number, field->elementStrings);
  // The sums go into a new pair of slots. For a record parameter place.pos is the parameter's own
  // slot, and adding in place would move the reference for later uses of it.
  int pos = NewNumber(), stringPos = NewNumber();
  Emit(Op::AddLong, pos, place.pos, bytes);
  Emit(Op::AddLong, stringPos, place.pos + 1, strings);
  place.pos = pos;
  return place;
}

Operand Compiler::Load(const Place& place) {
  ValueType type = ValueTypeOf(place.type);
  // No message is given for an invalid place, so the caller must have reported it.
  if (place.kind == Place::Kind::Invalid) return Dummy(ValueType::Long);
  if (place.type.kind == StorageKind::Record || place.fieldArray) {
    Error((place.fieldArray ? "array " : "record ") + place.name +
          " cannot be used as a value here");
    return Dummy(ValueType::Long);
  }
  const AccessOperands access = AccessOf(place);
  const int row = access.row;
  const bool isString = access.isString;
  const std::int32_t xa = access.xa, xb = access.xb;
  switch (place.kind) {
    case Place::Kind::Variable:
      return LoadScalar(*place.symbol);
    case Place::Kind::Reference:
      return EmitToTemp(type, kRef[row][0], place.symbol->slot);
    case Place::Kind::Element:
      return EmitToTemp(type, ElementOp(place.symbol->type, false, place.global), place.object,
                        place.index);
    default:
      break;
  }
  // The offset is too large for the instruction. The copy becomes kind At, so the second call
  // cannot come back here.
  if (place.kind == Place::Kind::ElemField && !FitsFieldOffset(place)) {
    Place at = place;
    MaterializeAt(at);
    return Load(at);
  }
  int slot = NewSlot(type);
  int at = -1;
  // A record on its own has no index, so that operand is 0; an At access passes the position
  // there, the String one for a String.
  if (place.kind == Place::Kind::RecField)
    at = EmitX(kAccess[row][2 * kRecField], slot, place.object, 0, xa, xb);
  else if (place.kind == Place::Kind::ElemField)
    at = EmitElemField(ElemFieldOp(place, false), slot, ObjectSlot(place), place.index, xa, xb);
  else
    at = EmitX(kAccess[row][2 * kAt], slot, place.object, place.pos + (isString ? 1 : 0), xa, xb);
  return Produced(type, slot, at);
}

void Compiler::Store(const Place& place, Operand value) {
  if (place.kind == Place::Kind::Invalid) return;
  if (place.type.kind == StorageKind::Record || place.fieldArray) {
    Error((place.fieldArray ? "array " : "record ") + place.name + " cannot be assigned a value");
    return;
  }
  ValueType type = ValueTypeOf(place.type);
  if ((value.type == ValueType::String) != (type == ValueType::String)) {
    Error("type mismatch: " + place.name + " is " + StorageName(place.type) + ", the value is " +
          TypeName(value.type));
    return;
  }
  // StoreScalar gets the value before any conversion here; the other kinds need it in the place's
  // type first.
  if (place.kind == Place::Kind::Variable) {
    StoreScalar(*place.symbol, value);
    return;
  }
  value = Convert(value, type);
  // A constant for a Long element travels inside the instruction, which saves loading it into a
  // slot. This has to come before InSlot below.
  if (place.kind == Place::Kind::Element && place.symbol->type == ValueType::Long &&
      value.isConst) {
    Emit(place.global ? Op::SetGlobalElementLongK : Op::SetElementLongK, place.object, place.index,
         value.value.longValue);
    return;
  }
  if (place.kind == Place::Kind::ElemField && !FitsFieldOffset(place)) {
    Place at = place;
    MaterializeAt(at);
    Store(at, value);
    return;
  }
  // A load names its destination slot first, while these stores name the object or reference first
  // and the source slot last.
  int source = InSlot(value);
  const AccessOperands access = AccessOf(place);
  const int row = access.row;
  const bool isString = access.isString;
  const std::int32_t xa = access.xa, xb = access.xb;
  switch (place.kind) {
    case Place::Kind::Reference:
      Emit(kRef[row][1], place.symbol->slot, source);
      break;
    case Place::Kind::Element:
      Emit(ElementOp(place.symbol->type, true, place.global), place.object, place.index, source);
      break;
    case Place::Kind::RecField:
      EmitX(kAccess[row][2 * kRecField + 1], place.object, 0, source, xa, xb);
      break;
    case Place::Kind::ElemField:
      EmitElemField(ElemFieldOp(place, true), ObjectSlot(place), place.index, source, xa, xb);
      break;
    default:
      EmitX(kAccess[row][2 * kAt + 1], place.object, place.pos + (isString ? 1 : 0), source, xa,
            xb);
      break;
  }
}

void Compiler::EmitReference(const Place& place, int first) {
  bool isString = place.type.kind == StorageKind::String;
  switch (place.kind) {
    case Place::Kind::Invalid:
      return;
    case Place::Kind::Variable:
      if (InFrame(*place.symbol))
        Emit(isString ? Op::RefLocalString : Op::RefLocal, first, place.symbol->slot);
      else
        Emit(isString ? Op::RefGlobalString : Op::RefGlobal, first, place.symbol->slot);
      return;
    case Place::Kind::Reference:
      // A ByRef parameter passed on copies its three slots, so the callee refers to the original
      // variable and not to this parameter.
      for (int i = 0; i < 3; ++i) Emit(Op::MoveNumber, first + i, place.symbol->slot + i);
      return;
    default:
      break;
  }
  Place at = place;
  MaterializeAt(at);
  // A negative number here is the length of a String * N, a number from 0 up is a String offset:
  // String * 20 gives -20.
  std::int32_t stringPart =
      place.type.kind == StorageKind::FixedString ? -place.type.length : at.stringOffset;
  EmitX(Op::RefAt, first, at.object, at.pos, at.offset, stringPart);
}

void Compiler::CopyRecordPlace(const Place& to, const Place& from) {
  // Copies are materialized so that the caller's places stay as they were.
  Place target = to, source = from;
  MaterializeAt(target);
  MaterializeAt(source);
  // CopyRecord is given only the first of four consecutive slots: target byte, target String,
  // source byte and source String position. The offsets are added in because the instruction has
  // no operand for them.
  int four = NewNumber();
  NewNumber();
  NewNumber();
  NewNumber();
  Emit(Op::AddLongK, four, target.pos, target.offset);
  Emit(Op::AddLongK, four + 1, target.pos + 1, target.stringOffset);
  Emit(Op::AddLongK, four + 2, source.pos, source.offset);
  Emit(Op::AddLongK, four + 3, source.pos + 1, source.stringOffset);
  // The extent comes from the target's record alone, so the caller must have made sure that both
  // places hold the same record type.
  const RecordLayout& record = records_[std::size_t(to.type.record)];
  EmitX(Op::CopyRecord, target.object, source.object, four, record.size, record.strings);
}

Operand Compiler::CompileVarPtrPlace(const Place& place) {
  if (place.type.kind == StorageKind::String) {
    Error("VarPtr of the String " + place.name + ": a String has no fixed address");
    return Dummy(ValueType::Long);
  }
  if (place.type.kind == StorageKind::Record &&
      records_[std::size_t(place.type.record)].strings > 0) {
    Error("VarPtr of " + place.name + ", a record with a String field");
    return Dummy(ValueType::Long);
  }
  switch (place.kind) {
    case Place::Kind::Variable:
      return EmitToTemp(ValueType::Long,
                        InFrame(*place.symbol) ? Op::VarPtrLocal : Op::VarPtrGlobal,
                        place.symbol->slot);
    case Place::Kind::Reference:
      Error("VarPtr of the ByRef parameter " + place.name + ": pass it ByVal or as an address");
      return Dummy(ValueType::Long);
    case Place::Kind::Element:
      // VarPtrElement has no global form, so a global array's handle is brought into the frame.
      return EmitToTemp(ValueType::Long, Op::VarPtrElement,
                        place.global ? ArraySlot(*place.symbol) : place.object, place.index);
    default:
      break;
  }
  Place at = place;
  MaterializeAt(at);
  int slot = NewNumber();
  return Produced(ValueType::Long, slot, EmitX(Op::VarPtrAt, slot, at.object, at.pos, at.offset));
}

Operand Compiler::CompileSizeOf(const Expr& expr, const std::vector<ExprPtr>& args) {
  const Expr& target = *args[0];
  auto recordSize = [&](int record, const std::string& what) {
    const RecordLayout& layout = records_[std::size_t(record)];
    if (layout.strings > 0) {
      Error("SizeOf(" + what + "): a record with a String field has no fixed size");
      return Dummy(ValueType::Long);
    }
    return Const(layout.size);
  };
  // A declared variable hides a type of the same name; type names are tried only when the lookup
  // finds nothing.
  if (target.kind == ExprKind::Name && !Lookup(target.name)) {
    static const struct {
      const char* name;
      std::int32_t size;
    } scalars[] = {{"long", 4}, {"double", 8}, {"byte", 1}, {"short", 2}};
    for (const auto& scalar : scalars) {
      if (target.name == scalar.name) return Const(scalar.size);
    }
    auto record = recordIndex_.find(target.name);
    if (record != recordIndex_.end()) {
      // The record may not have its layout yet, and its size is read from that layout.
      LayOutRecordType(record->second);
      return recordSize(record->second, target.spelling);
    }
  }
  // The place is only measured: the code that finds it is dropped again.
  std::size_t codeMark = current_->code.size();
  Place place = Resolve(target);
  // code and lines run in parallel and must be cut to the same length. As the code is gone, an
  // index in SizeOf(a(i)) is never evaluated at run time.
  current_->code.resize(codeMark);
  current_->lines.resize(codeMark);
  if (place.kind == Place::Kind::Invalid) {
    if (!place.reported) {
      Error("SizeOf needs a type, a variable, an array element or a field (" + expr.spelling + ")");
    }
    return Dummy(ValueType::Long);
  }
  StorageExtent one = ExtentOf(place.type, records_);
  if (place.type.kind == StorageKind::String) {
    Error("SizeOf(" + place.name + "): a String has no fixed size (Len gives its length)");
    return Dummy(ValueType::Long);
  }
  if (place.type.kind == StorageKind::Record) {
    Operand size = recordSize(place.type.record, place.name);
    // A whole field array counts each element: a record of 12 bytes in an array of 5 gives 60. A
    // size that is not constant comes from an error and is returned unchanged.
    if (!place.fieldArray || !size.isConst) return size;
    return Const(std::int32_t(size.value.longValue * place.fieldArray->ElementCount()));
  }
  if (place.fieldArray) return Const(std::int32_t(one.size * place.fieldArray->ElementCount()));
  return Const(std::int32_t(one.size));
}

Operand Compiler::CompileBound(const Expr& expr, const std::vector<ExprPtr>& args, bool lower) {
  Operand dimension = args.size() > 1 ? LongArg(expr, 1, args) : Const(1);
  const Expr& target = *args[0];
  if (target.kind == ExprKind::Member) {
    std::size_t codeMark = current_->code.size();
    Place place = Resolve(target);
    current_->code.resize(codeMark);
    current_->lines.resize(codeMark);
    if (place.reported) return Dummy(ValueType::Long);
    const FieldLayout* field = place.fieldArray;
    // The bounds of a field array are known from the record's layout, so the answer is a constant
    // and the dimension has to be one too.
    if (!field || !dimension.isConst) {
      Error(expr.spelling + " needs an array" +
            (field ? " and a constant dimension for a field array" : ""));
      return Dummy(ValueType::Long);
    }
    std::int32_t d = dimension.value.longValue;
    if (d < 1 || std::size_t(d) > field->counts.size()) {
      Error("dimension " + std::to_string(d) + " of " + place.name + " does not exist");
      return Dummy(ValueType::Long);
    }
    // Dimensions count from 1, the vectors from 0. A low of 1 and a count of 10 give an upper
    // bound of 1 + 10 - 1 = 10.
    std::int32_t low = field->lows[std::size_t(d - 1)];
    return Const(lower ? low : low + field->counts[std::size_t(d - 1)] - 1);
  }
  const Symbol* symbol = ArraySymbol(target, expr.spelling.c_str());
  if (!symbol) return Dummy(ValueType::Long);
  // For an array variable the bounds are asked of the array at run time, so here the dimension may
  // be any Long expression.
  int array = ArraySlot(*symbol);
  int d = InSlot(dimension);
  return EmitToTemp(ValueType::Long, lower ? Op::LBound : Op::UBound, array, d);
}

}  // namespace compiling
}  // namespace gxbasic
