/*
 * Checks the arguments of built-in text, number and system calls, then passes the work to helper
 * functions or to the platform. A bad argument raises a runtime error before the work starts, so a
 * refused call has no effect outside. Calls that run another program also record how it ended in a
 * caller-owned record, which tells apart endings that the return value alone cannot. Settings and
 * INI writes share one checked path, and the settings file is derived from the program's own path
 * for both reading and writing.
 */
#include "basic/library_calls.h"

#include <cmath>
#include <cstring>

#include "basic/rnd_stream.h"
#include "basic/rounding.h"
#include "basic/runtime_error.h"
#include "basic/system_library.h"
#include "basic/text_functions.h"
#include "basic/text_library.h"
#include "runtime/component/wall_clock.h"

namespace gxbasic {
namespace {

// Does not return, so the code after a failed check can rely on the argument being in range.
[[noreturn]] void Invalid(std::string message) {
  RaiseError(ErrorNumber::InvalidArgument, std::move(message));
}

// Returns the value unchanged, so the check can stand inside an argument list. The negated
// comparison also refuses NaN, for which seconds < 0 would be false.
double CheckedSeconds(const char* function, double seconds) {
  if (!(seconds >= 0) || seconds > 2147483.0)
    Invalid(std::string(function) + " time limit " + FormatDouble(seconds) +
            " is outside 0 to 2147483 seconds");
  return seconds;
}

// An empty problem text means the entry is fine; otherwise the text becomes part of the error
// message.
void CheckEntry(const char* function, const std::string& section, const std::string& key,
                const std::string& value) {
  std::string problem = ProfileEntryProblem(section, key, value);
  if (!problem.empty())
    Invalid(std::string(function) + ": " + problem + ", so it would not read back");
}

// The entry is checked before the file is touched. A bad entry raises the invalid argument error,
// a failed write the path/file access error.
void WriteEntry(Platform& platform, const char* function, const std::string& file,
                const std::string& section, const std::string& key, const std::string& value) {
  CheckEntry(function, section, key, value);
  if (!platform.System().WriteProfileString(file, section, key, value))
    RaiseError(ErrorNumber::PathFileAccessError, std::string(function) + " cannot write " + file);
}

// The exit code is kept for a finished program alone; the other endings store 0. A run stopped
// because its output was full also arrives as TimedOut, and outputFull tells the two apart.
LastShell KeepOutcome(const gx::ProgramOutcome& outcome) {
  switch (outcome.run) {
    case gx::ProgramRun::Finished:
      return {ShellEnd::Finished, static_cast<std::int32_t>(outcome.exitCode)};
    case gx::ProgramRun::TimedOut:
      return {outcome.outputFull ? ShellEnd::OutputFull : ShellEnd::TimeLimit, 0};
    case gx::ProgramRun::CouldNotStart:
      break;
  }
  return {ShellEnd::CouldNotStart, 0};
}

}  // namespace

std::string ReplaceCall(const std::string& text, const std::string& find, const std::string& with) {
  if (find.empty()) Invalid("Replace$ of an empty text: it is found everywhere");
  return ReplaceAll(text, find, with);
}

std::int32_t InStrRevCall(const std::string& text, const std::string& find, std::int32_t start) {
  if (start < 1) Invalid("InStrRev start " + std::to_string(start) + " is less than 1");
  return FindLast(text, find, start);
}

// The parts are counted first, so a text with too many raises the error before the list is built.
// Exactly 16777216 parts are still accepted.
std::vector<std::string> SplitCall(const std::string& text, const std::string& separator) {
  if (separator.empty()) Invalid("Split with an empty separator");
  std::size_t parts = CountParts(text, separator);
  if (parts > std::size_t(16777216))
    RaiseError(ErrorNumber::OutOfMemory,
               "Split gives " + std::to_string(parts) + " parts, more than 16777216 elements");
  return SplitText(text, separator);
}

std::string AnsiCaseCall(Platform& platform, const std::string& text, bool upper) {
  return upper ? platform.System().AnsiUpperCase(text) : platform.System().AnsiLowerCase(text);
}

// Zero is refused along with negative values, as its logarithm would be minus infinity.
double LogCall(double x) {
  if (x <= 0) Invalid("Log of " + FormatDouble(x));
  return std::log(x);
}

double RoundCall(double x, std::int32_t decimals) {
  if (decimals < 0) Invalid("Round to " + std::to_string(decimals) + " decimals");
  return RoundToDecimals(x, decimals);
}

// Seed -1 becomes 18446744073709551615, the 64-bit value with all bits set.
void RandomizeCall(Pcg32& generator, std::int32_t seed) {
  // As C passes a Long to a 64-bit parameter: a negative seed is sign-extended.
  generator.Seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)), kRandomSequence);
}

// Mixes two time sources, so seeds can differ even when one of them gives the same reading twice.
void RandomizeFromClock(Pcg32& generator, Platform& platform) {
  double seconds = platform.Seconds();
  std::uint64_t bits = 0;
  // Takes the double's bit pattern rather than its value, so fractions of a second count too.
  std::memcpy(&bits, &seconds, sizeof bits);
  gx::WallClockTime now = platform.System().WallClock();
  // Lines the fields up as decimal digits: 5 March 2024, 07:08:09 gives 20240305070809.
  std::uint64_t wall = std::uint64_t(now.year) * 10000000000ULL +
                       std::uint64_t(now.month) * 100000000ULL +
                       std::uint64_t(now.day) * 1000000ULL + std::uint64_t(now.hour) * 10000ULL +
                       std::uint64_t(now.minute) * 100ULL + std::uint64_t(now.second);
  // The product wraps at 64 bits, which carries a change of one second into the high bits before
  // the two are combined.
  generator.Seed(bits ^ (wall * 0x9E3779B97F4A7C15ULL), kRandomSequence);
}

// Returns the exit code, or -1 if the program did not finish. As a program may itself exit with
// -1, last is what tells the cases apart.
std::int32_t ShellCall(Platform& platform, const std::string& command, std::int32_t show,
                       double seconds, LastShell& last) {
  // The show values of ShowWindow: SW_HIDE (0) to SW_FORCEMINIMIZE (11).
  if (show < 0 || show > 11)
    Invalid("Shell window show value " + std::to_string(show) + " is outside 0 to 11");
  double limit = CheckedSeconds("Shell", seconds);
  // Text printed so far must go out before the other program starts, or it could appear after that
  // program's own output. Both checks come first, so a refused call flushes nothing.
  platform.FlushPrinted();
  // Stored before the error below is raised, so a failed start is recorded as well.
  last = KeepOutcome(platform.System().RunProgram(command, show, limit));
  if (last.end == ShellEnd::CouldNotStart)
    RaiseError(ErrorNumber::FileNotFound, "Shell cannot start " + command);
  return last.end == ShellEnd::Finished ? last.code : -1;
}

// Returns what was captured even if the run hit its time or output limit; the caller learns of
// that from last. Just a failed start raises an error.
std::string ShellOutputCall(Platform& platform, const std::string& command, double seconds,
                            LastShell& last) {
  std::string output;
  last = KeepOutcome(platform.System().CaptureProgramOutput(
      command, CheckedSeconds("ShellOutput$", seconds), kShellOutputLimit, output));
  if (last.end == ShellEnd::CouldNotStart)
    RaiseError(ErrorNumber::FileNotFound, "ShellOutput$ cannot start " + command);
  return output;
}

void SleepCall(Platform& platform, std::int32_t milliseconds) {
  if (milliseconds < 0) Invalid("Sleep of " + std::to_string(milliseconds) + " milliseconds");
  platform.System().Pause(milliseconds);
}

// Both ranges are checked before any sound is made. A length of 0 is allowed and passed on.
void SoundCall(Platform& platform, std::int32_t frequency, std::int32_t ticks) {
  // The frequencies the PC speaker (and Windows' Beep) can sound.
  if (frequency < 37 || frequency > 32767)
    Invalid("Sound frequency " + std::to_string(frequency) + " is outside 37 to 32767");
  if (ticks < 0 || ticks > 65535)
    Invalid("Sound length " + std::to_string(ticks) + " is outside 0 to 65535 ticks");
  platform.System().Tone(frequency, ticks);
}

std::string DateCall(Platform& platform) { return gx::DateText(platform.System().WallClock()); }

std::string TimeCall(Platform& platform) { return gx::TimeText(platform.System().WallClock()); }

// If the program path yields no folder, a bare file name is expanded to a full path and the folder
// of that is used.
std::string AppPathCall(Platform& platform) {
  std::string folder = ProgramFolder(platform.ProgramPath());
  return folder.empty() ? ProgramFolder(platform.System().FullPath("x")) : folder;
}

// Uses the same SettingsFile path as SaveSettingCall; the two must stay alike or saved settings
// would not be found.
std::string GetSettingCall(Platform& platform, const std::string& section, const std::string& key,
                           const std::string& defaultValue) {
  return platform.System().ReadProfileString(SettingsFile(platform.ProgramPath()), section, key,
                                             defaultValue, kProfileBufferBytes);
}

void SaveSettingCall(Platform& platform, const std::string& section, const std::string& key,
                     const std::string& value) {
  WriteEntry(platform, "SaveSetting", SettingsFile(platform.ProgramPath()), section, key, value);
}

// The caller chooses the size here, so it is checked before it reaches the platform;
// GetSettingCall passes a fixed one.
std::string IniReadCall(Platform& platform, const std::string& file, const std::string& section,
                        const std::string& key, const std::string& defaultValue,
                        std::int32_t size) {
  if (file.empty()) Invalid("IniRead$ needs a file name");
  if (size < 1 || size > 16777216)
    Invalid("IniRead$ size " + std::to_string(size) + " is outside 1 to 16777216");
  return platform.System().ReadProfileString(file, section, key, defaultValue, size);
}

// The file name is checked first, so with several bad arguments that is the error reported.
void IniWriteCall(Platform& platform, const std::string& file, const std::string& section,
                  const std::string& key, const std::string& value) {
  if (file.empty()) Invalid("IniWrite needs a file name");
  WriteEntry(platform, "IniWrite", file, section, key, value);
}

}  // namespace gxbasic
