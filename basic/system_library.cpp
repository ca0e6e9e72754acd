/*
 * Works out a program's folder and settings file from its path, and tells why a profile entry
 * would not read back as written. The checks for section, key and value give a phrase without its
 * subject, or "" when they find nothing; ProfileEntryProblem runs them in that order and puts the
 * subject before the first problem found.
 */
#include "basic/system_library.h"

namespace gxbasic {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// What keeps any name or value from reading back, or "".
std::string TextProblem(const std::string& text) {
  if (text.find_first_of("\r\n") != std::string::npos) return "holds a line end";
  if (text.find('\0') != std::string::npos) return "holds a zero byte";
  if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())))
    return "has blanks at its ends";
  return "";
}

std::string SectionProblem(const std::string& section) {
  if (section.empty()) return "is empty";
  if (section.find(']') != std::string::npos) return "holds ']'";
  return TextProblem(section);
}

std::string KeyProblem(const std::string& key) {
  if (key.empty()) return "is empty";
  // The first '=' ends the key: a=b with the value 1 would read back as a with the value b=1.
  if (key.find('=') != std::string::npos) return "holds '='";
  // Such a line reads back as a comment or a section header.
  if (key[0] == ';' || key[0] == '#' || key[0] == '[')
    return "starts with '" + key.substr(0, 1) + "'";
  return TextProblem(key);
}

std::string ValueProblem(const std::string& value) {
  // The buffer size counts one byte that is not text, so 65535 bytes pass and 65536 do not.
  if (value.size() >= std::size_t(kProfileBufferBytes)) return "is longer than 65535 bytes";
  // kernel32 takes the quotes off a value that stands in them.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return "stands in quotes";
  return TextProblem(value);
}

}  // namespace

std::string ProgramFolder(const std::string& programPath) {
  std::size_t separator = programPath.find_last_of("\\/");
  return separator == std::string::npos ? "" : programPath.substr(0, separator + 1);
}

std::string SettingsFile(const std::string& programPath) {
  std::string folder = ProgramFolder(programPath);
  std::string name = programPath.substr(folder.size());
  std::size_t dot = name.rfind('.');
  // The folder is already off, so a dot in it does no harm; a leading dot belongs to the name, as
  // in .hidden.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return folder + name + ".INI";
}

std::string ProfileEntryProblem(const std::string& section, const std::string& key,
                                const std::string& value) {
  std::string problem = SectionProblem(section);
  if (!problem.empty()) return "the section " + problem;
  problem = KeyProblem(key);
  if (!problem.empty()) return "the key " + problem;
  problem = ValueProblem(value);
  if (!problem.empty()) return "the value " + problem;
  return "";
}

}  // namespace gxbasic
