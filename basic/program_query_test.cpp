/*
 * Tests QueryProgram in two ways: its errors must equal those of CompileProgram one by one, and
 * its symbols must be found from a given line with the right kind, file, line and detail. The
 * programs are strings in a MemorySourceReader, keyed by file name, so includes resolve without a
 * disk. The symbol test runs one query and looks all its names up in the same facts.
 */
#include "basic/program_query.h"

#include <gtest/gtest.h>

#include "basic/testing/memory_source_reader.h"

namespace gxbasic {
namespace {

// Editors see exactly the errors gxrun reports: same files, lines, messages, order and limit.
TEST(QueryProgram, ErrorsAreTheCompilersErrors) {
  MemorySourceReader reader;
  // Faults stand in both files, before and after one another, so a difference in file names, line
  // numbers or ordering would show.
  reader.files["a.gxb"] = "$Include \"b.gxb\"\nPrint x\nPrint \"a\" + 1\n$Include \"none.gxb\"\n";
  reader.files["b.gxb"] = "Sub S (n As Long)\nPrint y\nEnd Sub\n";
  // A long run of undeclared names, where a cut-off applied by just one of the two calls would
  // show in the counts.
  std::string many;
  for (int i = 0; i < 30; ++i) many += "Print z" + std::to_string(i) + "\n";
  reader.files["many.gxb"] = many;
  reader.files["good.gxb"] = "Print 1\n";
  // good.gxb compares two empty lists; missing.gxb is not in the reader, so an unreadable program
  // is compared too.
  for (const char* path : {"a.gxb", "many.gxb", "good.gxb", "missing.gxb"}) {
    SCOPED_TRACE(path);
    std::vector<Diagnostic> compiled = CompileProgram(path, reader).errors;
    std::vector<Diagnostic> queried = QueryProgram(path, reader).errors;
    // Has to stop the test on a mismatch, because the loop indexes both lists by the size of one.
    ASSERT_EQ(queried.size(), compiled.size());
    for (std::size_t i = 0; i < compiled.size(); ++i)
      EXPECT_EQ(FormatCompileError(queried[i]), FormatCompileError(compiled[i]));
  }
}

TEST(QueryProgram, SymbolsStandWhereTheyAreDeclaredAndLocalsHideGlobals) {
  MemorySourceReader reader;
  reader.files["main.gxb"] =
      "$Include \"lib.gxb\"\n"
      "DefInt count, table (1 To 3)\n"
      "Const Limit = 3\n"
      "Function Twice (count As Long) As Long\n"
      "    DefStr label\n"
      "    If count > 0 Then\n"
      "        DefDbl deep\n"
      "    End If\n"
      "    Result = count * 2\n"
      "End Function\n"
      "Print Twice(count)\n";
  // Its lines are numbered from 1 on their own. These names are globals, so they are found from
  // main.gxb although the file differs.
  reader.files["lib.gxb"] =
      "Declare Function Beep Lib \"kernel32\" (a As Long, b As Long) As Long\n"
      "DefMenu fileMenu = \"&File\", recent (1 To 4) = \"-\"\n"
      "Type Point\n"
      "    x As Long : y As Long\n"
      "End Type\n"
      "Dim corner As Point, bodies (1 To 3) As Point, size As Double\n";
  ProgramFacts facts = QueryProgram("main.gxb", reader);
  ASSERT_TRUE(facts.errors.empty()) << facts.errors[0].message;
  const struct {
    const char* name;
    int line;  // in main.gxb; where the name is looked up
    SymbolKind kind;
    const char* file;
    int declaredOn;
    const char* detail;
  } cases[] = {
      {"count", 11, SymbolKind::Variable, "main.gxb", 2, "As Long"},
      {"COUNT", 9, SymbolKind::Parameter, "main.gxb", 4, "As Long"},
      {"table", 11, SymbolKind::Array, "main.gxb", 2, "As Long"},
      {"limit", 11, SymbolKind::Constant, "main.gxb", 3, "Const"},
      {"twice", 11, SymbolKind::Function, "main.gxb", 4, "Function Twice (count As Long) As Long"},
      {"label", 6, SymbolKind::Variable, "main.gxb", 5, "As String"},
      {"deep", 9, SymbolKind::Variable, "main.gxb", 7, "As Double"},
      {"result", 9, SymbolKind::Variable, "main.gxb", 4, "As Long"},
      {"filemenu", 11, SymbolKind::Menu, "lib.gxb", 2, "DefMenu fileMenu = \"&File\""},
      {"recent", 11, SymbolKind::Menu, "lib.gxb", 2, "DefMenu recent (array) = \"-\""},
      {"point", 11, SymbolKind::Record, "lib.gxb", 3, "Type Point"},
      {"corner", 11, SymbolKind::Variable, "lib.gxb", 6, "As Point"},
      {"bodies", 11, SymbolKind::Array, "lib.gxb", 6, "As Point"},
      {"size", 11, SymbolKind::Variable, "lib.gxb", 6, "As Double"},
      {"beep", 11, SymbolKind::NativeFunction, "lib.gxb", 1,
       "Function Beep (a As Long, b As Long) As Long (Lib \"kernel32\" Alias \"Beep\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramSymbol* symbol = FindVisibleSymbol(facts, c.name, "main.gxb", c.line);
    // A failed lookup must end the test here, as the pointer is followed next.
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->kind, c.kind);
    EXPECT_EQ(symbol->file, c.file);
    EXPECT_EQ(symbol->line, c.declaredOn);
    EXPECT_EQ(symbol->detail, c.detail);
  }
  EXPECT_EQ(FindVisibleSymbol(facts, "label", "main.gxb", 11), nullptr);  // outside Twice
  EXPECT_EQ(FindVisibleSymbol(facts, "nothing", "main.gxb", 11), nullptr);
}

}  // namespace
}  // namespace gxbasic
