#pragma once
// Turns the program's Windows paths into host paths: one host directory per drive letter.
#include <time.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace gx {

// On a POSIX host: "X:\dir\file" becomes <root of X>/dir/file; a drive without a root maps
// under "/nonexistent-drive-X", so nothing there exists and nothing can be created. A path
// without a drive stays relative to the host's working directory. Backslashes become '/'.
// Each name below the drive root that does not exist as written is matched without regard to
// case against the names in its directory, as Windows would; a name with no match stays as
// written (so new files are created as named). "." and ".." are resolved by name, as Windows
// does, and ".." stops at the drive's root: a path with a drive never maps outside its folder.
// The names of a directory are read once and kept current by NoteHostChange (the runtime's own
// writes, deletes and program runs); a directory whose modification time moves otherwise is
// read again, so a name another program made is found too (unless it came within the file
// system's timestamp granularity of the runtime's own last change there).
// On a Windows host, a drive without a root is left as it is.
class WindowsPathMapper {
 public:
  // Z: -> "/" on a POSIX host; nothing on a Windows host.
  WindowsPathMapper();

  // root is a host directory; "" removes the drive's mapping.
  void SetDriveRoot(char drive, const std::string& hostRoot);
  std::string DriveRoot(char drive) const;
  void SetMatchCase(bool ignoreCase) { ignoreCase_ = ignoreCase; }

  std::string Map(const std::string& windowsPath) const;

  // True for "X:\..." or "X:/..." (a path that names its drive).
  static bool HasDrive(const std::string& path);

  // hostPath (a result of Map) was created, replaced or deleted by the runtime itself.
  void NoteHostChange(const std::string& hostPath) const;

 private:
  // The names of one host directory by their lower-case form, in the order they were found.
  struct DirectoryNames {
    ::timespec modified{};
    std::unordered_map<std::string, std::vector<std::string>> byLowerCase;
  };
  std::string MatchName(const std::string& directory, const std::string& name) const;
  std::string Resolve(const std::string& base, const std::string& rest) const;
  DirectoryNames* CurrentNames(const std::string& directory) const;

  std::map<char, std::string> roots_;
  bool ignoreCase_ = true;
  mutable std::unordered_map<std::string, DirectoryNames> names_;
};

}  // namespace gx
