#include "runtime/host/windows_process.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/component/runtime.h"

namespace gx {

void* StartWindowsCommandLine(const std::string& commandLine, int windowShow) {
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
    return nullptr;
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

ProgramRun RunWindowsCommandLine(const std::string& commandLine, int windowShow,
                                 double timeoutSeconds) {
  HANDLE process = StartWindowsCommandLine(commandLine, windowShow);
  if (!process) return ProgramRun::CouldNotStart;
  DWORD limit = timeoutSeconds <= 0 ? 0 : static_cast<DWORD>(timeoutSeconds * 1000.0);
  ProgramRun result = ProgramRun::Finished;
  if (WaitForSingleObject(process, limit) != WAIT_OBJECT_0) {
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 5000);
    result = ProgramRun::TimedOut;
  }
  CloseHandle(process);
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
    if (output.size() < kCapturedOutputLimit) {
      output.append(buffer, std::min<std::size_t>(got, kCapturedOutputLimit - output.size()));
    }
  }
}

}  // namespace

ProgramRun CaptureWindowsCommandLine(const std::string& commandLine, double timeoutSeconds,
                                     std::string& output) {
  output.clear();
  SECURITY_ATTRIBUTES inherit;
  std::memset(&inherit, 0, sizeof inherit);
  inherit.nLength = sizeof inherit;
  inherit.bInheritHandle = TRUE;
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return ProgramRun::CouldNotStart;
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
    return ProgramRun::CouldNotStart;
  }
  CloseHandle(process.hThread);
  const DWORD limit = timeoutSeconds <= 0 ? 0 : static_cast<DWORD>(timeoutSeconds * 1000.0);
  const DWORD start = GetTickCount();
  ProgramRun result = ProgramRun::Finished;
  // Reading while waiting keeps a talkative child from blocking on a full pipe.
  while (WaitForSingleObject(process.hProcess, 5) != WAIT_OBJECT_0) {
    ReadAvailable(readEnd, output);
    if (GetTickCount() - start >= limit) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 5000);
      result = ProgramRun::TimedOut;
      break;
    }
  }
  ReadAvailable(readEnd, output);
  CloseHandle(readEnd);
  CloseHandle(process.hProcess);
  return result;
}

}  // namespace gx
