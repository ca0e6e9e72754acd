/*
 * Checks how source lines are recognised and trimmed, with the near misses that must stay body
 * lines.
 */
#include "tool/compile/line_rules.h"

#include <gtest/gtest.h>

namespace morwick {
namespace {

struct ClassifyCase {
  std::string raw;
  LineKind kind;
};

// "SUB", "SUB\tmix" and "SUBTRACT eax, 1" are body lines because a head needs a blank right after
// its keyword. "END  SUB" fails on its second blank, whereas "END SUBS" counts as an end since
// only the beginning is compared.
TEST(LineRules, ClassifiesRawLinesAfterTheStripIndentation) {
  const ClassifyCase cases[] = {
      {"SUB mix a b", LineKind::SubHead},
      {"sub mix", LineKind::SubHead},
      {"  \tSub mix", LineKind::SubHead},  // indented heads count
      {"FUNCTION twice x", LineKind::FunctionHead},
      {"function   twice x", LineKind::FunctionHead},
      {"END SUB", LineKind::EndLine},
      {"end sub", LineKind::EndLine},
      {"\t END FUNCTION", LineKind::EndLine},
      {"END SUB ; done", LineKind::EndLine},
      {"END SUBS", LineKind::EndLine},
      {"ENDSUB", LineKind::Body},
      {"END  SUB", LineKind::Body},
      {"SUB", LineKind::Body},
      {"SUB\tmix", LineKind::Body},
      {"FUNCTION", LineKind::Body},
      {"END FUNC", LineKind::Body},
      {"SUBTRACT eax, 1", LineKind::Body},
      {"mov eax, [a]", LineKind::Body},
      {"", LineKind::Body},
  };
  for (const ClassifyCase& c : cases) {
    // Stripped first, as ClassifyLine does not skip indentation itself.
    EXPECT_EQ(ClassifyLine(StripIndentation(c.raw)), c.kind) << "'" << c.raw << "'";
  }
}

TEST(LineRules, StripIndentationDropsLeadingBlanksAndKeepsCase) {
  EXPECT_EQ(StripIndentation(" \t Sub addTwo a  "), "Sub addTwo a  ");
  EXPECT_EQ(StripIndentation(" \t "), "");
}

// The leading blanks and the leading tab survive; a line of blanks alone becomes empty.
TEST(LineRules, CopyTrimDropsTrailingBlanksAndTabsOnly) {
  EXPECT_EQ(CopyTrim("    mov eax, 1 \t "), "    mov eax, 1");
  EXPECT_EQ(CopyTrim("\tret\t"), "\tret");
  EXPECT_EQ(CopyTrim(" \t"), "");
}

}  // namespace
}  // namespace morwick
