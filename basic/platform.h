#pragma once
// What a GX BASIC program asks of the machine it runs on: output, message box, clock,
// executable memory, native calls and callbacks, files and input, and the desktop (window,
// editor, menus, dialogs). One real implementation per host, one in memory for tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/component/file_system.h"
#include "runtime/component/system_services.h"

namespace gx {
class Runtime;
}

namespace gxbasic {

// The interpreter's side of a callback entry (Platform::CreateCallback).
class CallbackTarget {
 public:
  virtual ~CallbackTarget() = default;
  // Runs the procedure on the argument words (args[0] the first); its result becomes EAX (0 for
  // a Sub). Never throws: an error or End inside ends the program once the native call that
  // called back returns.
  virtual std::uint32_t RunCallback(int procedure, const std::uint32_t* args) = 0;
  // The platform refused to run a callback (too little stack left): the program ends with
  // this error once the native call returns.
  virtual void RefuseCallback(const std::string& why) = 0;
};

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

  // An address native code may call as a __stdcall function of argumentCount 32-bit arguments
  // on the program's thread, leading into target.RunCallback(procedure, ...). Made once per
  // procedure; it stays valid as long as the platform lives. Null and a reason when refused.
  virtual void* CreateCallback(CallbackTarget& target, int procedure, int argumentCount,
                               const std::string& name, std::string& whyNot) {
    (void)target, (void)procedure, (void)argumentCount, (void)name;
    whyNot = "callbacks need native calls";
    return nullptr;
  }
  // The target is going away: an entry called after this returns 0 at once.
  virtual void DetachCallbacks() {}

  // The runtime's window, editor, menus, dialogs and clipboard; null where there is no desktop
  // (the Linux gxrun). Made at the first use, so a program that never uses them opens no
  // window.
  virtual gx::Runtime* Desktop() { return nullptr; }
  // What the program printed reaches its place now, before another program writes there.
  virtual void FlushPrinted() {}
};

}  // namespace gxbasic
