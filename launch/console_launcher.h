#pragma once
// The console launcher's steps: read only the image named by the program name, hand it over.
#include "launch/launch_platform.h"

namespace gxlaunch {

// Runs steps 1 to 10 with the entry point bound at load time. Returns the entry point's result,
// or the launcher's own exit code when it cannot get that far.
int RunConsoleLauncher(LaunchPlatform& platform, GX_ExecuteMemoryProc entry, int argc, char** argv);

}  // namespace gxlaunch
