// Val reads numbers of any length as strtod reads their full text, without strtod's time on a
// long one: the same double, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

#include "basic/text_functions.h"

namespace gxbasic {
namespace {

std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST(Val, ReadsAsStrtodReadsTheWholeNumber) {
  const char* const cases[] = {
      "0",
      "-0",
      "000123",
      "0.00123",
      "-.5",
      "+7.25e3",
      "1e-400",
      "1e400",
      "-1e400",
      "2.2250738585072011e-308",
      "4.9406564584124654e-324",
      "1.7976931348623157e308",
      "9007199254740993",
      "0.1e0000000000000000000000000000000005",
      // A halfway point between two doubles, then just past it far down.
      "9007199254740993.0000000000000000000000000000000000000000000000000000000000000001",
      "123.456e-7xyz",
      "1e",
      "1e+",
      "5.",
  };
  for (const char* text : cases) {
    EXPECT_EQ(Bits(ParseVal(text)), Bits(std::strtod(text, nullptr))) << text;
  }
  std::mt19937 random(11);
  for (int round = 0; round < 2000; ++round) {
    std::string text = random() % 2 ? "-" : "";
    const int before = int(random() % 30), after = int(random() % 900);
    for (int i = 0; i < before; ++i) text += char('0' + random() % 10);
    text += '.';
    for (int i = 0; i < after; ++i) text += char('0' + (random() % 3 ? random() % 10 : 0));
    if (before + after == 0) text += '0';
    if (random() % 2) text += "e" + std::to_string(int(random() % 700) - 350);
    EXPECT_EQ(Bits(ParseVal(text)), Bits(std::strtod(text.c_str(), nullptr))) << text;
  }
}

TEST(Val, AFractionOfMillionsOfDigitsIsRead) {
  EXPECT_EQ(ParseVal("0." + std::string(4000000, '9')), 1.0);
  EXPECT_EQ(ParseVal("0." + std::string(4000000, '3')),
            std::strtod("0.3333333333333333333", nullptr));
  EXPECT_TRUE(std::isinf(ParseVal("1" + std::string(4000000, '0'))));
  EXPECT_EQ(ParseVal("0." + std::string(4000000, '0') + "1"), 0.0);
  EXPECT_EQ(ParseVal("1e" + std::string(4000000, '9')), HUGE_VAL);
}

}  // namespace
}  // namespace gxbasic
