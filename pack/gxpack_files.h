#pragma once
// gxpack's file-level work: appending program data and trailer to a launcher, and inspecting
// the image at the end of a file.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace gxpack {

// A copy of launcher followed by data and data's length as a 4-byte little-endian trailer.
std::string AppendImage(const std::string& launcher, const std::string& data);

// What the trailer at the end of a file says, and whether it fits the file.
struct ImageInfo {
  bool hasTrailer = false;  // the file holds at least 4 bytes
  std::uint32_t n = 0;
  bool fits = false;
  std::uint64_t start = 0;  // position of the program data when it fits
};
ImageInfo InspectImage(const std::string& file);

bool ReadWholeFile(const std::string& path, std::string& bytes);
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// gxpack with the words after the program name. Returns the exit code: 0 done, 1 no image
// that fits (inspect), 2 bad arguments or unreadable or unwritable files.
int RunGxpack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gxpack
