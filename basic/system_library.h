#pragma once
// The rules of the system functions that are the same on every host: where a program's folder
// and settings file are, which profile entries can be kept, how much a started program may say.
#include <cstddef>
#include <cstdint>
#include <string>

namespace gxbasic {

// ShellOutput$ keeps at most this much of what a program writes; one that writes more is ended.
constexpr std::size_t kShellOutputLimit = std::size_t(16) << 20;
// How the last Shell or ShellOutput$ ended, as ShellStatus gives it; ShellCode gives the exit
// code of one that finished.
enum class ShellEnd : std::int32_t {
  Finished = 0,      // ended by itself (also before any program was started)
  TimeLimit = 1,     // still running at its time limit, and ended
  OutputFull = 2,    // ended for writing more than ShellOutput$ keeps
  CouldNotStart = 3  // error 53
};
struct LastShell {
  ShellEnd end = ShellEnd::Finished;
  std::int32_t code = 0;  // 0 unless it finished
};
// GetSetting$ reads, and IniRead$ by default, at most this many bytes less one.
constexpr int kProfileBufferBytes = 65536;

// AppPath$: the folder of the program's file with its final separator ("" when it has none).
std::string ProgramFolder(const std::string& programPath);
// NAME.INI beside the program, NAME its file name without the extension.
std::string SettingsFile(const std::string& programPath);

// Why an entry would not read back as written through the profile functions, as "the value
// holds a line end"; "" when it would.
std::string ProfileEntryProblem(const std::string& section, const std::string& key,
                                const std::string& value);

}  // namespace gxbasic
