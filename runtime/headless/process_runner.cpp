/*
 * Starts a host program, waits for it up to a time limit and ends it when the limit passes. Each
 * platform implements one entry point, the argument list on POSIX and the command line on Windows;
 * the other one reports CouldNotStart. Finished says only that the program ended, since its exit
 * code is not passed on.
 */
#include "runtime/headless/process_runner.h"

#include <cerrno>
#include <chrono>
#include <thread>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace gx {

#if defined(_WIN32)

ProgramRun RunHostProgram(const std::vector<std::string>&, double) {
  return ProgramRun::CouldNotStart;
}

ProgramRun RunHostCommandLine(const std::string& commandLine, int windowShow,
                              double timeoutSeconds) {
  std::string mutableLine = commandLine;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(windowShow);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &process))
    return ProgramRun::CouldNotStart;
  CloseHandle(process.hThread);
  // Seconds become whole milliseconds, 1.5 giving 1500. Zero or less gives 0, which checks once
  // without waiting, so a program still running is ended at once.
  DWORD limit = timeoutSeconds <= 0 ? 0 : static_cast<DWORD>(timeoutSeconds * 1000.0);
  ProgramRun result = ProgramRun::Finished;
  if (WaitForSingleObject(process.hProcess, limit) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    // TerminateProcess only requests the end; this wait makes sure the process is gone before the
    // caller goes on.
    WaitForSingleObject(process.hProcess, INFINITE);
    result = ProgramRun::TimedOut;
  }
  CloseHandle(process.hProcess);
  return result;
}

#else

ProgramRun RunHostCommandLine(const std::string&, int, double) { return ProgramRun::CouldNotStart; }

ProgramRun RunHostProgram(const std::vector<std::string>& arguments, double timeoutSeconds) {
  if (arguments.empty() || arguments[0].empty()) return ProgramRun::CouldNotStart;
  std::vector<char*> argv;
  // The pointers refer to the strings in arguments, which must stay unchanged until the spawn call
  // returns.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The program reads end of file at once and its output is dropped. The mode is 0 because no file
  // is created.
  for (int fd = 0; fd <= 2; ++fd)
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own group, so that a program it starts in turn is ended with it.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the child's pid its group id, which the kill of -pid below relies on.
  posix_spawnattr_setpgroup(&attributes, 0);

  pid_t pid = 0;
  // glibc reports a failed exec through the result, not through exit code 127.
  int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return ProgramRun::CouldNotStart;

  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(timeoutSeconds > 0 ? timeoutSeconds : 0));
  // The pause doubles from 200 microseconds and stops growing at 12.8 milliseconds, the first
  // value not under 10. Short programs are noticed quickly and long ones cost few wake-ups.
  auto pause = std::chrono::microseconds(200);
  while (true) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) return ProgramRun::Finished;
    // Tested after waitpid, so even with a zero limit a program that has already ended counts as
    // Finished.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(10)) pause *= 2;
  }
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  int status = 0;
  // Collects the killed child, so that no zombie remains; a wait interrupted by a signal is
  // repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ProgramRun::TimedOut;
}

#endif

}  // namespace gx
