#pragma once
// Reading the image from the end of an open launcher file: the trailer first, then only the
// program data and trailer, never the launcher in front of them.
#include <cstddef>
#include <cstdint>

#include "launch/image_trailer.h"
#include "launch/launch_platform.h"

namespace gxlaunch {

enum class ImageReadOutcome { Read, CantRead, NoImage };

struct ImageRead {
  ImageReadOutcome outcome = ImageReadOutcome::CantRead;
  ImageLocation where;
  unsigned char* block = nullptr;  // program data and trailer; the caller frees it
};

// fileSize is what the caller takes the file's length to be. The block gets zeroBytesBehind zero
// bytes after the trailer (and is zero-filled throughout when there are any).
ImageRead ReadImageAtEnd(LaunchPlatform& platform, LaunchFile& file, std::uint64_t fileSize,
                         std::size_t zeroBytesBehind);

}  // namespace gxlaunch
