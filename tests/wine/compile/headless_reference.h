#pragma once
// The reference compile: the same source compiled by the tool on the headless runtime with the
// Linux nasm, whose include and view texts morwick.exe under wine must reproduce.
#include <string>
#include <vector>

#include "tool/compile/compiler.h"

namespace gxcompile {

// The date and time texts of the reference's NASM sources.
inline constexpr const char* kReferenceDate = "01-02-2024";
inline constexpr const char* kReferenceTime = "10:20:30";

struct ReferenceCompile {
  std::string hostDir;    // the source's copy and every output
  std::string talvasDir;  // its Windows path, ending with a backslash
  bool includeWritten = false;
  std::string includeBytes;           // the include file as written
  std::vector<std::string> messages;  // message boxes, expected none
  morwick::CompileReport report;
  std::string ErrorFile(const std::string& procName) const;  // the proc's .$$$ content
};

// Copies sourceBytes to sourceName in a fresh directory and compiles it there into includeName
// (same directory), with the declaration option on.
ReferenceCompile CompileHeadless(const std::string& sourceBytes, const std::string& sourceName,
                                 const std::string& includeName);

// text with every occurrence of from replaced by to, left to right.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

}  // namespace gxcompile
