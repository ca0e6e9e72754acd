#pragma once
// Rnd's stream: every seed uses PCG32's sequence 54; a program starts as after Randomize 42.
#include <cstdint>

#include "basic/pcg32.h"

namespace gxbasic {

constexpr std::uint64_t kRandomSequence = 54;
constexpr std::uint64_t kRandomStartSeed = 42;

inline Pcg32 StartOfRnd() {
  Pcg32 generator;
  generator.Seed(kRandomStartSeed, kRandomSequence);
  return generator;
}

}  // namespace gxbasic
