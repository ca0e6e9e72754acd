#pragma once
// Test fixture: the tool's GX BASIC program compiling a source of the test's in a fresh host
// directory, with the real Linux nasm as its assembler, driven as the user drives it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tool/testing/compile_fixture.h"
#include "tool/testing/headless_tool.h"

namespace morwick {

class ToolCompileFixture : public CompileFolder {
 protected:
  void SetUp() override;

  // As the user: opens sourceName (written with source first when it is not there) with
  // includeName as the include (the tool started at the first compile, nasmPath its
  // assembler), puts source into the editor, runs before (if any) and clicks the compile
  // command. What the opening wrote to the include is taken away, so
  // that the include is only what the compile writes.
  void Compile(const std::string& source, const std::function<void()>& before = {},
               const std::string& sourceName = "src.Talvas",
               const std::string& includeName = "out.Inc");
  // Whether the compile failed: it did not end with the tone of a compile where every routine
  // compiled (a routine failed, or the compile stopped).
  bool CompileFailed() const;
  // The boxes the last compile showed, in order.
  const std::vector<std::string>& CompileMessages() const { return messages_; }
  // What the editor showed at the end of the last compile.
  const std::string& EditorAfterCompile() const { return editorAfterCompile_; }

  // The texts the SHOW menu offers; each leaves its view shown.
  std::string Monitoring() { return Shown(caption::kShowMonitoring); }
  std::string Outputs() { return Shown(caption::kShowOutputs); }
  std::string IncludeText() { return Shown(caption::kShowInclude); }
  // The ASM codes without the view's line numbers.
  std::string AsmCodes();

  // A tool of its own for the next compile, started afresh.
  void FreshTool();
  gx::HeadlessRuntime& Runtime() { return tool->runtime; }

  std::unique_ptr<tooltest::HeadlessTool> tool;
  std::string nasmPath = kRealNasm;

 private:
  std::string Shown(const char* showItem);

  bool started_ = false;
  std::string editorAfterCompile_;
  std::vector<gx::HeadlessRuntime::ToneRecord> tones_;  // those of the last compile
  std::vector<std::string> messages_;
};

}  // namespace morwick
