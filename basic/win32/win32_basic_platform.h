#pragma once
// GX BASIC on Windows: output to the console or to an output window, real message and input
// boxes, the performance counter, executable memory, native calls through the guarded thunk,
// files through C stdio and standard input.
#include <memory>
#include <string>

#include "basic/platform.h"
#include "basic/win32/callback_entries.h"
#include "runtime/host/stdio_file_system.h"
#include "runtime/win32/output/console_output.h"
#include "runtime/win32/output/output_window.h"

namespace gxwin {
class Win32Runtime;
}  // namespace gxwin

namespace gxbasic {

enum class ProgramKind { Console, Windowed };

class Win32BasicPlatform : public Platform {
 public:
  // programName titles the message boxes and the output window.
  Win32BasicPlatform(ProgramKind kind, std::string programName);
  ~Win32BasicPlatform() override;

  void Print(std::string_view bytes) override;
  void ShowMessage(const std::string& text, const std::string& title) override;
  void ReportRuntimeError(const std::string& line) override;
  double Seconds() override;
  void* AllocateExecutable(std::size_t bytes) override;
  void FreeExecutable(void* block, std::size_t bytes) override;
  bool NativeCallsAvailable() const override { return true; }
  void* BindNative(const std::string& library, const std::string& symbol,
                   std::string& whyNot) override;
  NativeCallOutcome CallNative(void* address, const std::uint32_t* args, int count) override;
  void* CreateCallback(CallbackTarget& target, int procedure, int argumentCount,
                       const std::string& name, std::string& whyNot) override;
  void DetachCallbacks() override { callbacks_.Detach(); }
  // The runtime's main window with its editor, made at the first use.
  gx::Runtime* Desktop() override;
  gx::FileSystem& Files() override { return files_; }
  bool ReadInputLine(std::string& line) override;
  bool InputAtEnd() override;
  bool AsksInBox() const override { return kind_ == ProgramKind::Windowed; }
  bool AskInBox(const std::string& prompt, const std::string& title, const std::string& initialText,
                std::string& answer) override;
  gx::SystemServices& System() override { return *system_; }
  // The .exe unless SetProgramFile named another file (gxrun.exe's .gxb).
  std::string ProgramPath() override;
  void SetProgramFile(const std::string& path) { programPath_ = system_->FullPath(path); }
  // The output window's messages (and those of any other window of the thread).
  void ServeEvents() override;
  void FlushPrinted() override;

  // The program has ended: output reaches its place and an open output window stays until the
  // user closes it.
  void Finish();

 private:
  void FlushOutput();
  HWND BoxOwner() const;

  ProgramKind kind_;
  std::string programName_;
  std::unique_ptr<gxwin::ConsoleOutput> console_;
  std::unique_ptr<gxwin::OutputWindow> window_;
  double ticksPerSecond_ = 1;
  CallbackEntries callbacks_;
  std::unique_ptr<gxwin::Win32Runtime> desktop_;
  // The files the tool uses too: C stdio, Windows paths as they are.
  gx::StdioFileSystem files_;
  bool inputBinary_ = false;
  std::unique_ptr<gx::SystemServices> system_ = gx::MakeHostSystemServices();
  std::string programPath_;
};

}  // namespace gxbasic
