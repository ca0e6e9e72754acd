#include "runtime/win32/win32_runtime.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "runtime/win32/file_dialogs.h"

namespace gxwin {

Win32Runtime::Win32Runtime(std::string programName)
    : programName_(std::move(programName)), editor_(window_.Handle()) {
  // RichEdit pastes through the OLE clipboard.
  OleInitialize(nullptr);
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
  return MessageBoxA(window_.Handle(), text.c_str(), programName_.c_str(),
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
}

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

double Win32Runtime::Seconds() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / frequency;
}

void Win32Runtime::ProcessEvents() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Leave it for the modal loop, which ends on it.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void Win32Runtime::Tone(int frequency, int ticks) {
  // A clock tick is 1/18.2 s, about 55 ms.
  Beep(static_cast<DWORD>(frequency), static_cast<DWORD>(ticks > 0 ? ticks * 55 : 0));
}

std::string Win32Runtime::DateText() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04u", now.wMonth, now.wDay, now.wYear);
  return text;
}

std::string Win32Runtime::TimeText() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
  return text;
}

std::string Win32Runtime::ExecutablePath() {
  char path[1024];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return "";
  return std::string(path, length);
}

std::string Win32Runtime::ExecutableName() {
  std::string path = ExecutablePath();
  std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Win32Runtime::ReadProfileString(const std::string& section, const std::string& key,
                                            const std::string& defaultValue, int bufferSize,
                                            const std::string& file) {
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
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');  // CreateProcessA may write into its command line
  STARTUPINFOA startup;
  std::memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(windowShow);
  PROCESS_INFORMATION process;
  std::memset(&process, 0, sizeof process);
  DWORD flags = windowShow == SW_HIDE ? CREATE_NO_WINDOW : 0;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                      &startup, &process)) {
    return gx::ProgramRun::CouldNotStart;
  }
  CloseHandle(process.hThread);
  DWORD limit = timeoutSeconds <= 0 ? 0 : static_cast<DWORD>(timeoutSeconds * 1000.0);
  gx::ProgramRun result = gx::ProgramRun::Finished;
  if (WaitForSingleObject(process.hProcess, limit) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 5000);
    result = gx::ProgramRun::TimedOut;
  }
  CloseHandle(process.hProcess);
  return result;
}

namespace {

// Appends what the pipe holds now without blocking on it.
void ReadAvailable(HANDLE pipe, std::string& output) {
  DWORD available = 0;
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char buffer[4096];
    DWORD got = 0;
    DWORD wanted = available < sizeof buffer ? available : sizeof buffer;
    if (!ReadFile(pipe, buffer, wanted, &got, nullptr) || got == 0) return;
    output.append(buffer, got);
  }
}

}  // namespace

gx::ProgramRun Win32Runtime::CaptureProgramOutput(const std::string& commandLine,
                                                  double timeoutSeconds, std::string& output) {
  output.clear();
  SECURITY_ATTRIBUTES inherit;
  std::memset(&inherit, 0, sizeof inherit);
  inherit.nLength = sizeof inherit;
  inherit.bInheritHandle = TRUE;
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return gx::ProgramRun::CouldNotStart;
  // Only the write end goes to the child; a read end it held would keep the pipe open.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  STARTUPINFOA startup;
  std::memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process;
  std::memset(&process, 0, sizeof process);
  BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                nullptr, nullptr, &startup, &process);
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return gx::ProgramRun::CouldNotStart;
  }
  CloseHandle(process.hThread);
  const DWORD limit = timeoutSeconds <= 0 ? 0 : static_cast<DWORD>(timeoutSeconds * 1000.0);
  const DWORD start = GetTickCount();
  gx::ProgramRun result = gx::ProgramRun::Finished;
  // Reading while waiting keeps a talkative child from blocking on a full pipe.
  while (WaitForSingleObject(process.hProcess, 5) != WAIT_OBJECT_0) {
    ReadAvailable(readEnd, output);
    if (GetTickCount() - start >= limit) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 5000);
      result = gx::ProgramRun::TimedOut;
      break;
    }
  }
  ReadAvailable(readEnd, output);
  CloseHandle(readEnd);
  CloseHandle(process.hProcess);
  return result;
}

void Win32Runtime::EndProgram() { ExitProcess(0); }

}  // namespace gxwin
