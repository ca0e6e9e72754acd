#include "basic/lexer.h"

#include <gtest/gtest.h>

#include "basic/number_list.h"

namespace gxbasic {
namespace {

// The tokens of a source as one line of text: names, keywords and symbols as they are, numbers
// as L:value or D:value, strings in [], statement ends as '|'.
std::string Tokens(const std::string& source, std::vector<Diagnostic>* errorsOut = nullptr) {
  std::vector<Token> tokens;
  std::vector<Diagnostic> errors;
  LexSource(source, 0, "t.gxb", tokens, errors);
  if (errorsOut) *errorsOut = errors;
  std::string text;
  for (const Token& token : tokens) {
    if (token.kind == TokenKind::EndOfFile) break;
    if (!text.empty()) text += ' ';
    switch (token.kind) {
      case TokenKind::EndOfStatement:
        text += '|';
        break;
      case TokenKind::Long:
        text += "L:" + std::to_string(token.longValue);
        break;
      case TokenKind::Double: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "D:%g", token.doubleValue);
        text += buffer;
        break;
      }
      case TokenKind::String:
        text += "[" + token.text + "]";
        break;
      case TokenKind::NumberList:  // shown as the numbers and commas it stands for
        for (std::size_t k = 0; k < token.numbers->size(); ++k) {
          char buffer[40];
          std::snprintf(buffer, sizeof buffer, token.numbers->isDouble[k] ? "D:%g" : "L:%.0f",
                        token.numbers->values[k]);
          text += (k > 0 ? " , " : "") + std::string(buffer);
        }
        break;
      default:
        text += token.text;
        break;
    }
  }
  return text;
}

TEST(Lexer, Rules) {
  struct Case {
    const char* source;
    const char* tokens;
  } cases[] = {
      // case-insensitive keywords and names; $ kept on built-in names
      {"DEFINT AddTwo", "defint addtwo |"},
      {"defInt addtwo", "defint addtwo |"},
      {"x = Left$(s, 1)", "x = left$ ( s , L:1 ) |"},
      // comments
      {"x = 1 ' a comment : y = 2", "x = L:1 |"},
      {"x = 1 : Rem y = 2", "x = L:1 | |"},
      {"Print \"it's\" ' it is", "print [it's] |"},
      // continuation: blank before _, or _ alone on the line
      {"x = a + _\n  b", "x = a + b |"},
      {"x = a +\t_  \r\n b", "x = a + b |"},
      {"DefByte c(1) = { 1, _\n_\n 2 }", "defbyte c ( L:1 ) = { L:1 , L:2 } |"},
      {"x = a_\ny = 1", "x = a_ | y = L:1 |"},
      // line ends: LF, CR LF, and a last line without one
      {"a\r\nb\nc", "a | b | c |"},
      // a CR on its own ends no line: it separates as a blank does, and stays inside a string
      {"a\rb\r", "a b |"},
      {"x = \"a\rb\" _\r \r\n + c", "x = [a\rb] + c |"},
      // numbers
      {"1 2147483647 0007", "L:1 L:2147483647 L:7 |"},
      {"&HFF &hffffffff &H80000000 &H0", "L:255 L:-1 L:-2147483648 L:0 |"},
      {"1.5 .25 1E3 2.5e-4 1e+2", "D:1.5 D:0.25 D:1000 D:0.00025 D:100 |"},
      {"1Else", "L:1 else |"},
      // strings: "" is one quote, no other escapes, bytes above 127 kept
      {"\"say \"\"hi\"\"\"", "[say \"hi\"] |"},
      {"\"a\\n\"", "[a\\n] |"},
      {"\"\xe9t\xe9\" ' caf\xe9", "[\xe9t\xe9] |"},
      // operators
      {"a<>b<=c>=d<e", "a <> b <= c >= d < e |"},
      {"$Include \"x.gxb\"", "$include [x.gxb] |"},
  };
  for (const Case& c : cases) {
    std::vector<Diagnostic> errors;
    EXPECT_EQ(Tokens(c.source, &errors), c.tokens) << c.source;
    EXPECT_TRUE(errors.empty()) << c.source << ": " << (errors.empty() ? "" : errors[0].message);
  }
}

TEST(Lexer, ErrorsNameTheirLine) {
  struct Case {
    const char* source;
    int line;
    const char* message;
  } cases[] = {
      {"x = 2147483648", 1, "number 2147483648 is too large for a Long"},
      {"\n\nx = 99999999999", 3, "number 99999999999 is too large for a Long"},
      {"x = &H123456789", 1, "number &H123456789 is too large for a Long"},
      {"x = 1\nPrint \"abc", 2, "unterminated string"},
      {"x = \xff", 1, "invalid byte &HFF in the source"},
      {"x = 1 ? 2", 1, "invalid character '?'"},
      {"$Define x", 1, "unknown directive $Define"},
  };
  for (const Case& c : cases) {
    std::vector<Diagnostic> errors;
    Tokens(c.source, &errors);
    ASSERT_EQ(errors.size(), 1u) << c.source;
    EXPECT_EQ(errors[0].line, c.line) << c.source;
    EXPECT_EQ(errors[0].message, c.message) << c.source;
  }
}

TEST(Lexer, ContinuationKeepsTheLinesOfLaterTokens) {
  std::vector<Token> tokens;
  std::vector<Diagnostic> errors;
  LexSource("a = 1 + _\n 2\nb", 0, "t.gxb", tokens, errors);
  EXPECT_EQ(tokens[0].line, 1);  // a
  EXPECT_EQ(tokens[4].line, 2);  // 2
  EXPECT_EQ(tokens[6].line, 3);  // b
}

}  // namespace
}  // namespace gxbasic
