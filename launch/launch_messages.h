#pragma once
// The launchers' failure texts and exit codes: each thing that can go wrong has its own.
#include <string>

namespace gxlaunch {

enum LaunchExit {
  kExitDone = 0,
  kExitCantOpen = 1,
  kExitNoRuntime = 2,
  kExitNoImage = 3,
};

inline const char kCantLoadRuntime[] = "Can't load TORVENCC.DLL\n";
inline const char kNoEntryPoint[] = "TORVENCC.DLL has no entry point GX_ExecuteMemory\n";

inline std::string CantOpenFile(const char* path) {
  return std::string("Can't open file ") + path + "\n";
}

inline std::string NoProgramImage(const char* path) {
  return std::string("No program image in ") + path + "\n";
}

}  // namespace gxlaunch
