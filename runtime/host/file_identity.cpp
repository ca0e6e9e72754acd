/*
 * Decides whether two paths mean the same file, preferring what the file system says over how the
 * paths are written. When both can be looked up, their volume and file numbers decide; otherwise
 * their normalised spellings are compared, which also covers files not yet created.
 */
#include "runtime/host/file_identity.h"

#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace gx {
namespace {

struct Identity {
  bool exists = false;
  // Compared as a pair, since a file number is unique only within its volume.
  unsigned long long volume = 0, file = 0;
};

#if defined(_WIN32)
Identity IdentityOf(const std::string& path) {
  Identity identity;
  // No access rights needed to read a file's identity; directories need backup semantics.
  HANDLE handle =
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return identity;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(handle, &info)) {
    identity.exists = true;
    identity.volume = info.dwVolumeSerialNumber;
    identity.file =
        (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  }
  CloseHandle(handle);
  return identity;
}
#else
Identity IdentityOf(const std::string& path) {
  Identity identity;
  struct stat info;
  // stat follows symbolic links, so a link and its target have the same identity.
  if (stat(path.c_str(), &info) != 0) return identity;
  identity.exists = true;
  identity.volume = static_cast<unsigned long long>(info.st_dev);
  identity.file = static_cast<unsigned long long>(info.st_ino);
  return identity;
}
#endif

std::string Spelled(const std::string& path) {
  std::error_code ignored;
  // Relative paths are taken from the working directory, and "." and ".." are folded as text, so
  // "a/../b" and "b" compare equal without either existing.
  std::string absolute = std::filesystem::absolute(path, ignored).lexically_normal().string();
  if (absolute.empty()) absolute = path;
#if defined(_WIN32)
  for (char& c : absolute) {
    if (c == '/') c = '\\';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
#endif
  return absolute;
}

}  // namespace

bool SameHostFile(const std::string& a, const std::string& b) {
  const Identity first = IdentityOf(a), second = IdentityOf(b);
  if (first.exists && second.exists) {
    return first.volume == second.volume && first.file == second.file;
  }
  return Spelled(a) == Spelled(b);
}

}  // namespace gx
