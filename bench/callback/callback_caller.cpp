// callbackcaller.dll: what an EnumWindows-style caller does, count times: call a __stdcall
// callback of two arguments and go on with its result. CallMany calls it directly,
// CallManyThroughWindows through CallWindowProcA (a window procedure's road, with four
// arguments); AddTwoCallback and AddTwoOfFourCallback are the C++ callbacks to compare the
// GX BASIC ones with.
#include <windows.h>

#include <cstdint>

using TwoArguments = std::uint32_t(__stdcall*)(std::uint32_t, std::uint32_t);

extern "C" {

__declspec(dllexport) std::uint32_t __stdcall AddTwoCallback(std::uint32_t a, std::uint32_t b) {
  return a + b;
}

// As a window procedure: four arguments, the second and third added.
__declspec(dllexport) std::uint32_t
    __stdcall AddTwoOfFourCallback(std::uint32_t, std::uint32_t b, std::uint32_t c, std::uint32_t) {
  return b + c;
}

__declspec(dllexport) std::uint32_t __stdcall CallMany(TwoArguments callback, std::int32_t count) {
  std::uint32_t sum = 0;
  for (std::int32_t i = 0; i < count; ++i) sum += callback(static_cast<std::uint32_t>(i), 1);
  return sum;
}

__declspec(dllexport) std::uint32_t
    __stdcall CallManyThroughWindows(WNDPROC callback, std::int32_t count) {
  std::uint32_t sum = 0;
  // Above 0x10000: wine would turn a smaller first argument into a window handle.
  for (std::int32_t i = 0; i < count; ++i) {
    sum += static_cast<std::uint32_t>(
        CallWindowProcA(callback, reinterpret_cast<HWND>(0x20000), static_cast<UINT>(i), 1, 0));
  }
  return sum;
}
}
