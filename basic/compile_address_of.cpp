// AddressOf: a procedure as a __stdcall entry point native code can call back.
#include "basic/compiler_internal.h"

namespace gxbasic {
namespace compiling {

// Compiles AddressOf into one instruction that carries the procedure's index and leaves a Long in
// a temp. Before that it refuses natives, unknown names and signatures a callback cannot have;
// each refusal reports an error and returns a Long dummy, so the caller can go on.
Operand Compiler::CompileAddressOf(const Expr& expr) {
  auto found = procedures_.find(expr.name);
  if (found == procedures_.end() || found->second.def->isNative) {
    Error("AddressOf needs a Function or Sub of the program, " + expr.spelling + " is none");
    return Dummy(ValueType::Long);
  }
  const ProcDef& def = *found->second.def;
  // A Sub has no result to check and passes; only a Function is held to Long.
  if (def.isFunction && def.result != ValueType::Long) {
    Error("AddressOf " + def.spelling + ": a callback Function returns a Long");
    return Dummy(ValueType::Long);
  }
  for (const Param& param : def.params) {
    if (param.type != ValueType::Long) {
      Error("AddressOf " + def.spelling + ": a callback takes Long parameters only");
      return Dummy(ValueType::Long);
    }
  }
  if (def.params.size() > std::size_t(kMaxCallbackArguments)) {
    Error("AddressOf " + def.spelling + ": a callback takes at most " +
          std::to_string(kMaxCallbackArguments) + " parameters");
    return Dummy(ValueType::Long);
  }
  return EmitToTemp(ValueType::Long, Op::AddressOf, found->second.index);
}

}  // namespace compiling
}  // namespace gxbasic
