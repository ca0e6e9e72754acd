#pragma once
// The types a GX BASIC value or variable can have; shared by the syntax tree, the compiler, the
// bytecode and the VM.
#include <cstdint>

namespace gxbasic {

enum class ValueType : std::uint8_t { Long, Double, String, Byte, Short };

}  // namespace gxbasic
