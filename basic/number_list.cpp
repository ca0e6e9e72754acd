/*
 * Rewrites the tail of a token vector as tokens arrive, so that runs of numbers shrink into one
 * list token. A number is first appended as an ordinary token and folded only when the token after
 * it proves it stands alone. The state between calls lies in the vector: a list whose text is ","
 * owes a comma, and one with empty text owes none.
 */
#include "basic/number_list.h"

namespace gxbasic {
namespace {

bool IsSymbol(const Token& token, const char* symbol) {
  return token.kind == TokenKind::Symbol && token.text == symbol;
}
bool IsNumber(const Token& token) {
  return token.kind == TokenKind::Long || token.kind == TokenKind::Double;
}
bool IsLineEnd(const Token& token) {
  return token.kind == TokenKind::EndOfStatement && token.text == "\n";
}
// A list whose last number was followed by a ',' not yet appended.
bool IsOpenList(const Token& token) {
  return token.kind == TokenKind::NumberList && token.text == ",";
}

Token Comma(const Token& after) {
  Token comma;
  comma.kind = TokenKind::Symbol;
  comma.file = after.file;
  comma.line = after.line;
  comma.text = ",";
  return comma;
}

// The number at the end of tokens joins the list before it (or starts one after '{').
bool FoldLastNumber(std::vector<Token>& tokens) {
  const std::size_t n = tokens.size();
  if (n < 2 || !IsNumber(tokens[n - 1])) return false;
  Token& before = tokens[n - 2];
  const bool afterBrace = IsSymbol(before, "{");
  if (!afterBrace && !IsOpenList(before)) return false;
  // Take the number out before the push_back below, which may reallocate the vector and leave the
  // reference before dangling.
  const Token number = std::move(tokens.back());
  tokens.pop_back();
  if (afterBrace) {
    Token list;
    list.kind = TokenKind::NumberList;
    list.file = number.file;
    list.line = number.line;
    list.numbers = std::make_shared<NumberList>();
    tokens.push_back(std::move(list));
  }
  NumberList& values = *tokens.back().numbers;
  const bool isDouble = number.kind == TokenKind::Double;
  values.values.push_back(isDouble ? number.doubleValue : double(number.longValue));
  values.isDouble.push_back(isDouble);
  tokens.back().text.clear();
  return true;
}

}  // namespace

Token& AppendFoldingNumbers(std::vector<Token>& tokens, Token token) {
  // Gives the returned reference something to point at when nothing was appended; the next
  // held-back token on this thread overwrites it.
  static thread_local Token heldBack;
  const bool ends = IsSymbol(token, ",") || IsSymbol(token, "}");
  // A '}' that folds the last number falls through to the push_back at the end, so "{1, 2}"
  // becomes '{', a list of two, '}'.
  if (ends && FoldLastNumber(tokens)) {
    if (IsSymbol(token, ",")) {
      tokens.back().text = ",";
      heldBack = std::move(token);
      return heldBack;
    }
  } else if (!tokens.empty() && IsLineEnd(token) &&
             (IsOpenList(tokens.back()) || IsSymbol(tokens.back(), "{"))) {
    heldBack = std::move(token);
    return heldBack;
  } else if (!IsNumber(token)) {
    // The run ends: the ',' held back goes where it was, before a number left unfolded.
    const std::size_t n = tokens.size();
    // In "{1, 2 + 3" the '+' finds the list followed by an unfolded 2, so the comma goes between
    // them. In "{1, k" the list itself is last.
    const std::size_t list = n >= 2 && IsNumber(tokens[n - 1]) && IsOpenList(tokens[n - 2]) ? n - 2
                             : n >= 1 && IsOpenList(tokens[n - 1])                          ? n - 1
                                                                                            : n;
    if (list < n) {
      tokens[list].text.clear();
      tokens.insert(tokens.begin() + std::ptrdiff_t(list) + 1, Comma(tokens[list]));
    }
  }
  tokens.push_back(std::move(token));
  return tokens.back();
}

}  // namespace gxbasic
