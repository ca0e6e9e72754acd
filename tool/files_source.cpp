// NEW, OPEN, SAVE and SAVE AS of the Talvas source.
#include "tool/files_texts.h"
#include "tool/split_path.h"
#include "tool/tool.h"

namespace morwick {

namespace {

// End of NEW and OPEN. Nothing is undone on No: the files are written and the paths stay set.
void ConfirmFiles(Tool& tool) {
  const ToolState& state = tool.State();
  if (!tool.Runtime().Confirm("Talvas File Will Be Saved As  : " + state.sourcePath + "\n" +
                              "Gx Inc File Will be Saved As : " + state.includePath)) {
    tool.Runtime().ShowMessage(kGoBack);
  }
}

// The editor now holds the current source; the Talvas code view must show it, not the former one.
void TakeSourceIntoEditor(Tool& tool) {
  gx::Editor& editor = tool.Runtime().TheEditor();
  editor.SetReadOnly(false);
  tool.State().sourceText = editor.Text();
}

}  // namespace

After Tool::NewSource() {
  gx::FileDialog& dialog = SaveDialog();
  dialog.title = "TALVAS CODE SAVED AS *.TALVAS";
  dialog.initialDir = state_.talvasDir;
  dialog.filter = "Talvas Files|*.Talvas|All Files|*.*";
  dialog.filterIndex = 1;
  if (!runtime_.RunSaveDialog(dialog)) {
    runtime_.ShowMessage(kSaveDialogFailed);
    return After::CommonEnd;
  }
  runtime_.TheEditor().Clear();
  state_.sourcePath = dialog.fileName;
  PathParts parts = SplitPath(state_.sourcePath);
  state_.talvasDir = parts.directory;
  state_.sourceName = parts.fileName;
  WriteSetting("talvasDir", state_.talvasDir);
  // Creates the file, or empties an existing one.
  if (!SaveEditorTo(runtime_, state_.sourcePath)) return After::CommonEnd;
  ChooseIncludeFile();
  TakeSourceIntoEditor(*this);
  ConfirmFiles(*this);
  return After::CommonEnd;
}

After Tool::OpenSource() {
  gx::FileDialog& dialog = OpenDialog();
  dialog.title = "SELECT   A   TALVAS   FILE";
  dialog.initialDir = state_.talvasDir;
  dialog.filter = "Talvas Source Files|*.Talvas|All Files|*.*";
  dialog.filterIndex = 1;
  dialog.fileName = state_.sourceName;
  if (!runtime_.RunOpenDialog(dialog)) {
    runtime_.ShowMessage(kOpenDialogFailed);
    RestoreAfterFailedDialog();
    return After::EndAtOnce;
  }
  state_.sourcePath = dialog.fileName;
  PathParts parts = SplitPath(state_.sourcePath);
  state_.sourceName = parts.fileName;
  state_.talvasDir = parts.directory;
  WriteSetting("talvasDir", state_.talvasDir);
  // A source that cannot be read leaves the editor as it was, and no include file is asked for.
  if (!LoadEditorFrom(runtime_, state_.sourcePath)) return After::CommonEnd;
  ChooseIncludeFile();
  TakeSourceIntoEditor(*this);
  ConfirmFiles(*this);
  return After::CommonEnd;
}

After Tool::SaveSource() {
  gx::Editor& editor = runtime_.TheEditor();
  // A read-only editor shows the start-up text or a generated view, never the user's source.
  if (editor.ReadOnly()) {
    runtime_.ShowMessage(kNotTalvasCode);
    return After::CommonEnd;
  }
  if (state_.sourcePath.empty()) {
    runtime_.ShowMessage(kNoSourceFile);
    return After::CommonEnd;
  }
  state_.sourceText = editor.Text();
  SaveEditorTo(runtime_, state_.sourcePath);
  return After::CommonEnd;
}

After Tool::SaveSourceAs() {
  if (runtime_.TheEditor().ReadOnly()) {
    runtime_.ShowMessage(kNotTalvasCode);
    return After::CommonEnd;
  }
  runtime_.ShowMessage(kSaveAsNotice);
  gx::FileDialog& dialog = SaveDialog();
  dialog.title = "Save As *.Talvas";
  dialog.initialDir = state_.talvasDir;
  dialog.filter = "Talvas Files|*.Talvas|All Files|*.*";
  dialog.filterIndex = 1;
  dialog.fileName = state_.sourcePath;
  if (!runtime_.RunSaveDialog(dialog)) {
    runtime_.ShowMessage(kSaveDialogFailed);
    RestoreAfterFailedDialog();
    return After::EndAtOnce;
  }
  // A copy elsewhere: the current source, its directory and the settings stay.
  SaveEditorTo(runtime_, dialog.fileName);
  return After::CommonEnd;
}

}  // namespace morwick
