#pragma once
// gxpack's GX BASIC commands: compile a program to program data, or build it onto a launcher.
#include <ostream>
#include <string>
#include <vector>

#include "basic/basic.h"

namespace gxpack {

// gxpack compile PROGRAM.gxb -o DATA; args are the words after "compile".
// Exit codes: 0 written, 1 compile errors (nothing written), 2 bad arguments or files.
int CompileCommand(const std::vector<std::string>& args, gxbasic::SourceReader& reader,
                   std::ostream& out, std::ostream& err);

// gxpack build PROGRAM.gxb --launcher LAUNCHER -o OUT.exe; same exit codes.
int BuildCommand(const std::vector<std::string>& args, gxbasic::SourceReader& reader,
                 std::ostream& out, std::ostream& err);

// The program data of a GX BASIC source file, or "" with the errors written to err.
std::string CompileToProgramData(const std::string& path, gxbasic::SourceReader& reader,
                                 std::ostream& err);

}  // namespace gxpack
