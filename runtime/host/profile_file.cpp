#include "runtime/host/profile_file.h"

#include <strings.h>
#include <sys/stat.h>

// This file holds the one copy of the library's code.
#define SI_IMPLEMENTATION
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include "runtime/host/text_file.h"

namespace gx {
namespace {

void Configure(CSimpleIniA& ini) {
  ini.SetUnicode(false);
  // The first of two equal keys is the one kernel32 reads; replacing keeps its place.
  ini.SetMultiKey(true);
  ini.SetMultiLine(false);
  ini.SetQuotes(false);
  ini.SetSpaces(false);
}

bool FileExists(const std::string& hostPath) {
  struct stat info;
  return stat(hostPath.c_str(), &info) == 0;
}

// The library separates sections by two blank lines; one is what Windows leaves.
std::string OneBlankLineAtMost(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n' && out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n')
      continue;
    out += c;
  }
  return out;
}

// A key keeps the spelling it has in the file; only its value changes.
std::string StoredKeyName(const CSimpleIniA& ini, const std::string& section,
                          const std::string& key) {
  CSimpleIniA::TNamesDepend keys;
  if (ini.GetAllKeys(section.c_str(), keys)) {
    for (const CSimpleIniA::Entry& entry : keys)
      if (strcasecmp(entry.pItem, key.c_str()) == 0) return entry.pItem;
  }
  return key;
}

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// kernel32 looks section and key names up without their surrounding blanks, as the file
// holds them.
std::string Name(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool HasLineEnd(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

bool StorableProfileEntry(const std::string& section, const std::string& key,
                          const std::string& value) {
  if (HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value)) return false;
  // "[a]b]" would read back as the section "a"; a nameless section has no header line, so its
  // keys would stand first in the file, where a byte-order mark is taken off.
  if (section.find(']') != std::string::npos || Name(section).empty()) return false;
  // A key line that starts like a comment or a section header, or whose key holds the
  // separator, reads back as something else.
  if (key.empty() || key.find('=') != std::string::npos) return false;
  std::size_t first = key.find_first_not_of(" \t");
  if (first == std::string::npos || key[first] == ';' || key[first] == '#' || key[first] == '[')
    return false;
  return true;
}

std::string ReadProfileFile(const std::string& hostPath, const std::string& section,
                            const std::string& key, const std::string& defaultValue,
                            int bufferSize) {
  if (bufferSize < 1) return "";
  std::string value = WithoutTrailingBlanks(defaultValue);
  if (std::optional<std::string> text = LoadTextFile(hostPath)) {
    CSimpleIniA ini;
    Configure(ini);
    if (ini.LoadData(*text) >= 0) {
      if (const char* found = ini.GetValue(Name(section).c_str(), Name(key).c_str(), nullptr))
        value = found;
    }
  }
  if (value.size() > static_cast<std::size_t>(bufferSize - 1)) value.resize(bufferSize - 1);
  return value;
}

bool WriteProfileFile(const std::string& hostPath, const std::string& section,
                      const std::string& key, const std::string& value) {
  if (hostPath.empty() || !StorableProfileEntry(section, key, value)) return false;
  CSimpleIniA ini;
  Configure(ini);
  if (FileExists(hostPath)) {
    std::optional<std::string> text = LoadTextFile(hostPath);
    if (!text || ini.LoadData(*text) < 0) return false;
  }
  std::string storedKey = StoredKeyName(ini, Name(section), Name(key));
  if (ini.SetValue(Name(section).c_str(), storedKey.c_str(), value.c_str(), nullptr, true) < 0)
    return false;
  std::string out;
  if (ini.Save(out, false) < 0) return false;
  // The library writes the host's line ends; the file gets Windows ones.
  return SaveTextFileAtomically(hostPath, OneBlankLineAtMost(ToLf(out)));
}

}  // namespace gx
