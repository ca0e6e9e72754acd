/*
 * Reads the trailer, has LocateImage check it against the file size, and only then allocates a
 * block and fills it with the image. NoImage means that the size or the trailer rules an image
 * out. Seek, read and allocation failures leave the outcome at its initial CantRead, and the block
 * is set only together with Read.
 */
#include "launch/image_reading.h"

namespace gxlaunch {

ImageRead ReadImageAtEnd(LaunchPlatform& platform, LaunchFile& file, std::uint64_t fileSize,
                         std::size_t zeroBytesBehind) {
  ImageRead read;
  // A 32-bit launcher cannot address a file past 4 GiB; a file of under 4 bytes has no trailer.
  if (fileSize < 4 || fileSize > UINT32_MAX) {
    read.outcome = ImageReadOutcome::NoImage;
    return read;
  }
  unsigned char trailer[4];
  if (!file.SeekFromStart(static_cast<long>(fileSize - 4)) || file.Read(trailer, 4) != 4) {
    return read;
  }
  read.where = LocateImage(fileSize, DecodeTrailer(trailer[0], trailer[1], trailer[2], trailer[3]));
  if (!read.where.fits) {
    read.outcome = ImageReadOutcome::NoImage;
    return read;
  }
  std::uint64_t bufferSize = static_cast<std::uint64_t>(read.where.length) + zeroBytesBehind;
  if (bufferSize > SIZE_MAX || !file.SeekFromStart(static_cast<long>(read.where.start))) {
    return read;
  }
  auto* block = static_cast<unsigned char*>(
      platform.Allocate(static_cast<std::size_t>(bufferSize), zeroBytesBehind > 0));
  if (!block) return read;
  // The caller never sees a partly filled block, so it has to be freed here.
  if (file.Read(block, read.where.length) != read.where.length) {
    platform.Free(block);
    return read;
  }
  read.block = block;
  read.outcome = ImageReadOutcome::Read;
  return read;
}

}  // namespace gxlaunch
