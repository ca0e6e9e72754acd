/*
 * Turns source text into tokens in one left-to-right pass, collecting lexical errors instead of
 * stopping at them. A free function builds a short-lived object whose main loop picks a routine by
 * the next bytes, and that routine moves the shared read position past what it took. Tokens are
 * stamped with the current file and line, so a line break is counted only after its own token is
 * appended. Words are lowered before the keyword lookup, which makes keywords case-insensitive,
 * while their source spelling is kept beside them. Output is appended, so one token list can hold
 * several sources.
 */
#include "basic/lexer.h"

#include <cstdlib>
#include <unordered_map>

#include "basic/keyword_names.h"
#include "basic/number_list.h"

namespace gxbasic {
namespace {

// Built on first use and shared by LexWord and KeywordNames. Keys must be lower case: LexWord
// lowers a word before looking it up, so a key with a capital would never match.
const std::unordered_map<std::string, Keyword>& KeywordTable() {
  static const std::unordered_map<std::string, Keyword> table = {
      {"and", Keyword::And},
      {"as", Keyword::As},
      {"call", Keyword::Call},
      {"case", Keyword::Case},
      {"const", Keyword::Const},
      {"declare", Keyword::Declare},
      {"defbyte", Keyword::DefByte},
      {"defdbl", Keyword::DefDbl},
      {"defint", Keyword::DefInt},
      {"deflng", Keyword::DefLng},
      {"defstr", Keyword::DefStr},
      {"do", Keyword::Do},
      {"double", Keyword::Double},
      {"else", Keyword::Else},
      {"elseif", Keyword::ElseIf},
      {"end", Keyword::End},
      {"exit", Keyword::Exit},
      {"for", Keyword::For},
      {"function", Keyword::Function},
      {"if", Keyword::If},
      {"let", Keyword::Let},
      {"lib", Keyword::Lib},
      {"long", Keyword::Long},
      {"loop", Keyword::Loop},
      {"mod", Keyword::Mod},
      {"msgbox", Keyword::MsgBox},
      {"next", Keyword::Next},
      {"not", Keyword::Not},
      {"or", Keyword::Or},
      {"print", Keyword::Print},
      {"select", Keyword::Select},
      {"step", Keyword::Step},
      {"string", Keyword::String},
      {"sub", Keyword::Sub},
      {"then", Keyword::Then},
      {"to", Keyword::To},
      {"until", Keyword::Until},
      {"wend", Keyword::Wend},
      {"while", Keyword::While},
      {"xor", Keyword::Xor},
      {"alias", Keyword::Alias},
      {"shl", Keyword::Shl},
      {"shr", Keyword::Shr},
      {"andalso", Keyword::AndAlso},
      {"orelse", Keyword::OrElse},
      {"byref", Keyword::ByRef},
      {"byval", Keyword::ByVal},
      {"byte", Keyword::Byte},
      {"defshort", Keyword::DefShort},
      {"dim", Keyword::Dim},
      {"erase", Keyword::Erase},
      {"preserve", Keyword::Preserve},
      {"redim", Keyword::ReDim},
      {"short", Keyword::Short},
      {"type", Keyword::Type},
  };
  return table;
}

// Plain ASCII ranges, independent of the locale: a byte above 127 is no letter, so outside strings
// and comments it ends up as an invalid byte in LexSymbol.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

class Lexer {
 public:
  Lexer(const std::string& text, int fileIndex, const std::string& fileName,
        std::vector<Token>& tokens, std::vector<Diagnostic>& errors)
      : text_(text), file_(fileIndex), fileName_(fileName), tokens_(tokens), errors_(errors) {}

  // Each branch moves pos_ on by at least one byte, which is what ends the loop. A '_' that does
  // not continue the line falls through to LexSymbol and is reported there, since a name cannot
  // start with it.
  void Run() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (IsBlank(c) || (c == '\r' && !AtLineEnd(pos_))) {
        // A CR on its own ends no line (lines end with LF or CR LF): it separates like a blank.
        ++pos_;
      } else if (AtLineEnd(pos_)) {
        EndLine();
      } else if (c == '\'') {
        // Stops before the line break, so EndLine still closes the statement in front of the
        // comment.
        SkipToLineEnd();
      } else if (c == ':') {
        Emit(TokenKind::EndOfStatement, ":");
        ++pos_;
      } else if (c == '_' && IsContinuation()) {
        // Takes the line break here, so EndLine does not see it and the statement runs on, while
        // line_ still counts the line.
        SkipToLineEnd();
        SkipLineBreak();
      } else if (IsLetter(c)) {
        LexWord();
      } else if (IsDigit(c) || (c == '.' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1]))) {
        LexDecimal();
      } else if (c == '&' && pos_ + 1 < text_.size() &&
                 (text_[pos_ + 1] == 'h' || text_[pos_ + 1] == 'H')) {
        LexHex();
      } else if (c == '"') {
        LexString();
      } else if (c == '$') {
        LexDirective();
      } else {
        LexSymbol();
      }
    }
    // Closes a last line that has no line break. It is added even after a "\n" token, so two
    // statement ends can stand in a row here.
    Emit(TokenKind::EndOfStatement, "");
    Emit(TokenKind::EndOfFile, "");
  }

 private:
  void Error(const std::string& message) {
    errors_.push_back(Diagnostic{fileName_, line_, message});
  }

  // The token is appended before its value is known: callers set longValue, doubleValue, keyword
  // or spelling through the returned reference, and do so before the next Emit.
  Token& Emit(TokenKind kind, std::string text) {
    Token token;
    token.kind = kind;
    token.file = file_;
    token.line = line_;
    token.text = std::move(text);
    return AppendFoldingNumbers(tokens_, std::move(token));
  }

  // A line ends with LF or CR LF.
  bool AtLineEnd(std::size_t p) const {
    return p < text_.size() &&
           (text_[p] == '\n' || (text_[p] == '\r' && p + 1 < text_.size() && text_[p + 1] == '\n'));
  }

  void SkipToLineEnd() {
    while (pos_ < text_.size() && !AtLineEnd(pos_)) ++pos_;
  }

  // The one place that advances line_. CR LF counts as a single line.
  void SkipLineBreak() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
  }

  // A run of blank lines gives one "\n" token. A ':' before the line break does not suppress it,
  // as its text differs, and neither does a "\n" left by another file.
  void EndLine() {
    if (tokens_.empty() || tokens_.back().kind != TokenKind::EndOfStatement ||
        tokens_.back().text != "\n" || tokens_.back().file != file_) {
      Emit(TokenKind::EndOfStatement, "\n");
    }
    // Must follow the Emit above, or the token would carry the number of the next line.
    SkipLineBreak();
  }

  // '_' continues the line when it is the last non-blank character and stands alone.
  bool IsContinuation() const {
    // Checks that '_' stands alone on its left. In "a_" the underscore is already part of the
    // name, because LexWord takes it, and so does not get here.
    if (pos_ > 0 && !IsBlank(text_[pos_ - 1]) && text_[pos_ - 1] != '\n' && text_[pos_ - 1] != '\r')
      return false;
    std::size_t p = pos_ + 1;
    while (p < text_.size() && (IsBlank(text_[p]) || (text_[p] == '\r' && !AtLineEnd(p)))) ++p;
    return p >= text_.size() || AtLineEnd(p);
  }

  // Produces a Name or a Keyword, or nothing for a Rem comment. The token's text is lower case and
  // its spelling is as written: "Left$" gives text "left$" and spelling "Left$".
  void LexWord() {
    std::string word;
    std::size_t start = pos_;
    while (pos_ < text_.size() &&
           (IsLetter(text_[pos_]) || IsDigit(text_[pos_]) || text_[pos_] == '_')) {
      word += Lower(text_[pos_++]);
    }
    std::string spelling = text_.substr(start, pos_ - start);
    // Compares the whole word, so "remark" stays a name, and "rem$" is a name too.
    if (word == "rem" && (pos_ >= text_.size() || text_[pos_] != '$')) {
      SkipToLineEnd();
      return;
    }
    // Comes before the keyword lookup, so "String$" becomes the name "string$" while "String" is
    // the keyword.
    if (pos_ < text_.size() && text_[pos_] == '$') {
      ++pos_;
      Emit(TokenKind::Name, word + "$").spelling = spelling + "$";
      return;
    }
    auto found = KeywordTable().find(word);
    if (found != KeywordTable().end()) {
      Token& keyword = Emit(TokenKind::Keyword, word);
      keyword.keyword = found->second;
      keyword.spelling = spelling;
    } else {
      Emit(TokenKind::Name, word).spelling = spelling;
    }
  }

  // Expects a digit, or a '.' with a digit after it. A point or an exponent makes the number a
  // Double, so "1." and "1E3" are Doubles and "7" is a Long. A sign in front is a separate symbol
  // and not part of the number.
  void LexDecimal() {
    std::size_t start = pos_;
    bool isDouble = false;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      isDouble = true;
      ++pos_;
      while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    }
    // The 'e' belongs to the number only if a digit follows, after an optional sign. In "1Else"
    // the 'l' fails that test, pos_ stays on the 'E', and the result is the Long 1 and the keyword
    // else.
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      std::size_t p = pos_ + 1;
      if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) ++p;
      if (p < text_.size() && IsDigit(text_[p])) {
        isDouble = true;
        pos_ = p;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
      }
    }
    std::string digits = text_.substr(start, pos_ - start);
    if (isDouble) {
      Emit(TokenKind::Double, digits).doubleValue = std::strtod(digits.c_str(), nullptr);
      return;
    }
    // Leading zeros are dropped for the range check only: "0007" is judged as "7", and "000" as
    // "0".
    std::size_t firstNonZero = digits.find_first_not_of('0');
    std::string significant = firstNonZero == std::string::npos ? "0" : digits.substr(firstNonZero);
    // Strings of equal length compare as their numbers do, so the limit is tested without any
    // conversion that could overflow: "2147483648" has 10 digits and sorts above "2147483647".
    if (significant.size() > 10 ||
        (significant.size() == 10 && significant > std::string("2147483647"))) {
      Error("number " + digits + " is too large for a Long");
      // A Long token is still added, so the statement keeps its shape after the error.
      Emit(TokenKind::Long, digits);
      return;
    }
    Emit(TokenKind::Long, digits).longValue =
        std::int32_t(std::strtol(digits.c_str(), nullptr, 10));
  }

  // Reads the digits as a 32-bit pattern, so the top bit gives the sign: &HFF is 255, &HFFFFFFFF
  // is -1 and &H80000000 is -2147483648. With no digits, or too many, the error is reported and a
  // token is still added.
  void LexHex() {
    pos_ += 2;
    std::size_t start = pos_;
    while (pos_ < text_.size() && IsHexDigit(text_[pos_])) ++pos_;
    std::string digits = text_.substr(start, pos_ - start);
    if (digits.empty()) {
      Error("&H needs hex digits");
    } else if (digits.find_first_not_of('0') != std::string::npos &&
               digits.size() - digits.find_first_not_of('0') > 8) {
      Error("number &H" + digits + " is too large for a Long");
    }
    // Unsigned, so shifting bits out at the top is well defined. For "FF" the value goes 0, 15, 15
    // * 16 + 15 = 255.
    std::uint32_t value = 0;
    for (char c : digits) {
      int v = IsDigit(c) ? c - '0' : Lower(c) - 'a' + 10;
      value = (value << 4) | std::uint32_t(v);
    }
    Emit(TokenKind::Long, "&H" + digits).longValue = std::int32_t(value);
  }

  // Copies bytes unchanged up to the closing quote; a backslash has no special meaning. An
  // unterminated string ends at the line end, which is left unread so that the next line is lexed
  // normally, and the text so far still becomes a token.
  void LexString() {
    ++pos_;
    std::string bytes;
    while (true) {
      if (pos_ >= text_.size() || AtLineEnd(pos_)) {
        Error("unterminated string");
        break;
      }
      char c = text_[pos_++];
      if (c == '"') {
        // A doubled quote stands for one quote in the text: "a""b" gives a"b.
        if (pos_ < text_.size() && text_[pos_] == '"') {
          bytes += '"';
          ++pos_;
          continue;
        }
        break;
      }
      bytes += c;
    }
    Emit(TokenKind::String, std::move(bytes));
  }

  // Adds a token for $include alone; the file name after it is lexed as an ordinary string.
  // Another word is reported without a token, and lexing goes on right behind it.
  void LexDirective() {
    std::size_t start = pos_++;
    std::string word;
    while (pos_ < text_.size() && IsLetter(text_[pos_])) word += Lower(text_[pos_++]);
    if (word == "include") {
      Emit(TokenKind::Include, "$include");
      return;
    }
    Error("unknown directive " + text_.substr(start, pos_ - start));
  }

  void LexSymbol() {
    // Tried before the single bytes, otherwise "<=" would come out as "<" and "=". At the end of
    // the text compare sees just the one byte left, which matches none of these.
    static const char* const twoByte[] = {"<>", "<=", ">="};
    for (const char* symbol : twoByte) {
      if (text_.compare(pos_, 2, symbol) == 0) {
        Emit(TokenKind::Symbol, symbol);
        pos_ += 2;
        return;
      }
    }
    char c = text_[pos_];
    static const std::string oneByte = "+-*/\\^&=<>(),;{}#.";
    if (oneByte.find(c) != std::string::npos) {
      Emit(TokenKind::Symbol, std::string(1, c));
      ++pos_;
      return;
    }
    // Unsigned, so that byte 255 gives the table indexes 15 and 15 ("FF") and not negative ones.
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte > 127 || byte < 32) {
      static const char hex[] = "0123456789ABCDEF";
      Error(std::string("invalid byte &H") + hex[byte >> 4] + hex[byte & 15] + " in the source");
    } else {
      Error(std::string("invalid character '") + c + "'");
    }
    // One report per run of bad bytes keeps a file of random bytes from flooding the list.
    while (pos_ < text_.size() && oneByte.find(text_[pos_]) == std::string::npos &&
           !IsLetter(text_[pos_]) && !IsDigit(text_[pos_]) && !IsBlank(text_[pos_]) &&
           text_[pos_] != '\n' && text_[pos_] != '\r' && text_[pos_] != '"' &&
           text_[pos_] != '\'' && text_[pos_] != ':') {
      ++pos_;
    }
  }

  // Text and file name are held by reference and must outlive the object; LexSource uses it within
  // one expression.
  const std::string& text_;
  int file_;
  const std::string& fileName_;
  std::vector<Token>& tokens_;
  std::vector<Diagnostic>& errors_;
  // The next unread byte, and below it the current line, counted from 1.
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

// The order is that of the hash table and thus unspecified; sort the names if order matters.
std::vector<std::string> KeywordNames() {
  std::vector<std::string> names;
  for (const auto& entry : KeywordTable()) names.push_back(entry.first);
  return names;
}

void LexSource(const std::string& text, int fileIndex, const std::string& fileName,
               std::vector<Token>& tokens, std::vector<Diagnostic>& errors) {
  Lexer(text, fileIndex, fileName, tokens, errors).Run();
}

}  // namespace gxbasic
