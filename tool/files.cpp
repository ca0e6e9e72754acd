// The include file commands, SAVE CURRENT DISPLAY AS, and the menus after a failed dialog.
#include "tool/compile/procedure_names.h"
#include "tool/files_texts.h"
#include "tool/split_path.h"
#include "tool/tool.h"

namespace morwick {

void Tool::ChooseIncludeFile() {
  gx::FileDialog& dialog = SaveDialog();
  PrepareDialog(dialog, "TORVEN  INCLUDE  FILE  SAVED  As ?", state_.incDir,
                "GX INC Files|*.Inc|All Files|*.*", 1);
  dialog.fileName = state_.includePath;
  if (!runtime_.RunSaveDialog(dialog)) {
    // The caller goes on with the include file it had.
    runtime_.ShowMessage(kSaveDialogFailed);
    return;
  }
  // An include chosen over the source would be written over it by the next compile.
  if (SameWindowsFile(dialog.fileName, state_.sourcePath)) {
    runtime_.ShowMessage(kIncludeIsSourceText);
    return;
  }
  state_.includePath = dialog.fileName;
  PathParts parts = SplitPath(state_.includePath);
  state_.incDir = parts.directory;
  state_.includeName = parts.fileName;
  WriteSetting("incDir", state_.incDir);
  // The next compile replaces this text with the generated include.
  SaveEditorTo(runtime_, state_.includePath);
}

After Tool::SaveInclude() {
  if (RefuseReadOnlyEditor(runtime_)) return After::CommonEnd;
  if (state_.includePath.empty()) {
    runtime_.ShowMessage(kNoIncludeFile);
    return After::CommonEnd;
  }
  SaveEditorTo(runtime_, state_.includePath);
  return After::CommonEnd;
}

After Tool::SaveIncludeAs() {
  if (RefuseReadOnlyEditor(runtime_)) return After::CommonEnd;
  state_.sourceText = runtime_.TheEditor().Text();
  ChooseIncludeFile();
  return After::CommonEnd;
}

After Tool::SaveCurrentDisplayAs() {
  gx::FileDialog& dialog = SaveDialog();
  PrepareDialog(dialog, "SAVE CURRENT DISPLAY AS TEXT *.Txt", state_.talvasDir,
                "Text Files|*.Txt|All Files|*.*", 2);
  if (!runtime_.RunSaveDialog(dialog)) {
    runtime_.ShowMessage(kSaveDialogFailed);
    RestoreAfterFailedDialog();
    return After::EndAtOnce;
  }
  // Whatever is shown, generated views included: keeping a view is what this command is for.
  SaveEditorTo(runtime_, dialog.fileName);
  return After::CommonEnd;
}

void Tool::RestoreAfterFailedDialog() {
  menus_.file.SetEnabled(true);
  menus_.compile.SetEnabled(true);
  menus_.show.SetEnabled(false);
}

}  // namespace morwick
