/*
 * Turns include text into arrays with a line-by-line scan that is either outside an array or
 * inside one. Outside, lines that do not begin with a DefByte head are skipped; a head starts a
 * new entry, and the lines after it go to the item parser until a lone closing brace. The first
 * malformed line ends the scan with its line number in the message.
 */
#include "tests/wine/machine_code/def_byte_arrays.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace coderun {
namespace {

std::string Trim(const std::string& line) {
  std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  std::size_t last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

bool StartsWith(const std::string& text, const std::string& head) {
  // Text shorter than head compares unequal, so short and empty lines need no length check.
  return text.compare(0, head.size(), head) == 0;
}

// "DefByte NAME (0 To n) = _" gives NAME and n.
bool ParseHead(const std::string& line, DefByteArray& array) {
  std::istringstream in(line);
  std::string keyword, name, open, to, last;
  if (!(in >> keyword >> name >> open >> to >> last)) return false;
  // The stream splits at blanks, so "(0 To 13)" must arrive as "(0", "To" and "13)"; what follows,
  // such as "= _", is not read.
  if (open != "(0" || to != "To" || last.empty() || last.back() != ')') return false;
  last.pop_back();
  char* end = nullptr;
  long value = std::strtol(last.c_str(), &end, 10);
  if (last.empty() || *end != '\0') return false;
  array.name = name;
  array.declaredLast = value;
  return true;
}

// Appends the "&Hxx" items of one byte line; anything else but separators is an error.
bool ParseItems(const std::string& line, std::vector<std::uint8_t>& bytes) {
  std::size_t at = 0;
  while (at < line.size()) {
    char c = line[at];
    // The opening brace and the line continuation count as separators, so the "{ _" line passes
    // without adding bytes.
    if (c == ' ' || c == ',' || c == '_' || c == '{' || c == '\t') {
      ++at;
      continue;
    }
    if (line.compare(at, 2, "&H") != 0) return false;
    at += 2;
    std::size_t digits = 0;
    unsigned value = 0;
    while (at < line.size() && std::isxdigit(static_cast<unsigned char>(line[at]))) {
      char d = static_cast<char>(std::toupper(static_cast<unsigned char>(line[at])));
      value = value * 16 + static_cast<unsigned>(d <= '9' ? d - '0' : d - 'A' + 10);
      ++at;
      ++digits;
    }
    // One or two digits keep value within a byte: &H1F gives 1, then 1 * 16 + 15 = 31.
    if (digits == 0 || digits > 2) return false;
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return true;
}

}  // namespace

bool ReadDefByteArrays(const std::string& text, std::vector<DefByteArray>& arrays,
                       std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  // Points into arrays, which stays valid because nothing is pushed until the closing brace has
  // reset it.
  DefByteArray* open = nullptr;
  while (std::getline(in, raw)) {
    ++lineNumber;
    std::string line = Trim(raw);
    if (open) {
      if (line == "}") {
        open = nullptr;
      } else if (!ParseItems(line, open->bytes)) {
        error = "bad byte line " + std::to_string(lineNumber) + ": " + line;
        return false;
      }
      continue;
    }
    if (!StartsWith(line, "DefByte ")) continue;
    DefByteArray array;
    if (!ParseHead(line, array)) {
      error = "bad DefByte line " + std::to_string(lineNumber) + ": " + line;
      return false;
    }
    arrays.push_back(array);
    open = &arrays.back();
  }
  if (open) {
    error = "no closing } for " + open->name;
    return false;
  }
  return true;
}

}  // namespace coderun
