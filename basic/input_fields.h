#pragma once
// The fields of one line as Input reads them: separated by commas, blanks around them dropped,
// a field in double quotes may hold commas (one left open runs to the line end).
#include <string>
#include <vector>

namespace gxbasic {

std::vector<std::string> SplitInputFields(const std::string& line);

}  // namespace gxbasic
