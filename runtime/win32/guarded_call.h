#pragma once
// Runs program code from a Win32 callback: no C++ exception may unwind through Windows frames.
#include <exception>
#include <string>

namespace gxwin {

// Shows what escaped the program in a message box.
void ReportEscapedError(const std::string& what) noexcept;

template <typename Function>
void GuardedCall(Function&& function) noexcept {
  try {
    function();
  } catch (const std::exception& error) {
    ReportEscapedError(error.what());
  } catch (...) {
    ReportEscapedError("unknown exception");
  }
}

}  // namespace gxwin
