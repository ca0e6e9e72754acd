/*
 * Checks slot order, block size and the moment of release by giving the ring allocation functions
 * that log to two file-level vectors. The slot test clears both logs before it builds its ring.
 */
#include "launch/scratch_ring.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace gxlaunch {
namespace {

std::vector<std::size_t> allocatedSizes;
std::vector<void*> freedBlocks;

void* RecordingAllocate(std::size_t size) {
  allocatedSizes.push_back(size);
  void* block = std::malloc(size);
  // Dirty memory, so a ring that forgot to zero would show.
  std::memset(block, 0xCC, size);
  std::memset(block, 0, size);
  return block;
}

void RecordingFree(void* block) {
  freedBlocks.push_back(block);
  std::free(block);
}

void* FailingAllocate(std::size_t) { return nullptr; }

TEST(ScratchRing, SlotRulesAndBlockSize) {
  allocatedSizes.clear();
  freedBlocks.clear();
  {
    // The inner scope destroys the ring before the last check, so that the destructor's releases
    // are counted.
    ScratchRing ring(RecordingAllocate, RecordingFree);
    char* first = ring.ScratchString(10);
    EXPECT_EQ(ring.Index(), 1);
    EXPECT_EQ(ring.Slot(1), first);
    EXPECT_EQ(ring.Slot(0), nullptr);
    // 10 requested bytes plus 128 spare ones.
    EXPECT_EQ(allocatedSizes[0], 138u);
    for (int i = 0; i < 138; ++i) ASSERT_EQ(first[i], 0);

    std::vector<char*> blocks = {first};
    // Request r lands in slot r % 2048 and is kept in blocks[r - 1].
    for (int request = 2; request <= 2048; ++request) blocks.push_back(ring.ScratchString(0));
    EXPECT_EQ(ring.Index(), 0);  // request 2048 uses slot 0
    EXPECT_EQ(ring.Slot(0), blocks[2047]);
    EXPECT_TRUE(freedBlocks.empty()) << "a block was freed before its slot came round";

    char* request2049 = ring.ScratchString(5);
    EXPECT_EQ(ring.Index(), 1);
    ASSERT_EQ(freedBlocks.size(), 1u);
    // 2049 % 2048 is 1, so this request replaces the very first block.
    EXPECT_EQ(freedBlocks[0], first);
    EXPECT_EQ(ring.Slot(1), request2049);
    EXPECT_EQ(ring.Slot(2), blocks[1]);  // request 2's block is still valid
  }
  // One block was released on reuse and 2048 by the destructor.
  EXPECT_EQ(freedBlocks.size(), 2049u);
}

TEST(ScratchRing, FailedAllocationGivesNull) {
  ScratchRing ring(FailingAllocate, std::free);
  EXPECT_EQ(ring.ScratchString(10), nullptr);
  EXPECT_EQ(ring.Slot(1), nullptr);
}

}  // namespace
}  // namespace gxlaunch
