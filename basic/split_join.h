#pragma once
// Split and Join$ over a String array of the machine.
#include <cstdint>
#include <string>

#include "basic/data_object.h"

namespace gxbasic {

// Re-dimensions parts to 0 To count - 1 (no elements for "") and fills it; gives count.
std::int32_t SplitIntoArray(const std::string& text, const std::string& separator,
                            DataObject& parts);
// Every element in order, separator between them.
std::string JoinArray(const DataObject& parts, const std::string& separator);

}  // namespace gxbasic
