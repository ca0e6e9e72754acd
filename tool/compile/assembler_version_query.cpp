#include "tool/compile/assembler_version_query.h"

#include <cctype>

#include "tool/compile/assembler_command_line.h"

namespace morwick {

namespace {

// -v only prints a line; a hung assembler must not hold up the compile for long.
constexpr double kVersionTimeLimit = 20;

}  // namespace

int ParseAssemblerVersion(const std::string& output) {
  const std::string marker = "NASM version ";
  std::size_t at = output.find(marker);
  if (at == std::string::npos) return -1;
  at += marker.size();
  const std::size_t digits = at;
  int major = 0;
  for (; at < output.size() && std::isdigit(static_cast<unsigned char>(output[at])); ++at) {
    if (major > 1000) return -1;
    major = major * 10 + (output[at] - '0');
  }
  return at == digits ? -1 : major;
}

int AssemblerMajorVersion(gx::Runtime& runtime, const std::string& nasmPath,
                          std::map<std::string, int>& known) {
  auto found = known.find(nasmPath);
  if (found != known.end()) return found->second;
  std::string output;
  int major = -1;
  if (runtime.CaptureProgramOutput(QuoteArgument(nasmPath) + " -v", kVersionTimeLimit, output) ==
      gx::ProgramRun::Finished)
    major = ParseAssemblerVersion(output);
  // A failed answer is not kept: the assembler may be fixed or replaced while the tool runs.
  if (major >= 0) known[nasmPath] = major;
  return major;
}

}  // namespace morwick
