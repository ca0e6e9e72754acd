#include "tool/files_texts.h"

namespace morwick {

bool SaveEditorTo(gx::Runtime& runtime, const std::string& path) {
  if (runtime.TheEditor().SaveToFile(path)) return true;
  runtime.ShowMessage(kCannotOpenFile + path);
  return false;
}

bool LoadEditorFrom(gx::Runtime& runtime, const std::string& path) {
  if (runtime.TheEditor().LoadFromFile(path)) return true;
  runtime.ShowMessage(kCannotOpenFile + path);
  return false;
}

}  // namespace morwick
