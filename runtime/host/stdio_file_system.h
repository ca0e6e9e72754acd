#pragma once
// The real file system through C stdio; a path mapper turns program paths into host paths.
#include <functional>
#include <string>

#include "runtime/component/file_system.h"

namespace gx {

using PathMapper = std::function<std::string(const std::string&)>;
// Told the host path of every file this file system created or deleted.
using HostChangeNotice = std::function<void(const std::string& hostPath)>;

class StdioFileSystem : public FileSystem {
 public:
  // Without a mapper, program paths are host paths.
  explicit StdioFileSystem(PathMapper mapper = nullptr, HostChangeNotice changed = nullptr)
      : mapper_(std::move(mapper)), changed_(std::move(changed)) {}

  std::unique_ptr<FileStream> Open(const std::string& path, OpenMode mode) override;
  std::unique_ptr<FileStream> OpenFile(const std::string& path, OpenMode mode,
                                       FileFailure& why) override;
  bool Exists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool Delete(const std::string& path) override;
  bool SameFile(const std::string& a, const std::string& b) override;
  std::string HostPath(const std::string& path) const override;
  FileFailure Rename(const std::string& from, const std::string& to) override;
  FileFailure MakeFolder(const std::string& path) override;
  FileFailure RemoveFolder(const std::string& path) override;
  long long FileSize(const std::string& path) override;
  bool ListFiles(const std::string& folder, std::vector<std::string>& names) override;
  std::string CurrentDirectory() override;
  FileFailure ChangeDirectory(const std::string& path) override;

 private:
  // The failure errno names; a missing file whose folder is missing too is PathNotFound.
  FileFailure FailureOf(int error, const std::string& hostPath);
  PathMapper mapper_;
  HostChangeNotice changed_;
};

}  // namespace gx
