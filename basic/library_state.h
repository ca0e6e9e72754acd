#pragma once
// What the library keeps from one call to the next during a run of a program.
#include <cstdint>

#include "basic/pcg32.h"

namespace gxbasic {

// Rnd's stream: every seed uses PCG32's sequence 54; a program starts as after Randomize 42.
constexpr std::uint64_t kRandomSequence = 54;
constexpr std::uint64_t kRandomStartSeed = 42;

struct LibraryState {
  LibraryState() { random.Seed(kRandomStartSeed, kRandomSequence); }
  Pcg32 random;
};

}  // namespace gxbasic
