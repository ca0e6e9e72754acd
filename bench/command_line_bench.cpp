// The windowed launcher rescans its command line from the first byte for every token, so
// collecting costs grow with tokens x line length. Windows caps a command line at 32767
// characters, so 199 tokens of 160 bytes is about the longest line it can be handed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "launch/argument_store.h"

namespace {

std::string CommandLine(int tokens, int tokenBytes) {
  std::string line = "\"C:\\Program Files\\morwick\\morwick.exe\"";
  for (int i = 0; i < tokens; ++i) line += " " + std::string(tokenBytes, 'a' + i % 26);
  return line;
}

void BM_CollectArguments(benchmark::State& state) {
  std::string line =
      CommandLine(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    gxlaunch::ScratchRing ring;
    auto store = std::make_unique<gxlaunch::ArgumentStore>();
    benchmark::DoNotOptimize(gxlaunch::CollectArguments(ring, line.c_str(), *store));
    benchmark::DoNotOptimize(store->count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_CollectArguments)->Args({3, 16})->Args({199, 16})->Args({199, 160})->Args({400, 64});

}  // namespace
