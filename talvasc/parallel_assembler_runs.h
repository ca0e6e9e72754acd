#pragma once
// Assembler runs for talvasc: up to a number of processes at once, on the one thread that
// builds the include (the processes run in parallel, the waiting is for whichever ends first).
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "runtime/host/path_mapper.h"
#include "tool/compile/compiler.h"

namespace talvasc {

// The number of processors the machine offers, at least 1.
int ProcessorCount();

class ParallelAssemblerRuns : public morwick::AssemblerRuns {
 public:
  // paths maps the Windows paths of a command line to the host (POSIX hosts only).
  ParallelAssemblerRuns(int slots, const gx::WindowsPathMapper& paths);
  ~ParallelAssemblerRuns() override;
  ParallelAssemblerRuns(const ParallelAssemblerRuns&) = delete;
  ParallelAssemblerRuns& operator=(const ParallelAssemblerRuns&) = delete;

  void Start(std::size_t id, const std::string& commandLine, double timeoutSeconds) override;
  gx::ProgramRun Wait(std::size_t id) override;
  bool Ended(std::size_t id) override;
  bool Parallel() const override { return true; }

  // The most runs that were going on at one time.
  int MostAtOnce() const { return mostAtOnce_; }

 private:
  struct Running;
  // Collects the runs that have ended (or passed their time limit and been ended); with block,
  // waits until there is at least one.
  void ReapSome(bool block = true);
  // Whether the run was started and has not been reaped yet.
  bool IsRunning(std::size_t id) const;

  int slots_;
  const gx::WindowsPathMapper& paths_;
  std::vector<Running*> running_;
  std::map<std::size_t, gx::ProgramRun> outcomes_;
  int mostAtOnce_ = 0;
};

}  // namespace talvasc
