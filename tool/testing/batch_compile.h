#pragma once
// One compile on the runtime's files and processes, one assembler at a time: how the tests and
// benchmarks drive the compile core without a window or talvasc's parallel runs.
#include <map>
#include <string>

#include "tool/compile/batch_progress.h"
#include "tool/compile/compiler.h"

namespace morwick {

CompileReport CompileInBatch(gx::Runtime& runtime, const CompileRequest& request,
                             BatchProgress& progress);
// With the assemblers' versions known from earlier compiles, and those learnt kept in versions.
CompileReport CompileInBatch(gx::Runtime& runtime, const CompileRequest& request,
                             BatchProgress& progress, std::map<std::string, int>& versions);

}  // namespace morwick
