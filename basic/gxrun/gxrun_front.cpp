#include "basic/gxrun/gxrun_front.h"

namespace gxbasic {

int RunGxrun(const std::vector<std::string>& args, Platform& platform, SourceReader& reader,
             std::ostream& errors) {
  if (args.empty() || args[0].empty() || args[0][0] == '-') {
    errors << "usage: gxrun PROGRAM.gxb [ARGS...]\n";
    return kGxrunCompileErrorExit;
  }
  CompileOutcome outcome = CompileProgram(args[0], reader);
  if (!outcome.program) {
    for (const Diagnostic& error : outcome.errors) errors << FormatCompileError(error) << '\n';
    errors.flush();
    return kGxrunCompileErrorExit;
  }
  return RunProgram(*outcome.program, platform, args);
}

}  // namespace gxbasic
