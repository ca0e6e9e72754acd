#pragma once
// morwick.exe under wine in a directory of its own, with the Windows NASM at a path holding a
// blank, driven through its window: OPEN a source, COMPILE, SHOW the views.
#include <string>

#include "tests/wine/gui/ui_client.h"

namespace gxcompile {

inline constexpr const char* kCompileItem = "    &COMPILE TALVAS to INC     ";
inline constexpr const char* kShowMenu = "      S&HOW";
inline constexpr const char* kOkSummary = "  OK   FINISHED   ALL ROUTINES COMPILED   OK\n";
inline constexpr const char* kErrorSummary = "  ERROR WHILE COMPILING\n";

class MorwickRun {
 public:
  // Copies morwick.exe and TORVENCC.DLL into a fresh directory, the Windows NASM into
  // "Nasm Dir" below it, makes the source directory "Talvas Work" and writes MORWICK.INI
  // naming both.
  MorwickRun();
  MorwickRun(const MorwickRun&) = delete;
  MorwickRun& operator=(const MorwickRun&) = delete;

  gxui::UiClient& Client() { return client_; }
  const std::string& SourceHostDir() const { return sourceHostDir_; }
  // The source directory as the tool names it, ending with a backslash.
  std::string SourceWinDir() const;
  std::string NasmWinPath() const;

  // Starts the tool and waits for its window; "" when it is up, else what went wrong.
  std::string Start();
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
  std::string runDir_, sourceHostDir_, nasmHostPath_;
  std::string lastProblem_;
  gxui::UiClient client_;
};

}  // namespace gxcompile
