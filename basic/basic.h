#pragma once
// Compiling GX BASIC source to bytecode, storing it as bytes, and running it on a Platform.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "basic/platform.h"

namespace gxbasic {

struct Diagnostic {
  std::string file;
  int line = 0;
  std::string message;
};

// "FILE:LINE: error: MESSAGE"
std::string FormatCompileError(const Diagnostic& diagnostic);

// Reads source files for $Include (paths relative to the including file are resolved before).
class SourceReader {
 public:
  virtual ~SourceReader() = default;
  virtual bool Read(const std::string& path, std::string& text) = 0;
};

// Reads from the real file system, bytes as they are.
class FileSourceReader : public SourceReader {
 public:
  bool Read(const std::string& path, std::string& text) override;
};

// Compiled bytecode with its tables; opaque to hosts.
struct CompiledProgram;

struct CompileOutcome {
  std::shared_ptr<const CompiledProgram> program;  // null on errors
  std::vector<Diagnostic> errors;                  // at most 20
};

CompileOutcome CompileProgram(const std::string& path, SourceReader& reader);

// Bytecode as bytes for program data, and back (nullptr + reason when damaged or another
// version).
std::string SerializeProgram(const CompiledProgram& program);
std::shared_ptr<const CompiledProgram> DeserializeProgram(std::string_view bytes,
                                                          std::string& whyNot);

// The instructions as text, one a line, with their operands and source lines.
std::string DisassembleProgram(const CompiledProgram& program);

// arguments[0] is the program's file name (Command$(0)), then the arguments.
// Returns the exit code: End's code, gx::kExitSuccess at the end, gx::kExitRuntimeError after a
// runtime error (already reported through Platform::ReportRuntimeError).
int RunProgram(const CompiledProgram& program, Platform& platform,
               const std::vector<std::string>& arguments);

// Bounds on one run, for hosts that run programs they do not trust to end (the fuzzer): past
// them the run ends with a runtime error.
struct RunLimits {
  std::uint64_t jumps = 0;     // taken jumps and calls (one per 64 slots of its frame); 0: none
  std::size_t arrayBytes = 0;  // of the arrays alive at once; 0: the machine's own limit
  double seconds = 0;          // wall-clock time of the run; 0: no limit
};
int RunProgram(const CompiledProgram& program, Platform& platform,
               const std::vector<std::string>& arguments, const RunLimits& limits);

}  // namespace gxbasic
