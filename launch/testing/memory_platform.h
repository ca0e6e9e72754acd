#pragma once
// An in-memory launch platform: files, module name, command line and failures set up by a test.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "launch/launch_platform.h"

namespace gxlaunch {

// What one call of the entry point received, copied while the call ran.
struct EntryCall {
  std::string block;
  std::string after;  // the 256 bytes behind the block, where the launcher provides them
  std::vector<std::string> argv;
  int argc = 0;
  bool endIsNull = false;  // argv[argc], where the vector has room for it
};

class MemoryPlatform : public LaunchPlatform {
 public:
  // The entry point handed out by FindEntryPoint records into Calls().
  static std::vector<EntryCall>& Calls();
  // Whether recorded calls include the 256 bytes after the block (windowed launcher only).
  static bool& RecordAfter();
  // What the recording entry point returns (0 unless a test sets it).
  static int& EntryResult();

  bool libraryPresent = true;
  bool entryPresent = true;
  std::string moduleName = "C:\\Programs\\tool.exe";
  std::string commandLine = "tool.exe";
  std::map<std::string, std::string> files;
  // Sizes the directory search reports instead of the real ones, as {high, low}.
  std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> searchSizes;
  std::vector<std::string> unopenable;
  // Reads of more than this many bytes come back short.
  std::size_t readLimit = static_cast<std::size_t>(-1);
  // Allocations of at least this many bytes fail.
  std::size_t allocationLimit = static_cast<std::size_t>(-1);

  std::string errors;
  std::vector<std::string> loadedLibraries;
  std::vector<std::string> openedPaths;
  int liveBlocks = 0;

  MemoryPlatform() = default;
  // Each block has one owner: a copy would free them twice. A move hands them over, so a test
  // can start afresh with platform = MemoryPlatform().
  MemoryPlatform(const MemoryPlatform&) = delete;
  MemoryPlatform& operator=(const MemoryPlatform&) = delete;
  MemoryPlatform(MemoryPlatform&&) = default;
  MemoryPlatform& operator=(MemoryPlatform&&) = default;
  ~MemoryPlatform() override = default;

  bool LoadRuntimeLibrary(const char* fileName) override;
  GX_ExecuteMemoryProc FindEntryPoint(const char* name) override;
  void ModuleFileName(char* buffer, std::size_t capacity) override;
  bool FindFirstEntrySize(const char* path, std::uint32_t& sizeHigh,
                          std::uint32_t& sizeLow) override;
  std::unique_ptr<LaunchFile> OpenForReading(const char* path) override;
  const char* CommandLine() override { return commandLine.c_str(); }
  void WriteError(const char* text) override { errors += text; }
  void* Allocate(std::size_t size, bool zeroed) override;
  void Free(void* block) override;

 private:
  struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
  };
  std::vector<std::unique_ptr<void, FreeBlock>> blocks_;
};

static_assert(!std::is_copy_constructible_v<MemoryPlatform> &&
              !std::is_copy_assignable_v<MemoryPlatform>);

}  // namespace gxlaunch
