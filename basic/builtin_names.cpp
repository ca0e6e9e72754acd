#include "basic/builtin_names.h"

#include <cctype>

#include "basic/compiler_internal.h"
#include "basic/library.h"

namespace gxbasic {

std::vector<BuiltinName> BuiltinNames() {
  std::vector<BuiltinName> names;
  for (const auto& row : compiling::Compiler::InstructionBuiltins())
    names.push_back(BuiltinName{row.first, row.second == 'S', false});
  for (const LibraryFunction* function : LibraryFunctions()) {
    // Rows such as "#open" serve statements of their own syntax; no program writes the name.
    if (!std::isalpha(static_cast<unsigned char>(function->name[0]))) continue;
    bool known = false;
    for (const BuiltinName& name : names) known = known || name.name == function->name;
    if (!known)
      names.push_back(BuiltinName{function->name, function->result == LibraryResult::String,
                                  function->result == LibraryResult::None});
  }
  return names;
}

}  // namespace gxbasic
