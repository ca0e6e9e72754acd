#pragma once
// Everything a program asks of the runtime library besides its window and editor's own operations.
#include <string>

#include "runtime/component/editor.h"
#include "runtime/component/file_system.h"
#include "runtime/component/window.h"

namespace gx {

// The fields of an open or save dialog. On success fileName holds the chosen full path.
// A filter is "description|pattern|description|pattern...".
struct FileDialog {
  std::string title;
  std::string filter;
  std::string initialDir;
  std::string fileName;
  int filterIndex = 1;
};

enum class ProgramRun {
  Finished,       // started and ended by itself
  CouldNotStart,  // the program could not be started
  TimedOut,       // still running at the time limit; it has been ended
};

class Runtime {
 public:
  virtual ~Runtime() = default;

  virtual Window& MainWindow() = 0;
  virtual Editor& TheEditor() = 0;

  // False when the dialog is cancelled or fails.
  virtual bool RunOpenDialog(FileDialog& dialog) = 0;
  virtual bool RunSaveDialog(FileDialog& dialog) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  // A Yes/No box; true for Yes.
  virtual bool Confirm(const std::string& text) = 0;
  virtual bool ClipboardHasText() = 0;

  // A monotonic clock in seconds.
  virtual double Seconds() = 0;
  virtual void ProcessEvents() = 0;
  // frequency in Hz, length in clock ticks of 1/18.2 s.
  virtual void Tone(int frequency, int ticks) = 0;
  virtual std::string DateText() = 0;  // MM-DD-YYYY
  virtual std::string TimeText() = 0;  // HH:MM:SS

  // The running program's executable: full path, and its file name.
  virtual std::string ExecutablePath() = 0;
  virtual std::string ExecutableName() = 0;

  // The Windows profile functions: the value (at most bufferSize - 1 characters) or the default.
  virtual std::string ReadProfileString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue, int bufferSize,
                                        const std::string& file) = 0;
  virtual bool WriteProfileString(const std::string& section, const std::string& key,
                                  const std::string& value, const std::string& file) = 0;

  virtual FileSystem& Files() = 0;
  // Starts commandLine (Windows rules, no shell) with a window-show value and waits for it to
  // end, at most timeoutSeconds.
  virtual ProgramRun RunProgram(const std::string& commandLine, int windowShow,
                                double timeoutSeconds) = 0;
  // Starts commandLine the same way, no window shown, and collects what it writes to its
  // standard output and error until it ends, at most timeoutSeconds.
  virtual ProgramRun CaptureProgramOutput(const std::string& commandLine, double timeoutSeconds,
                                          std::string& output) = 0;

  // Ends the program at once; nothing after the call runs.
  [[noreturn]] virtual void EndProgram() = 0;
};

}  // namespace gx
