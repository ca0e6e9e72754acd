/*
 * Turns the tokens of a GX BASIC program and its includes into a SyntaxTree by recursive descent.
 * Run reads the main file and loops over ParseBlock, which hands each statement to
 * ParseStatementInto; that calls the method for the statement's first word, and block statements
 * call ParseBlock again for their bodies. Tokens come from a stack of buffers, so an included file
 * is read in place before its includer goes on. Errors are recorded first and then unwind by one
 * of three private exceptions, depending on whether a statement, a block or the whole parse is
 * given up. Expressions are parsed by precedence climbing over the operator table, with limits on
 * nesting and tree depth.
 */
#include "basic/parser.h"

#include <filesystem>
#include <memory>
#include <set>

#include "basic/lexer.h"

namespace gxbasic {

// Resolves a name against the directory of the file that mentions it: "../lib/a.inc" named in
// "src/main.bas" becomes "src/../lib/a.inc" and then "lib/a.inc". The normalizing is purely
// textual and does not consult the disk, so links are not followed. The result also serves as the
// key that recognizes a file already included, so both uses must go through this function.
std::string ResolveIncludePath(const std::string& including, const std::string& named) {
  std::filesystem::path path(named);
  if (path.is_relative()) path = std::filesystem::path(including).parent_path() / path;
  std::string result = path.lexically_normal().generic_string();
  return result.empty() ? named : result;
}

namespace {

// Thrown to abandon the statement being parsed; the error is already recorded.
struct StatementAbandoned {};
// Thrown when parsing cannot go on at all (nesting past the limit).
struct ParsingAbandoned {};
// Thrown when a block lacks its end: the tokens that stand there belong to an enclosing block.
struct BlockLeftOpen {};

// One source file's tokens and the place reached in them. The parser indexes tokens[pos] without a
// bounds check and relies on an EndOfFile token at the end, which Next does not step over.
struct TokenBuffer {
  std::vector<Token> tokens;
  std::size_t pos = 0;
};

// Two tokens are needed because End alone is a statement that ends the program, while End followed
// by If, Function, Sub, Select or Type closes a block. ParseBlock stops on a true result, so a new
// kind of block must have its closing word added here or its body would run past it.
bool IsBlockEnd(const Token& token, const Token& after) {
  if (token.kind != TokenKind::Keyword) return false;
  switch (token.keyword) {
    case Keyword::Else:
    case Keyword::ElseIf:
    case Keyword::Next:
    case Keyword::Wend:
    case Keyword::Loop:
    case Keyword::Case:
      return true;
    case Keyword::End:
      return after.kind == TokenKind::Keyword &&
             (after.keyword == Keyword::If || after.keyword == Keyword::Function ||
              after.keyword == Keyword::Sub || after.keyword == Keyword::Select ||
              after.keyword == Keyword::Type);
    default:
      return false;
  }
}

// "Next without For": a block end with no block of its kind open.
std::string StrayBlockEndText(const Token& token, const Token& after) {
  // Expects tokens for which IsBlockEnd was true; that is why the two defaults can stand for
  // Select and Case without a further test.
  if (token.keyword == Keyword::End) {
    switch (after.keyword) {
      case Keyword::If:
        return "End If without If";
      case Keyword::Function:
        return "End Function without Function";
      case Keyword::Sub:
        return "End Sub without Sub";
      case Keyword::Type:
        return "End Type without Type";
      default:
        return "End Select without Select Case";
    }
  }
  switch (token.keyword) {
    case Keyword::Else:
      return "Else without If";
    case Keyword::ElseIf:
      return "ElseIf without If";
    case Keyword::Next:
      return "Next without For";
    case Keyword::Wend:
      return "Wend without While";
    case Keyword::Loop:
      return "Loop without Do";
    default:
      return "Case without Select Case";
  }
}

}  // namespace

namespace {

class Parser {
 public:
  // Keeps references to both arguments, so they must outlive the parser.
  Parser(SourceReader& reader, std::vector<Diagnostic>& errors)
      : reader_(reader), errors_(errors) {}

  // Parses the program into tree_ and moves it out, so a Parser serves for one run. The path goes
  // into files first, which gives the main program index 0, the same index LexSource is told to
  // put in its tokens. It also goes into included_ in normalized form ("./main.bas" as
  // "main.bas"), so an include that names the program itself is skipped.
  SyntaxTree Run(const std::string& path) {
    std::string text;
    tree_.files.push_back(path);
    included_.insert(ResolveIncludePath(".", path));
    if (!reader_.Read(path, text)) {
      errors_.push_back(Diagnostic{path, 0, "cannot read the program file"});
      return std::move(tree_);
    }
    buffers_.emplace_back();
    LexSource(text, 0, path, buffers_.back().tokens, errors_);
    try {
      // ParseBlock comes back either at the end of the program or at a block end that no open
      // block claimed. The stray end is reported and skipped with the rest of its statement, which
      // consumes at least one token, so the loop moves on.
      while (true) {
        ParseBlock(tree_.statements);
        if (Peek().kind == TokenKind::EndOfFile) break;
        const Token& stray = Peek();
        Error(stray, StrayBlockEndText(stray, PeekAfter()));
        SkipStatement();
      }
    } catch (const ParsingAbandoned&) {
    }
    return std::move(tree_);
  }

 private:
  // ---- tokens ----
  const Token& Peek() {
    // Drops finished include buffers, so the reader sees the includer's next token instead of the
    // include's EndOfFile. The bottom buffer stays, and its EndOfFile is the end of the program.
    // Popping destroys the tokens, so a reference got from here must not be kept across a move
    // past the end of an include; callers that need the token later copy it.
    while (buffers_.back().tokens[buffers_.back().pos].kind == TokenKind::EndOfFile &&
           buffers_.size() > 1) {
      buffers_.pop_back();
    }
    return buffers_.back().tokens[buffers_.back().pos];
  }
  const Token& PeekAfter() {
    // Peek comes first so that finished buffers are gone before the top one is used. The index is
    // clamped to the last token, so at the end of a file the answer is that file's EndOfFile, not
    // a token of the file that includes it.
    Peek();
    TokenBuffer& top = buffers_.back();
    return top.tokens[std::min(top.pos + 1, top.tokens.size() - 1)];
  }
  // Returns a copy because a later Peek may pop the buffer the token lived in. At EndOfFile the
  // position stays put, so reading on at the end of the program yields the same token again
  // instead of running off the vector.
  Token Next() {
    Token token = Peek();
    TokenBuffer& top = buffers_.back();
    if (top.tokens[top.pos].kind != TokenKind::EndOfFile) ++top.pos;
    return token;
  }
  bool AtKeyword(Keyword keyword) {
    return Peek().kind == TokenKind::Keyword && Peek().keyword == keyword;
  }
  bool AtSymbol(const char* symbol) {
    return Peek().kind == TokenKind::Symbol && Peek().text == symbol;
  }
  // A ':' and a line end are both EndOfStatement tokens, told apart by their text where it
  // matters. EndOfFile counts too, so a last line without a line end is still complete.
  bool AtStatementEnd() {
    TokenKind kind = Peek().kind;
    return kind == TokenKind::EndOfStatement || kind == TokenKind::EndOfFile;
  }
  bool AcceptKeyword(Keyword keyword) {
    if (!AtKeyword(keyword)) return false;
    Next();
    return true;
  }
  bool AcceptSymbol(const char* symbol) {
    if (!AtSymbol(symbol)) return false;
    Next();
    return true;
  }
  std::string Describe(const Token& token) {
    switch (token.kind) {
      case TokenKind::EndOfStatement:
        return token.text == ":" ? "':'" : "the end of the line";
      case TokenKind::EndOfFile:
        return "the end of the file";
      case TokenKind::String:
        return "a string";
      case TokenKind::Long:
      case TokenKind::Double:
        return "the number " + token.text;
      case TokenKind::Include:
        return "$Include";
      case TokenKind::NumberList:
        return "a list of numbers";
      default:
        return "'" + token.text + "'";
    }
  }
  // A syntax error inside a statement names the line where the statement starts.
  void StatementError(const Token& at, const std::string& message) {
    // Only the line is replaced, and only when the token is in the file where the statement began;
    // a line number from one file would be wrong beside the name of another.
    Token where = at;
    if (at.file == statementStart_.file && statementStart_.line > 0)
      where.line = statementStart_.line;
    Error(where, message);
  }
  // Records the error before throwing, so whoever catches StatementAbandoned has only to find a
  // place to resume. Calls must run beneath ParseStatementInto, ParseHeader or one of the local
  // handlers in ParseSelect and ParseTypeDef.
  [[noreturn]] void Fail(const Token& at, const std::string& message) {
    StatementError(at, message);
    throw StatementAbandoned{};
  }
  // Reports at the token's own line, unlike StatementError. It suits errors about a block's
  // opening word, which may be many lines above the place where the parser noticed the problem.
  void Error(const Token& at, const std::string& message) {
    errors_.push_back(Diagnostic{tree_.files[at.file], at.line, message});
  }
  // The text is what the message shows and may say more than the keyword, as in "Next after On
  // Error Resume".
  void ExpectKeyword(Keyword keyword, const char* text) {
    if (!AcceptKeyword(keyword))
      Fail(Peek(), std::string("expected ") + text + ", found " + Describe(Peek()));
  }
  void ExpectSymbol(const char* symbol) {
    if (!AcceptSymbol(symbol))
      Fail(Peek(), std::string("expected '") + symbol + "', found " + Describe(Peek()));
  }
  // Refuses names that end in '$'. Declarations, assignment targets and procedure names come
  // through here, so none of them can carry that suffix.
  Token ExpectName(const char* what) {
    if (Peek().kind != TokenKind::Name || Peek().text.back() == '$')
      Fail(Peek(), std::string("expected ") + what + ", found " + Describe(Peek()));
    return Next();
  }
  void ExpectStatementEnd() {
    if (!AtStatementEnd())
      Fail(Peek(), "expected the end of the statement, found " + Describe(Peek()));
  }
  // Stops before the end token, which a ':' provides as well as a line end. After an error in "x =
  // ) : y = 2" the second statement is therefore still parsed.
  void SkipStatement() {
    while (!AtStatementEnd()) Next();
  }

  // ---- statements ----
  // Parses statements until a block end or the end of the program, which it leaves unread.
  void ParseBlock(Block& block) {
    // Consumes empty statements, then leaves the closing word for the caller, since only the
    // caller knows which one it needs. An unsuitable one is passed outwards until some enclosing
    // block, or finally Run, deals with it.
    while (true) {
      while (Peek().kind == TokenKind::EndOfStatement) Next();
      if (Peek().kind == TokenKind::EndOfFile) return;
      if (IsBlockEnd(Peek(), PeekAfter())) {
        // Without this an error in an ElseIf condition would be reported at the last statement of
        // the body before it.
        statementStart_ = Peek();  // Else, Next, Loop ... start their own line
        return;
      }
      ParseStatementInto(block);
    }
  }

  // The recovery point for single statements: on return the tokens stand at a statement end, or at
  // a block end left for an enclosing block. A statement is stored only if its parse returned one.
  void ParseStatementInto(Block& block) {
    statementStart_ = Peek();
    // The commonest syntax errors, a statement that cannot start so and one that goes on past
    // its end, are told here without a throw: under a sanitizer a throw costs more than the
    // parse of a whole line, and a mistyped program holds many of them.
    const Token& first = Peek();
    if (first.kind != TokenKind::Include && first.kind != TokenKind::Name &&
        first.kind != TokenKind::Keyword) {
      StatementError(first, "expected a statement, found " + Describe(first));
      SkipStatement();
      return;
    }
    try {
      auto stmt = ParseStatement();
      // Null comes back for $Include, which adds tokens instead of a statement, and for a block
      // whose header was bad and already reported.
      if (stmt) block.push_back(std::move(stmt));
    } catch (const StatementAbandoned&) {
      SkipStatement();
      return;
    } catch (const BlockLeftOpen&) {
      // Nothing is skipped here, because the token at hand is the end of an outer block. In "For i
      // = 1 To 3", "If a Then", "Next" the If reports its missing End If, this handler returns,
      // ParseBlock stops at Next, and the For closes normally.
      return;
    }
    if (!AtStatementEnd()) {
      StatementError(Peek(), "expected the end of the statement, found " + Describe(Peek()));
      SkipStatement();
      return;
    }
    // The included tokens come next, once the $Include line is done.
    if (pendingInclude_) {
      // Peek reads from the top of the stack, so pushing earlier would put the included tokens in
      // front of the end of the $Include line, and the check above would fail on the include's
      // first token.
      buffers_.push_back(std::move(*pendingInclude_));
      pendingInclude_.reset();
    }
  }

  // Parses a block's first line; after an error there the block's body and end are still read,
  // so one bad header gives one error, not one for every line up to its end.
  template <typename ParseLine>
  bool ParseHeader(ParseLine parseLine) {
    // Returns whether the line was good. Callers go on to read the body either way and then return
    // null instead of the statement when this was false, so a half-filled statement does not reach
    // the tree. Other exceptions pass through.
    try {
      parseLine();
      ExpectStatementEnd();
      return true;
    } catch (const StatementAbandoned&) {
      SkipStatement();
      return false;
    }
  }

  // Takes the position from the given token. Callers often pass Next() directly, which consumes
  // the opening word and stamps its file and line in one step.
  std::unique_ptr<Stmt> NewStmt(StmtKind kind, const Token& at) {
    auto stmt = std::make_unique<Stmt>();
    stmt->kind = kind;
    stmt->file = at.file;
    stmt->line = at.line;
    return stmt;
  }

  // Counts open blocks for as long as the parsing method runs, and so bounds the recursion between
  // ParseBlock and the block statements. ParseIf takes it before it knows which form follows, so
  // single-line Ifs count as well.
  struct NestingGuard {
    explicit NestingGuard(Parser& parser, const Token& at) : parser_(parser) {
      if (++parser_.blockNesting_ > kMaxBlockNesting) {
        parser_.Error(at,
                      "blocks are nested more than " + std::to_string(kMaxBlockNesting) + " deep");
        // Only Run catches this. Top-level statements completed before it stay in the tree.
        throw ParsingAbandoned{};
      }
    }
    ~NestingGuard() { --parser_.blockNesting_; }
    Parser& parser_;
  };

  std::unique_ptr<Stmt> ParseStatement() {
    // A copy, since the methods called below consume tokens and still need this one for its text
    // and position.
    const Token first = Peek();
    if (first.kind == TokenKind::Include) {
      Next();
      ParseInclude(first);
      return nullptr;
    }
    if (first.kind == TokenKind::Name) {
      // On, Error, DefMenu, Open and the other statement words tested here arrive as plain names,
      // not keywords, so programs may also use them as variables. The token after each word
      // decides which is meant, and ParseNameStatement takes what is left.
      if (first.text == "on" && PeekAfter().kind == TokenKind::Name &&
          PeekAfter().text == "error") {
        return ParseOnError();
      }
      if (first.text == "error" && !IsAssignmentAfter()) return ParseRaiseError();
      if (first.text == "defmenu" && PeekAfter().kind == TokenKind::Name) return ParseDefMenu();
      if (auto fileStatement = ParseFileStatement(first)) return fileStatement;
      return ParseNameStatement();
    }
    if (first.kind != TokenKind::Keyword)
      Fail(first, "expected a statement, found " + Describe(first));
    switch (first.keyword) {
      case Keyword::Let:
        Next();
        return ParseNameStatement();
      case Keyword::Print:
        return ParsePrint();
      case Keyword::If:
        return ParseIf();
      case Keyword::For:
        return ParseFor();
      case Keyword::While:
        return ParseWhile();
      case Keyword::Do:
        return ParseDo();
      case Keyword::Select:
        return ParseSelect();
      case Keyword::Exit:
        return ParseExit();
      case Keyword::End: {
        // ParseBlock has already stopped at End If and its like, so an End it lets through ends
        // the program, with an optional value.
        Next();
        auto stmt = NewStmt(StmtKind::End, first);
        if (!AtStatementEnd()) stmt->value = ParseExpression();
        return stmt;
      }
      case Keyword::MsgBox: {
        Next();
        auto stmt = NewStmt(StmtKind::MsgBox, first);
        stmt->value = ParseExpression();
        return stmt;
      }
      case Keyword::DefInt:
      case Keyword::DefLng:
        return ParseDeclare(ValueType::Long);
      case Keyword::DefDbl:
        return ParseDeclare(ValueType::Double);
      case Keyword::DefStr:
        return ParseDeclare(ValueType::String);
      case Keyword::DefByte:
        return ParseDeclare(ValueType::Byte);
      case Keyword::DefShort:
        return ParseDeclare(ValueType::Short);
      case Keyword::Dim:
        return ParseDim();
      case Keyword::ReDim:
        return ParseReDim();
      case Keyword::Erase:
        return ParseErase();
      case Keyword::Type:
        return ParseTypeDef();
      case Keyword::Const: {
        Next();
        auto stmt = NewStmt(StmtKind::Const, first);
        Token constName = ExpectName("a constant name");
        stmt->name = constName.text;
        stmt->spelling = constName.spelling;
        ExpectSymbol("=");
        stmt->value = ParseExpression();
        return stmt;
      }
      case Keyword::Function:
      case Keyword::Sub:
        return ParseProcedure();
      case Keyword::Declare:
        return ParseNativeDeclare();
      // After Call the parentheses can only be the argument list, so the guessing that
      // ParseNameStatement does about "Greet (a), b" is not needed.
      case Keyword::Call: {
        Next();
        Token name = ExpectName("a procedure name");
        auto stmt = NewStmt(StmtKind::Call, first);
        stmt->name = name.text;
        stmt->spelling = name.spelling;
        if (AcceptSymbol("(")) {
          if (!AtSymbol(")")) ParseArguments(stmt->indices);
          ExpectSymbol(")");
        }
        return stmt;
      }
      default:
        Fail(first, "expected a statement, found " + Describe(first));
    }
  }

  // A statement word followed by '=' is a variable of that name being assigned.
  bool IsAssignmentAfter() {
    return PeekAfter().kind == TokenKind::Symbol && PeekAfter().text == "=";
  }

  // On Error Resume Next | On Error GoTo 0
  std::unique_ptr<Stmt> ParseOnError() {
    // The choice is stored as a number in value: 1 for Resume Next, 0 for GoTo 0. Resume and GoTo
    // are matched as names, while Next is a keyword and needs ExpectKeyword.
    auto stmt = NewStmt(StmtKind::OnError, Next());
    Next();  // Error
    auto value = std::make_unique<Expr>();
    if (Peek().kind == TokenKind::Name && Peek().text == "resume") {
      Next();
      ExpectKeyword(Keyword::Next, "Next after On Error Resume");
      value->longValue = 1;
    } else if (Peek().kind == TokenKind::Name && Peek().text == "goto") {
      Next();
      if (Peek().kind != TokenKind::Long || Peek().longValue != 0)
        Fail(Peek(), "On Error GoTo takes only 0 (line labels do not exist)");
      Next();
      value->longValue = 0;
    } else {
      Fail(Peek(), "expected Resume Next or GoTo 0 after On Error, found " + Describe(Peek()));
    }
    stmt->value = std::move(value);
    return stmt;
  }

  // The statements on files and input, or null when first starts none of them. A statement word
  // followed by '=' (or '(' for one that never takes it) is a variable being assigned.
  std::unique_ptr<Stmt> ParseFileStatement(const Token& first) {
    const Token& after = PeekAfter();
    bool assigns = after.kind == TokenKind::Symbol && (after.text == "=" || after.text == "(");
    // Open and Name are let through with a '(' because their first operand may be a parenthesized
    // expression, as in Open ("a" + b) For Input As 1. For the other words a '(' means an array
    // element or a call: "close(1)" is left to ParseNameStatement.
    if (assigns && first.text != "open" && first.text != "name") return nullptr;
    if (after.kind == TokenKind::Symbol && after.text == "=") return nullptr;
    if (first.text == "open") return ParseOpen();
    if (first.text == "close") {
      auto stmt = NewFileStatement(FileStatementKind::Close, Next());
      if (!AtStatementEnd()) ParseArguments(stmt->indices);
      return stmt;
    }
    if (first.text == "line" && after.kind == TokenKind::Name && after.text == "input") {
      auto stmt = NewFileStatement(FileStatementKind::LineInput, Next());
      Next();
      ParseInputSource(*stmt);
      stmt->indices.push_back(ParseTarget());
      return stmt;
    }
    if (first.text == "input") {
      auto stmt = NewFileStatement(FileStatementKind::Input, Next());
      ParseInputSource(*stmt);
      do {
        stmt->indices.push_back(ParseTarget());
      } while (AcceptSymbol(","));
      return stmt;
    }
    // The position between the commas may be left empty. "Get #1, , x" stores null in indices[0]
    // and x in indices[1], so the operand keeps its index whether or not a position is given. Get
    // needs something it can store into, while Put takes any expression.
    if (first.text == "get" || first.text == "put") {
      auto stmt = NewFileStatement(
          first.text == "get" ? FileStatementKind::Get : FileStatementKind::Put, Next());
      AcceptSymbol("#");
      stmt->channel = ParseExpression();
      ExpectSymbol(",");
      if (!AtSymbol(","))
        stmt->indices.push_back(ParseExpression());
      else
        stmt->indices.push_back(nullptr);
      ExpectSymbol(",");
      stmt->indices.push_back(stmt->fileStatement == FileStatementKind::Get ? ParseTarget()
                                                                            : ParseExpression());
      return stmt;
    }
    if (first.text == "seek") {
      auto stmt = NewFileStatement(FileStatementKind::Seek, Next());
      AcceptSymbol("#");
      stmt->channel = ParseExpression();
      ExpectSymbol(",");
      stmt->indices.push_back(ParseExpression());
      return stmt;
    }
    // A lone "name" is left to become an ordinary call statement.
    if (first.text == "name" && !AtStatementEndAfter()) {
      auto stmt = NewFileStatement(FileStatementKind::Name, Next());
      stmt->indices.push_back(ParseExpression());
      ExpectKeyword(Keyword::As, "As");
      stmt->indices.push_back(ParseExpression());
      return stmt;
    }
    return nullptr;
  }

  bool AtStatementEndAfter() {
    TokenKind kind = PeekAfter().kind;
    return kind == TokenKind::EndOfStatement || kind == TokenKind::EndOfFile;
  }

  std::unique_ptr<Stmt> NewFileStatement(FileStatementKind kind, const Token& at) {
    auto stmt = NewStmt(StmtKind::FileStatement, at);
    stmt->fileStatement = kind;
    return stmt;
  }

  // Open PATH For Input|Output|Append|Binary As [#]N
  std::unique_ptr<Stmt> ParseOpen() {
    // The mode is stored as an index into modes: Input 0, Output 1, Append 2, Binary 3. Reordering
    // the array would change the meaning of the number for whoever reads the tree.
    auto stmt = NewFileStatement(FileStatementKind::Open, Next());
    stmt->value = ParseExpression();
    ExpectKeyword(Keyword::For, "For");
    static const char* const modes[] = {"input", "output", "append", "binary"};
    bool known = false;
    if (Peek().kind == TokenKind::Name) {
      for (int i = 0; i < 4; ++i) {
        if (Peek().text == modes[i]) {
          stmt->mode = i;
          known = true;
        }
      }
    }
    if (!known) Fail(Peek(), "expected Input, Output, Append or Binary, found " + Describe(Peek()));
    Next();
    ExpectKeyword(Keyword::As, "As");
    AcceptSymbol("#");
    stmt->channel = ParseExpression();
    return stmt;
  }

  // "#N," for a file, or an optional "prompt"; (or ,) for the console.
  void ParseInputSource(Stmt& stmt) {
    if (AcceptSymbol("#")) {
      stmt.channel = ParseExpression();
      ExpectSymbol(",");
      return;
    }
    // A string is a prompt only with a separator behind it. Otherwise it stays unread and
    // ParseTarget reports that a variable was expected. With no '#' the channel stays unset, which
    // marks the console form.
    if (Peek().kind == TokenKind::String && PeekAfter().kind == TokenKind::Symbol &&
        (PeekAfter().text == ";" || PeekAfter().text == ",")) {
      stmt.value = ParsePrimary();
      Next();
    }
  }

  // A variable or array element that a statement stores into.
  ExprPtr ParseTarget() {
    // ParsePrimary alone would also accept numbers, strings and parentheses, hence the test on the
    // first token. An element and a function call look the same here, both becoming an Index node,
    // so telling them apart is left to a later stage.
    if (Peek().kind != TokenKind::Name)
      Fail(Peek(), "expected a variable, found " + Describe(Peek()));
    return ParsePrimary();
  }

  // Error number [, message]
  std::unique_ptr<Stmt> ParseRaiseError() {
    auto stmt = NewStmt(StmtKind::RaiseError, Next());
    ParseArguments(stmt->indices);
    if (stmt->indices.size() > 2) Fail(Peek(), "Error takes a number and at most a message");
    return stmt;
  }

  void ParseInclude(const Token& at) {
    if (Peek().kind != TokenKind::String)
      Fail(Peek(), "expected the file name of $Include in quotes");
    std::string named = Next().text;
    // The line is checked in full before the file is touched, so a malformed $Include loads
    // nothing.
    ExpectStatementEnd();
    std::string path = ResolveIncludePath(tree_.files[at.file], named);
    // A second mention of a file is silently ignored. This also ends cycles: if a.inc includes
    // b.inc and b.inc names a.inc again, the second request finds a.inc in the set.
    if (included_.count(path) != 0) return;
    // Every file may include several others under paths that grow with each level (a/b.inc
    // naming a/b.inc again is a/a/b.inc), so the nesting limit alone still lets the count of
    // files grow exponentially.
    if (included_.size() > kMostIncludedFiles) {  // the program itself is in the set too
      Fail(at, "too many include files (more than " + std::to_string(kMostIncludedFiles) + ")");
    }
    included_.insert(path);
    std::string text;
    if (!reader_.Read(path, text)) Fail(at, "cannot read include file " + named);
    // The stack holds the program and the includes still being read. With 64 includes open its
    // size is 65, so a 65th level is refused.
    if (buffers_.size() > 64) Fail(at, "includes are nested too deeply");
    // Tokens carry this index and Error uses it to look up the file name, so it must be the
    // position the path gets in the push that follows.
    int index = int(tree_.files.size());
    tree_.files.push_back(path);
    TokenBuffer buffer;
    LexSource(text, index, path, buffer.tokens, errors_);
    // The include's own end of file is dropped; its last line ends its last statement.
    pendingInclude_ = std::make_unique<TokenBuffer>(std::move(buffer));
  }

  // Assignment or a call written as a statement.
  std::unique_ptr<Stmt> ParseNameStatement() {
    // Tells the statement forms apart by the token after the name, without going back: "a.b" is a
    // member, "a = 1" an assignment, and a lone "a" a call. After "a(...)" the token behind the
    // ')' decides in the same way. '=' has to be tested before any expression is parsed, because
    // inside an expression it is the comparison operator.
    Token name = ExpectName("a name");
    if (AtSymbol(".")) {
      auto object = MakeNode(ExprKind::Name, name, name.text);
      object->spelling = name.spelling;
      return ParseMemberStatement(name, std::move(object));
    }
    if (AcceptSymbol("=")) {
      auto stmt = NewStmt(StmtKind::Assign, name);
      stmt->name = name.text;
      stmt->spelling = name.spelling;
      stmt->value = ParseExpression();
      return stmt;
    }
    auto stmt = NewStmt(StmtKind::Call, name);
    stmt->name = name.text;
    stmt->spelling = name.spelling;
    if (AtStatementEnd()) return stmt;
    if (AtSymbol("(")) {
      Next();
      std::vector<ExprPtr> inside;
      if (!AtSymbol(")")) ParseArguments(inside);
      ExpectSymbol(")");
      if (AtSymbol(".")) {
        auto object = MakeNode(ExprKind::Index, name, name.text);
        object->spelling = name.spelling;
        object->parenthesized = true;
        object->args = std::move(inside);
        return ParseMemberStatement(name, std::move(object));
      }
      if (AcceptSymbol("=")) {
        // The statement began as a call; the '=' shows that the parenthesized list was a set of
        // array indices.
        stmt->kind = StmtKind::Assign;
        stmt->indices = std::move(inside);
        stmt->value = ParseExpression();
        return stmt;
      }
      if (AtStatementEnd()) {
        stmt->indices = std::move(inside);
        return stmt;
      }
      // "Greet (a), b": the parentheses belonged to the first argument only.
      if (inside.size() != 1)
        Fail(Peek(), "expected the end of the statement, found " + Describe(Peek()));
      // The value already read becomes the left operand of a larger expression. In "Greet (a) + 1,
      // b" inside[0] is a, ContinueExpression makes it a + 1, and ParseArguments then adds b. A
      // list of two or more inside the parentheses cannot be one operand, so it was refused above.
      auto first = std::make_unique<Expr>();
      *first = std::move(*inside[0]);
      ExprPtr rest = ContinueExpression(std::move(first));
      stmt->indices.push_back(std::move(rest));
      if (AcceptSymbol(",")) ParseArguments(stmt->indices);
      return stmt;
    }
    ParseArguments(stmt->indices);
    return stmt;
  }

  // object.member = value, or object.member [arguments] as a statement.
  std::unique_ptr<Stmt> ParseMemberStatement(const Token& at, ExprPtr object) {
    // In the finished node args[0] is the object and the arguments follow it. For "w.Move 3, 4"
    // they are appended here, giving w, 3, 4, the same layout "w.Move(3, 4)" gets in ParseMembers.
    // Once parentheses were written, nothing more may follow.
    ExprPtr member = ParseMembers(std::move(object));
    if (AcceptSymbol("=")) {
      // r.digits(3) = 5 assigns a field's element; the compiler refuses it for other members.
      auto stmt = NewStmt(StmtKind::MemberAssign, at);
      stmt->value = ParseExpression();
      stmt->member = std::move(member);
      return stmt;
    }
    auto stmt = NewStmt(StmtKind::MemberCall, at);
    if (!AtStatementEnd()) {
      if (member->parenthesized)
        Fail(Peek(), "expected the end of the statement, found " + Describe(Peek()));
      ParseArguments(member->args);
    }
    stmt->member = std::move(member);
    return stmt;
  }

  // A member name may be a keyword too: Window.Close, Editor.Line.
  Token ExpectMemberName() {
    const Token& token = Peek();
    if ((token.kind != TokenKind::Name && token.kind != TokenKind::Keyword) ||
        token.text.back() == '$')
      Fail(token, "expected a member name after '.', found " + Describe(token));
    return Next();
  }

  // object.member[(arguments)], as often as written.
  ExprPtr ParseMembers(ExprPtr object) {
    // Builds the chain from the left: a.b.c is a Member c whose args[0] is Member b, whose args[0]
    // is a, with depths 3, 2 and 1. The loop itself does not recurse, so ExprGuard does not notice
    // a long chain; the depth check is what bounds it.
    while (AcceptSymbol(".")) {
      Token name = ExpectMemberName();
      auto node = MakeNode(ExprKind::Member, name, name.text);
      node->spelling = name.spelling;
      node->depth = object->depth + 1;
      node->args.push_back(std::move(object));
      if (AcceptSymbol("(")) {
        node->parenthesized = true;
        if (!AtSymbol(")")) ParseArguments(node->args);
        ExpectSymbol(")");
      }
      for (auto& arg : node->args) node->depth = std::max(node->depth, arg->depth + 1);
      if (node->depth > kMaxExpressionDepth) Fail(name, "expression too long or nested too deeply");
      object = std::move(node);
    }
    return object;
  }

  // DefMenu NAME [(bounds)] = caption [, ...]
  std::unique_ptr<Stmt> ParseDefMenu() {
    auto stmt = NewStmt(StmtKind::DefMenu, Next());
    do {
      DeclItem item = ParseDeclaredName("a menu name");
      ExpectSymbol("=");
      item.init = ParseExpression();
      stmt->items.push_back(std::move(item));
    } while (AcceptSymbol(","));
    return stmt;
  }

  // Needs at least one expression, so callers that allow empty parentheses test for ')' first. It
  // appends to what is already in args, which ParseMembers relies on to keep the object in front.
  void ParseArguments(std::vector<ExprPtr>& args) {
    do {
      args.push_back(ParseExpression());
    } while (AcceptSymbol(","));
  }

  std::unique_ptr<Stmt> ParsePrint() {
    auto stmt = NewStmt(StmtKind::Print, Next());
    if (AcceptSymbol("#")) {
      stmt->channel = ParseExpression();
      if (!AcceptSymbol(",")) ExpectStatementEnd();
    }
    // Each turn stores a value, a separator, or both. "Print a; b," gives (a, ';') and (b, ','),
    // so the trailing comma is kept, and "Print , x" starts with an item that has no value. A
    // value without a separator ends the list. Else stops it too, for a Print inside a single-line
    // If.
    while (!AtStatementEnd() && !AtKeyword(Keyword::Else)) {
      PrintItem item;
      item.separator = 0;
      if (!AtSymbol(";") && !AtSymbol(",")) item.value = ParseExpression();
      if (AtSymbol(";") || AtSymbol(",")) item.separator = Next().text[0];
      bool last = item.separator == 0;
      stmt->print.push_back(std::move(item));
      if (last) break;
    }
    return stmt;
  }

  std::unique_ptr<Stmt> ParseIf() {
    Token ifToken = Next();
    NestingGuard guard(*this, ifToken);
    auto stmt = NewStmt(StmtKind::If, ifToken);
    IfArm arm;
    arm.condition = ParseExpression();
    ExpectKeyword(Keyword::Then, "Then");
    // Only a line end, or the end of the program, after Then makes this a block If. Anything else,
    // even a ':', selects the single-line form, which has no End If.
    if (!(Peek().kind == TokenKind::EndOfStatement && Peek().text == "\n") &&
        Peek().kind != TokenKind::EndOfFile) {
      ParseSingleLineIf(*stmt, std::move(arm));
      return stmt;
    }
    ParseBlock(arm.body);
    stmt->arms.push_back(std::move(arm));
    while (true) {
      if (AtKeyword(Keyword::ElseIf)) {
        Next();
        IfArm next;
        if (!ParseHeader([&] {
              next.condition = ParseExpression();
              ExpectKeyword(Keyword::Then, "Then");
            })) {
          // An arm with a null condition is how Else is represented, so the failed ElseIf gets a
          // node to stay distinct from it.
          next.condition = MakeNode(ExprKind::Long, ifToken, "");  // never compiled: errors
        }
        ParseBlock(next.body);
        stmt->arms.push_back(std::move(next));
      } else if (AtKeyword(Keyword::Else)) {
        Next();
        ExpectStatementEnd();
        // Else has to be the last arm: its body must be followed by End If, and a further ElseIf
        // is reported as an If left open.
        IfArm otherwise;
        ParseBlock(otherwise.body);
        stmt->arms.push_back(std::move(otherwise));
        ExpectBlockEnd(ifToken, Keyword::If, "If without End If");
        return stmt;
      } else {
        ExpectBlockEnd(ifToken, Keyword::If, "If without End If");
        return stmt;
      }
    }
  }

  // Leaves an unmatched block end to the enclosing block, naming the block left open.
  void ExpectBlockEnd(const Token& opener, Keyword kind, const char* message) {
    // Consumes both words of the closing pair when it matches. Otherwise the error goes to the
    // opener's line, the tokens stay where they are, and the unfinished statement is dropped as
    // the exception unwinds.
    if (AtKeyword(Keyword::End) && PeekAfter().kind == TokenKind::Keyword &&
        PeekAfter().keyword == kind) {
      Next();
      Next();
      return;
    }
    Error(opener, message);
    throw BlockLeftOpen{};
  }

  void ParseSingleLineIf(Stmt& stmt, IfArm arm) {
    ParseLineStatements(arm.body);
    stmt.arms.push_back(std::move(arm));
    // With nested Ifs on one line the inner one gets here first. In "If a Then If b Then x Else y"
    // the Else belongs to "If b", and the outer If finds the line end.
    if (AcceptKeyword(Keyword::Else)) {
      IfArm otherwise;
      ParseLineStatements(otherwise.body);
      stmt.arms.push_back(std::move(otherwise));
    }
  }

  // Statements up to the line end or an Else, separated by ':'.
  void ParseLineStatements(Block& block) {
    while (true) {
      while (Peek().kind == TokenKind::EndOfStatement && Peek().text == ":") Next();
      if (AtKeyword(Keyword::Else) || AtStatementEnd()) return;
      // Goes to ParseStatement directly, not through ParseStatementInto, so an error in any part
      // abandons the whole If that the line began with.
      auto inner = ParseStatement();
      if (inner) block.push_back(std::move(inner));
      if (AtKeyword(Keyword::Else)) return;
      if (Peek().kind == TokenKind::EndOfStatement && Peek().text == ":") {
        // Going back to the top lets an Else follow a ':', as in "If a Then x : Else y".
        Next();
        continue;
      }
      return;
    }
  }

  std::unique_ptr<Stmt> ParseFor() {
    Token forToken = Next();
    NestingGuard guard(*this, forToken);
    auto stmt = NewStmt(StmtKind::For, forToken);
    bool headerOk = ParseHeader([&] {
      Token variable = ExpectName("the loop variable");
      stmt->name = variable.text;
      stmt->spelling = variable.spelling;
      ExpectSymbol("=");
      stmt->value = ParseExpression();
      ExpectKeyword(Keyword::To, "To");
      stmt->limit = ParseExpression();
      if (AcceptKeyword(Keyword::Step)) stmt->step = ParseExpression();
    });
    ParseBlock(stmt->body);
    // One Next closes one For. The name after it is optional and is compared only if the header
    // was good, since otherwise the loop's own name may be missing.
    if (!AtKeyword(Keyword::Next)) {
      Error(forToken, "For without Next");
      throw BlockLeftOpen{};
    }
    Token next = Next();
    if (Peek().kind == TokenKind::Name) {
      Token name = Next();
      if (headerOk && name.text != stmt->name)
        Fail(name, "Next " + name.text + " does not match For " + stmt->name);
    }
    return headerOk ? std::move(stmt) : nullptr;
  }

  std::unique_ptr<Stmt> ParseWhile() {
    Token whileToken = Next();
    NestingGuard guard(*this, whileToken);
    auto stmt = NewStmt(StmtKind::While, whileToken);
    bool headerOk = ParseHeader([&] { stmt->value = ParseExpression(); });
    ParseBlock(stmt->body);
    if (!AcceptKeyword(Keyword::Wend)) {
      Error(whileToken, "While without Wend");
      throw BlockLeftOpen{};
    }
    return headerOk ? std::move(stmt) : nullptr;
  }

  // Leaves the condition null when neither While nor Until follows.
  LoopTest ParseLoopTest(ExprPtr& condition) {
    if (AcceptKeyword(Keyword::While)) {
      condition = ParseExpression();
      return LoopTest::While;
    }
    if (AcceptKeyword(Keyword::Until)) {
      condition = ParseExpression();
      return LoopTest::Until;
    }
    return LoopTest::None;
  }

  std::unique_ptr<Stmt> ParseDo() {
    Token doToken = Next();
    NestingGuard guard(*this, doToken);
    auto stmt = NewStmt(StmtKind::Do, doToken);
    bool headerOk = ParseHeader([&] { stmt->preTest = ParseLoopTest(stmt->value); });
    ParseBlock(stmt->body);
    if (!AcceptKeyword(Keyword::Loop)) {
      Error(doToken, "Do without Loop");
      throw BlockLeftOpen{};
    }
    // Both places share stmt->value for the condition; preTest and postTest say where it was
    // written. The second place is read only if the first was empty, since it would overwrite the
    // condition.
    if (stmt->preTest == LoopTest::None) {
      stmt->postTest = ParseLoopTest(stmt->value);
    } else if (AtKeyword(Keyword::While) || AtKeyword(Keyword::Until)) {
      Fail(Peek(), "a Do loop has its condition at the Do or at the Loop, not both");
    }
    return headerOk ? std::move(stmt) : nullptr;
  }

  std::unique_ptr<Stmt> ParseSelect() {
    Token selectToken = Next();
    NestingGuard guard(*this, selectToken);
    auto stmt = NewStmt(StmtKind::Select, selectToken);
    bool headerOk = ParseHeader([&] {
      ExpectKeyword(Keyword::Case, "Case after Select");
      stmt->value = ParseExpression();
    });
    while (true) {
      while (Peek().kind == TokenKind::EndOfStatement) Next();
      // Only Case may follow the header. Any other statement ahead of the first Case ends the loop
      // and is then reported as a missing End Select.
      if (!AtKeyword(Keyword::Case)) break;
      CaseArm arm;
      Token caseToken = Next();
      arm.line = caseToken.line;
      try {
        if (AcceptKeyword(Keyword::Else)) {
          arm.isElse = true;
        } else {
          do {
            // A single value fills low and leaves high null; To fills both. "Case 1 To 5, 9" gives
            // the items (1, 5) and (9, null).
            CaseItem item;
            item.low = ParseExpression();
            if (AcceptKeyword(Keyword::To)) item.high = ParseExpression();
            arm.items.push_back(std::move(item));
          } while (AcceptSymbol(","));
        }
        ExpectStatementEnd();
      } catch (const StatementAbandoned&) {
        // The arm is kept after a bad Case line so that its body is still read and checked, and
        // the cases after it are still found.
        SkipStatement();
      }
      ParseBlock(arm.body);
      stmt->cases.push_back(std::move(arm));
    }
    ExpectBlockEnd(selectToken, Keyword::Select, "Select Case without End Select");
    return headerOk ? std::move(stmt) : nullptr;
  }

  std::unique_ptr<Stmt> ParseExit() {
    Token exitToken = Next();
    static const struct {
      Keyword keyword;
      StmtKind kind;
    } kinds[] = {{Keyword::For, StmtKind::ExitFor},
                 {Keyword::Do, StmtKind::ExitDo},
                 {Keyword::While, StmtKind::ExitWhile},
                 {Keyword::Function, StmtKind::ExitFunction},
                 {Keyword::Sub, StmtKind::ExitSub}};
    // Only the word is checked. Whether a block of that kind is open around the Exit is not
    // decided here.
    for (const auto& entry : kinds) {
      if (AcceptKeyword(entry.keyword)) return NewStmt(entry.kind, exitToken);
    }
    Fail(Peek(), "expected For, Do, While, Function or Sub after Exit");
  }

  // For native parameters and Function results, which have a narrower choice of types than
  // variables. allowDouble shapes the error text too, so the message lists what is accepted in
  // that place.
  ValueType ParseTypeName(bool allowDouble) {
    if (AcceptKeyword(Keyword::Long)) return ValueType::Long;
    if (AcceptKeyword(Keyword::String)) return ValueType::String;
    if (allowDouble && AcceptKeyword(Keyword::Double)) return ValueType::Double;
    Fail(Peek(), std::string("expected a type (Long") + (allowDouble ? ", Double" : "") +
                     " or String), found " + Describe(Peek()));
  }

  // Long, Double, String [* N], Byte, Short or a record type's name.
  DeclaredType ParseDeclaredType(bool allowFixedString) {
    DeclaredType type;
    // Returns the DeclaredType untouched, so its default must stand for Long.
    if (AcceptKeyword(Keyword::Long)) return type;
    if (AcceptKeyword(Keyword::Double)) {
      type.base = ValueType::Double;
    } else if (AcceptKeyword(Keyword::Byte)) {
      type.base = ValueType::Byte;
    } else if (AcceptKeyword(Keyword::Short)) {
      type.base = ValueType::Short;
    } else if (AcceptKeyword(Keyword::String)) {
      type.base = ValueType::String;
      if (AtSymbol("*")) {
        if (!allowFixedString) Fail(Peek(), "String * N is the type of a record field only");
        Next();
        // A primary, not a full expression: the length is one number, one name or something in
        // parentheses.
        type.fixedLength = ParsePrimary();
      }
    } else if (Peek().kind == TokenKind::Name && Peek().text.back() != '$') {
      Token name = Next();
      // Another name is taken to be a record type. Whether such a type is declared is not checked
      // here.
      type.record = name.text;
      type.recordSpelling = name.spelling;
    } else {
      Fail(Peek(), "expected a type (Long, Double, String, Byte, Short or a record type), found " +
                       Describe(Peek()));
    }
    return type;
  }

  // (lo To hi, ...) after a name whose '(' is read; () gives no bounds.
  void ParseBounds(std::vector<ArrayBound>& bounds) {
    // The caller has read the '('; this reads the ')'. "(5)" gives a bound with a null low and
    // high 5, and "(1 To 5)" fills both. Callers take an empty list either as a dynamic array or
    // as an error.
    if (AtSymbol(")")) {
      Next();
      return;
    }
    do {
      ArrayBound bound;
      ExprPtr first = ParseExpression();
      if (AcceptKeyword(Keyword::To)) {
        bound.low = std::move(first);
        bound.high = ParseExpression();
      } else {
        bound.high = std::move(first);
      }
      bounds.push_back(std::move(bound));
    } while (AcceptSymbol(","));
    ExpectSymbol(")");
  }

  // NAME [(bounds)]: the declared name and its array shape, () for a dynamic array.
  DeclItem ParseDeclaredName(const char* what) {
    DeclItem item;
    Token name = ExpectName(what);
    item.line = name.line;
    item.name = name.text;
    item.spelling = name.spelling;
    if (AcceptSymbol("(")) {
      item.isArray = true;
      ParseBounds(item.bounds);
      item.isDynamic = item.bounds.empty();
    }
    return item;
  }

  // Dim NAME [(bounds)] As TYPE [= start], ...
  std::unique_ptr<Stmt> ParseDim() {
    auto stmt = NewStmt(StmtKind::Declare, Next());
    do {
      DeclItem item = ParseDeclaredName("a variable name");
      ExpectKeyword(Keyword::As, "As after the name in Dim");
      // Dim gives a type to each item, while the DefInt family in ParseDeclare sets one declType
      // for the whole statement. hasType tells the two apart.
      item.hasType = true;
      item.type = ParseDeclaredType(false);
      ParseStartValues(item);
      stmt->items.push_back(std::move(item));
    } while (AcceptSymbol(","));
    return stmt;
  }

  // ReDim [Preserve] NAME (bounds), ...
  std::unique_ptr<Stmt> ParseReDim() {
    auto stmt = NewStmt(StmtKind::ReDim, Next());
    stmt->preserve = AcceptKeyword(Keyword::Preserve);
    do {
      DeclItem item;
      Token name = ExpectName("an array name");
      item.line = name.line;
      item.name = name.text;
      item.spelling = name.spelling;
      item.isArray = true;
      ExpectSymbol("(");
      ParseBounds(item.bounds);
      if (item.bounds.empty()) Fail(Peek(), "ReDim needs the new bounds of " + name.spelling);
      stmt->items.push_back(std::move(item));
    } while (AcceptSymbol(","));
    return stmt;
  }

  // Erase NAME, ...
  std::unique_ptr<Stmt> ParseErase() {
    auto stmt = NewStmt(StmtKind::Erase, Next());
    do {
      DeclItem item;
      Token name = ExpectName("an array name");
      item.line = name.line;
      item.name = name.text;
      item.spelling = name.spelling;
      // "Erase a" and "Erase a()" mean the same and give the same item.
      if (AcceptSymbol("(")) ExpectSymbol(")");
      stmt->items.push_back(std::move(item));
    } while (AcceptSymbol(","));
    return stmt;
  }

  // Type NAME, its fields (one or more a line, separated by ':'), End Type.
  std::unique_ptr<Stmt> ParseTypeDef() {
    Token typeToken = Next();
    auto stmt = NewStmt(StmtKind::TypeDef, typeToken);
    auto record = std::make_unique<RecordDef>();
    record->file = typeToken.file;
    record->line = typeToken.line;
    // A Type has fields instead of statements, so it runs its own loop and not ParseBlock. A bad
    // field line costs only that field, and a bad header still lets the fields be checked before
    // the record is dropped.
    bool headerOk = ParseHeader([&] {
      Token name = ExpectName("the name of the record type");
      record->name = name.text;
      record->spelling = name.spelling;
    });
    while (true) {
      while (Peek().kind == TokenKind::EndOfStatement) Next();
      if (Peek().kind == TokenKind::EndOfFile || IsBlockEnd(Peek(), PeekAfter())) break;
      // ParseStatementInto normally does this; without it an error in a field would be reported at
      // the line of the Type.
      statementStart_ = Peek();
      try {
        FieldDef field;
        Token name = ExpectName("a field name or End Type");
        field.line = name.line;
        field.name = name.text;
        field.spelling = name.spelling;
        if (AcceptSymbol("(")) {
          ParseBounds(field.bounds);
          if (field.bounds.empty()) Fail(Peek(), "a field array needs its bounds");
        }
        ExpectKeyword(Keyword::As, "As after the field name");
        field.type = ParseDeclaredType(true);
        ExpectStatementEnd();
        record->fields.push_back(std::move(field));
      } catch (const StatementAbandoned&) {
        SkipStatement();
      }
    }
    ExpectBlockEnd(typeToken, Keyword::Type, "Type without End Type");
    stmt->record = std::move(record);
    return headerOk ? std::move(stmt) : nullptr;
  }

  std::unique_ptr<Stmt> ParseDeclare(ValueType type) {
    auto stmt = NewStmt(StmtKind::Declare, Next());
    stmt->declType = type;
    do {
      DeclItem item = ParseDeclaredName("a variable name");
      ParseStartValues(item);
      stmt->items.push_back(std::move(item));
    } while (AcceptSymbol(","));
    return stmt;
  }

  // = value, or = { values } for an array.
  void ParseStartValues(DeclItem& item) {
    {
      if (AcceptSymbol("=")) {
        // Line ends around each value are skipped so that a list may run over several lines; a ':'
        // is not. A NumberList token holds a run of numbers and becomes one entry of initList, so
        // the entries there can be fewer than the array elements they describe.
        if (AcceptSymbol("{")) {
          if (!item.isArray) Fail(Peek(), "a list of initial values needs an array");
          // Keeps "= { }" apart from no initial value at all, since initList is empty in both
          // cases.
          item.hasInitList = true;
          if (!AtSymbol("}")) {
            do {
              while (Peek().kind == TokenKind::EndOfStatement && Peek().text == "\n") Next();
              item.initList.push_back(Peek().kind == TokenKind::NumberList ? NumberListExpr(Next())
                                                                           : ParseExpression());
              while (Peek().kind == TokenKind::EndOfStatement && Peek().text == "\n") Next();
            } while (AcceptSymbol(","));
          }
          ExpectSymbol("}");
        } else {
          if (item.isArray) Fail(Peek(), "an array's initial values go in { }");
          item.init = ParseExpression();
        }
      }
    }
  }

  ExprPtr NumberListExpr(const Token& list) {
    auto expr = std::make_unique<Expr>();
    expr->kind = ExprKind::NumberList;
    expr->file = list.file;
    expr->line = list.line;
    expr->numbers = list.numbers;
    return expr;
  }

  void ParseParams(ProcDef& proc, bool allowDouble) {
    // The parentheses may be left out, which means no parameters. Native parameters take neither
    // ByRef, ByVal nor an array "()", and have only the types ParseTypeName allows.
    if (!AcceptSymbol("(")) return;
    if (!AtSymbol(")")) {
      do {
        Param param;
        if (!proc.isNative) {
          param.byRef = AcceptKeyword(Keyword::ByRef);
          // ByVal is read and dropped, because it is the default that byRef being false already
          // expresses.
          if (!param.byRef) AcceptKeyword(Keyword::ByVal);
        }
        param.name = ExpectName("a parameter name").text;
        if (!proc.isNative && AcceptSymbol("(")) {
          ExpectSymbol(")");
          param.isArray = true;
        }
        ExpectKeyword(Keyword::As, "As");
        if (proc.isNative) {
          // type and declared.base have to agree in both branches, whichever of the two is read
          // first.
          param.type = ParseTypeName(allowDouble);
          param.declared.base = param.type;
        } else {
          param.declared = ParseDeclaredType(false);
          param.type = param.declared.base;
        }
        proc.params.push_back(param);
      } while (AcceptSymbol(","));
    }
    ExpectSymbol(")");
  }

  std::unique_ptr<Stmt> ParseProcedure() {
    Token kindToken = Next();
    auto stmt = NewStmt(StmtKind::Procedure, kindToken);
    auto proc = std::make_unique<ProcDef>();
    proc->file = kindToken.file;
    proc->line = kindToken.line;
    proc->isFunction = kindToken.keyword == Keyword::Function;
    const char* kindText = proc->isFunction ? "Function" : "Sub";
    // Tested before the header is parsed and before the flag is set, so the procedure does not
    // trip over its own flag.
    if (inProcedure_) Fail(kindToken, std::string(kindText) + " inside a procedure");
    bool headerOk = ParseHeader([&] {
      Token name = ExpectName("a procedure name");
      proc->name = name.text;
      proc->spelling = name.spelling;
      ParseParams(*proc, true);
      if (proc->isFunction && AcceptKeyword(Keyword::As)) {
        // The test ahead of ParseTypeName gives a clearer message that names the refused type,
        // such as a record.
        if (!AtKeyword(Keyword::Long) && !AtKeyword(Keyword::Double) && !AtKeyword(Keyword::String))
          Fail(Peek(), "a Function returns a Long, Double or String, not " +
                           (Peek().kind == TokenKind::Name ? Peek().spelling : Describe(Peek())));
        proc->result = ParseTypeName(true);
      }
    });
    inProcedure_ = true;
    // Clears the flag on every way out, exceptions included. If a missing End Sub left it set,
    // each later procedure would be reported as being inside another one.
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{inProcedure_};
    ParseBlock(proc->body);
    ExpectBlockEnd(kindToken, proc->isFunction ? Keyword::Function : Keyword::Sub,
                   proc->isFunction ? "Function without End Function" : "Sub without End Sub");
    stmt->procedure = std::move(proc);
    return headerOk ? std::move(stmt) : nullptr;
  }

  std::unique_ptr<Stmt> ParseNativeDeclare() {
    Token declareToken = Next();
    // Uses the same statement kind as a written procedure, but with isNative set and the body left
    // empty; no End Function or End Sub follows.
    auto stmt = NewStmt(StmtKind::Procedure, declareToken);
    auto proc = std::make_unique<ProcDef>();
    proc->file = declareToken.file;
    proc->line = declareToken.line;
    proc->isNative = true;
    if (AcceptKeyword(Keyword::Function)) {
      proc->isFunction = true;
    } else {
      ExpectKeyword(Keyword::Sub, "Function or Sub after Declare");
    }
    Token name = ExpectName("a procedure name");
    proc->name = name.text;
    proc->spelling = name.spelling;
    ExpectKeyword(Keyword::Lib, "Lib");
    if (Peek().kind != TokenKind::String) Fail(Peek(), "expected the library name in quotes");
    proc->library = Next().text;
    // Uses the spelling as written, not the name used for comparing, because symbol names in
    // native libraries are case-sensitive on the usual platforms. Alias replaces it.
    proc->symbol = proc->spelling;
    if (AcceptKeyword(Keyword::Alias)) {
      if (Peek().kind != TokenKind::String) Fail(Peek(), "expected the symbol name in quotes");
      proc->symbol = Next().text;
    }
    ParseParams(*proc, false);
    if (proc->isFunction && AcceptKeyword(Keyword::As)) {
      if (!AcceptKeyword(Keyword::Long)) Fail(Peek(), "a native function returns Long");
    }
    stmt->procedure = std::move(proc);
    return stmt;
  }

  // ---- expressions ----
  struct ExprGuard {
    // Bounds the recursion through parentheses, arguments and prefix operators. The depth check in
    // Combine cannot do this: it runs only after the operands are parsed, and parentheses such as
    // ((1)) add no node for it to count.
    ExprGuard(Parser& parser) : parser_(parser) {
      // The outermost expression is a level of its own: the limit counts what is nested in it.
      if (++parser_.exprNesting_ > kMaxExpressionNesting + 1) {
        parser_.Error(parser_.Peek(), "expression nested too deeply");
        throw StatementAbandoned{};
      }
    }
    ~ExprGuard() { --parser_.exprNesting_; }
    Parser& parser_;
  };

  ExprPtr MakeNode(ExprKind kind, const Token& at, std::string name) {
    auto expr = std::make_unique<Expr>();
    expr->kind = kind;
    expr->file = at.file;
    expr->line = at.line;
    expr->name = std::move(name);
    return expr;
  }

  ExprPtr Combine(const Token& at, Operator op, ExprPtr left, ExprPtr right) {
    auto node = MakeNode(right ? ExprKind::Binary : ExprKind::Unary, at, std::string());
    node->op = op;
    // Has to be worked out before the operands are moved into args. "1 + 2 + 3" gives depth 2 for
    // 1 + 2 and 3 for the whole. Such chains grow in a loop without nesting, so this limit, not
    // ExprGuard, is what stops a very long one, and with it the recursion when the nested nodes
    // are freed.
    node->depth = 1 + std::max(left->depth, right ? right->depth : 0);
    node->args.push_back(std::move(left));
    if (right) node->args.push_back(std::move(right));
    // A leaf is depth 1: the limit counts the operators above it.
    if (node->depth > kMaxExpressionDepth + 1) Fail(at, "expression too long or nested too deeply");
    return node;
  }

  // The minimum of 0 is below the table's lowest precedence, 1, so every operator is admitted.
  ExprPtr ParseExpression() {
    ExprGuard guard(*this);
    return ParseOperators(0, nullptr);
  }

  // Continues an expression whose first primary is already parsed.
  ExprPtr ContinueExpression(ExprPtr first) {
    ExprGuard guard(*this);
    return ParseOperators(0, std::move(first));
  }

  // The operator the token spells in the given position (binary or prefix), if any.
  static bool OperatorAt(const Token& token, bool prefix, Operator& op) {
    if (token.kind != TokenKind::Symbol && token.kind != TokenKind::Keyword) return false;
    // '-' and '+' stand in the table twice, as binary and as prefix operators, and the position
    // picks the row. An index converts straight to an Operator because the enum and the syntax
    // table are generated from the same rows in the same order. Word operators such as "mod" come
    // as keywords; the kind test keeps a string with that text out.
    for (std::size_t i = 0; i < std::size(kOperatorSyntax); ++i) {
      const OperatorSyntax& syntax = SyntaxOf(Operator(i));
      if ((syntax.group == OperatorGroup::Prefix) == prefix && token.text == syntax.spelling) {
        op = Operator(i);
        return true;
      }
    }
    return false;
  }

  // Precedence climbing over the operator table: binary operators of at least minPrecedence,
  // left-associative; a prefix operator applies to everything that binds tighter than itself
  // (Not a = b is Not (a = b); -a ^ 2 is -(a ^ 2)). first is an already-parsed leftmost primary.
  ExprPtr ParseOperators(int minPrecedence, ExprPtr first) {
    // In "1 + 2 * 3 - 4" the '+' (6) parses its right side with a minimum of 7, which takes 2 * 3
    // and stops at '-' (6). The loop then makes (1 + 2 * 3) and subtracts 4 from it.
    ExprPtr left;
    Operator op;
    // A prefix operator must bind at least as tightly as the context asks. "2 * -3" works, as
    // Negate has 8 and the right side of '*' asks for 8; in "If a = Not b" the comparison asks for
    // 5, Not has 3, and the error is that a value was expected.
    if (!first && OperatorAt(Peek(), true, op) && SyntaxOf(op).precedence >= minPrecedence) {
      Token at = Next();
      ExprGuard guard(*this);
      left = Combine(at, op, ParseOperators(SyntaxOf(op).precedence, nullptr), nullptr);
    } else {
      left = first ? std::move(first) : ParsePrimary();
    }
    while (OperatorAt(Peek(), false, op) && SyntaxOf(op).precedence >= minPrecedence) {
      Token at = Next();
      left = Combine(at, op, std::move(left), ParseRightOperand(op));
    }
    return left;
  }

  ExprPtr ParseRightOperand(Operator op) {
    // One more than the operator's own precedence makes it left-associative: in "a - b - c" the
    // right side of the first '-' may not take the second, which gives (a - b) - c.
    if (op != Operator::Power) return ParseOperators(SyntaxOf(op).precedence + 1, nullptr);
    // The exponent is a primary, or carries its own sign: 2 ^ -1.
    Operator sign;
    // Without a sign the exponent is one primary, so 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, or 64. With a sign
    // it takes further powers, so 2 ^ -3 ^ 2 is 2 ^ -(3 ^ 2), or 2 ^ -9.
    if (OperatorAt(Peek(), true, sign) && sign != Operator::Not) {
      Token at = Next();
      ExprGuard guard(*this);
      return Combine(at, sign, ParseOperators(SyntaxOf(Operator::Power).precedence, nullptr),
                     nullptr);
    }
    return ParsePrimary();
  }
  ExprPtr ParsePrimary() {
    Token token = Peek();
    switch (token.kind) {
      case TokenKind::Long: {
        Next();
        auto expr = MakeNode(ExprKind::Long, token, "");
        expr->longValue = token.longValue;
        return expr;
      }
      case TokenKind::Double: {
        Next();
        auto expr = MakeNode(ExprKind::Double, token, "");
        expr->doubleValue = token.doubleValue;
        return expr;
      }
      case TokenKind::String: {
        Next();
        auto expr = MakeNode(ExprKind::String, token, "");
        expr->stringValue = token.text;
        return expr;
      }
      case TokenKind::Keyword:
        // String is also a type name; followed by '(' it is the built-in String$.
        if (token.keyword != Keyword::String || PeekAfter().kind != TokenKind::Symbol ||
            PeekAfter().text != "(") {
          break;
        }
        [[fallthrough]];
      case TokenKind::Name: {
        Next();
        // AddressOf is a plain name too, and has its special meaning only directly before another
        // name.
        if (token.text == "addressof" && Peek().kind == TokenKind::Name) {
          Token procedure = Next();
          auto address = MakeNode(ExprKind::AddressOf, procedure, procedure.text);
          address->spelling = procedure.spelling;
          return address;
        }
        if (!AtSymbol("(")) {
          auto name = MakeNode(ExprKind::Name, token, token.text);
          name->spelling = token.spelling;
          return AtSymbol(".") ? ParseMembers(std::move(name)) : std::move(name);
        }
        Next();
        // Calls and array elements share the Index node, as the syntax alone does not tell f(1)
        // from a(1). parenthesized keeps "f()" distinct from a bare "f", which becomes a Name
        // node.
        auto expr = MakeNode(ExprKind::Index, token, token.text);
        expr->spelling = token.spelling;
        expr->parenthesized = true;
        // Type words such as Long are keywords and would fail as expressions, so they are taken
        // here and stored as a Name. A record type's name is an ordinary name and goes through
        // ParseArguments.
        if (token.text == "sizeof" && AtScalarTypeName()) {
          // SizeOf(Long): the type's name stands where a value would.
          Token type = Next();
          auto name = MakeNode(ExprKind::Name, type, type.text);
          name->spelling = type.spelling;
          expr->args.push_back(std::move(name));
        } else if (!AtSymbol(")")) {
          ParseArguments(expr->args);
        }
        ExpectSymbol(")");
        for (auto& arg : expr->args) expr->depth = std::max(expr->depth, arg->depth + 1);
        return AtSymbol(".") ? ParseMembers(std::move(expr)) : std::move(expr);
      }
      case TokenKind::Symbol:
        // A file number may be written #N wherever one is taken.
        if (token.text == "#") {
          Next();
          return ParsePrimary();
        }
        if (token.text == "(") {
          Next();
          // The parentheses leave no trace in the tree; the shape of the nodes alone carries the
          // grouping.
          ExprPtr inner = ParseExpression();
          ExpectSymbol(")");
          return inner;
        }
        break;
      default:
        break;
    }
    Fail(token, "expected a value, found " + Describe(token));
  }

  bool AtScalarTypeName() {
    if (Peek().kind != TokenKind::Keyword) return false;
    switch (Peek().keyword) {
      case Keyword::Long:
      case Keyword::Double:
      case Keyword::Byte:
      case Keyword::Short:
        // Requires the ')' right behind, so the type word must be the entire argument.
        return PeekAfter().kind == TokenKind::Symbol && PeekAfter().text == ")";
      default:
        return false;
    }
  }

  SourceReader& reader_;
  std::vector<Diagnostic>& errors_;
  // Filled during the parse and moved out by Run. Its files list is also what turns a token's file
  // index into a name for errors.
  SyntaxTree tree_;
  // The program is at the bottom, with the includes now being read above it and the innermost on
  // top.
  std::vector<TokenBuffer> buffers_;
  // An include that has been read and waits for its $Include line to end; null at other times.
  std::unique_ptr<TokenBuffer> pendingInclude_;
  // Normalized paths of the program and of each include tried so far, even one that could not be
  // read.
  std::set<std::string> included_;
  // The token to whose line StatementError moves its messages.
  Token statementStart_;
  int blockNesting_ = 0;
  int exprNesting_ = 0;
  bool inProcedure_ = false;
};

}  // namespace

// Errors are added to the vector after what it already holds. The tree comes back even after
// errors, without the statements that failed, so callers have to look at errors before relying on
// it.
SyntaxTree ParseProgram(const std::string& path, SourceReader& reader,
                        std::vector<Diagnostic>& errors) {
  return Parser(reader, errors).Run(path);
}

}  // namespace gxbasic
