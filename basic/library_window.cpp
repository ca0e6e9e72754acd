// The library's functions and statements for the window and its menus: rows of kRows, each with its
// function.
#include "basic/library.h"

namespace gxbasic {

// Rows: {"name", LibraryResult::..., "params", Function, pure}; then return {kRows, count}.
LibraryArea WindowLibrary() { return {nullptr, 0}; }

}  // namespace gxbasic
