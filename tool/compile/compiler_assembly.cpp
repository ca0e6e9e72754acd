// One procedure after its NASM source is written: the assembler run, its verdict, and the
// procedure's section of the include.
#include <algorithm>

#include "tool/compile/assembler_command_line.h"
#include "tool/compile/assembler_version_query.h"
#include "tool/compile/compiler.h"
#include "tool/compile/include_text.h"
#include "tool/text.h"

namespace morwick {

namespace {

// Limit and interval handed to OpenWithRetries for a binary; the error file's pair below trades a
// higher limit for a shorter interval.
constexpr int kCompileOpenLimit = 4;
constexpr double kCompileOpenInterval = 0.5;
constexpr int kErrorFileLimit = 15;
constexpr double kErrorFileInterval = 0.2;
// 262,144 bytes. A longer error text is cut here and followed by the count of bytes left out.
constexpr long long kErrorTextLimit = 256 * 1024;

}  // namespace

// The run is over when RunProgram returns, so its outcome is only stored under the id until Wait
// collects it.
void RuntimeAssemblerRuns::Start(std::size_t id, const std::string& commandLine,
                                 double timeoutSeconds) {
  outcomes_[id] = runtime_.RunProgram(commandLine, 0, timeoutSeconds);
}

// Each outcome is handed out once: the entry is erased, so a second Wait for the same id gives
// CouldNotStart, as does an id that was never started.
gx::ProgramRun RuntimeAssemblerRuns::Wait(std::size_t id) {
  auto found = outcomes_.find(id);
  if (found == outcomes_.end()) return gx::ProgramRun::CouldNotStart;
  const gx::ProgramRun outcome = found->second;
  outcomes_.erase(found);
  return outcome;
}

// Settles in turn which assembler to use, its major version and then the command line, because the
// option that names the error file depends on the version.
std::string TalvasCompiler::AssemblerCommand(const Procedure& procedure) {
  if (!services_.files.Exists(report_.nasmPath)) services_.progress.FindAssembler(report_.nasmPath);
  // This lookup must follow FindAssembler, which may change the path that serves as the key.
  auto asked = versionsAsked_.find(report_.nasmPath);
  if (asked == versionsAsked_.end()) {
    // The first procedure to use a path pays for the version query; later ones with the same path
    // reuse the stored answer.
    asked =
        versionsAsked_
            .emplace(report_.nasmPath, AssemblerMajorVersion(services_.runtime, report_.nasmPath,
                                                             services_.assemblerVersions))
            .first;
  }
  const int major = asked->second;
  return AssemblerCommandLine(report_.nasmPath, procedure.asmPath, procedure.binPath,
                              procedure.errorPath, ErrorFileOption(major));
}

// Turns the end of one assembler run into a verdict and its output lines. The index is both the
// run id and the position in report_.procedures, so the two must be numbered alike. Each early
// return leaves the verdict as it was, NotAssembled by default.
void TalvasCompiler::AssembleProcedure(const Procedure& procedure, std::size_t index) {
  ProcedureReport& entry = report_.procedures[index];
  const std::string& talvasDir = request_.talvasDir;
  // Blocks until this run has ended; its files must not be judged earlier.
  entry.assemblerRun = services_.assemblerRuns.Wait(index);
  switch (entry.assemblerRun) {
    case gx::ProgramRun::Finished:
      break;
    case gx::ProgramRun::CouldNotStart:
      // Nothing was assembled, so the summary must not say OK.
      report_.failed = true;
      services_.progress.ShowMessage("Error : Shell To '" + CallerUpperCase(procedure.commandLine) +
                                     "' Failed");
      break;
    case gx::ProgramRun::TimedOut:
      // Whatever a stopped assembler left behind is unfinished: never include it.
      services_.files.Delete(procedure.binPath);
      ReportCompileFault(" *** ASSEMBLER TIMED OUT : " + CallerUpperCase(procedure.asmName) +
                         "  in  " + talvasDir);
      return;
  }

  std::unique_ptr<gx::FileStream> errors = services_.progress.OpenWithRetries(
      procedure.errorPath, gx::OpenMode::Read, kErrorFileLimit, kErrorFileInterval);
  if (!errors) {
    // An assembler that ended without its error file has not told us the code is good.
    report_.failed = true;
    return;
  }
  const long long size = errors->Size();
  // Success is read from the error file alone: a single byte in it, even a mere warning, gives
  // AssemblerErrors.
  if (size == 0) {
    entry.verdict = ProcedureVerdict::Compiled;
    const std::string line = "\n *** COMPILED  OK      : " + CallerUpperCase(procedure.binName) +
                             " CREATED in  " + talvasDir;
    report_.outputsText += line;
    report_.monitorText += line;
  } else {
    report_.failed = true;
    entry.verdict = ProcedureVerdict::AssemblerErrors;
    // An assembler gone wrong can write without end; the outputs show this much of it. A size
    // that cannot be told (-1) shows nothing rather than asking for every byte.
    const long long shown = size < 0 ? 0 : std::min(size, kErrorTextLimit);
    entry.assemblerMessages = errors->Read(static_cast<std::size_t>(shown));
    // With 300,000 bytes of errors, 262,144 are shown and the tail reports 37,856 more. An unknown
    // size of -1 is below shown, which is 0, so it adds no tail.
    if (size > shown)
      entry.assemblerMessages +=
          "\n ---- " + Decimal(static_cast<long>(size - shown)) + " MORE BYTES NOT SHOWN\n";
    const std::string line =
        "\n *** COMPILED  ERROR   : " + CallerUpperCase(procedure.asmName) + "  in  " + talvasDir;
    report_.outputsText += line + "\n ---- Start Compilation Errors\n" + entry.assemblerMessages +
                           "---- End Compilation Errors\n";
    report_.monitorText += line;
  }
  ShowMonitoring();
}

// Adds the machine code to the include text, or records in includeFault why it could not. A
// missing, empty or too large binary leaves a block of its own in the include, while one that
// cannot be opened adds nothing there. The sections follow the order of these calls, so they must
// come in source order.
void TalvasCompiler::AppendIncludeSection(const Procedure& procedure, std::size_t index) {
  std::string& fault = report_.procedures[index].includeFault;
  // A procedure without its code is no routine compiled.
  if (!services_.files.Exists(procedure.binPath)) {
    report_.failed = true;
    fault = "the assembler left no " + procedure.binName;
    report_.includeText += MissingBinaryBlock(procedure.procName, request_.talvasDir);
    report_.monitorText +=
        "\n *** BIN FILE NOT FOUND: " + CallerUpperCase(procedure.procName + ".BIN") +
        " not found in  " + request_.talvasDir;
    ShowMonitoring();
    return;
  }
  std::unique_ptr<gx::FileStream> bin = services_.progress.OpenWithRetries(
      procedure.binPath, gx::OpenMode::Read, kCompileOpenLimit, kCompileOpenInterval);
  if (!bin) {
    report_.failed = true;
    fault = "cannot read " + procedure.binName;
    return;
  }
  const long long size = bin->Size();
  // A size that cannot be told (-1) is handled as empty too, which keeps negative values away from
  // the cast to size_t below.
  if (size <= 0) {
    report_.failed = true;
    fault = "the assembler left " + procedure.binName + " empty";
    report_.includeText += EmptyBinaryBlock(procedure.procName);
    report_.monitorText +=
        "\n *** BIN FILE SIZE = 0 : " + CallerUpperCase(procedure.procName + ".BIN");
    // The stream is released before the progress is called, so the binary is not held while the
    // view updates.
    bin.reset();
    ShowMonitoring();
    return;
  }
  // Read whole, a binary of gigabytes would exhaust the memory; past this size no program could
  // load its array anyway.
  if (size > kLargestIncludedBinary) {
    report_.failed = true;
    fault = procedure.binName + " holds " + std::to_string(size) + " bytes, more than the " +
            std::to_string(kLargestIncludedBinary) + " an include can carry";
    report_.includeText += TooLargeBinaryBlock(procedure.procName, size);
    report_.monitorText +=
        "\n *** BIN FILE TOO LARGE: " + CallerUpperCase(procedure.procName + ".BIN") +
        " SIZE = " + std::to_string(size);
    bin.reset();
    ShowMonitoring();
    return;
  }
  // The size is now between 1 and kLargestIncludedBinary, so the whole binary can be held in
  // memory at once.
  const std::string bytes = bin->Read(static_cast<std::size_t>(size));
  bin.reset();
  // A function's section differs from a sub's, and the parameter count goes into it as well, so
  // both come from the parsed head rather than from the binary.
  report_.includeText += IncludeSection(
      procedure.procName, procedure.kind == ProcedureKind::Function, procedure.paramCount, bytes);
  report_.procedures[index].sectionWritten = true;
  report_.monitorText += "\n *** INC  CREATED      : " + CallerUpperCase(request_.includeName) +
                         "  and SAVED in  " + request_.incDir;
  ShowMonitoring();
}

}  // namespace morwick
