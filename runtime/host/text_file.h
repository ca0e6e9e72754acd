#pragma once
// The editor's file format: CR LF on disk, "\n" in memory.
#include <optional>
#include <string>

namespace gx {

std::string ToCrLf(const std::string& text);
// CR LF and lone CR become "\n".
std::string ToLf(const std::string& text);

// Reads a host file whole; nothing when it cannot be read.
std::optional<std::string> LoadTextFile(const std::string& hostPath);
// Writes text with CR LF line ends to a temporary file beside the target, then renames it over
// the target, so a failed save leaves the old file whole.
bool SaveTextFileAtomically(const std::string& hostPath, const std::string& text);

}  // namespace gx
