/*
 * Turns the facts gathered about a program into the JSON an editor shows: error marks, an outline,
 * jump targets, hover text and completion lists. Definition and Hover find the symbol under the
 * cursor with LookUp, while the outline and the completion list walk the program's symbols.
 * Symbols, spans and diagnostics count lines from 1 but LSP counts from 0, so lines shift by one
 * on the way in and out. Line text comes through the caller's TextSource and is needed to express
 * columns in UTF-16 units.
 */
#include "gxls/answers.h"

#include <cctype>
#include <map>
#include <set>

#include "basic/keyword_names.h"
#include "basic/parser.h"
#include "gxls/builtin_reference.h"
#include "gxls/text_position.h"
#include "gxls/uri.h"

namespace gxls {
namespace {

using gxbasic::ProgramSymbol;
using gxbasic::SymbolKind;

// LSP's SymbolKind and CompletionItemKind numbers.
enum LspSymbol {
  kLspFunction = 12,
  kLspVariable = 13,
  kLspConstant = 14,
  kLspArray = 18,
  kLspObject = 19
};
enum LspCompletion {
  kCompleteFunction = 3,
  kCompleteVariable = 6,
  kCompleteKeyword = 14,
  kCompleteConstant = 21
};

// The switch has no default label, so a compiler that warns about unhandled enum values points at
// a newly added kind. The return after it serves a value outside the enum.
int SymbolNumber(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::Sub:
    case SymbolKind::Function:
    case SymbolKind::NativeSub:
    case SymbolKind::NativeFunction:
      return kLspFunction;
    case SymbolKind::Array:
      return kLspArray;
    case SymbolKind::Constant:
      return kLspConstant;
    case SymbolKind::Menu:
    case SymbolKind::Record:
      return kLspObject;
    case SymbolKind::Variable:
    case SymbolKind::Parameter:
      return kLspVariable;
  }
  return kLspVariable;
}

// Rests on the mapping above: a kind given kLspFunction there also gets a span and children in
// DocumentSymbols and is described by its detail alone.
bool IsProcedure(SymbolKind kind) { return SymbolNumber(kind) == kLspFunction; }

// Arrays, menus, records and parameters come out as kCompleteVariable, since only procedures and
// constants are told apart here.
int CompletionNumber(SymbolKind kind) {
  if (IsProcedure(kind)) return kCompleteFunction;
  return kind == SymbolKind::Constant ? kCompleteConstant : kCompleteVariable;
}

// An empty scope marks a symbol declared outside procedures, which is what splits global from
// local in the wording.
const char* KindWords(const ProgramSymbol& symbol) {
  switch (symbol.kind) {
    case SymbolKind::Sub:
      return "Sub";
    case SymbolKind::Function:
      return "Function";
    case SymbolKind::NativeSub:
      return "native Sub";
    case SymbolKind::NativeFunction:
      return "native Function";
    case SymbolKind::Array:
      return symbol.scope.empty() ? "global array" : "local array";
    case SymbolKind::Constant:
      return symbol.scope.empty() ? "constant" : "local constant";
    case SymbolKind::Parameter:
      return "parameter";
    case SymbolKind::Menu:
      return "menu item";
    case SymbolKind::Record:
      return "record type";
    case SymbolKind::Variable:
      return symbol.scope.empty() ? "global variable" : "local variable";
  }
  return "";
}

json Position(int line, int character) { return json{{"line", line}, {"character", character}}; }

json Range(int line, int start, int end) {
  return json{{"start", Position(line, start)}, {"end", Position(line, end)}};
}

// The range of a symbol's name on its line (0-based), in UTF-16 units.
json NameRange(const ProgramSymbol& symbol, TextSource& texts) {
  int line = std::max(0, symbol.line - 1);
  std::string lineText = texts.LineOf(symbol.file, line);
  Word word = FindWord(lineText, symbol.spelling);
  // word.start is a byte offset here. In the UTF-8 text "Dim é, b" the b stands at byte 8 but at
  // UTF-16 column 7.
  int start = Utf16Length(lineText.substr(0, std::size_t(word.start)));
  // The spelling is cut to the length of the word found, so a word whose end equals its start
  // gives an empty range.
  int end = start + Utf16Length(symbol.spelling.substr(0, std::size_t(word.end - word.start)));
  return Range(line, start, end);
}

// The name under the cursor, with the symbol it means (null for none).
struct Looked {
  Word word;
  const ProgramSymbol* symbol = nullptr;
};

Looked LookUp(const gxbasic::ProgramFacts& facts, const std::string& path, int line, int character,
              TextSource& texts) {
  Looked looked;
  // The line is 0-based for the text but 1-based for the symbol search, which needs it to tell
  // what is visible there. With no word under the cursor, symbol stays null.
  looked.word = WordAt(texts.LineOf(path, line), character);
  if (!looked.word.text.empty())
    looked.symbol = gxbasic::FindVisibleSymbol(facts, looked.word.text, path, line + 1);
  return looked;
}

// The file an $Include line names, "" for any other line.
std::string IncludedName(const std::string& lineText) {
  std::size_t at = lineText.find_first_not_of(" \t");
  const std::string directive = "$include";
  if (at == std::string::npos || lineText.size() - at < directive.size()) return std::string();
  for (std::size_t i = 0; i < directive.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(lineText[at + i])) != directive[i])
      return std::string();
  std::size_t open = lineText.find('"', at + directive.size());
  // A missing opening quote passes npos on to close, so the one test below covers both quotes.
  // Text between the directive and the first quote is skipped: $Include: "a.bas" gives a.bas.
  std::size_t close = open == std::string::npos ? open : lineText.find('"', open + 1);
  if (close == std::string::npos) return std::string();
  return lineText.substr(open + 1, close - open - 1);
}

// The declaration as code: "Function F (a As Long) As Long", "total As Long", "Const Size",
// "DefMenu fileMenu = "&File"".
std::string Described(const ProgramSymbol& symbol) {
  // For procedures, menus and records, detail already holds the whole declaration; for variables,
  // parameters and arrays it holds only what follows the name.
  if (IsProcedure(symbol.kind)) return symbol.detail;
  if (symbol.kind == SymbolKind::Constant) return "Const " + symbol.spelling;
  if (symbol.kind == SymbolKind::Menu || symbol.kind == SymbolKind::Record) return symbol.detail;
  std::string text = symbol.spelling + " " + symbol.detail;
  if (symbol.kind == SymbolKind::Array) text += " (array)";
  return text;
}

// A keyword as the reference writes it: DefInt, ElseIf, MsgBox; else with a capital first.
std::string Capitalised(std::string word) {
  // The keys are lower case, so the word must come in lower case to be found: "msgbox" gives
  // "MsgBox", while "print" is not listed and only has its first letter raised.
  static const std::map<std::string, std::string> inner = {
      {"defbyte", "DefByte"}, {"defdbl", "DefDbl"},   {"defint", "DefInt"},
      {"deflng", "DefLng"},   {"defstr", "DefStr"},   {"elseif", "ElseIf"},
      {"msgbox", "MsgBox"},   {"andalso", "AndAlso"}, {"orelse", "OrElse"}};
  auto written = inner.find(word);
  if (written != inner.end()) return written->second;
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = char(word[0] - 'a' + 'A');
  return word;
}

}  // namespace

json DiagnosticsJson(const std::vector<gxbasic::Diagnostic>& errors, const std::string& path,
                     TextSource& texts) {
  // Starts as an array so that no errors gives [] and not null; an empty list is what clears old
  // marks in the editor.
  json list = json::array();
  for (const gxbasic::Diagnostic& error : errors) {
    int line = std::max(0, error.line - 1);
    // The mark covers the whole line, as error.line is the only position used. Severity 1 is LSP's
    // Error.
    list.push_back(json{{"range", Range(line, 0, Utf16Length(texts.LineOf(path, line)))},
                        {"severity", 1},
                        {"source", "gxbasic"},
                        {"message", error.message}});
  }
  return list;
}

json DocumentSymbols(const gxbasic::ProgramFacts& facts, const std::string& path,
                     TextSource& texts) {
  // Each procedure's span and locals, found in one pass: a program has thousands of names.
  std::map<std::string, const gxbasic::ProcedureSpan*> spans;
  // Spans from other files are left out, because their line numbers mean nothing in this one.
  for (const gxbasic::ProcedureSpan& span : facts.procedures)
    if (span.file == path) spans[span.name] = &span;
  // Keyed by the procedure's name, so the second pass over the symbols can attach the locals
  // wherever they stand in the list.
  std::map<std::string, json> children;
  for (const ProgramSymbol& local : facts.symbols) {
    if (local.scope.empty() || local.file != path) continue;
    json range = NameRange(local, texts);
    children[local.scope].push_back(json{{"name", local.spelling},
                                         {"detail", local.detail},
                                         {"kind", SymbolNumber(local.kind)},
                                         {"range", range},
                                         {"selectionRange", range}});
  }
  json list = json::array();
  for (const ProgramSymbol& symbol : facts.symbols) {
    if (symbol.file != path || !symbol.scope.empty()) continue;
    json entry{{"name", symbol.spelling},
               {"detail", symbol.detail},
               {"kind", SymbolNumber(symbol.kind)},
               {"selectionRange", NameRange(symbol, texts)}};
    entry["range"] = entry["selectionRange"];
    if (IsProcedure(symbol.kind)) {
      auto span = spans.find(symbol.name);
      if (span != spans.end()) {
        int last = span->second->lastLine - 1;
        entry["range"] = json{{"start", Position(span->second->firstLine - 1, 0)},
                              {"end", Position(last, Utf16Length(texts.LineOf(path, last)))}};
      }
      auto locals = children.find(symbol.name);
      entry["children"] = locals == children.end() ? json::array() : std::move(locals->second);
    }
    list.push_back(std::move(entry));
  }
  return list;
}

json Definition(const gxbasic::ProgramFacts& facts, const std::string& path, int line,
                int character, TextSource& texts) {
  // On an $Include line: the included file, found as the compiler finds it.
  std::string named = IncludedName(texts.LineOf(path, line));
  // An include line is answered whatever the column, with the start of the named file as the
  // target.
  if (!named.empty())
    return json{{"uri", FileUriOfPath(gxbasic::ResolveIncludePath(path, named))},
                {"range", Range(0, 0, 0)}};
  Looked looked = LookUp(facts, path, line, character, texts);
  // Built-ins have no declaration to jump to, so they give null just as unknown names do.
  if (!looked.symbol) return nullptr;
  return json{{"uri", FileUriOfPath(looked.symbol->file)},
              {"range", NameRange(*looked.symbol, texts)}};
}

json Hover(const gxbasic::ProgramFacts& facts, const std::string& path, int line, int character,
           TextSource& texts) {
  Looked looked = LookUp(facts, path, line, character, texts);
  std::string markdown;
  // A declared symbol wins over a built-in of the same name: the built-in table is asked only when
  // no symbol was found.
  if (looked.symbol) {
    markdown = "```gxbasic\n" + Described(*looked.symbol) + "\n```\n" + KindWords(*looked.symbol);
    if (looked.symbol->file != path) markdown += ", from " + looked.symbol->file;
  } else if (const BuiltinEntry* builtin = FindBuiltin(looked.word.text)) {
    markdown = "```gxbasic\n" + builtin->form + "\n```\nbuilt-in";
    if (!builtin->description.empty()) markdown += ": " + builtin->description;
  } else {
    return nullptr;
  }
  return json{{"contents", {{"kind", "markdown"}, {"value", markdown}}},
              {"range", Range(line, looked.word.start, looked.word.end)}};
}

json Completion(const gxbasic::ProgramFacts& facts, const std::string& path, int line) {
  json items = json::array();
  std::set<std::string> seen;
  auto add = [&](const std::string& label, int kind, const std::string& detail,
                 const std::string& documentation) {
    // The first item added under a label wins, so the order of the calls below is the order of
    // precedence.
    if (!seen.insert(label).second) return;
    json item{{"label", label}, {"kind", kind}};
    if (!detail.empty()) item["detail"] = detail;
    if (!documentation.empty()) item["documentation"] = documentation;
    items.push_back(item);
  };
  // Locals first: they hide globals of the same name.
  std::string scope;
  for (const gxbasic::ProcedureSpan& span : facts.procedures)
    if (span.file == path && line + 1 >= span.firstLine && line + 1 <= span.lastLine)
      scope = span.name;
  for (int pass = 0; pass < 2; ++pass)
    for (const ProgramSymbol& symbol : facts.symbols)
      if ((pass == 0 && !scope.empty() && symbol.scope == scope) ||
          (pass == 1 && symbol.scope.empty()))
        add(symbol.spelling, CompletionNumber(symbol.kind), symbol.detail, "");
  // "Left$(s, n)" is offered as "Left$". A form without a parenthesis, such as "Timer", stays
  // whole because find gives npos.
  for (const BuiltinEntry& builtin : BuiltinReference())
    add(builtin.form.substr(0, builtin.form.find('(')), kCompleteFunction, builtin.form,
        builtin.description);
  // Keywords come last, so a built-in with the same label keeps its form and description.
  for (const std::string& keyword : gxbasic::KeywordNames())
    add(Capitalised(keyword), kCompleteKeyword, "", "");
  return items;
}

}  // namespace gxls
