/*
 * Runs the program appended to a launcher file: opens the file named by argv[0] or, failing that,
 * by the module name, copies the image at its end into a block and passes that block to the entry
 * point. Each failure before the call writes one message and returns a launcher exit code. After
 * the call the block is freed and the entry point's result returned.
 */
#include "launch/console_launcher.h"

#include <string>

#include "launch/image_reading.h"
#include "launch/launch_messages.h"
#include "launch/own_path.h"
#include "runtime/component/exit_status.h"

namespace gxlaunch {

namespace {

int CantOpen(LaunchPlatform& platform, const std::string& path) {
  platform.WriteError(CantOpenFile(path.c_str()).c_str());
  return gx::kExitLauncherCantOpen;
}

}  // namespace

int RunConsoleLauncher(LaunchPlatform& platform, GX_ExecuteMemoryProc entry, int argc,
                       char** argv) {
  std::string path = argc > 0 && argv && argv[0] ? argv[0] : "";
  std::unique_ptr<LaunchFile> file;
  if (!path.empty()) file = platform.OpenForReading(path.c_str());
  if (!file) {
    // A program name without directory or extension names no file; the module's name does.
    char moduleName[kModuleNameBytes] = {};
    platform.ModuleFileName(moduleName, sizeof moduleName);
    // Later messages then name the file tried last, not the name that failed first.
    path = moduleName;
    file = platform.OpenForReading(moduleName);
    if (!file) return CantOpen(platform, path);
  }

  if (!file->SeekFromEnd(0)) return CantOpen(platform, path);
  long size = file->Tell();
  // A failed Tell gives -1, which the unsigned cast below would turn into a huge size.
  if (size < 0) return CantOpen(platform, path);
  ImageRead read = ReadImageAtEnd(platform, *file, static_cast<std::uint64_t>(size), 0);
  if (read.outcome == ImageReadOutcome::NoImage) {
    platform.WriteError(NoProgramImage(path.c_str()).c_str());
    return gx::kExitLauncherNoImage;
  }
  if (read.outcome == ImageReadOutcome::CantRead) return CantOpen(platform, path);
  file.reset();

  // The program's own exit code becomes the process's.
  int result = entry(read.block, static_cast<int>(read.where.length), argv, argc);
  platform.Free(read.block);
  return result;
}

}  // namespace gxlaunch
