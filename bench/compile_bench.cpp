// What a compile costs besides its fixed pauses: the assembler runs (the real nasm, one process
// per procedure) and the text work around them. The pauses run on the virtual clock here.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/testing/headless_runtime.h"
#include "runtime/testing/temp_dir.h"
#include "tool/testing/batch_compile.h"
#include "tool/compile/include_text.h"

namespace {

std::string Source(int procedures) {
  std::string text;
  for (int i = 0; i < procedures; ++i) {
    text += "FUNCTION add" + std::to_string(i) + " a b\n  mov eax, a\n  add eax, b\nEND FUNCTION\n";
  }
  return text;
}

void BM_CompileSource(benchmark::State& state) {
  const int procedures = static_cast<int>(state.range(0));
  std::string dir;
  try {
    dir = gx::MakeFreshTempDir("morwick-bench");
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  std::ofstream(dir + "/src.Talvas") << Source(procedures);
  auto windows = [](std::string path) {
    for (char& c : path) c = c == '/' ? '\\' : c;
    return "Z:" + path;
  };
  for (auto _ : state) {
    gx::HeadlessRuntime runtime;
    runtime.UseVirtualClock();
    morwick::BatchProgress progress(runtime.Files());
    morwick::CompileReport result = morwick::CompileInBatch(
        runtime,
        morwick::RequestForFiles(windows(dir + "/src.Talvas"), windows(dir + "/out.Inc"),
                                 "Z:\\usr\\bin\\nasm", true),
        progress);
    if (!result.includeWritten || result.failed) {
      state.SkipWithError("the compile failed");
      break;
    }
  }
  state.counters["procedures/s"] =
      benchmark::Counter(static_cast<double>(procedures) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CompileSource)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The include text of one large procedure: ten byte items a line, appended as the tool does.
void BM_IncludeSection(benchmark::State& state) {
  std::string bytes(static_cast<std::size_t>(state.range(0)), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37);
  for (auto _ : state) {
    benchmark::DoNotOptimize(morwick::IncludeSection("bigProc", true, 4, bytes));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
// The usual tool for bytes to a source array, on the same bytes: the yardstick for the above.
void BM_XxdInclude(benchmark::State& state) {
  if (std::system("command -v xxd >/dev/null 2>&1") != 0) {
    state.SkipWithError("xxd not installed");
    return;
  }
  std::string bytes(static_cast<std::size_t>(state.range(0)), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37);
  const std::string file = (std::filesystem::temp_directory_path() / "morwick-xxd.bin").string();
  std::ofstream(file, std::ios::binary) << bytes;
  const std::string command = "xxd -i '" + file + "' >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("xxd failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  std::filesystem::remove(file);
}
BENCHMARK(BM_XxdInclude)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_IncludeSection)
    ->Arg(64)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
