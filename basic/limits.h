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
// A string a constant expression folds to.
constexpr std::size_t kMaxConstantStringBytes = std::size_t(16) << 20;

}  // namespace gxbasic
