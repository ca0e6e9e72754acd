#pragma once
// The compile of a Talvas source into NASM sources, flat binaries and the include file, free of
// the window: the tool drives it through CompileProgress, talvasc through its own.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/component/file_system.h"
#include "runtime/component/runtime.h"

namespace morwick {

// Why a compile, or the choice of an include file, is refused when the include is the source.
inline constexpr const char* kIncludeIsSourceText =
    "The GX Inc File cannot be the Talvas File\n\nNOTHING DONE";

// What one compile is asked to do. The outputs of each procedure land in the source's directory.
struct CompileRequest {
  std::string sourcePath;   // Windows path of the Talvas source
  std::string includePath;  // Windows path of the include file to write
  std::string nasmPath;     // the assembler; a missing one is asked for through the progress
  bool declareCallAsmProc = true;
  // As the monitoring lines name them, each directory with its final backslash.
  std::string talvasDir, incDir, includeName;
};

// A request whose directories and include name are those of the two paths.
CompileRequest RequestForFiles(const std::string& sourcePath, const std::string& includePath,
                               const std::string& nasmPath, bool declareCallAsmProc);

enum class ProcedureKind { Sub, Function };

enum class ProcedureVerdict {
  Compiled,         // the assembler ran clean
  AssemblerErrors,  // the assembler wrote to its error file: see assemblerMessages
  NotAssembled,     // the assembler could not be started, timed out or left no error file
  Refused,          // a name the compile may not use, or used before: no file was touched
  NotWritten,       // its NASM source could not be written: the compile stopped there
};

// One procedure of the source, in source order.
struct ProcedureReport {
  std::string name;
  ProcedureKind kind = ProcedureKind::Sub;
  int headLine = 0;  // Talvas line numbers, from 1
  int endLine = 0;
  std::string asmPath;       // the generated NASM source; empty when refused
  int firstBodyAsmLine = 0;  // line of the NASM source that holds the first body line
  int bodyLineCount = 0;     // body lines between head and end
  ProcedureVerdict verdict = ProcedureVerdict::NotAssembled;
  gx::ProgramRun assemblerRun = gx::ProgramRun::Finished;  // how its assembler run ended
  std::string assemblerMessages;                           // the error file's text
  bool sectionWritten = false;  // the include got this procedure's machine code
  std::string includeFault;     // why not, when it was assembled: no binary, empty, too large
};

// A fault of the source's structure at one Talvas line.
struct SourceFault {
  int line = 0;
  std::string message;
};

// Why a compile ended before its include was written.
enum class CompileStop {
  None,
  IncludeIsSource,          // the include would overwrite the source
  IncludeDirectoryMissing,  // the include's directory does not exist
  SourceUnreadable,
  AsmUnwritable,        // a NASM source could not be written
  HeadLineInOpenBlock,  // a Sub or Function head before the open block's end line
  IncludeUnwritable,
};

struct CompileReport {
  bool includeWritten = false;
  bool failed = false;  // a procedure failed or the structure is at fault
  CompileStop stop = CompileStop::None;
  std::string stopPath;  // the file a stop is about
  std::string includeText, monitorText, outputsText, asmCodesText;
  std::string nasmPath;  // the assembler used, after any search
  std::vector<ProcedureReport> procedures;
  std::vector<SourceFault> faults;
};

// The visible steps of a compile, in the order the compile takes them.
class CompileProgress {
 public:
  virtual ~CompileProgress() = default;
  // The compile starts: the monitoring view is about to be built up.
  virtual void Started() = 0;
  // The monitoring text so far, after each step that added to it.
  virtual void ShowMonitoring(const std::string& monitorText) = 0;
  virtual void ProcessEvents() = 0;
  // The pause after the old outputs of a procedure were deleted.
  virtual void Wait(double seconds) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  // Opens with the compile's retry rule; null once the failure has been told.
  virtual std::unique_ptr<gx::FileStream> OpenWithRetries(const std::string& path,
                                                          gx::OpenMode mode, int limit,
                                                          double interval) = 0;
  // Called while nasmPath names no existing file; may change it (or end the program).
  virtual void FindAssembler(std::string& nasmPath) = 0;
  // A procedure's assembly has been judged: index from 0 of count found so far.
  virtual void ProcedureDone(std::size_t index, std::size_t count, const std::string& name) = 0;
  // The summary is in the monitoring text.
  virtual void Finished(bool failed) = 0;
};

// Where the assembler runs of a compile go: one at a time in the tool, several at once in
// talvasc. Ids are given in increasing order from 0.
class AssemblerRuns {
 public:
  virtual ~AssemblerRuns() = default;
  // Starts the run; may first wait for a free slot, or run it to its end at once.
  virtual void Start(std::size_t id, const std::string& commandLine, double timeoutSeconds) = 0;
  // The outcome of run id, once it has ended.
  virtual gx::ProgramRun Wait(std::size_t id) = 0;
  // Whether run id has ended, without waiting for it.
  virtual bool Ended(std::size_t id) = 0;
  // True when runs may still be going on after Start: the compile then judges each procedure
  // only once every earlier step is done, so that its texts keep the order of the source.
  virtual bool Parallel() const = 0;
};

// Each run started and waited for through the runtime, before Start returns.
class RuntimeAssemblerRuns : public AssemblerRuns {
 public:
  explicit RuntimeAssemblerRuns(gx::Runtime& runtime) : runtime_(runtime) {}
  void Start(std::size_t id, const std::string& commandLine, double timeoutSeconds) override;
  gx::ProgramRun Wait(std::size_t id) override;
  bool Ended(std::size_t) override { return true; }
  bool Parallel() const override { return false; }

 private:
  gx::Runtime& runtime_;
  std::map<std::size_t, gx::ProgramRun> outcomes_;
};

// Upper-cases a text as Windows does in the ANSI code page of the names the compile is given.
using UpperCaser = std::function<std::string(const std::string& text)>;

// What the compile needs of the machine besides the assembler runs.
struct CompileServices {
  gx::FileSystem& files;
  gx::Runtime& runtime;  // date and time texts, the assembler's -v answer
  AssemblerRuns& assemblerRuns;
  CompileProgress& progress;
  // The assemblers' major versions known so far, by path; kept across compiles by the caller.
  std::map<std::string, int>& assemblerVersions;
  // For the names the monitoring lines and messages show upper-cased.
  UpperCaser upperCase;
};

class TalvasCompiler {
 public:
  TalvasCompiler(CompileServices services, CompileRequest request);
  TalvasCompiler(const TalvasCompiler&) = delete;
  TalvasCompiler& operator=(const TalvasCompiler&) = delete;
  ~TalvasCompiler();

  // The whole compile, from the first line of the source to the summary.
  CompileReport CompileSource();

 private:
  // The procedure being read: its NASM text so far and the names of its outputs.
  struct Procedure {
    ProcedureKind kind = ProcedureKind::Sub;
    bool refused = false;
    std::string asmText;
    std::string procName;
    std::string asmName, asmPath;
    std::string binName, binPath;
    std::string errorPath;
    std::string commandLine;  // the assembler's, once it is known
    int paramCount = 0;
  };
  void StartProcedure(ProcedureKind kind, const std::string& headLine, int lineNumber);
  void WriteAsmHeader(const std::string& headLine);
  void WriteAsmFooter();
  bool CloseProcedure(int lineNumber);
  void AbortAtHeadLineInOpenBlock(int lineNumber);
  std::string AssemblerCommand(const Procedure& procedure);
  void AssembleProcedure(const Procedure& procedure, std::size_t index);
  void AppendIncludeSection(const Procedure& procedure, std::size_t index);
  void ReportCompileFault(const std::string& line);
  void ShowMonitoring() { services_.progress.ShowMonitoring(report_.monitorText); }
  // Every name the compile shows upper-cased follows the caller's code page.
  std::string CallerUpperCase(const std::string& text) const { return services_.upperCase(text); }
  void Stop(CompileStop stop, const std::string& path);
  // Runs step now, or after every earlier step when the assembler runs are parallel; a step
  // that judges a run waits for its end.
  void Defer(std::function<void()> step, std::size_t runId = kNoRun);
  void RunDeferredSteps();
  // The waiting steps whose runs have ended, in order, up to the first that must still wait:
  // the include grows while later procedures are being assembled.
  void RunReadySteps();

  CompileServices services_;
  CompileRequest request_;
  CompileReport report_;
  std::unique_ptr<Procedure> open_;         // null outside a block
  std::vector<std::string> acceptedNames_;  // upper-cased, for the duplicate test
  // The version this compile was told for each assembler path, failures too: a hung or
  // flooding assembler costs its time limit once per compile, not once per procedure.
  std::map<std::string, int> versionsAsked_;
  static constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);
  struct DeferredStep {
    std::function<void()> step;
    std::size_t runId;
  };
  std::deque<DeferredStep> deferred_;
};

}  // namespace morwick
