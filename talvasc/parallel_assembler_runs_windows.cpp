// Windows: the assembler started hidden, without waiting, and WaitForMultipleObjects on the running
// ones.
#include <windows.h>

#include <algorithm>

#include "runtime/host/windows_process.h"
#include "talvasc/parallel_assembler_runs.h"

namespace talvasc {

namespace {

// WaitForMultipleObjects watches at most this many handles.
constexpr int kMostSlots = MAXIMUM_WAIT_OBJECTS;

}  // namespace

// One started process. The entry owns the handle, which must be closed before the entry is
// deleted.
struct ParallelAssemblerRuns::Running {
  std::size_t id;
  HANDLE process;
  DWORD started;
  DWORD limit;  // milliseconds
};

int ProcessorCount() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors < 1 ? 1 : static_cast<int>(info.dwNumberOfProcessors);
}

// Slots are held between 1 and kMostSlots, so the handles ReapSome gathers fit in one wait, even
// when -j asks for 1024.
ParallelAssemblerRuns::ParallelAssemblerRuns(int slots, const gx::WindowsPathMapper& paths)
    : slots_(std::min(kMostSlots, std::max(1, slots))), paths_(paths) {}

ParallelAssemblerRuns::~ParallelAssemblerRuns() {
  for (Running* run : running_) {
    TerminateProcess(run->process, 1);
    // TerminateProcess returns before the process is gone. The wait gives it up to 5 seconds to
    // end and let go of its files.
    WaitForSingleObject(run->process, 5000);
    CloseHandle(run->process);
    delete run;
  }
}

void ParallelAssemblerRuns::Start(std::size_t id, const std::string& commandLine,
                                  double timeoutSeconds) {
  while (static_cast<int>(running_.size()) >= slots_) ReapSome();
  HANDLE process = gx::StartWindowsCommandLine(commandLine, SW_HIDE);
  if (!process) {
    // No entry is added to running_, so this outcome is what Wait returns for the id.
    outcomes_[id] = gx::ProgramRun::CouldNotStart;
    return;
  }
  // Seconds become whole milliseconds, 2.5 giving 2500. A limit of 0 ends the run on the next pass
  // unless it has finished by then.
  const DWORD limit = timeoutSeconds <= 0 ? 0 : static_cast<DWORD>(timeoutSeconds * 1000.0);
  running_.push_back(new Running{id, process, GetTickCount(), limit});
  mostAtOnce_ = std::max(mostAtOnce_, static_cast<int>(running_.size()));
}

bool ParallelAssemblerRuns::IsRunning(std::size_t id) const {
  for (const Running* run : running_) {
    if (run->id == id) return true;
  }
  return false;
}

// Each pass looks at every run once and collects those that ended or ran out of time. With block
// it sleeps and repeats until one is collected; with no runs it returns at once.
void ParallelAssemblerRuns::ReapSome(bool block) {
  while (!running_.empty()) {
    const DWORD now = GetTickCount();
    DWORD wait = INFINITE;
    bool reaped = false;
    for (auto it = running_.begin(); it != running_.end();) {
      Running* run = *it;
      // Unsigned subtraction stays right when the tick count wraps: started at 0xFFFFFF00 and now
      // at 0x100 gives 0x200, or 512 ms.
      const DWORD spent = now - run->started;
      if (WaitForSingleObject(run->process, 0) == WAIT_OBJECT_0) {
        outcomes_[run->id] = gx::ProgramRun::Finished;
      } else if (spent >= run->limit) {
        TerminateProcess(run->process, 1);
        WaitForSingleObject(run->process, 5000);
        outcomes_[run->id] = gx::ProgramRun::TimedOut;
      } else {
        // spent is below limit here, so this cannot wrap. With a limit of 1000 and 400 spent, the
        // sleep is at most 600 ms.
        wait = std::min(wait, run->limit - spent);
        ++it;
        continue;
      }
      CloseHandle(run->process);
      delete run;
      it = running_.erase(it);
      reaped = true;
    }
    if (reaped || !block) return;
    std::vector<HANDLE> handles;
    for (Running* run : running_) handles.push_back(run->process);
    // FALSE wakes on the first process to end, and wait on the nearest time limit. Which of them
    // it was does not matter, since the next pass checks them all.
    WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, wait);
  }
}

}  // namespace talvasc
