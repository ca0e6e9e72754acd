#pragma once
// What a GX BASIC program asks of the machine it runs on: output, message box, clock,
// executable memory, native calls, files and input. One real implementation per host, one in
// memory for tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/component/file_system.h"
#include "runtime/component/system_services.h"

namespace gxbasic {

struct NativeCallOutcome {
  enum class Status { Ok, StackUnbalanced, Fault };
  Status status = Status::Ok;
  std::uint32_t value = 0;          // EAX when Ok
  std::uint32_t exceptionCode = 0;  // when Fault (e.g. 0xC0000005)
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual void Print(std::string_view bytes) = 0;  // program output, as is
  virtual void ShowMessage(const std::string& text, const std::string& title) = 0;  // MsgBox
  virtual void ReportRuntimeError(const std::string& line) = 0;  // "FILE:LINE: runtime error: ..."
  virtual double Seconds() = 0;                                  // monotonic clock (Timer)
  // Memory for DefByte arrays: zero-filled, executable, never moved; nullptr when refused.
  virtual void* AllocateExecutable(std::size_t bytes) = 0;
  virtual void FreeExecutable(void* block, std::size_t bytes) = 0;
  // Native calls and VarPtr need 32-bit addresses and a Windows loader.
  virtual bool NativeCallsAvailable() const = 0;
  // Binds library!symbol (LoadLibraryA + GetProcAddress); nullptr and a message when it fails.
  virtual void* BindNative(const std::string& library, const std::string& symbol,
                           std::string& whyNot) = 0;
  // __stdcall call with count 32-bit arguments (args[0] is the first, pushed last).
  virtual NativeCallOutcome CallNative(void* address, const std::uint32_t* args, int count) = 0;

  // Files and folders: Open, Kill, Dir$ and the rest.
  virtual gx::FileSystem& Files() = 0;
  // Standard input: the next line without its LF or CR LF (what was printed is shown first);
  // false at the end of the input.
  virtual bool ReadInputLine(std::string& line) = 0;
  virtual bool InputAtEnd() = 0;
  // Whether Line Input and Input ask in an input box (a windowed program).
  virtual bool AsksInBox() const = 0;
  // An input box with prompt, OK and Cancel: true and the text typed, or false for Cancel.
  virtual bool AskInBox(const std::string& prompt, const std::string& title,
                        const std::string& initialText, std::string& answer) = 0;
  // Other programs, settings files, the wall clock, the environment, pauses and sound.
  virtual gx::SystemServices& System() = 0;
  // The running program's file as a full path: its .exe, or the .gxb that gxrun runs.
  virtual std::string ProgramPath() = 0;
  // DoEvents: serves the waiting events of the program's windows, when it has any.
  virtual void ServeEvents() {}
  // What the program printed reaches its place now, before another program writes there.
  virtual void FlushPrinted() {}
};

}  // namespace gxbasic
