#pragma once
// The platform of gxrun on Linux: stdout, stderr, stdin, steady_clock, mmap, the host's files;
// no native calls.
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
  gx::FileSystem& Files() override { return *files_; }
  bool ReadInputLine(std::string& line) override;
  bool InputAtEnd() override;
  // No desktop, no box: the input statements read stdin.
  bool AsksInBox() const override { return false; }
  bool AskInBox(const std::string& prompt, const std::string& title, const std::string& initialText,
                std::string& answer) override;
  gx::SystemServices& System() override { return *system_; }
  std::string ProgramPath() override { return programPath_; }
  void FlushPrinted() override;
  // The program file gxrun runs; made a full path.
  void SetProgramFile(const std::string& path);

 private:
  std::unique_ptr<gx::SystemServices> system_;
  std::string programPath_;
  std::unique_ptr<gx::FileSystem> files_ = gx::MakeHostFileSystem();
};

}  // namespace gxbasic
