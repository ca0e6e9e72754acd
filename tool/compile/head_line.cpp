/*
 * Splits a procedure's head line at blanks into its name and up to four parameters, then turns
 * those parameters into NASM defines for their stack slots. SplitHead tidies the blanks first
 * because Field treats every single blank as a separator.
 */
#include "tool/compile/head_line.h"

#include "tool/compile/line_rules.h"
#include "tool/text.h"

namespace morwick {

namespace {

constexpr int kMaxParameters = 4;

// Each pair of blanks becomes one, so a run of two shrinks to one but a run of three leaves two.
std::string HalveBlankRuns(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    result += text[i];
    if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return result;
}

// Index 0 gives 08 and index 1 gives 12: slots are four bytes apart, above the saved ebp and
// return address.
std::string OffsetText(int index) {
  std::string digits = Decimal(8 + 4 * index);
  return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

// Fields count from 1; a missing field and one between adjacent blanks both come back empty.
std::string Field(const std::string& text, int n) {
  std::size_t start = 0;
  for (int k = 1; k < n; ++k) {
    std::size_t blank = text.find(' ', start);
    if (blank == std::string::npos) return "";
    start = blank + 1;
  }
  std::size_t end = text.find(' ', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

HeadFields SplitHead(const std::string& headLine) {
  std::string head = HalveBlankRuns(CopyTrim(headLine));
  HeadFields fields;
  fields.procName = Field(head, 2);
  for (int k = 3; k < 3 + kMaxParameters; ++k) {
    std::string parameter = Field(head, k);
    if (parameter.empty()) break;
    fields.parameters.push_back(parameter);
  }
  return fields;
}

std::string DefineLines(const std::vector<std::string>& parameters) {
  std::string lines;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    lines += "\n%define " + parameters[i] + " [ebp+" + OffsetText(static_cast<int>(i)) + "]";
  }
  return lines;
}

}  // namespace morwick
