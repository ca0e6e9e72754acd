#pragma once
// Turns the program's Windows paths into host paths: one host directory per drive letter.
#include <map>
#include <string>

namespace gx {

// On a POSIX host: "X:\dir\file" becomes <root of X>/dir/file; a drive without a root maps
// under "/nonexistent-drive-X", so nothing there exists and nothing can be created. A path
// without a drive stays relative to the host's working directory. Backslashes become '/'.
// Each name below the drive root that does not exist as written is matched without regard to
// case against the names in its directory, as Windows would; a name with no match stays as
// written (so new files are created as named).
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

 private:
  std::map<char, std::string> roots_;
  bool ignoreCase_ = true;
};

}  // namespace gx
