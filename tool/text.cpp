#include "tool/text.h"

#include <cctype>
#include <utility>

#include "runtime/text/windows_1252.h"

namespace morwick {

std::string UpperCaseCp1252(std::string text) { return gx::UpperCaseWindows1252(std::move(text)); }

long Val(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  // Saturate rather than overflow on absurd stored numbers.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    if (value < 100000000L) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

std::string Decimal(long value) { return std::to_string(value); }

std::string WithoutSuffix(const std::string& text, const std::string& suffix) {
  if (text.size() >= suffix.size() &&
      text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return text.substr(0, text.size() - suffix.size());
  }
  return text;
}

std::string AsmLineTag(int number) {
  constexpr std::string::size_type kWidth = 4;
  std::string digits = std::to_string(number);
  if (digits.size() >= kWidth) return digits;
  return std::string(kWidth - digits.size(), '_') + digits;
}

}  // namespace morwick
