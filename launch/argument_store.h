#pragma once
// The windowed launcher's store of command-line tokens: 200 slots of 2048 bytes and their table.
#include "launch/scratch_ring.h"

namespace gxlaunch {

struct ArgumentStore {
  static constexpr int kSlots = 200;
  static constexpr int kSlotBytes = 2048;

  char slots[kSlots][kSlotBytes] = {};
  // Entries past the collected tokens stay null.
  char* table[kSlots] = {};
  int count = 0;
};

// Collects tokens 0, 1, ... of commandLine until the first empty one or until the store is
// full; a token too long for its slot is cut. False when a scratch string cannot be allocated.
bool CollectArguments(ScratchRing& ring, const char* commandLine, ArgumentStore& store);

}  // namespace gxlaunch
