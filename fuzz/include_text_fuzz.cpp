// The include section of a procedure: its DefByte array, read back as a BASIC reader would
// (continuation lines joined, items split at commas), holds exactly the machine code bytes.
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "tool/compile/include_text.h"

namespace {

std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The statement that starts at the line beginning with head, its " _" continuations joined.
bool JoinedStatement(const std::string& text, const std::string& head, std::string& statement) {
  std::size_t at = text.find("\n" + head);
  if (at == std::string::npos) return false;
  ++at;
  statement.clear();
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, " _") == 0) {
      statement += line.substr(0, line.size() - 2) + " ";
    } else {
      statement += line;
      return true;
    }
  }
  return false;
}

// The values of "DefByte name (0 To last) = { items }"; false when it does not read.
bool ReadDefByte(const std::string& statement, const std::string& arrayName,
                 std::vector<int>& values, long& last) {
  std::string start = "DefByte " + arrayName + " (0 To ";
  if (statement.compare(0, start.size(), start) != 0) return false;
  std::size_t close = statement.find(')', start.size());
  if (close == std::string::npos) return false;
  last = std::stol(statement.substr(start.size(), close - start.size()));
  std::size_t open = statement.find('{', close);
  std::size_t end = statement.rfind('}');
  if (open == std::string::npos || end == std::string::npos || end < open) return false;
  std::string items = statement.substr(open + 1, end - open - 1);
  std::size_t from = 0;
  while (from <= items.size()) {
    std::size_t comma = items.find(',', from);
    if (comma == std::string::npos) comma = items.size();
    std::string item = Trimmed(items.substr(from, comma - from));
    if (item.size() < 3 || item.size() > 4 || item.compare(0, 2, "&H") != 0) return false;
    int value = 0;
    for (std::size_t i = 2; i < item.size(); ++i) {
      int digit = HexDigit(item[i]);
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    if (item.size() == 4 && item[2] == '0') return false;  // no leading zeros
    values.push_back(value);
    from = comma + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gxfuzz::FuzzInput input(data, size);
  // A name as the compile accepts them: a letter, then letters, digits and '_'.
  static const char kNameTail[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
  std::string name(1, static_cast<char>('a' + input.NextByte() % 26));
  for (int length = input.NextByte() % 12; length > 0; --length)
    name += kNameTail[input.NextByte() % (sizeof kNameTail - 1)];
  std::uint8_t shape = input.NextByte();
  bool isFunction = shape & 1;
  int paramCount = (shape >> 1) % 5;
  std::string bytes = input.Rest();
  if (bytes.empty()) return 0;

  std::string section = morwick::IncludeSection(name, isFunction, paramCount, bytes);
  std::string statement;
  FUZZ_CHECK(JoinedStatement(section, "DefByte ", statement));
  std::vector<int> values;
  long last = -1;
  FUZZ_CHECK(ReadDefByte(statement, morwick::ArrayName(name), values, last));
  FUZZ_CHECK(last == static_cast<long>(bytes.size()) - 1);
  FUZZ_CHECK(values.size() == bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i)
    FUZZ_CHECK(values[i] == static_cast<unsigned char>(bytes[i]));
  return 0;
}
