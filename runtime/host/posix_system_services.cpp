// The system of a POSIX host for programs that name host paths (the Linux gxrun): host programs
// started by the Windows command-line rules, profile files by the runtime's own reader and writer,
// the local clock and the environment.
#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "runtime/component/system_services.h"
#include "runtime/host/command_line.h"
#include "runtime/host/process_runner.h"
#include "runtime/host/profile_file.h"
#include "runtime/text/windows_1252.h"

namespace gx {
namespace {

class PosixSystemServices : public SystemServices {
 public:
  ProgramOutcome RunProgram(const std::string& commandLine, int, double timeoutSeconds) override {
    HostRun how;
    how.timeoutSeconds = timeoutSeconds;
    // As a console program's child on Windows, it writes where the program writes.
    how.shareOutput = true;
    return RunHostProgramUntilEnd(SplitWindowsCommandLine(commandLine), how);
  }

  ProgramOutcome CaptureProgramOutput(const std::string& commandLine, double timeoutSeconds,
                                      std::size_t outputLimit, std::string& output) override {
    output.clear();
    HostRun how;
    how.timeoutSeconds = timeoutSeconds;
    how.output = &output;
    how.outputLimit = outputLimit;
    return RunHostProgramUntilEnd(SplitWindowsCommandLine(commandLine), how);
  }

  std::string ReadProfileString(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& defaultValue,
                                int bufferSize) override {
    return ReadProfileFile(FullPath(file), section, key, defaultValue, bufferSize);
  }

  bool WriteProfileString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& value) override {
    return WriteProfileFile(FullPath(file), section, key, value);
  }

  std::string FullPath(const std::string& path) override {
    if (path.empty() || path[0] == '/') return path;
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here)) return path;
    return std::string(here) + "/" + path;
  }

  WallClockTime WallClock() override {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
  }

  std::string Environment(const std::string& name) override {
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    return value ? value : "";
  }

  void Pause(int milliseconds) override {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

  // The terminal's bell, when there is a terminal: the program's output stays its own.
  void Beep() override {
    int terminal = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) return;
    if (write(terminal, "\a", 1) < 0) {
      // Nothing to do: a bell that does not ring harms no one.
    }
    close(terminal);
  }

  // No sound device is assumed: the tone takes its time in silence.
  void Tone(int, int ticks) override { Pause(static_cast<int>(ticks * 1000.0 / 18.2 + 0.5)); }

  std::string AnsiUpperCase(const std::string& text) override { return UpperCaseWindows1252(text); }
  std::string AnsiLowerCase(const std::string& text) override { return LowerCaseWindows1252(text); }
};

}  // namespace

std::unique_ptr<SystemServices> MakeHostSystemServices() {
  return std::make_unique<PosixSystemServices>();
}

}  // namespace gx
#endif
