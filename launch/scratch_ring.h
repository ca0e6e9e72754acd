#pragma once
// The ring of 2048 scratch-string slots: each block lives until its slot comes round again.
#include <cstddef>

namespace gxlaunch {

class ScratchRing {
 public:
  static constexpr int kSlots = 2048;
  // Extra zero bytes every block carries beyond the requested length.
  static constexpr int kSpare = 128;

  using AllocateZeroed = void* (*)(std::size_t size);
  using Release = void (*)(void* block);

  ScratchRing();
  ScratchRing(AllocateZeroed allocate, Release release);
  ~ScratchRing();
  ScratchRing(const ScratchRing&) = delete;
  ScratchRing& operator=(const ScratchRing&) = delete;

  // A new block of length + 128 zero bytes, valid for the next 2047 requests; null when the
  // allocation fails.
  char* ScratchString(int length);

  int Index() const { return index_; }
  const void* Slot(int slot) const { return slots_[slot]; }

 private:
  AllocateZeroed allocate_;
  Release release_;
  void* slots_[kSlots] = {};
  int index_ = 0;
};

}  // namespace gxlaunch
