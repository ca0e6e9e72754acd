#include "runtime/host/process_runner.h"

#include <cerrno>
#include <chrono>
#include <thread>

#if !defined(_WIN32)
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/host/host_process.h"
#endif

namespace gx {

#if defined(_WIN32)

ProgramRun RunHostProgram(const std::vector<std::string>&, double) {
  return ProgramRun::CouldNotStart;
}

ProgramRun CaptureHostProgram(const std::vector<std::string>&, double, std::string&) {
  return ProgramRun::CouldNotStart;
}

ProgramOutcome RunHostProgramUntilEnd(const std::vector<std::string>&, const HostRun&) {
  return {};
}

#else

namespace {

// A signal's end reads as a shell reports it: 128 and the signal's number.
std::uint32_t ExitCode(int status) {
  if (WIFEXITED(status)) return static_cast<std::uint32_t>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return 128u + static_cast<std::uint32_t>(WTERMSIG(status));
  return 0;
}

// Appends what the pipe holds now, up to limit bytes in all (overflowing is set past them);
// false once the pipe is at its end (or broken).
bool ReadAvailable(int pipe, std::string& output, std::size_t limit, bool& overflowing) {
  char buffer[4096];
  while (true) {
    ssize_t got = read(pipe, buffer, sizeof buffer);
    if (got > 0) {
      std::size_t room = limit > output.size() ? limit - output.size() : 0;
      std::size_t kept =
          static_cast<std::size_t>(got) < room ? static_cast<std::size_t>(got) : room;
      output.append(buffer, kept);
      if (kept < static_cast<std::size_t>(got)) overflowing = true;
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      return got < 0 && errno == EAGAIN;
    }
  }
}

// Starts the program and waits for it, at most how.timeoutSeconds when limited; with an output,
// its standard output and error go to a pipe read into it, else to this process's own ones when
// shared, else to /dev/null.
ProgramOutcome SpawnAndWait(const std::vector<std::string>& arguments, const HostRun& how,
                            bool limited) {
  const double timeoutSeconds = how.timeoutSeconds;
  std::string* const output = how.output;
  const std::size_t outputLimit = how.outputLimit;
  if (arguments.empty() || arguments[0].empty()) return {};
  int pipeEnds[2] = {-1, -1};
  if (output) {
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
    fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
  }
  HostSpawn spawn;
  if (output) spawn.outputTo = pipeEnds[1];
  spawn.shareOutput = how.shareOutput;
  const pid_t pid = SpawnHostProgram(arguments, spawn);
  if (output) close(pipeEnds[1]);
  bool pipeOpen = output != nullptr;
  bool overflowing = false;
  auto finish = [&](ProgramRun run, std::uint32_t exitCode) {
    if (pipeOpen) ReadAvailable(pipeEnds[0], *output, outputLimit, overflowing);
    if (output) close(pipeEnds[0]);
    return ProgramOutcome{run, exitCode};
  };
  if (pid < 0) return finish(ProgramRun::CouldNotStart, 0);

  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(timeoutSeconds > 0 ? timeoutSeconds : 0));
  auto pause = std::chrono::microseconds(200);
  while (true) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) {
      return finish(ProgramRun::Finished, done == pid ? ExitCode(status) : 0);
    }
    if (overflowing || (limited && std::chrono::steady_clock::now() >= deadline)) break;
    if (pipeOpen) {
      // Waiting on the pipe also drains it, so a child with much to say never blocks on it.
      pollfd ready = {pipeEnds[0], POLLIN, 0};
      poll(&ready, 1, static_cast<int>(pause.count() / 1000) + 1);
      pipeOpen = ReadAvailable(pipeEnds[0], *output, outputLimit, overflowing);
    } else {
      std::this_thread::sleep_for(pause);
    }
    if (pause < std::chrono::milliseconds(10)) pause *= 2;
  }
  EndHostProgram(pid);
  ProgramOutcome ended = finish(ProgramRun::TimedOut, 0);
  ended.outputFull = overflowing;
  return ended;
}

}  // namespace

ProgramRun RunHostProgram(const std::vector<std::string>& arguments, double timeoutSeconds) {
  HostRun how;
  how.timeoutSeconds = timeoutSeconds;
  return SpawnAndWait(arguments, how, true).run;
}

ProgramRun CaptureHostProgram(const std::vector<std::string>& arguments, double timeoutSeconds,
                              std::string& output) {
  HostRun how;
  how.timeoutSeconds = timeoutSeconds;
  how.output = &output;
  how.outputLimit = kCapturedOutputLimit;
  return SpawnAndWait(arguments, how, true).run;
}

ProgramOutcome RunHostProgramUntilEnd(const std::vector<std::string>& arguments,
                                      const HostRun& how) {
  return SpawnAndWait(arguments, how, how.timeoutSeconds > 0);
}

#endif

}  // namespace gx
