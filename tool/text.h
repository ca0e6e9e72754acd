#pragma once
// The small text functions of the tool's BASIC heritage: case, numbers, ends of texts.
#include <string>

namespace morwick {

std::string UpperCase(std::string text);
// As BASIC's VAL for integers: leading blanks skipped, optional sign, the leading digits;
// no digits give 0.
long Val(const std::string& text);
std::string Decimal(long value);
// text without suffix at its end, when it ends so; otherwise text unchanged.
std::string WithoutSuffix(const std::string& text, const std::string& suffix);

}  // namespace morwick
