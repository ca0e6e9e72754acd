#pragma once
// Launcher files for the start-up tests: recognisable bytes with a chosen trailer.
#include <cstdint>
#include <string>

namespace gxlaunch {

// size bytes, each a function of its position, the last four set to the trailer bytes.
inline std::string LauncherFile(std::size_t size, std::uint32_t trailer) {
  std::string file(size, 0);
  for (std::size_t i = 0; i < size; ++i) file[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  for (std::size_t k = 0; k < 4 && k < size; ++k) {
    file[size - 4 + k] = static_cast<char>((trailer >> (8 * k)) & 0xFF);
  }
  return file;
}

}  // namespace gxlaunch
