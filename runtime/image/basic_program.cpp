/*
 * Marks a program's payload with the four bytes of kBasicPayloadKind, recognises that mark, and
 * strips it to give the bytecode back.
 */
#include "runtime/image/basic_program.h"

namespace gx {

bool IsBasicProgram(const ProgramData& program) {
  return program.payload.size() >= sizeof kBasicPayloadKind &&
         program.payload.compare(0, sizeof kBasicPayloadKind, kBasicPayloadKind,
                                 sizeof kBasicPayloadKind) == 0;
}

ProgramData MakeBasicProgram(const std::string& name, const std::string& bytecode) {
  ProgramData program;
  program.name = name;
  program.payload.assign(kBasicPayloadKind, sizeof kBasicPayloadKind);
  program.payload += bytecode;
  return program;
}

std::string_view BasicBytecode(const ProgramData& program) {
  if (!IsBasicProgram(program)) return std::string_view();
  // The view points into program.payload, so it is valid only while that string lives and stays
  // unchanged.
  return std::string_view(program.payload).substr(sizeof kBasicPayloadKind);
}

}  // namespace gx
