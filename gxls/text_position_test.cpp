#include "gxls/text_position.h"

#include <gtest/gtest.h>

namespace gxls {
namespace {

TEST(TextPosition, LinesEndWithLfOrCrLf) {
  const std::string text = "one\r\ntwo\nthree";
  EXPECT_EQ(LineOf(text, 0), "one");
  EXPECT_EQ(LineOf(text, 1), "two");
  EXPECT_EQ(LineOf(text, 2), "three");
  EXPECT_EQ(LineOf(text, 3), "");
  EXPECT_EQ(LineOf(text, -1), "");
  const LineIndex index(text + "\n");
  for (int line = -1; line <= 4; ++line) EXPECT_EQ(index.Line(line), LineOf(text + "\n", line));
}

// Positions count UTF-16 units: a name after "é" (2 bytes, 1 unit) or an emoji (4 bytes, 2
// units) is found at the editor's column and reported there.
TEST(TextPosition, WordsAtUtf16Columns) {
  const struct {
    std::string line;
    int character;
    const char* word;
    int start, end;
  } cases[] = {
      {"Print Left$(s, 2)", 8, "Left$", 6, 11},
      {"Print Left$(s, 2)", 11, "Left$", 6, 11},  // just after the name
      {"Print total", 0, "Print", 0, 5},
      {"Print \"\xC3\xA9\" & name", 12, "name", 12, 16},
      {"Print \"\xF0\x9F\x98\x80\" & name", 13, "name", 13, 17},
      {"x = 12", 5, "", 0, 0},  // a number is no name
      {"x = 1", 99, "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line + " @ " + std::to_string(c.character));
    Word word = WordAt(c.line, c.character);
    EXPECT_EQ(word.text, c.word);
    if (!word.text.empty()) {
      EXPECT_EQ(word.start, c.start);
      EXPECT_EQ(word.end, c.end);
    }
  }
}

TEST(TextPosition, FindWordMatchesWholeNamesInAnyCase) {
  Word found = FindWord("DefInt counter, count", "COUNT");
  EXPECT_EQ(found.start, 16);
  EXPECT_EQ(found.end, 21);
  EXPECT_EQ(FindWord("DefInt counter", "count").end, 0);
}

}  // namespace
}  // namespace gxls
