#pragma once
// A private copy of morwick.exe for end-to-end tests: its own directory, hence its own
// MORWICK.INI, started under wine and driven through the UI client; for a compile, with the
// Windows NASM at a path holding a blank.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/wine/gui/ui_client.h"
#include "tool/testing/menu_captions.h"

namespace gxmorwick {

namespace caption = morwick::caption;
using caption::kCompile;
using caption::kFile;
using caption::kOptions;
using caption::kShow;

inline constexpr char kCaption[] = "frmmorwick  V2.1.12";
inline constexpr char kOkSummary[] = "  OK   FINISHED   ALL ROUTINES COMPILED   OK\n";
inline constexpr char kErrorSummary[] = "  ERROR WHILE COMPILING\n";

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// The key=value lines of section MORWICK in file order; a missing file or section gives none.
KeyValues IniKeys(const std::string& iniText);
// The value of one key in section MORWICK, "<missing>" when it is not there.
std::string IniValue(const std::string& iniText, const std::string& key);
// A directory as the tool stores it: the Windows path with a closing backslash.
std::string StoredDir(const std::string& hostDir);

// A clicked command runs after the click returns: polls done until it holds or 10 s passed.
bool WaitUntil(const std::function<bool()>& done);

class MorwickCopy {
 public:
  // Copies morwick.exe and TORVENCC.DLL into a fresh directory.
  explicit MorwickCopy(const std::string& tag);
  ~MorwickCopy();
  MorwickCopy(const MorwickCopy&) = delete;
  MorwickCopy& operator=(const MorwickCopy&) = delete;

  const std::string& Dir() const { return dir_; }
  std::string Exe() const { return dir_ + "/morwick.exe"; }
  std::string IniPath() const { return dir_ + "/MORWICK.INI"; }
  bool HasIni() const;
  std::string Ini() const;
  // Writes MORWICK.INI with these keys in section MORWICK, as a user or a former run would.
  void WriteIni(const KeyValues& keys) const;

  // Starts the copy from cwd ("" = its own directory) and waits for its window.
  gxui::WindowInfo Start(const std::string& cwd = "");
  // Closes the window as the user does and waits for the program to end; its exit code.
  int Close();
  gxui::UiClient& Ui() { return ui_; }

  // "FILE COMPILE OPTIONS SHOW" as 1/0 enabled flags, e.g. "1 1 0 0"; "" without a menu bar.
  std::string BarStates();
  // Waits until the menu bar shows these states; the last states seen. Only a proof that a
  // command ended when the states differ from those it began with.
  std::string WaitBarStates(const std::string& expected);
  // Waits until the editor's read-only flag is readOnly.
  bool WaitReadOnly(bool readOnly);
  // Clicks, then answers the message box that follows with OK; that box's text.
  std::string ClickAndAcknowledge(const std::vector<std::string>& path);
  // The message box up now, answered with button; its text ("" when none came).
  std::string Acknowledge(const std::string& button = "ok");

  // For a compile: copies the Windows NASM into "Nasm Dir", makes the source directory
  // "Talvas Work" and writes MORWICK.INI naming both; "" when done, else what is missing.
  std::string PrepareCompile(const std::string& windowsNasm);
  const std::string& SourceHostDir() const { return sourceHostDir_; }
  // The source directory as the tool names it, ending with a backslash.
  std::string SourceWinDir() const { return StoredDir(sourceHostDir_); }
  std::string NasmWinPath() const;
  // FILE > OPEN of the source file name in the source directory through the open dialog, the
  // include save dialog (includeName, same directory) and the confirmation; "" when done.
  std::string Open(const std::string& sourceName, const std::string& includeName);
  // Clicks the compile command and waits until the editor shows a summary; returns the editor's
  // text then, or "" when none came in time (the window list is in LastProblem()).
  std::string Compile(double timeoutSeconds);
  // Clicks the SHOW item and returns the editor once its text is expected (or at the timeout).
  gxui::EditorState Show(const std::string& item, const std::string& expected);
  const std::string& LastProblem() const { return lastProblem_; }

 private:
  std::string dir_;
  std::string sourceHostDir_, nasmHostPath_;
  std::string lastProblem_;
  gxui::UiClient ui_;
};

}  // namespace gxmorwick
