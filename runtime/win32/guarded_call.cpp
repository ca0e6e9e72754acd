/*
 * Shows an escaped error in a task-modal box, and falls back to a fixed text that needs no
 * allocation when building the detailed one throws.
 */
#include "runtime/win32/guarded_call.h"

#include "runtime/win32/windows_api.h"

namespace gxwin {

void ReportEscapedError(const std::string& what) noexcept {
  try {
    std::string text = "An internal error stopped the last action:\n" + what;
    MessageBoxA(nullptr, text.c_str(), "TORVENCC.DLL", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  } catch (...) {
    MessageBoxA(nullptr, "An internal error stopped the last action.", "TORVENCC.DLL",
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
}

}  // namespace gxwin
