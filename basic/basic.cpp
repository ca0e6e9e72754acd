#include "basic/basic.h"

#include <algorithm>

#include "basic/compiler.h"
#include "basic/limits.h"
#include "basic/parser.h"
#include "basic/regular_file.h"

namespace gxbasic {

constexpr std::size_t kMaxReportedErrors = 20;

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
  std::shared_ptr<CompiledProgram> program = CompileTree(tree, errors);
  if (!errors.empty()) {
    // In file order (the files in the order they were first included), then by line.
    std::vector<std::string> order = tree.files;
    auto fileRank = [&](const std::string& file) {
      return std::size_t(std::find(order.begin(), order.end(), file) - order.begin());
    };
    std::stable_sort(errors.begin(), errors.end(), [&](const Diagnostic& a, const Diagnostic& b) {
      std::size_t ra = fileRank(a.file), rb = fileRank(b.file);
      return ra != rb ? ra < rb : a.line < b.line;
    });
    if (errors.size() > kMaxReportedErrors) errors.resize(kMaxReportedErrors);
    outcome.errors = std::move(errors);
    return outcome;
  }
  outcome.program = std::move(program);
  return outcome;
}

}  // namespace gxbasic
