/*
 * Swaps in a file's new contents with one rename, so the old contents stand until the new ones are
 * complete. Links are followed first, so that the check for a regular file, the temporary name and
 * the rename all concern the real target. On POSIX the permissions are copied before the rename,
 * so the target never appears without them.
 */
#include "runtime/host/replace_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace gx {
namespace {

int ProcessId() {
#if defined(_WIN32)
  return static_cast<int>(GetCurrentProcessId());
#else
  return static_cast<int>(getpid());
#endif
}

// On Windows a plain rename fails when the target exists, so replacing has to be asked for.
bool RenameOver(const std::string& from, const std::string& to) {
#if defined(_WIN32)
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// The file a link names, so that the link itself stays a link.
std::string FollowLinks(const std::string& hostPath) {
#if defined(_WIN32)
  return hostPath;
#else
  std::error_code error;
  if (!std::filesystem::is_symlink(hostPath, error)) return hostPath;
  std::filesystem::path target = std::filesystem::weakly_canonical(hostPath, error);
  return error ? hostPath : target.string();
#endif
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The call stands before "&& written" so that it runs even after a short write. The same order
  // below closes the file in every case, and a late write error still counts.
  written = (std::fflush(file) == 0) && written;
  written = (std::fclose(file) == 0) && written;
  return written;
}

}  // namespace

ReplaceOutcome ReplaceFileContents(const std::string& hostPath, const std::string& bytes) {
  if (hostPath.empty()) return ReplaceOutcome::CannotWrite;
  const std::string target = FollowLinks(hostPath);
  struct stat info;
  const bool exists = stat(target.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return ReplaceOutcome::NotARegularFile;
  // For "a.txt" and process 42 this is "a.txt.~42.tmp". It lies in the target's own folder because
  // a rename cannot cross file systems.
  const std::string temporary = target + ".~" + std::to_string(ProcessId()) + ".tmp";
  bool done = WriteNewFile(temporary, bytes);
#if !defined(_WIN32)
  // The replacement keeps the permissions of what it replaces (an executable stays one).
  if (done && exists) done = chmod(temporary.c_str(), info.st_mode & 07777) == 0;
#endif
  if (!done || !RenameOver(temporary, target)) {
    std::remove(temporary.c_str());
    return ReplaceOutcome::CannotWrite;
  }
  return ReplaceOutcome::Replaced;
}

}  // namespace gx
