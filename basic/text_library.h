#pragma once
// The text functions over whole strings: Replace$, InStrRev, Split, Join$, AnsiUpper$/AnsiLower$.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gxbasic {

// Longer texts would have a length that no Long holds; producing one throws std::length_error.
constexpr std::size_t kMaxTextBytes = 2147483647;

// Every occurrence of find (not empty), left to right, replaced by with.
std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& with);

// The position (from 1) of the last find that lies within the first start bytes (start clipped to
// the text's length), or 0. An empty find is found at that start.
std::int32_t FindLast(const std::string& text, const std::string& find, std::int32_t start);

// How many parts SplitText gives: 0 for "", else one more than the separators (not empty).
std::size_t CountParts(const std::string& text, const std::string& separator);
std::vector<std::string> SplitText(const std::string& text, const std::string& separator);

std::string JoinText(const std::vector<std::string>& parts, const std::string& separator);

// Case in the Windows-1252 code page, as Windows changes it there.
std::string UpperWindows1252(std::string text);
std::string LowerWindows1252(std::string text);

}  // namespace gxbasic
