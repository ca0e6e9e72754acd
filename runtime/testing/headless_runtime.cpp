/*
 * Stands in for the user and the system around a program under test: dialogs and Yes/No boxes take
 * queued answers, the clock can be virtual or fixed, and programs can be replaced by a runner
 * function. Calls are recorded before they are answered, so a test can still see the one that
 * threw. A question without a scripted answer throws ScriptExhausted instead of waiting. Where no
 * substitute is set, clock and program calls fall through to HostRuntime.
 */
#include "runtime/testing/headless_runtime.h"

#include <cstdio>

namespace gx {
namespace {

// Cuts after the last backslash, slash or colon, so "C:\Tools\Edit.exe" and "C:Edit.exe" both give
// "Edit.exe".
std::string LastPart(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string Describe(HeadlessRuntime::DialogKind kind, const FileDialog& dialog) {
  return std::string(kind == HeadlessRuntime::DialogKind::Open ? "open" : "save") + " dialog \"" +
         dialog.title + "\" has no scripted answer";
}

// As the common dialogs return a chosen name: a name without its folder lies in the folder the
// dialog shows, one from a drive's root on that folder's drive; a drive or a share stands. A
// dialog without an initial directory shows no folder of a program path here, so the name stays.
std::string InFolderShown(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty()) return name;
  const bool hasDrive = name.size() > 1 && name[1] == ':';
  // A share also begins with a backslash, so it has to be recognised before the test for a name
  // from the drive's root.
  if (hasDrive || name.rfind("\\\\", 0) == 0) return name;
  if (name[0] == '\\') {
    // With the folder "C:\Work" the name "\top.txt" becomes "C:\top.txt": only the drive is taken
    // from the folder.
    return WindowsPathMapper::HasDrive(folder) ? folder.substr(0, 2) + name : name;
  }
  return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

}  // namespace

// The editor works on the runtime's own clipboard text, so what a test puts there is what Paste
// inserts.
HeadlessRuntime::HeadlessRuntime() : editor_(Files(), clipboard_) {}

HeadlessRuntime::DialogAnswer HeadlessRuntime::Choose(const std::string& path) {
  // Captures the path by value, because the answer runs later, when the dialog is shown.
  return [path](FileDialog& dialog) {
    dialog.fileName = path;
    return true;
  };
}

HeadlessRuntime::DialogAnswer HeadlessRuntime::Cancel() {
  return [](FileDialog&) { return false; };
}

// The false marks the name as not to be completed: the dialog returns it exactly as given, even
// without a folder.
void HeadlessRuntime::AnswerAsWritten(DialogKind kind, const std::string& path) {
  (kind == DialogKind::Open ? openAnswers_ : saveAnswers_).push_back({Choose(path), false});
}

bool HeadlessRuntime::RunDialog(DialogKind kind, std::deque<ScriptedAnswer>& answers,
                                FileDialog& dialog) {
  // Recorded with the fields as the program passed them, before an answer can change them; the
  // cancel branch below restores from this copy.
  dialogRuns_.push_back({kind, dialog, false});
  if (answers.empty()) throw ScriptExhausted(Describe(kind, dialog));
  ScriptedAnswer scripted = std::move(answers.front());
  // Taken off the queue before it runs, so an answer that throws is not used again for the next
  // dialog.
  answers.pop_front();
  bool chosen = scripted.answer(dialog);
  if (chosen) {
    if (scripted.completed) dialog.fileName = InFolderShown(dialog.initialDir, dialog.fileName);
  } else {
    dialog = dialogRuns_.back().fields;  // a cancelled common dialog changes no field
  }
  dialogRuns_.back().chosen = chosen;
  return chosen;
}

bool HeadlessRuntime::RunOpenDialog(FileDialog& dialog) {
  return RunDialog(DialogKind::Open, openAnswers_, dialog);
}

bool HeadlessRuntime::RunSaveDialog(FileDialog& dialog) {
  return RunDialog(DialogKind::Save, saveAnswers_, dialog);
}

void HeadlessRuntime::ShowMessage(const std::string& text) { messages_.push_back(text); }

bool HeadlessRuntime::AskYesNo(const std::string& text, const std::string& title) {
  confirmTitles_.push_back(title);
  return Confirm(text);
}

// A queued answer comes first, then the default. With neither the box throws, but the text is
// already in both lists.
bool HeadlessRuntime::Confirm(const std::string& text) {
  messages_.push_back(text);
  confirmations_.push_back(text);
  if (!confirmAnswers_.empty()) {
    bool yes = confirmAnswers_.front();
    confirmAnswers_.pop_front();
    return yes;
  }
  if (!confirmDefault_) throw ScriptExhausted("Yes/No box \"" + text + "\" has no scripted answer");
  return *confirmDefault_;
}

void HeadlessRuntime::UseVirtualClock(double start, double tick) {
  virtualClock_ = true;
  virtualNow_ = start;
  tick_ = tick;
}

double HeadlessRuntime::Seconds() { return virtualClock_ ? virtualNow_ : HostRuntime::Seconds(); }

// The virtual clock moves before the hook runs, so a hook under a clock at 10.0 with a tick of
// 0.25 first sees 10.25. The host's own event handling runs only on the real clock.
void HeadlessRuntime::ProcessEvents() {
  ++processEventsCount_;
  if (virtualClock_) virtualNow_ += tick_;
  if (eventHook_) eventHook_(Seconds());
  if (!virtualClock_) HostRuntime::ProcessEvents();
}

WallClockTime HeadlessRuntime::WallClock() {
  return fixedClock_ ? *fixedClock_ : HostRuntime::WallClock();
}

void HeadlessRuntime::SetDateText(const std::string& text) {
  // Starts from the current clock so that the time of day is kept when only the date is set. From
  // then on the clock stands still.
  WallClockTime clock = HeadlessRuntime::WallClock();
  std::sscanf(text.c_str(), "%d-%d-%d", &clock.month, &clock.day, &clock.year);
  fixedClock_ = clock;
}

void HeadlessRuntime::SetTimeText(const std::string& text) {
  // After SetDateText this reads the fixed clock, so the two calls combine in either order.
  WallClockTime clock = HeadlessRuntime::WallClock();
  std::sscanf(text.c_str(), "%d:%d:%d", &clock.hour, &clock.minute, &clock.second);
  fixedClock_ = clock;
}

void HeadlessRuntime::SetExecutablePath(const std::string& path) {
  executablePath_ = path;
  executableName_ = LastPart(path);
}

ProgramRun HeadlessRuntime::RunProgram(const std::string& commandLine, int windowShow,
                                       double timeoutSeconds) {
  programRuns_.push_back(commandLine);
  if (!programRunner_) return HostRuntime::RunProgram(commandLine, windowShow, timeoutSeconds);
  const std::vector<std::string> arguments = HostArguments(commandLine);
  const ProgramRun run = programRunner_(commandLine, arguments);
  // The runner takes the place of HostRuntime::RunProgram, so the outputs have to be noted here,
  // once the runner has returned.
  NoteProgramOutputs(commandLine, arguments);
  return run;
}

ProgramRun HeadlessRuntime::CaptureProgramOutput(const std::string& commandLine,
                                                 double timeoutSeconds, std::string& output) {
  // Cleared first, so that a program runner, which cannot supply output, leaves it empty and not
  // with old text.
  output.clear();
  programRuns_.push_back(commandLine);
  if (outputRunner_) return outputRunner_(commandLine, HostArguments(commandLine), output);
  if (programRunner_) return programRunner_(commandLine, HostArguments(commandLine));
  return HostRuntime::CaptureProgramOutput(commandLine, timeoutSeconds, output);
}

void HeadlessRuntime::EndProgram() {
  ++endCount_;
  // Ends the program by unwinding to whoever catches ProgramEnded; the call does not return.
  throw ProgramEnded();
}

std::vector<MenuItem*> HeadlessRuntime::OpenPopup() {
  std::vector<MenuItem*> visible;
  PopupMenu* popup = editor_.Popup();
  if (!popup) return visible;
  // Runs before the visibility check, because the handler may show or hide items for this opening.
  if (popup->onOpen) popup->onOpen();
  for (MenuItem* item : popup->items)
    if (item->Visible()) visible.push_back(item);
  return visible;
}

bool HeadlessRuntime::ClickPopup(const std::string& caption) {
  // Opens the popup afresh for each click, so the item is judged by the state its onOpen handler
  // has just set.
  for (MenuItem* item : OpenPopup()) {
    if (item->Caption() == caption && item->Enabled()) {
      item->Click();
      return true;
    }
  }
  return false;
}

}  // namespace gx
