#include "basic_win32/win32_basic_platform.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "basic/stdio_input.h"
#include "basic_win32/input_box.h"
#include "runtime/win32/message_pump.h"
#include "runtime/win32/native/executable_memory.h"
#include "runtime/win32/native/native_call.h"
#include "runtime/win32/win32_runtime.h"

namespace gxwin {
namespace {

// The system's code for a call it could not take (STATUS_INVALID_PARAMETER).
constexpr std::uint32_t kInvalidParameter = 0xC000000Du;

std::string ErrorNumber(DWORD error) { return " (error " + std::to_string(error) + ")"; }

}  // namespace

Win32BasicPlatform::Win32BasicPlatform(ProgramKind kind, std::string programName)
    : kind_(kind),
      programName_(std::move(programName)),
      callbacks_(
          [](void* host, const std::string& line) {
            static_cast<Win32BasicPlatform*>(host)->ReportRuntimeError(line);
          },
          this) {
  if (kind_ == ProgramKind::Console) {
    console_ = std::make_unique<ConsoleOutput>(GetStdHandle(STD_OUTPUT_HANDLE));
  } else {
    window_ = std::make_unique<OutputWindow>(programName_ + " - Output");
  }
  LARGE_INTEGER frequency;
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
    ticksPerSecond_ = static_cast<double>(frequency.QuadPart);
  }
}

Win32BasicPlatform::~Win32BasicPlatform() { FlushOutput(); }

void Win32BasicPlatform::Print(std::string_view bytes) {
  if (console_) {
    console_->Write(bytes);
  } else {
    window_->Append(bytes);
  }
}

void Win32BasicPlatform::FlushOutput() {
  if (console_) console_->Flush();
  if (window_) window_->Show();
}

HWND Win32BasicPlatform::BoxOwner() const {
  // A box of a program whose window is shown stands over that window, which waits for it.
  if (desktop_ && IsWindowVisible(desktop_->WindowHandle())) return desktop_->WindowHandle();
  return window_ && window_->IsOpen() ? window_->Handle() : nullptr;
}

void Win32BasicPlatform::ShowMessage(const std::string& text, const std::string& title) {
  // What was printed before the box is on screen while the box waits.
  FlushOutput();
  const std::string& caption = title.empty() ? programName_ : title;
  MessageBoxA(BoxOwner(), text.c_str(), caption.c_str(), MB_OK | MB_TASKMODAL);
}

void Win32BasicPlatform::ReportRuntimeError(const std::string& line) {
  FlushOutput();
  if (kind_ == ProgramKind::Console) {
    WriteAll(GetStdHandle(STD_ERROR_HANDLE), line + "\n");
  } else {
    MessageBoxA(BoxOwner(), line.c_str(), programName_.c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
}

double Win32BasicPlatform::Seconds() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerSecond_;
}

void* Win32BasicPlatform::AllocateExecutable(std::size_t bytes) {
  return AllocateExecutableBlock(bytes);
}

void Win32BasicPlatform::FreeExecutable(void* block, std::size_t bytes) {
  FreeExecutableBlock(block, bytes);
}

void* Win32BasicPlatform::BindNative(const std::string& library, const std::string& symbol,
                                     std::string& whyNot) {
  // Loaded for the rest of the run: the bound address must stay valid.
  HMODULE module = LoadLibraryA(library.c_str());
  if (!module) {
    DWORD error = GetLastError();
    // The interpreter names the function and the library around this reason.
    whyNot = "the library cannot be loaded" + ErrorNumber(error);
    return nullptr;
  }
  FARPROC address = GetProcAddress(module, symbol.c_str());
  if (!address) {
    DWORD error = GetLastError();
    whyNot = "the library has no such symbol" + ErrorNumber(error);
    return nullptr;
  }
  return reinterpret_cast<void*>(address);
}

gxbasic::NativeCallOutcome Win32BasicPlatform::CallNative(void* address, const std::uint32_t* args,
                                                          int count) {
  using Status = gxbasic::NativeCallOutcome::Status;
  gxbasic::NativeCallOutcome outcome;
  if (count < 0 || count > kMaxNativeArguments) {
    outcome.status = Status::Fault;
    outcome.exceptionCode = kInvalidParameter;
    return outcome;
  }
  // A callee may write to the same handle, or end the process: what came first goes first.
  FlushPrinted();
  GxNativeCallResult result;
  int status = GxNativeCall(address, args, count, &result);
  outcome.value = result.value;
  if (status == kGxNativeCallUnbalanced) outcome.status = Status::StackUnbalanced;
  if (status == kGxNativeCallFault) {
    outcome.status = Status::Fault;
    outcome.exceptionCode = result.exceptionCode;
  }
  return outcome;
}

void* Win32BasicPlatform::CreateCallback(gxbasic::CallbackTarget& target, int procedure,
                                         int argumentCount, const std::string& name,
                                         std::string& whyNot) {
  return callbacks_.Create(target, procedure, argumentCount, name, whyNot);
}

gx::Runtime* Win32BasicPlatform::Desktop() {
  if (!desktop_) desktop_ = std::make_unique<Win32Runtime>(programName_);
  return desktop_.get();
}

std::string Win32BasicPlatform::ProgramPath() {
  if (!programPath_.empty()) return programPath_;
  char path[MAX_PATH * 4];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  return length == 0 || length >= sizeof path ? std::string() : std::string(path, length);
}

void Win32BasicPlatform::ServeEvents() { ServeWaitingMessages(); }

void Win32BasicPlatform::FlushPrinted() {
  if (console_ && console_->HasPending()) console_->Flush();
}

void Win32BasicPlatform::Finish() {
  FlushOutput();
  if (window_) window_->WaitUntilClosed();
}

bool Win32BasicPlatform::ReadInputLine(std::string& line) {
  if (console_) console_->Flush();
  // Bytes as they come: a Ctrl+Z in the input is a byte, CR LF is taken off by the reader.
  if (!inputBinary_) _setmode(_fileno(stdin), _O_BINARY);
  inputBinary_ = true;
  return gxbasic::ReadStdioLine(stdin, line);
}

bool Win32BasicPlatform::InputAtEnd() {
  if (console_) console_->Flush();
  if (!inputBinary_) _setmode(_fileno(stdin), _O_BINARY);
  inputBinary_ = true;
  return gxbasic::StdioAtEnd(stdin);
}

bool Win32BasicPlatform::AskInBox(const std::string& prompt, const std::string& title,
                                  const std::string& initialText, std::string& answer) {
  // What was printed before the box is on screen while the box waits.
  FlushOutput();
  return RunInputBox(BoxOwner(), title.empty() ? programName_ : title, prompt, initialText, answer);
}

}  // namespace gxwin
