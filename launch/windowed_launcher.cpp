#include "launch/windowed_launcher.h"

#include <cstdint>
#include <cstdio>

#include "launch/command_line.h"
#include "launch/image_trailer.h"
#include "launch/launch_messages.h"
#include "launch/own_path.h"

namespace gxlaunch {

namespace {

int CantOpen(LaunchPlatform& platform, const char* path) {
  platform.WriteError(CantOpenFile(path).c_str());
  return kExitCantOpen;
}

}  // namespace

int RunWindowedLauncher(LaunchPlatform& platform, WindowedLauncherState& state) {
  // Nothing may happen before the runtime library is bound.
  if (!platform.LoadRuntimeLibrary(GX_RUNTIME_LIBRARY_NAME)) {
    platform.WriteError(kCantLoadRuntime);
    return kExitNoRuntime;
  }
  GX_ExecuteMemoryProc entry = platform.FindEntryPoint(GX_ENTRY_POINT_NAME);
  if (!entry) {
    platform.WriteError(kNoEntryPoint);
    return kExitNoRuntime;
  }

  char* directory = OwnDirectory(platform, state.ring);
  char* fileName = OwnFileName(platform, state.ring);
  if (!directory || !fileName) return CantOpen(platform, state.path);
  std::snprintf(state.formatting, sizeof state.formatting, "%s%s", directory, fileName);
  CopyString(state.path, state.formatting, sizeof state.path);

  state.fileSize = FileSizeOf(platform, state.path);
  // The 256 zero bytes behind the file are part of what the runtime may rely on.
  std::uint64_t bufferSize = static_cast<std::uint64_t>(state.fileSize) + 256;
  if (bufferSize > SIZE_MAX) return CantOpen(platform, state.path);
  state.image =
      static_cast<unsigned char*>(platform.Allocate(static_cast<std::size_t>(bufferSize), true));
  if (!state.image) return CantOpen(platform, state.path);

  {
    std::unique_ptr<LaunchFile> file = platform.OpenForReading(state.path);
    if (!file) return CantOpen(platform, state.path);
    if (file->Read(state.image, state.fileSize) != state.fileSize) {
      return CantOpen(platform, state.path);
    }
  }

  if (!CollectArguments(state.ring, platform.CommandLine(), state.arguments)) {
    return CantOpen(platform, state.path);
  }

  ImageLocation where = LocateImageInBuffer(state.image, state.fileSize);
  if (!where.fits) {
    platform.WriteError(NoProgramImage(state.path).c_str());
    return kExitNoImage;
  }

  // The vector starts after the program name; with no token at all the count stays 0.
  int count = state.arguments.count > 0 ? state.arguments.count - 1 : 0;
  // The program's own exit code becomes the process's.
  return entry(state.image + where.start, static_cast<int>(where.length), &state.arguments.table[1],
               count);
}

}  // namespace gxlaunch
