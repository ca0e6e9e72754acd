#pragma once
// What both the compiler (folding) and the VM use: numbers to text and back, ASCII case, the
// rounding to Long.
#include <cstdint>
#include <string>

namespace gxbasic {

// Str$ of a Double: C's %.15G.
std::string FormatDouble(double value);
// Str$ of a Long: its decimal digits.
std::string FormatLong(std::int32_t value);
// Hex$: upper case, no leading zeros, of the 32-bit pattern.
std::string FormatHex(std::int32_t value);
// Val: leading blanks, sign, digits, '.', exponent, or &H; stops at the first other byte.
double ParseVal(const std::string& text);
// UCase$ and LCase$: the letters a-z and A-Z only; other bytes stay.
std::string AsciiUpper(std::string text);
std::string AsciiLower(std::string text);
// Storing a Double in a Long: to nearest, halves to even; false when out of range (or NaN).
bool RoundToLong(double value, std::int32_t& result);

}  // namespace gxbasic
