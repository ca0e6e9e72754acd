/*
 * Works out where launchers may lie from the path of the running program. RunningExecutable feeds
 * LauncherFolders, whose ordered list FindLauncher searches; an empty string stands for "not
 * known" or "not found" throughout, and no step reports an error of its own.
 */
#include "pack/launcher_folders.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace gxpack {
namespace fs = std::filesystem;

namespace {

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ignored;
  // Resolves links and dots, so two spellings of one folder compare equal.
  return fs::weakly_canonical(a, ignored) == fs::weakly_canonical(b, ignored);
}

}  // namespace

std::vector<std::string> LauncherFolders(const std::string& executable) {
  std::vector<std::string> folders;
  if (executable.empty()) return folders;
  const fs::path folder = fs::path(executable).parent_path();
  // Worked out on the text alone: /opt/bin/gxpack gives /opt/share/gx/win32. It comes first, so it
  // wins over the program's own folder.
  folders.push_back((folder / ".." / "share" / "gx" / "win32").lexically_normal().string());
  folders.push_back(folder.string());
#if defined(GX_BUILD_BIN_DIR) && defined(GX_WIN32_BIN_DIR)
  // Only the gxpack of this very build tree may take the launchers of the tree beside it.
  if (SameFolder(folder, GX_BUILD_BIN_DIR)) folders.push_back(GX_WIN32_BIN_DIR);
#else
  (void)SameFolder;
#endif
  return folders;
}

std::string RunningExecutable() {
#ifdef _WIN32
  char path[MAX_PATH + 1];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH + 1);
  // A path too long for the buffer is cut and reported as MAX_PATH + 1, so it is refused rather
  // than used.
  if (length == 0 || length > MAX_PATH) return std::string();
  return std::string(path, length);
#else
  std::error_code failed;
  fs::path path = fs::read_symlink("/proc/self/exe", failed);
  return failed ? std::string() : path.string();
#endif
}

std::string FindLauncher(const std::string& launcher, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    std::error_code ignored;
    const fs::path candidate = fs::path(folder) / launcher;
    // A directory of that name is passed over, and an unreadable folder counts as not holding it.
    if (fs::is_regular_file(candidate, ignored)) return candidate.string();
  }
  return std::string();
}

}  // namespace gxpack
