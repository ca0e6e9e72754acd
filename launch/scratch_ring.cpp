/*
 * Hands out scratch strings from a fixed circle of slots. Callers free nothing: a slot's old block
 * is released when the index reaches it again, and the destructor releases the rest. The two
 * functions given to the constructor must therefore match each other.
 */
#include "launch/scratch_ring.h"

#include <cstdlib>

namespace gxlaunch {

namespace {

void* CallocZeroed(std::size_t size) { return std::calloc(1, size); }

}  // namespace

ScratchRing::ScratchRing() : ScratchRing(CallocZeroed, std::free) {}

ScratchRing::ScratchRing(AllocateZeroed allocate, Release release)
    : allocate_(allocate), release_(release) {}

ScratchRing::~ScratchRing() {
  for (void*& block : slots_) {
    if (block) release_(block);
    block = nullptr;
  }
}

char* ScratchRing::ScratchString(int length) {
  // Advance first: the first request after start uses slot 1.
  index_ = (index_ + 1) % kSlots;
  if (slots_[index_]) {
    release_(slots_[index_]);
    slots_[index_] = nullptr;
  }
  // The wider sum cannot overflow for a length near INT_MAX.
  long long size = static_cast<long long>(length) + kSpare;
  if (size < 1) size = 1;
  slots_[index_] = allocate_(static_cast<std::size_t>(size));
  return static_cast<char*>(slots_[index_]);
}

}  // namespace gxlaunch
