#pragma once
// gxrun's front end: compile a program, report its errors, run it. Portable; the host brings the
// platform (POSIX natively, Win32 for gxrun.exe).
#include <ostream>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "runtime/component/exit_status.h"

namespace gxbasic {

// args: PROGRAM.gxb [ARGS...] (without gxrun's own name). Exit codes: End's code or
// gx::kExitSuccess; gx::kExitRuntimeError; gx::kExitGxrunCompileErrors after compile errors or a
// usage error.
int RunGxrun(const std::vector<std::string>& args, Platform& platform, SourceReader& reader,
             std::ostream& errors);

}  // namespace gxbasic
