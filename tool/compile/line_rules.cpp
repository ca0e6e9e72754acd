/*
 * Sorts source lines into heads, ends and body by their first characters. ClassifyLine looks at
 * column one only, so StripIndentation has to run first for indented lines to count.
 */
#include "tool/compile/line_rules.h"

#include "tool/text.h"

namespace morwick {

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

bool StartsWithKeyword(const std::string& line, const std::string& keyword) {
  // substr stops at the line's end, so a line shorter than the keyword simply compares unequal.
  return UpperCaseCp1252(line.substr(0, keyword.size())) == keyword;
}

}  // namespace

std::string StripIndentation(const std::string& rawLine) {
  std::size_t first = 0;
  while (first < rawLine.size() && IsBlankOrTab(rawLine[first])) ++first;
  return rawLine.substr(first);
}

std::string CopyTrim(const std::string& line) {
  std::size_t end = line.size();
  while (end > 0 && IsBlankOrTab(line[end - 1])) --end;
  return line.substr(0, end);
}

LineKind ClassifyLine(const std::string& classifiedLine) {
  if (StartsWithKeyword(classifiedLine, "SUB ")) return LineKind::SubHead;
  if (StartsWithKeyword(classifiedLine, "FUNCTION ")) return LineKind::FunctionHead;
  // No blank is required after these, so "END SUB ; done" and "END SUBS" match too.
  if (StartsWithKeyword(classifiedLine, "END SUB") ||
      StartsWithKeyword(classifiedLine, "END FUNCTION")) {
    return LineKind::EndLine;
  }
  return LineKind::Body;
}

}  // namespace morwick
