// One assembler run: find the assembler, start it, wait for it, judge its error file.
#include <algorithm>

#include "tool/compile/assembler_command_line.h"
#include "tool/compile/assembler_version_query.h"
#include "tool/compile/compile_fault.h"
#include "tool/files_texts.h"
#include "tool/text.h"
#include "tool/tool.h"

namespace morwick {

namespace {

constexpr int kLastTrial = 4;
constexpr double kAssemblerTimeLimit = 60;
constexpr int kErrorFileLimit = 15;
constexpr double kErrorFileInterval = 0.2;
// An assembler gone wrong can write without end; the outputs view shows this much of it.
constexpr long long kErrorTextLimit = 256 * 1024;

}  // namespace

void Tool::AssembleProcedure() {
  for (int trial = 1; !runtime_.Files().Exists(state_.nasmPath); ++trial) {
    PrepareDialog(openDialog_, "Find  NASMW.EXE  File (# " + Decimal(trial) + ")", "c:\\",
                  "NASMW.EXE File|*.Exe|All Files|*.*", 1);
    if (!runtime_.RunOpenDialog(openDialog_)) {
      runtime_.ShowMessage(kOpenDialogFailed);
    }
    state_.nasmPath = openDialog_.fileName;
    if (trial == kLastTrial) {
      runtime_.ShowMessage("5 trials to find NASMW.EXE\n\nYou are stumped I Stop");
      SaveSettings();
    }
  }

  const std::string commandLine =
      AssemblerCommandLine(state_.nasmPath, state_.asmPath, state_.binPath, state_.errorPath,
                           ErrorFileOption(AssemblerMajorVersion(*this)));
  switch (runtime_.RunProgram(commandLine, 0, kAssemblerTimeLimit)) {
    case gx::ProgramRun::Finished:
      break;
    case gx::ProgramRun::CouldNotStart:
      // Nothing was assembled, so the summary must not say OK.
      state_.compileFailed = true;
      runtime_.ShowMessage("Error : Shell To '" + UpperCase(commandLine) + "' Failed");
      break;
    case gx::ProgramRun::TimedOut:
      // Whatever a stopped assembler left behind is unfinished: never include it.
      runtime_.Files().Delete(state_.binPath);
      ReportCompileFault(*this, " *** ASSEMBLER TIMED OUT : " + UpperCase(state_.asmName) +
                                    "  in  " + state_.talvasDir);
      return;
  }

  std::unique_ptr<gx::FileStream> errors =
      OpenWithRetries(state_.errorPath, gx::OpenMode::Read, kErrorFileLimit, kErrorFileInterval);
  if (!errors) {
    // An assembler that ended without its error file has not told us the code is good.
    state_.compileFailed = true;
    return;
  }
  const long long size = errors->Size();
  if (size == 0) {
    const std::string line = "\n *** COMPILED  OK      : " + UpperCase(state_.binName) +
                             " CREATED in  " + state_.talvasDir;
    state_.outputsText += line;
    state_.monitorText += line;
  } else {
    state_.compileFailed = true;
    const std::string line =
        "\n *** COMPILED  ERROR   : " + UpperCase(state_.asmName) + "  in  " + state_.talvasDir;
    // A size that cannot be told (-1) shows nothing rather than asking for every byte.
    const long long shown = size < 0 ? 0 : std::min(size, kErrorTextLimit);
    std::string errorText = errors->Read(static_cast<std::size_t>(shown));
    if (size > shown)
      errorText +=
          "\n ---- " + Decimal(static_cast<long>(size - shown)) + " MORE BYTES NOT SHOWN\n";
    state_.outputsText +=
        line + "\n ---- Start Compilation Errors\n" + errorText + "---- End Compilation Errors\n";
    state_.monitorText += line;
  }
  runtime_.TheEditor().SetText(state_.monitorText);
}

}  // namespace morwick
