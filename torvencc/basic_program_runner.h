#pragma once
// The library's road for GX BASIC program data: bytecode out of the payload, a platform for the
// launcher that started the process, the program run with the launcher's arguments.
#include "runtime/image/program_data.h"

namespace torvencc {

// The launcher's arguments as the entry point received them; they stay the launcher's.
struct LaunchArguments {
  char** argv = nullptr;
  int argc = 0;
};

// Runs program data that holds a GX BASIC program (gx::IsBasicProgram) and returns its exit code. A
// console launcher's vector starts with the program name, a windowed launcher's with the first
// argument; the process's subsystem tells them apart. Damaged bytecode is refused with a message
// and gx::kExitDamagedProgram.
int RunBasicProgram(const gx::ProgramData& program, const LaunchArguments& arguments);

}  // namespace torvencc
