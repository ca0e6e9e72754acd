#pragma once
// One compile without a user: what the COMPILE command does for a source file on any runtime,
// for the batch compiler and for tests that compare an include with one made by hand.
#include <string>

#include "runtime/component/runtime.h"
#include "tool/state.h"

namespace morwick {

struct CompileJob {
  std::string sourcePath;   // Windows path of the Talvas source; its directory gets the outputs
  std::string includePath;  // Windows path of the include file to write
  std::string nasmPath;     // the assembler; must exist, or the search dialogs are run
  bool declareCallAsmProc = true;
};

struct CompileJobResult {
  // False when the compile ended early (a file that could not be opened, a missing END, a
  // refused text): then the include file was not written.
  bool includeWritten = false;
  ToolState state;  // every view text and the state the compile left
};

// Loads the source into the runtime's editor and runs the compile command on it exactly as
// the menu does: the source is saved back first (with the editor's CR LF line ends). Messages
// go to the runtime's message boxes. The include file is written with CR LF line ends.
CompileJobResult RunCompileJob(gx::Runtime& runtime, const CompileJob& job);

}  // namespace morwick
