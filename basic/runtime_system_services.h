#pragma once
// SystemServices over a gx::Runtime: other programs, settings files, the wall clock, pauses and
// case as the runtime has them, so that a program run on any backend sees that backend's world.
#include <cstddef>
#include <string>

#include "runtime/component/runtime.h"
#include "runtime/component/system_services.h"

namespace gxbasic {

class RuntimeSystemServices : public gx::SystemServices {
 public:
  explicit RuntimeSystemServices(gx::Runtime& runtime) : runtime_(runtime) {}

  // The runtime reports no exit code: a program that finished counts as 0.
  gx::ProgramOutcome RunProgram(const std::string& commandLine, int windowShow,
                                double timeoutSeconds) override;
  // At most the smaller of outputLimit and what the runtime keeps.
  gx::ProgramOutcome CaptureProgramOutput(const std::string& commandLine, double timeoutSeconds,
                                          std::size_t outputLimit, std::string& output) override;
  std::string ReadProfileString(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& defaultValue,
                                int bufferSize) override {
    return runtime_.ReadProfileString(section, key, defaultValue, bufferSize, file);
  }
  bool WriteProfileString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& value) override {
    return runtime_.WriteProfileString(section, key, value, file);
  }
  // Joined to the runtime's current directory, as the runtime's files take a relative path.
  std::string FullPath(const std::string& path) override;
  gx::WallClockTime WallClock() override { return runtime_.WallClock(); }
  // The runtime keeps no environment of the program's own: every variable is unset.
  std::string Environment(const std::string&) override { return std::string(); }
  // Serves the window's events until the runtime's clock has moved on by the pause.
  void Pause(int milliseconds) override;
  void Beep() override { runtime_.Tone(kBeepFrequency, kBeepTicks); }
  void Tone(int frequency, int ticks) override { runtime_.Tone(frequency, ticks); }
  std::string AnsiUpperCase(const std::string& text) override { return runtime_.UpperCase(text); }
  // The runtime only upper-cases: lower case follows the Western code page of its tests.
  std::string AnsiLowerCase(const std::string& text) override;

 private:
  // The default beep of a PC: 800 Hz for about a quarter of a second.
  static constexpr int kBeepFrequency = 800;
  static constexpr int kBeepTicks = 4;

  gx::Runtime& runtime_;
};

}  // namespace gxbasic
