// Lists of initial values: plain numbers fold into one token, anything else ends the run, and
// the array gets the same values either way.
#include "basic/number_list.h"

#include <gtest/gtest.h>

#include <regex>

#include "basic/lexer.h"
#include "basic/testing/test_support.h"

namespace gxbasic {
namespace {

std::vector<Token> Lex(const std::string& source) {
  std::vector<Token> tokens;
  std::vector<Diagnostic> errors;
  LexSource(source, 0, "t.gxb", tokens, errors);
  return tokens;
}

TEST(NumberList, PlainNumbersFoldIntoOneToken) {
  std::string source = "DefByte code(0 To 9999) = { _\n";
  for (int i = 0; i < 10000; ++i)
    source += "&H" + std::to_string(i % 90 + 10) + (i % 16 == 15 ? ", _\n" : ", ");
  source.resize(source.size() - 2);
  source += " _\n}\n";
  const std::vector<Token> tokens = Lex(source);
  ASSERT_LT(tokens.size(), 20u);
  std::size_t lists = 0;
  for (const Token& token : tokens) {
    if (token.kind == TokenKind::NumberList) {
      ++lists;
      EXPECT_EQ(token.numbers->size(), 10000u);
    }
  }
  EXPECT_EQ(lists, 1u);
}

// Each list compiled twice: as written, and with every number made an expression (0 + n), which
// nothing folds. The arrays must hold the same.
TEST(NumberList, ValuesAreThoseOfTheListAsWritten) {
  const struct {
    const char* type;
    const char* list;
  } cases[] = {
      {"DefInt", "1, 2, 3"},
      {"DefInt", "-1, 2, -3"},                  // a sign ends and restarts the run
      {"DefInt", "1, 2 + 3, 4, 5"},             // an expression in the middle
      {"DefInt", "1, 2, k, 4"},                 // a constant's name
      {"DefInt", "&HFFFFFFFF, &H7FFFFFFF, 0"},  // hex as Long
      {"DefDbl", "1.5, 2, 1E300, .25"},
      {"DefByte", "255, 256, 2.5, 3.5, -1"},  // bytes keep the low 8 bits of the rounded value
      {"DefInt", "1,\n 2,\n\n 3"},            // line ends inside the list
      {"DefInt", "\n 1, 2 \n"},
      {"DefInt", "(1), 2, 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    const std::string unfolded = std::regex_replace(
        c.list, std::regex("(&H[0-9A-F]+|[0-9]*\\.?[0-9]+(E[0-9]+)?)"), "(0 + $1)");
    const std::string program = std::string("Const k = 7\n") + c.type + " a(0 To 9) = {" + c.list +
                                "}\nFor i = 0 To 9: Print a(i);: Next\n";
    const std::string reference = std::string("Const k = 7\n") + c.type + " a(0 To 9) = {" +
                                  unfolded + "}\nFor i = 0 To 9: Print a(i);: Next\n";
    const RunResult folded = RunSource("DefInt i\n" + program);
    const RunResult expected = RunSource("DefInt i\n" + reference);
    ASSERT_TRUE(expected.compileErrors.empty()) << reference << expected.compileErrors[0];
    EXPECT_TRUE(folded.compileErrors.empty()) << folded.compileErrors[0];
    EXPECT_EQ(folded.output, expected.output);
  }
}

TEST(NumberList, ErrorsOfFoldedListsAreThoseOfTheList) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"DefByte a(0 To 1) = {1, 2, 3}\n",
       "t.gxb:1: error: too many initial values for a: 2 elements, 3 values"},
      {"DefInt a(0 To 1) = {1, 3E10}\n",
       "t.gxb:1: error: an initial value of a does not fit a Long"},
      {"DefStr a(0 To 1) = {1, 2}\n",
       "t.gxb:1: error: type mismatch: an initial value of a is Long"},
      {"DefInt a = {1, 2}\n", "t.gxb:1: error: a list of initial values needs an array"},
      {"Print {1, 2}\n", "t.gxb:1: error: expected a value, found '{'"},
  };
  for (const auto& c : cases) {
    const RunResult run = RunSource(c.source);
    ASSERT_FALSE(run.compileErrors.empty()) << c.source;
    EXPECT_EQ(run.compileErrors[0], c.error);
  }
}

}  // namespace
}  // namespace gxbasic
