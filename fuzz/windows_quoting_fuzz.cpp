// Quoting by the Windows rules, then splitting as a started program does, gives the arguments
// back: alone, side by side, and in the assembler's command line.
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "runtime/host/command_line.h"
#include "tool/compile/assembler_command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gxfuzz::FuzzInput input(data, size);
  std::string first = input.NextPart(), second = input.NextPart();
  std::string program = input.NextPart(), asmPath = input.NextPart();

  std::vector<std::string> split = gx::SplitWindowsCommandLine(
      "prog " + morwick::QuoteArgument(first) + " " + morwick::QuoteArgument(second));
  FUZZ_CHECK((split == std::vector<std::string>{"prog", first, second}));

  // A program path holds no quote, and one ending in a backslash names no program.
  if (program.empty() || program.find('"') != std::string::npos || program.back() == '\\') return 0;
  std::string line =
      morwick::AssemblerCommandLine(program, asmPath, first, second, morwick::ErrorFileOption(2));
  split = gx::SplitWindowsCommandLine(line);
  FUZZ_CHECK((split == std::vector<std::string>{program, asmPath, "-o", first, "-Z" + second}));
  return 0;
}
