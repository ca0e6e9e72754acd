#pragma once
// Everything a program asks of the runtime library besides its window and editor's own operations.
#include <cstddef>
#include <cstdio>
#include <string>

#include "runtime/component/editor.h"
#include "runtime/component/file_system.h"
#include "runtime/component/wall_clock.h"
#include "runtime/component/window.h"

namespace gx {

// What CaptureProgramOutput keeps of a program's output.
inline constexpr std::size_t kCapturedOutputLimit = 64 * 1024;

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
  // The same with a title of its own ("" for the program's name).
  virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
  virtual bool ClipboardHasText() = 0;
  // The clipboard's text, with "\n" line ends in and out ("" when it holds none).
  virtual std::string ReadClipboardText() = 0;
  virtual void WriteClipboardText(const std::string& text) = 0;
  // Upper-cases text as Windows does in the program's ANSI code page, in which its texts are.
  virtual std::string UpperCase(const std::string& text) = 0;

  // A monotonic clock in seconds.
  virtual double Seconds() = 0;
  virtual void ProcessEvents() = 0;
  // frequency in Hz, length in clock ticks of 1/18.2 s.
  virtual void Tone(int frequency, int ticks) = 0;
  // The backend's wall clock: local time.
  virtual WallClockTime WallClock() = 0;
  // The wall clock as MM-DD-YYYY and HH:MM:SS, the same on every backend.
  std::string DateText() { return gx::DateText(WallClock()); }
  std::string TimeText() { return gx::TimeText(WallClock()); }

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
  // standard output and error until it ends, at most timeoutSeconds. A program that writes more
  // than kCapturedOutputLimit bytes is ended as at the time limit, its first bytes kept: a
  // flood fills no memory and costs no wait.
  virtual ProgramRun CaptureProgramOutput(const std::string& commandLine, double timeoutSeconds,
                                          std::string& output) = 0;

  // Ends the program at once; nothing after the call runs.
  [[noreturn]] virtual void EndProgram() = 0;
};

}  // namespace gx
