/*
 * Puts a carriage return before each line feed, so an existing CR LF becomes CR CR LF.
 */
#include "tool/compile/crlf.h"

namespace morwick {

std::string LfToCrLf(const std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

}  // namespace morwick
