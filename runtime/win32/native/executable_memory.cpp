#include "runtime/win32/native/executable_memory.h"

#include "runtime/win32/windows_api.h"

namespace gxwin {

void* AllocateExecutableBlock(std::size_t bytes) {
  // VirtualAlloc hands out whole pages, zeroed by the system.
  return VirtualAlloc(nullptr, bytes == 0 ? 1 : bytes, MEM_COMMIT | MEM_RESERVE,
                      PAGE_EXECUTE_READWRITE);
}

void FreeExecutableBlock(void* block) {
  if (block) VirtualFree(block, 0, MEM_RELEASE);
}

}  // namespace gxwin
