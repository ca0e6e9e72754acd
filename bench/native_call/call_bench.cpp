// callbench.exe [CALLS]: the cost of one call into include-style machine code, three ways:
// C++ through CallWindowProcA (what a compiled caller pays), the guarded thunk through
// CallWindowProcA (what a GX BASIC CallAsmProc pays below the interpreter), and the thunk
// straight into the code. Prints "NAME NS_PER_CALL CHECKSUM" lines.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/win32/native/executable_memory.h"
#include "runtime/win32/native/native_call.h"

namespace {

// Function AddTwo (a, b): mov eax, [esp+4]; add eax, [esp+8]; ret 16, as the include's
// procedures remove their four stack arguments.
const unsigned char kAddTwo[] = {0x8B, 0x44, 0x24, 0x04, 0x03, 0x44, 0x24, 0x08, 0xC2, 0x10, 0x00};

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Call>
void Measure(const char* name, long calls, Call call) {
  std::uint32_t checksum = 0;
  for (long i = 0; i < calls / 10; ++i) checksum += call(static_cast<std::uint32_t>(i));
  double start = Now();
  for (long i = 0; i < calls; ++i) checksum += call(static_cast<std::uint32_t>(i));
  double elapsed = Now() - start;
  std::printf("%s %.1f %u\n", name, elapsed * 1e9 / static_cast<double>(calls), checksum);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  long calls = argc > 1 ? std::atol(argv[1]) : 1000000;
  void* code = gxwin::AllocateExecutableBlock(sizeof kAddTwo);
  if (!code) return 1;
  std::memcpy(code, kAddTwo, sizeof kAddTwo);
  auto procedure = reinterpret_cast<WNDPROC>(code);
  void* callWindowProc =
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "CallWindowProcA"));
  // Above 0x10000: wine would turn a smaller first argument into a window handle.
  const std::uint32_t first = 0x20000;

  Measure("cpp_callwindowproc", calls, [&](std::uint32_t i) {
    return static_cast<std::uint32_t>(CallWindowProcA(
        procedure, reinterpret_cast<HWND>(static_cast<std::uintptr_t>(first)), i, 0, 0));
  });
  Measure("thunk_callwindowproc", calls, [&](std::uint32_t i) {
    std::uint32_t args[5] = {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(code)),
                             first, i, 0, 0};
    GxNativeCallResult result;
    GxNativeCall(callWindowProc, args, 5, &result);
    return result.value;
  });
  Measure("thunk_direct", calls, [&](std::uint32_t i) {
    std::uint32_t args[4] = {first, i, 0, 0};
    GxNativeCallResult result;
    GxNativeCall(code, args, 4, &result);
    return result.value;
  });
  gxwin::FreeExecutableBlock(code, sizeof kAddTwo);
  return 0;
}
