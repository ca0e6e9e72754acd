// POSIX: the host spawner; sigtimedwait on SIGCHLD wakes the waiter as soon as a run ends.
// once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

#include "runtime/host/command_line.h"
#include "runtime/host/host_process.h"
#include "talvasc/parallel_assembler_runs.h"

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

// One started process, owned by running_ through a plain pointer: whoever removes the entry
// deletes it.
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
  // Must come before the first Start. With the signal blocked, a child that ends between the
  // waitpid pass and sigtimedwait leaves it pending, so the wake-up is not lost.
  HoldBackChildSignals();
}

ParallelAssemblerRuns::~ParallelAssemblerRuns() {
  // Only reached with runs left when the compile ended early: end them, leave no zombie.
  for (Running* run : running_) {
    gx::EndHostProgram(run->pid);
    delete run;
  }
}

void ParallelAssemblerRuns::Start(std::size_t id, const std::string& commandLine,
                                  double timeoutSeconds) {
  while (static_cast<int>(running_.size()) >= slots_) ReapSome();

  std::vector<std::string> arguments = gx::SplitAndMapCommandLine(commandLine, paths_);
  // The signals we hold back are not the assembler's business.
  gx::HostSpawn how;
  how.unblockSignals = true;
  const pid_t pid = gx::SpawnHostProgram(arguments, how);
  if (pid < 0) {
    // Kept as an outcome at once, so Wait finds the answer though the run never entered running_.
    outcomes_[id] = gx::ProgramRun::CouldNotStart;
    return;
  }
  // A time limit of zero or less sets the deadline to now: the next pass ends the run unless it
  // has already finished.
  running_.push_back(new Running{
      id, pid,
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(timeoutSeconds > 0 ? timeoutSeconds : 0))});
  mostAtOnce_ = std::max(mostAtOnce_, static_cast<int>(running_.size()));
}

// Lets Wait give up on an id that was never started or was already collected, instead of waiting
// without end.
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
      // Asks for this pid alone, so the exit status of another child of the process is not taken.
      const pid_t done = waitpid(run->pid, &status, WNOHANG);
      // ECHILD means there is no such child left to wait for, so the run counts as ended. This
      // test precedes the deadline, so a run that ended slightly late is still Finished. The exit
      // status is not kept.
      if (done == run->pid || (done < 0 && errno == ECHILD)) {
        outcomes_[run->id] = gx::ProgramRun::Finished;
      } else if (now >= run->deadline) {
        gx::EndHostProgram(run->pid);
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
    // Here every run is still going and next is the earliest deadline, later than now, so the wait
    // is positive. 1.25 s splits into 1 s and 250000000 ns.
    const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(next - now);
    timespec limit;
    limit.tv_sec = static_cast<time_t>(wait.count() / 1000000000);
    limit.tv_nsec = static_cast<long>(wait.count() % 1000000000);
    // Pending SIGCHLDs merge, so one wake-up may stand for several ended runs. The result is
    // ignored because the next pass asks after each run anyway.
    sigtimedwait(&child, nullptr, &limit);
  }
}

}  // namespace talvasc
