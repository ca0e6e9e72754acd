// Program data as the loader gets it from a damaged file: bytes either fail to load with a
// reason, or load and run on the in-memory platform without reading or writing outside the
// machine's memory. Each run is bounded: a jump and a time limit, an array limit and an
// allocation budget for memory (past them the run ends as "out of memory"), so no input is a hang
// or an out-of-memory finding merely for asking much.
#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "basic/basic.h"
#include "basic/bytecode.h"
#include "basic/testing/memory_platform.h"
#include "fuzz/fuzz_input.h"

namespace {

// Live bytes handed out by operator new, every form of it, all through malloc.
std::size_t liveBytes = 0;
constexpr std::size_t kAllocationBudget = std::size_t(64) << 20;

void* Allocate(std::size_t size, std::size_t alignment) {
  if (size > kAllocationBudget - liveBytes) return nullptr;
  void* block = alignment <= alignof(std::max_align_t)
                    ? std::malloc(size ? size : 1)
                    : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  if (block) liveBytes += malloc_usable_size(block);
  return block;
}
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* block = Allocate(size, alignment);
  if (!block) throw std::bad_alloc();
  return block;
}
void Free(void* block) noexcept {
  if (!block) return;
  liveBytes -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, std::size_t(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }
void operator delete(void* block, std::align_val_t) noexcept { Free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Free(block); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input is what follows the magic and the version: those the loader checks first, and
  // seeds without them stay valid when a new instruction raises the version.
  std::string bytes = "GXBX";
  for (int shift = 0; shift < 32; shift += 8)
    bytes += char((gxbasic::kBytecodeVersion >> shift) & 0xFF);
  bytes.append(reinterpret_cast<const char*>(data), size);
  std::string whyNot;
  std::shared_ptr<const gxbasic::CompiledProgram> program =
      gxbasic::DeserializeProgram(bytes, whyNot);
  FUZZ_CHECK((program == nullptr) != whyNot.empty());
  if (!program) return 0;
  // What loads stores again as the same bytes: nothing the loader accepts is read loosely.
  FUZZ_CHECK(gxbasic::SerializeProgram(*program) == bytes);
  gxbasic::MemoryPlatform platform;
  gxbasic::RunLimits limits;
  limits.jumps = 20000;
  limits.arrayBytes = std::size_t(32) << 20;
  limits.seconds = 2;  // what the jumps do not count (a string copied each time) still ends
  const int exitCode = gxbasic::RunProgram(*program, platform, {"fuzz.gxb", "one", "two"}, limits);
  // One runtime error ends the run, and says so in its exit code.
  FUZZ_CHECK(platform.errors.size() <= 1);
  FUZZ_CHECK(platform.errors.empty() || exitCode == 1);
  return 0;
}
