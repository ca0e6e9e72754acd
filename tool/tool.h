#pragma once
// The tool morwick: its state, window, menus and commands over the runtime's components.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/component/runtime.h"
#include "tool/compile/compiler.h"
#include "tool/menu_captions.h"
#include "tool/state.h"

namespace morwick {

// Windows colour references, 0x00BBGGRR.
constexpr int kBlue = 0x00FF0000;  // Talvas code
constexpr int kRed = 0x000000FF;   // generated text

// What a menu command leaves to MainMenuHandler afterwards.
enum class After {
  EnableMenuBar,  // enable the four menu-bar entries again
  KeepMenus,      // the command has set the menus itself: leave them so
};

// What a FILE command asks of its file dialog. The file name keeps what the last use of the
// dialog left unless the command sets it.
struct DialogRequest {
  std::string title;
  std::string initialDir;
  std::string filter;
  int filterIndex = 1;
  std::optional<std::string> fileName;
};
enum class DialogKind { Open, Save };
// After the refusal of a failed dialog: the command ends as usual, or the menus are restored
// (RestoreAfterFailedDialog) and left so.
enum class FailedDialog { EndAsUsual, RestoreMenus };

// Every menu item of the tool, built once by StartTool.
struct ToolMenus {
  // Edit popup, created in this order.
  gx::MenuItem undo{caption::kUndo}, popupSeparator1{caption::kPopupSeparator}, cut{caption::kCut},
      copy{caption::kCopy}, paste{caption::kPaste}, del{caption::kDelete},
      popupSeparator2{caption::kPopupSeparator}, selectAll{caption::kSelectAll};
  gx::PopupMenu popup;

  gx::MenuItem file{caption::kFile};
  gx::MenuItem fileNew{caption::kNew};
  gx::MenuItem fileOpen{caption::kOpen};
  gx::MenuItem fileSeparator1{caption::kFileSeparator};
  gx::MenuItem saveSource{caption::kSaveSource};
  gx::MenuItem saveSourceAs{caption::kSaveSourceAs};
  gx::MenuItem fileSeparator2{caption::kFileSeparator};
  gx::MenuItem saveInclude{caption::kSaveInclude};
  gx::MenuItem saveIncludeAs{caption::kSaveIncludeAs};
  gx::MenuItem fileSeparator3{caption::kFileSeparator};
  gx::MenuItem saveDisplay{caption::kSaveDisplay};
  gx::MenuItem compile{caption::kCompile};
  gx::MenuItem options{caption::kOptions};
  gx::MenuItem declareOption{caption::kDeclareOption};
  gx::MenuItem show{caption::kShow};
  gx::MenuItem showMonitoring{caption::kShowMonitoring};
  gx::MenuItem showTalvasCode{caption::kShowTalvasCode};
  gx::MenuItem showAsmCodes{caption::kShowAsmCodes};
  gx::MenuItem showOutputs{caption::kShowOutputs};
  gx::MenuItem showInclude{caption::kShowInclude};
};

class Tool {
 public:
  explicit Tool(gx::Runtime& runtime);
  Tool(const Tool&) = delete;
  Tool& operator=(const Tool&) = delete;

  // Start-up: window, editor, menus, settings; ends by showing the window modally.
  void StartTool();

  // The frame around every main-menu command.
  void MainMenuHandler(gx::MenuItem& item);
  // Run each time the edit popup is about to open.
  void UpdateEditMenu();

  // Settings store.
  std::string ReadSetting(const std::string& key, const std::string& defaultValue);
  void WriteSetting(const std::string& key, const std::string& value);
  void LoadSettings();
  // Writes the eight keys and ends the program.
  [[noreturn]] void SaveSettings();
  const std::string& SettingsFile() const { return settingsFile_; }
  const std::string& SettingsSection() const { return settingsSection_; }

  // Waiting.
  void WaitSeconds(double seconds);
  // Null once the message has been shown: the caller ends at once.
  std::unique_ptr<gx::FileStream> OpenWithRetries(const std::string& path, gx::OpenMode mode,
                                                  int limit, double interval);

  // Option.
  After ToggleDeclarationOption();

  // File commands.
  After NewSource();
  After OpenSource();
  After SaveSource();
  After SaveSourceAs();
  After SaveInclude();
  After SaveIncludeAs();
  After SaveCurrentDisplayAs();
  void ChooseIncludeFile();
  // Prepares and runs the open or save dialog. On failure the refusal is shown, the menus are
  // restored when asked, and null comes back; else the dialog with the chosen file.
  gx::FileDialog* AskForFile(DialogKind kind, const DialogRequest& request, FailedDialog onFailure);
  void RestoreAfterFailedDialog();

  // Compile.
  After CompileCommand();
  // While nasmPath names no file: the open dialogs, four at most, then the tool stops.
  void FindAssembler();
  const CompileReport& LastCompile() const { return lastCompile_; }

  // Views.
  After ShowMonitoring();
  After ShowTalvasCode();
  After ShowAsmCodes();
  After ShowCompilatorOutputs();
  After ShowIncludeFile();
  void NumberAsmLines();

  // Upper-cases as Windows does in the program's ANSI code page: every name a command shows goes
  // through the runtime.
  std::string RuntimeUpperCase(const std::string& text) { return runtime_.UpperCase(text); }

  ToolState& State() { return state_; }
  ToolMenus& Menus() { return menus_; }
  gx::Runtime& Runtime() { return runtime_; }
  gx::FileDialog& OpenDialog() { return openDialog_; }
  gx::FileDialog& SaveDialog() { return saveDialog_; }
  // The assemblers' major versions known in this run, by path (see assembler_version_query.h).
  std::map<std::string, int>& AssemblerVersions() { return assemblerVersions_; }

 private:
  void BuildEditor();
  void BuildMainMenu();
  void EnableMenuBar(bool enabled);
  // Shows a generated text: red, read-only, only SHOW left enabled.
  After ShowGeneratedView(const std::string& text, bool numbered);

  gx::Runtime& runtime_;
  ToolState state_;
  ToolMenus menus_;
  gx::FileDialog openDialog_;
  gx::FileDialog saveDialog_;
  std::string settingsFile_;
  std::string settingsSection_;
  std::string versionText_;
  std::map<std::string, int> assemblerVersions_;
  CompileReport lastCompile_;
  std::vector<std::pair<gx::MenuItem*, std::function<After()>>> commands_;
};

}  // namespace morwick
