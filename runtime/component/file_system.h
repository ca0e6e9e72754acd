#pragma once
// Files as the program names them (Windows paths); each backend maps them to the host.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace gx {

// Read: an existing file. Create: created or emptied. Append: created or kept, writes at its end.
// ReadWrite: read and written anywhere, created when missing, kept otherwise.
enum class OpenMode { Read, Create, Append, ReadWrite };

// Why a file operation failed.
enum class FileFailure {
  None,
  NotFound,       // no such file
  PathNotFound,   // a folder on the way does not exist
  IsDirectory,    // a folder where a file is needed
  AccessDenied,   // the system or another process refuses it
  AlreadyExists,  // the new name is taken
  NotEmpty,       // a folder that still holds entries
  DiskFull,       // the data does not fit
  DeviceError,    // any other failure to read or write
  BadName,        // a name the system does not accept
};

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
  // Written through to the file before it returns true.
  virtual bool Write(const std::string& bytes) = 0;
  // Moves to a byte offset from the start; past the end is allowed (a write there fills the gap).
  virtual bool Seek(long long offset) = 0;
  // Why the last call that failed failed (a short Read included).
  virtual FileFailure LastFailure() const = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Null when the file cannot be opened in that mode.
  virtual std::unique_ptr<FileStream> Open(const std::string& path, OpenMode mode) = 0;
  // The same, saying why it failed; a file that cannot be opened is left as it was.
  virtual std::unique_ptr<FileStream> OpenFile(const std::string& path, OpenMode mode,
                                               FileFailure& why) = 0;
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

  // Renames a file or folder; AlreadyExists when the new name is taken (nothing is replaced).
  virtual FileFailure Rename(const std::string& from, const std::string& to) = 0;
  virtual FileFailure MakeFolder(const std::string& path) = 0;
  // Only an empty folder is removed.
  virtual FileFailure RemoveFolder(const std::string& path) = 0;
  // The size of a file in bytes; -1 when it is no file.
  virtual long long FileSize(const std::string& path) = 0;
  // The names of the files (not folders) in a folder, in no order; false when it cannot be read.
  virtual bool ListFiles(const std::string& folder, std::vector<std::string>& names) = 0;
  virtual std::string CurrentDirectory() = 0;
  virtual FileFailure ChangeDirectory(const std::string& path) = 0;
};

// The host's own file system, program paths taken as host paths (defined by the host backend).
std::unique_ptr<FileSystem> MakeHostFileSystem();

}  // namespace gx
