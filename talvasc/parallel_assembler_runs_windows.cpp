// Windows: CreateProcessA without a window, and WaitForMultipleObjects on the running ones.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "talvasc/parallel_assembler_runs.h"

namespace talvasc {

namespace {

// WaitForMultipleObjects watches at most this many handles.
constexpr int kMostSlots = MAXIMUM_WAIT_OBJECTS;

}  // namespace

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

ParallelAssemblerRuns::ParallelAssemblerRuns(int slots, const gx::WindowsPathMapper& paths)
    : slots_(std::min(kMostSlots, std::max(1, slots))), paths_(paths) {}

ParallelAssemblerRuns::~ParallelAssemblerRuns() {
  for (Running* run : running_) {
    TerminateProcess(run->process, 1);
    WaitForSingleObject(run->process, 5000);
    CloseHandle(run->process);
    delete run;
  }
}

void ParallelAssemblerRuns::Start(std::size_t id, const std::string& commandLine,
                                  double timeoutSeconds) {
  while (static_cast<int>(running_.size()) >= slots_) ReapSome();
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');  // CreateProcessA may write into its command line
  STARTUPINFOA startup;
  std::memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process;
  std::memset(&process, 0, sizeof process);
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process)) {
    outcomes_[id] = gx::ProgramRun::CouldNotStart;
    return;
  }
  CloseHandle(process.hThread);
  const DWORD limit = timeoutSeconds <= 0 ? 0 : static_cast<DWORD>(timeoutSeconds * 1000.0);
  running_.push_back(new Running{id, process.hProcess, GetTickCount(), limit});
  mostAtOnce_ = std::max(mostAtOnce_, static_cast<int>(running_.size()));
}

bool ParallelAssemblerRuns::Ended(std::size_t id) {
  if (outcomes_.count(id) == 0) ReapSome(false);
  return outcomes_.count(id) != 0;
}

gx::ProgramRun ParallelAssemblerRuns::Wait(std::size_t id) {
  while (outcomes_.find(id) == outcomes_.end()) {
    bool known = false;
    for (Running* run : running_) known = known || run->id == id;
    if (!known) return gx::ProgramRun::CouldNotStart;
    ReapSome();
  }
  const gx::ProgramRun outcome = outcomes_[id];
  outcomes_.erase(id);
  return outcome;
}

void ParallelAssemblerRuns::ReapSome(bool block) {
  while (!running_.empty()) {
    const DWORD now = GetTickCount();
    DWORD wait = INFINITE;
    bool reaped = false;
    for (auto it = running_.begin(); it != running_.end();) {
      Running* run = *it;
      const DWORD spent = now - run->started;
      if (WaitForSingleObject(run->process, 0) == WAIT_OBJECT_0) {
        outcomes_[run->id] = gx::ProgramRun::Finished;
      } else if (spent >= run->limit) {
        TerminateProcess(run->process, 1);
        WaitForSingleObject(run->process, 5000);
        outcomes_[run->id] = gx::ProgramRun::TimedOut;
      } else {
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
    WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, wait);
  }
}

}  // namespace talvasc
