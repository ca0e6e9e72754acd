// coderun INCLUDE ARRAY [ARG1 [ARG2 [ARG3 [ARG4]]]]: runs the machine code of one DefByte array
// of an include the way its wrapper does, through CallWindowProcA with four 32-bit arguments.
// An argument "@buf" passes the address of a zeroed 16-byte buffer. Prints
// "RESULT <signed decimal> <hex>" and, when "@buf" was passed, "BUF <four dwords in decimal>".
// "coderun INCLUDE" alone lists the arrays as "ARRAY <name> <byte count> <declared last index>".
#include <windows.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/wine/machine_code/def_byte_arrays.h"

namespace {

const char kBufferToken[] = "@buf";

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "coderun: %s\n", message.c_str());
  return code;
}

// Decimal or 0x hexadecimal, anything that fits 32 bits signed or unsigned.
bool ParseArgument(const char* text, std::uint32_t& value) {
  errno = 0;
  char* end = nullptr;
  long long parsed = std::strtoll(text, &end, 0);
  if (errno != 0 || end == text || *end != '\0') return false;
  if (parsed < -2147483648LL || parsed > 4294967295LL) return false;
  value = static_cast<std::uint32_t>(parsed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 7) {
    return Fail(2,
                "usage: coderun INCLUDE [ARRAY [ARG1 [ARG2 [ARG3 [ARG4]]]]] (ARG: number or @buf)");
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) return Fail(3, std::string("cannot open ") + argv[1]);
  std::stringstream text;
  text << file.rdbuf();

  std::vector<coderun::DefByteArray> arrays;
  std::string error;
  if (!coderun::ReadDefByteArrays(text.str(), arrays, error)) return Fail(4, error);

  if (argc == 2) {
    for (const coderun::DefByteArray& array : arrays) {
      std::printf("ARRAY %s %u %ld\n", array.name.c_str(),
                  static_cast<unsigned>(array.bytes.size()), array.declaredLast);
    }
    return 0;
  }

  const coderun::DefByteArray* chosen = nullptr;
  for (const coderun::DefByteArray& array : arrays) {
    if (array.name == argv[2]) chosen = &array;
  }
  if (!chosen) return Fail(4, std::string("no DefByte array ") + argv[2]);
  // The include's bounds must match its items, or the wrapper would run a cut or padded array.
  if (chosen->bytes.empty() ||
      static_cast<long>(chosen->bytes.size()) != chosen->declaredLast + 1) {
    return Fail(4, "array " + chosen->name + " declares 0 To " +
                       std::to_string(chosen->declaredLast) + " but holds " +
                       std::to_string(chosen->bytes.size()) + " bytes");
  }

  static std::uint32_t buffer[4];
  std::uint32_t args[4] = {0, 0, 0, 0};
  bool usesBuffer = false;
  for (int i = 0; i < argc - 3; ++i) {
    if (std::strcmp(argv[3 + i], kBufferToken) == 0) {
      args[i] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(buffer));
      usesBuffer = true;
    } else if (!ParseArgument(argv[3 + i], args[i])) {
      return Fail(2, std::string("bad argument ") + argv[3 + i]);
    }
  }

  void* code =
      VirtualAlloc(nullptr, chosen->bytes.size(), MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
  if (!code) return Fail(5, "VirtualAlloc failed");
  std::memcpy(code, chosen->bytes.data(), chosen->bytes.size());
  FlushInstructionCache(GetCurrentProcess(), code, chosen->bytes.size());

  // The include's wrapper: CallAsmProc (ptr, Arg1, Arg2, Arg3, Arg4), an alias of this call.
  LRESULT result = CallWindowProcA(
      reinterpret_cast<WNDPROC>(code), reinterpret_cast<HWND>(static_cast<std::uintptr_t>(args[0])),
      static_cast<UINT>(args[1]), static_cast<WPARAM>(args[2]), static_cast<LPARAM>(args[3]));
  std::uint32_t value = static_cast<std::uint32_t>(result);
  std::printf("RESULT %" PRId32 " 0x%08" PRIX32 "\n", static_cast<std::int32_t>(value), value);
  if (usesBuffer) {
    std::printf("BUF %" PRId32 " %" PRId32 " %" PRId32 " %" PRId32 "\n",
                static_cast<std::int32_t>(buffer[0]), static_cast<std::int32_t>(buffer[1]),
                static_cast<std::int32_t>(buffer[2]), static_cast<std::int32_t>(buffer[3]));
  }
  std::fflush(stdout);
  VirtualFree(code, 0, MEM_RELEASE);
  return 0;
}
