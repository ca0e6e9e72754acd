#pragma once
// One talvasc compile at a time in a folder. A procedure's NASM source, binary and error file are
// named after the procedure alone, in the source's folder: two runs there at once (one source
// twice from a parallel build, or two sources that share a procedure name) would delete and
// rewrite each other's files while the assembler reads them, and leave an include of pieces.
// The lock belongs to the folder itself, found by its identity, and the system lets go of it
// when the process ends, however it ends.
#include <functional>
#include <memory>
#include <string>

namespace talvasc {

class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

// Waits until no other talvasc holds the lock of the folder that holds sourcePath (as the user
// gave it), then holds it for as long as the result lives; waiting is called first when it has
// to wait. Null, with why filled in, when it cannot be taken.
std::unique_ptr<FolderLock> LockSourceFolder(const std::string& sourcePath,
                                             const std::function<void()>& waiting,
                                             std::string& why);

}  // namespace talvasc
