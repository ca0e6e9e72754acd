#pragma once
// The words of GX BASIC source as the lexer hands them to the parser.
#include <cstdint>
#include <memory>
#include <string>

namespace gxbasic {

enum class TokenKind : std::uint8_t {
  EndOfStatement,  // a line end or ':'
  EndOfFile,
  Name,        // text holds the lower-case spelling, '$' kept for built-ins
  Keyword,     // keyword says which
  Long,        // longValue
  Double,      // doubleValue
  String,      // text holds the bytes
  Include,     // the $Include directive
  Symbol,      // text holds the operator: + - * / \ ^ & = <> < > <= >= ( ) , ; {  } .
  NumberList,  // numbers: plain numbers of a list of initial values (number_list.h)
};

struct NumberList;

enum class Keyword : std::uint8_t {
  None,
  And,
  As,
  Call,
  Case,
  Const,
  Declare,
  DefByte,
  DefDbl,
  DefInt,
  DefLng,
  DefStr,
  Do,
  Double,
  Else,
  ElseIf,
  End,
  Exit,
  For,
  Function,
  If,
  Let,
  Lib,
  Long,
  Loop,
  Mod,
  MsgBox,
  Next,
  Not,
  Or,
  Print,
  Select,
  Step,
  String,
  Sub,
  Then,
  To,
  Until,
  Wend,
  While,
  Xor,
  Alias,
  Shl,
  Shr,
  AndAlso,
  OrElse,
  ByRef,
  ByVal,
  Byte,
  DefShort,
  Dim,
  Erase,
  Preserve,
  ReDim,
  Short,
  Type,
};

struct Token {
  TokenKind kind = TokenKind::EndOfFile;
  Keyword keyword = Keyword::None;
  int file = 0;  // index into the program's file names
  int line = 0;
  std::string text;
  std::string spelling;  // a Name as written
  std::int32_t longValue = 0;
  double doubleValue = 0;
  std::shared_ptr<NumberList> numbers;  // NumberList
};

}  // namespace gxbasic
