#pragma once
// What a program asks of the system beside its window and files: other programs, settings files,
// the wall clock, the environment, pauses and sound. One real implementation per host (made by
// MakeHostSystemServices, from the backend the program links), one in memory for tests.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/component/runtime.h"

namespace gx {

// How a started program ended; exitCode when it finished by itself. outputFull when it was
// ended (TimedOut) because it wrote more than the output limit, not at the time limit.
struct ProgramOutcome {
  ProgramRun run = ProgramRun::CouldNotStart;
  std::uint32_t exitCode = 0;
  bool outputFull = false;
};

class SystemServices {
 public:
  virtual ~SystemServices() = default;
  // Starts the program a Windows command line names (no shell) and waits for it; a timeout of
  // 0 or less is no limit. windowShow is the Windows show value (ignored where there is none).
  // The program writes to the standard output and error of this one.
  virtual ProgramOutcome RunProgram(const std::string& commandLine, int windowShow,
                                    double timeoutSeconds) = 0;
  // The same, hidden, collecting its standard output and error into output. A program that has
  // written more than outputLimit bytes is ended as at the time limit (TimedOut, outputFull);
  // output keeps the first outputLimit bytes.
  virtual ProgramOutcome CaptureProgramOutput(const std::string& commandLine, double timeoutSeconds,
                                              std::size_t outputLimit, std::string& output) = 0;
  // The Windows profile functions over file (a path as the program names it).
  virtual std::string ReadProfileString(const std::string& file, const std::string& section,
                                        const std::string& key, const std::string& defaultValue,
                                        int bufferSize) = 0;
  virtual bool WriteProfileString(const std::string& file, const std::string& section,
                                  const std::string& key, const std::string& value) = 0;
  // A relative path joined to the current directory.
  virtual std::string FullPath(const std::string& path) = 0;
  virtual WallClockTime WallClock() = 0;
  // The environment variable's value, "" when it is not set.
  virtual std::string Environment(const std::string& name) = 0;
  virtual void Pause(int milliseconds) = 0;
  virtual void Beep() = 0;
  // frequency in Hz, length in clock ticks of 1/18.2 s; returns when the tone is over.
  virtual void Tone(int frequency, int ticks) = 0;
  // Case as Windows changes it in the program's ANSI code page.
  virtual std::string AnsiUpperCase(const std::string& text) = 0;
  virtual std::string AnsiLowerCase(const std::string& text) = 0;
};

std::unique_ptr<SystemServices> MakeHostSystemServices();

}  // namespace gx
