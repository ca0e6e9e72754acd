// Parameters: by value, by reference (ByRef and records: three slots naming the caller's place)
// and arrays (the caller's array handle).
#include "basic/compiler_internal.h"

namespace gxbasic {
namespace compiling {

// Works out how a parameter is stored and how many number slots it takes, and emits the code that
// passes an array or a reference. ParameterTypes builds its list once and keeps it under the
// address of the ProcDef, so the definition must not move and its record names must be in
// recordIndex_ before the first call. ParameterSlots and PassArgument must agree: one slot for an
// array handle, three for a reference.
const std::vector<StorageType>& Compiler::ParameterTypes(const ProcDef& def) {
  auto found = paramTypes_.find(&def);
  if (found != paramTypes_.end()) return found->second;
  std::vector<StorageType> types;
  for (const Param& param : def.params) {
    StorageType type = StorageOf(param.type);
    if (param.declared.IsRecord()) {
      auto record = recordIndex_.find(param.declared.record);
      if (record != recordIndex_.end()) {
        type.kind = StorageKind::Record;
        type.record = record->second;
      }
    }
    types.push_back(type);
  }
  return paramTypes_.emplace(&def, std::move(types)).first->second;
}

// Counts number slots only: a String by value needs 0 because it travels in a String slot, while a
// ByRef String needs 3.
int Compiler::ParameterSlots(const Param& param, const StorageType& type) {
  if (param.isArray) return 1;
  if (param.byRef || type.kind == StorageKind::Record) return 3;
  return param.type == ValueType::String ? 0 : 1;
}

void Compiler::PassArgument(const Param& param, const StorageType& type, const Expr& arg, int slot,
                            const std::string& what) {
  if (param.isArray) {
    const Symbol* symbol = ArraySymbol(arg, what.c_str());
    if (!symbol) return;
    if (!SameStorage(symbol->storage, type)) {
      Error("type mismatch: " + what + " is an array of " + StorageName(symbol->storage) +
            ", an array of " + StorageName(type) + " is needed");
      return;
    }
    Emit(Op::MoveNumber, slot, ArraySlot(*symbol));
    return;
  }
  Place place = Resolve(arg);
  if (place.reported) return;
  if (place.kind == Place::Kind::Invalid || place.fieldArray) {
    Error(what + " is passed by reference: it needs a variable, an array element or a field");
    return;
  }
  // A String parameter also accepts a String * N, since EmitReference records the length in the
  // reference; other types must match exactly, as no conversion happens through a reference.
  bool stringLike =
      type.kind == StorageKind::String &&
      (place.type.kind == StorageKind::String || place.type.kind == StorageKind::FixedString);
  if (!stringLike && !SameStorage(place.type, type)) {
    Error("type mismatch: " + what + " is " + StorageName(place.type) + ", " + StorageName(type) +
          " is needed (passed by reference)");
    return;
  }
  EmitReference(place, slot);
}

}  // namespace compiling
}  // namespace gxbasic
