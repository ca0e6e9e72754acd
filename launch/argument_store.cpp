/*
 * Copies the tokens of a command line one by one into the fixed slots of a store and points its
 * table at them.
 */
#include "launch/argument_store.h"

#include "launch/command_line.h"

namespace gxlaunch {

bool CollectArguments(ScratchRing& ring, const char* commandLine, ArgumentStore& store) {
  int count = 0;
  while (count < ArgumentStore::kSlots) {
    char* token = CommandLineToken(ring, commandLine, count);
    if (!token) {
      // The tokens collected before the failure stay counted.
      store.count = count;
      return false;
    }
    if (CompareStrings(token, "") == 0) break;
    CopyString(store.slots[count], token, ArgumentStore::kSlotBytes);
    store.table[count] = store.slots[count];
    ++count;
  }
  store.count = count;
  return true;
}

}  // namespace gxlaunch
