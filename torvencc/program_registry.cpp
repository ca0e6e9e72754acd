#include "torvencc/program_registry.h"

#include "runtime/image/basic_program.h"
#include "runtime/win32/win32_runtime.h"
#include "tool/entry.h"
#include "torvencc/basic_program_runner.h"

namespace torvencc {
namespace {

// Programs built into the library: the name in the program data picks one, the payload is empty.
struct BuiltInProgram {
  const char* name;
  int (*entry)(gx::Runtime& runtime);
};

const BuiltInProgram kBuiltInPrograms[] = {
    {"morwick", morwick::RunMorwick},
};

const BuiltInProgram* FindBuiltIn(const gx::ProgramData& program) {
  for (const BuiltInProgram& builtIn : kBuiltInPrograms) {
    if (program.name == builtIn.name) return &builtIn;  // names compare exactly
  }
  return nullptr;
}

bool IsBuiltInProgram(const gx::ProgramData& program) { return FindBuiltIn(program) != nullptr; }

// The built-in programs read no arguments; they run on the Win32 components.
int RunBuiltInProgram(const gx::ProgramData& program, const LaunchArguments&) {
  gxwin::Win32Runtime runtime(program.name);
  return FindBuiltIn(program)->entry(runtime);
}

// One kind of program data the library can run.
struct ProgramKind {
  bool (*accepts)(const gx::ProgramData& program);
  ProgramRunner run;
};

// Tried in order, the first kind that accepts the data runs it. Program data that carries its
// own program in the payload (GX BASIC bytecode) goes before the built-in names, with its runner
// in a file of its own beside this one.
const ProgramKind kProgramKinds[] = {
    {gx::IsBasicProgram, RunBasicProgram},
    {IsBuiltInProgram, RunBuiltInProgram},
};

}  // namespace

ProgramRunner FindProgramRunner(const gx::ProgramData& program) {
  for (const ProgramKind& kind : kProgramKinds) {
    if (kind.accepts(program)) return kind.run;
  }
  return nullptr;
}

}  // namespace torvencc
