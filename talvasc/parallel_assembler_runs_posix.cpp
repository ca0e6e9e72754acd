// POSIX: posix_spawn, and sigtimedwait on SIGCHLD so that a run's end wakes the waiter at once.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

#include "runtime/headless/command_line.h"
#include "talvasc/parallel_assembler_runs.h"

extern char** environ;

namespace talvasc {

namespace {

using Clock = std::chrono::steady_clock;

// SIGCHLD is held back so that it waits in sigtimedwait instead of interrupting anything.
void HoldBackChildSignals() {
  sigset_t child;
  sigemptyset(&child);
  sigaddset(&child, SIGCHLD);
  sigprocmask(SIG_BLOCK, &child, nullptr);
}

}  // namespace

struct ParallelAssemblerRuns::Running {
  std::size_t id;
  pid_t pid;
  Clock::time_point deadline;
};

int ProcessorCount() {
  const long count = sysconf(_SC_NPROCESSORS_ONLN);
  return count < 1 ? 1 : static_cast<int>(count);
}

ParallelAssemblerRuns::ParallelAssemblerRuns(int slots, const gx::WindowsPathMapper& paths)
    : slots_(std::max(1, slots)), paths_(paths) {
  HoldBackChildSignals();
}

ParallelAssemblerRuns::~ParallelAssemblerRuns() {
  // Only reached with runs left when the compile ended early: end them, leave no zombie.
  for (Running* run : running_) {
    kill(-run->pid, SIGKILL);
    kill(run->pid, SIGKILL);
    int status = 0;
    while (waitpid(run->pid, &status, 0) < 0 && errno == EINTR) {
    }
    delete run;
  }
}

void ParallelAssemblerRuns::Start(std::size_t id, const std::string& commandLine,
                                  double timeoutSeconds) {
  while (static_cast<int>(running_.size()) >= slots_) ReapSome();

  std::vector<std::string> arguments = gx::SplitWindowsCommandLine(commandLine);
  // A program named without a drive but with a backslash is a relative Windows path; one with
  // a drive is mapped once, so that a backslash in the host name it maps to stays a character.
  const bool relativeProgram = !arguments.empty() &&
                               !gx::WindowsPathMapper::HasDrive(arguments[0]) &&
                               arguments[0].find('\\') != std::string::npos;
  for (std::string& argument : arguments) argument = gx::MapCommandArgument(argument, paths_);
  if (relativeProgram) arguments[0] = paths_.Map(arguments[0]);
  if (arguments.empty() || arguments[0].empty()) {
    outcomes_[id] = gx::ProgramRun::CouldNotStart;
    return;
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own group, so that a time limit ends what it started too; the signals we hold back
  // are not the assembler's business.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    outcomes_[id] = gx::ProgramRun::CouldNotStart;
    return;
  }
  running_.push_back(new Running{
      id, pid,
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(timeoutSeconds > 0 ? timeoutSeconds : 0))});
  mostAtOnce_ = std::max(mostAtOnce_, static_cast<int>(running_.size()));
}

bool ParallelAssemblerRuns::IsRunning(std::size_t id) const {
  for (const Running* run : running_) {
    if (run->id == id) return true;
  }
  return false;
}

void ParallelAssemblerRuns::ReapSome(bool block) {
  sigset_t child;
  sigemptyset(&child);
  sigaddset(&child, SIGCHLD);
  while (!running_.empty()) {
    bool reaped = false;
    const Clock::time_point now = Clock::now();
    Clock::time_point next = Clock::time_point::max();
    for (auto it = running_.begin(); it != running_.end();) {
      Running* run = *it;
      int status = 0;
      const pid_t done = waitpid(run->pid, &status, WNOHANG);
      if (done == run->pid || (done < 0 && errno == ECHILD)) {
        outcomes_[run->id] = gx::ProgramRun::Finished;
      } else if (now >= run->deadline) {
        kill(-run->pid, SIGKILL);
        kill(run->pid, SIGKILL);
        while (waitpid(run->pid, &status, 0) < 0 && errno == EINTR) {
        }
        outcomes_[run->id] = gx::ProgramRun::TimedOut;
      } else {
        next = std::min(next, run->deadline);
        ++it;
        continue;
      }
      delete run;
      it = running_.erase(it);
      reaped = true;
    }
    if (reaped || !block) return;
    const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(next - now);
    timespec limit;
    limit.tv_sec = static_cast<time_t>(wait.count() / 1000000000);
    limit.tv_nsec = static_cast<long>(wait.count() % 1000000000);
    sigtimedwait(&child, nullptr, &limit);
  }
}

}  // namespace talvasc
