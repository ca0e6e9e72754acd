#pragma once
// The loader's check of a program read from bytes: every operand names a slot of its frame, an
// entry of its table or an instruction of its procedure, as its kind in the instruction table
// says, so damaged bytes are refused instead of running wild.
#include <string>

#include "basic/bytecode.h"

namespace gxbasic {

bool VerifyProgram(const CompiledProgram& program, std::string& whyNot);

}  // namespace gxbasic
