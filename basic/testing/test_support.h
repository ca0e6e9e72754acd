#pragma once
// Compiles and runs source text in memory: what the tests of the language share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basic/basic.h"
#include "basic/testing/memory_platform.h"
#include "basic/testing/memory_source_reader.h"

namespace gxbasic {

struct RunResult {
  std::vector<std::string> compileErrors;  // formatted
  std::string output;
  std::vector<std::string> runtimeErrors;
  std::vector<std::string> messages;
  int exitCode = -1;
};

// Compiles one file held in memory; null (with the test failed) on compile errors.
inline std::shared_ptr<const CompiledProgram> CompileText(const std::string& path,
                                                          const std::string& source) {
  MemorySourceReader reader;
  reader.files[path] = source;
  CompileOutcome outcome = CompileProgram(path, reader);
  EXPECT_TRUE(outcome.errors.empty())
      << (outcome.errors.empty() ? "" : FormatCompileError(outcome.errors[0]));
  return outcome.program;
}

// Compiles the program at path, read through reader with its includes, and runs it.
inline RunResult RunFiles(SourceReader& reader, const std::string& path,
                          std::vector<std::string> arguments, bool nativeCalls = false,
                          MemoryPlatform* usePlatform = nullptr) {
  RunResult result;
  CompileOutcome outcome = CompileProgram(path, reader);
  for (const Diagnostic& error : outcome.errors)
    result.compileErrors.push_back(FormatCompileError(error));
  if (!outcome.program) return result;
  MemoryPlatform ownPlatform;
  MemoryPlatform& platform = usePlatform ? *usePlatform : ownPlatform;
  platform.nativeCalls = nativeCalls;
  result.exitCode = RunProgram(*outcome.program, platform, arguments);
  result.output = platform.output;
  result.runtimeErrors = platform.errors;
  result.messages = platform.messages;
  return result;
}

// The same for one file, t.gxb, holding source.
inline RunResult RunSource(const std::string& source,
                           std::vector<std::string> arguments = {"t.gxb"}, bool nativeCalls = false,
                           MemoryPlatform* usePlatform = nullptr) {
  MemorySourceReader reader;
  reader.files["t.gxb"] = source;
  return RunFiles(reader, "t.gxb", std::move(arguments), nativeCalls, usePlatform);
}

}  // namespace gxbasic
