#pragma once
// The runtime of a program without a desktop on the machine it runs on (talvasc): real files
// under a Windows path mapping, real processes, the clock, profile files and its own executable.
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/component/runtime.h"
#include "runtime/host/path_mapper.h"
#include "runtime/host/program_ended.h"
#include "runtime/host/stdio_file_system.h"

namespace gx {

// Thrown when the program asks for what only a desktop has: the window, the editor, a dialog, a
// box, the clipboard or a tone. A batch program that asks for one is wrong, and says so.
struct NoDesktop : std::logic_error {
  explicit NoDesktop(const std::string& what) : std::logic_error(what) {}
};

class HostRuntime : public Runtime {
 public:
  HostRuntime();
  HostRuntime(const HostRuntime&) = delete;
  HostRuntime& operator=(const HostRuntime&) = delete;

  // The desktop's part: each throws NoDesktop.
  Window& MainWindow() override;
  Editor& TheEditor() override;
  bool RunOpenDialog(FileDialog& dialog) override;
  bool RunSaveDialog(FileDialog& dialog) override;
  void ShowMessage(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  bool ClipboardHasText() override;
  std::string ReadClipboardText() override;
  void WriteClipboardText(const std::string& text) override;
  void Tone(int frequency, int ticks) override;

  // As Windows in code page 1252, the ANSI code page of a Western Windows.
  std::string UpperCase(const std::string& text) override;
  // The steady clock.
  double Seconds() override;
  // No events come without a desktop: a pause of a millisecond, so that a wait loop does not spin.
  void ProcessEvents() override;
  // SOURCE_DATE_EPOCH (UTC) if it is valid; else the local time now. An invalid setting is the
  // caller's to refuse (talvasc does); here it is the clock's time.
  WallClockTime WallClock() override;
  // This process's executable as a Windows path (on a POSIX host under Z:, which maps to "/").
  std::string ExecutablePath() override;
  std::string ExecutableName() override;
  // On the host file HostPath(file); see profile_file.h for the rules.
  std::string ReadProfileString(const std::string& section, const std::string& key,
                                const std::string& defaultValue, int bufferSize,
                                const std::string& file) override;
  bool WriteProfileString(const std::string& section, const std::string& key,
                          const std::string& value, const std::string& file) override;
  StdioFileSystem& Files() override { return files_; }
  // POSIX: splits commandLine by the Windows rules, maps path arguments (also "-X" glued to a
  // path), runs it without a shell (windowShow ignored). Windows: CreateProcessA.
  ProgramRun RunProgram(const std::string& commandLine, int windowShow,
                        double timeoutSeconds) override;
  // The same; the output is the process's standard output and error.
  ProgramRun CaptureProgramOutput(const std::string& commandLine, double timeoutSeconds,
                                  std::string& output) override;
  // Throws ProgramEnded.
  [[noreturn]] void EndProgram() override;

  // Files: drive roots and case matching (path_mapper.h).
  WindowsPathMapper& Paths() { return paths_; }
  std::string HostPath(const std::string& path) const { return paths_.Map(path); }

 protected:
  // The arguments of commandLine, split by the Windows rules and mapped to the host.
  std::vector<std::string> HostArguments(const std::string& commandLine) const;
  // After a program ran: it may have made or removed the files its path arguments name (an
  // assembler's output and error file); one look at each keeps the name cache current.
  void NoteProgramOutputs(const std::string& commandLine,
                          const std::vector<std::string>& arguments);

 private:
  WindowsPathMapper paths_;
  StdioFileSystem files_;
};

}  // namespace gx
