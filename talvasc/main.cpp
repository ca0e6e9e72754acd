// talvasc: the tool's compile from the command line, for make, ninja and CI.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "runtime/component/exit_status.h"
#include "runtime/host/host_runtime.h"
#include "runtime/host/source_date_epoch.h"
#include "talvasc/ansi_upper_case.h"
#include "talvasc/diagnostics.h"
#include "talvasc/folder_lock.h"
#include "talvasc/host_paths.h"
#include "talvasc/parallel_assembler_runs.h"
#include "talvasc/terminal_progress.h"
#include "tool/compile/compiler.h"

namespace {

constexpr const char* kVersion = "talvasc 2.1.12";

// Prints the reason and hands back the exit status, so a caller can stop with a single return.
int Refuse(const std::string& message) {
  std::fprintf(stderr, "talvasc: %s\n", message.c_str());
  return gx::kExitTalvascCannotRun;
}

// The command line as parsed. An empty string means the option was not given, and Compile then
// picks the default.
struct Options {
  std::string source;
  std::string include;
  std::string nasm;
  bool noDeclare = false;
  std::string jobs;  // -j as written; checked by JobCount
  bool quiet = false;
};

constexpr long kMostJobs = 1024;

// -j's value: a whole number from 1 to kMostJobs, or 0 when it is none.
int JobCount(const std::string& text) {
  // Four digits at most keep std::stol from overflowing, and a sign is refused as a non-digit.
  // "1025" gets past this test and fails the range below, while "0008" is 8.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  const long jobs = std::stol(text);
  return jobs >= 1 && jobs <= kMostJobs ? int(jobs) : 0;
}

// Runs one compile and gives the exit status. Options, environment, source and assembler are
// checked before the lock is taken and before any output is written. After the compile come the
// diagnostics, then the reason for a stop, then the overall result.
int Compile(const Options& options) {
  if (!options.jobs.empty() && JobCount(options.jobs) == 0)
    return Refuse("-j needs a number from 1 to " + std::to_string(kMostJobs));
  if (gx::ReadSourceDateEpoch().setting == gx::SourceDateEpoch::Setting::Invalid) {
    return Refuse("SOURCE_DATE_EPOCH=" + std::string(std::getenv("SOURCE_DATE_EPOCH")) +
                  " is not a number of seconds from 0 to " +
                  std::to_string(gx::kLatestSourceDateEpoch));
  }
  if (!talvasc::IsReadableFile(options.source)) return Refuse("cannot read " + options.source);
  const std::string include =
      options.include.empty() ? talvasc::DefaultIncludePath(options.source) : options.include;
  std::string tried;
  const std::string nasm = talvasc::FindAssembler(options.nasm, tried);
  if (nasm.empty()) return Refuse("assembler not found or not runnable: " + tried);

  // runs keeps a reference to this runtime's path mapper, so the runtime has to be declared before
  // it and outlive it.
  gx::HostRuntime runtime;
  // Names as written: on Linux the user's files are case-sensitive, and matching every new name
  // against its whole directory made each output cost a directory scan.
  runtime.Paths().SetMatchCase(false);
  // The three paths share one mapper: directories that need a drive of their own get different
  // letters, and the runs can map those letters back to the host.
  const std::string sourcePath = talvasc::CompilePath(options.source, runtime.Paths());
  const std::string includePath = talvasc::CompilePath(include, runtime.Paths());
  const std::string nasmPath = talvasc::CompilePath(nasm, runtime.Paths());
  for (const auto& [given, path] :
       {std::pair{options.source, sourcePath}, {include, includePath}, {nasm, nasmPath}}) {
    if (path.empty()) {
      return Refuse("cannot compile with " + given +
                    ": a backslash in its file name cannot be passed on as a Windows path");
    }
  }
  morwick::CompileRequest request =
      morwick::RequestForFiles(sourcePath, includePath, nasmPath, !options.noDeclare);
  // Progress rewrites its line in place, which only makes sense on a terminal. With stderr sent to
  // a file, only messages arrive there.
  talvasc::TerminalProgress progress(runtime.Files(), !options.quiet && talvasc::IsTerminal(stderr),
                                     stderr);
  std::string whyNotLocked;
  // The lock is held until Compile returns. It is declared before runs, so runs is destroyed first
  // and ends assemblers still going before another talvasc may enter the folder. It takes the path
  // as typed, since it works on the host's folder and not on a Windows path.
  const std::unique_ptr<talvasc::FolderLock> lock = talvasc::LockSourceFolder(
      options.source,
      [&] { progress.Show("waiting for another talvasc in the folder of " + options.source); },
      whyNotLocked);
  if (!lock) return Refuse(whyNotLocked);
  // JobCount cannot give 0 here, because a bad value was refused at the top.
  talvasc::ParallelAssemblerRuns runs(
      options.jobs.empty() ? talvasc::ProcessorCount() : JobCount(options.jobs), runtime.Paths());
  std::map<std::string, int> versions;
  morwick::TalvasCompiler compiler(
      {runtime.Files(), runtime, runs, progress, versions, talvasc::AnsiUpperCase}, request);
  const morwick::CompileReport report = compiler.CompileSource();
  // The progress line has to be gone before diagnostics are printed, or the first of them would
  // start in the middle of it.
  progress.Clear();

  // Printed before the stop is looked at, so faults found ahead of a stop still reach the user.
  for (const std::string& line : talvasc::Diagnostics(report, options.source)) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  switch (report.stop) {
    // A head line inside an open block is a fault in the source, not a reason talvasc cannot run.
    // It goes on to the result below and ends as a failed compile.
    case morwick::CompileStop::None:
    case morwick::CompileStop::HeadLineInOpenBlock:
      break;
    case morwick::CompileStop::IncludeIsSource:
      return Refuse("the include " + include + " would overwrite the source; nothing written");
    case morwick::CompileStop::IncludeDirectoryMissing:
      return Refuse("cannot write " + include + ": its directory does not exist");
    case morwick::CompileStop::SourceUnreadable:
      return Refuse("cannot read " + options.source);
    case morwick::CompileStop::AsmUnwritable:
      // stopPath is a path as the compile names it, so it is turned back into the host's form. The
      // other messages repeat what the user typed or the default made from it.
      return Refuse("cannot write " + runtime.HostPath(report.stopPath));
    case morwick::CompileStop::IncludeUnwritable:
      return Refuse("cannot write " + include);
  }
  for (const morwick::ProcedureReport& procedure : report.procedures) {
    // A file can pass the earlier check and still not start, such as a program for another
    // machine. That gives the status for a compile that cannot run, not the one for faults in the
    // source.
    if (procedure.assemblerRun == gx::ProgramRun::CouldNotStart) {
      return Refuse("cannot start the assembler " + nasm);
    }
  }
  return report.failed ? gx::kExitTalvascCompileFailed : gx::kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Compiles a Talvas source into NASM sources, flat binaries and a GX include file.",
               "talvasc"};
  Options options;
  app.add_option("SOURCE", options.source, "the Talvas source")->required()->option_text("FILE");
  app.add_option("-o", options.include, "include file (default: SOURCE with extension .Inc)")
      ->option_text("FILE");
  app.add_option("--nasm", options.nasm,
                 "the assembler (default: nasm on PATH; talvasc.exe also tries "
                 "C:\\Nasm\\nasmw.exe)")
      ->option_text("PATH");
  app.add_flag("--no-declare", options.noDeclare, "no CallAsmProc declaration at the top");
  app.add_option("-j", options.jobs, "assemble N procedures at once (default: the number of cores)")
      ->option_text("N");
  app.add_flag("-q", options.quiet, "no progress, only diagnostics");
  app.set_version_flag("--version", kVersion);
  // The help and version exceptions derive from ParseError, so they must be caught first to keep
  // their own exit status. For a real parse error app.exit prints the message, but its status is
  // dropped in favour of the one Refuse gives.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return gx::kExitTalvascCannotRun;
  }
  return Compile(options);
}
