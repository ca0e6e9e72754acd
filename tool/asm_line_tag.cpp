/*
 * Pads a number's decimal digits on the left with underscores.
 */
#include "tool/asm_line_tag.h"

namespace morwick {

std::string AsmLineTag(int number) {
  constexpr std::string::size_type kWidth = 4;
  std::string digits = std::to_string(number);
  // For five digits the unsigned subtraction below would wrap to a huge count.
  if (digits.size() >= kWidth) return digits;
  return std::string(kWidth - digits.size(), '_') + digits;
}

}  // namespace morwick
