#pragma once
// The statements and functions on files and folders by name: Kill, Name, MkDir, RmDir,
// FileExists, DirExists, FileLen, Dir$, CurDir$, ChDir.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/component/file_system.h"

namespace gxbasic {

// Whether a file name matches a pattern of * (any bytes) and ? (one byte), letters in either
// case; "*.*" matches every name, as on Windows.
bool MatchesPattern(const std::string& name, const std::string& pattern);

class DiskCommands {
 public:
  explicit DiskCommands(gx::FileSystem& files) : files_(files) {}

  void Kill(const std::string& path);
  void Rename(const std::string& from, const std::string& to);
  void MakeFolder(const std::string& path);
  void RemoveFolder(const std::string& path);
  bool FileExists(const std::string& path);
  bool DirectoryExists(const std::string& path);
  std::int64_t FileLength(const std::string& path);
  // Dir$(pattern): the first matching file name in byte order, "" when none; NextMatch (Dir$())
  // the next of the same listing.
  std::string FirstMatch(const std::string& pattern);
  std::string NextMatch();
  std::string CurrentDirectory();
  void ChangeDirectory(const std::string& path);

 private:
  gx::FileSystem& files_;
  std::vector<std::string> matches_;
  std::size_t next_ = 0;
};

}  // namespace gxbasic
