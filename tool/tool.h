#pragma once
// The tool morwick: its state, window, menus and commands over the runtime's components.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/component/runtime.h"
#include "tool/state.h"

namespace morwick {

constexpr int kBlue = 16711680;  // Talvas code
constexpr int kRed = 255;        // generated text

constexpr int kCompileOpenLimit = 4;
constexpr double kCompileOpenInterval = 0.5;

// What a menu command leaves to MainMenuHandler afterwards.
enum class After {
  CommonEnd,  // enable the four menu-bar entries again
  EndAtOnce,  // the command has set the menus itself
};

// Every menu item of the tool, built once by StartTool.
struct ToolMenus {
  // Edit popup, created in this order.
  gx::MenuItem undo{"&Undo"}, popupSeparator1{"-"}, cut{"Cu&t"}, copy{"&Copy"}, paste{"&Paste"},
      del{"&Delete"}, popupSeparator2{"-"}, selectAll{"Select &All"};
  gx::PopupMenu popup;

  gx::MenuItem file{"&FILE"};
  gx::MenuItem fileNew{"&NEW       Talvas file"};
  gx::MenuItem fileOpen{"&OPEN     Talvas file"};
  gx::MenuItem fileSeparator1{"--------------"};
  gx::MenuItem saveSource{"SAVE           Ta&lvas File"};
  gx::MenuItem saveSourceAs{"&SAVE AS    Talvas file"};
  gx::MenuItem fileSeparator2{"--------------"};
  gx::MenuItem saveInclude{"SAVE           GX &Inc File"};
  gx::MenuItem saveIncludeAs{"SAVE AS    GX Inc &File"};
  gx::MenuItem fileSeparator3{"--------------"};
  gx::MenuItem saveDisplay{"SAVE &CURRENT DISPLAY AS"};
  gx::MenuItem compile{"    &COMPILE TALVAS to INC     "};
  gx::MenuItem options{"&OPTIONS"};
  gx::MenuItem declareOption{"&Add Declare CallAsmProc To GX Inc"};
  gx::MenuItem show{"      S&HOW"};
  gx::MenuItem showMonitoring{"&MONITORING"};
  gx::MenuItem showTalvasCode{"&TALVAS   CODE"};
  gx::MenuItem showAsmCodes{"&ASM   CODES"};
  gx::MenuItem showOutputs{"&COMPILATOR   OUTPUTS"};
  gx::MenuItem showInclude{"GX &INCLUDE FILE"};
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
  // Null once the message has been shown: the caller ends at once. The compile opens the
  // source, each NASM source, each flat binary and the include with kCompileOpen*.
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
  void RestoreAfterFailedDialog();

  // Compile.
  After CompileCommand();
  void CompileSource();
  void WriteAsmHeader(const std::string& headLine);
  void WriteAsmFooter();
  void AssembleProcedure();
  void AppendIncludeSection();

  // Views.
  After ShowMonitoring();
  After ShowTalvasCode();
  After ShowAsmCodes();
  After ShowCompilatorOutputs();
  After ShowIncludeFile();
  void NumberAsmLines();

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
  std::vector<std::pair<gx::MenuItem*, std::function<After()>>> commands_;
};

}  // namespace morwick
