#include "basic/text_functions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gxbasic {

std::string FormatDouble(double value) {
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
  // Only the accepted shape goes to strtod, so "1e" or "inf" read as far as they are numbers.
  std::string number;
  std::size_t p = pos;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) number += text[p++];
  bool digits = false;
  while (p < text.size() && text[p] >= '0' && text[p] <= '9') number += text[p++], digits = true;
  if (p < text.size() && text[p] == '.') {
    number += text[p++];
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') number += text[p++], digits = true;
  }
  if (!digits) return 0;
  if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
    std::size_t q = p + 1;
    std::string exponent = "e";
    if (q < text.size() && (text[q] == '+' || text[q] == '-')) exponent += text[q++];
    if (q < text.size() && text[q] >= '0' && text[q] <= '9') {
      while (q < text.size() && text[q] >= '0' && text[q] <= '9') exponent += text[q++];
      number += exponent;
    }
  }
  return std::strtod(number.c_str(), nullptr);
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
