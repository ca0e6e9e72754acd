/*
 * Builds the table of built-in functions by joining two sources: the names the compiler knows and
 * the table rows of the markdown language reference. ReadBuiltinReference parses the rows,
 * DescribeBuiltins matches them to the names, and BuiltinReference does both once and keeps the
 * result for FindBuiltin. The compiler's list decides what is in the table; the reference only
 * supplies forms and descriptions.
 */
#include "gxls/builtin_reference.h"

#include <cctype>
#include <sstream>

namespace gxls {

const char* LanguageReference();  // docs/gxbasic.md, written in at build time

namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// Names are matched without their '$', so "left$" from the reference meets "left" from the
// compiler.
std::string Bare(std::string name) {
  if (!name.empty() && name.back() == '$') name.pop_back();
  return name;
}

std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The cells of a table row "| a | b | c |".
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  // Starts past the leading bar. Text after the last bar is not a cell, so a row's last cell
  // counts only if a bar closes it.
  std::size_t at = 1;
  while (at < row.size()) {
    std::size_t bar = row.find('|', at);
    if (bar == std::string::npos) break;
    cells.push_back(Trimmed(row.substr(at, bar - at)));
    at = bar + 1;
  }
  return cells;
}

// "`UCase$(s)`, `LCase$(s)`" gives both forms.
std::vector<std::string> Forms(const std::string& cell) {
  std::vector<std::string> forms;
  for (std::size_t open = cell.find('`'); open != std::string::npos;) {
    std::size_t close = cell.find('`', open + 1);
    if (close == std::string::npos) break;
    forms.push_back(cell.substr(open + 1, close - open - 1));
    open = cell.find('`', close + 1);
  }
  return forms;
}

// Stops at the first character that cannot be in a name: "Left$(s, n)" gives "left$" and "Line
// Input #N, var" gives "line". A form that starts with another character gives "", which the
// caller skips.
std::string NameOfForm(const std::string& form) {
  std::size_t end = 0;
  while (end < form.size() && (std::isalnum(static_cast<unsigned char>(form[end])) ||
                               form[end] == '_' || form[end] == '$'))
    ++end;
  return Lower(form.substr(0, end));
}

// A description as one line: without the example after ": `" and the sentences after the first.
std::string OneLine(const std::string& cell) {
  // Without an example find gives npos, and substr then keeps the whole cell.
  std::string line = cell.substr(0, cell.find(": `"));
  std::size_t stop = line.find(". ");
  if (stop != std::string::npos) line = line.substr(0, stop);
  return Trimmed(line);
}

}  // namespace

std::vector<BuiltinEntry> ReadBuiltinReference(const std::string& markdown) {
  std::vector<BuiltinEntry> inSection, elsewhere;
  std::istringstream lines(markdown);
  std::string line;
  bool inBuiltins = false;
  while (std::getline(lines, line)) {
    if (line.rfind("## ", 0) == 0) {
      // Any other heading of this level ends the section, so later rows go to elsewhere.
      inBuiltins = line.find("Built-in functions") != std::string::npos;
      continue;
    }
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells = Cells(line);
    if (cells.size() < 2) continue;
    for (const std::string& form : Forms(cells[0])) {
      std::string name = NameOfForm(form);
      if (!name.empty())
        (inBuiltins ? inSection : elsewhere).push_back(BuiltinEntry{name, form, OneLine(cells[1])});
    }
  }
  // The built-ins' own section first: a name also shown in another table is described there.
  inSection.insert(inSection.end(), elsewhere.begin(), elsewhere.end());
  return inSection;
}

std::vector<BuiltinEntry> DescribeBuiltins(const std::vector<gxbasic::BuiltinName>& names,
                                           const std::vector<BuiltinEntry>& documented) {
  std::vector<BuiltinEntry> entries;
  for (const gxbasic::BuiltinName& builtin : names) {
    const BuiltinEntry* described = nullptr;
    // The first match wins, which is why the order ReadBuiltinReference returns matters.
    for (const BuiltinEntry& entry : documented)
      if (!described && Bare(entry.name) == builtin.name) described = &entry;
    if (described) {
      entries.push_back(*described);
      continue;
    }
    // Not in the reference yet: its name as the compiler has it.
    std::string form = builtin.name;
    if (!form.empty()) form[0] = char(std::toupper(static_cast<unsigned char>(form[0])));
    if (builtin.returnsString) form += '$';
    entries.push_back(BuiltinEntry{Lower(form), form, ""});
  }
  return entries;
}

const std::vector<BuiltinEntry>& BuiltinReference() {
  // Built on the first call and const from then on, so the pointers FindBuiltin returns into it
  // stay valid.
  static const std::vector<BuiltinEntry> entries =
      DescribeBuiltins(gxbasic::BuiltinNames(), ReadBuiltinReference(LanguageReference()));
  return entries;
}

const BuiltinEntry* FindBuiltin(const std::string& name) {
  const std::string wanted = Bare(Lower(name));
  for (const BuiltinEntry& entry : BuiltinReference())
    if (Bare(entry.name) == wanted) return &entry;
  return nullptr;
}

}  // namespace gxls
