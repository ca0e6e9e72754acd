#include "tool/compile/head_line.h"

#include <gtest/gtest.h>

namespace morwick {
namespace {

struct HeadCase {
  std::string head;
  std::string procName;
  std::vector<std::string> parameters;
};

TEST(HeadLine, SplitsNameAndParameters) {
  const HeadCase cases[] = {
      {"sub mix a b", "mix", {"a", "b"}},
      {"FUNCTION addTwo", "addTwo", {}},
      {"Function Keep Case", "Keep", {"Case"}},
      // three blanks after the keyword become two: an empty name, then the parameters
      {"function   twice x", "", {"twice", "x"}},
      // six parameters: the fifth and sixth are ignored
      {"sub six p1 p2 p3 p4 p5 p6", "six", {"p1", "p2", "p3", "p4"}},
      // three blanks between parameters: the ones after the gap are not defined
      {"sub gap p1   p2", "gap", {"p1"}},
      // two blanks are halved to one
      {"sub two  p1  p2", "two", {"p1", "p2"}},
      {"sub trailing a b \t ", "trailing", {"a", "b"}},
      {"sub", "", {}},
  };
  for (const HeadCase& c : cases) {
    HeadFields fields = SplitHead(c.head);
    EXPECT_EQ(fields.procName, c.procName) << c.head;
    EXPECT_EQ(fields.parameters, c.parameters) << c.head;
  }
}

TEST(HeadLine, FieldsBetweenSingleBlanks) {
  EXPECT_EQ(Field("a  b", 2), "");
  EXPECT_EQ(Field("a  b", 3), "b");
  EXPECT_EQ(Field("a b", 4), "");
  EXPECT_EQ(Field("", 1), "");
}

TEST(HeadLine, DefineLinesWithTwoDigitOffsets) {
  EXPECT_EQ(DefineLines({}), "");
  EXPECT_EQ(DefineLines({"a", "b", "c", "d"}),
            "\n%define a [ebp+08]\n%define b [ebp+12]\n%define c [ebp+16]\n%define d [ebp+20]");
  EXPECT_EQ(SplitHead("sub six p1 p2 p3 p4 p5 p6").parameters.size(), 4u);
}

}  // namespace
}  // namespace morwick
