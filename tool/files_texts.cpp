#include "tool/files_texts.h"

namespace morwick {

void PrepareDialog(gx::FileDialog& dialog, const std::string& title, const std::string& initialDir,
                   const std::string& filter, int filterIndex) {
  dialog.title = title;
  dialog.initialDir = initialDir;
  dialog.filter = filter;
  dialog.filterIndex = filterIndex;
}

bool RefuseReadOnlyEditor(gx::Runtime& runtime) {
  if (!runtime.TheEditor().ReadOnly()) return false;
  runtime.ShowMessage(kNotTalvasCode);
  return true;
}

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
