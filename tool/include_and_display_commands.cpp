// The commands that write the GX include file (SAVE, SAVE AS, the choice of the file) and
// SAVE CURRENT DISPLAY AS.
#include "tool/compile/procedure_names.h"
#include "tool/files_texts.h"
#include "tool/split_path.h"
#include "tool/tool.h"

namespace morwick {

void Tool::ChooseIncludeFile() {
  gx::FileDialog* dialog = AskForFile(DialogKind::Save,
                                      {"TORVEN  INCLUDE  FILE  SAVED  As ?", state_.incDir,
                                       "GX INC Files|*.Inc|All Files|*.*", 1, state_.includePath},
                                      FailedDialog::EndAsUsual);
  // On failure the caller goes on with the include file it had.
  if (!dialog) return;
  // An include chosen over the source would be written over it by the next compile.
  if (runtime_.Files().SameFile(dialog->fileName, state_.sourcePath)) {
    runtime_.ShowMessage(kIncludeIsSourceText);
    return;
  }
  state_.includePath = dialog->fileName;
  PathParts parts = SplitPath(state_.includePath);
  state_.incDir = parts.directory;
  state_.includeName = parts.fileName;
  WriteSetting("incDir", state_.incDir);
  // The next compile replaces this text with the generated include.
  SaveEditorTo(runtime_, state_.includePath);
}

After Tool::SaveInclude() {
  if (RefuseReadOnlyEditor(runtime_)) return After::EnableMenuBar;
  if (state_.includePath.empty()) {
    runtime_.ShowMessage(kNoIncludeFile);
    return After::EnableMenuBar;
  }
  SaveEditorTo(runtime_, state_.includePath);
  return After::EnableMenuBar;
}

After Tool::SaveIncludeAs() {
  if (RefuseReadOnlyEditor(runtime_)) return After::EnableMenuBar;
  state_.sourceText = runtime_.TheEditor().Text();
  ChooseIncludeFile();
  return After::EnableMenuBar;
}

After Tool::SaveCurrentDisplayAs() {
  gx::FileDialog* dialog = AskForFile(DialogKind::Save,
                                      {"SAVE CURRENT DISPLAY AS TEXT *.Txt", state_.talvasDir,
                                       "Text Files|*.Txt|All Files|*.*", 2, std::nullopt},
                                      FailedDialog::RestoreMenus);
  if (!dialog) return After::KeepMenus;
  // Whatever is shown, generated views included: keeping a view is what this command is for.
  SaveEditorTo(runtime_, dialog->fileName);
  return After::EnableMenuBar;
}

}  // namespace morwick
