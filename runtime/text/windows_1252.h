#pragma once
// Changing case in the Windows-1252 code page, as Windows does it there: the headless backend's
// rule, and the pure text functions' (the Win32 backend asks Windows for its own code page).
#include <string>

namespace gx {

inline char UpperCaseWindows1252(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 0x20);
  // The accented small letters, all but the division sign and ÿ, sit 0x20 above their capitals.
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);
  switch (byte) {
    case 0x9A:  // š
      return static_cast<char>(0x8A);
    case 0x9C:  // œ
      return static_cast<char>(0x8C);
    case 0x9E:  // ž
      return static_cast<char>(0x8E);
    case 0xFF:  // ÿ
      return static_cast<char>(0x9F);
    default:  // ß and µ have no capital in the code page
      return c;
  }
}

inline std::string UpperCaseWindows1252(std::string text) {
  for (char& c : text) c = UpperCaseWindows1252(c);
  return text;
}

inline char LowerCaseWindows1252(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte + 0x20);
  // The accented capitals, all but the multiplication sign, sit 0x20 below their small letters.
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<char>(byte + 0x20);
  switch (byte) {
    case 0x8A:  // Š
      return static_cast<char>(0x9A);
    case 0x8C:  // Œ
      return static_cast<char>(0x9C);
    case 0x8E:  // Ž
      return static_cast<char>(0x9E);
    case 0x9F:  // Ÿ
      return static_cast<char>(0xFF);
    default:
      return c;
  }
}

inline std::string LowerCaseWindows1252(std::string text) {
  for (char& c : text) c = LowerCaseWindows1252(c);
  return text;
}

}  // namespace gx
