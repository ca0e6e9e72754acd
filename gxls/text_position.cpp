/*
 * Turns an editor's line and column into text and names of a document, and names back into places
 * on a line. LineOf scans the text from its start on each call, while LineIndex notes the line
 * starts once and cuts lines out directly; the two must agree on every line number. WordAt works
 * on one such line: it converts the column to a byte, widens it to a name and converts the start
 * back. FindWord goes from a name to its place and stays in bytes.
 */
#include "gxls/text_position.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace gxls {
namespace {

bool IsNameByte(char c) {
  // std::isalnum is undefined for negative values, which a plain char holds for UTF-8 bytes where
  // char is signed.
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

namespace {

// The byte where UTF-16 unit `character` of lineText begins (the end when past it).
std::size_t ByteOfUtf16(const std::string& lineText, int character) {
  std::size_t at = 0;
  for (int units = 0; at < lineText.size() && units < character;) {
    unsigned char lead = static_cast<unsigned char>(lineText[at]);
    // A lead byte of F0 or more stands for a surrogate pair. A column between its two halves
    // therefore lands after the whole character, never inside its bytes.
    units += lead >= 0xF0 ? 2 : 1;
    ++at;
    while (at < lineText.size() && (static_cast<unsigned char>(lineText[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

}  // namespace

LineIndex::LineIndex(std::string text) : text_(std::move(text)) {
  starts_.push_back(0);
  for (std::size_t at = text_.find('\n'); at != std::string::npos; at = text_.find('\n', at + 1))
    starts_.push_back(at + 1);
}

std::string LineIndex::Line(int line) const {
  if (line < 0 || std::size_t(line) >= starts_.size()) return std::string();
  std::size_t start = starts_[std::size_t(line)];
  std::size_t end =
      std::size_t(line) + 1 < starts_.size() ? starts_[std::size_t(line) + 1] - 1 : text_.size();
  if (end > start && text_[end - 1] == '\r') --end;
  return text_.substr(start, end - start);
}

Word WordAt(const std::string& lineText, int character) {
  Word word;
  if (character < 0) return word;
  std::size_t at = ByteOfUtf16(lineText, character);
  std::size_t start = at, end = at;
  while (start > 0 && IsNameByte(lineText[start - 1])) --start;
  while (end < lineText.size() && IsNameByte(lineText[end])) ++end;
  // '$' ends a name; a name starts with a letter.
  std::size_t dollar = lineText.find('$', start);
  // The widening accepts '$' anywhere, so "a$b" is first taken whole and then cut to "a$".
  if (dollar != std::string::npos && dollar < end) end = dollar + 1;
  if (start == end || !std::isalpha(static_cast<unsigned char>(lineText[start]))) return word;
  word.text = lineText.substr(start, end - start);
  word.start = Utf16Length(lineText.substr(0, start));
  word.end = word.start + int(end - start);
  return word;
}

Word FindWord(const std::string& lineText, const std::string& name) {
  Word word{name, 0, 0};
  if (name.empty()) return word;
  // Written as a sum because the sizes are unsigned: a difference would wrap when the name is
  // longer than the line.
  for (std::size_t at = 0; at + name.size() <= lineText.size(); ++at) {
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = Lower(lineText[at + i]) == Lower(name[i]);
    // Searching "DefInt counter, count" for "count" passes over byte 7, where an 'e' follows, and
    // stops at 16.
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
