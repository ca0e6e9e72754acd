// Locating the image at the end of a launcher file: fits exactly when the file holds the trailer
// and n + 4 bytes and a 32-bit start reaches it; the image then ends at the file's last byte.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "launch/image_trailer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gxfuzz::FuzzInput input(data, size);
  std::uint64_t fileSize = input.NextLe(8);
  auto n = static_cast<std::uint32_t>(input.NextLe(4));
  gxlaunch::ImageLocation where = gxlaunch::LocateImage(fileSize, n);
  bool fits = fileSize >= 4 && fileSize <= UINT32_MAX && std::uint64_t{n} + 4 <= fileSize;
  FUZZ_CHECK(where.fits == fits);
  FUZZ_CHECK(where.n == n);
  if (fits) {
    FUZZ_CHECK(where.length == n + 4);
    FUZZ_CHECK(std::uint64_t{where.start} + where.length == fileSize);
  }

  // The rest of the input as a whole file in memory, its trailer read from its last bytes.
  std::string file = input.Rest();
  auto fileBytes = reinterpret_cast<const unsigned char*>(file.data());
  auto length = static_cast<std::uint32_t>(file.size());
  gxlaunch::ImageLocation inBuffer = gxlaunch::LocateImageInBuffer(fileBytes, length);
  if (length < 4) {
    FUZZ_CHECK(!inBuffer.fits);
  } else {
    std::uint32_t trailer = gxlaunch::DecodeTrailer(fileBytes[length - 4], fileBytes[length - 3],
                                                    fileBytes[length - 2], fileBytes[length - 1]);
    gxlaunch::ImageLocation same = gxlaunch::LocateImage(length, trailer);
    FUZZ_CHECK(inBuffer.fits == same.fits && inBuffer.start == same.start && inBuffer.n == trailer);
  }
  return 0;
}
