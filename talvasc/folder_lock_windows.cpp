// Windows: a folder cannot be locked as a file can, so the lock is a named mutex whose name is
// the folder's identity (volume serial number and file index): every path to the folder, a
// short name or another case, names the same mutex. A holder that ends leaves it abandoned,
// which the next one takes as free.
#include <windows.h>

#include <cstdio>

#include "talvasc/folder_lock.h"

namespace talvasc {

namespace {

class MutexOfFolder : public FolderLock {
 public:
  explicit MutexOfFolder(HANDLE mutex) : mutex_(mutex) {}
  ~MutexOfFolder() override {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }

 private:
  HANDLE mutex_;
};

std::string Failure(const std::string& what) {
  return what + " (error " + std::to_string(GetLastError()) + ")";
}

}  // namespace

std::unique_ptr<FolderLock> LockSourceFolder(const std::string& sourcePath,
                                             const std::function<void()>& waiting,
                                             std::string& why) {
  char full[MAX_PATH * 4];
  char* fileName = nullptr;
  const DWORD length = GetFullPathNameA(sourcePath.c_str(), sizeof full, full, &fileName);
  if (length == 0 || length >= sizeof full || !fileName) {
    why = Failure("cannot find the folder of " + sourcePath);
    return nullptr;
  }
  const std::string folder(full, fileName);
  HANDLE handle = CreateFileA(folder.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION identity;
  const bool known =
      handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &identity);
  if (!known) {
    why = Failure("cannot tell which folder " + folder + " is");
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    return nullptr;
  }
  CloseHandle(handle);
  char name[64];
  std::snprintf(name, sizeof name, "Local\\talvasc-folder-%08lx-%08lx%08lx",
                static_cast<unsigned long>(identity.dwVolumeSerialNumber),
                static_cast<unsigned long>(identity.nFileIndexHigh),
                static_cast<unsigned long>(identity.nFileIndexLow));
  HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
  if (!mutex) {
    why = Failure("cannot lock " + folder);
    return nullptr;
  }
  DWORD waited = WaitForSingleObject(mutex, 0);
  if (waited == WAIT_TIMEOUT) {
    waiting();
    waited = WaitForSingleObject(mutex, INFINITE);
  }
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    why = Failure("cannot lock " + folder);
    CloseHandle(mutex);
    return nullptr;
  }
  return std::make_unique<MutexOfFolder>(mutex);
}

}  // namespace talvasc
