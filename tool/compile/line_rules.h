#pragma once
// How a Talvas source line is recognised: head, end or body, and how lines are trimmed.
#include <string>

namespace morwick {

enum class LineKind { SubHead, FunctionHead, EndLine, Body };

// Each raw line passes through this before it is classified: leading blanks and tabs go, so
// indented heads and ends count (inside an open block the compile takes an indented head for
// an instruction, such as "sub"); letter case stays, so names keep the case they are written in.
std::string StripIndentation(const std::string& rawLine);

// Trailing blanks and tabs go; indentation stays.
std::string CopyTrim(const std::string& line);

// Keywords in any case, their inner blank a single blank exactly.
LineKind ClassifyLine(const std::string& classifiedLine);

}  // namespace morwick
