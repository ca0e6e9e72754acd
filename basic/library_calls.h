#pragma once
// The library's text, number and system built-ins as the machine calls them: their arguments
// checked (a bad one raises error 5), the work done by the pure functions or the platform.
#include <cstdint>
#include <string>
#include <vector>

#include "basic/pcg32.h"
#include "basic/platform.h"
#include "basic/system_library.h"

namespace gxbasic {

// Text.
std::string ReplaceCall(const std::string& text, const std::string& find, const std::string& with);
std::int32_t InStrRevCall(const std::string& text, const std::string& find, std::int32_t start);
std::vector<std::string> SplitCall(const std::string& text, const std::string& separator);
std::string AnsiCaseCall(Platform& platform, const std::string& text, bool upper);

// Numbers.
double LogCall(double x);
double RoundCall(double x, std::int32_t decimals);
// Randomize seed, and Randomize without one (a seed from the clocks).
void RandomizeCall(Pcg32& generator, std::int32_t seed);
void RandomizeFromClock(Pcg32& generator, Platform& platform);

// The system. seconds 0 is no limit; show and seconds are checked; last is told how it ended.
std::int32_t ShellCall(Platform& platform, const std::string& command, std::int32_t show,
                       double seconds, LastShell& last);
std::string ShellOutputCall(Platform& platform, const std::string& command, double seconds,
                            LastShell& last);
void SleepCall(Platform& platform, std::int32_t milliseconds);
void SoundCall(Platform& platform, std::int32_t frequency, std::int32_t ticks);
std::string DateCall(Platform& platform);
std::string TimeCall(Platform& platform);
std::string AppPathCall(Platform& platform);
std::string GetSettingCall(Platform& platform, const std::string& section, const std::string& key,
                           const std::string& defaultValue);
void SaveSettingCall(Platform& platform, const std::string& section, const std::string& key,
                     const std::string& value);
std::string IniReadCall(Platform& platform, const std::string& file, const std::string& section,
                        const std::string& key, const std::string& defaultValue, std::int32_t size);
void IniWriteCall(Platform& platform, const std::string& file, const std::string& section,
                  const std::string& key, const std::string& value);

}  // namespace gxbasic
