#include "launch/windowed_launcher.h"

#include <cstdint>
#include <cstdio>

#include "launch/command_line.h"
#include "launch/image_reading.h"
#include "launch/launch_messages.h"
#include "launch/own_path.h"
#include "runtime/component/exit_status.h"

namespace gxlaunch {

namespace {

constexpr std::size_t kZeroBytesBehindImage = 256;

int CantOpen(LaunchPlatform& platform, const char* path) {
  platform.WriteError(CantOpenFile(path).c_str());
  return gx::kExitLauncherCantOpen;
}

}  // namespace

int RunWindowedLauncher(LaunchPlatform& platform, WindowedLauncherState& state) {
  // Nothing may happen before the runtime library is bound.
  if (!platform.LoadRuntimeLibrary(GX_RUNTIME_LIBRARY_NAME)) {
    platform.WriteError(kCantLoadRuntime);
    return gx::kExitLauncherNoRuntime;
  }
  GX_ExecuteMemoryProc entry = platform.FindEntryPoint(GX_ENTRY_POINT_NAME);
  if (!entry) {
    platform.WriteError(kNoEntryPoint);
    return gx::kExitLauncherNoRuntime;
  }

  char* directory = OwnDirectory(platform, state.ring);
  char* fileName = OwnFileName(platform, state.ring);
  if (!directory || !fileName) return CantOpen(platform, state.path);
  std::snprintf(state.formatting, sizeof state.formatting, "%s%s", directory, fileName);
  CopyString(state.path, state.formatting, sizeof state.path);

  state.fileSize = FileSizeOf(platform, state.path);
  ImageRead read;
  {
    std::unique_ptr<LaunchFile> file = platform.OpenForReading(state.path);
    if (!file) return CantOpen(platform, state.path);
    // Only the image is read, not the launcher in front of it. The 256 zero bytes behind it are
    // part of what the runtime may rely on.
    read = ReadImageAtEnd(platform, *file, state.fileSize, kZeroBytesBehindImage);
  }
  if (read.outcome == ImageReadOutcome::CantRead) return CantOpen(platform, state.path);
  state.image = read.block;

  if (!CollectArguments(state.ring, platform.CommandLine(), state.arguments)) {
    return CantOpen(platform, state.path);
  }

  if (read.outcome == ImageReadOutcome::NoImage) {
    platform.WriteError(NoProgramImage(state.path).c_str());
    return gx::kExitLauncherNoImage;
  }

  // The vector starts after the program name; with no token at all the count stays 0.
  int count = state.arguments.count > 0 ? state.arguments.count - 1 : 0;
  // The program's own exit code becomes the process's.
  return entry(state.image, static_cast<int>(read.where.length), &state.arguments.table[1], count);
}

}  // namespace gxlaunch
