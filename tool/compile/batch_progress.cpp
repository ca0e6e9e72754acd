#include "tool/compile/batch_progress.h"

#include <map>

namespace morwick {

std::unique_ptr<gx::FileStream> BatchProgress::OpenWithRetries(const std::string& path,
                                                               gx::OpenMode mode, int limit,
                                                               double) {
  for (int attempt = 0; attempt < limit; ++attempt) {
    if (std::unique_ptr<gx::FileStream> file = files_.Open(path, mode)) return file;
  }
  ShowMessage("Cannot Open File " + path);
  return nullptr;
}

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
