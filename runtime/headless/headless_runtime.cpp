/*
 * Plays the runtime for a program without a user or a screen: dialogs and boxes take their answers
 * from queues filled beforehand, and what the program shows or starts is recorded for later
 * inspection. A dialog with no queued answer throws instead of waiting. File, profile and process
 * calls reach the real host through one path mapper, which is told of changes made to host files
 * so that its cached names stay current. Time comes from the real clock or from a virtual one that
 * moves with ProcessEvents.
 */
#include "runtime/headless/headless_runtime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "runtime/headless/command_line.h"
#include "runtime/headless/process_runner.h"
#include "runtime/headless/profile_file.h"
#include "runtime/headless/source_date_epoch.h"
#if defined(_WIN32)
#include "runtime/host/windows_process.h"
#endif

namespace gx {
namespace {

// The steady clock starts at an arbitrary point, so only differences between two readings mean
// anything.
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The colon counts as a separator too, so "C:tool.exe" gives "tool.exe". A path that ends in a
// separator gives "".
std::string LastPart(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string Describe(HeadlessRuntime::DialogKind kind, const FileDialog& dialog) {
  return std::string(kind == HeadlessRuntime::DialogKind::Open ? "open" : "save") + " dialog \"" +
         dialog.title + "\" has no scripted answer";
}

}  // namespace

// The lambdas hold this, so the object must stay where it was built; the class forbids copying.
// files_ and editor_ rely on paths_ and clipboard_ being declared before them.
HeadlessRuntime::HeadlessRuntime()
    : files_([this](const std::string& path) { return paths_.Map(path); },
             [this](const std::string& hostPath) { paths_.NoteHostChange(hostPath); }),
      editor_(files_, clipboard_) {}

HeadlessRuntime::DialogAnswer HeadlessRuntime::Choose(const std::string& path) {
  // Captures path by value because the answer runs later, when the caller's string may be gone.
  return [path](FileDialog& dialog) {
    dialog.fileName = path;
    return true;
  };
}

HeadlessRuntime::DialogAnswer HeadlessRuntime::Cancel() {
  return [](FileDialog&) { return false; };
}

bool HeadlessRuntime::RunDialog(DialogKind kind, std::deque<DialogAnswer>& answers,
                                FileDialog& dialog) {
  // Recorded before the answer runs, so the entry keeps the fields as the program set them, and a
  // dialog without an answer is still listed, as not chosen.
  dialogRuns_.push_back({kind, dialog, false});
  if (answers.empty()) throw ScriptExhausted(Describe(kind, dialog));
  // Taken off the queue before it is called, so an answer that throws is used up as well.
  DialogAnswer answer = std::move(answers.front());
  answers.pop_front();
  bool chosen = answer(dialog);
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
  // Only this call records a title; a direct Confirm adds its text but no title.
  confirmTitles_.push_back(title);
  return Confirm(text);
}

bool HeadlessRuntime::Confirm(const std::string& text) {
  messages_.push_back(text);
  confirmations_.push_back(text);
  // Queued answers go first, then the default. The default starts as Yes, so the throw below needs
  // SetConfirmDefault(nullopt) and an empty queue.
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

double HeadlessRuntime::Seconds() { return virtualClock_ ? virtualNow_ : SteadySeconds(); }

void HeadlessRuntime::ProcessEvents() {
  ++processEventsCount_;
  // The tick comes before the hook: with start 0 and tick 0.5, the hook sees 0.5 on the first call
  // and 1.0 on the second. No real time passes, so a wait loop in the program ends as fast as it
  // can run.
  if (virtualClock_) virtualNow_ += tick_;
  if (eventHook_) eventHook_(Seconds());
  if (!virtualClock_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

WallClockTime HeadlessRuntime::LiveClock() const {
  std::time_t now = std::time(nullptr);
  // An invalid setting is the caller's to refuse (talvasc does); here it is the clock's time.
  const SourceDateEpoch epoch = ReadSourceDateEpoch();
  const bool utc = epoch.setting == SourceDateEpoch::Setting::Valid;
  if (utc) now = epoch.seconds;  // a reproducible build's time is the same in every time zone
  const std::tm* converted = utc ? std::gmtime(&now) : std::localtime(&now);
  // The conversion gives null for a time it cannot express; the start of 1970 then stands in for
  // it.
  if (!converted) return {1970, 1, 1, 0, 0, 0};
  // Copied at once because gmtime and localtime return a pointer to shared storage that a later
  // call may overwrite.
  std::tm parts = *converted;
  // tm counts years from 1900 and months from 0, so January 2024 arrives as 124 and 0.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

WallClockTime HeadlessRuntime::WallClock() { return fixedClock_ ? *fixedClock_ : LiveClock(); }

void HeadlessRuntime::SetDateText(const std::string& text) {
  // Starts from the clock already fixed, if there is one, so date and time can be set in either
  // order: "03-09-2021" here and then "08:05:00" in SetTimeText keep both. From then on WallClock
  // no longer moves.
  WallClockTime clock = fixedClock_ ? *fixedClock_ : LiveClock();
  std::sscanf(text.c_str(), "%d-%d-%d", &clock.month, &clock.day, &clock.year);
  fixedClock_ = clock;
}

void HeadlessRuntime::SetTimeText(const std::string& text) {
  WallClockTime clock = fixedClock_ ? *fixedClock_ : LiveClock();
  std::sscanf(text.c_str(), "%d:%d:%d", &clock.hour, &clock.minute, &clock.second);
  fixedClock_ = clock;
}

void HeadlessRuntime::SetExecutablePath(const std::string& path) {
  executablePath_ = path;
  // Replaces a name set earlier with SetExecutableName, so a name that differs from the path must
  // be set after this call.
  executableName_ = LastPart(path);
}

std::string HeadlessRuntime::ReadProfileString(const std::string& section, const std::string& key,
                                               const std::string& defaultValue, int bufferSize,
                                               const std::string& file) {
  return ReadProfileFile(HostPath(file), section, key, defaultValue, bufferSize);
}

bool HeadlessRuntime::WriteProfileString(const std::string& section, const std::string& key,
                                         const std::string& value, const std::string& file) {
  std::string hostPath = HostPath(file);
  bool written = WriteProfileFile(hostPath, section, key, value);
  // The write may have created the file, so the mapper is told of the same host path that was
  // written. This happens after a failed write too.
  paths_.NoteHostChange(hostPath);
  return written;
}

std::vector<std::string> HeadlessRuntime::RecordAndSplit(const std::string& commandLine) {
  // Recorded before anything starts, so a program that could not be started is listed as well.
  programRuns_.push_back(commandLine);
  return SplitAndMapCommandLine(commandLine, paths_);
}

void HeadlessRuntime::NoteProgramOutputs(const std::string& commandLine,
                                         const std::vector<std::string>& arguments) {
  // The program may have made or removed the files its path arguments name (an assembler's
  // output and error file); one look at each keeps the name cache current.
  std::vector<std::string> written = SplitWindowsCommandLine(commandLine);
  // Compares the arguments as written with their mapped forms, pair by pair. Index 0 is the
  // program itself and is skipped; an argument that mapping left unchanged is skipped too.
  for (std::size_t i = 1; i < arguments.size() && i < written.size(); ++i) {
    if (arguments[i] == written[i]) continue;
    // A path glued to a switch keeps its two leading characters when mapped: "-oC:\a.obj" may
    // become "-o/tmp/a.obj", and substr(2) leaves "/tmp/a.obj".
    bool glued = written[i].size() > 2 && written[i][0] == '-';
    paths_.NoteHostChange(glued ? arguments[i].substr(2) : arguments[i]);
  }
}

ProgramRun HeadlessRuntime::RunProgram(const std::string& commandLine, int windowShow,
                                       double timeoutSeconds) {
  std::vector<std::string> arguments = RecordAndSplit(commandLine);
  ProgramRun run;
  if (programRunner_) {
    run = programRunner_(commandLine, arguments);
  } else {
#if defined(_WIN32)
    // Windows gets the command line as written; the mapped arguments serve only the runner and the
    // name cache here.
    run = RunWindowsCommandLine(commandLine, windowShow, timeoutSeconds);
#else
    (void)windowShow;
    run = RunHostProgram(arguments, timeoutSeconds);
#endif
  }
  // Done after a scripted runner as well, since it may create or remove files just as a real
  // process does.
  NoteProgramOutputs(commandLine, arguments);
  return run;
}

ProgramRun HeadlessRuntime::CaptureProgramOutput(const std::string& commandLine,
                                                 double timeoutSeconds, std::string& output) {
  // Cleared first because the program runner below never touches output; the caller then gets ""
  // and not its old contents.
  output.clear();
  std::vector<std::string> arguments = RecordAndSplit(commandLine);
  if (outputRunner_) return outputRunner_(commandLine, arguments, output);
  if (programRunner_) return programRunner_(commandLine, arguments);
#if defined(_WIN32)
  return CaptureWindowsCommandLine(commandLine, timeoutSeconds, output);
#else
  return CaptureHostProgram(arguments, timeoutSeconds, output);
#endif
}

void HeadlessRuntime::EndProgram() {
  ++endCount_;
  // Throwing keeps the promise not to return and still unwinds the program's frames, so the test
  // that ran it can go on.
  throw ProgramEnded();
}

std::vector<MenuItem*> HeadlessRuntime::OpenPopup() {
  std::vector<MenuItem*> visible;
  PopupMenu* popup = editor_.Popup();
  if (!popup) return visible;
  // Runs before the items are read, because the handler may change which of them are visible.
  if (popup->onOpen) popup->onOpen();
  for (MenuItem* item : popup->items)
    if (item->Visible()) visible.push_back(item);
  return visible;
}

bool HeadlessRuntime::ClickPopup(const std::string& caption) {
  // Works on the list OpenPopup returned, so onOpen has run even if nothing matches. A disabled
  // item with the caption is passed over and the search goes on; the first enabled one is clicked.
  for (MenuItem* item : OpenPopup()) {
    if (item->Caption() == caption && item->Enabled()) {
      item->Click();
      return true;
    }
  }
  return false;
}

}  // namespace gx
