#pragma once
// Program data that holds a GX BASIC program: the payload is kBasicPayloadKind and then the
// bytecode, which begins with a mark of its own ("GXBX", kBytecodeFormatMark in the interpreter).
#include <string>
#include <string_view>

#include "runtime/image/program_data.h"

namespace gx {

// "GXBC": what kind of program the payload holds, for the library to pick its runner.
constexpr char kBasicPayloadKind[4] = {'G', 'X', 'B', 'C'};

bool IsBasicProgram(const ProgramData& program);

// The program data of a compiled program named name (the MsgBox title).
ProgramData MakeBasicProgram(const std::string& name, const std::string& bytecode);

// The bytecode inside a GX BASIC program's payload (empty when it is none).
std::string_view BasicBytecode(const ProgramData& program);

}  // namespace gx
