/*
 * Turns a Windows path into a host path in two steps: the text is first normalised to single
 * slashes and split into a base and a rest, then the rest is joined on. With case ignored on a
 * POSIX host, the join walks the disk name by name, so the result depends on what exists when Map
 * is called. The drive table is shared by setting and lookup, both of which go through the same
 * upper-casing of the letter.
 */
#include "runtime/headless/path_mapper.h"

#include <cctype>
#include <cstddef>
#include <vector>

#if !defined(_WIN32)
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#endif

namespace gx {
namespace {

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

#if !defined(_WIN32)
bool PathExists(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a symbolic link whose target is missing still counts as an
  // existing name.
  return lstat(path.c_str(), &info) == 0;
}

// The name in directory that equals name without regard to case, or name itself.
std::string MatchName(const std::string& directory, const std::string& name) {
  if (name.empty() || name == "." || name == "..") return name;
  // An empty directory arises for the first name of a relative path. The search then runs in "."
  // but only the name is returned, so the result stays relative.
  std::string dir = directory.empty() ? "." : directory;
  // Tried before the scan, so that where "exact" and "EXACT" both exist the one asked for wins.
  // The scan itself takes the first match in directory order, which is unspecified.
  if (PathExists(dir + "/" + name)) return name;
  DIR* handle = opendir(dir.c_str());
  // A directory that cannot be opened keeps the name as written, so below a missing directory the
  // remaining names pass through unchanged.
  if (!handle) return name;
  std::string found = name;
  while (dirent* entry = readdir(handle)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  closedir(handle);
  return found;
}

// Joins base and the '/'-separated rest, matching each name of rest against what exists.
std::string Resolve(const std::string& base, const std::string& rest) {
  std::string out = base;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    std::string name = rest.substr(start, end - start);
    bool last = end == rest.size();
    if (!name.empty()) {
      std::string matched = MatchName(out, name);
      if (!out.empty() && out.back() != '/') out += '/';
      out += matched;
    }
    // Keeps the separator that followed the name, so "TALVAS/" resolves to "Talvas/" with its
    // final slash.
    if (!last && (out.empty() || out.back() != '/')) out += '/';
    start = end + 1;
  }
  return out;
}
#endif

}  // namespace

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
    rest = path.substr(2);
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    // The root ends in exactly one slash whichever way it was set: "/host/c/" and "/host/c" both
    // give "/host/c/", while "/" stays as it is. The root's own names are not matched for case;
    // only rest is.
    if (base.size() > 1 && base.back() == '/') base.pop_back();
    if (base != "/") base += '/';
  } else if (!path.empty() && path.front() == '/') {
    base = "/";
    rest = path.substr(1);
  }
#if defined(_WIN32)
  return base + rest;
#else
  if (!ignoreCase_) return base + rest;
  return Resolve(base, rest);
#endif
}

}  // namespace gx
