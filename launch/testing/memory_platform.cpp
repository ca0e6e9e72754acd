/*
 * Plays the operating system for the launcher tests: files are strings in a map, blocks come from
 * malloc and are tracked by owner, and the entry point just copies what it is given. That entry
 * point is a plain function with no platform object at hand, so its call list, result and switch
 * are function-local statics shared by all platforms. Failures are arranged through public fields,
 * and paths and library names are logged before success is decided.
 */
#include "launch/testing/memory_platform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace gxlaunch {

namespace {

int GX_STDCALL RecordingEntry(const unsigned char* data, int size, char** argv, int argc) {
  EntryCall call;
  const char* bytes = reinterpret_cast<const char*>(data);
  // The launcher frees the block once this call returns, so the bytes are copied, not pointed to.
  call.block.assign(bytes, static_cast<std::size_t>(size));
  // This reads 256 bytes beyond the image, so the switch may be on only when the launcher
  // allocated them.
  if (MemoryPlatform::RecordAfter()) call.after.assign(bytes + size, 256);
  call.argc = argc;
  for (int i = 0; i < argc; ++i) call.argv.push_back(argv[i]);
  // The windowed store holds 200 entries and the vector starts at its second one.
  if (argc < 199) call.endIsNull = argv[argc] == nullptr;
  MemoryPlatform::Calls().push_back(call);
  return MemoryPlatform::EntryResult();
}

class MemoryFile : public LaunchFile {
 public:
  MemoryFile(const std::string& bytes, std::size_t readLimit)
      : bytes_(bytes), readLimit_(readLimit) {}
  bool SeekFromStart(long position) override { return SeekTo(position); }
  bool SeekFromEnd(long offset) override {
    // The offset is added to the size: in a 100-byte file, 0 gives position 100 and -4 gives 96.
    return SeekTo(static_cast<long>(bytes_.size()) + offset);
  }
  long Tell() override { return position_; }
  std::size_t Read(void* buffer, std::size_t size) override {
    if (size > readLimit_) return 0;
    // Past the end, as a seek may leave it, nothing is left to read.
    if (static_cast<std::size_t>(position_) > bytes_.size()) return 0;
    std::size_t left = bytes_.size() - static_cast<std::size_t>(position_);
    // A read is all or nothing: 20 bytes asked for at position 90 of 100 return 0 and leave the
    // position where it was.
    if (size > left) return 0;
    std::memcpy(buffer, bytes_.data() + position_, size);
    position_ += static_cast<long>(size);
    return size;
  }

 private:
  bool SeekTo(long position) {
    // A refused seek keeps the old position, so position_ is never negative and can be cast to an
    // unsigned size.
    if (position < 0) return false;
    position_ = position;
    return true;
  }
  std::string bytes_;
  std::size_t readLimit_;
  long position_ = 0;
};

}  // namespace

std::vector<EntryCall>& MemoryPlatform::Calls() {
  static std::vector<EntryCall> calls;
  return calls;
}

bool& MemoryPlatform::RecordAfter() {
  static bool recordAfter = false;
  return recordAfter;
}

int& MemoryPlatform::EntryResult() {
  static int result = 0;
  return result;
}

bool MemoryPlatform::LoadRuntimeLibrary(const char* fileName) {
  loadedLibraries.push_back(fileName);
  return libraryPresent;
}

GX_ExecuteMemoryProc MemoryPlatform::FindEntryPoint(const char* name) {
  if (!entryPresent || std::string(name) != GX_ENTRY_POINT_NAME) return nullptr;
  return RecordingEntry;
}

void MemoryPlatform::ModuleFileName(char* buffer, std::size_t capacity) {
  // A long name is cut to leave room for the zero; capacity must be at least 1.
  std::size_t length = std::min(moduleName.size(), capacity - 1);
  std::memcpy(buffer, moduleName.data(), length);
  buffer[length] = 0;
}

bool MemoryPlatform::FindFirstEntrySize(const char* path, std::uint32_t& sizeHigh,
                                        std::uint32_t& sizeLow) {
  // A forced size wins over the real one and needs no file, so a test can report a huge file
  // without holding it.
  auto forced = searchSizes.find(path);
  if (forced != searchSizes.end()) {
    sizeHigh = forced->second.first;
    sizeLow = forced->second.second;
    return true;
  }
  auto file = files.find(path);
  if (file == files.end()) return false;
  sizeHigh = 0;
  sizeLow = static_cast<std::uint32_t>(file->second.size());
  return true;
}

std::unique_ptr<LaunchFile> MemoryPlatform::OpenForReading(const char* path) {
  // Failed attempts are logged too, which lets a test see the fallback from one name to the next.
  openedPaths.push_back(path);
  auto file = files.find(path);
  if (file == files.end()) return nullptr;
  // Such a file is still found by the directory search, though it cannot be opened.
  if (std::find(unopenable.begin(), unopenable.end(), path) != unopenable.end()) return nullptr;
  return std::make_unique<MemoryFile>(file->second, readLimit);
}

void* MemoryPlatform::Allocate(std::size_t size, bool zeroed) {
  if (size >= allocationLimit) return nullptr;
  // Unzeroed blocks are filled with garbage so that relying on zeroes shows.
  void* block = std::malloc(size ? size : 1);
  std::memset(block, zeroed ? 0 : 0xA5, size);
  // Ownership here frees a leaked block along with the platform, while liveBlocks still shows the
  // leak.
  blocks_.emplace_back(block);
  ++liveBlocks;
  return block;
}

void MemoryPlatform::Free(void* block) {
  auto found = std::find_if(blocks_.begin(), blocks_.end(),
                            [block](const auto& owned) { return owned.get() == block; });
  // An unknown pointer, or one already freed, changes nothing, so the count cannot drop below
  // zero.
  if (found == blocks_.end()) return;
  blocks_.erase(found);
  --liveBlocks;
}

}  // namespace gxlaunch
