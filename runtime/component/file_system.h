#pragma once
// Files as the program names them (Windows paths); each backend maps them to the host.
#include <cstddef>
#include <memory>
#include <string>

namespace gx {

enum class OpenMode { Read, Create };

// One open file; closed when destroyed.
class FileStream {
 public:
  virtual ~FileStream() = default;
  // The next line without its line feed (and without a carriage return before it).
  // False when nothing is left to read.
  virtual bool ReadLine(std::string& line) = 0;
  virtual bool AtEnd() = 0;
  virtual long long Size() = 0;
  // Up to count bytes from the current position.
  virtual std::string Read(std::size_t count) = 0;
  virtual bool Write(const std::string& bytes) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Null when the file cannot be opened in that mode.
  virtual std::unique_ptr<FileStream> Open(const std::string& path, OpenMode mode) = 0;
  // True for an existing file that is not a directory.
  virtual bool Exists(const std::string& path) = 0;
  // True for an existing directory; a final backslash is allowed.
  virtual bool DirectoryExists(const std::string& path) = 0;
  virtual bool Delete(const std::string& path) = 0;
  // Whether two paths name one file: by the file's identity where both exist (a link to a file
  // is that file), else by the path.
  virtual bool SameFile(const std::string& a, const std::string& b) = 0;
  // The path the host uses for a program path.
  virtual std::string HostPath(const std::string& path) const = 0;
};

}  // namespace gx
