#pragma once
// Cutting one fuzz input into the several values a target needs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace gxfuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The bytes up to the next zero byte (or the end); the zero is passed over.
  std::string NextPart() {
    std::string part;
    while (at_ < size_ && data_[at_] != 0) part += static_cast<char>(data_[at_++]);
    if (at_ < size_) ++at_;
    return part;
  }
  // One byte, 0 when none are left.
  std::uint8_t NextByte() { return at_ < size_ ? data_[at_++] : 0; }
  // Little-endian, missing bytes taken as zero.
  std::uint64_t NextLe(int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(NextByte()) << (8 * i);
    return value;
  }
  std::string Rest() {
    std::string rest(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
    at_ = size_;
    return rest;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A failed property: abort, so libFuzzer keeps the input as a finding.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "property does not hold: %s\n", what);
  std::abort();
}

}  // namespace gxfuzz

#define FUZZ_CHECK(condition)                     \
  do {                                            \
    if (!(condition)) ::gxfuzz::Fail(#condition); \
  } while (0)
