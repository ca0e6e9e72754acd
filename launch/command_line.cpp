/*
 * Cuts single tokens out of a command line and offers the bounded compare and copy used on them. A
 * token is found by scanning the line from its start each time, so nothing is kept between calls.
 */
#include "launch/command_line.h"

#include <cstring>

namespace gxlaunch {

namespace {

bool IsWhitespace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

}  // namespace

char* CommandLineToken(ScratchRing& ring, const char* commandLine, int n) {
  const char* at = commandLine;
  const char* begin = at;
  const char* end = at;
  // Past the last token begin and end both rest on the terminating zero, which yields the empty
  // string.
  for (int i = 0; i <= n; ++i) {
    while (IsWhitespace(static_cast<unsigned char>(*at))) ++at;
    begin = at;
    if (*at == '"') {
      // A closing quote ends the token right after it, whatever follows.
      ++at;
      while (*at && *at != '"') ++at;
      if (*at == '"') ++at;
    } else {
      // Only the space ends an unquoted token; tabs and quotes belong to it.
      while (*at && *at != ' ') ++at;
    }
    end = at;
  }
  if (begin < end && *begin == '"') {
    ++begin;
    // An unclosed quote loses only its opening mark. For a lone quote begin has already reached
    // end, and the check keeps end from moving before it.
    if (begin < end && end[-1] == '"') --end;
  }
  int length = static_cast<int>(end - begin);
  char* token = ring.ScratchString(length + 1);
  if (!token) return nullptr;
  std::memcpy(token, begin, static_cast<std::size_t>(length));
  return token;
}

int CompareStrings(const char* a, const char* b) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
  while (*x == *y && *x) {
    ++x;
    ++y;
  }
  // Equal here means both strings ended together.
  if (*x == *y) return 0;
  return *x < *y ? -1 : 1;
}

char* CopyString(char* destination, const char* source, std::size_t capacity) {
  if (capacity == 0) return destination;
  std::size_t i = 0;
  for (; i + 1 < capacity && source[i]; ++i) destination[i] = source[i];
  destination[i] = 0;
  return destination;
}

}  // namespace gxlaunch
