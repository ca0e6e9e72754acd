#pragma once
// Windows command lines: split as a Microsoft C runtime program splits its own, and the path
// arguments in them mapped to the host.
#include <string>
#include <vector>

#include "runtime/host/path_mapper.h"

namespace gx {

// The Microsoft C runtime's rules (the ones a started program applies to its command line):
// - blanks and tabs separate arguments; leading ones are skipped;
// - the first argument (the program) runs to the next blank outside double quotes; its quotes
//   are dropped and its backslashes are plain characters;
// - later ones: a double quote switches quoting on and off; inside quotes "" is one literal
//   quote; 2n backslashes before a quote give n backslashes and the quote acts; 2n+1 give n
//   backslashes and a literal quote; other backslashes are literal; an open quote at the end
//   closes the last argument.
std::vector<std::string> SplitWindowsCommandLine(const std::string& commandLine);

// An argument that is a Windows path with a drive ("C:\a\b"), or an option letter glued to one
// ("-ZC:\a\b.$$$"), with its path mapped; any other argument is returned unchanged.
std::string MapCommandArgument(const std::string& argument, const WindowsPathMapper& mapper);

// A command line split by those rules with every argument mapped to the host. A program named
// without a drive but with a backslash is a relative Windows path; one with a drive is mapped
// once, so that a backslash in the host name it maps to stays a character.
std::vector<std::string> SplitAndMapCommandLine(const std::string& commandLine,
                                                const WindowsPathMapper& mapper);

}  // namespace gx
