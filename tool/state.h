#pragma once
// The tool's named state: every variable lives for the whole run, one instance each.
#include <string>

namespace morwick {

struct ToolState {
  // Files and directories. The directories end with a backslash.
  std::string sourcePath;
  std::string sourceName;
  std::string talvasDir;
  std::string includePath;
  std::string includeName;
  std::string incDir;
  std::string nasmPath;

  // Texts shown in the editor.
  std::string sourceText;
  std::string includeText;
  std::string monitorText;
  std::string outputsText;
  std::string asmCodesText;
};

}  // namespace morwick
