#pragma once
// Which version the assembler is, asked of the assembler itself (-v) once per path.
#include <map>
#include <string>

#include "runtime/component/runtime.h"

namespace morwick {

// The major version that the assembler at nasmPath prints for -v, or -1 when it cannot be run
// or its answer is not understood. A known answer is kept in known for the rest of the run; a
// failed one is asked again next time (the compile itself asks once per compile).
int AssemblerMajorVersion(gx::Runtime& runtime, const std::string& nasmPath,
                          std::map<std::string, int>& known);

// The major version in NASM's -v text ("NASM version 0.98.39 compiled on ..." gives 0), or -1.
int ParseAssemblerVersion(const std::string& output);

}  // namespace morwick
