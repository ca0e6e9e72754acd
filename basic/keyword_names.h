#pragma once
// The keywords of GX BASIC, lower case, as the lexer knows them; for editors.
#include <string>
#include <vector>

namespace gxbasic {

std::vector<std::string> KeywordNames();

}  // namespace gxbasic
