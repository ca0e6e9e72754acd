#pragma once
// Blocks the processor may execute: zero-filled, read-write-execute, never moved. Small blocks
// share pages (the system hands out whole 64 KiB regions), so many small DefByte arrays, or a
// procedure's local one at every call, cost neither a system call nor a region each.
#include <cstddef>

namespace gxwin {

// Null when the system refuses. A zero-byte request still gives a distinct block. bytes at Free
// is the size asked for at Allocate.
void* AllocateExecutableBlock(std::size_t bytes);
void FreeExecutableBlock(void* block, std::size_t bytes);

}  // namespace gxwin
