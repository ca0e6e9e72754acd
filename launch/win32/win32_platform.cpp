/*
 * Serves the launch platform's calls with kernel32 and C streams. The windowed launcher first
 * loads the runtime library and looks up its entry point, which needs the handle kept in runtime_;
 * the path, size and file calls then lead it to its own image. OpenForReading hands out a
 * StdioFile that closes its stream on destruction.
 */
#include "launch/win32/win32_platform.h"

#include <cstdio>
#include <cstdlib>

namespace gxlaunch {

namespace {

class StdioFile : public LaunchFile {
 public:
  explicit StdioFile(std::FILE* file) : file_(file) {}
  ~StdioFile() override { std::fclose(file_); }
  bool SeekFromStart(long position) override { return std::fseek(file_, position, SEEK_SET) == 0; }
  bool SeekFromEnd(long offset) override { return std::fseek(file_, offset, SEEK_END) == 0; }
  long Tell() override { return std::ftell(file_); }
  std::size_t Read(void* buffer, std::size_t size) override {
    if (size == 0) return 0;
    // One item of size bytes: it arrives whole or not at all.
    return std::fread(buffer, size, 1, file_) == 1 ? size : 0;
  }

 private:
  std::FILE* file_;
};

}  // namespace

bool Win32Platform::LoadRuntimeLibrary(const char* fileName) {
  runtime_ = LoadLibraryA(fileName);
  return runtime_ != nullptr;
}

GX_ExecuteMemoryProc Win32Platform::FindEntryPoint(const char* name) {
  if (!runtime_) return nullptr;
  return reinterpret_cast<GX_ExecuteMemoryProc>(
      reinterpret_cast<void*>(GetProcAddress(runtime_, name)));
}

void Win32Platform::ModuleFileName(char* buffer, std::size_t capacity) {
  // capacity must be at least 1. A name cut at capacity 260 gives 260, and the terminator goes to
  // index 259; a failed call gives 0 and so an empty string.
  DWORD got = GetModuleFileNameA(GetModuleHandleA(nullptr), buffer, static_cast<DWORD>(capacity));
  // Older systems leave a cut name unterminated.
  if (got >= capacity) got = static_cast<DWORD>(capacity - 1);
  buffer[got] = 0;
}

// Leaves both halves untouched on failure. A file of 4 GiB + 100 bytes gives sizeHigh 1 and
// sizeLow 100.
bool Win32Platform::FindFirstEntrySize(const char* path, std::uint32_t& sizeHigh,
                                       std::uint32_t& sizeLow) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  sizeHigh = found.nFileSizeHigh;
  sizeLow = found.nFileSizeLow;
  FindClose(search);
  return true;
}

std::unique_ptr<LaunchFile> Win32Platform::OpenForReading(const char* path) {
  // Binary mode keeps offsets equal to the file's bytes; text mode would change line ends and
  // could stop at a Ctrl-Z.
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return nullptr;
  return std::make_unique<StdioFile>(file);
}

const char* Win32Platform::CommandLine() { return GetCommandLineA(); }

void Win32Platform::WriteError(const char* text) {
  std::fputs(text, stderr);
  std::fflush(stderr);
}

void* Win32Platform::Allocate(std::size_t size, bool zeroed) {
  // malloc(0) may return null, so asking for one byte leaves null to mean failure alone.
  if (size == 0) size = 1;
  return zeroed ? std::calloc(1, size) : std::malloc(size);
}

void Win32Platform::Free(void* block) { std::free(block); }

}  // namespace gxlaunch
