#pragma once
// Standard input read line by line through C stdio, for the console platforms.
#include <cstdio>
#include <string>

namespace gxbasic {

// The next line of input without its LF or CR LF, NUL bytes kept; false at the end of the input.
inline bool ReadStdioLine(std::FILE* input, std::string& line) {
  line.clear();
  int c = std::getc(input);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line.push_back(char(c));
    c = std::getc(input);
  }
  if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

inline bool StdioAtEnd(std::FILE* input) {
  int c = std::getc(input);
  if (c == EOF) return true;
  std::ungetc(c, input);
  return false;
}

}  // namespace gxbasic
