// The windowed launcher's token collection against a plain model: the same tokens, at most 200,
// each cut to its slot, and no byte written outside the slots it fills.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "launch/argument_store.h"

namespace {

constexpr char kUnwritten = '\xCD';

bool Separator(char c) { return c == ' ' || (c >= 9 && c <= 13); }

// Tokens as the launcher's rules describe them: separators before a token are skipped; a token
// opening with a quote runs to the next quote (dropping both), else to the next space.
std::vector<std::string> ModelTokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  while (tokens.size() < static_cast<std::size_t>(gxlaunch::ArgumentStore::kSlots)) {
    while (at < line.size() && Separator(line[at])) ++at;
    std::string token;
    if (at < line.size() && line[at] == '"') {
      std::size_t close = line.find('"', at + 1);
      if (close == std::string::npos) close = line.size();
      token = line.substr(at + 1, close - at - 1);
      at = close == line.size() ? close : close + 1;
    } else {
      std::size_t end = line.find(' ', at);
      if (end == std::string::npos) end = line.size();
      token = line.substr(at, end - at);
      at = end;
    }
    if (token.empty()) break;
    tokens.push_back(token.substr(0, gxlaunch::ArgumentStore::kSlotBytes - 1));
  }
  return tokens;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto store = std::make_unique<gxlaunch::ArgumentStore>();
  gxfuzz::FuzzInput input(data, size);
  std::string line = input.NextPart();

  std::memset(store->slots, kUnwritten, sizeof store->slots);
  for (char*& entry : store->table) entry = nullptr;
  store->count = -1;
  gxlaunch::ScratchRing ring;
  FUZZ_CHECK(gxlaunch::CollectArguments(ring, line.c_str(), *store));

  std::vector<std::string> expected = ModelTokens(line);
  FUZZ_CHECK(store->count == static_cast<int>(expected.size()));
  static std::string unwritten(gxlaunch::ArgumentStore::kSlotBytes, kUnwritten);
  for (int i = 0; i < gxlaunch::ArgumentStore::kSlots; ++i) {
    const char* slot = store->slots[i];
    std::size_t used = 0;
    if (i < store->count) {
      FUZZ_CHECK(store->table[i] == slot);
      std::size_t length = expected[i].size();
      FUZZ_CHECK(std::memcmp(slot, expected[i].data(), length) == 0 && slot[length] == 0);
      used = length + 1;
    } else {
      FUZZ_CHECK(store->table[i] == nullptr);
    }
    FUZZ_CHECK(std::memcmp(slot + used, unwritten.data(), unwritten.size() - used) == 0);
  }
  return 0;
}
