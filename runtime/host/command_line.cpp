/*
 * Splits a command line in one pass with a single index, under one rule set for the program name
 * and another for later arguments, and then maps the pieces that are drive paths. Splitting comes
 * first because quotes and blanks decide where a path ends.
 */
#include "runtime/host/command_line.h"

#include <cctype>
#include <cstddef>

namespace gx {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Needs a separator after the colon, so "C:" and "C:rel" do not count. The length is tested first,
// which keeps the three reads in range.
bool IsDrivePath(const std::string& text, std::size_t at) {
  return text.size() >= at + 3 && std::isalpha(static_cast<unsigned char>(text[at])) &&
         text[at + 1] == ':' && (text[at + 2] == '\\' || text[at + 2] == '/');
}

}  // namespace

std::vector<std::string> SplitWindowsCommandLine(const std::string& commandLine) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  const std::size_t n = commandLine.size();
  while (i < n && IsBlank(commandLine[i])) ++i;
  if (i == n) return arguments;

  // The program name: quotes switch quoting, backslashes are plain characters.
  std::string program;
  bool inQuotes = false;
  for (; i < n && (inQuotes || !IsBlank(commandLine[i])); ++i) {
    if (commandLine[i] == '"')
      inQuotes = !inQuotes;
    else
      program += commandLine[i];
  }
  arguments.push_back(program);

  while (true) {
    while (i < n && IsBlank(commandLine[i])) ++i;
    if (i == n) break;
    std::string argument;
    bool quoted = false;
    while (i < n) {
      char c = commandLine[i];
      if (c == '\\') {
        std::size_t count = 0;
        while (i < n && commandLine[i] == '\\') ++count, ++i;
        // Three backslashes and a quote give one backslash and a literal quote. With two, one
        // backslash is added and the index stays on the quote, so the next turn treats it as a
        // switch.
        if (i < n && commandLine[i] == '"') {
          argument.append(count / 2, '\\');
          if (count % 2 == 1) {
            argument += '"';
            ++i;
          }
        } else {
          argument.append(count, '\\');
        }
      } else if (c == '"') {
        // A doubled quote inside quotes adds one character and leaves quoting on.
        if (quoted && i + 1 < n && commandLine[i + 1] == '"') {
          argument += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else if (IsBlank(c) && !quoted) {
        break;
      } else {
        argument += c;
        ++i;
      }
    }
    // Added even when empty, so that "" on the command line still counts as an argument.
    arguments.push_back(argument);
  }
  return arguments;
}

std::string MapCommandArgument(const std::string& argument, const WindowsPathMapper& mapper) {
  if (IsDrivePath(argument, 0)) return mapper.Map(argument);
  if (argument.size() > 2 && argument[0] == '-' &&
      std::isalpha(static_cast<unsigned char>(argument[1])) && IsDrivePath(argument, 2))
    return argument.substr(0, 2) + mapper.Map(argument.substr(2));
  return argument;
}

std::vector<std::string> SplitAndMapCommandLine(const std::string& commandLine,
                                                const WindowsPathMapper& mapper) {
  std::vector<std::string> arguments = SplitWindowsCommandLine(commandLine);
  // Decided before the loop, because a mapped host name such as "/host/d\x/nasm.exe" has a
  // backslash and no drive, and would be mapped a second time.
  const bool relativeProgram = !arguments.empty() && !WindowsPathMapper::HasDrive(arguments[0]) &&
                               arguments[0].find('\\') != std::string::npos;
  for (std::string& argument : arguments) argument = MapCommandArgument(argument, mapper);
  if (relativeProgram) arguments[0] = mapper.Map(arguments[0]);
  return arguments;
}

}  // namespace gx
