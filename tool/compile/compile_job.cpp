/*
 * Runs one whole compile on a Tool made for that job alone. The job's paths are split into the
 * directories and names that the state holds, and the source is loaded into the editor because the
 * compile command takes its text from there. The result gets a copy of the state, since the tool
 * ends with the call.
 */
#include "tool/compile/compile_job.h"

#include "tool/files_texts.h"
#include "tool/split_path.h"
#include "tool/tool.h"

namespace morwick {

CompileJobResult RunCompileJob(gx::Runtime& runtime, const CompileJob& job) {
  Tool tool(runtime);
  ToolState& state = tool.State();
  state.sourcePath = job.sourcePath;
  PathParts source = SplitPath(job.sourcePath);
  state.talvasDir = source.directory;
  state.sourceName = source.fileName;
  state.includePath = job.includePath;
  PathParts include = SplitPath(job.includePath);
  state.incDir = include.directory;
  state.includeName = include.fileName;
  state.nasmPath = job.nasmPath;
  tool.Menus().declareOption.SetChecked(job.declareCallAsmProc ? 1 : 0);

  CompileJobResult result;
  gx::Editor& editor = runtime.TheEditor();
  if (!editor.LoadFromFile(job.sourcePath)) {
    runtime.ShowMessage(kCannotOpenFile + job.sourcePath);
    result.state = state;
    return result;
  }
  // CompileCommand can return before it sets this text, so the search for a summary must start
  // from an empty one.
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
