#pragma once
// Rnd's generator: PCG32 (XSH RR, 64-bit state), the same numbers on every host.
#include <cstdint>

namespace gxbasic {

class Pcg32 {
 public:
  // As pcg32_srandom_r(initialState, sequence).
  void Seed(std::uint64_t initialState, std::uint64_t sequence) {
    state_ = 0;
    increment_ = (sequence << 1u) | 1u;
    Next();
    state_ += initialState;
    Next();
  }
  // As pcg32_random_r.
  std::uint32_t Next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((0u - rotation) & 31u));
  }
  // In [0, 1): the next output over 2^32.
  double NextUnit() { return Next() / 4294967296.0; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 1;
};

}  // namespace gxbasic
