#pragma once
// The answers to an editor's questions about one document, as LSP JSON, from the facts the
// interpreter's front end gave for its program.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "basic/program_query.h"

namespace gxls {

using nlohmann::json;

// Reads the lines of any file of the program (the open document or the file on disk).
class TextSource {
 public:
  virtual ~TextSource() = default;
  // Line `line` (0-based) of the file, "" past its end or when it cannot be read.
  virtual std::string LineOf(const std::string& path, int line) = 0;
};

json DiagnosticsJson(const std::vector<gxbasic::Diagnostic>& errors, const std::string& path,
                     TextSource& texts);

// DocumentSymbol[]: the program's procedures, globals and other declarations in `path`, each
// procedure with its parameters and locals inside.
json DocumentSymbols(const gxbasic::ProgramFacts& facts, const std::string& path,
                     TextSource& texts);

// Location or null for the name at (line, character) of path.
json Definition(const gxbasic::ProgramFacts& facts, const std::string& path, int line,
                int character, TextSource& texts);

// Hover or null: a declared name's kind and type or signature, a built-in's description.
json Hover(const gxbasic::ProgramFacts& facts, const std::string& path, int line, int character,
           TextSource& texts);

// CompletionItem[]: the names visible at the line, the keywords and the built-ins.
json Completion(const gxbasic::ProgramFacts& facts, const std::string& path, int line);

}  // namespace gxls
