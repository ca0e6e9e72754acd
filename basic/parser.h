#pragma once
// Builds the syntax tree of a program and its $Include files; syntax errors go to errors.
#include <cstddef>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "basic/syntax_tree.h"

namespace gxbasic {

// Deeper nesting than this is refused with an error instead of exhausting the machine stack.
constexpr int kMaxBlockNesting = 200;
constexpr int kMaxExpressionNesting = 200;
constexpr int kMaxExpressionDepth = 500;
// More files than this in one program are refused instead of reading without end.
constexpr std::size_t kMostIncludedFiles = 1024;

SyntaxTree ParseProgram(const std::string& path, SourceReader& reader,
                        std::vector<Diagnostic>& errors);

// The path of an include named in file `including`: relative to its folder, normalised.
std::string ResolveIncludePath(const std::string& including, const std::string& named);

}  // namespace gxbasic
