/*
 * Starts Windows programs from a command line and waits for them, with or without a time limit.
 * RunAndWait blocks on the process handle alone, while CaptureAndWait alternates short waits with
 * reads of a pipe that holds the child's output. Both end a child that passes its limit, and read
 * an exit code only from one that finished by itself. The four public functions at the end differ
 * in which of the two they call and in how they treat a timeout of 0.
 */
#include "runtime/host/windows_process.h"

#include <windows.h>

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
  // With no application name, Windows takes the program from the start of the command line; FALSE
  // keeps this process's handles out of the child.
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                      &startup, &process)) {
    return nullptr;
  }
  // The thread handle is a separate reference that no caller sees, so it is closed here; the
  // process handle passes to the caller.
  CloseHandle(process.hThread);
  return process.hProcess;
}

namespace {

// WaitForSingleObject's limit: none when unlimited.
DWORD WaitLimit(double timeoutSeconds, bool limited) {
  if (!limited) return INFINITE;
  // Seconds become whole milliseconds: 1.5 gives 1500, and 0 or less gives 0, which tests the
  // process once without waiting.
  return timeoutSeconds <= 0 ? 0 : static_cast<DWORD>(timeoutSeconds * 1000.0);
}

std::uint32_t ExitCodeOf(HANDLE process) {
  DWORD code = 0;
  return GetExitCodeProcess(process, &code) ? code : 0;
}

void EndProcess(HANDLE process) {
  TerminateProcess(process, 1);
  // TerminateProcess returns before the process is gone, so its end is awaited, but for 5 seconds
  // at most.
  WaitForSingleObject(process, 5000);
}

ProgramOutcome RunAndWait(const std::string& commandLine, int windowShow, double timeoutSeconds,
                          bool limited) {
  HANDLE process = StartWindowsCommandLine(commandLine, windowShow);
  if (!process) return {};
  ProgramOutcome outcome{ProgramRun::Finished, 0};
  // Any result but a signalled process, a failed wait included, ends the child and counts as
  // TimedOut.
  if (WaitForSingleObject(process, WaitLimit(timeoutSeconds, limited)) != WAIT_OBJECT_0) {
    EndProcess(process);
    outcome.run = ProgramRun::TimedOut;
  } else {
    outcome.exitCode = ExitCodeOf(process);
  }
  CloseHandle(process);
  return outcome;
}

// Appends what the pipe holds now without blocking on it, up to limit bytes in all (overflowing
// is set past them).
void ReadAvailable(HANDLE pipe, std::string& output, std::size_t limit, bool& overflowing) {
  DWORD available = 0;
  // ReadFile would block on an empty pipe, so it is called only after the peek reports bytes, and
  // for no more than those.
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char buffer[4096];
    DWORD got = 0;
    DWORD wanted = available < sizeof buffer ? available : sizeof buffer;
    if (!ReadFile(pipe, buffer, wanted, &got, nullptr) || got == 0) return;
    // With limit 10, 8 bytes held and 5 read, room is 2: two bytes are kept and overflowing is
    // set. Output that fills the limit exactly does not set it; the next byte does.
    std::size_t room = limit > output.size() ? limit - output.size() : 0;
    std::size_t kept = got < room ? got : room;
    output.append(buffer, kept);
    if (kept < got) {
      overflowing = true;
      return;
    }
  }
}

ProgramOutcome CaptureAndWait(const std::string& commandLine, double timeoutSeconds, bool limited,
                              std::size_t outputLimit, std::string& output) {
  output.clear();
  SECURITY_ATTRIBUTES inherit;
  std::memset(&inherit, 0, sizeof inherit);
  inherit.nLength = sizeof inherit;
  inherit.bInheritHandle = TRUE;
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {};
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
  // Handle inheritance must be on here for the child to receive writeEnd, which serves both its
  // output and its error stream.
  BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                nullptr, nullptr, &startup, &process);
  // The child has its own copy by now; closing this one leaves the pipe's write side to the child,
  // and also covers a failed start.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return {};
  }
  CloseHandle(process.hThread);
  const DWORD limit = WaitLimit(timeoutSeconds, limited);
  const DWORD start = GetTickCount();
  ProgramOutcome outcome{ProgramRun::Finished, 0};
  bool overflowing = false;
  // Reading while waiting keeps a talkative child from blocking on a full pipe.
  while (WaitForSingleObject(process.hProcess, 5) != WAIT_OBJECT_0) {
    ReadAvailable(readEnd, output, outputLimit, overflowing);
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 0x20,
    // or 32 ms.
    if (overflowing || (limit != INFINITE && GetTickCount() - start >= limit)) {
      EndProcess(process.hProcess);
      outcome.run = ProgramRun::TimedOut;
      outcome.outputFull = overflowing;
      break;
    }
  }
  // Picks up what the child wrote between the last poll and its end; it has to come before readEnd
  // is closed.
  ReadAvailable(readEnd, output, outputLimit, overflowing);
  if (outcome.run == ProgramRun::Finished) outcome.exitCode = ExitCodeOf(process.hProcess);
  CloseHandle(readEnd);
  CloseHandle(process.hProcess);
  return outcome;
}

}  // namespace

ProgramRun RunWindowsCommandLine(const std::string& commandLine, int windowShow,
                                 double timeoutSeconds) {
  return RunAndWait(commandLine, windowShow, timeoutSeconds, true).run;
}

ProgramRun CaptureWindowsCommandLine(const std::string& commandLine, double timeoutSeconds,
                                     std::string& output) {
  return CaptureAndWait(commandLine, timeoutSeconds, true, kCapturedOutputLimit, output).run;
}

ProgramOutcome RunWindowsCommandLineUntilEnd(const std::string& commandLine, int windowShow,
                                             double timeoutSeconds) {
  // A timeout of 0 or less lifts the limit here, whereas RunWindowsCommandLine passes true and so
  // gives up at once.
  return RunAndWait(commandLine, windowShow, timeoutSeconds, timeoutSeconds > 0);
}

ProgramOutcome CaptureWindowsCommandLineUntilEnd(const std::string& commandLine,
                                                 double timeoutSeconds, std::size_t outputLimit,
                                                 std::string& output) {
  return CaptureAndWait(commandLine, timeoutSeconds, timeoutSeconds > 0, outputLimit, output);
}

}  // namespace gx
