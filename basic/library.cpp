// The library's areas joined into one table, and the call's view of its slots.
#include "basic/library.h"

#include <cstring>

namespace gxbasic {

// A result takes slot 0 of its own kind and moves the arguments of that kind up by one. With a
// String result, String(0) reads strings[1] while Long(0) still reads numbers[0].
LibraryCall::LibraryCall(const LibraryFunction& function, Platform* platform,
                         const std::vector<std::string>& programArguments, Slot* numbers,
                         std::string* strings, RunState* state)
    : platform_(platform),
      programArguments_(programArguments),
      numbers_(numbers),
      strings_(strings),
      numberArgs_(function.result == LibraryResult::Long || function.result == LibraryResult::Double
                      ? 1
                      : 0),
      stringArgs_(function.result == LibraryResult::String ? 1 : 0),
      state_(state) {}

// Joined once, on first use. The pointers lead into the areas' own tables, so those rows must stay
// in place for the rest of the run.
const std::vector<const LibraryFunction*>& LibraryFunctions() {
  static const std::vector<const LibraryFunction*> all = [] {
    std::vector<const LibraryFunction*> rows;
    for (LibraryArea area :
         {TextLibrary(), NumberLibrary(), FileLibrary(), SystemLibrary(), WindowLibrary(),
          FileIdentityLibrary()}) {
      for (std::size_t i = 0; i < area.count; ++i) rows.push_back(&area.rows[i]);
    }
    return rows;
  }();
  return all;
}

// Both name and letters must match exactly, so one name can have several rows that differ in their
// arguments.
const LibraryFunction* FindLibraryFunction(const std::string& name, const std::string& params) {
  for (const LibraryFunction* function : LibraryFunctions()) {
    if (name == function->name && params == function->params) return function;
  }
  return nullptr;
}

// Must agree with the offsets in LibraryCall: a Long result with params "SLD" needs 1 + 2 = 3
// numeric slots and 1 string slot.
int LibraryNumberSlots(const LibraryFunction& function) {
  int count = function.result == LibraryResult::Long || function.result == LibraryResult::Double;
  for (const char* p = function.params; *p; ++p) count += *p != 'S';
  return count;
}

int LibraryStringSlots(const LibraryFunction& function) {
  int count = function.result == LibraryResult::String;
  for (const char* p = function.params; *p; ++p) count += *p == 'S';
  return count;
}

}  // namespace gxbasic
