#pragma once
// What the launchers ask of the operating system, so their start-up runs on Win32 or in memory.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/gx_execute_memory.h"

namespace gxlaunch {

// A file opened for reading in binary mode; closed when destroyed.
class LaunchFile {
 public:
  virtual ~LaunchFile() = default;
  virtual bool SeekFromStart(long position) = 0;
  virtual bool SeekFromEnd(long offset) = 0;
  // The current position, or -1.
  virtual long Tell() = 0;
  // Reads size bytes as one item; returns how many bytes arrived.
  virtual std::size_t Read(void* buffer, std::size_t size) = 0;
};

class LaunchPlatform {
 public:
  virtual ~LaunchPlatform() = default;

  // Binds the runtime library by file name, the platform's search deciding where it is found.
  virtual bool LoadRuntimeLibrary(const char* fileName) = 0;
  // The entry point of the library bound last, or null.
  virtual GX_ExecuteMemoryProc FindEntryPoint(const char* name) = 0;
  // The running executable's full file name, zero-terminated within capacity bytes.
  virtual void ModuleFileName(char* buffer, std::size_t capacity) = 0;
  // The first entry of a directory search for path; false when it finds none.
  virtual bool FindFirstEntrySize(const char* path, std::uint32_t& sizeHigh,
                                  std::uint32_t& sizeLow) = 0;
  // Null when the file cannot be opened.
  virtual std::unique_ptr<LaunchFile> OpenForReading(const char* path) = 0;
  virtual const char* CommandLine() = 0;
  virtual void WriteError(const char* text) = 0;
  // Blocks for the image; null when out of memory.
  virtual void* Allocate(std::size_t size, bool zeroed) = 0;
  virtual void Free(void* block) = 0;
};

}  // namespace gxlaunch
