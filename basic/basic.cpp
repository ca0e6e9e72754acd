/*
 * Turns a source file into either a program or a sorted, limited list of errors, by passing one
 * error list through parsing and then compiling.
 */
#include "basic/basic.h"

#include "basic/compiler.h"
#include "basic/error_order.h"
#include "basic/limits.h"
#include "basic/parser.h"
#include "basic/regular_file.h"

namespace gxbasic {

std::string FormatCompileError(const Diagnostic& diagnostic) {
  return diagnostic.file + ":" + std::to_string(diagnostic.line) + ": error: " + diagnostic.message;
}

bool FileSourceReader::Read(const std::string& path, std::string& text) {
  return ReadRegularFile(path, kMaxSourceFileBytes, text) == FileRead::Read;
}

CompileOutcome CompileProgram(const std::string& path, SourceReader& reader) {
  CompileOutcome outcome;
  std::vector<Diagnostic> errors;
  SyntaxTree tree = ParseProgram(path, reader, errors);
  // Runs even after syntax errors, so both stages can add to the list; a single error then drops
  // the program.
  std::shared_ptr<CompiledProgram> program = CompileTree(tree, errors);
  if (!errors.empty()) {
    OrderAndLimitErrors(tree.files, errors);
    outcome.errors = std::move(errors);
    return outcome;
  }
  outcome.program = std::move(program);
  return outcome;
}

}  // namespace gxbasic
