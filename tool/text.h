#pragma once
// The small text functions of the tool's BASIC heritage: case, numbers, ends of texts.
#include <string>

namespace morwick {

// As Windows in code page 1252. For the names it shows, the tool asks its runtime instead
// (Tool::RuntimeUpperCase) and the compile its caller (TalvasCompiler::CallerUpperCase).
std::string UpperCaseCp1252(std::string text);
// As BASIC's VAL for integers: leading blanks skipped, optional sign, the leading digits;
// no digits give 0.
long Val(const std::string& text);
std::string Decimal(long value);
// text without suffix at its end, when it ends so; otherwise text unchanged.
std::string WithoutSuffix(const std::string& text, const std::string& suffix);

// The line-number tag of the ASM codes view: four places padded with underscores on the left,
// 1 gives "___1", 10 gives "__10"; a number too wide for the field is written plainly.
std::string AsmLineTag(int number);

}  // namespace morwick
