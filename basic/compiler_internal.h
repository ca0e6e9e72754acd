#pragma once
// The compiler's shared state: one class whose parts (core, expressions, built-in functions,
// statements) sit in their own files.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "basic/bytecode.h"
#include "basic/library.h"
#include "basic/limits.h"
#include "basic/record_layout.h"
#include "basic/syntax_tree.h"
#include "basic/ui_functions.h"

namespace gxbasic {
namespace compiling {

struct Constant {
  ValueType type = ValueType::Long;
  std::int32_t longValue = 0;
  double doubleValue = 0;
  std::string stringValue;
};

// Where a value is: a constant not yet loaded, or a slot of the current frame.
struct Operand {
  ValueType type = ValueType::Long;  // Long, Double or String
  bool isConst = false;
  Constant value;
  int slot = -1;
  bool isTemp = false;
  int producer = -1;  // the instruction that wrote this temp, while it is the last one
};

struct Symbol {
  enum class Kind { Scalar, Array, Constant } kind = Kind::Scalar;
  ValueType type = ValueType::Long;  // of the value (an array's elements); Long for a record
  StorageType storage;               // the full type: a record's, an array element's
  bool global = false;
  int slot = 0;
  // A ByRef parameter, a record parameter: three slots (object, byte and String position).
  bool isReference = false;
  bool isDynamic = false;  // an array ReDim may reshape (dynamic, or a parameter)
  bool isParameterArray = false;
  Constant value;
  std::string spelling;
};

// Where a value lives, as an assignment, a reference or VarPtr needs it.
struct Place {
  enum class Kind {
    Invalid,
    Variable,   // a scalar variable (symbol)
    Reference,  // a ByRef scalar parameter (symbol's three slots)
    Element,    // element index of the 1-D array in object
    RecField,   // offset into the record in object
    ElemField,  // offset into element index of the 1-D array of records in object
    At          // offset from the positions in pos (bytes) and pos + 1 (Strings)
  } kind = Kind::Invalid;
  StorageType type;
  const Symbol* symbol = nullptr;
  const FieldLayout* fieldArray = nullptr;  // a field array named without its indices
  int object = -1, index = -1, pos = -1;
  bool indexIsElement = false;
  bool global = false;  // object is the global slot of a one-index array
  std::int32_t elementSize = 0, elementStrings = 0;  // of the array's elements
  bool reported = false;  // Invalid, and its error is reported already  // index holds the element
                          // number (checked), not an index
  std::int32_t offset = 0, stringOffset = 0;
  std::string name;  // for messages
};

struct ProcEntry {
  const ProcDef* def = nullptr;
  int index = 0;  // into procedures, or into natives for a native one
};

// The loops an Exit leaves, each the innermost of its kind.
enum class LoopKind { For, Do, While };

struct LoopContext {
  LoopKind kind = LoopKind::For;
  std::vector<int> exits;
};

struct FunctionState {
  const ProcDef* def = nullptr;  // null at the top level
  std::vector<Instruction> code;
  std::vector<SourceLine> lines;
  int numberTop = 0, stringTop = 0, numberMax = 0, stringMax = 0;
  std::unordered_map<std::string, Symbol> locals;
  std::unordered_map<const DeclItem*, int> slots;  // assigned before the body is compiled
  std::vector<LoopContext> loops;
};

std::string ProgramTitle(const std::string& path);
// The value type a storage type is read as (Long for Byte and Short, String for String * N).
ValueType ValueTypeOf(const StorageType& type);
StorageType StorageOf(ValueType type);
bool IsNumeric(ValueType type);
ValueType ValueTypeOfStorage(ValueType type);
const char* TypeName(ValueType type);
// The instruction that reads (store false) or writes an element of an array of this type, whose
// handle is in a frame slot or a global slot.
Op ElementOp(ValueType type, bool store, bool global);
// The field of a jump instruction that holds its target, or null.
std::int32_t* JumpTarget(Instruction& ins);

class Compiler {
 public:
  Compiler(const SyntaxTree& tree, std::vector<Diagnostic>& errors)
      : tree_(tree), errors_(errors), program_(std::make_shared<CompiledProgram>()) {}
  std::shared_ptr<CompiledProgram> Run();
  // The built-ins with instructions of their own, for editors: name and result letter.
  static std::vector<std::pair<std::string, char>> InstructionBuiltins();

 private:
  void Error(const std::string& message);
  // One initial value of an array, converted to its type; false after an error.
  bool AddInitialValue(const DeclItem& item, ValueType declType, const Operand& value,
                       ArrayInfo& info);
  // A frame larger than the loader accepts is an error of the program, not damaged data later.
  void CheckFrameSize(const std::string& what, const FunctionState& frame);
  int Emit(Op op, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0);
  int Here() const;
  void PatchTo(int instruction, int target);
  void PatchAll(const std::vector<int>& jumps, int target);
  void Peephole(FunctionState& state);
  void Append(FunctionState& state);
  int NewNumber();
  int NewString();
  int NewSlot(ValueType type);
  Operand Temp(ValueType type, int producer);
  // An operand written by instruction `op` into a new temp.
  Operand EmitToTemp(ValueType type, Op op, std::int32_t b = 0, std::int32_t c = 0);
  // The temp in slot that instruction producer wrote.
  static Operand Produced(ValueType type, int slot, int producer);
  Operand Dummy(ValueType type);
  static Operand Const(std::int32_t value);
  static Operand ConstDouble(double value);
  static Operand ConstString(std::string value);
  int DoubleConstant(double value);
  int StringConstant(const std::string& value);
  void LoadConstant(const Constant& value, int slot);
  // The operand in a slot (constants are loaded into a temp).
  int InSlot(Operand& operand);
  // Converts between Long and Double; a String on one side only is a type mismatch.
  Operand Convert(Operand operand, ValueType want, const char* what = nullptr);
  // Puts an operand (of the slot's type already) into a given slot.
  void StoreInto(const Operand& operand, int slot);
  void CollectProcedures();
  // Every declaration of a frame gets its slot before the code, so locals declared inside a
  // block keep their slot while temps come and go above them.
  void AssignSlots(const Block& block, FunctionState& state);
  const Symbol* Lookup(const std::string& name);
  bool InFrame(const Symbol& symbol) const;
  bool Declare(const std::string& name, const std::string& spelling, Symbol symbol);
  Operand LoadScalar(const Symbol& symbol);
  void StoreScalar(const Symbol& symbol, Operand value);
  int ArraySlot(const Symbol& symbol);
  int IndexSlot(const Expr& index);
  Operand Eval(const Expr& expr);
  Operand EvalName(const Expr& expr);
  Operand EvalIndex(const Expr& expr);
  Operand EvalCallOrBuiltin(const Expr& expr, const std::vector<ExprPtr>& args);
  Operand EvalUnary(const Expr& expr);
  // Folds a binary operation of two constants; false when it must wait for run time.
  bool Fold(Operator op, const Operand& left, const Operand& right, Operand& result);
  // order: -1, 0, 1, or 2 for unordered (NaN).
  static bool FoldComparison(Operator op, int order, Operand& result);
  Operand EvalBinary(const Expr& expr);
  Operand EvalShortCircuit(const Expr& expr);
  Operand CompareSlots(Operator op, ValueType type, int a, int b);
  // Emits jumps taken when the condition's truth equals jumpWhen; adds them to jumps.
  void CompileCondition(const Expr& expr, bool jumpWhen, std::vector<int>& jumps);
  Operand CompareOperands(Operator op, Operand left, Operand right);
  bool IsTruthValue(const Expr& expr) const;
  // A comparison of a condition, its operands evaluated, waiting for its jump.
  struct PendingComparison {
    Operator op;
    Operand left, right;
  };
  void EvaluateComparisons(const Expr& expr, std::vector<PendingComparison>& out);
  void JumpOnTruth(const Expr& expr, bool jumpWhen, std::vector<int>& jumps,
                   const std::vector<PendingComparison>& comparisons, std::size_t& next);
  // Jumps when the comparison's truth equals jumpWhen.
  void JumpOnComparison(Operator op, Operand left, Operand right, bool jumpWhen,
                        std::vector<int>& jumps);
  void JumpOnLongs(Operator op, Operand left, Operand right, bool jumpWhen,
                   std::vector<int>& jumps);
  void JumpOnDoubles(Operator op, Operand left, Operand right, bool jumpWhen,
                     std::vector<int>& jumps);
  void JumpOnValue(Operand value, bool jumpWhen, std::vector<int>& jumps);
  Operand CompileCall(const ProcEntry& entry, const std::vector<ExprPtr>& args);
  // compile_inline.cpp: one-line Functions compiled in place of their calls.
  bool CallsProcedure(const Expr& expr) const;
  bool UsesName(const Expr& expr, const std::string& name) const;
  const Stmt* InlineBody(const ProcDef& def) const;
  bool TryInlineCall(const ProcDef& def, const std::vector<ExprPtr>& args, Operand& result);
  bool CheckCount(const Expr& expr, const std::vector<ExprPtr>& args, std::size_t low,
                  std::size_t high);
  Operand StringArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args);
  Operand NumberArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args);
  Operand LongArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args);
  // Places operands in consecutive new slots (for instructions that read b and b+1).
  int Consecutive(ValueType type, std::vector<Operand> operands);
  // The built-ins: a row of kBuiltins (compile_builtins.cpp), else a library function.
  struct Builtin;
  static const Builtin kBuiltins[];
  bool CompileBuiltin(const Expr& expr, const std::string& name, bool dollar,
                      const std::vector<ExprPtr>& args, Operand& result);
  // An argument of the type a letter names (S, L, D; N: any number).
  Operand TypedArg(const Expr& expr, std::size_t i, const std::vector<ExprPtr>& args, char letter);
  Operand CompileBuiltinRow(const Builtin& row, const Expr& expr, const std::vector<ExprPtr>& args);
  Operand CompileMid(const Expr& expr, const std::vector<ExprPtr>& args);
  Operand CompileInStr(const Expr& expr, const std::vector<ExprPtr>& args);
  Operand CompileVarPtr(const Expr& expr, const std::vector<ExprPtr>& args);
  Operand CompileLBound(const Expr& expr, const std::vector<ExprPtr>& args);
  Operand CompileUBound(const Expr& expr, const std::vector<ExprPtr>& args);
  // The callback entry of a Function As Long or a Sub of Long parameters.
  Operand CompileAddressOf(const Expr& expr);

  // The window, editor, menus and dialogs (compile_window.cpp).
  struct MenuSymbol {
    int declaration;  // into program_->menus
    std::string spelling;
  };
  // An argument of a desktop operation: an expression, or (expr null) an operand at hand.
  struct UiArgument {
    const Expr* expr = nullptr;
    Operand ready;
  };
  const MenuSymbol* FindMenu(const std::string& name) const;
  // "window", "editor" or "menu" for what the object of a member stands for, "" for none.
  std::string MemberObject(const Expr& object);
  Operand CompileUi(const UiSignature& signature, const std::string& what,
                    std::vector<UiArgument> args);
  Operand MenuItemOperand(const Expr& expr);
  std::vector<UiArgument> MemberArguments(const Expr& member, bool withObject);
  std::vector<UiArgument> MenuItemsOf(const Expr& expr);
  Operand EvalMember(const Expr& expr);
  void CompileMember(const Stmt& stmt);
  void CompileDefMenu(const Stmt& stmt);
  // MenuAdd, MenuBar, PopupMenu, SetClipboard; false when the statement is none of them.
  bool CompileUiStatement(const Stmt& stmt);
  bool CompileUiBuiltin(const Expr& expr, const std::string& name, bool dollar,
                        const std::vector<ExprPtr>& args, Operand& result);
  void BindEventProcedures();
  Operand CompileSplit(const Expr& expr, const std::vector<ExprPtr>& args);
  Operand CompileJoin(const Expr& expr, const std::vector<ExprPtr>& args);
  // A String array argument (a dynamic one when dynamic), or null after an error.
  const Symbol* StringArrayArg(const Expr& expr, const Expr& arg, bool dynamic);
  bool CompileLibraryFunction(const Expr& expr, const std::string& name, bool dollar,
                              const std::vector<ExprPtr>& args, Operand& result);
  // Arguments in consecutive slots after the result's, then CallLibrary.
  Operand CompileLibraryCall(const LibraryFunction& function, const Expr& expr,
                             const std::vector<ExprPtr>& args);
  Operand EmitLibraryCall(const LibraryFunction& function, int numberBase, int stringBase);
  bool FoldLibraryCall(const LibraryFunction& function, const std::vector<Operand>& values,
                       Operand& result);
  int LibraryImportIndex(const LibraryFunction& function);
  void SetStatement(const Stmt& stmt);
  void CompileBlock(const Block& block);
  void CompileStatement(const Stmt& stmt);
  // Resolves an assignment's target; null (with an error) when it cannot be assigned.
  const Symbol* AssignableSymbol(const std::string& name, const std::string& spelling);
  void CompileAssign(const Stmt& stmt);
  void AssignPlace(const Place& place, const Expr& value);
  bool CheckSameKind(const Operand& value, const Symbol& symbol);
  // s = s & a & b ... appends in place, so building a string in a loop stays linear.
  bool TryAppend(const Symbol& symbol, const Expr& value);
  bool TryAddToGlobal(const Symbol& symbol, const Expr& value);
  void CompilePrint(const Stmt& stmt);
  void CompileIf(const Stmt& stmt);
  void CompileFor(const Stmt& stmt);
  void CompilePreTestedLoop(const Stmt& stmt, bool exitWhen, LoopKind kind);
  void CompileWhile(const Stmt& stmt);
  void CompileDo(const Stmt& stmt);
  void CompileExitLoop(LoopKind kind);
  void CompileSelect(const Stmt& stmt);
  void CompileCallStatement(const Stmt& stmt);
  bool CompileLibraryStatement(const Stmt& stmt);
  void CompileDeclare(const Stmt& stmt);
  bool ConstantLong(const Expr& expr, const std::string& what, std::int32_t& value);
  void CompileConst(const Stmt& stmt);
  void CompileProcedure(const Stmt& stmt);
  // Errors a program handles (compile_errors.cpp).
  // The instructions from begin on that no inner statement claimed go on after this statement.
  void MarkResumePoint(std::size_t begin);
  void CompileRaiseError(const Stmt& stmt);
  bool IsErrAssignment(const Stmt& stmt);
  void CompileErrAssignment(const Stmt& stmt);
  // Files and input (compile_files.cpp).
  Operand CallLibraryWith(const char* name, const char* params, const std::vector<Operand>& values);
  const Symbol* TargetSymbol(const Expr& target);
  void StoreToTarget(const Expr& target, const Symbol& symbol, Operand value);
  static Operand SlotOperand(ValueType type, int slot);
  void StoreField(const Expr& target, Operand field);
  Operand FileNumber(const Expr& expr);
  Operand Prompt(const Stmt& stmt);
  void CompilePrintToFile(const Stmt& stmt);
  void CompileFileStatement(const Stmt& stmt);
  // Get and Put (compile_binary_files.cpp).
  bool NamesStorage(const Expr& expr);
  bool RawBytesPlace(Place& place, const char* statement, std::int32_t& size);
  Operand BytesOfPlace(const Place& at, std::int32_t size);
  void CompileGet(const Stmt& stmt);
  void CompilePut(const Stmt& stmt);
  // Err, Error$ and Error$(n); false for other names.
  bool CompileErrorBuiltin(const Expr& expr, const std::string& name,
                           const std::vector<ExprPtr>& args, Operand& result);

  // Records: the types of the program, laid out before any code.
  void CollectRecords();
  bool LayOutRecordType(int index);
  bool ResolveType(const DeclaredType& declared, StorageType& type, const std::string& what);
  std::string StorageName(const StorageType& type) const;
  bool ConstantBounds(const std::vector<ArrayBound>& bounds, const std::string& what,
                      std::vector<std::int32_t>& lows, std::vector<std::int32_t>& counts);
  // Declarations, ReDim, Erase.
  StorageType DeclaredStorage(const Stmt& stmt, const DeclItem& item);
  void DeclareScalar(const DeclItem& item, Symbol symbol);
  void DeclareRecordVariable(const DeclItem& item, Symbol symbol);
  void DeclareArray(const DeclItem& item, Symbol symbol);
  void CompileReDim(const Stmt& stmt);
  void CompileErase(const Stmt& stmt);
  const Symbol* ArraySymbol(const Expr& expr, const char* what);
  // Places: variables, elements and fields.
  int EmitX(Op op, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t xa,
            std::int32_t xb = 0);
  Place Resolve(const Expr& expr);
  Place ResolveMember(const Expr& expr);
  // Turns an object's place into positions (pos, pos + 1) the At instructions take.
  void MaterializeAt(Place& place);
  Operand Load(const Place& place);
  Op ElemFieldOp(const Place& place, bool store);
  bool FitsFieldOffset(const Place& place);
  // An element's field: the offset in the instruction for numbers, in an Extra word for Strings.
  int EmitElemField(Op op, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t xa,
                    std::int32_t xb);
  bool IsRecordPath(const Expr& expr);
  int ObjectSlot(const Place& place);
  void Store(const Place& place, Operand value);
  // Three consecutive slots from first: a reference to place.
  void EmitReference(const Place& place, int first);
  void CopyRecordPlace(const Place& to, const Place& from);
  bool IsPlaceExpr(const Expr& expr) const;
  bool SameStorage(const StorageType& a, const StorageType& b) const;
  void PassArgument(const Param& param, const StorageType& type, const Expr& arg, int slot,
                    const std::string& what);
  const std::vector<StorageType>& ParameterTypes(const ProcDef& def);
  // Numeric slots a parameter takes (0: one String slot).
  static int ParameterSlots(const Param& param, const StorageType& type);
  Operand CompileSizeOf(const Expr& expr, const std::vector<ExprPtr>& args);
  Operand CompileBound(const Expr& expr, const std::vector<ExprPtr>& args, bool lower);
  Operand CompileVarPtrPlace(const Place& place);

  const SyntaxTree& tree_;
  std::vector<Diagnostic>& errors_;
  std::shared_ptr<CompiledProgram> program_;
  std::unordered_map<std::string, Symbol> globals_;
  std::unordered_map<std::string, ProcEntry> procedures_;
  std::vector<RecordLayout> records_;
  std::vector<const RecordDef*> recordDefs_;
  std::unordered_map<std::string, int> recordIndex_;
  std::vector<int> recordState_;  // 0 not laid out, 1 being laid out, 2 done
  std::vector<bool> recordGood_;
  // Each procedure's parameter types resolved once (records, String * N).
  std::unordered_map<const ProcDef*, std::vector<StorageType>> paramTypes_;
  std::unordered_map<std::string, int> stringConstants_;
  std::unordered_map<std::string, MenuSymbol> menus_;
  std::int32_t nextMenuItem_ = 0;
  std::vector<std::pair<int, std::unique_ptr<FunctionState>>> compiled_;
  FunctionState* current_ = nullptr;
  int statementFile_ = 0;
  int statementLine_ = 0;
  int errorCount_ = 0;
  bool atTopLevelBlock_ = true;
  bool atFrameBlock_ = true;
  // While a Function's body is compiled in place: its parameters, bound to the arguments.
  std::unordered_map<std::string, Symbol>* inlineParams_ =
      nullptr;  // in the outermost block of the program or of a procedure
};

}  // namespace compiling
}  // namespace gxbasic
