/*
 * Runs one compile without the tool's window, with the runtime serving files, assembler runs and
 * upper-casing. The shorter overload starts from an empty version map and drops it afterwards; the
 * longer one works with the caller's.
 */
#include "tool/testing/batch_compile.h"

namespace morwick {

CompileReport CompileInBatch(gx::Runtime& runtime, const CompileRequest& request,
                             BatchProgress& progress) {
  std::map<std::string, int> versions;
  return CompileInBatch(runtime, request, progress, versions);
}

CompileReport CompileInBatch(gx::Runtime& runtime, const CompileRequest& request,
                             BatchProgress& progress, std::map<std::string, int>& versions) {
  RuntimeAssemblerRuns runs(runtime);
  TalvasCompiler compiler({runtime.Files(), runtime, runs, progress, versions,
                           [&runtime](const std::string& text) { return runtime.UpperCase(text); }},
                          request);
  return compiler.CompileSource();
}

}  // namespace morwick
