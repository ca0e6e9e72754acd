/*
 * Splits the module file name at its last backslash and looks up file sizes by directory search.
 * The returned strings belong to the scratch ring: callers don't free them and must copy what
 * should outlast the ring's reuse of the slot.
 */
#include "launch/own_path.h"

#include "launch/command_line.h"

namespace gxlaunch {

namespace {

// Position of the last backslash at position 1 or later, or 0 when there is none.
int LastBackslash(const char* name) {
  int last = 0;
  // Testing name[0] keeps an empty name from being read beyond its terminator.
  for (int i = 1; name[0] && name[i]; ++i) {
    if (name[i] == '\\') last = i;
  }
  return last;
}

}  // namespace

char* OwnDirectory(LaunchPlatform& platform, ScratchRing& ring) {
  char* name = ring.ScratchString(kModuleNameBytes);
  if (!name) return nullptr;
  platform.ModuleFileName(name, kModuleNameBytes);
  int cut = LastBackslash(name);
  if (cut > 0) name[cut + 1] = 0;
  return name;
}

char* OwnFileName(LaunchPlatform& platform, ScratchRing& ring) {
  char* name = ring.ScratchString(kModuleNameBytes);
  char* file = ring.ScratchString(kModuleNameBytes);
  if (!name || !file) return nullptr;
  platform.ModuleFileName(name, kModuleNameBytes);
  int cut = LastBackslash(name);
  if (cut > 0) CopyString(file, name + cut + 1, kModuleNameBytes);
  return file;
}

std::uint32_t FileSizeOf(LaunchPlatform& platform, const char* path) {
  if (!path[0]) return 0;
  std::uint32_t high = 0, low = 0;
  if (!platform.FindFirstEntrySize(path, high, low)) return 0;
  // high * 2^32 + low, kept to its low 32 bits.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(high) << 32) + low);
}

}  // namespace gxlaunch
