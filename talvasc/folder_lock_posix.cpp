// POSIX: flock on the folder, opened without being passed on to the assembler.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "talvasc/folder_lock.h"

namespace talvasc {

namespace {

// The folder (or source) open; closing it lets go of its lock.
class HeldFolder : public FolderLock {
 public:
  explicit HeldFolder(int descriptor) : descriptor_(descriptor) {}
  ~HeldFolder() override { close(descriptor_); }

 private:
  int descriptor_;
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool Flock(int descriptor, int operation) {
  while (flock(descriptor, operation) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<FolderLock> LockSourceFolder(const std::string& sourcePath,
                                             const std::function<void()>& waiting,
                                             std::string& why) {
  const std::string folder = FolderOf(sourcePath);
  int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be searched but not listed cannot be opened: the source stands for it
  // then, which keeps two runs of that source apart.
  const std::string& locked = descriptor >= 0 ? folder : sourcePath;
  if (descriptor < 0) descriptor = open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    why = "cannot open " + locked + " to lock it: " + std::strerror(errno);
    return nullptr;
  }
  if (!Flock(descriptor, LOCK_EX | LOCK_NB)) {
    if (errno == EWOULDBLOCK) {
      waiting();
      if (Flock(descriptor, LOCK_EX)) return std::make_unique<HeldFolder>(descriptor);
    }
    // A file system without locks (some network and FUSE ones) cannot keep two runs apart, but
    // a run alone there is as right as anywhere: it goes on without the lock.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL)
      return std::make_unique<HeldFolder>(descriptor);
    why = "cannot lock " + locked + ": " + std::strerror(errno);
    close(descriptor);
    return nullptr;
  }
  return std::make_unique<HeldFolder>(descriptor);
}

}  // namespace talvasc
