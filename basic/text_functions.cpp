#include "basic/text_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gxbasic {

std::string FormatDouble(double value) {
  // The C libraries differ here (glibc writes -NAN for a NaN with its sign bit set, mingw's
  // drops the sign): one text on every host, and a NaN has no sign a program could use.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  return buffer;
}

std::string FormatLong(std::int32_t value) { return std::to_string(value); }

std::string FormatHex(std::int32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X",
                static_cast<unsigned>(static_cast<std::uint32_t>(value)));
  return buffer;
}

double ParseVal(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  if (pos + 1 < text.size() && text[pos] == '&' && (text[pos + 1] == 'h' || text[pos + 1] == 'H')) {
    std::uint32_t value = 0;
    int digits = 0;
    for (pos += 2; pos < text.size() && digits < 8; ++pos, ++digits) {
      char c = text[pos];
      int v = (c >= '0' && c <= '9')   ? c - '0'
              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                       : -1;
      if (v < 0) break;
      value = (value << 4) | std::uint32_t(v);
    }
    return double(std::int32_t(value));
  }
  // The accepted shape is read here and handed to strtod in a short form: a few hundred
  // significant digits decide a double's rounding, and some C libraries (mingw's) take time
  // quadratic in the length of what they are given.
  std::size_t p = pos;
  const bool negative = p < text.size() && text[p] == '-';
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
  std::string significant;  // without leading zeros, at most kKept digits and a sticky 1
  long long pointAt = 0;    // value = 0.significant x 10^pointAt
  bool digits = false, dropped = false;
  constexpr std::size_t kKept = 800;
  auto take = [&](char c, bool beforePoint) {
    digits = true;
    if (significant.empty() && c == '0') {
      if (!beforePoint) --pointAt;
      return;
    }
    if (beforePoint) ++pointAt;
    if (significant.size() < kKept)
      significant += c;
    else
      dropped = dropped || c != '0';
  };
  while (p < text.size() && text[p] >= '0' && text[p] <= '9') take(text[p++], true);
  if (p < text.size() && text[p] == '.') {
    ++p;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') take(text[p++], false);
  }
  if (!digits) return 0;
  if (significant.empty()) return negative ? -0.0 : 0.0;
  if (dropped) significant += '1';  // keeps a value just past a halfway point past it
  if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
    std::size_t q = p + 1;
    const bool down = q < text.size() && text[q] == '-';
    if (q < text.size() && (text[q] == '+' || text[q] == '-')) ++q;
    long long exponent = 0;
    // Past a million the value is 0 or infinite whatever the digits: the count stops there.
    for (; q < text.size() && text[q] >= '0' && text[q] <= '9'; ++q)
      exponent = std::min(exponent * 10 + (text[q] - '0'), 1000000LL);
    pointAt += down ? -exponent : exponent;
  }
  const std::string shortForm =
      std::string(negative ? "-" : "") + "0." + significant + "e" + std::to_string(pointAt);
  return std::strtod(shortForm.c_str(), nullptr);
}

bool RoundToLong(double value, std::int32_t& result) {
  double rounded = std::nearbyint(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return false;
  result = static_cast<std::int32_t>(rounded);
  return true;
}

std::string AsciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return text;
}

std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return text;
}

}  // namespace gxbasic
