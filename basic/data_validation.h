#pragma once
// Checks of the data model's instructions and tables in bytecode read from program data.
#include <cstdint>

#include "basic/bytecode.h"

namespace gxbasic {

struct SlotLimits {
  std::int32_t numbers = 0, strings = 0;              // of the instruction's frame
  std::int32_t globalNumbers = 0, globalStrings = 0;  // of the top level
};

// Whether instruction i is one of the data model's; good says whether its operands are in range
// (its Extra word included).
bool CheckDataInstruction(const CompiledProgram& program, std::size_t i, const SlotLimits& limits,
                          bool& good);

// Whether an array entry is consistent: shape, element size and start values.
bool ValidArrayInfo(const ArrayInfo& array);

}  // namespace gxbasic
