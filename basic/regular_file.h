#pragma once
// Reading a file whole, only when it is a regular file: a directory, device, pipe or socket is
// refused without waiting for a writer, and so is a name the host cannot spell (empty, or with a
// zero byte that would cut it short).
#include <cstddef>
#include <string>

namespace gxbasic {

enum class FileRead {
  Read,
  NotReadable,  // missing, not a regular file, or a read error
  TooLarge,     // more than the given number of bytes
};

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

}  // namespace gxbasic
