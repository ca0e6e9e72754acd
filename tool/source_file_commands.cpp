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

// NEW and OPEN: the chosen file is the current source, and its directory is stored at once.
void TakeSourcePath(Tool& tool, const std::string& path) {
  ToolState& state = tool.State();
  state.sourcePath = path;
  PathParts parts = SplitPath(path);
  state.talvasDir = parts.directory;
  state.sourceName = parts.fileName;
  tool.WriteSetting("talvasDir", state.talvasDir);
}

// The editor now holds the current source; the Talvas code view must show it, not the former one.
void TakeSourceIntoEditor(Tool& tool) {
  gx::Editor& editor = tool.Runtime().TheEditor();
  editor.SetReadOnly(false);
  tool.State().sourceText = editor.Text();
}

}  // namespace

After Tool::NewSource() {
  gx::FileDialog* dialog = AskForFile(DialogKind::Save,
                                      {"TALVAS CODE SAVED AS *.TALVAS", state_.talvasDir,
                                       "Talvas Files|*.Talvas|All Files|*.*", 1, std::nullopt},
                                      FailedDialog::EndAsUsual);
  if (!dialog) return After::EnableMenuBar;
  runtime_.TheEditor().Clear();
  TakeSourcePath(*this, dialog->fileName);
  // Creates the file, or empties an existing one.
  if (!SaveEditorTo(runtime_, state_.sourcePath)) return After::EnableMenuBar;
  ChooseIncludeFile();
  TakeSourceIntoEditor(*this);
  ConfirmFiles(*this);
  return After::EnableMenuBar;
}

After Tool::OpenSource() {
  gx::FileDialog* dialog =
      AskForFile(DialogKind::Open,
                 {"SELECT   A   TALVAS   FILE", state_.talvasDir,
                  "Talvas Source Files|*.Talvas|All Files|*.*", 1, state_.sourceName},
                 FailedDialog::RestoreMenus);
  if (!dialog) return After::KeepMenus;
  // A source that cannot be read changes nothing: were its path taken, a later SAVE would
  // write the editor's former text over that file.
  if (!LoadEditorFrom(runtime_, dialog->fileName)) return After::EnableMenuBar;
  TakeSourcePath(*this, dialog->fileName);
  ChooseIncludeFile();
  TakeSourceIntoEditor(*this);
  ConfirmFiles(*this);
  return After::EnableMenuBar;
}

After Tool::SaveSource() {
  gx::Editor& editor = runtime_.TheEditor();
  if (RefuseReadOnlyEditor(runtime_)) return After::EnableMenuBar;
  if (state_.sourcePath.empty()) {
    runtime_.ShowMessage(kNoSourceFile);
    return After::EnableMenuBar;
  }
  state_.sourceText = editor.Text();
  SaveEditorTo(runtime_, state_.sourcePath);
  return After::EnableMenuBar;
}

After Tool::SaveSourceAs() {
  if (RefuseReadOnlyEditor(runtime_)) return After::EnableMenuBar;
  runtime_.ShowMessage(kSaveAsNotice);
  gx::FileDialog* dialog = AskForFile(DialogKind::Save,
                                      {"Save As *.Talvas", state_.talvasDir,
                                       "Talvas Files|*.Talvas|All Files|*.*", 1, state_.sourcePath},
                                      FailedDialog::RestoreMenus);
  if (!dialog) return After::KeepMenus;
  // A copy elsewhere: the current source, its directory and the settings stay.
  SaveEditorTo(runtime_, dialog->fileName);
  return After::EnableMenuBar;
}

}  // namespace morwick
