#include "tool/compile/compile_job.h"

#include "tool/tool.h"

namespace morwick {

namespace {

// The directory part with its final backslash, and the name after it.
void SplitWindowsPath(const std::string& path, std::string& dir, std::string& name) {
  std::size_t slash = path.find_last_of("\\/");
  dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CompileJobResult RunCompileJob(gx::Runtime& runtime, const CompileJob& job) {
  Tool tool(runtime);
  ToolState& state = tool.State();
  state.sourcePath = job.sourcePath;
  SplitWindowsPath(job.sourcePath, state.talvasDir, state.sourceName);
  state.includePath = job.includePath;
  SplitWindowsPath(job.includePath, state.incDir, state.includeName);
  state.nasmPath = job.nasmPath;
  tool.Menus().declareOption.SetChecked(job.declareCallAsmProc ? 1 : 0);

  CompileJobResult result;
  gx::Editor& editor = runtime.TheEditor();
  if (!editor.LoadFromFile(job.sourcePath)) {
    runtime.ShowMessage("Cannot Open File " + job.sourcePath);
    result.state = state;
    return result;
  }
  state.monitorText.clear();
  tool.CompileCommand();
  // Only a compile that reached the include file ends with its summary.
  result.includeWritten =
      state.monitorText.find("  OK   FINISHED   ALL ROUTINES COMPILED   OK\n") !=
          std::string::npos ||
      state.monitorText.find("  ERROR WHILE COMPILING\n") != std::string::npos;
  result.state = state;
  return result;
}

}  // namespace morwick
