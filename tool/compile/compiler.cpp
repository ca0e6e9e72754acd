// The compile driver: the source cut into procedures, one NASM source each, the include last.
#include "tool/compile/compiler.h"

#include <algorithm>
#include <utility>

#include "tool/compile/asm_text.h"
#include "tool/compile/head_line.h"
#include "tool/compile/include_text.h"
#include "tool/compile/line_rules.h"
#include "tool/compile/procedure_names.h"
#include "tool/split_path.h"
#include "tool/text.h"

namespace morwick {

namespace {

// Each file gets up to four attempts, with the interval passed along for the progress object to
// apply or ignore.
constexpr int kCompileOpenLimit = 4;
constexpr double kCompileOpenInterval = 0.5;
constexpr double kOutputsDeletedPause = 0.5;
// A hung assembler is ended after this long and its procedure fails.
constexpr double kAssemblerTimeLimit = 60;

// A file name holds 255 characters on Windows and 255 bytes on Linux; ".asm" takes four.
constexpr std::size_t kLongestProcName = 251;

// A name as a diagnostic shows it: a very long one cut, so that a message stays readable.
std::string ShownName(const std::string& name) {
  // A name of 64 characters is shown whole; one of 65 is cut to 64 and gets three dots.
  constexpr std::size_t kShown = 64;
  return name.size() <= kShown ? name : name.substr(0, kShown) + "...";
}

// The header lines in front of the first body line without parameters ("%define" lines).
constexpr int kHeaderLinesWithoutDefines = 15;

}  // namespace

// Derives the directories from the two file paths: the procedures' files go beside the source,
// while the include keeps a directory of its own, which may be another one.
CompileRequest RequestForFiles(const std::string& sourcePath, const std::string& includePath,
                               const std::string& nasmPath, bool declareCallAsmProc) {
  CompileRequest request;
  request.sourcePath = sourcePath;
  request.includePath = includePath;
  request.nasmPath = nasmPath;
  request.declareCallAsmProc = declareCallAsmProc;
  request.talvasDir = SplitPath(sourcePath).directory;
  PathParts include = SplitPath(includePath);
  request.incDir = include.directory;
  request.includeName = include.fileName;
  return request;
}

TalvasCompiler::TalvasCompiler(CompileServices services, CompileRequest request)
    : services_(services), request_(std::move(request)) {}

TalvasCompiler::~TalvasCompiler() = default;

// With parallel runs the step joins the end of the queue, and otherwise it runs before this call
// returns. A step must therefore own what it uses, since the caller's locals may be gone by the
// time it runs.
void TalvasCompiler::Defer(std::function<void()> step, std::size_t runId) {
  if (services_.assemblerRuns.Parallel()) {
    deferred_.push_back({std::move(step), runId});
  } else {
    step();
  }
}

// Empties the queue in order without asking whether the runs have ended. Each step is moved out
// before its entry is popped, because popping destroys the entry.
void TalvasCompiler::RunDeferredSteps() {
  while (!deferred_.empty()) {
    std::function<void()> step = std::move(deferred_.front().step);
    deferred_.pop_front();
    step();
  }
}

// Runs steps from the front only, and stops at the first one whose run is still going. If run 1
// ends before run 0, its step waits, so the texts of the procedures keep the order of the source.
// A step with kNoRun waits for no run of its own, but still for the steps in front of it.
void TalvasCompiler::RunReadySteps() {
  while (!deferred_.empty() && (deferred_.front().runId == kNoRun ||
                                services_.assemblerRuns.Ended(deferred_.front().runId))) {
    std::function<void()> step = std::move(deferred_.front().step);
    deferred_.pop_front();
    step();
  }
}

// The queue is emptied first, so that a compile that ends early still reports the procedures
// closed before the stop. It does not mark the compile failed; callers that want that set it
// themselves.
void TalvasCompiler::Stop(CompileStop stop, const std::string& path) {
  RunDeferredSteps();
  report_.stop = stop;
  report_.stopPath = path;
}

// Changes the texts at once, so callers that must keep the order of earlier procedures pass it
// through Defer.
void TalvasCompiler::ReportCompileFault(const std::string& line) {
  report_.monitorText += "\n" + line;
  report_.outputsText += "\n" + line;
  report_.failed = true;
  ShowMonitoring();
}

// Reads the source line by line, with open_ holding the procedure between its head and its END and
// null outside a block. Every early return goes through Stop and leaves before the include has
// been written, so includeWritten stays false. Faults in single procedures do not end the loop;
// they only turn the summary into the failed one.
CompileReport TalvasCompiler::CompileSource() {
  CompileProgress& progress = services_.progress;
  report_ = CompileReport();
  report_.nasmPath = request_.nasmPath;
  report_.includeText = OpeningBlock(request_.declareCallAsmProc);
  progress.Started();
  report_.asmCodesText =
      "x\n\n      ****  NASM GENERATED CODES  ****\n"
      "      ================================\n";
  report_.outputsText =
      "\n      **** COMPILATOR OUTPUTS ****\n"
      "      ============================\n";
  report_.monitorText =
      "\n      **** GLOBAL PROCESS MONITORING ****\n"
      "      ===================================";

  // Writing the include over the source would lose the user's code.
  if (services_.files.SameFile(request_.includePath, request_.sourcePath)) {
    progress.ShowMessage(kIncludeIsSourceText);
    Stop(CompileStop::IncludeIsSource, request_.includePath);
    return report_;
  }
  // Found only at the end, a missing directory would follow lines saying the include was saved.
  const std::string includeDir = SplitPath(request_.includePath).directory;
  if (!includeDir.empty() && !services_.files.DirectoryExists(includeDir)) {
    progress.ShowMessage("Cannot Open File " + request_.includePath);
    Stop(CompileStop::IncludeDirectoryMissing, request_.includePath);
    return report_;
  }

  std::unique_ptr<gx::FileStream> source = progress.OpenWithRetries(
      request_.sourcePath, gx::OpenMode::Read, kCompileOpenLimit, kCompileOpenInterval);
  if (!source) {
    Stop(CompileStop::SourceUnreadable, request_.sourcePath);
    return report_;
  }
  int lineNumber = 0;
  // The test comes after the body, so an empty source still passes through the loop once.
  do {
    std::string rawLine;
    source->ReadLine(rawLine);
    ++lineNumber;
    const std::string line = StripIndentation(rawLine);
    LineKind kind = ClassifyLine(line);
    // Inside a block an indented "sub eax, 4" is the instruction, not a new head; only a head
    // in the first column means the block's end line is missing.
    if (kind != LineKind::EndLine && kind != LineKind::Body && open_ &&
        line.size() != rawLine.size()) {
      kind = LineKind::Body;
    }
    switch (kind) {
      case LineKind::SubHead:
      case LineKind::FunctionHead:
        if (open_) {
          // The compile ends here without opening the include, so an include from an earlier
          // compile is not replaced by a partial one.
          AbortAtHeadLineInOpenBlock(lineNumber);
          return report_;
        }
        StartProcedure(kind == LineKind::SubHead ? ProcedureKind::Sub : ProcedureKind::Function,
                       line, lineNumber);
        break;
      case LineKind::EndLine:
        // Closing with no block open would write the text since the last end under the
        // names of the last procedure: report it instead.
        if (!open_) {
          // The fault list is filled while the source is read, but the text line is deferred so
          // that it follows the texts of the procedures before it. The step captures the finished
          // string by value because it can run after this iteration has ended.
          report_.failed = true;
          report_.faults.push_back({lineNumber, "END without an open SUB or FUNCTION"});
          const std::string fault = " *** END WITHOUT BLOCK : " + Decimal(lineNumber);
          Defer([this, fault] { ReportCompileFault(fault); });
        } else if (!CloseProcedure(lineNumber)) {
          // CloseProcedure has already called Stop when it returns false.
          return report_;
        }
        break;
      case LineKind::Body:
        // Lines between procedures belong to no block and are dropped.
        if (open_) {
          open_->asmText += AsmBodyLine(rawLine);
          ++report_.procedures.back().bodyLineCount;
        }
        break;
    }
  } while (!source->AtEnd());
  source.reset();
  if (open_) {
    // Copied because open_ is reset below, while with parallel runs the deferred step is still
    // waiting.
    const std::string name = open_->procName;
    report_.failed = true;
    // There is no end line to point at, so the fault names the head line. The unfinished procedure
    // is never written or assembled, but the include is still made from the others.
    report_.faults.push_back(
        {report_.procedures.back().headLine,
         "no END for " +
             (open_->kind == ProcedureKind::Sub ? std::string("SUB ") : std::string("FUNCTION ")) +
             ShownName(name)});
    Defer([this, name] { ReportCompileFault(" *** MISSING END FOR : " + name); });
    open_.reset();
  }
  // The queued steps call AppendIncludeSection, so the queue must be empty before includeText is
  // turned into the bytes of the file.
  RunDeferredSteps();

  std::unique_ptr<gx::FileStream> include = progress.OpenWithRetries(
      request_.includePath, gx::OpenMode::Create, kCompileOpenLimit, kCompileOpenInterval);
  if (!include) {
    Stop(CompileStop::IncludeUnwritable, request_.includePath);
    return report_;
  }
  const bool written = include->Write(IncludeFileBytes(report_.includeText));
  include.reset();
  if (!written) {
    // A failed write gives the same message and stop as a failed open. No summary is added, so a
    // summary in the monitoring text means that the include was written.
    progress.ShowMessage("Cannot Open File " + request_.includePath);
    Stop(CompileStop::IncludeUnwritable, request_.includePath);
    return report_;
  }
  report_.includeWritten = true;

  std::string summary = "\n   " + std::string(51, '+') + "\n\n";
  summary += report_.failed ? "  ERROR WHILE COMPILING\n"
                            : "  OK   FINISHED   ALL ROUTINES COMPILED   OK\n";
  // The summary is added before the last two calls, so the final view shows it.
  report_.monitorText += "\n" + summary;
  progress.Finished(report_.failed);
  ShowMonitoring();
  return report_;
}

// Ends the compile when a head line comes before the open block's END. The kind and the name are
// read before open_ is reset, and the queue is emptied before the message, so that the user sees
// the results of the earlier procedures first.
void TalvasCompiler::AbortAtHeadLineInOpenBlock(int lineNumber) {
  const bool inSub = open_->kind == ProcedureKind::Sub;
  report_.failed = true;
  report_.faults.push_back({lineNumber, std::string("head line inside an open block: END ") +
                                            (inSub ? "SUB" : "FUNCTION") + " missing for " +
                                            ShownName(open_->procName)});
  open_.reset();
  RunDeferredSteps();
  services_.progress.ShowMessage(
      inSub ? "Statement END SUB missing\n\nTalvas Compilation Aborted"
            : "Statement END Function missing\n\nTalvas Compilation Aborted");
  Stop(CompileStop::HeadLineInOpenBlock, request_.sourcePath);
}

// Opens a block and adds its report entry together, so procedures.back() describes open_ for as
// long as the block is open. WriteAsmHeader depends on both being in place.
void TalvasCompiler::StartProcedure(ProcedureKind kind, const std::string& headLine,
                                    int lineNumber) {
  open_ = std::make_unique<Procedure>();
  open_->kind = kind;
  open_->asmText = AsmStampText(services_.runtime.DateText(), services_.runtime.TimeText());
  ProcedureReport entry;
  entry.kind = kind;
  entry.headLine = lineNumber;
  report_.procedures.push_back(entry);
  WriteAsmHeader(headLine);
}

// Judges the name before any file is touched, then removes old outputs and completes the header. A
// refused procedure stays open, so that its body lines and its END are consumed as usual instead
// of being reported as an END without a block.
void TalvasCompiler::WriteAsmHeader(const std::string& headLine) {
  Procedure& procedure = *open_;
  ProcedureReport& entry = report_.procedures.back();
  HeadFields head = SplitHead(headLine);
  procedure.procName = entry.name = head.procName;

  const std::string talvasDir = request_.talvasDir;
  const std::string asmPath = talvasDir + head.procName + ".asm";
  const std::string binPath = talvasDir + head.procName + ".bin";
  const std::string errorPath = talvasDir + head.procName + ".$$$";
  const bool nameFault = !IsGxBasicName(head.procName) || IsDeviceName(head.procName) ||
                         head.procName.size() > kLongestProcName;
  // A good name whose outputs would land on the source or the include: told as what it is.
  std::string overwritten;
  // Stops at the first clash. With a source called add.asm, a procedure add gives "add.asm would
  // overwrite the source".
  for (const std::string* output : {&asmPath, &binPath, &errorPath}) {
    if (nameFault || !overwritten.empty()) break;
    if (services_.files.SameFile(*output, request_.sourcePath)) overwritten = "the source";
    if (services_.files.SameFile(*output, request_.includePath)) overwritten = "the include";
    if (!overwritten.empty())
      overwritten = SplitPath(*output).fileName + " would overwrite " + overwritten;
  }
  const bool badName = nameFault || !overwritten.empty();
  // Whether two procedures would share their files: the same fixed table as the path
  // comparisons, whatever the caller's code page.
  const std::string upperName = UpperCaseCp1252(head.procName);
  // Names are compared in upper case, so Add after ADD is a duplicate. The first one keeps its
  // files, and a refused name is not added to the list, so it cannot make a later one a duplicate.
  const bool duplicate = !badName && std::find(acceptedNames_.begin(), acceptedNames_.end(),
                                               upperName) != acceptedNames_.end();
  if (badName || duplicate) {
    // Its files would be broken, not files, the source or the include, or another
    // procedure's: touch none of them.
    procedure.refused = true;
    entry.verdict = ProcedureVerdict::Refused;
    report_.failed = true;
    // In the texts a clash with the source or the include also appears as a bad name; only the
    // fault list gives the exact reason.
    const std::string fault =
        (badName ? " *** BAD PROC NAME : " : " *** DUPLICATE PROC NAME : ") + head.procName;
    report_.faults.push_back(
        {entry.headLine,
         !overwritten.empty()
             ? "procedure '" + ShownName(head.procName) + "' not compiled: " + overwritten
             : (badName ? "bad procedure name '" : "duplicate procedure name '") +
                   ShownName(head.procName) + "'"});
    Defer([this, fault] { ReportCompileFault(fault); });
    return;
  }
  acceptedNames_.push_back(upperName);
  procedure.asmName = head.procName + ".asm";
  procedure.asmPath = entry.asmPath = asmPath;
  procedure.binName = head.procName + ".bin";
  procedure.binPath = binPath;
  procedure.errorPath = errorPath;

  gx::FileSystem& files = services_.files;
  // Without this, a binary or error file from an earlier compile could be taken for the result of
  // this one.
  for (const std::string* path : {&binPath, &asmPath, &errorPath}) {
    if (files.Exists(*path)) files.Delete(*path);
  }
  services_.progress.Wait(kOutputsDeletedPause);

  procedure.paramCount = static_cast<int>(head.parameters.size());
  // Each parameter adds one line to the header: with two parameters the first body line is 15 + 2
  // + 1 = 18. This lets a line of the NASM source be related to a line of the procedure.
  entry.firstBodyAsmLine = kHeaderLinesWithoutDefines + procedure.paramCount + 1;
  procedure.asmText += AsmHeaderRest(head.parameters);
  // The banner goes in front of the stamp that StartProcedure wrote, so the text runs banner,
  // stamp, rest of the header, body, footer.
  procedure.asmText = AsmNameBanner(procedure.procName) + procedure.asmText;
}

void TalvasCompiler::WriteAsmFooter() { open_->asmText += AsmFooterText(); }

// Writes the finished NASM source, starts the assembler on it and defers the handling of its
// result. False means that the source could not be opened for writing and the compile has been
// stopped; a refused procedure returns true, so that the next ones are still compiled.
bool TalvasCompiler::CloseProcedure(int lineNumber) {
  WriteAsmFooter();
  // Taking the procedure out leaves open_ null on every way out of here, so the next head line
  // starts a new block.
  std::unique_ptr<Procedure> procedure = std::move(open_);
  // The deferred step keeps this index and not a reference, because later procedures are added to
  // the vector and can move its elements.
  const std::size_t index = report_.procedures.size() - 1;
  report_.procedures[index].endLine = lineNumber;
  if (procedure->refused) return true;

  std::unique_ptr<gx::FileStream> file = services_.progress.OpenWithRetries(
      procedure->asmPath, gx::OpenMode::Create, kCompileOpenLimit, kCompileOpenInterval);
  if (!file) {
    report_.procedures[index].verdict = ProcedureVerdict::NotWritten;
    report_.failed = true;
    Stop(CompileStop::AsmUnwritable, procedure->asmPath);
    return false;
  }
  const bool written = file->Write(procedure->asmText);
  // The file is closed before the assembler is started on it.
  file.reset();
  if (!written) {
    // A cut NASM source can still assemble, into code that is not the procedure.
    services_.files.Delete(procedure->asmPath);
    ReportCompileFault(" *** ASM NOT WRITTEN : " + CallerUpperCase(procedure->asmName) + "  in  " +
                       request_.talvasDir);
    return true;
  }

  const bool parallel = services_.assemblerRuns.Parallel();
  // Takes the procedure as a parameter because it is called both before and after ownership passes
  // to the shared pointer.
  auto announce = [this](const Procedure& p) {
    report_.monitorText += "\n\n *** ASM  CREATED      : " + CallerUpperCase(p.asmName) + "  in  " +
                           request_.talvasDir;
    ShowMonitoring();
    services_.progress.ProcessEvents();
    report_.asmCodesText += "\n==== NEW ASM FILE ====== " + p.asmName +
                            " =====\n\n####Line   ASM CODE Start >>>>>\n" + p.asmText;
  };
  // A single run is announced before it starts. With parallel runs the announcement moves into the
  // deferred step, or the lines of a later procedure would land among those of an earlier one.
  if (!parallel) announce(*procedure);
  procedure->commandLine = AssemblerCommand(*procedure);
  // The procedure's index also serves as the run's id, which RunReadySteps uses to ask whether it
  // has ended.
  services_.assemblerRuns.Start(index, procedure->commandLine, kAssemblerTimeLimit);
  // A std::function must be copyable, and a lambda that held a unique_ptr would not be.
  std::shared_ptr<Procedure> shared(std::move(procedure));
  Defer(
      [this, shared, index, parallel, announce] {
        if (parallel) announce(*shared);
        AssembleProcedure(*shared, index);
        AppendIncludeSection(*shared, index);
        // The total is read when the step runs, so with parallel runs it also counts procedures
        // started since this one was closed.
        services_.progress.ProcedureDone(index, report_.procedures.size(), shared->procName);
      },
      index);
  // Handles runs that have ended while the source is still being read, so progress is not held
  // back to the end. Without parallel runs the queue is empty and this does nothing.
  RunReadySteps();
  return true;
}

}  // namespace morwick
