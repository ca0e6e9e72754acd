#pragma once
// Checks a syntax tree (names, types, arguments, blocks) and translates it to bytecode.
#include <memory>
#include <vector>

#include "basic/bytecode.h"
#include "basic/syntax_tree.h"

namespace gxbasic {

// Appends every error found to errors; returns the program only when there were none.
std::shared_ptr<CompiledProgram> CompileTree(const SyntaxTree& tree,
                                             std::vector<Diagnostic>& errors);

}  // namespace gxbasic
