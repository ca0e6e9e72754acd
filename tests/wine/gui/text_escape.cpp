/*
 * Turns any bytes into one line of printable ASCII and back again. Each backslash is doubled on
 * the way out, so one in the escaped text always begins an escape and the original bytes, nulls
 * included, can be restored.
 */
#include "tests/wine/gui/text_escape.h"

#include <cstdio>

namespace gxui {

std::string Escape(const std::string& raw) {
  std::string out;
  // Unsigned, so that bytes from 0x80 up compare above 0x7E and print as two digits: 0xE9 becomes
  // \xE9.
  for (unsigned char c : raw) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c > 0x7E) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out.push_back(text[i]);
      continue;
    }
    char next = text[i + 1];
    if (next == '\\' || next == 't' || next == 'r' || next == 'n') {
      out.push_back(next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : '\\');
      // For \x41 at the start of a four-character text, i + 3 is 3 and still inside, so both
      // digits are there and give 'A'. With fewer than two hex digits the text is kept as written.
      ++i;
    } else if (next == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 &&
               HexDigit(text[i + 3]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3])));
      i += 3;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace gxui
