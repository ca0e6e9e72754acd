#pragma once
// What the FILE commands share: their fixed message texts, the dialog set-up, the read-only
// refusal and the editor file helpers (Tool::AskForFile is defined beside them).
#include <string>

#include "runtime/component/runtime.h"

namespace morwick {

inline constexpr const char* kOpenDialogFailed = "ERROR IN OPENDIALOG,\nNOTHING DONE";
inline constexpr const char* kSaveDialogFailed = "ERROR IN SAVEDIALOG,\nNOTHING DONE";
inline constexpr const char* kNotTalvasCode =
    "The Text in the Window is NOT an Talvas Code\n\nNOTHONG DONE";
inline constexpr const char* kNoSourceFile =
    "Save The Talvas Code First\n\n POSSIBLY NO CODE IN THE WINDOW";
inline constexpr const char* kNoIncludeFile = "Choose The GX Inc File First\n\nNOTHING DONE";
inline constexpr const char* kGoBack = "Go Back To File Open/New !";
inline constexpr const char* kSaveAsNotice =
    "THIS WONT MODIFY THE DIRECTORIES\n  OR FILENAME SETTING\n\nIT JUST SAVE THE FILE ELSEWHERE";
inline constexpr const char* kCannotOpenFile = "Cannot Open File ";

// Sets the fields a command sets; the file name keeps what the last use left unless the
// command sets it too.
void PrepareDialog(gx::FileDialog& dialog, const std::string& title, const std::string& initialDir,
                   const std::string& filter, int filterIndex);

// A read-only editor shows the start-up text or a generated view, never the user's code: the
// refusal is shown and true comes back.
bool RefuseReadOnlyEditor(gx::Runtime& runtime);

// The editor's save and load; on failure the user is told which file, and false comes back.
bool SaveEditorTo(gx::Runtime& runtime, const std::string& path);
bool LoadEditorFrom(gx::Runtime& runtime, const std::string& path);

}  // namespace morwick
