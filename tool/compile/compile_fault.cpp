/*
 * Adds a fault line to both texts first and then shows the monitoring text, which already contains
 * it.
 */
#include "tool/compile/compile_fault.h"

#include "tool/tool.h"

namespace morwick {

void ReportCompileFault(Tool& tool, const std::string& line) {
  ToolState& state = tool.State();
  state.monitorText += "\n" + line;
  state.outputsText += "\n" + line;
  state.compileFailed = true;
  tool.Runtime().TheEditor().SetText(state.monitorText);
}

}  // namespace morwick
