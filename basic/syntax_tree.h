#pragma once
// The parsed program: expressions and statements as the parser builds them, with their lines.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basic/operators.h"
#include "basic/value_type.h"

namespace gxbasic {

struct NumberList;

// Member: args[0] is the record, name the field, args[1..] the field's indices (parenthesized).
// NumberList: a run of plain numbers in a list of initial values, stored as values alone.
// AddressOf: name holds the procedure's name. Member: object.name, the object in args[0], then
// the arguments (parenthesized when written in parentheses).
enum class ExprKind {
  Long,
  Double,
  String,
  Name,
  Index,
  Unary,
  Binary,
  NumberList,
  AddressOf,
  Member
};

struct Expr {
  ExprKind kind = ExprKind::Long;
  int file = 0;
  int line = 0;
  int depth = 1;
  std::string name;             // Name, Index (lower case)
  Operator op = Operator::Add;  // Unary, Binary
  std::string spelling;         // Name, Index as written
  std::int32_t longValue = 0;
  double doubleValue = 0;
  std::string stringValue;
  bool parenthesized = false;                 // Index written with (), or a Name followed by ()
  std::vector<std::unique_ptr<Expr>> args;    // Index arguments, operands
  std::shared_ptr<const NumberList> numbers;  // NumberList
};
using ExprPtr = std::unique_ptr<Expr>;

// A type as written after As: a scalar, String * N (length set), or a record type by name.
struct DeclaredType {
  ValueType base = ValueType::Long;
  std::shared_ptr<const Expr> fixedLength;  // String * N
  std::string record;                       // lower case; empty for the scalar types
  std::string recordSpelling;
  bool IsRecord() const { return !record.empty(); }
};

struct ArrayBound {
  ExprPtr low, high;  // low may be null: 0
};

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

struct DeclItem {
  int line = 0;
  std::string name;
  std::string spelling;  // as written, for messages
  bool isArray = false;
  bool isDynamic = false;          // declared with () and no bounds
  std::vector<ArrayBound> bounds;  // one per dimension
  bool hasType = false;            // Dim's As: the item's own type
  DeclaredType type;
  ExprPtr init;                   // scalar start value
  std::vector<ExprPtr> initList;  // array initial values
  bool hasInitList = false;
};

struct Param {
  std::string name;
  ValueType type = ValueType::Long;
  DeclaredType declared;  // type names the same base; a record type here
  bool byRef = false;
  bool isArray = false;  // a() As T: always the caller's array
};

struct FieldDef {
  int line = 0;
  std::string name, spelling;
  DeclaredType type;
  std::vector<ArrayBound> bounds;  // a fixed array field
};

struct RecordDef {
  int file = 0;
  int line = 0;
  std::string name, spelling;
  std::vector<FieldDef> fields;
};

struct ProcDef {
  int file = 0;
  int line = 0;
  std::string name;
  std::string spelling;
  bool isFunction = false;
  bool isNative = false;
  std::string library, symbol;  // native only
  std::vector<Param> params;
  ValueType result = ValueType::Long;
  Block body;
};

struct IfArm {
  ExprPtr condition;  // null for Else
  Block body;
};

struct CaseItem {
  ExprPtr low, high;  // high null: a single value
};

struct CaseArm {
  int line = 0;
  bool isElse = false;
  std::vector<CaseItem> items;
  Block body;
};

struct PrintItem {
  ExprPtr value;   // may be null (a lone separator)
  char separator;  // ';', ',' or 0 (none after it)
};

enum class StmtKind {
  Assign,
  Print,
  If,
  For,
  While,
  Do,
  Select,
  Call,
  ExitFor,
  ExitDo,
  ExitWhile,
  ExitFunction,
  ExitSub,
  End,
  MsgBox,
  Declare,
  Const,
  Procedure,
  ReDim,
  Erase,
  TypeDef,
  OnError,     // value: 1 for Resume Next, 0 for GoTo 0
  RaiseError,  // indices: the number, then the message if given
  // Open, Close, Line Input, Input, Get, Put, Seek, Name: fileStatement says which; channel is
  // the file number (null for the console or all files), indices the rest in order (a null one
  // was left out), value the prompt.
  FileStatement,
  MemberAssign,  // member = value: Window.Caption = "x", recent(2).Checked = 1
  MemberCall,    // member as a statement: Window.Show, Editor.SetFont "Courier", 10
  DefMenu,       // items: a menu item or an array of them, init the caption
};

enum class FileStatementKind {
  Open,  // value: the path; mode: 0 Input, 1 Output, 2 Append, 3 Binary
  Close,
  LineInput,
  Input,
  Get,
  Put,
  Seek,
  Name,  // indices: old, new
};

enum class LoopTest { None, While, Until };

struct Stmt {
  StmtKind kind = StmtKind::Assign;
  int file = 0;
  int line = 0;
  std::string name;              // Assign target, For variable, Call target, Const name
  std::string spelling;          // name as written
  std::vector<ExprPtr> indices;  // Assign element indices; Call arguments
  ExprPtr target;                // Assign to a record field (a Member expression)
  bool preserve = false;         // ReDim Preserve
  ExprPtr value;                 // Assign/Const value, For start, While/Do/Select subject, End code
  ExprPtr limit, step;           // For
  ValueType declType = ValueType::Long;
  std::vector<DeclItem> items;                                   // Declare, ReDim, Erase
  std::vector<IfArm> arms;                                       // If
  std::vector<CaseArm> cases;                                    // Select
  std::vector<PrintItem> print;                                  // Print
  LoopTest preTest = LoopTest::None, postTest = LoopTest::None;  // Do
  Block body;                                                    // For, While, Do
  std::unique_ptr<ProcDef> procedure;
  std::unique_ptr<RecordDef> record;  // TypeDef
  ExprPtr member;  // MemberAssign, MemberCall: the Member expression (its arguments included)
  FileStatementKind fileStatement = FileStatementKind::Open;  // FileStatement
  ExprPtr channel;                                            // FileStatement, Print #
  int mode = 0;                                               // Open
};

struct SyntaxTree {
  std::vector<std::string> files;  // file names as named or included
  Block statements;
};

}  // namespace gxbasic
