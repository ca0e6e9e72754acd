#pragma once
// Starting a host program without a shell, and ending it, on POSIX: the one spawner of the
// runtime's process runs and of talvasc's parallel assembler runs.
#include <sys/types.h>

#include <string>
#include <vector>

namespace gx {

struct HostSpawn {
  // Standard output and error go to this descriptor.
  int outputTo = -1;
  // Without outputTo: they stay this process's own instead of going to /dev/null.
  bool shareOutput = false;
  // The child starts with no signal blocked, whatever its parent holds back.
  bool unblockSignals = false;
};

// Starts arguments[0] (looked up on PATH when it has no '/') with the arguments, standard input
// from /dev/null, in a process group of its own so that ending it ends what it started. Returns
// its process id, or -1 when it cannot be executed (or arguments name no program).
pid_t SpawnHostProgram(const std::vector<std::string>& arguments, const HostSpawn& how);

// Kills the program's group and the program, and waits until it is gone.
void EndHostProgram(pid_t pid);

}  // namespace gx
