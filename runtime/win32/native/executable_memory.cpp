#include "runtime/win32/native/executable_memory.h"

#include <cstring>

#include "runtime/win32/windows_api.h"

namespace gxwin {
namespace {

// Size classes of 16 bytes to 32 KiB, carved from 256 KiB chunks; larger blocks are regions of
// their own and go back to the system when freed.
constexpr std::size_t kSmallestClass = 16;
constexpr int kClassCount = 12;
constexpr std::size_t kLargestClass = kSmallestClass << (kClassCount - 1);
constexpr std::size_t kChunkBytes = 256 * 1024;

void* SystemBlock(std::size_t bytes) {
  // Zeroed by the system.
  return VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
}

int ClassOf(std::size_t bytes) {
  int index = 0;
  for (std::size_t size = kSmallestClass; size < bytes; size <<= 1) ++index;
  return index;
}

class SmallBlocks {
 public:
  SmallBlocks() { InitializeCriticalSection(&section_); }

  void* Allocate(std::size_t bytes) {
    int index = ClassOf(bytes);
    std::size_t size = kSmallestClass << index;
    EnterCriticalSection(&section_);
    void* block = freeLists_[index];
    if (block) {
      freeLists_[index] = *static_cast<void**>(block);
      std::memset(block, 0, size);
    } else {
      if (chunkLeft_ < size) {
        // The rest of the old chunk stays unused: chunks are never given back.
        chunk_ = static_cast<unsigned char*>(SystemBlock(kChunkBytes));
        chunkLeft_ = chunk_ ? kChunkBytes : 0;
      }
      if (chunk_) {
        block = chunk_;
        chunk_ += size;
        chunkLeft_ -= size;
      }
    }
    LeaveCriticalSection(&section_);
    return block;
  }

  void Free(void* block, std::size_t bytes) {
    int index = ClassOf(bytes);
    EnterCriticalSection(&section_);
    *static_cast<void**>(block) = freeLists_[index];
    freeLists_[index] = block;
    LeaveCriticalSection(&section_);
  }

 private:
  CRITICAL_SECTION section_;
  void* freeLists_[kClassCount] = {};
  unsigned char* chunk_ = nullptr;
  std::size_t chunkLeft_ = 0;
};

// Lives until the process ends: blocks may be freed while static objects are destroyed.
SmallBlocks& Pool() {
  static SmallBlocks* pool = new SmallBlocks;
  return *pool;
}

}  // namespace

void* AllocateExecutableBlock(std::size_t bytes) {
  if (bytes > kLargestClass) return SystemBlock(bytes);
  return Pool().Allocate(bytes);
}

void FreeExecutableBlock(void* block, std::size_t bytes) {
  if (!block) return;
  if (bytes > kLargestClass) {
    VirtualFree(block, 0, MEM_RELEASE);
  } else {
    Pool().Free(block, bytes);
  }
}

}  // namespace gxwin
