#include "launch/console_launcher.h"

#include <string>

#include "launch/image_trailer.h"
#include "launch/launch_messages.h"
#include "launch/own_path.h"

namespace gxlaunch {

namespace {

int CantOpen(LaunchPlatform& platform, const std::string& path) {
  platform.WriteError(CantOpenFile(path.c_str()).c_str());
  return kExitCantOpen;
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
    path = moduleName;
    file = platform.OpenForReading(moduleName);
    if (!file) return CantOpen(platform, path);
  }

  if (!file->SeekFromEnd(0)) return CantOpen(platform, path);
  long size = file->Tell();
  if (size < 0) return CantOpen(platform, path);
  if (size < 4) {
    platform.WriteError(NoProgramImage(path.c_str()).c_str());
    return kExitNoImage;
  }
  unsigned char trailer[4];
  if (!file->SeekFromEnd(-4) || file->Read(trailer, 4) != 4) return CantOpen(platform, path);
  ImageLocation where = LocateImage(static_cast<std::uint64_t>(size),
                                    DecodeTrailer(trailer[0], trailer[1], trailer[2], trailer[3]));
  if (!where.fits) {
    platform.WriteError(NoProgramImage(path.c_str()).c_str());
    return kExitNoImage;
  }
  if (!file->SeekFromStart(static_cast<long>(where.start))) return CantOpen(platform, path);

  unsigned char* image = static_cast<unsigned char*>(platform.Allocate(where.length, false));
  if (!image) return CantOpen(platform, path);
  if (file->Read(image, where.length) != where.length) {
    platform.Free(image);
    return CantOpen(platform, path);
  }
  file.reset();

  // The program's own exit code becomes the process's.
  int result = entry(image, static_cast<int>(where.length), argv, argc);
  platform.Free(image);
  return result;
}

}  // namespace gxlaunch
