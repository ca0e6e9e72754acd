// How a compile scales with the number of procedures in one directory, the assembler left out
// (a stand-in writes each binary and an empty error file at once): the cost per procedure
// should stay flat, since the names of the directory are read once, not once per new file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/testing/headless_runtime.h"
#include "tool/testing/batch_compile.h"

namespace {

std::string Windows(std::string path) {
  for (char& c : path) c = c == '/' ? '\\' : c;
  return "Z:" + path;
}

void BM_CompileManyProcedures(benchmark::State& state) {
  const int procedures = static_cast<int>(state.range(0));
  std::string dir = (std::filesystem::temp_directory_path() / "morwick-many.XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary directory");
    return;
  }
  std::string source;
  for (int i = 0; i < procedures; ++i) source += "SUB p" + std::to_string(i) + "\n  nop\nEND SUB\n";
  std::ofstream(dir + "/src.Talvas") << source;
  std::ofstream(dir + "/nasm") << "";
  for (auto _ : state) {
    gx::HeadlessRuntime runtime;
    runtime.UseVirtualClock();
    // nasm ASM -o BIN -ZERRORS: a binary of one byte and no errors.
    runtime.SetProgramRunner([](const std::string&, const std::vector<std::string>& arguments) {
      if (arguments.size() == 5) {
        std::ofstream(arguments[3], std::ios::binary) << "\xC3";
        std::ofstream(arguments[4].substr(2), std::ios::binary);
      }
      return gx::ProgramRun::Finished;
    });
    morwick::BatchProgress progress(runtime.Files());
    morwick::CompileReport result = morwick::CompileInBatch(
        runtime,
        morwick::RequestForFiles(Windows(dir + "/src.Talvas"), Windows(dir + "/out.Inc"),
                                 Windows(dir + "/nasm"), true),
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
BENCHMARK(BM_CompileManyProcedures)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
