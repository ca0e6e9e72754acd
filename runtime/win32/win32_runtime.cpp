/*
 * Carries out the runtime's operations with Win32 calls, using the main window as the owner of
 * dialogs, message boxes and clipboard access. Text crosses the clipboard with its line ends
 * converted: \n inside the program, CR LF outside. Each clipboard method closes the clipboard
 * again on every path that opened it, because other programs cannot open it in the meantime.
 * Running programs and showing file dialogs are handed on to shared functions.
 */
#include "runtime/win32/win32_runtime.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "runtime/component/exit_status.h"
#include "runtime/host/windows_process.h"
#include "runtime/win32/file_dialogs.h"
#include "runtime/win32/message_pump.h"

namespace gxwin {

Win32Runtime::Win32Runtime(std::string programName)
    : programName_(std::move(programName)), editor_(window_.Handle()) {
  // RichEdit pastes through the OLE clipboard.
  OleInitialize(nullptr);
  // The editor already exists here, since members are built before the constructor body runs; from
  // now on the window knows which child to fit to its client area.
  window_.SetFillChild(editor_.Handle());
}

bool Win32Runtime::RunOpenDialog(gx::FileDialog& dialog) {
  return RunFileDialog(window_.Handle(), dialog, false);
}

bool Win32Runtime::RunSaveDialog(gx::FileDialog& dialog) {
  return RunFileDialog(window_.Handle(), dialog, true);
}

void Win32Runtime::ShowMessage(const std::string& text) {
  MessageBoxA(window_.Handle(), text.c_str(), programName_.c_str(), MB_OK);
}

bool Win32Runtime::Confirm(const std::string& text) {
  // MessageBoxA returns 0 when it cannot show the box, so a failure counts as "no".
  return MessageBoxA(window_.Handle(), text.c_str(), programName_.c_str(),
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool Win32Runtime::AskYesNo(const std::string& text, const std::string& title) {
  // An empty title falls back to the program name.
  return MessageBoxA(window_.Handle(), text.c_str(), (title.empty() ? programName_ : title).c_str(),
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::string Win32Runtime::ReadClipboardText() {
  // Opening fails while another window holds the clipboard; the caller then gets an empty string,
  // just as for a clipboard without text.
  if (!OpenClipboard(window_.Handle())) return std::string();
  std::string text;
  HANDLE data = IsClipboardFormatAvailable(CF_TEXT) ? GetClipboardData(CF_TEXT) : nullptr;
  // The handle stays the clipboard's property, so it is locked and unlocked here but not freed.
  const char* locked = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
  if (locked) {
    // Drops a CR only when an LF follows: "a\r\nb" becomes "a\nb", while a lone CR is kept.
    // Reading p[1] stays in bounds because *p is not the terminator, so p[1] is at worst the
    // terminator itself.
    for (const char* p = locked; *p; ++p)
      if (!(p[0] == '\r' && p[1] == '\n')) text += *p;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void Win32Runtime::WriteClipboardText(const std::string& text) {
  std::string windowsText;
  for (char c : text) {
    if (c == '\n') windowsText += '\r';
    windowsText += c;
  }
  // SetClipboardData needs a movable block, and CF_TEXT ends at a NUL, hence the extra byte.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, windowsText.size() + 1);
  if (!block) return;
  char* locked = static_cast<char*>(GlobalLock(block));
  if (!locked) {
    GlobalFree(block);
    return;
  }
  std::memcpy(locked, windowsText.c_str(), windowsText.size() + 1);
  GlobalUnlock(block);
  // The block is filled before the clipboard is opened, which keeps the open time short. Until
  // SetClipboardData succeeds the block is still ours, so each failure path has to free it.
  if (!OpenClipboard(window_.Handle())) {
    GlobalFree(block);
    return;
  }
  // Besides removing the old contents, this makes the main window the clipboard's owner, which has
  // to happen before data is set.
  EmptyClipboard();
  // The clipboard owns the block once it is set.
  if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  CloseClipboard();
}

// Looks at the first character, not just at the format: a clipboard holding an empty CF_TEXT
// string counts as having no text. A clipboard that cannot be opened gives false too.
bool Win32Runtime::ClipboardHasText() {
  if (!OpenClipboard(window_.Handle())) return false;
  bool hasText = false;
  if (IsClipboardFormatAvailable(CF_TEXT)) {
    HANDLE data = GetClipboardData(CF_TEXT);
    if (data) {
      const char* text = static_cast<const char*>(GlobalLock(data));
      if (text) {
        hasText = text[0] != '\0';
        GlobalUnlock(data);
      }
    }
  }
  CloseClipboard();
  return hasText;
}

std::string Win32Runtime::UpperCase(const std::string& text) {
  std::string upper = text;
  // Converts in place by length, so a NUL inside the text does not stop it; the empty check avoids
  // a call with nothing to convert.
  if (!upper.empty()) CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));
  return upper;
}

double Win32Runtime::Seconds() {
  // The counter's frequency is fixed while the system runs, so one query serves all later calls.
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // The starting point is arbitrary; only the difference between two results is a duration.
  return static_cast<double>(now.QuadPart) / frequency;
}

// A WM_QUIT is left for the modal loop, which ends on it.
void Win32Runtime::ProcessEvents() { ServeWaitingMessages(); }

// 18 ticks give 990 ms. Zero or negative ticks give length 0, as a negative product cast to DWORD
// would turn into a huge length.
void Win32Runtime::Tone(int frequency, int ticks) {
  // A clock tick is 1/18.2 s, about 55 ms.
  Beep(static_cast<DWORD>(frequency), static_cast<DWORD>(ticks > 0 ? ticks * 55 : 0));
}

gx::WallClockTime Win32Runtime::WallClock() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::string Win32Runtime::ExecutablePath() {
  char path[1024];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  // A path that does not fit is cut and the buffer size returned, so that length is treated as a
  // failure rather than passing on a shortened path.
  if (length == 0 || length >= sizeof path) return "";
  return std::string(path, length);
}

std::string Win32Runtime::ExecutableName() {
  std::string path = ExecutablePath();
  std::size_t slash = path.find_last_of("\\/");
  // With no separator the path is returned whole, which also keeps the empty result of a failed
  // ExecutablePath empty.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Win32Runtime::ReadProfileString(const std::string& section, const std::string& key,
                                            const std::string& defaultValue, int bufferSize,
                                            const std::string& file) {
  // bufferSize counts the terminating NUL: a size of 10 yields at most 9 characters, and longer
  // values are cut.
  if (bufferSize <= 0) return "";
  std::vector<char> buffer(static_cast<std::size_t>(bufferSize), ' ');
  DWORD got = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(),
                                       buffer.data(), static_cast<DWORD>(bufferSize), file.c_str());
  return std::string(buffer.data(), got);
}

bool Win32Runtime::WriteProfileString(const std::string& section, const std::string& key,
                                      const std::string& value, const std::string& file) {
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != 0;
}

gx::ProgramRun Win32Runtime::RunProgram(const std::string& commandLine, int windowShow,
                                        double timeoutSeconds) {
  return gx::RunWindowsCommandLine(commandLine, windowShow, timeoutSeconds);
}

gx::ProgramRun Win32Runtime::CaptureProgramOutput(const std::string& commandLine,
                                                  double timeoutSeconds, std::string& output) {
  return gx::CaptureWindowsCommandLine(commandLine, timeoutSeconds, output);
}

// ExitProcess does not unwind the stack, so destructors of local objects in the callers do not
// run.
void Win32Runtime::EndProgram() { ExitProcess(gx::kExitSuccess); }

}  // namespace gxwin
