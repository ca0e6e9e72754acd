#pragma once
// Files and folders kept in memory, with the faults a real disk rarely shows on demand: a disk
// that fills, writes that fail, files another process holds. For tests.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/component/file_system.h"

namespace gx {

class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();

  std::unique_ptr<FileStream> Open(const std::string& path, OpenMode mode) override;
  std::unique_ptr<FileStream> OpenFile(const std::string& path, OpenMode mode,
                                       FileFailure& why) override;
  bool Exists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool Delete(const std::string& path) override;
  // Memory has no links: one normal path is one file.
  bool SameFile(const std::string& a, const std::string& b) override {
    return Normal(a) == Normal(b);
  }
  std::string HostPath(const std::string& path) const override { return Normal(path); }
  FileFailure Rename(const std::string& from, const std::string& to) override;
  FileFailure MakeFolder(const std::string& path) override;
  FileFailure RemoveFolder(const std::string& path) override;
  long long FileSize(const std::string& path) override;
  bool ListFiles(const std::string& folder, std::vector<std::string>& names) override;
  std::string CurrentDirectory() override { return current_; }
  FileFailure ChangeDirectory(const std::string& path) override;

  // Paths with '/' between names, relative ones joined to the current folder.
  std::string Normal(const std::string& path) const;

  std::map<std::string, std::string> files;  // by normal path
  std::set<std::string> folders;             // by normal path; "/" is always there
  std::set<std::string> held;                // files another process holds: opening is refused
  long long capacity = -1;                   // bytes all files may hold together; -1: no limit
  bool failWrites = false;                   // every write fails as a device error

 private:
  bool ParentExists(const std::string& normal) const;
  long long UsedBytes() const;
  friend class MemoryFileStream;
  std::string current_ = "/";
};

}  // namespace gx
