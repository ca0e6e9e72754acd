#pragma once
// The launchers' failure texts; their exit codes are in runtime/component/exit_status.h.
#include <string>

namespace gxlaunch {

inline const char kCantLoadRuntime[] = "Can't load TORVENCC.DLL\n";
inline const char kNoEntryPoint[] = "TORVENCC.DLL has no entry point GX_ExecuteMemory\n";

inline std::string CantOpenFile(const char* path) {
  return std::string("Can't open file ") + path + "\n";
}

inline std::string NoProgramImage(const char* path) {
  return std::string("No program image in ") + path + "\n";
}

}  // namespace gxlaunch
