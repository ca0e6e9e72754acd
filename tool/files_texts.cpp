/*
 * Commands pass through these helpers between a menu choice and a file on disk. A dialog is filled
 * in and run, and the chosen name comes back inside the tool's own dialog object. The editor's
 * text is then written to or read from a path. Failures are shown to the user here, so callers
 * only need to stop.
 */
#include "tool/files_texts.h"

#include "tool/tool.h"

namespace morwick {

void PrepareDialog(gx::FileDialog& dialog, const std::string& title, const std::string& initialDir,
                   const std::string& filter, int filterIndex) {
  dialog.title = title;
  dialog.initialDir = initialDir;
  dialog.filter = filter;
  dialog.filterIndex = filterIndex;
}

// The result points at a member dialog, not a copy, so read the name before that dialog is used
// again; null means the failure was already shown.
gx::FileDialog* Tool::AskForFile(DialogKind kind, const DialogRequest& request,
                                 FailedDialog onFailure) {
  gx::FileDialog& dialog = kind == DialogKind::Open ? openDialog_ : saveDialog_;
  PrepareDialog(dialog, request.title, request.initialDir, request.filter, request.filterIndex);
  // A name that is present but empty still replaces the old one.
  if (request.fileName) dialog.fileName = *request.fileName;
  bool chosen =
      kind == DialogKind::Open ? runtime_.RunOpenDialog(dialog) : runtime_.RunSaveDialog(dialog);
  if (chosen) return &dialog;
  runtime_.ShowMessage(kind == DialogKind::Open ? kOpenDialogFailed : kSaveDialogFailed);
  if (onFailure == FailedDialog::RestoreMenus) RestoreAfterFailedDialog();
  return nullptr;
}

// Sets fixed states, not those from before the dialog: a SHOW menu that was enabled ends up
// disabled.
void Tool::RestoreAfterFailedDialog() {
  menus_.file.SetEnabled(true);
  menus_.compile.SetEnabled(true);
  menus_.show.SetEnabled(false);
}

// True means the caller must return; nothing here blocks a later save.
bool RefuseReadOnlyEditor(gx::Runtime& runtime) {
  if (!runtime.TheEditor().ReadOnly()) return false;
  runtime.ShowMessage(kNotTalvasCode);
  return true;
}

bool SaveEditorTo(gx::Runtime& runtime, const std::string& path) {
  if (runtime.TheEditor().SaveToFile(path)) return true;
  // A failed write gets the same "Cannot Open File" text as a failed read.
  runtime.ShowMessage(kCannotOpenFile + path);
  return false;
}

bool LoadEditorFrom(gx::Runtime& runtime, const std::string& path) {
  if (runtime.TheEditor().LoadFromFile(path)) return true;
  runtime.ShowMessage(kCannotOpenFile + path);
  return false;
}

}  // namespace morwick
