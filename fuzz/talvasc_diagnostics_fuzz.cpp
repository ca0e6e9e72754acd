// talvasc's diagnostics for one procedure whose assembler wrote arbitrary text: every line
// names a Talvas line of that procedure, has a severity, and carries no control byte.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "talvasc/diagnostics.h"

// Builds a report of one failed procedure, its line numbers taken from the first five input bytes
// and its assembler messages from the rest, then aborts on a diagnostic line that breaks the
// expected form. Short input still runs, since missing bytes read as zero.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gxfuzz::FuzzInput input(data, size);
  morwick::CompileReport report;
  morwick::ProcedureReport procedure;
  procedure.name = "p";
  procedure.headLine = 1 + static_cast<int>(input.NextLe(2));
  procedure.bodyLineCount = static_cast<int>(input.NextLe(2));
  procedure.endLine = procedure.headLine + procedure.bodyLineCount + 1;
  procedure.firstBodyAsmLine = 16 + static_cast<int>(input.NextByte() % 5);
  procedure.verdict = morwick::ProcedureVerdict::AssemblerErrors;
  procedure.assemblerMessages = input.Rest();
  report.procedures.push_back(procedure);

  for (const std::string& line : talvasc::Diagnostics(report, "s.Talvas")) {
    const std::string prefix = "s.Talvas:";
    if (line.compare(0, prefix.size(), prefix) != 0) std::abort();
    std::size_t end = 0;
    // end counts from after the prefix: "s.Talvas:12: error: x" gives 12 and end 2, leaving ":
    // error: x". Without a number stol throws, which also fails the run.
    const long number = std::stol(line.substr(prefix.size()), &end);
    if (number < procedure.headLine || number > procedure.endLine) std::abort();
    const std::string rest = line.substr(prefix.size() + end);
    if (rest.compare(0, 9, ": error: ") != 0 && rest.compare(0, 11, ": warning: ") != 0)
      std::abort();
    // Unsigned, so bytes from 128 up do not compare as below 32.
    for (unsigned char c : line) {
      if (c < 32 || c == 127) std::abort();
    }
  }
  return 0;
}
