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
  bool Exists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool Delete(const std::string& path) override;
  bool SameFile(const std::string& a, const std::string& b) override;
  std::string HostPath(const std::string& path) const override;

 private:
  PathMapper mapper_;
  HostChangeNotice changed_;
};

}  // namespace gx
