/*
 * Turns a program into data an editor can use: its compile errors, its declared names and the
 * lines each procedure covers. QueryProgram parses once, has the compiler check that same tree,
 * then walks it for symbols. SymbolCollector picks a handler by statement kind, appends flat
 * entries to the shared ProgramFacts and goes down into nested blocks, carrying the name of the
 * procedure it is in. FindVisibleSymbol works on the finished facts: the spans turn a file and
 * line into a scope, which then decides between entries of the same name.
 */
#include "basic/program_query.h"

#include <functional>
#include <map>

#include "basic/compiler.h"
#include "basic/compiler_internal.h"
#include "basic/error_order.h"
#include "basic/parser.h"

namespace gxbasic {
namespace {

// Folds ASCII letters alone, without the locale, so bytes above 127 pass unchanged.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

std::string AsType(ValueType type) { return std::string("As ") + compiling::TypeName(type); }

std::string Signature(const ProcDef& procedure) {
  std::string text = std::string(procedure.isFunction ? "Function " : "Sub ") + procedure.spelling;
  text += " (";
  for (std::size_t i = 0; i < procedure.params.size(); ++i) {
    if (i) text += ", ";
    text += procedure.params[i].name + " " + AsType(procedure.params[i].type);
  }
  text += ")";
  if (procedure.isFunction) text += " " + AsType(procedure.result);
  if (procedure.isNative)
    text += " (Lib \"" + procedure.library + "\" Alias \"" + procedure.symbol + "\")";
  return text;
}

// The last line a block's statements stand on, nested blocks included.
int LastLine(const Block& block, int after) {
  // Starting from the given line means an empty body yields the procedure's own head line and the
  // result never falls below it.
  int last = after;
  for (const auto& stmt : block) {
    last = std::max(last, stmt->line);
    last = std::max(last, LastLine(stmt->body, last));
    for (const IfArm& arm : stmt->arms) last = std::max(last, LastLine(arm.body, last));
    for (const CaseArm& arm : stmt->cases) last = std::max(last, LastLine(arm.body, last));
  }
  return last;
}

// Keeps references to the tree and the facts, so both must outlive it. Entries are appended in
// walking order, which matters because FindVisibleSymbol takes the first match.
class SymbolCollector {
 public:
  SymbolCollector(const SyntaxTree& tree, ProgramFacts& facts) : tree_(tree), facts_(facts) {}

  void Walk(const Block& block, const std::string& scope) {
    for (const auto& stmt : block) {
      // A kind without a handler declares nothing here, but its nested blocks are still walked
      // below.
      auto collect = Collectors().find(stmt->kind);
      if (collect != Collectors().end()) collect->second(*this, *stmt, scope);
      // Declarations stand anywhere in a body: inside loops and branches too.
      Walk(stmt->body, scope);
      for (const IfArm& arm : stmt->arms) Walk(arm.body, scope);
      for (const CaseArm& arm : stmt->cases) Walk(arm.body, scope);
    }
  }

 private:
  using Collector = std::function<void(SymbolCollector&, const Stmt&, const std::string&)>;

  // One entry per statement that declares names; a new declaring statement adds its own.
  static const std::map<StmtKind, Collector>& Collectors() {
    // Built on the first call and shared afterwards. The member pointers are wrapped as plain
    // functions, which is why Walk passes the collector itself as the first argument.
    static const std::map<StmtKind, Collector> table = {
        {StmtKind::Declare, &SymbolCollector::Declare},
        {StmtKind::Const, &SymbolCollector::Constant},
        {StmtKind::Procedure, &SymbolCollector::Procedure},
        {StmtKind::DefMenu, &SymbolCollector::Menu},
        {StmtKind::TypeDef, &SymbolCollector::RecordType},
    };
    return table;
  }

  void Add(SymbolKind kind, const std::string& name, const std::string& spelling, int file,
           int line, std::string detail, const std::string& scope) {
    ProgramSymbol symbol;
    symbol.kind = kind;
    symbol.name = Lower(name);
    symbol.spelling = spelling.empty() ? name : spelling;
    symbol.file = FileName(file);
    symbol.line = line;
    symbol.detail = std::move(detail);
    symbol.scope = scope;
    facts_.symbols.push_back(std::move(symbol));
  }

  // A negative or too large index gives an empty name instead of reading outside the list.
  std::string FileName(int file) const {
    return file >= 0 && std::size_t(file) < tree_.files.size() ? tree_.files[file] : std::string();
  }

  // An item with a type of its own shows that one, a record by its spelling; the others share the
  // statement's type. In DefInt count, table both become "As Long". An item without a line of its
  // own takes the statement's.
  void Declare(const Stmt& stmt, const std::string& scope) {
    for (const DeclItem& item : stmt.items) {
      std::string type = item.hasType && item.type.IsRecord()
                             ? "As " + item.type.recordSpelling
                             : AsType(item.hasType ? item.type.base : stmt.declType);
      Add(item.isArray ? SymbolKind::Array : SymbolKind::Variable, item.name, item.spelling,
          stmt.file, item.line ? item.line : stmt.line, type, scope);
    }
  }

  void RecordType(const Stmt& stmt, const std::string& scope) {
    if (!stmt.record) return;
    const RecordDef& record = *stmt.record;
    Add(SymbolKind::Record, record.name, record.spelling, record.file, record.line,
        "Type " + record.spelling, scope);
  }

  // A caption is shown when it is a plain string literal; any other initial expression is left out
  // of the detail. recent (1 To 4) = "-" becomes DefMenu recent (array) = "-".
  void Menu(const Stmt& stmt, const std::string& scope) {
    for (const DeclItem& item : stmt.items) {
      std::string caption = item.init && item.init->kind == ExprKind::String
                                ? " = \"" + item.init->stringValue + "\""
                                : std::string();
      Add(SymbolKind::Menu, item.name, item.spelling, stmt.file, item.line ? item.line : stmt.line,
          "DefMenu " + item.spelling + (item.isArray ? " (array)" : "") + caption, scope);
    }
  }

  void Constant(const Stmt& stmt, const std::string& scope) {
    Add(SymbolKind::Constant, stmt.name, stmt.spelling, stmt.file, stmt.line, "Const", scope);
  }

  // The scope passed in is ignored: the procedure's own name is entered as a global, while its
  // parameters and locals go under its lower-case name.
  void Procedure(const Stmt& stmt, const std::string&) {
    if (!stmt.procedure) return;  // a head the parser gave up on
    const ProcDef& procedure = *stmt.procedure;
    SymbolKind kind =
        procedure.isNative
            ? (procedure.isFunction ? SymbolKind::NativeFunction : SymbolKind::NativeSub)
            : (procedure.isFunction ? SymbolKind::Function : SymbolKind::Sub);
    Add(kind, procedure.name, procedure.spelling, procedure.file, procedure.line,
        Signature(procedure), "");
    // A native procedure has no body here, so it gets no span, and its parameters show in the
    // signature alone.
    if (procedure.isNative) return;
    const std::string scope = Lower(procedure.name);
    facts_.procedures.push_back(ProcedureSpan{scope, FileName(procedure.file), procedure.line,
                                              LastLine(procedure.body, procedure.line) + 1});
    for (const Param& param : procedure.params)
      Add(SymbolKind::Parameter, param.name, param.name, procedure.file, procedure.line,
          AsType(param.type), scope);
    // Result is never declared in the source, so it is entered here as a local, placed on the
    // function's head line.
    if (procedure.isFunction)
      Add(SymbolKind::Variable, "result", "Result", procedure.file, procedure.line,
          AsType(procedure.result), scope);
    Walk(procedure.body, scope);
  }

  const SyntaxTree& tree_;
  ProgramFacts& facts_;
};

}  // namespace

// Starts in the global scope, the empty name, and appends to whatever the facts already hold.
void CollectSymbols(const SyntaxTree& tree, ProgramFacts& facts) {
  SymbolCollector(tree, facts).Walk(tree.statements, "");
}

ProgramFacts QueryProgram(const std::string& path, SourceReader& reader) {
  ProgramFacts facts;
  SyntaxTree tree = ParseProgram(path, reader, facts.errors);
  CompileTree(tree, facts.errors);
  // Must follow both the parse and the compile, since both add to the one list and the order and
  // limit apply to it as a whole.
  OrderAndLimitErrors(tree.files, facts.errors);
  facts.files = tree.files;
  // Runs even when there are errors, so names remain available while a program does not compile.
  CollectSymbols(tree, facts);
  return facts;
}

// The result points into facts.symbols, so it is valid as long as the facts live and that vector
// is not changed.
const ProgramSymbol* FindVisibleSymbol(const ProgramFacts& facts, const std::string& name,
                                       const std::string& file, int line) {
  std::string wanted = Lower(name);
  if (!wanted.empty() && wanted.back() == '$') wanted.pop_back();
  std::string scope;
  // Both ends of a span count as inside. On a line in no span the scope stays empty and globals
  // alone can match.
  for (const ProcedureSpan& span : facts.procedures)
    if (span.file == file && line >= span.firstLine && line <= span.lastLine) scope = span.name;
  const ProgramSymbol* global = nullptr;
  for (const ProgramSymbol& symbol : facts.symbols) {
    if (symbol.name != wanted) continue;
    // A local wins at once, even when a global of that name was met earlier. The first global is
    // merely remembered until the whole list has been searched.
    if (!scope.empty() && symbol.scope == scope) return &symbol;
    if (symbol.scope.empty() && !global) global = &symbol;
  }
  return global;
}

}  // namespace gxbasic
