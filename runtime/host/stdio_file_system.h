#pragma once
// The real file system through C stdio; a path mapper turns program paths into host paths.
#include <functional>
#include <string>

#include "runtime/component/file_system.h"

namespace gx {

using PathMapper = std::function<std::string(const std::string&)>;

class StdioFileSystem : public FileSystem {
 public:
  // Without a mapper, program paths are host paths.
  explicit StdioFileSystem(PathMapper mapper = nullptr) : mapper_(std::move(mapper)) {}

  std::unique_ptr<FileStream> Open(const std::string& path, OpenMode mode) override;
  bool Exists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool Delete(const std::string& path) override;
  std::string HostPath(const std::string& path) const override;

 private:
  PathMapper mapper_;
};

}  // namespace gx
