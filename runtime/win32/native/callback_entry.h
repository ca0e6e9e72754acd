#pragma once
// Entry points that native code calls as __stdcall functions of 32-bit arguments, each leading
// into a C++ function: the counterpart of the native-call thunk, for callbacks.
#include <cstdint>

namespace gxwin {

// Runs the callback: args points at the argument words as the caller pushed them (args[0] the
// first). Its result is the entry's EAX. It must not let an exception escape: the frames
// between the entry and the one who called it belong to foreign code.
using CallbackFunction = std::uint32_t (*)(void* data, const std::uint32_t* args);

// At most this many arguments: the entry's `ret` pops 4 bytes each.
constexpr int kMaxCallbackArguments = 16;

// A piece of executable code that, called with argumentCount arguments, runs function(data,
// args) and returns its value with `ret 4*argumentCount`. Null when the count is outside 0 to
// kMaxCallbackArguments or no executable memory is left. It stays valid until FreeCallbackEntry.
void* CreateCallbackEntry(CallbackFunction function, void* data, int argumentCount);
void FreeCallbackEntry(void* entry);

}  // namespace gxwin
