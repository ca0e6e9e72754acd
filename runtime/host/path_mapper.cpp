/*
 * Translates a path in two stages: text work on separators, drive root and dots, then, on a POSIX
 * host with case matching on, a walk that replaces each name by its spelling on disk. The walk
 * goes from Resolve through MatchName to CurrentNames, which keeps directory listings in names_
 * and checks them by modification time. NoteHostChange amends those listings after the runtime's
 * own changes. Even const calls alter names_, and without a lock, so calls on one mapper must not
 * overlap.
 */
#include "runtime/host/path_mapper.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

#if !defined(_WIN32)
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace gx {
namespace {

// The cast keeps characters above 127 from reaching toupper as negative values, which it does not
// accept.
char DriveKey(char drive) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
}

// Backslashes become slashes; a run of separators becomes one, as Windows reads it.
std::string Slashes(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '\\') c = '/';
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  return out;
}

// The names after a drive, with "." dropped and ".." taking back the name before it but never
// the root. A trailing separator stays, as it tells a directory.
std::string WithinDrive(const std::string& rest) {
  std::vector<std::string> names;
  std::string name;
  std::size_t start = 0;
  // The test is <= so that the empty piece after a trailing slash is visited too: "a/" yields "a"
  // and then "".
  while (start <= rest.size()) {
    std::size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    name = rest.substr(start, end - start);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& kept : names) out += (out.empty() ? "" : "/") + kept;
  // name still holds the last piece here. For "/a/b/../" that is empty and names holds only "a",
  // so the result is "a/"; for "/a/.." nothing is left and the caller's base supplies the slash.
  bool directory = name.empty() || name == "." || name == "..";
  if (directory && !out.empty()) out += '/';
  return out;
}

#if !defined(_WIN32)
bool PathExists(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a link whose target is missing still counts as an existing
  // name.
  return lstat(path.c_str(), &info) == 0;
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool SameTime(const ::timespec& a, const ::timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The directory part of a host path ("." for a bare name) and the last name.
void SplitHostPath(const std::string& path, std::string& directory, std::string& name) {
  std::size_t cut = path.find_last_of('/');
  // These forms must equal the keys MatchName uses for names_: ".", "/" or a path without a
  // trailing slash. Otherwise NoteHostChange would not find the cached directory.
  directory = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
  name = cut == std::string::npos ? path : path.substr(cut + 1);
}
#endif

}  // namespace

#if !defined(_WIN32)
// Gives the cached listing if the directory's time is unchanged, else reads it anew; null if it is
// no directory or cannot be opened. The pointer goes into names_ and lasts until that entry is
// erased.
WindowsPathMapper::DirectoryNames* WindowsPathMapper::CurrentNames(
    const std::string& directory) const {
  struct stat info;
  if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    names_.erase(directory);
    return nullptr;
  }
  auto found = names_.find(directory);
  if (found != names_.end() && SameTime(found->second.modified, info.st_mtim))
    return &found->second;
  DIR* handle = opendir(directory.c_str());
  if (!handle) return nullptr;
  DirectoryNames& names = names_[directory];
  // This time was taken before the listing was read, so a change during the reading that moves the
  // time causes another read on the next call.
  names.modified = info.st_mtim;
  names.byLowerCase.clear();
  while (dirent* entry = readdir(handle))
    names.byLowerCase[LowerCase(entry->d_name)].push_back(entry->d_name);
  closedir(handle);
  return &names;
}

// The name in directory that equals name without regard to case, or name itself.
std::string WindowsPathMapper::MatchName(const std::string& directory,
                                         const std::string& name) const {
  if (name.empty() || name == "." || name == "..") return name;
  std::string dir = directory.empty() ? "." : directory;
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // Tested before the cache, so that of "exact" and "EXACT" in one directory each can be reached
  // by its own spelling.
  if (PathExists(dir + "/" + name)) return name;
  for (int attempt = 0; attempt < 2; ++attempt) {
    DirectoryNames* names = CurrentNames(dir);
    if (!names) return name;
    auto found = names->byLowerCase.find(LowerCase(name));
    // A list can be empty because NoteHostChange removes spellings but leaves their key.
    if (found == names->byLowerCase.end() || found->second.empty()) return name;
    if (PathExists(dir + "/" + found->second.front())) return found->second.front();
    names_.erase(dir);  // gone behind the runtime's back: read the directory again
  }
  return name;
}

void WindowsPathMapper::NoteHostChange(const std::string& hostPath) const {
  std::string directory, name;
  SplitHostPath(hostPath, directory, name);
  auto found = names_.find(directory);
  // A directory not yet cached needs no update, as its first listing will show the change. The
  // name is empty when the path ends in a slash.
  if (found == names_.end() || name.empty()) return;
  std::vector<std::string>& spellings = found->second.byLowerCase[LowerCase(name)];
  auto spelling = std::find(spellings.begin(), spellings.end(), name);
  bool exists = PathExists(hostPath);
  if (exists && spelling == spellings.end()) spellings.push_back(name);
  if (!exists && spelling != spellings.end()) spellings.erase(spelling);
  struct stat info;
  // Taking over the directory's new time keeps the runtime's own change from forcing a full read
  // at the next lookup.
  if (stat(directory.c_str(), &info) == 0)
    found->second.modified = info.st_mtim;
  else
    names_.erase(found);
}

// Joins base and the '/'-separated rest, matching each name of rest against what exists.
std::string WindowsPathMapper::Resolve(const std::string& base, const std::string& rest) const {
  std::string out = base;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    std::string name = rest.substr(start, end - start);
    bool last = end == rest.size();
    if (!name.empty()) {
      // out already holds the matched parents, so the search runs in the real directory:
      // "TALVAS/MIX.TALVAS" looks for its second name in "Talvas".
      std::string matched = MatchName(out, name);
      if (!out.empty() && out.back() != '/') out += '/';
      out += matched;
    }
    // Each piece but the last is followed by a slash, so "TALVAS/" keeps its trailing one although
    // its last piece is empty.
    if (!last && (out.empty() || out.back() != '/')) out += '/';
    start = end + 1;
  }
  return out;
}
#else
void WindowsPathMapper::NoteHostChange(const std::string&) const {}
#endif

WindowsPathMapper::WindowsPathMapper() {
#if !defined(_WIN32)
  roots_['Z'] = "/";
#endif
}

void WindowsPathMapper::SetDriveRoot(char drive, const std::string& hostRoot) {
  if (hostRoot.empty())
    roots_.erase(DriveKey(drive));
  else
    roots_[DriveKey(drive)] = hostRoot;
}

std::string WindowsPathMapper::DriveRoot(char drive) const {
  auto it = roots_.find(DriveKey(drive));
  return it == roots_.end() ? std::string() : it->second;
}

bool WindowsPathMapper::HasDrive(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::string WindowsPathMapper::Map(const std::string& windowsPath) const {
  std::string path = Slashes(windowsPath);
  std::string base;
  std::string rest = path;
  if (HasDrive(path)) {
    std::string root = DriveRoot(path[0]);
    if (root.empty()) {
#if defined(_WIN32)
      return windowsPath;
#else
      root = std::string("/nonexistent-drive-") + DriveKey(path[0]);
#endif
    }
    base = root;
    // Only the drive and colon are cut off, so "C:x" and "C:\x" both start at the drive's root.
    rest = WithinDrive(path.substr(2));
    // Roots set as "/host/c" and "/host/c/" both become "/host/c/", while "/" stays single.
    if (base.size() > 1 && base.back() == '/') base.pop_back();
    if (base != "/") base += '/';
  } else if (!path.empty() && path.front() == '/') {
    base = "/";
    rest = path.substr(1);
  }
#if defined(_WIN32)
  return base + rest;
#else
  // Without case matching the result is pure text and the disk is not consulted.
  if (!ignoreCase_) return base + rest;
  return Resolve(base, rest);
#endif
}

}  // namespace gx
