/*
 * Checks how assembler output and compile reports become the text a user reads. An assembler
 * message is parsed into line, severity and text, an assembler line is mapped back to a source
 * line, and a fault is printed with its control bytes escaped. The last test compares the exact
 * bytes a progress line sends to its stream. Inputs are built by hand, so no assembler is run.
 */
#include "talvasc/diagnostics.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "runtime/host/stdio_file_system.h"
#include "talvasc/terminal_progress.h"

namespace talvasc {
namespace {

TEST(Diagnostics, AssemblerLinesInBothFormatsAndOdd) {
  const struct {
    const char* line;
    // 0 stands for no usable line: none in the message, an empty one, or digits too large for an
    // int such as 99999999999.
    int asmLine;
    // A "fatal" message is expected back as "error", while "warning" stays as it is.
    const char* severity;
    const char* text;
  } cases[] = {
      {"/tmp/w/add.asm:17: error: symbol `x' not defined", 17, "error", "symbol `x' not defined"},
      {"C:\\My Work\\ADD.ASM:3: warning: label alone [-w+orphan]", 3, "warning",
       "label alone [-w+orphan]"},
      {"Z:\\a.asm.d\\b.asm:9: fatal: unable to open include file", 9, "error",
       "unable to open include file"},
      {"C:\\w\\add.asm(12) : error : bad operand", 12, "error", "bad operand"},
      {"nasm: error: more than one input file specified", 0, "error",
       "more than one input file specified"},
      {"C:\\w\\add.asm:: error: no line", 0, "error", "no line"},
      {"C:\\w\\add.asm:99999999999: error: huge", 0, "error", "huge"},
  };
  for (const auto& c : cases) {
    const AssemblerMessage message = ParseAssemblerLine(c.line);
    EXPECT_EQ(message.asmLine, c.asmLine) << c.line;
    EXPECT_EQ(message.severity, c.severity) << c.line;
    EXPECT_EQ(message.text, c.text) << c.line;
  }
}

// Head at line 10, two parameters (two %define lines), three body lines, end at line 14.
TEST(Diagnostics, NasmLinesMapToTheirTalvasLines) {
  morwick::ProcedureReport procedure;
  procedure.headLine = 10;
  procedure.endLine = 14;
  procedure.firstBodyAsmLine = 18;
  procedure.bodyLineCount = 3;
  for (const auto& [asmLine, talvasLine] : std::vector<std::pair<int, int>>{
           {1, 10}, {17, 10}, {18, 11}, {20, 13}, {21, 14}, {28, 14}}) {
    EXPECT_EQ(TalvasLine(procedure, asmLine), talvasLine) << asmLine;
  }
}

TEST(Diagnostics, ControlBytesAreShownNotSent) {
  morwick::CompileReport report;
  report.faults.push_back({3, "bad procedure name 'a\rb'"});
  EXPECT_EQ(Diagnostics(report, "s.Talvas"),
            std::vector<std::string>{"s.Talvas:3: error: bad procedure name 'a\\x0Db'"});
}

TEST(TerminalProgress, OneLineRewrittenInPlaceAndClearedAtTheEnd) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  gx::StdioFileSystem files;
  {
    TerminalProgress shown(files, true, out);
    shown.ProcedureDone(0, 2, "longName");
    // "[2/2] b" is 7 characters and the text before it 14, so 7 blanks must follow to wipe the
    // rest. Clear then has only 7 characters left to blank.
    shown.ProcedureDone(1, 2, "b");
    shown.Clear();
    TerminalProgress quiet(files, false, out);
    quiet.ProcedureDone(0, 1, "x");
  }
  // Closing the stream makes text and size final. The buffer then belongs to the test, which frees
  // it.
  std::fclose(out);
  EXPECT_EQ(std::string(text, size),
            "\r[1/2] longName\r[2/2] b       \r" + std::string(7, ' ') + "\r");
  std::free(text);
}

}  // namespace
}  // namespace talvasc
