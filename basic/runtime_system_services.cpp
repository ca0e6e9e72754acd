/*
 * Carries out the services that need more than a plain forward to the runtime. The runtime's bare
 * run status is widened into an outcome with exit code 0 and, for captured output, a flag for a
 * limit reached. Paths and pauses are worked out from the runtime's current directory and clock,
 * while lower case does not ask the runtime at all.
 */
#include "basic/runtime_system_services.h"

#include <algorithm>

#include "runtime/text/windows_1252.h"

namespace gxbasic {

gx::ProgramOutcome RuntimeSystemServices::RunProgram(const std::string& commandLine, int windowShow,
                                                     double timeoutSeconds) {
  return {runtime_.RunProgram(commandLine, windowShow, timeoutSeconds), 0};
}

gx::ProgramOutcome RuntimeSystemServices::CaptureProgramOutput(const std::string& commandLine,
                                                               double timeoutSeconds,
                                                               std::size_t outputLimit,
                                                               std::string& output) {
  output.clear();
  gx::ProgramRun run = runtime_.CaptureProgramOutput(commandLine, timeoutSeconds, output);
  // Output over the caller's limit counts as ended for its size even if the program finished: with
  // a limit of 100, 150 bytes come back as 100 and TimedOut.
  if (output.size() > outputLimit) {
    output.resize(outputLimit);
    return {gx::ProgramRun::TimedOut, 0, true};
  }
  // The runtime tells only TimedOut: one ended with as much as it keeps was ended for its output.
  bool full = run == gx::ProgramRun::TimedOut &&
              output.size() >= std::min(outputLimit, gx::kCapturedOutputLimit);
  return {run, 0, full};
}

std::string RuntimeSystemServices::FullPath(const std::string& path) {
  bool absolute = (path.size() >= 2 && path[1] == ':') ||
                  (!path.empty() && (path[0] == '\\' || path[0] == '/'));
  if (absolute) return path;
  std::string folder = runtime_.Files().CurrentDirectory();
  // A host folder (the headless runtime's) keeps its own separator.
  char separator =
      folder.find('\\') == std::string::npos && folder.find('/') != std::string::npos ? '/' : '\\';
  // A folder such as "C:\" already ends in its separator and gets no second one.
  if (!folder.empty() && folder.back() != separator) folder += separator;
  return folder + path;
}

void RuntimeSystemServices::Pause(int milliseconds) {
  // A negative pause counts as 0, and the loop tests last, so even Pause(0) serves events once.
  double until = runtime_.Seconds() + std::max(milliseconds, 0) / 1000.0;
  do {
    runtime_.ProcessEvents();
  } while (runtime_.Seconds() < until);
}

std::string RuntimeSystemServices::AnsiLowerCase(const std::string& text) {
  return gx::LowerCaseWindows1252(text);
}

}  // namespace gxbasic
