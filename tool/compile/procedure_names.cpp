/*
 * Decides which procedure names can be used and whether two paths mean the same file. All of it
 * works on the text alone and never asks the file system, so links and short names are not
 * resolved.
 */
#include "tool/compile/procedure_names.h"

#include <vector>

#include "tool/text.h"

namespace morwick {

namespace {

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsGxBasicName(const std::string& name) {
  if (name.empty() || !IsAsciiLetter(static_cast<unsigned char>(name[0]))) return false;
  for (unsigned char c : name) {
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') return false;
  }
  return true;
}

bool IsDeviceName(const std::string& name) {
  const std::string upper = UpperCaseCp1252(name);
  if (upper == "CON" || upper == "NUL" || upper == "AUX" || upper == "PRN") return true;
  // The size test comes first, so upper[3] exists; it also keeps "COM10" out, and the digit range
  // keeps "COM0" out.
  return upper.size() == 4 &&
         (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) && upper[3] >= '1' &&
         upper[3] <= '9';
}

std::string ComparablePath(const std::string& windowsPath) {
  std::string path = UpperCaseCp1252(windowsPath);
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  std::string prefix;
  std::size_t at = 0;
  if (path.size() >= 2 && path[1] == ':') {
    prefix = path.substr(0, 2);
    at = 2;
  }
  // Tells "C:\x" from "C:x", which therefore compare as different.
  const bool rooted = at < path.size() && path[at] == '\\';
  std::vector<std::string> parts;
  while (at <= path.size()) {
    std::size_t next = path.find('\\', at);
    if (next == std::string::npos) next = path.size();
    const std::string part = path.substr(at, next - at);
    if (part == "..") {
      // ".." removes the directory before it. With none left it is dropped on a rooted path, so
      // "C:\..\p.asm" becomes "C:\P.ASM", and kept on a relative one.
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!rooted) {
        parts.push_back(part);
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = next + 1;
  }
  std::string result = prefix + (rooted ? "\\" : "");
  for (std::size_t i = 0; i < parts.size(); ++i) result += (i > 0 ? "\\" : "") + parts[i];
  return result;
}

bool SameWindowsFile(const std::string& a, const std::string& b) {
  return ComparablePath(a) == ComparablePath(b);
}

}  // namespace morwick
