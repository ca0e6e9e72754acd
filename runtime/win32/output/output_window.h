#pragma once
// The output window of a windowed program: read-only, fixed-pitch text that follows the newest
// line. It lives on a thread of its own, so it repaints and scrolls while the program computes.
#include <atomic>
#include <string>
#include <string_view>

#include "runtime/win32/windows_api.h"

namespace gxwin {

// A critical section: this mingw build's C++ library has no std::mutex.
class SectionLock {
 public:
  SectionLock() { InitializeCriticalSection(&section_); }
  ~SectionLock() { DeleteCriticalSection(&section_); }
  SectionLock(const SectionLock&) = delete;
  SectionLock& operator=(const SectionLock&) = delete;
  void lock() { EnterCriticalSection(&section_); }
  void unlock() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};

class OutputWindow {
 public:
  explicit OutputWindow(std::string title);
  ~OutputWindow();
  OutputWindow(const OutputWindow&) = delete;
  OutputWindow& operator=(const OutputWindow&) = delete;

  // Opens the window on the first call; false when it cannot be opened.
  bool Append(std::string_view bytes);
  // Returns once the window shows everything appended so far.
  void Show();
  bool IsOpen() const { return window_ != nullptr; }
  HWND Handle() const { return window_; }
  // The program has ended: returns when the user has closed the window (at once when none).
  void WaitUntilClosed();

 private:
  static DWORD WINAPI ThreadMain(void* self);
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool Open();
  void CreateOnThread();
  void Drain();

  std::string title_;
  HANDLE thread_ = nullptr;
  HANDLE ready_ = nullptr;
  HWND window_ = nullptr;
  HWND edit_ = nullptr;
  HFONT font_ = nullptr;
  bool failed_ = false;
  std::atomic<bool> programEnded_{false};

  SectionLock lock_;
  std::string pending_;  // appended, not yet in the control
  bool drainPosted_ = false;
  char lastShown_ = 0;  // so a CR LF split over two appends stays one line end
};

}  // namespace gxwin
