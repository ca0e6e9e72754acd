#include "tool/compile/assembler_command_line.h"

namespace morwick {

std::string QuoteArgument(const std::string& argument) {
  // A quote must be quoted too, or it is dropped when the line is split; an empty argument
  // would vanish.
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count double only before a quote.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

std::string ErrorFileOption(int majorVersion) { return majorVersion == 0 ? "-E" : "-Z"; }

std::string AssemblerCommandLine(const std::string& nasmPath, const std::string& asmPath,
                                 const std::string& binPath, const std::string& errorPath,
                                 const std::string& errorOption) {
  return QuoteArgument(nasmPath) + " " + QuoteArgument(asmPath) + " -o " + QuoteArgument(binPath) +
         " " + QuoteArgument(errorOption + errorPath);
}

}  // namespace morwick
