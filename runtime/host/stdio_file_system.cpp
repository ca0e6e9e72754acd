#include "runtime/host/stdio_file_system.h"

#include <sys/stat.h>

#include <cstdio>

#include "runtime/host/file_identity.h"

namespace gx {
namespace {

class StdioFileStream : public FileStream {
 public:
  explicit StdioFileStream(std::FILE* file) : file_(file) {}
  ~StdioFileStream() override { std::fclose(file_); }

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
    std::ungetc(c, file_);
    return false;
  }

  long long Size() override {
    long here = std::ftell(file_);
    if (std::fseek(file_, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return size;
  }

  std::string Read(std::size_t count) override {
    std::string bytes(count, '\0');
    bytes.resize(std::fread(bytes.data(), 1, count, file_));
    return bytes;
  }

  bool Write(const std::string& bytes) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() &&
           std::fflush(file_) == 0;
  }

 private:
  std::FILE* file_;
};

}  // namespace

std::string StdioFileSystem::HostPath(const std::string& path) const {
  return mapper_ ? mapper_(path) : path;
}

std::unique_ptr<FileStream> StdioFileSystem::Open(const std::string& path, OpenMode mode) {
  if (path.empty()) return nullptr;
  std::string host = HostPath(path);
  if (mode == OpenMode::Read) {
    // A directory opens under some C libraries; it is no file to read.
    struct stat info;
    if (stat(host.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return nullptr;
  }
  std::FILE* file = std::fopen(host.c_str(), mode == OpenMode::Read ? "rb" : "wb");
  if (!file) return nullptr;
  if (mode == OpenMode::Create && changed_) changed_(host);
  return std::make_unique<StdioFileStream>(file);
}

bool StdioFileSystem::Exists(const std::string& path) {
  if (path.empty()) return false;
  struct stat info;
  return stat(HostPath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool StdioFileSystem::DirectoryExists(const std::string& path) {
  std::string host = HostPath(path);
  // stat refuses "dir\" on Windows; a drive's root keeps its separator.
  while (host.size() > 1 && (host.back() == '/' || host.back() == '\\') &&
         !(host.size() == 3 && host[1] == ':')) {
    host.pop_back();
  }
  struct stat info;
  return !host.empty() && stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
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

}  // namespace gx
