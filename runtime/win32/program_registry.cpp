/*
 * Maps a program name to its entry function by scanning a fixed table; a further built-in program
 * needs its own row there.
 */
#include "runtime/win32/program_registry.h"

#include "tool/tool.h"

namespace gxwin {
namespace {

struct BuiltInProgram {
  const char* name;
  ProgramEntry entry;
};

const BuiltInProgram kPrograms[] = {
    {"morwick", morwick::RunMorwick},
};

}  // namespace

ProgramEntry FindBuiltInProgram(const std::string& name) {
  for (const BuiltInProgram& program : kPrograms) {
    if (name == program.name) return program.entry;
  }
  return nullptr;
}

}  // namespace gxwin
