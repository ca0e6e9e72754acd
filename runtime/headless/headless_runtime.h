#pragma once
// The runtime in memory for tests and the batch compiler: scripted user, recorded output, real
// files and processes under a Windows path mapping.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/component/runtime.h"
#include "runtime/headless/headless_editor.h"
#include "runtime/headless/headless_window.h"
#include "runtime/headless/path_mapper.h"
#include "runtime/headless/program_ended.h"
#include "runtime/host/stdio_file_system.h"
#include "runtime/text/windows_1252.h"

namespace gx {

// Test-facing summary (all in this class unless noted):
//   MainWindow() / TheEditor()      the HeadlessWindow / HeadlessEditor (see their headers)
//   EndProgram()                    throws ProgramEnded; EndCount() counts the calls
//   OpenPopup(), ClickPopup(c)      the editor's popup: runs onOpen, the visible items in order
//   AnswerOpenDialog(path) / CancelOpenDialog() / ScriptOpenDialog(fn), and the same for Save:
//                                   one queued answer per dialog run; none left -> ScriptExhausted
//   DialogRuns()                    every dialog run: kind, its fields as they were, the outcome
//   Messages()                      every box text (ShowMessage and Confirm), in order
//   Confirmations(), AnswerConfirm(yes), SetConfirmDefault(answer or nullopt = throw)
//   SetClipboardText / ClipboardText
//   UseVirtualClock(start, tick), AdvanceClock(s), SetEventHook(fn), ProcessEventsCount()
//   Tones(), SetDateText / SetTimeText, SetExecutablePath / SetExecutableName
//   Paths() (drive roots), HostPath(p)
//   ProgramRuns() (every command line), SetProgramRunner(fn) (instead of a real process),
//   SetOutputRunner(fn) (instead of a real process whose output is read)
class HeadlessRuntime : public Runtime {
 public:
  enum class DialogKind { Open, Save };
  struct DialogRun {
    DialogKind kind;
    FileDialog fields;  // as the program had set them when the dialog was run
    bool chosen;        // the dialog's result
  };
  struct ToneRecord {
    int frequency;
    int ticks;
  };
  // Answers one dialog: may change the fields (fileName, filterIndex); returns its result.
  using DialogAnswer = std::function<bool(FileDialog&)>;
  // Called instead of starting a process: the command line and its split, mapped arguments.
  using ProgramRunner =
      std::function<ProgramRun(const std::string& commandLine, const std::vector<std::string>&)>;
  // The same for CaptureProgramOutput, which also fills in the output.
  using OutputRunner = std::function<ProgramRun(
      const std::string& commandLine, const std::vector<std::string>&, std::string& output)>;

  HeadlessRuntime();
  HeadlessRuntime(const HeadlessRuntime&) = delete;
  HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

  // Runtime.
  HeadlessWindow& MainWindow() override { return window_; }
  HeadlessEditor& TheEditor() override { return editor_; }
  bool RunOpenDialog(FileDialog& dialog) override;
  bool RunSaveDialog(FileDialog& dialog) override;
  void ShowMessage(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  // As Confirm; the title is kept in ConfirmTitles().
  bool AskYesNo(const std::string& text, const std::string& title) override;
  bool ClipboardHasText() override { return !clipboard_.empty(); }
  std::string ReadClipboardText() override { return clipboard_; }
  void WriteClipboardText(const std::string& text) override { clipboard_ = text; }
  // As Windows in code page 1252, the ANSI code page of a Western Windows.
  std::string UpperCase(const std::string& text) override { return UpperCaseWindows1252(text); }
  double Seconds() override;
  // Virtual clock: advances one tick, then runs the event hook. Real clock: the hook, then a
  // pause of a millisecond so that a wait loop does not spin.
  void ProcessEvents() override;
  void Tone(int frequency, int ticks) override { tones_.push_back({frequency, ticks}); }
  // The fixed clock if set; else SOURCE_DATE_EPOCH (UTC) if set; else the local time now.
  WallClockTime WallClock() override;
  std::string ExecutablePath() override { return executablePath_; }
  std::string ExecutableName() override { return executableName_; }
  // On the host file HostPath(file); see profile_file.h for the rules.
  std::string ReadProfileString(const std::string& section, const std::string& key,
                                const std::string& defaultValue, int bufferSize,
                                const std::string& file) override;
  bool WriteProfileString(const std::string& section, const std::string& key,
                          const std::string& value, const std::string& file) override;
  StdioFileSystem& Files() override { return files_; }
  // Records commandLine; POSIX: splits it by the Windows rules, maps path arguments (also
  // "-X" glued to a path), runs it without a shell (windowShow ignored). Windows: CreateProcessA.
  ProgramRun RunProgram(const std::string& commandLine, int windowShow,
                        double timeoutSeconds) override;
  // Records, splits and maps as RunProgram; the output of a real process is its standard output
  // and error. Without an output runner the program runner (if any) runs and the output is empty.
  ProgramRun CaptureProgramOutput(const std::string& commandLine, double timeoutSeconds,
                                  std::string& output) override;
  [[noreturn]] void EndProgram() override;

  // Popup menu of the editor: runs its onOpen, returns its visible items in order (none
  // without a popup).
  std::vector<MenuItem*> OpenPopup();
  // Opens the popup and clicks the visible, enabled item with that caption; false if none.
  bool ClickPopup(const std::string& caption);

  // Dialog script.
  void AnswerOpenDialog(const std::string& path) { ScriptOpenDialog(Choose(path)); }
  void CancelOpenDialog() { ScriptOpenDialog(Cancel()); }
  void ScriptOpenDialog(DialogAnswer answer) { openAnswers_.push_back(std::move(answer)); }
  void AnswerSaveDialog(const std::string& path) { ScriptSaveDialog(Choose(path)); }
  void CancelSaveDialog() { ScriptSaveDialog(Cancel()); }
  void ScriptSaveDialog(DialogAnswer answer) { saveAnswers_.push_back(std::move(answer)); }
  // Sets fileName to path and returns true.
  static DialogAnswer Choose(const std::string& path);
  // Leaves the fields alone and returns false.
  static DialogAnswer Cancel();
  const std::vector<DialogRun>& DialogRuns() const { return dialogRuns_; }
  std::size_t PendingDialogAnswers() const { return openAnswers_.size() + saveAnswers_.size(); }

  // Boxes.
  const std::vector<std::string>& Messages() const { return messages_; }
  const std::vector<std::string>& Confirmations() const { return confirmations_; }
  const std::vector<std::string>& ConfirmTitles() const { return confirmTitles_; }
  void AnswerConfirm(bool yes) { confirmAnswers_.push_back(yes); }
  // The answer when none is queued: Yes at first; nullopt makes an unscripted box throw.
  void SetConfirmDefault(std::optional<bool> answer) { confirmDefault_ = answer; }

  // Clipboard.
  void SetClipboardText(const std::string& text) { clipboard_ = text; }
  const std::string& ClipboardText() const { return clipboard_; }

  // Clock and events.
  void UseVirtualClock(double start = 0.0, double tick = 0.01);
  bool VirtualClock() const { return virtualClock_; }
  void AdvanceClock(double seconds) { virtualNow_ += seconds; }
  // Run by every ProcessEvents with the clock reading after it.
  void SetEventHook(std::function<void(double now)> hook) { eventHook_ = std::move(hook); }
  int ProcessEventsCount() const { return processEventsCount_; }

  const std::vector<ToneRecord>& Tones() const { return tones_; }
  // "" goes back to the clock.
  // Fix the wall clock's date ("MM-DD-YYYY") or time ("HH:MM:SS"); a part not fixed yet is
  // taken from the clock when the other one is.
  void SetDateText(const std::string& text);
  void SetTimeText(const std::string& text);
  // Also sets the executable name to the path's last part.
  void SetExecutablePath(const std::string& path);
  void SetExecutableName(const std::string& name) { executableName_ = name; }

  // Files: drive roots and case matching (path_mapper.h).
  WindowsPathMapper& Paths() { return paths_; }
  std::string HostPath(const std::string& path) const { return paths_.Map(path); }

  const std::vector<std::string>& ProgramRuns() const { return programRuns_; }
  void SetProgramRunner(ProgramRunner runner) { programRunner_ = std::move(runner); }
  void SetOutputRunner(OutputRunner runner) { outputRunner_ = std::move(runner); }

  int EndCount() const { return endCount_; }

 private:
  bool RunDialog(DialogKind kind, std::deque<DialogAnswer>& answers, FileDialog& dialog);
  // Seconds since the epoch for the date and time texts, and whether they are UTC.
  WallClockTime LiveClock() const;
  // Keeps commandLine in ProgramRuns() and returns its arguments, split and mapped to the host.
  std::vector<std::string> RecordAndSplit(const std::string& commandLine);
  void NoteProgramOutputs(const std::string& commandLine,
                          const std::vector<std::string>& arguments);

  WindowsPathMapper paths_;
  StdioFileSystem files_;
  std::string clipboard_;
  HeadlessWindow window_;
  HeadlessEditor editor_;

  std::deque<DialogAnswer> openAnswers_, saveAnswers_;
  std::vector<DialogRun> dialogRuns_;
  std::vector<std::string> messages_, confirmations_, confirmTitles_;
  std::deque<bool> confirmAnswers_;
  std::optional<bool> confirmDefault_ = true;

  bool virtualClock_ = false;
  double virtualNow_ = 0.0;
  double tick_ = 0.01;
  std::function<void(double)> eventHook_;
  int processEventsCount_ = 0;

  std::vector<ToneRecord> tones_;
  std::optional<WallClockTime> fixedClock_;
  std::string executablePath_ = "Z:\\morwick\\morwick.exe";
  std::string executableName_ = "morwick.exe";
  std::vector<std::string> programRuns_;
  ProgramRunner programRunner_;
  OutputRunner outputRunner_;
  int endCount_ = 0;
};

}  // namespace gx
