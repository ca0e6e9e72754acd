#pragma once
// The assembler's command line: quoting by the Windows rules, and the error-file option that
// the assembler's version asks for.
#include <string>

namespace morwick {

// The argument unchanged unless it is empty or holds a blank, tab or double quote; then in
// double quotes, with the
// backslashes before a quote (and before the closing quote) doubled, as CommandLineToArgv
// reads it back.
std::string QuoteArgument(const std::string& argument);

// NASM 0.x writes its error file with -E; from 2.0 on that option means "preprocess only" and
// the error file is -Z. An unknown version (-1) is taken as a current one.
std::string ErrorFileOption(int majorVersion);

// nasm asm -o bin -E<error> (or -Z<error>), each path quoted only when it needs it.
std::string AssemblerCommandLine(const std::string& nasmPath, const std::string& asmPath,
                                 const std::string& binPath, const std::string& errorPath,
                                 const std::string& errorOption);

}  // namespace morwick
