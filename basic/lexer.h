#pragma once
// Cuts one source file into tokens: continuation lines, comments, numbers, strings, case.
#include <string>
#include <vector>

#include "basic/basic.h"
#include "basic/token.h"

namespace gxbasic {

// Appends the tokens of text (file index fileIndex, named fileName in errors) to tokens, ending
// with EndOfStatement and EndOfFile; lexical errors go to errors.
void LexSource(const std::string& text, int fileIndex, const std::string& fileName,
               std::vector<Token>& tokens, std::vector<Diagnostic>& errors);

}  // namespace gxbasic
