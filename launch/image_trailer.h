#pragma once
// Finding the image (program data + 4-byte length trailer) at the end of a launcher file.
#include <cstdint>

namespace gxlaunch {

// Where the image stands in a file, and whether its trailer fits the file at all.
struct ImageLocation {
  bool fits = false;
  std::uint32_t n = 0;       // program data length as the trailer says
  std::uint32_t start = 0;   // file position of the program data
  std::uint32_t length = 0;  // program data and trailer together: n + 4
};

// The trailer's four bytes in file order; the first is the least significant.
std::uint32_t DecodeTrailer(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3);

// A file of fileSize bytes whose trailer reads n. It fits when the file holds the trailer,
// n + 4 bytes end at its last byte and the file is at most 4 GiB - 1 bytes long.
ImageLocation LocateImage(std::uint64_t fileSize, std::uint32_t n);

// The same for a whole file held in memory, the trailer read byte by byte from its end.
ImageLocation LocateImageInBuffer(const unsigned char* file, std::uint32_t fileSize);

}  // namespace gxlaunch
