/*
 * A disk modelled as a map from normal path to bytes and a set of folder paths; the operations
 * normalise their paths before looking anything up. Streams hold no bytes of their own, just a
 * path and a position, and go back to the owner's map on each call. Two streams on one file
 * therefore see each other's writes, and the file system must outlive its streams.
 */
#include "basic/testing/memory_file_system.h"

#include <algorithm>

namespace gx {

class MemoryFileStream : public FileStream {
 public:
  MemoryFileStream(MemoryFileSystem& owner, std::string path, bool append)
      : owner_(owner), path_(std::move(path)), append_(append) {}

  // Splits at line feeds and drops one carriage return before them: "A\r\nB" gives "A" and moves
  // to position 3, then gives "B" and stops at 4. A line feed at the very end adds no empty last
  // line.
  bool ReadLine(std::string& line) override {
    const std::string& bytes = Bytes();
    if (position_ >= bytes.size()) return false;
    std::size_t end = bytes.find('\n', position_);
    if (end == std::string::npos) end = bytes.size();
    line = bytes.substr(position_, end - position_);
    // Without a closing line feed, end + 1 would lie one past the size.
    position_ = std::min(bytes.size(), end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  bool AtEnd() override { return position_ >= Bytes().size(); }
  long long Size() override { return static_cast<long long>(Bytes().size()); }
  std::string Read(std::size_t count) override {
    const std::string& bytes = Bytes();
    failure_ = FileFailure::None;
    // Seek may have gone past the end, where substr would throw. An empty result with failure None
    // means end of file.
    if (position_ >= bytes.size()) return std::string();
    std::string piece = bytes.substr(position_, count);
    position_ += piece.size();
    return piece;
  }
  bool Write(const std::string& bytes) override {
    std::string& file = owner_.files[path_];
    // Append mode goes to the current end before each write, whatever Seek or another stream did
    // since the last one.
    if (append_) position_ = file.size();
    if (owner_.failWrites) return Fail(FileFailure::DeviceError);
    std::size_t end = position_ + bytes.size();
    // Overwritten bytes cost no space: writing 5 bytes at position 8 of a 10-byte file ends at 13
    // and grows it by 3.
    long long growth = end > file.size() ? static_cast<long long>(end - file.size()) : 0;
    if (owner_.capacity >= 0 && owner_.UsedBytes() + growth > owner_.capacity) {
      // What fits is written, as a real disk does.
      long long room = owner_.capacity - owner_.UsedBytes();
      // The free room plus the bytes that can be overwritten in place. With capacity 12 and that
      // 10-byte file alone on the disk, room is 2 and 2 bytes lie past position 8, so 4 of the 5
      // are written and the file ends at 12. The max covers a capacity set below what is already
      // used.
      std::size_t fits =
          std::min(bytes.size(), std::size_t(std::max(0LL, room)) +
                                     (file.size() - std::min(file.size(), position_)));
      if (file.size() < position_ + fits) file.resize(position_ + fits, '\0');
      file.replace(position_, fits, bytes, 0, fits);
      position_ += fits;
      return Fail(FileFailure::DiskFull);
    }
    // Fills any gap left by a seek past the end with zero bytes; replace would throw if the
    // position lay beyond the size.
    if (file.size() < end) file.resize(end, '\0');
    file.replace(position_, bytes.size(), bytes);
    position_ = end;
    return true;
  }
  // A position past the end is accepted: reads there return nothing, and the file grows only when
  // something is written.
  bool Seek(long long offset) override {
    if (offset < 0) return Fail(FileFailure::DeviceError);
    position_ = std::size_t(offset);
    return true;
  }
  FileFailure LastFailure() const override { return failure_; }

 private:
  const std::string& Bytes() { return owner_.files[path_]; }
  bool Fail(FileFailure failure) {
    failure_ = failure;
    return false;
  }

  MemoryFileSystem& owner_;
  std::string path_;
  bool append_;
  std::size_t position_ = 0;
  FileFailure failure_ = FileFailure::None;
};

MemoryFileSystem::MemoryFileSystem() { folders.insert("/"); }

// With "/work" as the current folder, "..\a\.\b.txt" becomes "/work/../a/./b.txt" and then
// "/a/b.txt". A ".." at the root stays there, and doubled or trailing slashes vanish as empty
// parts. A drive letter is an ordinary name, and letter case is kept, so names differing in case
// are different files.
std::string MemoryFileSystem::Normal(const std::string& path) const {
  std::string joined = path;
  std::replace(joined.begin(), joined.end(), '\\', '/');
  if (joined.empty() || joined[0] != '/') joined = current_ + (current_ == "/" ? "" : "/") + joined;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    std::string part = joined.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string normal;
  for (const std::string& part : parts) normal += "/" + part;
  return normal.empty() ? "/" : normal;
}

// Expects a path from Normal, which has a leading slash. A slash at 0 means the parent is the
// root, whose key is "/" and not the empty string.
bool MemoryFileSystem::ParentExists(const std::string& normal) const {
  std::size_t slash = normal.rfind('/');
  return folders.count(slash == 0 ? "/" : normal.substr(0, slash)) != 0;
}

long long MemoryFileSystem::UsedBytes() const {
  long long used = 0;
  for (const auto& file : files) used += static_cast<long long>(file.second.size());
  return used;
}

std::unique_ptr<FileStream> MemoryFileSystem::Open(const std::string& path, OpenMode mode) {
  FileFailure ignored;
  return OpenFile(path, mode, ignored);
}

std::unique_ptr<FileStream> MemoryFileSystem::OpenFile(const std::string& path, OpenMode mode,
                                                       FileFailure& why) {
  why = FileFailure::None;
  std::string normal = Normal(path);
  // The first matching test decides the reason. The raw path is tested for emptiness because
  // Normal turns an empty one into the current folder, which would be reported as IsDirectory.
  if (path.empty())
    why = FileFailure::BadName;
  else if (folders.count(normal))
    why = FileFailure::IsDirectory;
  else if (!ParentExists(normal))
    why = FileFailure::PathNotFound;
  else if (held.count(normal))
    why = FileFailure::AccessDenied;
  else if (mode == OpenMode::Read && !files.count(normal))
    why = FileFailure::NotFound;
  if (why != FileFailure::None) return nullptr;
  if (mode == OpenMode::Create) files[normal].clear();
  // Indexing creates an empty file when there is none and leaves existing bytes alone; a missing
  // file in Read mode was already refused above.
  files[normal];
  return std::make_unique<MemoryFileStream>(*this, normal, mode == OpenMode::Append);
}

bool MemoryFileSystem::Exists(const std::string& path) { return files.count(Normal(path)) != 0; }

bool MemoryFileSystem::DirectoryExists(const std::string& path) {
  return folders.count(Normal(path)) != 0;
}

// Also false for a missing file and for a folder, since folders have no entry in files.
bool MemoryFileSystem::Delete(const std::string& path) {
  std::string normal = Normal(path);
  if (held.count(normal)) return false;
  return files.erase(normal) != 0;
}

FileFailure MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  std::string source = Normal(from), target = Normal(to);
  if (!files.count(source) && !folders.count(source))
    return ParentExists(source) ? FileFailure::NotFound : FileFailure::PathNotFound;
  // This also refuses renaming something to its own name.
  if (files.count(target) || folders.count(target)) return FileFailure::AlreadyExists;
  if (!ParentExists(target)) return FileFailure::PathNotFound;
  if (held.count(source)) return FileFailure::AccessDenied;
  if (files.count(source)) {
    files[target] = std::move(files[source]);
    files.erase(source);
  } else {
    folders.erase(source);
    folders.insert(target);
  }
  return FileFailure::None;
}

FileFailure MemoryFileSystem::MakeFolder(const std::string& path) {
  std::string normal = Normal(path);
  if (files.count(normal) || folders.count(normal)) return FileFailure::AlreadyExists;
  if (!ParentExists(normal)) return FileFailure::PathNotFound;
  folders.insert(normal);
  return FileFailure::None;
}

FileFailure MemoryFileSystem::RemoveFolder(const std::string& path) {
  std::string normal = Normal(path);
  if (!folders.count(normal) || normal == "/") return FileFailure::PathNotFound;
  // The closing slash keeps a sibling out: "/ab/x" does not count as inside "/a".
  std::string inside = normal + "/";
  for (const auto& file : files)
    if (file.first.compare(0, inside.size(), inside) == 0) return FileFailure::NotEmpty;
  for (const std::string& folder : folders)
    if (folder.compare(0, inside.size(), inside) == 0) return FileFailure::NotEmpty;
  folders.erase(normal);
  return FileFailure::None;
}

// A folder gives -1 just as a missing file does; an empty file gives 0.
long long MemoryFileSystem::FileSize(const std::string& path) {
  auto found = files.find(Normal(path));
  return found == files.end() ? -1 : static_cast<long long>(found->second.size());
}

// Appends to names without clearing it, in the map's sorted order. Subfolders are not listed.
bool MemoryFileSystem::ListFiles(const std::string& folder, std::vector<std::string>& names) {
  std::string normal = Normal(folder.empty() ? std::string(".") : folder);
  if (!folders.count(normal)) return false;
  std::string inside = normal == "/" ? "/" : normal + "/";
  for (const auto& file : files) {
    // A further slash after the prefix means a deeper file: for "/a", "/a/b.txt" is listed and
    // "/a/c/d.txt" is not.
    if (file.first.compare(0, inside.size(), inside) == 0 &&
        file.first.find('/', inside.size()) == std::string::npos) {
      names.push_back(file.first.substr(inside.size()));
    }
  }
  return true;
}

FileFailure MemoryFileSystem::ChangeDirectory(const std::string& path) {
  std::string normal = Normal(path);
  if (!folders.count(normal)) return FileFailure::PathNotFound;
  current_ = normal;
  return FileFailure::None;
}

}  // namespace gx
