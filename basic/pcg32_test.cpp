/*
 * Pins the generator's raw output to published numbers, then checks that unit numbers are that
 * same stream scaled into [0, 1).
 */
#include "basic/pcg32.h"

#include <gtest/gtest.h>

namespace gxbasic {
namespace {

// pcg32-demo's first line of 32-bit numbers for pcg32_srandom_r(&rng, 42u, 54u).
TEST(Pcg32, GivesThePublishedDemoNumbersForSeed42Sequence54) {
  Pcg32 generator;
  generator.Seed(42u, 54u);
  const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                    0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t number : expected) EXPECT_EQ(generator.Next(), number);
}

TEST(Pcg32, UnitNumbersAreTheOutputOver2To32) {
  Pcg32 generator;
  generator.Seed(42u, 54u);
  EXPECT_EQ(generator.NextUnit(), 0xa15c02b7 / 4294967296.0);
  Pcg32 top;
  top.Seed(42u, 54u);
  // Dividing by 2^32 is exact in a double, so even the largest output, 0xffffffff, stays below
  // 1.0.
  for (int i = 0; i < 100000; ++i) {
    double unit = top.NextUnit();
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
  }
}

}  // namespace
}  // namespace gxbasic
