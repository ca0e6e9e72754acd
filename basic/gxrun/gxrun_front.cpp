/*
 * Turns the command line into a usage text, compile errors, a disassembly or a run. Usage and
 * compile errors share one exit code and go to the given stream; the listing and the run go
 * through the platform.
 */
#include "basic/gxrun/gxrun_front.h"

namespace gxbasic {

int RunGxrun(const std::vector<std::string>& args, Platform& platform, SourceReader& reader,
             std::ostream& errors) {
  const bool disassemble = !args.empty() && args[0] == "--disassemble";
  const std::size_t programAt = disassemble ? 1 : 0;
  if (args.size() <= programAt || args[programAt].empty() || args[programAt][0] == '-' ||
      (disassemble && args.size() != 2)) {
    errors << "usage: gxrun PROGRAM.gxb [ARGS...]\n"
              "       gxrun --disassemble PROGRAM.gxb\n";
    return gx::kExitGxrunCompileErrors;
  }
  CompileOutcome outcome = CompileProgram(args[programAt], reader);
  if (!outcome.program) {
    for (const Diagnostic& error : outcome.errors) errors << FormatCompileError(error) << '\n';
    errors.flush();
    return gx::kExitGxrunCompileErrors;
  }
  if (disassemble) {
    platform.Print(DisassembleProgram(*outcome.program));
    return gx::kExitSuccess;
  }
  // args keeps the program's own name first, so for p.gxb a "b c" Command$(2) is b c.
  return RunProgram(*outcome.program, platform, args);
}

}  // namespace gxbasic
