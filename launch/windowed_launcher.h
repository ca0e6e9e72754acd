#pragma once
// The windowed launcher's start-up: bind the runtime, read the own file, hand over the image.
#include "launch/argument_store.h"
#include "launch/launch_platform.h"
#include "launch/scratch_ring.h"

namespace gxlaunch {

// Everything the windowed launcher keeps until the process ends; image holds the program data and
// trailer alone.
struct WindowedLauncherState {
  static constexpr int kFormattingBytes = 1048576;
  static constexpr int kPathBytes = 2048;

  WindowedLauncherState() = default;
  WindowedLauncherState(ScratchRing::AllocateZeroed allocate, ScratchRing::Release release)
      : ring(allocate, release) {}

  ScratchRing ring;
  char formatting[kFormattingBytes] = {};
  char path[kPathBytes] = {};
  std::uint32_t fileSize = 0;
  unsigned char* image = nullptr;
  ArgumentStore arguments;
};

// Runs start-up steps 1 to 11. Returns the entry point's result, or the launcher's own exit code
// when it cannot get that far. The state is left as the entry point saw it; nothing is freed.
int RunWindowedLauncher(LaunchPlatform& platform, WindowedLauncherState& state);

}  // namespace gxlaunch
