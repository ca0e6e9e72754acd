// What the assembler runs do alike on every host: waiting for one run and asking after it.
#include "talvasc/parallel_assembler_runs.h"

namespace talvasc {

bool ParallelAssemblerRuns::Ended(std::size_t id) {
  if (outcomes_.count(id) == 0) ReapSome(false);
  return outcomes_.count(id) != 0;
}

gx::ProgramRun ParallelAssemblerRuns::Wait(std::size_t id) {
  while (outcomes_.find(id) == outcomes_.end()) {
    if (!IsRunning(id)) return gx::ProgramRun::CouldNotStart;
    ReapSome();
  }
  const gx::ProgramRun outcome = outcomes_[id];
  outcomes_.erase(id);
  return outcome;
}

}  // namespace talvasc
