#pragma once
// Blocks the processor may execute: zero-filled, read-write-execute, never moved.
#include <cstddef>

namespace gxwin {

// Null when the system refuses. A zero-byte request still gives a distinct block.
void* AllocateExecutableBlock(std::size_t bytes);
void FreeExecutableBlock(void* block);

}  // namespace gxwin
