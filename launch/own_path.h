#pragma once
// The windowed launcher's view of its own file: directory, file name and size.
#include <cstdint>

#include "launch/launch_platform.h"
#include "launch/scratch_ring.h"

namespace gxlaunch {

// Room for the module file name, the terminating zero included.
constexpr int kModuleNameBytes = 1024;

// The module file name up to and including its last backslash at position 1 or later; the
// whole name without one. A scratch string, or null when it cannot be allocated.
char* OwnDirectory(LaunchPlatform& platform, ScratchRing& ring);

// The module file name after that backslash; empty without one. Null as above.
char* OwnFileName(LaunchPlatform& platform, ScratchRing& ring);

// The low 32 bits of the size that a directory search reports for path; 0 when the path is
// empty or the search finds nothing.
std::uint32_t FileSizeOf(LaunchPlatform& platform, const char* path);

}  // namespace gxlaunch
