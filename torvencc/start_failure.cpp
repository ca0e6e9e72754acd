/*
 * Reads the subsystem from the running executable's headers and picks standard error or a message
 * box by it.
 */
#include "torvencc/start_failure.h"

#include "runtime/win32/output/console_output.h"
#include "runtime/win32/windows_api.h"

namespace torvencc {

bool IsConsoleProcess() {
  // A null name gives the module of the process's executable, not of this DLL, so the headers read
  // are the launcher's.
  auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr));
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_CUI;
}

void TellStartFailure(const std::string& text) {
  if (IsConsoleProcess()) {
    gxwin::WriteAll(GetStdHandle(STD_ERROR_HANDLE), text + "\n");
  } else {
    MessageBoxA(nullptr, text.c_str(), "TORVENCC.DLL", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
}

}  // namespace torvencc
