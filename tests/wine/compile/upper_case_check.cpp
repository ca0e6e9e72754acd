// uppercasecheck.exe: talvasc's upper-casing under Windows against the code page 1252 table, byte
// by byte, and whether it needed USER32. Prints "code page N", "differing: ..." and "user32: ...".
#include <windows.h>

#include <cstdio>
#include <string>

#include "runtime/text/windows_1252.h"
#include "talvasc/ansi_upper_case.h"

int main() {
  std::string differing;
  for (int byte = 1; byte < 256; ++byte) {
    std::string one(1, static_cast<char>(byte));
    if (talvasc::AnsiUpperCase(one) != gx::UpperCaseWindows1252(one)) {
      differing += " " + std::to_string(byte);
    }
  }
  std::printf("code page %u\n", GetACP());
  std::printf("differing:%s\n", differing.empty() ? " none" : differing.c_str());
  std::printf("user32: %s\n", GetModuleHandleA("user32.dll") ? "loaded" : "not loaded");
  return 0;
}
