// The library's functions and statements for the numbers: rows of kRows, each with its function.
#include "basic/library.h"

namespace gxbasic {

// Rows: {"name", LibraryResult::..., "params", Function, pure}; then return {kRows, count}.
LibraryArea NumberLibrary() { return {nullptr, 0}; }

}  // namespace gxbasic
