#include "tool/testing/batch_compile.h"

#include <map>

namespace morwick {

CompileReport CompileInBatch(gx::Runtime& runtime, const CompileRequest& request,
                             BatchProgress& progress) {
  RuntimeAssemblerRuns runs(runtime);
  std::map<std::string, int> versions;
  TalvasCompiler compiler({runtime.Files(), runtime, runs, progress, versions,
                           [&runtime](const std::string& text) { return runtime.UpperCase(text); }},
                          request);
  return compiler.CompileSource();
}

}  // namespace morwick
