#pragma once
// The sizes a program may reach: one set, so that what the compiler accepts the loader accepts,
// and what damaged program data claims is bounded before anything is allocated for it.
#include <cstddef>
#include <cstdint>

namespace gxbasic {

// A program file or an include, read whole.
constexpr std::size_t kMaxSourceFileBytes = std::size_t(256) << 20;
// Numeric or string slots of one frame: a procedure's variables and temporaries.
constexpr std::int32_t kMaxFrameSlots = 1 << 20;
// Elements of one array.
constexpr std::int64_t kMaxArrayElements = 16777216;
// Calls in progress at once.
constexpr int kMaxCallDepth = 10000;
// Numeric slots, and string slots, of all frames in progress (64 MB each): deep recursion of
// large frames meets this as an error at the call that passes it.
constexpr std::size_t kMaxStackSlots = std::size_t(8) << 20;
constexpr std::size_t kMaxStackStringSlots = std::size_t(2) << 20;
// Bytes of all arrays alive at once (elements and bookkeeping), within what a 32-bit process can
// spare: damaged program data that declares arrays in a loop meets it as an error.
constexpr std::size_t kMaxArrayMemoryBytes = std::size_t(1) << 30;
// A string a constant expression folds to.
constexpr std::size_t kMaxConstantStringBytes = std::size_t(16) << 20;

}  // namespace gxbasic
