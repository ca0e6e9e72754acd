// Talvas line rules: the classification step and the copy trim each remove only their blanks and
// are idempotent; a line's kind follows from its first letters alone; the head split gives a name
// and at most four parameters, none holding a blank.
#include <cctype>
#include <string>

#include "fuzz/fuzz_input.h"
#include "tool/compile/head_line.h"
#include "tool/compile/line_rules.h"
#include "tool/compile/procedure_names.h"

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

bool StartsWithUpperCased(const std::string& line, const std::string& keyword) {
  if (line.size() < keyword.size()) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(line[i])) != keyword[i]) return false;
  return true;
}

morwick::LineKind ModelKind(const std::string& line) {
  if (StartsWithUpperCased(line, "SUB ")) return morwick::LineKind::SubHead;
  if (StartsWithUpperCased(line, "FUNCTION ")) return morwick::LineKind::FunctionHead;
  if (StartsWithUpperCased(line, "END SUB") || StartsWithUpperCased(line, "END FUNCTION"))
    return morwick::LineKind::EndLine;
  return morwick::LineKind::Body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string raw(reinterpret_cast<const char*>(data), size);

  std::string step = morwick::StripIndentation(raw);
  FUZZ_CHECK(step.empty() || !Blank(step.front()));
  FUZZ_CHECK(raw.size() >= step.size() &&
             raw.compare(raw.size() - step.size(), step.size(), step) == 0);
  for (std::size_t i = 0; i < raw.size() - step.size(); ++i) FUZZ_CHECK(Blank(raw[i]));
  FUZZ_CHECK(morwick::StripIndentation(step) == step);

  std::string trimmed = morwick::CopyTrim(raw);
  FUZZ_CHECK(trimmed.empty() || !Blank(trimmed.back()));
  FUZZ_CHECK(raw.compare(0, trimmed.size(), trimmed) == 0);
  for (std::size_t i = trimmed.size(); i < raw.size(); ++i) FUZZ_CHECK(Blank(raw[i]));
  FUZZ_CHECK(morwick::CopyTrim(trimmed) == trimmed);

  FUZZ_CHECK(morwick::ClassifyLine(step) == ModelKind(step));

  morwick::HeadFields head = morwick::SplitHead(raw);
  FUZZ_CHECK(head.parameters.size() <= 4);
  FUZZ_CHECK(head.procName.find(' ') == std::string::npos);
  for (const std::string& parameter : head.parameters)
    FUZZ_CHECK(!parameter.empty() && parameter.find(' ') == std::string::npos);
  std::string defines = morwick::DefineLines(head.parameters);
  std::size_t lines = 0;
  for (char c : defines) lines += c == '\n';
  std::size_t parameterLineEnds = 0;
  for (const std::string& parameter : head.parameters)
    for (char c : parameter) parameterLineEnds += c == '\n';
  FUZZ_CHECK(lines == head.parameters.size() + parameterLineEnds);
  // An accepted name is a plain file name: nothing that could leave the source directory.
  if (morwick::IsGxBasicName(head.procName)) {
    FUZZ_CHECK(head.procName.find_first_of("\\/:.") == std::string::npos);
  }
  morwick::IsDeviceName(head.procName);
  return 0;
}
