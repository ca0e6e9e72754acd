/*
 * Serves native calls and input from what the test prepared, and logs the calls and boxes for it
 * to check. BindNative returns the address of a record holding the bound name, and CallNative
 * casts that address back to read it, so it accepts only addresses from BindNative.
 */
#include "basic/testing/memory_platform.h"

#include <cstdlib>
#include <memory>

namespace gxbasic {

namespace {
struct BoundSymbol {
  std::string name;
};
}  // namespace

void* MemoryPlatform::AllocateExecutable(std::size_t bytes) {
  allocatedBytes += bytes;
  return std::calloc(bytes, 1);
}

void MemoryPlatform::FreeExecutable(void* block, std::size_t bytes) {
  // The count returns to zero only if callers pass the same sizes they allocated.
  allocatedBytes -= bytes;
  std::free(block);
}

void* MemoryPlatform::BindNative(const std::string& library, const std::string& symbol,
                                 std::string& whyNot) {
  if (symbol == "Missing") {
    whyNot = "no such symbol";
    return nullptr;
  }
  // Kept for the run: the address only has to be unique and stable.
  static std::vector<std::unique_ptr<BoundSymbol>> bound;
  // Each record has its own allocation, so its address survives the vector's growth. Binding one
  // symbol twice gives two addresses.
  bound.push_back(std::make_unique<BoundSymbol>(BoundSymbol{library + "!" + symbol}));
  return bound.back().get();
}

NativeCallOutcome MemoryPlatform::CallNative(void* address, const std::uint32_t* args, int count) {
  std::string entry = static_cast<BoundSymbol*>(address)->name + "(";
  for (int i = 0; i < count; ++i) entry += (i ? "," : "") + std::to_string(args[i]);
  nativeLog.push_back(entry + ")");
  return nativeResult;
}

bool MemoryPlatform::ReadInputLine(std::string& line) {
  if (inputRead >= input.size()) return false;
  line = input[inputRead++];
  return true;
}

bool MemoryPlatform::AskInBox(const std::string& prompt, const std::string& title,
                              const std::string& initialText, std::string& answer) {
  // Logged before the answers are checked, so a box left without one is recorded too.
  boxesShown.push_back(title + ": " + prompt + " [" + initialText + "]");
  if (boxesAnswered >= boxAnswers.size()) return false;
  const BoxAnswer& next = boxAnswers[boxesAnswered++];
  answer = next.text;
  return next.ok;
}

}  // namespace gxbasic
