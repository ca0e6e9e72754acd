/*
 * Serves file and folder operations from C stdio and POSIX calls. A path given by the caller goes
 * through HostPath, and the calls then work on the host form. A failed call's errno becomes a
 * FileFailure through ErrnoFailure, with FailureOf telling a missing file from a missing folder.
 * Open files live in a StdioFileStream, which keeps its own last failure. When set, changed_ hears
 * the host path after a successful open for writing, delete or rename.
 */
#include "runtime/host/stdio_file_system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#ifdef _WIN32
#include <direct.h>
#endif

#include "runtime/host/file_identity.h"

namespace gx {
namespace {

// The folder part of a host path ("" when it has none).
std::string ParentOf(const std::string& hostPath) {
#ifdef _WIN32
  std::size_t slash = hostPath.find_last_of("/\\");
#else
  std::size_t slash = hostPath.rfind('/');
#endif
  // The separator stays, so "/x" gives "/" and not the empty text that means no folder.
  return slash == std::string::npos ? std::string() : hostPath.substr(0, slash + 1);
}

// Works on its own copy, which it shortens: "dir//" becomes "dir", while "/" and "C:\" stay. An
// empty path is no directory.
bool IsHostDirectory(std::string host) {
  // stat refuses "dir\" on Windows; a drive's root keeps its separator.
  while (host.size() > 1 && (host.back() == '/' || host.back() == '\\') &&
         !(host.size() == 3 && host[1] == ':')) {
    host.pop_back();
  }
  struct stat info;
  return !host.empty() && stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// ENOENT alone cannot say whether the file or its folder is missing; callers that know the path
// use FailureOf for that.
FileFailure ErrnoFailure(int error) {
  switch (error) {
    case 0:
      return FileFailure::None;
    case ENOENT:
      return FileFailure::NotFound;
    case ENOTDIR:
      return FileFailure::PathNotFound;
    case EISDIR:
      return FileFailure::IsDirectory;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
      return FileFailure::AccessDenied;
    case EEXIST:
      return FileFailure::AlreadyExists;
    case ENOTEMPTY:
      return FileFailure::NotEmpty;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return FileFailure::DiskFull;
    case EINVAL:
    case ENAMETOOLONG:
      return FileFailure::BadName;
    default:
      return FileFailure::DeviceError;
  }
}

// Owns the handle, which must not be null: it is used unchecked and closed by the destructor. A
// later success does not reset failure_, so it means something only after a call that failed or
// read short.
class StdioFileStream : public FileStream {
 public:
  explicit StdioFileStream(std::FILE* file) : file_(file) {}
  ~StdioFileStream() override { std::fclose(file_); }

  // False only when no byte is left. "a\n" gives "a" and then false, "a\n\n" gives "a" and an
  // empty line, and a last line without a line end still counts.
  bool ReadLine(std::string& line) override {
    line.clear();
    int c = std::fgetc(file_);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
      line.push_back(static_cast<char>(c));
      c = std::fgetc(file_);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

  bool AtEnd() override {
    int c = std::fgetc(file_);
    if (c == EOF) return true;
    // The byte read to look ahead goes back, so the next read still gets it.
    std::ungetc(c, file_);
    return false;
  }

  long long Size() override {
    long here = std::ftell(file_);
    if (std::fseek(file_, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(file_);
    // Measuring moved the position to the end; reading or writing must go on where it was.
    std::fseek(file_, here, SEEK_SET);
    return size;
  }

  std::string Read(std::size_t count) override {
    std::string bytes(count, '\0');
    errno = 0;
    bytes.resize(std::fread(bytes.data(), 1, count, file_));
    // A short read at the end of the file is no failure and sets None; only a stream error takes
    // its reason from errno.
    if (bytes.size() < count) failure_ = std::ferror(file_) ? Failure() : FileFailure::None;
    // Clears the end mark as well as an error, so a later call tries the file again.
    std::clearerr(file_);
    return bytes;
  }

  bool Write(const std::string& bytes) override {
    errno = 0;
    // Flushing here lets a full disk show up in this call's result, not unseen at the close.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() &&
        std::fflush(file_) == 0) {
      return true;
    }
    failure_ = Failure();
    std::clearerr(file_);
    return false;
  }

  bool Seek(long long offset) override {
    errno = 0;
    // The bound is the largest 32-bit long, which is what fseek takes on Windows. An offset
    // outside it never reaches fseek, so errno stays 0 and the failure reads as DeviceError.
    if (offset >= 0 && offset <= 0x7FFFFFFF && std::fseek(file_, long(offset), SEEK_SET) == 0)
      return true;
    failure_ = Failure();
    return false;
  }

  FileFailure LastFailure() const override { return failure_; }

 private:
  // Called after something went wrong, so None would mislead, and NotFound makes no sense for a
  // file already open. Both become DeviceError.
  static FileFailure Failure() {
    FileFailure failure = ErrnoFailure(errno);
    return failure == FileFailure::None || failure == FileFailure::NotFound
               ? FileFailure::DeviceError
               : failure;
  }

  std::FILE* file_;
  FileFailure failure_ = FileFailure::None;
};

}  // namespace

std::unique_ptr<FileSystem> MakeHostFileSystem() { return std::make_unique<StdioFileSystem>(); }

std::string StdioFileSystem::HostPath(const std::string& path) const {
  return mapper_ ? mapper_(path) : path;
}

// For a missing "a/b.txt" the answer is PathNotFound when "a/" is no directory, else NotFound. A
// name without a folder part stays NotFound.
FileFailure StdioFileSystem::FailureOf(int error, const std::string& hostPath) {
  FileFailure failure = ErrnoFailure(error);
  if (failure == FileFailure::NotFound) {
    std::string parent = ParentOf(hostPath);
    if (!parent.empty() && !IsHostDirectory(parent)) return FileFailure::PathNotFound;
  }
  return failure;
}

std::unique_ptr<FileStream> StdioFileSystem::Open(const std::string& path, OpenMode mode) {
  FileFailure ignored;
  return OpenFile(path, mode, ignored);
}

std::unique_ptr<FileStream> StdioFileSystem::OpenFile(const std::string& path, OpenMode mode,
                                                      FileFailure& why) {
  why = FileFailure::None;
  if (path.empty()) {
    why = FileFailure::BadName;
    return nullptr;
  }
  std::string host = HostPath(path);
  // A directory opens under some C libraries; it is no file to read or write.
  if (IsHostDirectory(host)) {
    why = FileFailure::IsDirectory;
    return nullptr;
  }
  const char* how = "rb";
  // True for every mode but Read, also when the file already exists.
  bool creates = mode != OpenMode::Read;
  switch (mode) {
    case OpenMode::Read:
      break;
    case OpenMode::Create:
      how = "wb";
      break;
    case OpenMode::Append:
      how = "ab";
      break;
    case OpenMode::ReadWrite: {
      struct stat info;
      // "r+b" keeps the contents but needs an existing file; "w+b" makes one but would empty a
      // file already there.
      how = stat(host.c_str(), &info) == 0 ? "r+b" : "w+b";
      break;
    }
  }
  errno = 0;
  std::FILE* file = std::fopen(host.c_str(), how);
  if (!file) {
    why = FailureOf(errno, host);
    // A null stream must never come with None, even if fopen left errno at 0.
    if (why == FileFailure::None) why = FileFailure::DeviceError;
    return nullptr;
  }
  // Told at the open, before the caller has written anything through the stream.
  if (creates && changed_) changed_(host);
  return std::make_unique<StdioFileStream>(file);
}

bool StdioFileSystem::Exists(const std::string& path) {
  if (path.empty()) return false;
  struct stat info;
  return stat(HostPath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool StdioFileSystem::DirectoryExists(const std::string& path) {
  return IsHostDirectory(HostPath(path));
}

bool StdioFileSystem::SameFile(const std::string& a, const std::string& b) {
  return SameHostFile(HostPath(a), HostPath(b));
}

bool StdioFileSystem::Delete(const std::string& path) {
  if (path.empty()) return false;
  std::string host = HostPath(path);
  if (std::remove(host.c_str()) != 0) return false;
  if (changed_) changed_(host);
  return true;
}

FileFailure StdioFileSystem::Rename(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return FileFailure::BadName;
  std::string hostFrom = HostPath(from), hostTo = HostPath(to);
  struct stat info;
  // errno is passed on at once, before another call can change it.
  if (stat(hostFrom.c_str(), &info) != 0) return FailureOf(errno, hostFrom);
  // POSIX rename replaces the target silently; Windows refuses. Neither may replace here.
  if (stat(hostTo.c_str(), &info) == 0) return FileFailure::AlreadyExists;
  errno = 0;
  // The source was found just above, so a missing path here is judged by the target's folder.
  if (std::rename(hostFrom.c_str(), hostTo.c_str()) != 0) return FailureOf(errno, hostTo);
  if (changed_) {
    changed_(hostFrom);
    changed_(hostTo);
  }
  return FileFailure::None;
}

FileFailure StdioFileSystem::MakeFolder(const std::string& path) {
  if (path.empty()) return FileFailure::BadName;
  std::string host = HostPath(path);
  errno = 0;
#ifdef _WIN32
  int made = _mkdir(host.c_str());
#else
  // The process's umask takes its bits off these permissions.
  int made = mkdir(host.c_str(), 0777);
#endif
  return made == 0 ? FileFailure::None : FailureOf(errno, host);
}

FileFailure StdioFileSystem::RemoveFolder(const std::string& path) {
  if (path.empty()) return FileFailure::BadName;
  std::string host = HostPath(path);
  // A file is no folder to remove: the path names no folder.
  if (!IsHostDirectory(host)) return FileFailure::PathNotFound;
  errno = 0;
  if (rmdir(host.c_str()) == 0) return FileFailure::None;
  // Some systems say EEXIST for a folder that still holds entries.
  return errno == EEXIST ? FileFailure::NotEmpty : FailureOf(errno, host);
}

long long StdioFileSystem::FileSize(const std::string& path) {
  if (path.empty()) return -1;
  struct stat info;
  if (stat(HostPath(path).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

// Adds to names without clearing it, in the order the system lists the entries. Folders are left
// out, and false means the folder could not be opened.
bool StdioFileSystem::ListFiles(const std::string& folder, std::vector<std::string>& names) {
  std::string host = HostPath(folder.empty() ? std::string(".") : folder);
  DIR* dir = opendir(host.c_str());
  if (!dir) return false;
  std::string prefix = host;
  // The entries are bare names, so stat needs the folder in front; otherwise it would look in the
  // current directory.
  if (prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    // An entry stat cannot follow, such as a link to nothing, is skipped.
    if (stat((prefix + name).c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) names.push_back(name);
  }
  closedir(dir);
  return true;
}

std::string StdioFileSystem::CurrentDirectory() {
  char buffer[4096];
  // Empty when the directory cannot be told or does not fit the buffer.
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

FileFailure StdioFileSystem::ChangeDirectory(const std::string& path) {
  if (path.empty()) return FileFailure::BadName;
  std::string host = HostPath(path);
  if (!IsHostDirectory(host)) return FileFailure::PathNotFound;
  errno = 0;
  // Changes the directory of the whole process, so relative host paths mean something else from
  // here on.
  return chdir(host.c_str()) == 0 ? FileFailure::None : FailureOf(errno, host);
}

}  // namespace gx
