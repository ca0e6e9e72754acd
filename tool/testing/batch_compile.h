#pragma once
// One compile on the runtime's files and processes, one assembler at a time: how the tests and
// benchmarks drive the compile core without a window or talvasc's parallel runs.
#include "tool/compile/batch_progress.h"
#include "tool/compile/compiler.h"

namespace morwick {

CompileReport CompileInBatch(gx::Runtime& runtime, const CompileRequest& request,
                             BatchProgress& progress);

}  // namespace morwick
