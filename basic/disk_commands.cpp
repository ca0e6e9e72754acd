/*
 * Carries out file and folder commands through a file table and turns its failures into raised
 * errors that name the path concerned. Most commands are a single call with a check of the result.
 * Searching by pattern keeps state: FirstMatch collects and sorts the matching names, and
 * NextMatch hands them out one by one, so FirstMatch has to come first.
 */
#include "basic/disk_commands.h"

#include <algorithm>

#include "basic/file_table.h"
#include "basic/runtime_error.h"

namespace gxbasic {
namespace {

// Changes A to Z alone, whatever the locale, so other bytes must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // This shortcut lets *.* match names without a dot, which the loop below would refuse.
  if (pattern == "*.*" || pattern == "*") return true;
  // Iterative wildcard matching: the last * seen takes one more byte on each mismatch.
  std::size_t n = 0, p = 0, starAt = std::string::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Notes where to resume and lets the star take nothing at first.
      starAt = p++;
      starName = n;
    } else if (starAt != std::string::npos) {
      // Takes up again after the last star. For a*bc and abbc, the star first takes nothing, c
      // fails against the second b, and the star then takes one b so that bc fits.
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up here, so whatever is left of the pattern after trailing stars means no
  // match.
  return p == pattern.size();
}

void DiskCommands::Kill(const std::string& path) {
  if (!files_.Exists(path)) {
    // The file is already known to be missing; these tests pick the most exact reason, from a
    // folder of that name to a missing parent folder.
    if (files_.DirectoryExists(path)) RaiseFileFailure(gx::FileFailure::IsDirectory, path);
    std::size_t slash = path.find_last_of("/\\");
    // The slash stays in the folder part, so a file directly under the root is tested against /
    // and not an empty path.
    if (slash != std::string::npos && !files_.DirectoryExists(path.substr(0, slash + 1)))
      RaiseFileFailure(gx::FileFailure::PathNotFound, path);
    RaiseFileFailure(gx::FileFailure::NotFound, path);
  }
  if (!files_.Delete(path)) RaiseFileFailure(gx::FileFailure::AccessDenied, path);
}

void DiskCommands::Rename(const std::string& from, const std::string& to) {
  gx::FileFailure failure = files_.Rename(from, to);
  if (failure == gx::FileFailure::None) return;
  // The error names the path at fault: the target if it exists, the source if it is missing,
  // otherwise both.
  RaiseFileFailure(failure, failure == gx::FileFailure::AlreadyExists ? to
                            : failure == gx::FileFailure::NotFound    ? from
                                                                      : from + " As " + to);
}

void DiskCommands::MakeFolder(const std::string& path) {
  gx::FileFailure failure = files_.MakeFolder(path);
  if (failure != gx::FileFailure::None) RaiseFileFailure(failure, path);
}

void DiskCommands::RemoveFolder(const std::string& path) {
  gx::FileFailure failure = files_.RemoveFolder(path);
  if (failure != gx::FileFailure::None) RaiseFileFailure(failure, path);
}

bool DiskCommands::FileExists(const std::string& path) { return files_.Exists(path); }

bool DiskCommands::DirectoryExists(const std::string& path) { return files_.DirectoryExists(path); }

std::int64_t DiskCommands::FileLength(const std::string& path) {
  long long size = files_.FileSize(path);
  // A negative size is the table's sign of failure and is reported as a missing file.
  if (size < 0) RaiseFileFailure(gx::FileFailure::NotFound, path);
  return size;
}

std::string DiskCommands::FirstMatch(const std::string& pattern) {
  // The old list is dropped before anything can fail, so after an unsuccessful search NextMatch
  // returns an empty string too.
  matches_.clear();
  next_ = 0;
  std::size_t slash = pattern.find_last_of("/\\");
  std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
  std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  std::vector<std::string> names;
  if (namePattern.empty() || !files_.ListFiles(folder, names)) return std::string();
  for (const std::string& name : names) {
    if (MatchesPattern(name, namePattern)) matches_.push_back(name);
  }
  // The order is by byte value, so B comes before a.
  std::sort(matches_.begin(), matches_.end());
  return NextMatch();
}

std::string DiskCommands::NextMatch() {
  // Once the list is used up, each further call returns an empty string again.
  return next_ < matches_.size() ? matches_[next_++] : std::string();
}

std::string DiskCommands::CurrentDirectory() { return files_.CurrentDirectory(); }

void DiskCommands::ChangeDirectory(const std::string& path) {
  gx::FileFailure failure = files_.ChangeDirectory(path);
  if (failure != gx::FileFailure::None) RaiseFileFailure(failure, path);
}

}  // namespace gxbasic
