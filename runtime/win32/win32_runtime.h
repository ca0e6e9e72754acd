/*
 * Gathers the main window, the editor and the file system into one gx::Runtime, holding them by
 * value. Callers reach them as references to the gx interfaces, which stay valid as long as this
 * object does. The other operations go to Win32 or to shared helpers, with the window's handle
 * serving as owner wherever a dialog or box needs one.
 */
#pragma once
// The runtime's components on real Windows: window, RichEdit, dialogs, boxes, clock, processes.
#include <string>

#include "runtime/component/runtime.h"
#include "runtime/host/stdio_file_system.h"
#include "runtime/win32/main_window.h"
#include "runtime/win32/rich_editor.h"

namespace gxwin {

class Win32Runtime : public gx::Runtime {
 public:
  // programName is the caption of the message boxes.
  explicit Win32Runtime(std::string programName);

  // Returns a reference into this object; the caller must not delete it or keep it past the
  // runtime's life.
  gx::Window& MainWindow() override { return window_; }
  // The main window's handle, for boxes that stand over it.
  HWND WindowHandle() const { return window_.Handle(); }
  gx::Editor& TheEditor() override { return editor_; }

  bool RunOpenDialog(gx::FileDialog& dialog) override;
  bool RunSaveDialog(gx::FileDialog& dialog) override;
  void ShowMessage(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  bool ClipboardHasText() override;
  std::string ReadClipboardText() override;
  void WriteClipboardText(const std::string& text) override;
  std::string UpperCase(const std::string& text) override;

  double Seconds() override;
  void ProcessEvents() override;
  void Tone(int frequency, int ticks) override;
  gx::WallClockTime WallClock() override;

  std::string ExecutablePath() override;
  std::string ExecutableName() override;

  std::string ReadProfileString(const std::string& section, const std::string& key,
                                const std::string& defaultValue, int bufferSize,
                                const std::string& file) override;
  bool WriteProfileString(const std::string& section, const std::string& key,
                          const std::string& value, const std::string& file) override;

  gx::FileSystem& Files() override { return files_; }
  gx::ProgramRun RunProgram(const std::string& commandLine, int windowShow,
                            double timeoutSeconds) override;
  gx::ProgramRun CaptureProgramOutput(const std::string& commandLine, double timeoutSeconds,
                                      std::string& output) override;

  // The noreturn mark lets callers leave out code after the call, so an implementation must not
  // come back.
  [[noreturn]] void EndProgram() override;

 private:
  std::string programName_;
  // Must stay above editor_: members are built in declaration order, and the editor's constructor
  // takes this window's handle as its parent. Destruction runs the other way, so the editor
  // unhooks itself before the window member goes.
  gxwin::MainWindow window_;
  RichEditor editor_;
  gx::StdioFileSystem files_;
};

}  // namespace gxwin
