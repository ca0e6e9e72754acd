#include "launch/image_trailer.h"

namespace gxlaunch {

std::uint32_t DecodeTrailer(unsigned char b0, unsigned char b1, unsigned char b2,
                            unsigned char b3) {
  return static_cast<std::uint32_t>(b0) + 256u * b1 + 65536u * b2 + 16777216u * b3;
}

ImageLocation LocateImage(std::uint64_t fileSize, std::uint32_t n) {
  ImageLocation where;
  where.n = n;
  // 64-bit sums: n near 4 GiB must not wrap round into a small, plausible length.
  std::uint64_t length = static_cast<std::uint64_t>(n) + 4;
  // A 32-bit launcher cannot address a file past 4 GiB: the start would be cut to 32 bits.
  if (fileSize < 4 || fileSize > UINT32_MAX || length > fileSize) return where;
  where.fits = true;
  where.length = static_cast<std::uint32_t>(length);
  where.start = static_cast<std::uint32_t>(fileSize - length);
  return where;
}

ImageLocation LocateImageInBuffer(const unsigned char* file, std::uint32_t fileSize) {
  if (fileSize < 4) return ImageLocation();
  return LocateImage(fileSize, DecodeTrailer(file[fileSize - 4], file[fileSize - 3],
                                             file[fileSize - 2], file[fileSize - 1]));
}

}  // namespace gxlaunch
