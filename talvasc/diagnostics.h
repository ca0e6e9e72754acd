#pragma once
// talvasc's diagnostics: every fault of a compile as "SOURCE:LINE: error: MESSAGE", the form
// compilers use and editors jump to, with the assembler's lines mapped back to the Talvas source.
#include <string>
#include <vector>

#include "tool/compile/compiler.h"

namespace talvasc {

// The Talvas line that produced line asmLine of the procedure's NASM source: a body line its
// own line, a header line the head, a footer line the end.
int TalvasLine(const morwick::ProcedureReport& procedure, int asmLine);

struct AssemblerMessage {
  int asmLine = 0;       // 0 when the line names none
  std::string severity;  // "error" or "warning"
  std::string text;
};

// One line of NASM's error file ("path/NAME.asm:12: error: text"; "path(12) : error : text"
// for its other format; anything else is an error without a line).
AssemblerMessage ParseAssemblerLine(const std::string& line);

// Every diagnostic of the report, in source order; sourceName is how the user named the source.
std::vector<std::string> Diagnostics(const morwick::CompileReport& report,
                                     const std::string& sourceName);

}  // namespace talvasc
