#pragma once
// What editors ask of a program: its compile errors as data and the names it declares, with
// where they stand. The same parse and checks as CompileProgram, over the same syntax tree.
#include <string>
#include <vector>

#include "basic/basic.h"
#include "basic/syntax_tree.h"

namespace gxbasic {

enum class SymbolKind {
  Sub,
  Function,
  NativeSub,
  NativeFunction,
  Variable,
  Array,
  Constant,
  Parameter,
  Menu,
  Record
};

struct ProgramSymbol {
  SymbolKind kind = SymbolKind::Variable;
  std::string name;      // lower case, as the compiler matches it
  std::string spelling;  // as written
  std::string file;      // the file it stands in, as the compiler names it
  int line = 0;          // 1-based
  std::string detail;    // "As Long", a procedure's signature, a constant's value
  std::string scope;     // the procedure's name for a local or parameter, "" for a global
};

// Where a procedure's text stands, so that a line can be placed in its scope.
struct ProcedureSpan {
  std::string name;
  std::string file;
  int firstLine = 0, lastLine = 0;
};

struct ProgramFacts {
  std::vector<std::string> files;  // the program and every file it includes, first read first
  std::vector<Diagnostic> errors;  // as CompileProgram reports them
  std::vector<ProgramSymbol> symbols;
  std::vector<ProcedureSpan> procedures;
};

ProgramFacts QueryProgram(const std::string& path, SourceReader& reader);

// The declarations of a syntax tree, walked once.
void CollectSymbols(const SyntaxTree& tree, ProgramFacts& facts);

// The name visible as `name` (any case, '$' of built-ins ignored) on line `line` of `file`: a
// local or parameter of the procedure there first, then a global or procedure; null when none.
const ProgramSymbol* FindVisibleSymbol(const ProgramFacts& facts, const std::string& name,
                                       const std::string& file, int line);

}  // namespace gxbasic
