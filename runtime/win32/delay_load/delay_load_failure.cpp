// What happens when a library bound on first use cannot be bound: the program stops with a
// message naming the library (and the function), and its own exit code. The delay-load helper
// calls this where the program made the call, so it may not return a substitute: there is none.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// Must follow windows.h.
#include <delayimp.h>

#include "runtime/component/exit_status.h"

namespace {

// The message is built in a fixed buffer with kernel32 alone: the heap, the C runtime and, above
// all, the library that failed are not to be relied on here.
class Message {
 public:
  Message& Add(const char* text) {
    while (text && *text && used_ + 1 < sizeof text_) text_[used_++] = *text++;
    text_[used_] = 0;
    return *this;
  }
  Message& AddNumber(DWORD value) {
    char digits[12];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0);
    char reversed[12];
    for (int i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
    reversed[count] = 0;
    return Add(reversed);
  }
  const char* Text() const { return text_; }
  DWORD Length() const { return used_; }

 private:
  char text_[512] = {};
  DWORD used_ = 0;
};

bool IsConsoleProcess() {
  auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr));
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_CUI;
}

bool WriteToStandardError(const Message& message) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return WriteFile(error, message.Text(), message.Length(), &written, nullptr) && written > 0;
}

// A windowed program has no console to write to; its box comes from USER32 bound by hand, which
// fails quietly when USER32 itself is what could not be loaded.
bool ShowInBox(const Message& message) {
  HMODULE user32 = LoadLibraryA("user32.dll");
  if (!user32) return false;
  using MessageBoxProc = int(WINAPI*)(HWND, const char*, const char*, UINT);
  auto box = reinterpret_cast<MessageBoxProc>(
      reinterpret_cast<void*>(GetProcAddress(user32, "MessageBoxA")));
  if (!box) return false;
  return box(nullptr, message.Text(), "TORVENCC.DLL", MB_OK | MB_ICONERROR | MB_TASKMODAL) != 0;
}

FARPROC WINAPI StopOnUnboundLibrary(unsigned reason, PDelayLoadInfo info) {
  if (reason != dliFailLoadLib && reason != dliFailGetProc) return nullptr;
  Message message;
  message.Add("The program stopped: ").Add(info->szDll);
  if (reason == dliFailLoadLib) {
    message.Add(" cannot be loaded");
  } else if (info->dlp.fImportByName) {
    message.Add(" has no function ").Add(info->dlp.szProcName);
  } else {
    message.Add(" has no function number ").AddNumber(info->dlp.dwOrdinal);
  }
  message.Add(" (error ").AddNumber(info->dwLastError).Add(").\n");
  if (IsConsoleProcess() || !ShowInBox(message)) WriteToStandardError(message);
  ExitProcess(gx::kExitLibraryUnbound);
}

}  // namespace

// Declared extern "C" by delayimp.h, so this defines the C symbol the helper reads.
PfnDliHook __pfnDliFailureHook2 = &StopOnUnboundLibrary;
