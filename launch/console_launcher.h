#pragma once
// The console launcher's steps: read only the image named by the program name, hand it over.
#include "launch/launch_platform.h"

namespace gxlaunch {

// Runs steps 1 to 10 with the entry point bound at load time and returns the exit code.
int RunConsoleLauncher(LaunchPlatform& platform, GX_ExecuteMemoryProc entry, int argc, char** argv);

}  // namespace gxlaunch
