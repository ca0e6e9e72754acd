#pragma once
// Lines and words of a document at LSP positions (0-based lines; characters counted in UTF-16
// units, which are bytes for the ASCII that GX BASIC names are made of).
#include <string>

namespace gxls {

// Line `line` (0-based) without its line end; "" past the end.
std::string LineOf(const std::string& text, int line);

struct Word {
  std::string text;  // a name, '$' included: "Left$"
  int start = 0, end = 0;
};

// The name at or just before character `character` of lineText; empty text when none.
Word WordAt(const std::string& lineText, int character);

// Where `name` stands as a whole word in lineText, in any case; {name, 0, 0} when it does not.
Word FindWord(const std::string& lineText, const std::string& name);

// The number of UTF-16 units in bytes of UTF-8 (a four-byte sequence counts two).
int Utf16Length(const std::string& bytes);

}  // namespace gxls
