#pragma once
// The programs the runtime library runs, found from their program data.
#include "runtime/image/program_data.h"

namespace torvencc {

// The launcher's arguments as the entry point received them; they stay the launcher's.
struct LaunchArguments {
  char** argv = nullptr;
  int argc = 0;
};

// Runs one program to its end; the result is the entry point's.
using ProgramRunner = int (*)(const gx::ProgramData& program, const LaunchArguments& arguments);

// Null when the library has no runner for this program data.
ProgramRunner FindProgramRunner(const gx::ProgramData& program);

}  // namespace torvencc
