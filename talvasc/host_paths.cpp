/*
 * Turns the paths a user types into the Windows paths the compile works with, and answers
 * questions about host files: the include's default name, where the assembler is, whether a file
 * can be read. The functions keep no state of their own. Drive letters given to directories live
 * in the caller's mapper, so paths of one compile must go through the same mapper. Path conversion
 * and the assembler search report failure as an empty string, which the caller has to test.
 */
#include "talvasc/host_paths.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runtime/host/path_mapper.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace talvasc {

namespace {

#if defined(_WIN32)
constexpr char kPathListSeparator = ';';
constexpr const char* kAssemblerName = "nasm.exe";
#else
constexpr char kPathListSeparator = ':';
constexpr const char* kAssemblerName = "nasm";
#endif

bool IsRunnable(const std::string& path) {
  struct stat info;
  // A directory can carry the execute permission too, so only a regular file counts. stat follows
  // symbolic links, so a link to a program passes.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
#if defined(_WIN32)
  return true;
#else
  return access(path.c_str(), X_OK) == 0;
#endif
}

// Tells a path from a bare name, which alone is looked up on PATH. A backslash counts on POSIX as
// well.
bool HasDirectory(const std::string& path) {
  return path.find('/') != std::string::npos || path.find('\\') != std::string::npos;
}

std::string OnPath(const std::string& name) {
  const char* list = std::getenv("PATH");
  if (!list) return "";
  const std::string paths = list;
  std::size_t start = 0;
  // The <= lets an empty last entry be seen: "/bin:" has length 5, and the second pass starts at 5
  // and yields "", which means the current directory. The pass after that would start at 6, which
  // ends the loop.
  while (start <= paths.size()) {
    std::size_t end = paths.find(kPathListSeparator, start);
    if (end == std::string::npos) end = paths.size();
    std::string directory = paths.substr(start, end - start);
    start = end + 1;
    if (directory.empty()) directory = ".";
    const std::string candidate = directory + "/" + name;
    if (IsRunnable(candidate)) return candidate;
  }
  return "";
}

}  // namespace

std::string CompilePath(const std::string& userPath) {
  std::error_code ignored;
  std::string absolute = std::filesystem::absolute(userPath, ignored).string();
  // When the absolute path cannot be formed, the path goes on as typed instead of as an empty
  // string, which callers read as a refusal.
  if (absolute.empty()) absolute = userPath;
#if defined(_WIN32)
  for (char& c : absolute) {
    if (c == '/') c = '\\';
  }
  return absolute;
#else
  // The host's root becomes drive Z:, so /home/a.Talvas gives Z:\home\a.Talvas.
  for (char& c : absolute) {
    if (c == '/') c = '\\';
  }
  return "Z:" + absolute;
#endif
}

std::string CompilePath(const std::string& userPath, gx::WindowsPathMapper& drives) {
#if defined(_WIN32)
  (void)drives;
  return CompilePath(userPath);
#else
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(userPath, ignored);
  const std::string directory = absolute.parent_path().string();
  const std::string name = absolute.filename().string();
  if (name.find('\\') != std::string::npos) return "";
  if (directory.find('\\') == std::string::npos) return CompilePath(userPath);
  // A drive already rooted at this directory is used again, a free one is claimed, and one with
  // another root is passed over. root keeps its value from before SetDriveRoot, so the second test
  // still sees a drive just claimed as free.
  for (char drive = 'Y'; drive >= 'C'; --drive) {
    const std::string root = drives.DriveRoot(drive);
    if (root.empty()) drives.SetDriveRoot(drive, directory);
    if (root.empty() || root == directory) return std::string(1, drive) + ":\\" + name;
  }
  return "";
#endif
}

std::string DefaultIncludePath(const std::string& sourcePath) {
#if defined(_WIN32)
  const std::size_t slash = sourcePath.find_last_of("/\\");
#else
  const std::size_t slash = sourcePath.find_last_of('/');
#endif
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = sourcePath.rfind('.');
  // A dot in a directory name or at the start of the file name begins no extension: "a.d/src"
  // gives "a.d/src.Inc" and ".x" gives ".x.Inc", while "src.Talvas" gives "src.Inc".
  if (dot == std::string::npos || dot <= nameStart) return sourcePath + ".Inc";
  return sourcePath.substr(0, dot) + ".Inc";
}

std::string FindAssembler(const std::string& given, std::string& notFound) {
  if (!given.empty()) {
    notFound = given;
    if (HasDirectory(given)) return IsRunnable(given) ? given : "";
    const std::string found = OnPath(given);
    // PATH goes first for a bare name; a file of that name in the current directory is the
    // fallback.
    return found.empty() && IsRunnable(given) ? given : found;
  }
  const std::string found = OnPath(kAssemblerName);
  if (!found.empty()) return found;
#if defined(_WIN32)
  notFound = std::string(kAssemblerName) + " on PATH or C:\\Nasm\\nasmw.exe";
  return IsRunnable("C:\\Nasm\\nasmw.exe") ? "C:\\Nasm\\nasmw.exe" : "";
#else
  notFound = std::string(kAssemblerName) + " on PATH";
  return "";
#endif
}

bool IsReadableFile(const std::string& userPath) {
  struct stat info;
  // The type is tested before opening, since opening a named pipe could block and a directory can
  // open for reading on some hosts.
  if (stat(userPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::FILE* file = std::fopen(userPath.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace talvasc
