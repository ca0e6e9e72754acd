#pragma once
// The platform of gxrun on Linux: stdout, stderr, steady_clock, mmap; no native calls.
#include <memory>

#include "basic/platform.h"

namespace gxbasic {

class PosixPlatform : public Platform {
 public:
  PosixPlatform() : system_(gx::MakeHostSystemServices()) {}
  void Print(std::string_view bytes) override;
  void ShowMessage(const std::string& text, const std::string& title) override;
  void ReportRuntimeError(const std::string& line) override;
  double Seconds() override;
  void* AllocateExecutable(std::size_t bytes) override;
  void FreeExecutable(void* block, std::size_t bytes) override;
  bool NativeCallsAvailable() const override { return false; }
  void* BindNative(const std::string& library, const std::string& symbol,
                   std::string& whyNot) override;
  NativeCallOutcome CallNative(void* address, const std::uint32_t* args, int count) override;
  gx::SystemServices& System() override { return *system_; }
  std::string ProgramPath() override { return programPath_; }
  // The program file gxrun runs; made a full path.
  void SetProgramFile(const std::string& path);

 private:
  std::unique_ptr<gx::SystemServices> system_;
  std::string programPath_;
};

}  // namespace gxbasic
