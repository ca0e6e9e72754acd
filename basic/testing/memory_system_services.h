#pragma once
// SystemServices kept in memory, for tests: programs answered from a table, profile files as
// text in a map, a fixed clock, a set environment; every pause and tone recorded.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/component/system_services.h"

namespace gxbasic {

class MemorySystemServices : public gx::SystemServices {
 public:
  // Answers a command line: the outcome, and what the program wrote.
  using ProgramScript =
      std::function<gx::ProgramOutcome(const std::string& commandLine, std::string& output)>;

  gx::ProgramOutcome RunProgram(const std::string& commandLine, int windowShow,
                                double timeoutSeconds) override;
  gx::ProgramOutcome CaptureProgramOutput(const std::string& commandLine, double timeoutSeconds,
                                          std::size_t outputLimit, std::string& output) override;
  // Profile files hold "[section]" and "key=value" lines; names match as written.
  std::string ReadProfileString(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& defaultValue,
                                int bufferSize) override;
  bool WriteProfileString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& value) override;
  std::string FullPath(const std::string& path) override;
  gx::WallClockTime WallClock() override { return clock; }
  std::string Environment(const std::string& name) override;
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
  void Beep() override { ++beeps; }
  void Tone(int frequency, int ticks) override { tones.push_back({frequency, ticks}); }
  std::string AnsiUpperCase(const std::string& text) override;
  std::string AnsiLowerCase(const std::string& text) override;

  ProgramScript programs;  // unset: no program can start
  // "commandLine|show|timeout" for each RunProgram, "commandLine|capture|timeout|limit" for each
  // CaptureProgramOutput.
  std::vector<std::string> runs;
  std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> profiles;
  std::string currentDirectory = "C:\\work\\";
  gx::WallClockTime clock{2024, 7, 9, 8, 5, 3};
  std::map<std::string, std::string> environment;
  std::vector<int> pauses;
  int beeps = 0;
  struct ToneRecord {
    int frequency, ticks;
  };
  std::vector<ToneRecord> tones;
};

}  // namespace gxbasic
