#pragma once
// Calls a __stdcall function with 32-bit arguments behind an exception frame of its own, so a
// callee that faults or leaves the stack unbalanced is reported instead of ending the process.
#include <cstdint>

extern "C" {

// What the call gave; exceptionCode and stackDelta only for the failures.
struct GxNativeCallResult {
  std::uint32_t value;          // EAX after a normal return
  std::uint32_t exceptionCode;  // the exception raised inside the callee
  std::int32_t stackDelta;      // bytes the callee popped beyond (+) or short of (-) its arguments
};

enum GxNativeCallStatus {
  kGxNativeCallOk = 0,
  kGxNativeCallUnbalanced = 1,
  kGxNativeCallFault = 2
};

// Pushes args[count - 1] first and args[0] last, calls address and restores the stack and the
// callee-saved registers whatever the callee did to them. Returns a GxNativeCallStatus.
int GxNativeCall(void* address, const std::uint32_t* args, int count, GxNativeCallResult* result);
}

namespace gxwin {

// Arguments beyond this are refused before anything is pushed: the thunk's stack stays small.
constexpr int kMaxNativeArguments = 64;

}  // namespace gxwin
