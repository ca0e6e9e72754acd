#pragma once
// A Platform over a gx::Runtime: a windowed GX BASIC program on any backend. The runtime is its
// desktop, its files (with the runtime's path mapping), its other programs, settings, clocks,
// pauses and events, its message boxes and its program path. What the runtime has no place for
// is kept here: the printed text and the runtime errors. Native calls are refused: the runtime
// interface offers none.
#include <cstddef>
#include <string>
#include <vector>

#include "basic/platform.h"
#include "basic/runtime_system_services.h"
#include "runtime/component/runtime.h"

namespace gxbasic {

class RuntimePlatform : public Platform {
 public:
  explicit RuntimePlatform(gx::Runtime& runtime) : runtime_(runtime), system_(runtime) {}

  void Print(std::string_view bytes) override { printed_.append(bytes); }
  // The runtime's box has the program's name for its title.
  void ShowMessage(const std::string& text, const std::string&) override {
    runtime_.ShowMessage(text);
  }
  void ReportRuntimeError(const std::string& line) override { errors_.push_back(line); }
  double Seconds() override { return runtime_.Seconds(); }
  void* AllocateExecutable(std::size_t bytes) override;
  void FreeExecutable(void* block, std::size_t bytes) override;
  bool NativeCallsAvailable() const override { return false; }
  void* BindNative(const std::string& library, const std::string& symbol,
                   std::string& whyNot) override;
  NativeCallOutcome CallNative(void* address, const std::uint32_t* args, int count) override;
  gx::FileSystem& Files() override { return runtime_.Files(); }
  // A windowed program has no standard input.
  bool ReadInputLine(std::string&) override { return false; }
  bool InputAtEnd() override { return true; }
  bool AsksInBox() const override { return true; }
  // The runtime has no input box: every box counts as cancelled.
  bool AskInBox(const std::string&, const std::string&, const std::string&, std::string&) override {
    return false;
  }
  RuntimeSystemServices& System() override { return system_; }
  std::string ProgramPath() override { return runtime_.ExecutablePath(); }
  void ServeEvents() override { runtime_.ProcessEvents(); }
  gx::Runtime* Desktop() override { return &runtime_; }

  const std::string& Printed() const { return printed_; }
  // "FILE:LINE: runtime error: ..." for each error that ended the program or an event.
  const std::vector<std::string>& RuntimeErrors() const { return errors_; }

 private:
  gx::Runtime& runtime_;
  RuntimeSystemServices system_;
  std::string printed_;
  std::vector<std::string> errors_;
};

}  // namespace gxbasic
