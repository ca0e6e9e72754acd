#include "gxls/text_position.h"

#include <algorithm>
#include <cctype>

namespace gxls {
namespace {

bool IsNameByte(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

std::string LineOf(const std::string& text, int line) {
  if (line < 0) return std::string();
  std::size_t start = 0;
  for (int i = 0; i < line; ++i) {
    start = text.find('\n', start);
    if (start == std::string::npos) return std::string();
    ++start;
  }
  std::size_t end = text.find('\n', start);
  std::string result =
      text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (!result.empty() && result.back() == '\r') result.pop_back();
  return result;
}

Word WordAt(const std::string& lineText, int character) {
  Word word;
  if (character < 0) return word;
  std::size_t at = std::min(static_cast<std::size_t>(character), lineText.size());
  std::size_t start = at, end = at;
  while (start > 0 && IsNameByte(lineText[start - 1])) --start;
  while (end < lineText.size() && IsNameByte(lineText[end])) ++end;
  // '$' ends a name; a name starts with a letter.
  std::size_t dollar = lineText.find('$', start);
  if (dollar != std::string::npos && dollar < end) end = dollar + 1;
  if (start == end || !std::isalpha(static_cast<unsigned char>(lineText[start]))) return word;
  word.text = lineText.substr(start, end - start);
  word.start = int(start);
  word.end = int(end);
  return word;
}

Word FindWord(const std::string& lineText, const std::string& name) {
  Word word{name, 0, 0};
  if (name.empty()) return word;
  for (std::size_t at = 0; at + name.size() <= lineText.size(); ++at) {
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = Lower(lineText[at + i]) == Lower(name[i]);
    bool whole = (at == 0 || !IsNameByte(lineText[at - 1])) &&
                 (at + name.size() == lineText.size() || !IsNameByte(lineText[at + name.size()]));
    if (same && whole) {
      word.start = int(at);
      word.end = int(at + name.size());
      return word;
    }
  }
  return word;
}

int Utf16Length(const std::string& bytes) {
  int units = 0;
  for (unsigned char c : bytes) {
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace gxls
