// One procedure's flat binary turned into its section of the include text.
#include "tool/compile/include_text.h"
#include "tool/text.h"
#include "tool/tool.h"

namespace morwick {

// Takes the binary that AssembleProcedure left at binPath. compileFailed is only set here, not
// cleared, so one bad procedure marks the compile even when a later one succeeds.
void Tool::AppendIncludeSection() {
  gx::Editor& editor = runtime_.TheEditor();
  // A procedure without its code is no routine compiled.
  if (!runtime_.Files().Exists(state_.binPath)) {
    state_.compileFailed = true;
    state_.includeText += MissingBinaryBlock(state_.procName, state_.talvasDir);
    state_.monitorText += "\n *** BIN FILE NOT FOUND: " + UpperCase(state_.procName + ".BIN") +
                          " not found in  " + state_.talvasDir;
    editor.SetText(state_.monitorText);
    return;
  }
  std::unique_ptr<gx::FileStream> bin =
      OpenWithRetries(state_.binPath, gx::OpenMode::Read, kCompileOpenLimit, kCompileOpenInterval);
  // The file is there but could not be opened within the retries; the include and monitoring texts
  // stay as they were.
  if (!bin) {
    state_.compileFailed = true;
    return;
  }
  const long long size = bin->Size();
  // A size that cannot be told (-1) is handled like an empty file, which also keeps a negative
  // count out of the cast below.
  if (size <= 0) {
    state_.compileFailed = true;
    state_.includeText += EmptyBinaryBlock(state_.procName);
    state_.monitorText += "\n *** BIN FILE SIZE = 0 : " + UpperCase(state_.procName + ".BIN");
    bin.reset();
    editor.SetText(state_.monitorText);
    return;
  }
  const std::string bytes = bin->Read(static_cast<std::size_t>(size));
  bin.reset();
  // "FUNCTION add a b" passes true and 2 here; a SUB passes false.
  state_.includeText +=
      IncludeSection(state_.procName, state_.blockState == InFunction, state_.paramCount, bytes);
  state_.monitorText += "\n *** INC  CREATED      : " + UpperCase(state_.includeName) +
                        "  and SAVED in  " + state_.incDir;
  editor.SetText(state_.monitorText);
}

}  // namespace morwick
