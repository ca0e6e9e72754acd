/*
 * Reads a whole file into memory up to a byte limit, through three small wrappers that hide the
 * difference between Windows and POSIX calls. ReadRegularFile opens the file, checks what was
 * opened, gathers chunks in a local string and hands it over at the end, so the caller's string is
 * unchanged unless the outcome is Read.
 */
#include "basic/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace gxbasic {
namespace {

#if defined(_WIN32)
// Binary mode stops the C library from turning CR LF into LF and from ending at a Ctrl-Z.
int OpenForReading(const std::string& path) { return _open(path.c_str(), _O_RDONLY | _O_BINARY); }
long long ReadSome(int fd, char* into, unsigned size) { return _read(fd, into, size); }
void Close(int fd) { _close(fd); }
#else
// Without O_NONBLOCK, opening a pipe with no writer would wait for one forever.
int OpenForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}
long long ReadSome(int fd, char* into, unsigned size) { return read(fd, into, size); }
void Close(int fd) { close(fd); }
#endif

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  if (path.empty() || path.find('\0') != std::string::npos) return FileRead::NotReadable;
  const int fd = OpenForReading(path);
  if (fd < 0) return FileRead::NotReadable;
  struct stat info;
  FileRead outcome = FileRead::Read;
  // Asks the open descriptor, not the path, so the check concerns the very file that is read even
  // if the name changes meanwhile.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    outcome = FileRead::NotReadable;
  } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    outcome = FileRead::TooLarge;
  } else {
    std::string read;
    read.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    long long got;
    // A file that grows while it is read stops at the limit all the same.
    while ((got = ReadSome(fd, chunk, sizeof chunk)) > 0) {
      if (read.size() + static_cast<std::size_t>(got) > maxBytes) {
        outcome = FileRead::TooLarge;
        break;
      }
      read.append(chunk, static_cast<std::size_t>(got));
    }
    // After a stop at the limit got is still positive, so TooLarge is kept.
    if (got < 0) outcome = FileRead::NotReadable;
    if (outcome == FileRead::Read) bytes = std::move(read);
  }
  Close(fd);
  return outcome;
}

}  // namespace gxbasic
