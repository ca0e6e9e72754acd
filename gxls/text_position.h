#pragma once
// Lines and words of a document at LSP positions (0-based lines; characters counted in UTF-16
// units, which are bytes for the ASCII that GX BASIC names are made of).
#include <cstddef>
#include <string>
#include <vector>

namespace gxls {

// Line `line` (0-based) without its line end; "" past the end.
std::string LineOf(const std::string& text, int line);

// The lines of one text, found once, for many questions about it.
class LineIndex {
 public:
  explicit LineIndex(std::string text);
  std::string Line(int line) const;  // as LineOf

 private:
  std::string text_;
  std::vector<std::size_t> starts_;
};

struct Word {
  std::string text;  // a name, '$' included: "Left$"
  int start = 0, end = 0;
};

// The name at or just before UTF-16 unit `character` of lineText, its start and end in UTF-16
// units; empty text when none.
Word WordAt(const std::string& lineText, int character);

// Where `name` stands as a whole word in lineText, in any case, in bytes; {name, 0, 0} when it
// does not.
Word FindWord(const std::string& lineText, const std::string& name);

// The number of UTF-16 units in bytes of UTF-8 (a four-byte sequence counts two).
int Utf16Length(const std::string& bytes);

}  // namespace gxls
