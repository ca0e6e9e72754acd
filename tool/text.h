#pragma once
// The small text functions of the compile's BASIC heritage: case and numbers.
#include <string>

namespace morwick {

// As Windows in code page 1252. For the names it shows, the compile asks its caller instead
// (CompileServices::upperCase).
std::string UpperCaseCp1252(std::string text);
std::string Decimal(long value);

}  // namespace morwick
