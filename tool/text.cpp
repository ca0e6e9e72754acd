/*
 * Upper-casing is left to the runtime's Windows-1252 routine, number formatting to the standard
 * library.
 */
#include "tool/text.h"

#include <utility>

#include "runtime/text/windows_1252.h"

namespace morwick {

std::string UpperCaseCp1252(std::string text) { return gx::UpperCaseWindows1252(std::move(text)); }

std::string Decimal(long value) { return std::to_string(value); }

}  // namespace morwick
