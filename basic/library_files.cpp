// The library's functions and statements for the files: rows of kRows, each with its function.
#include "basic/library.h"

namespace gxbasic {

// Rows: {"name", LibraryResult::..., "params", Function, pure}; then return {kRows, count}.
LibraryArea FileLibrary() { return {nullptr, 0}; }

}  // namespace gxbasic
