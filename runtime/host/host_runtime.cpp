/*
 * Serves a batch process: requests for a desktop end in a NoDesktop exception, while files,
 * profiles and programs act on the host through one shared path mapper. Windows paths pass through
 * paths_ on their way to the disk, and changes made by files_, by profile writes and by RunProgram
 * are reported back to it. Those reports matter because paths_ caches directory names and would
 * otherwise answer from an outdated list.
 */
#include "runtime/host/host_runtime.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "runtime/text/windows_1252.h"
#include "runtime/host/command_line.h"
#include "runtime/host/executable_path.h"
#include "runtime/host/process_runner.h"
#include "runtime/host/profile_file.h"
#include "runtime/host/source_date_epoch.h"
#if defined(_WIN32)
#include "runtime/host/windows_process.h"
#endif

namespace gx {
namespace {

// Being noreturn lets callers with a result type end in this call without a return statement.
[[noreturn]] void NeedsDesktop(const std::string& what) {
  throw NoDesktop(what + " needs a desktop, which this runtime has not");
}

}  // namespace

// Both callbacks hold this and use paths_, which is declared before files_ and so is built first
// and destroyed last. They would point at the wrong object after a copy, hence the deleted copy
// operations.
HostRuntime::HostRuntime()
    : files_([this](const std::string& path) { return paths_.Map(path); },
             [this](const std::string& hostPath) { paths_.NoteHostChange(hostPath); }) {}

Window& HostRuntime::MainWindow() { NeedsDesktop("the main window"); }
Editor& HostRuntime::TheEditor() { NeedsDesktop("the editor"); }
bool HostRuntime::RunOpenDialog(FileDialog& dialog) {
  NeedsDesktop("the open dialog \"" + dialog.title + "\"");
}
bool HostRuntime::RunSaveDialog(FileDialog& dialog) {
  NeedsDesktop("the save dialog \"" + dialog.title + "\"");
}
void HostRuntime::ShowMessage(const std::string& text) {
  NeedsDesktop("the message \"" + text + "\"");
}
bool HostRuntime::Confirm(const std::string& text) {
  NeedsDesktop("the Yes/No box \"" + text + "\"");
}
// The title is dropped, so the exception names only the question.
bool HostRuntime::AskYesNo(const std::string& text, const std::string&) { return Confirm(text); }
bool HostRuntime::ClipboardHasText() { NeedsDesktop("the clipboard"); }
std::string HostRuntime::ReadClipboardText() { NeedsDesktop("the clipboard"); }
void HostRuntime::WriteClipboardText(const std::string&) { NeedsDesktop("the clipboard"); }
void HostRuntime::Tone(int, int) { NeedsDesktop("a tone"); }

std::string HostRuntime::UpperCase(const std::string& text) { return UpperCaseWindows1252(text); }

double HostRuntime::Seconds() {
  using namespace std::chrono;
  // The steady clock's starting point is arbitrary, so only the difference between two results
  // means anything; changes to the system time do not disturb it.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void HostRuntime::ProcessEvents() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

WallClockTime HostRuntime::WallClock() {
  std::time_t now = std::time(nullptr);
  const SourceDateEpoch epoch = ReadSourceDateEpoch();
  // Unset and invalid settings both leave now at the clock's value and select local time.
  const bool utc = epoch.setting == SourceDateEpoch::Setting::Valid;
  if (utc) now = epoch.seconds;  // a reproducible build's time is the same in every time zone
  const std::tm* converted = utc ? std::gmtime(&now) : std::localtime(&now);
  if (!converted) return {1970, 1, 1, 0, 0, 0};
  // Copied at once, as gmtime and localtime may return storage that a later call overwrites.
  std::tm parts = *converted;
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become year 2024, month 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::string HostRuntime::ExecutablePath() { return ThisExecutablePath(); }

std::string HostRuntime::ExecutableName() {
  const std::string path = ExecutablePath();
  // Only the backslash counts as a separator, since the path is in Windows form: "Z:\bin\tool"
  // gives "tool".
  const std::size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string HostRuntime::ReadProfileString(const std::string& section, const std::string& key,
                                           const std::string& defaultValue, int bufferSize,
                                           const std::string& file) {
  return ReadProfileFile(HostPath(file), section, key, defaultValue, bufferSize);
}

bool HostRuntime::WriteProfileString(const std::string& section, const std::string& key,
                                     const std::string& value, const std::string& file) {
  const std::string hostPath = HostPath(file);
  const bool written = WriteProfileFile(hostPath, section, key, value);
  // Reported even when the write failed, because NoteHostChange looks at the disk itself and
  // records what is really there.
  paths_.NoteHostChange(hostPath);
  return written;
}

std::vector<std::string> HostRuntime::HostArguments(const std::string& commandLine) const {
  return SplitAndMapCommandLine(commandLine, paths_);
}

void HostRuntime::NoteProgramOutputs(const std::string& commandLine,
                                     const std::vector<std::string>& arguments) {
  const std::vector<std::string> written = SplitWindowsCommandLine(commandLine);
  // Both lists come from the same command line, so equal indexes mean the same argument. Index 0
  // is the program itself and is not an output.
  for (std::size_t i = 1; i < arguments.size() && i < written.size(); ++i) {
    // An argument that mapping left as written is passed over.
    if (arguments[i] == written[i]) continue;
    // With Z: at "/", "-oZ:\a.bin" was mapped to "-o/a.bin"; dropping two characters leaves the
    // host path "/a.bin".
    const bool glued = written[i].size() > 2 && written[i][0] == '-';
    paths_.NoteHostChange(glued ? arguments[i].substr(2) : arguments[i]);
  }
}

ProgramRun HostRuntime::RunProgram(const std::string& commandLine, int windowShow,
                                   double timeoutSeconds) {
  const std::vector<std::string> arguments = HostArguments(commandLine);
#if defined(_WIN32)
  // Windows gets the command line unmapped; arguments then serves only the report below.
  const ProgramRun run = RunWindowsCommandLine(commandLine, windowShow, timeoutSeconds);
#else
  (void)windowShow;
  const ProgramRun run = RunHostProgram(arguments, timeoutSeconds);
#endif
  // Done whatever the outcome, as a run that failed or timed out may still have created or removed
  // files.
  NoteProgramOutputs(commandLine, arguments);
  return run;
}

ProgramRun HostRuntime::CaptureProgramOutput(const std::string& commandLine, double timeoutSeconds,
                                             std::string& output) {
  output.clear();
#if defined(_WIN32)
  return CaptureWindowsCommandLine(commandLine, timeoutSeconds, output);
#else
  return CaptureHostProgram(HostArguments(commandLine), timeoutSeconds, output);
#endif
}

// Leaves by exception, so that the stack unwinds to the handler and local objects are destroyed.
void HostRuntime::EndProgram() { throw ProgramEnded(); }

}  // namespace gx
