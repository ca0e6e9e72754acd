#pragma once
// Test fixture: the tool's GX BASIC program compiling a source of the test's in a fresh host
// directory, with the real Linux nasm as its assembler, driven as the user drives it.
#include <functional>
#include <string>
#include <vector>

#include "tool/testing/compile_fixture.h"
#include "tool/testing/headless_tool.h"

namespace morwick {

class ToolCompileFixture : public CompileFolder {
 protected:
  void SetUp() override;

  // As the user: opens src.Talvas with out.Inc as the include (the tool started at the first
  // compile, nasmPath its assembler), puts source into the editor, runs before (if any) and
  // clicks the compile command. What the opening wrote to out.Inc is taken away, so that the
  // include is only what the compile writes.
  void Compile(const std::string& source, const std::function<void()>& before = {});
  // Whether the compile failed: it did not end with the tone of a compile where every routine
  // compiled (a routine failed, or the compile stopped).
  bool CompileFailed() const;

  std::unique_ptr<tooltest::HeadlessTool> tool;
  std::string nasmPath = kRealNasm;

 private:
  bool started_ = false;
  std::vector<gx::HeadlessRuntime::ToneRecord> tones_;  // those of the last compile
};

}  // namespace morwick
