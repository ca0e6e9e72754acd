#pragma once
// Native client of uidriver.exe for the wine end-to-end tests: starts a windowed program under
// the session's wine in the background and drives its window, menus, editor and dialogs.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "tests/wine/harness/wine_session.h"

namespace gxui {

// One uidriver.exe run: its exit code (0 done, 2 not found in time, 3 refused, 4 probe failed),
// its raw output and the key=value lines (texts unescaped; a repeated key keeps every value).
struct DriverReply {
  int exitCode = -1;
  std::string out;
  std::multimap<std::string, std::string> values;
  bool Ok() const { return exitCode == 0; }
  std::string Get(const std::string& key) const;  // first value, "" if none
  std::vector<std::string> All(const std::string& key) const;
  std::string Error() const;  // the text after "error ", "" if none
};

struct MenuEntry {
  std::string caption;
  std::string kind;  // "popup", "item" or "separator"
  bool enabled = false;
  bool checked = false;
  int id = 0;
  std::vector<MenuEntry> items;
};

struct WindowInfo {
  bool found = false;
  std::string caption;
  int left = 0, top = 0, width = 0, height = 0;
  bool enabled = false;
};

struct EditorState {
  bool found = false;
  std::string text;     // line ends as LF
  std::string rawText;  // as WM_GETTEXT gave it (CR LF)
  bool readOnly = false;
  std::string color;         // "0xBBGGRR" COLORREF of the whole text, "mixed" or "auto"
  std::string defaultColor;  // "0xBBGGRR"
  std::string fontName;      // of the whole text, "" when mixed
  int fontSize = 0;          // points
  bool bold = false;         // the whole text
};

struct MessageBoxInfo {
  bool found = false;
  std::string title, text;
  std::string owner;                 // the caption of the window it stands over, "" for none
  std::vector<std::string> buttons;  // "6:&Yes", ...
};

struct FileDialogInfo {
  bool found = false;
  std::string title, name, folder, fileSpec;
  std::vector<std::string> filters;  // descriptions, as the type list shows them
  int filterIndex = 0;               // 1-based
};

// What pressing OK in a file dialog led to: closed, or a box over it (overwrite prompt).
struct FileChoice {
  bool done = false;    // the driver could type and press
  bool closed = false;  // the dialog went away
  MessageBoxInfo prompt;
};

// A program started under wine without waiting for it.
class BackgroundProgram {
 public:
  BackgroundProgram() = default;
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;
  ~BackgroundProgram();
  // wine PROGRAM ARGS... in cwd with the session's environment plus extraEnv.
  void Start(const std::vector<std::string>& programAndArgs, const std::string& cwd = "",
             const std::vector<std::string>& extraEnv = {});
  bool Running();
  // The exit code once it ended, -1 if it did not end in time (it keeps running).
  int Wait(double seconds);
  void Kill();
  std::string Stdout() const;
  std::string Stderr() const;

 private:
  pid_t pid_ = -1;
  int exitCode_ = -1;
  std::string outPath_, errPath_;
};

class UiClient {
 public:
  // caption: the exact caption of the program's main window, by which every call finds it.
  explicit UiClient(std::string caption, double timeoutSeconds = 10);

  // Starts the program in the background (see BackgroundProgram::Start).
  void Start(const std::vector<std::string>& programAndArgs, const std::string& cwd = "",
             const std::vector<std::string>& extraEnv = {});
  BackgroundProgram& Program() { return program_; }
  // How long each call waits for what it looks for (window, box, dialog, text).
  void SetTimeout(double seconds) { timeout_ = seconds; }

  WindowInfo WaitWindow();
  std::vector<MenuEntry> MenuBar();
  // Posts the command of the item at this caption path; refused (false) when the path does not
  // exist or runs through a disabled item, unless force. Returns at once: the command runs after.
  bool Click(const std::vector<std::string>& path, bool force = false);
  EditorState Editor(bool withColor = true);
  // Text with "\n" line ends; WM_SETTEXT, or one WM_CHAR per character (read-only holds).
  bool SetEditorText(const std::string& text);
  bool TypeText(const std::string& text);
  // Waits until the editor's text (LF line ends) is text; false at the timeout.
  bool WaitEditorText(const std::string& text);

  MessageBoxInfo WaitMessageBox();
  // Presses "ok", "cancel", "yes", "no" or a button id in the message box that is up.
  MessageBoxInfo Answer(const std::string& button);
  FileDialogInfo WaitFileDialog(const std::string& title);
  // Types a file name (a Windows path such as Z:\...) into the dialog and presses its OK button.
  FileChoice ChooseFile(const std::string& title, const std::string& windowsPath);
  bool CancelFileDialog(const std::string& title);
  // Opens the editor's context menu, reads it, then presses key (a mnemonic) or closes it.
  std::vector<MenuEntry> Popup(const std::string& key = "");
  // Posts WM_CLOSE and waits until the window is gone; refused while a modal box disables the
  // window, unless force.
  bool Close(bool force = false);
  // Moves and sizes the main window (outer rectangle) and reports where it ended up.
  WindowInfo Move(int left, int top, int width, int height);
  // Top-level windows of the program, "hwnd\tclass\tenabled\tcaption" lines.
  std::string Windows();

  // Any uidriver command; arguments after the command are escaped for the trip.
  DriverReply Run(const std::string& command, const std::vector<std::string>& args,
                  const std::vector<std::string>& options = {});

 private:
  std::string caption_;
  double timeout_;
  BackgroundProgram program_;
};

// The entry at the caption path, or null.
const MenuEntry* FindMenu(const std::vector<MenuEntry>& menus,
                          const std::vector<std::string>& path);
// The captions of the entries at one level, in order.
std::vector<std::string> Captions(const std::vector<MenuEntry>& menus);

// Saves a PNG of the session's whole screen as build test artefact name.png; returns its path,
// "" when import failed.
std::string SaveScreenshot(const std::string& name);

}  // namespace gxui
