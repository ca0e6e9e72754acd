#pragma once
// Hand-made includes for the machine code tests: NASM sources in the generated shape, assembled
// with the Linux nasm, and their bytes written as DefByte arrays the way the tool writes them.
#include <cstdint>
#include <string>
#include <vector>

namespace gxtest {

struct FixtureProc {
  std::string name;                 // procName: the array is name + "Array"
  bool isFunction = true;           // FUNCTION or SUB wrapper
  std::vector<std::string> params;  // up to four, [ebp+08] .. [ebp+20]
  std::vector<std::string> body;    // the user's lines
};

// The procedure's NASM source with the automated header and footer (bits 32, enter/leave/ret 16).
std::string FixtureAsmSource(const FixtureProc& proc);

// Assembles source with /usr/bin/nasm -f bin in dir; returns the flat binary, empty on failure.
std::string AssembleWithLinuxNasm(const std::string& dir, const std::string& name,
                                  const std::string& source);

// One include section (separator, DefByte array, pointer, wrapper) for bytes, lines ending in LF.
std::string FixtureIncludeSection(const FixtureProc& proc, const std::string& bytes);

// The include text with every LF written as CR LF, as the tool writes the file.
std::string WithCrLf(const std::string& text);

}  // namespace gxtest
