/*
 * Search, split and join over byte strings whose lengths must stay within kMaxTextBytes.
 * ReplaceAll and JoinText work out the size of the result first, throw if it is too long, then
 * reserve once and append. SplitText takes its reservation from CountParts, so both have to step
 * over separators in the same way. No state is kept between calls, and bytes of value 0 are
 * ordinary content.
 */
#include "basic/text_library.h"

#include <stdexcept>

#include "runtime/text/windows_1252.h"

namespace gxbasic {
namespace {

// Callers whose real size might overflow size_t pass kMaxTextBytes + 1 just to raise this error.
void CheckLength(std::size_t bytes) {
  if (bytes > kMaxTextBytes) throw std::length_error("text longer than a Long can count");
}

}  // namespace

// find must not be empty: the search would then not advance and the loop would not end.
std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& with) {
  std::size_t count = 0;
  for (std::size_t at = text.find(find); at != std::string::npos;
       at = text.find(find, at + find.size()))
    ++count;
  if (count == 0) return text;
  // The size is known before any byte is copied, so a flood of replacements fails at once.
  std::size_t size = text.size() - count * find.size();
  // Dividing the room left avoids computing count * with.size(), which could wrap around and pass
  // as a small size.
  if (with.size() > 0 && count > (kMaxTextBytes - size) / with.size())
    CheckLength(kMaxTextBytes + 1);
  size += count * with.size();
  std::string result;
  result.reserve(size);
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string::npos;
       at = text.find(find, at + find.size())) {
    result.append(text, from, at - from).append(with);
    from = at + find.size();
  }
  // The tail after the last match; "aaa" with "aa" replaced by "b" appends "b", then this "a".
  result.append(text, from, std::string::npos);
  return result;
}

std::int32_t FindLast(const std::string& text, const std::string& find, std::int32_t start) {
  std::size_t last = std::size_t(start) > text.size() ? text.size() : std::size_t(start);
  if (find.size() > last) return find.empty() ? std::int32_t(last) : 0;
  // rfind limits where a match starts, so the length of find is taken off to make it end by last.
  // For "bc" in "abcabc" with start 5 the limit is 3, the match is at index 1 and the result is 2.
  std::size_t at = text.rfind(find, last - find.size());
  if (find.empty()) return std::int32_t(last);
  return at == std::string::npos ? 0 : std::int32_t(at + 1);
}

std::size_t CountParts(const std::string& text, const std::string& separator) {
  if (text.empty()) return 0;
  std::size_t parts = 1;
  for (std::size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, at + separator.size()))
    ++parts;
  return parts;
}

std::vector<std::string> SplitText(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  parts.reserve(CountParts(text, separator));
  std::size_t from = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, from)) {
    parts.emplace_back(text, from, at - from);
    from = at + separator.size();
  }
  // What follows the last separator is a part even when empty, so "," gives two empty parts.
  parts.emplace_back(text, from, std::string::npos);
  return parts;
}

std::string JoinText(const std::vector<std::string>& parts, const std::string& separator) {
  std::size_t size = 0;
  for (const std::string& part : parts) {
    size += part.size();
    // Checking after each part keeps size within the limit, so the subtraction below cannot wrap.
    CheckLength(size);
  }
  // With no parts, parts.size() - 1 would wrap to a huge count.
  if (!parts.empty()) {
    if (separator.size() > 0 && parts.size() - 1 > (kMaxTextBytes - size) / separator.size())
      CheckLength(kMaxTextBytes + 1);
    size += (parts.size() - 1) * separator.size();
  }
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) text += separator;
    text += parts[i];
  }
  return text;
}

std::string UpperWindows1252(std::string text) { return gx::UpperCaseWindows1252(std::move(text)); }

std::string LowerWindows1252(std::string text) { return gx::LowerCaseWindows1252(std::move(text)); }

}  // namespace gxbasic
