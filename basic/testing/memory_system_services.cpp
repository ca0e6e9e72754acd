/*
 * Stands in for the operating system's services: program runs are logged and passed to the test's
 * script, and profile entries live in nested maps keyed by full file path, section and key. Reads
 * and writes of profiles both go through FullPath, so a relative name and its absolute form reach
 * the same entries.
 */
#include "basic/testing/memory_system_services.h"

#include "basic/text_library.h"

namespace gxbasic {
namespace {

// Cuts the fraction off without rounding: 2.75 becomes "2.750000" and then "2".
std::string Seconds(double seconds) {
  std::string text = std::to_string(seconds);
  return text.substr(0, text.find('.'));
}

}  // namespace

gx::ProgramOutcome MemorySystemServices::RunProgram(const std::string& commandLine, int windowShow,
                                                    double timeoutSeconds) {
  runs.push_back(commandLine + "|" + std::to_string(windowShow) + "|" + Seconds(timeoutSeconds));
  std::string ignored;
  // The run is logged even without a script; what the script writes is dropped here.
  return programs ? programs(commandLine, ignored) : gx::ProgramOutcome{};
}

gx::ProgramOutcome MemorySystemServices::CaptureProgramOutput(const std::string& commandLine,
                                                              double timeoutSeconds,
                                                              std::size_t outputLimit,
                                                              std::string& output) {
  runs.push_back(commandLine + "|capture|" + Seconds(timeoutSeconds) + "|" +
                 std::to_string(outputLimit));
  output.clear();
  if (!programs) return {};
  gx::ProgramOutcome outcome = programs(commandLine, output);
  // Output of exactly the limit passes. One byte more is cut to the limit, and the script's own
  // outcome is replaced by TimedOut.
  if (output.size() > outputLimit) {
    output.resize(outputLimit);
    outcome = {gx::ProgramRun::TimedOut, 0, true};
  }
  return outcome;
}

std::string MemorySystemServices::ReadProfileString(const std::string& file,
                                                    const std::string& section,
                                                    const std::string& key,
                                                    const std::string& defaultValue,
                                                    int bufferSize) {
  std::string value = defaultValue;
  // Uses find at each level, as indexing would create empty files and sections on a mere read.
  auto inFile = profiles.find(FullPath(file));
  if (inFile != profiles.end()) {
    auto inSection = inFile->second.find(section);
    if (inSection != inFile->second.end()) {
      auto entry = inSection->second.find(key);
      if (entry != inSection->second.end()) value = entry->second;
    }
  }
  if (bufferSize <= 0) return "";
  // One place of the buffer is kept for a terminator: size 5 turns "abcdef" into "abcd", and size
  // 1 gives an empty string. The default value is cut the same way.
  return value.substr(0, std::size_t(bufferSize - 1));
}

bool MemorySystemServices::WriteProfileString(const std::string& file, const std::string& section,
                                              const std::string& key, const std::string& value) {
  profiles[FullPath(file)][section][key] = value;
  return true;
}

std::string MemorySystemServices::FullPath(const std::string& path) {
  // A colon in second place or a leading backslash marks an absolute path; a single character is
  // relative. No separator is inserted, so currentDirectory must end with one: "x.ini" becomes
  // "C:\work\x.ini".
  bool absolute = path.size() > 1 && (path[1] == ':' || path[0] == '\\');
  return absolute ? path : currentDirectory + path;
}

// An unset variable and one set to an empty text look the same to the caller.
std::string MemorySystemServices::Environment(const std::string& name) {
  auto found = environment.find(name);
  return found == environment.end() ? "" : found->second;
}

std::string MemorySystemServices::AnsiUpperCase(const std::string& text) {
  return UpperWindows1252(text);
}

std::string MemorySystemServices::AnsiLowerCase(const std::string& text) {
  return LowerWindows1252(text);
}

}  // namespace gxbasic
