/*
 * Declares the LaunchPlatform that both launcher mains create and pass to their start-up code.
 * LoadRuntimeLibrary must succeed before FindEntryPoint can find anything.
 */
#pragma once
// The launchers' platform on Win32: kernel32 services and the C library's file streams.
#include <windows.h>

#include "launch/launch_platform.h"

namespace gxlaunch {

class Win32Platform : public LaunchPlatform {
 public:
  bool LoadRuntimeLibrary(const char* fileName) override;
  GX_ExecuteMemoryProc FindEntryPoint(const char* name) override;
  void ModuleFileName(char* buffer, std::size_t capacity) override;
  bool FindFirstEntrySize(const char* path, std::uint32_t& sizeHigh,
                          std::uint32_t& sizeLow) override;
  std::unique_ptr<LaunchFile> OpenForReading(const char* path) override;
  const char* CommandLine() override;
  void WriteError(const char* text) override;
  void* Allocate(std::size_t size, bool zeroed) override;
  void Free(void* block) override;

 private:
  // Null until a load succeeds; a failed load sets it back to null.
  HMODULE runtime_ = nullptr;
};

}  // namespace gxlaunch
