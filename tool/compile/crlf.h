#pragma once
// The include file's line ends: every line feed written as CR LF.
#include <string>

namespace morwick {

// Each "\n" becomes "\r\n", in one pass; carriage returns already there are left alone.
std::string LfToCrLf(const std::string& text);

}  // namespace morwick
