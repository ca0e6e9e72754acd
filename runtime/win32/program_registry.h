#pragma once
// The programs built into the runtime library, found by the name in their program data.
#include <string>

#include "runtime/component/runtime.h"

namespace gxwin {

using ProgramEntry = int (*)(gx::Runtime& runtime);

// Null for a name that is not built in (names compare exactly).
ProgramEntry FindBuiltInProgram(const std::string& name);

}  // namespace gxwin
