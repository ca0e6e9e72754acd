// The compiler's core: the pass over the program, emission, slots, symbols and variables.
#include "basic/compiler.h"

#include <algorithm>
#include <cstring>

#include "basic/compiler_internal.h"
#include "basic/text_functions.h"

namespace gxbasic {
namespace compiling {

// Drives compilation of a syntax tree into a CompiledProgram and holds the tools the other
// compiler parts share. Run gathers declarations, gives them slots, compiles the top level and
// then joins the code of all frames. While a frame is compiled, current_ points at its
// FunctionState, which owns its instructions and slot counters; jump targets count from the
// frame's start until Append shifts them. Values travel as Operands, which are constants, variable
// slots or temps, and constants cost no code until InSlot or StoreInto needs them in a slot.
// Errors are collected while work goes on with dummy operands, and Run then returns null.
std::string ProgramTitle(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool IsNumeric(ValueType type) { return type != ValueType::String; }
// Byte and Short exist only in storage. Once loaded, such a value is a Long, so expressions deal
// with just Long, Double and String.
ValueType ValueTypeOfStorage(ValueType type) {
  return type == ValueType::Byte || type == ValueType::Short ? ValueType::Long : type;
}
const char* TypeName(ValueType type) {
  switch (type) {
    case ValueType::Long:
      return "Long";
    case ValueType::Double:
      return "Double";
    case ValueType::String:
      return "String";
    case ValueType::Short:
      return "Short";
    default:
      return "Byte";
  }
}

// The field of a jump instruction that holds its target, or null.
std::int32_t* JumpTarget(Instruction& ins) {
  // JumpOperand tells which operand holds the target. The pointer leads into the instruction
  // passed in, so writing through it changes that instruction, and null means it is no jump.
  switch (JumpOperand(ins.op)) {
    case 0:
      return &ins.a;
    case 1:
      return &ins.b;
    case 2:
      return &ins.c;
    default:
      return nullptr;
  }
}

std::shared_ptr<CompiledProgram> Compiler::Run() {
  program_->files = tree_.files;
  program_->title = ProgramTitle(tree_.files.empty() ? std::string() : tree_.files[0]);
  // Entry 0 is kept for the top-level code, so the indices given out by CollectProcedures start at
  // 1.
  program_->procedures.emplace_back();
  program_->procedures[0].name = "the program";
  CollectRecords();
  CollectProcedures();
  FunctionState main;
  current_ = &main;
  // Slots for declared variables must be fixed before any code is compiled, because temps are
  // taken from the same counters above them.
  AssignSlots(tree_.statements, main);
  CompileBlock(tree_.statements);
  BindEventProcedures();
  // Procedure code is appended right behind the main code, and without Halt the program would run
  // on into it.
  Emit(Op::Halt);
  program_->procedures[0].numberSlots = main.numberMax;
  program_->procedures[0].stringSlots = main.stringMax;
  CheckFrameSize("the program", main);
  Append(main);
  for (auto& pending : compiled_) {
    // The entry is read before appending, when the size of the joined code is exactly where this
    // procedure will begin.
    program_->procedures[pending.first].entry = std::int32_t(program_->code.size());
    Append(*pending.second);
  }
  if (errorCount_ > 0) return nullptr;
  return program_;
}

// Numbers and strings are counted separately, so each kind may reach kMaxFrameSlots on its own.
// The maxima are used because the tops fall again as temps are released.
void Compiler::CheckFrameSize(const std::string& what, const FunctionState& frame) {
  if (frame.numberMax > kMaxFrameSlots || frame.stringMax > kMaxFrameSlots) {
    Error(what + " needs more than " + std::to_string(kMaxFrameSlots) +
          " numeric or string variables and temporaries");
  }
}

void Compiler::Error(const std::string& message) {
  // Counted before the search for duplicates, so a suppressed repeat still adds to the count. Run
  // only asks whether it is above zero.
  ++errorCount_;
  Diagnostic error{tree_.files[statementFile_], statementLine_, message};
  // A name used three times in one statement is one fault to the reader, not three. Errors come
  // statement by statement, so only the ones of this line are looked at.
  for (auto earlier = errors_.rbegin();
       earlier != errors_.rend() && earlier->line == error.line && earlier->file == error.file;
       ++earlier) {
    if (earlier->message == error.message) return;
  }
  errors_.push_back(std::move(error));
}

// Code and lines grow together, so instruction k always has its source position at lines[k]. The
// index returned counts from the frame's start and serves for patching jumps and as an operand's
// producer.
int Compiler::Emit(Op op, std::int32_t a, std::int32_t b, std::int32_t c) {
  current_->code.push_back(Instruction{op, a, b, c});
  current_->lines.push_back(SourceLine{statementFile_, statementLine_});
  return int(current_->code.size()) - 1;
}

int Compiler::Here() const { return int(current_->code.size()); }

// The instruction must be a jump, since JumpTarget's result is used without a null test. The
// target is a position in the same frame.
void Compiler::PatchTo(int instruction, int target) {
  *JumpTarget(current_->code[std::size_t(instruction)]) = target;
}

void Compiler::PatchAll(const std::vector<int>& jumps, int target) {
  for (int jump : jumps) PatchTo(jump, target);
}

// A jump to a Return returns at once; a jump to a jump goes straight to where that one goes.
void Compiler::Peephole(FunctionState& state) {
  // Instructions are replaced in place and never removed, so positions, other jump targets and the
  // parallel line list stay valid.
  std::vector<Instruction>& code = state.code;
  for (Instruction& ins : code) {
    std::int32_t* target = JumpTarget(ins);
    if (!target) continue;
    // The hop limit ends the search when jumps form a ring. The size test covers a target just
    // past the last instruction. If 3 jumps to 7 and 7 jumps to 12, 3 ends up jumping to 12.
    for (int hops = 0; hops < 8 && std::size_t(*target) < code.size(); ++hops) {
      const Instruction& there = code[std::size_t(*target)];
      if (there.op != Op::Jump || there.a == *target) break;
      *target = there.a;
    }
    // Only an unconditional jump may become a Return. A conditional one must still be able to fall
    // through.
    if (ins.op == Op::Jump && std::size_t(ins.a) < code.size() &&
        code[std::size_t(ins.a)].op == Op::Return) {
      ins = Instruction{Op::Return, 0, 0, 0};
    }
  }
}

// Peephole must come first, while targets still index state.code. A frame appended at 100 then has
// its jump to 12 turned into 112.
void Compiler::Append(FunctionState& state) {
  Peephole(state);
  std::int32_t base = std::int32_t(program_->code.size());
  for (Instruction ins : state.code) {
    if (std::int32_t* target = JumpTarget(ins)) *target += base;
    program_->code.push_back(ins);
  }
  for (SourceLine line : state.lines) {
    // The resume position is also relative to the frame and needs the same shift. A negative value
    // is left as it is.
    if (line.resume >= 0) line.resume += base;
    program_->lines.push_back(line);
  }
}

// Slots are handed out like a stack: numberTop is the next free one, and numberMax remembers the
// highest point, which becomes the frame's size.
int Compiler::NewNumber() {
  int slot = current_->numberTop++;
  current_->numberMax = std::max(current_->numberMax, current_->numberTop);
  return slot;
}

int Compiler::NewString() {
  int slot = current_->stringTop++;
  current_->stringMax = std::max(current_->stringMax, current_->stringTop);
  return slot;
}

int Compiler::NewSlot(ValueType type) {
  return type == ValueType::String ? NewString() : NewNumber();
}

// Takes a fresh slot for a value. The producer is the instruction that writes it, or -1 if none
// may be redirected.
Operand Compiler::Temp(ValueType type, int producer) {
  Operand operand;
  operand.type = type;
  operand.slot = NewSlot(type);
  operand.isTemp = true;
  operand.producer = producer;
  return operand;
}

// An operand written by instruction `op` into a new temp.
Operand Compiler::EmitToTemp(ValueType type, Op op, std::int32_t b, std::int32_t c) {
  // The slot has to exist before Emit, because it is the instruction's first operand, the place
  // the result is written to.
  int slot = NewSlot(type);
  return Produced(type, slot, Emit(op, slot, b, c));
}

// Unlike Temp, this wraps a slot the caller has already reserved.
Operand Compiler::Produced(ValueType type, int slot, int producer) {
  Operand operand;
  operand.type = type;
  operand.slot = slot;
  operand.isTemp = true;
  operand.producer = producer;
  return operand;
}

// Stands in for a value after an error. Nothing writes its slot, which does no harm because a
// program with errors is not returned.
Operand Compiler::Dummy(ValueType type) { return Temp(type, -1); }

// Emits nothing. The value stays in the operand so that later steps can fold it or load it
// straight into its final slot.
Operand Compiler::Const(std::int32_t value) {
  Operand operand;
  operand.isConst = true;
  operand.type = operand.value.type = ValueType::Long;
  operand.value.longValue = value;
  return operand;
}

Operand Compiler::ConstDouble(double value) {
  Operand operand;
  operand.isConst = true;
  operand.type = operand.value.type = ValueType::Double;
  operand.value.doubleValue = value;
  return operand;
}

Operand Compiler::ConstString(std::string value) {
  Operand operand;
  operand.isConst = true;
  operand.type = operand.value.type = ValueType::String;
  operand.value.stringValue = std::move(value);
  return operand;
}

// Compares bytes, not values, so 0.0 and -0.0 keep separate entries and a NaN can match its own
// earlier copy.
int Compiler::DoubleConstant(double value) {
  for (std::size_t i = 0; i < program_->doubles.size(); ++i) {
    if (std::memcmp(&program_->doubles[i], &value, sizeof value) == 0) return int(i);
  }
  program_->doubles.push_back(value);
  return int(program_->doubles.size()) - 1;
}

// Equal strings share one entry. The map gives the index without searching program_->strings.
int Compiler::StringConstant(const std::string& value) {
  auto found = stringConstants_.find(value);
  if (found != stringConstants_.end()) return found->second;
  program_->strings.push_back(value);
  int index = int(program_->strings.size()) - 1;
  stringConstants_.emplace(value, index);
  return index;
}

// Emits exactly one instruction, which InSlot relies on when it names the last instruction as the
// producer. A Long sits in the instruction itself, while Double and String go through the constant
// tables.
void Compiler::LoadConstant(const Constant& value, int slot) {
  switch (value.type) {
    case ValueType::Double:
      Emit(Op::LoadDouble, slot, DoubleConstant(value.doubleValue));
      break;
    case ValueType::String:
      Emit(Op::LoadString, slot, StringConstant(value.stringValue));
      break;
    default:
      Emit(Op::LoadLong, slot, value.longValue);
      break;
  }
}

// The operand in a slot (constants are loaded into a temp).
int Compiler::InSlot(Operand& operand) {
  if (operand.isConst) {
    int slot = NewSlot(operand.type);
    LoadConstant(operand.value, slot);
    // The caller's operand is changed as well, so asking for its slot a second time does not load
    // the constant again.
    operand.isConst = false;
    operand.slot = slot;
    operand.isTemp = true;
    operand.producer = Here() - 1;
  }
  return operand.slot;
}

// Converts between Long and Double; a String on one side only is a type mismatch.
Operand Compiler::Convert(Operand operand, ValueType want, const char* what) {
  // Byte and Short become Long here. Narrowing to their range is left to StoreScalar.
  want = ValueTypeOfStorage(want);
  if (operand.type == want) return operand;
  if (!IsNumeric(operand.type) || !IsNumeric(want)) {
    Error(std::string("type mismatch: ") + (what ? what : "the value") + " is " +
          TypeName(operand.type) + ", " + TypeName(want) + " is needed");
    return Dummy(want);
  }
  if (want == ValueType::Double) {
    // Constants are converted now, with no instruction: Const(2) becomes ConstDouble(2.0).
    if (operand.isConst) return ConstDouble(double(operand.value.longValue));
    return EmitToTemp(ValueType::Double, Op::LongToDouble, operand.slot);
  }
  std::int32_t rounded;
  // If RoundToLong refuses the constant, no value is made up for it; the conversion is emitted and
  // left to run time.
  if (operand.isConst && RoundToLong(operand.value.doubleValue, rounded)) return Const(rounded);
  int slot = InSlot(operand);
  return EmitToTemp(ValueType::Long, Op::DoubleToLong, slot);
}

// Puts an operand (of the slot's type already) into a given slot.
void Compiler::StoreInto(const Operand& operand, int slot) {
  if (operand.isConst) {
    LoadConstant(operand.value, slot);
    return;
  }
  if (operand.slot == slot) return;
  // The instruction that wrote the temp (before its operand word, if it has one) may write the
  // slot directly.
  int last = Here() - 1;
  if (last > 0 && current_->code.back().op == Op::Extra) --last;
  // Redirecting is allowed only when the producer is the very last instruction, so nothing has
  // read the temp yet. If it wrote temp 9 and the goal is slot 2, its first operand becomes 2 and
  // no move is emitted. The temp itself is then never written, so callers must not read the old
  // operand afterwards.
  if (operand.isTemp && operand.producer >= 0 && operand.producer == last &&
      WritesOperandA(current_->code[std::size_t(last)].op) &&
      ResultIsString(current_->code[std::size_t(last)].op) == (operand.type == ValueType::String)) {
    current_->code[std::size_t(last)].a = slot;
    return;
  }
  Emit(operand.type == ValueType::String ? Op::MoveString : Op::MoveNumber, slot, operand.slot);
}

// Runs before any code is compiled, so a call may stand above the procedure it names. The first
// declaration of a name wins.
void Compiler::CollectProcedures() {
  for (const auto& stmt : tree_.statements) {
    if (stmt->kind != StmtKind::Procedure) continue;
    const ProcDef& def = *stmt->procedure;
    SetStatement(*stmt);
    if (procedures_.count(def.name)) {
      Error(def.spelling + " is already declared");
      continue;
    }
    ProcEntry entry;
    entry.def = &def;
    // Natives and compiled procedures are numbered in separate tables, so entry.index means
    // nothing without knowing def->isNative.
    if (def.isNative) {
      entry.index = int(program_->natives.size());
      NativeInfo info;
      info.name = def.spelling;
      info.library = def.library;
      info.symbol = def.symbol;
      info.isFunction = def.isFunction;
      for (const Param& param : def.params) info.params.push_back(param.type);
      program_->natives.push_back(info);
    } else {
      entry.index = int(program_->procedures.size());
      ProcedureInfo info;
      info.name = def.spelling;
      program_->procedures.push_back(info);
    }
    procedures_.emplace(def.name, entry);
  }
}

// Every declaration of a frame gets its slot before the code, so locals declared inside a
// block keep their slot while temps come and go above them.
void Compiler::AssignSlots(const Block& block, FunctionState& state) {
  for (const auto& stmt : block) {
    switch (stmt->kind) {
      case StmtKind::Declare:
        for (const DeclItem& item : stmt->items) {
          // An item's own type comes before the statement's. A record counts as Long here, because
          // its variable takes one number slot whatever its fields are.
          ValueType base = item.hasType && !item.type.IsRecord() ? item.type.base
                           : item.hasType                        ? ValueType::Long
                                                                 : stmt->declType;
          // Only a single String lives in a string slot. An array takes a number slot even if its
          // elements are Strings, so a plain String and a String array use one slot of each kind.
          bool isString = base == ValueType::String && !item.isArray;
          int slot = isString ? state.stringTop++ : state.numberTop++;
          // Keyed by the item's address, so the tree must stay in place until the frame has been
          // compiled.
          state.slots[&item] = slot;
        }
        break;
      case StmtKind::If:
        // The counters are not lowered after a nested block, so variables in different arms never
        // share a slot.
        for (const IfArm& arm : stmt->arms) AssignSlots(arm.body, state);
        break;
      case StmtKind::Select:
        for (const CaseArm& arm : stmt->cases) AssignSlots(arm.body, state);
        break;
      case StmtKind::For:
      case StmtKind::While:
      case StmtKind::Do:
        AssignSlots(stmt->body, state);
        break;
      // Procedure statements end up here too: their declarations belong to their own frame, not to
      // this one.
      default:
        break;
    }
  }
  state.numberMax = std::max(state.numberMax, state.numberTop);
  state.stringMax = std::max(state.stringMax, state.stringTop);
}

// In a procedure a local hides a global of the same name. At the top level there are no locals,
// since its variables are the globals.
const Symbol* Compiler::Lookup(const std::string& name) {
  if (inlineParams_) {
    // A Function's body compiled in place sees its parameters and the globals only.
    auto param = inlineParams_->find(name);
    // When the name is no parameter, the search goes on to the globals and skips the caller's
    // locals. Otherwise the inlined body would change meaning with the place it is used in.
    if (param != inlineParams_->end()) return &param->second;
  } else if (current_->def) {
    auto local = current_->locals.find(name);
    if (local != current_->locals.end()) return &local->second;
  }
  auto global = globals_.find(name);
  return global == globals_.end() ? nullptr : &global->second;
}

// Globals live in the main program's frame. Top-level code reaches them as ordinary slots, while a
// procedure needs the global instructions.
bool Compiler::InFrame(const Symbol& symbol) const {
  return !symbol.global || current_->def == nullptr;
}

// Adds a name to the current scope, or reports the clash and returns false with nothing added.
bool Compiler::Declare(const std::string& name, const std::string& spelling, Symbol symbol) {
  auto& scope = current_->def ? current_->locals : globals_;
  if (scope.count(name)) {
    Error(spelling + " is already declared");
    return false;
  }
  if (procedures_.count(name)) {
    Error(spelling + " is already declared as a procedure");
    return false;
  }
  // Menu names are guarded only at the top level, so a local may reuse one.
  if (!current_->def && menus_.count(name)) {
    Error(spelling + " is already declared as a menu item");
    return false;
  }
  symbol.global = current_->def == nullptr;
  symbol.spelling = spelling;
  // A storage kind still at Long is brought in line with the declared type; any other kind set by
  // the caller is kept.
  if (symbol.storage.kind == StorageKind::Long && symbol.type != ValueType::Long)
    symbol.storage = StorageOf(symbol.type);
  scope.emplace(name, symbol);
  return true;
}

Operand Compiler::LoadScalar(const Symbol& symbol) {
  ValueType type = ValueTypeOfStorage(symbol.type);
  // No code is emitted: the operand is the variable's own slot and is not marked as a temp, so
  // StoreInto copies from it and never redirects its writer.
  if (InFrame(symbol)) {
    Operand operand;
    operand.type = type;
    operand.slot = symbol.slot;
    return operand;
  }
  return EmitToTemp(type, type == ValueType::String ? Op::GetGlobalString : Op::GetGlobalNumber,
                    symbol.slot);
}

void Compiler::StoreScalar(const Symbol& symbol, Operand value) {
  value = Convert(value, symbol.type, "the value");
  // The value is a Long at this point and must pass the mask before it reaches a Byte or Short
  // variable.
  if (symbol.type == ValueType::Byte || symbol.type == ValueType::Short) {
    Op mask = symbol.type == ValueType::Byte ? Op::MaskByte : Op::MaskShort;
    int source = InSlot(value);
    if (InFrame(symbol)) {
      Emit(mask, symbol.slot, source);
    } else {
      // In a procedure, symbol.slot counts in the main frame, so masking straight into it would
      // overwrite one of the procedure's own slots. The result goes through a temp instead.
      int temp = NewNumber();
      Emit(mask, temp, source);
      Emit(Op::SetGlobalNumber, symbol.slot, temp);
    }
    return;
  }
  if (InFrame(symbol)) {
    StoreInto(value, symbol.slot);
    return;
  }
  int source = InSlot(value);
  Emit(symbol.type == ValueType::String ? Op::SetGlobalString : Op::SetGlobalNumber, symbol.slot,
       source);
}

// Indexed by store, global and type. The columns must keep the order of ValueType's enumerators:
// storing a String into an array in the frame picks [1][0][2], SetElementString.
Op ElementOp(ValueType type, bool store, bool global) {
  static const Op ops[2][2][5] = {
      {{Op::GetElementLong, Op::GetElementDouble, Op::GetElementString, Op::GetElementByte,
        Op::GetElementShort},
       {Op::GetGlobalElementLong, Op::GetGlobalElementDouble, Op::GetGlobalElementString,
        Op::GetGlobalElementByte, Op::GetGlobalElementShort}},
      {{Op::SetElementLong, Op::SetElementDouble, Op::SetElementString, Op::SetElementByte,
        Op::SetElementShort},
       {Op::SetGlobalElementLong, Op::SetGlobalElementDouble, Op::SetGlobalElementString,
        Op::SetGlobalElementByte, Op::SetGlobalElementShort}}};
  return ops[store][global][static_cast<int>(type)];
}

// An array variable is held in a number slot, so a global one is first fetched into a temp of this
// frame. The element instruction must then be the non-global kind.
int Compiler::ArraySlot(const Symbol& symbol) {
  if (InFrame(symbol)) return symbol.slot;
  int temp = NewNumber();
  Emit(Op::GetGlobalNumber, temp, symbol.slot);
  return temp;
}

// A Double index is converted to Long and a String is a type mismatch. The slot returned may be a
// variable's own, so callers must only read it.
int Compiler::IndexSlot(const Expr& index) {
  Operand operand = Convert(Eval(index), ValueType::Long, "an index");
  return InSlot(operand);
}

}  // namespace compiling

// The compiler lives only for this call, while the program is shared and outlives it. Null means
// errors were found, and the messages are in the caller's list.
std::shared_ptr<CompiledProgram> CompileTree(const SyntaxTree& tree,
                                             std::vector<Diagnostic>& errors) {
  return compiling::Compiler(tree, errors).Run();
}

}  // namespace gxbasic
