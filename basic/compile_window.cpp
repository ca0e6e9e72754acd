// The window, editor, menus, dialogs and clipboard: members (Window.Caption, recent(2).Checked),
// DefMenu, the menu statements, the dialog functions, and the event Subs bound by their names.
#include <algorithm>

#include "basic/compiler_internal.h"
#include "basic/library.h"

namespace gxbasic {
namespace compiling {
namespace {

// Compiles the user interface part of the language, where nearly everything ends in CompileUi,
// which turns a signature and an argument list into one library call. Member reads, member
// statements, menu statements and plain functions each pick a UiSignature for their use (Get, Set
// or Call) and pass their arguments on as expressions or ready operands. DefMenu emits no call: it
// records captions and item numbers in program_->menus, which later menu operands read back as
// constants or look up at run time. BindEventProcedures needs that table filled, so it runs after
// the top-level block has been compiled.
const char kClickSuffix[] = "_click";

// Works only for a first letter from a to z, which its callers' fixed words have. The empty case
// is needed because EvalMember builds its message text before it knows whether the object has a
// kind: "window" gives "Window", "" stays "".
std::string Capitalized(const std::string& object) {
  return object.empty() ? object : char(object[0] - 'a' + 'A') + object.substr(1);
}

}  // namespace

// The null result is how callers test whether a name is a menu at all, so no error is reported
// here.
const Compiler::MenuSymbol* Compiler::FindMenu(const std::string& name) const {
  auto found = menus_.find(name);
  return found == menus_.end() ? nullptr : &found->second;
}

// Returns "window", "editor", "menu", or "" for anything else, which callers then try as a record
// or reject. A declared variable called window or editor hides the built-in object, since Lookup
// is asked first.
std::string Compiler::MemberObject(const Expr& object) {
  if (object.kind == ExprKind::Name && !Lookup(object.name)) {
    if (object.name == "window" || object.name == "editor") return object.name;
  }
  // Both file and recent(2) count as menus here. Whether an index is wanted is checked later, in
  // MenuItemOperand.
  if ((object.kind == ExprKind::Name || object.kind == ExprKind::Index) && FindMenu(object.name))
    return "menu";
  return "";
}

// Lays out one library call: the result takes the first slot of its kind, then each parameter the
// next slot of its kind, in signature order. With parameters "LSL", a Long result, numberTop 5 and
// stringTop 2, the result is number 5 and the arguments are number 6, string 2 and number 7.
Operand Compiler::CompileUi(const UiSignature& signature, const std::string& what,
                            std::vector<UiArgument> args) {
  const ValueType resultType = signature.result == 'S' ? ValueType::String : ValueType::Long;
  std::size_t given = args.size();
  std::size_t most = std::char_traits<char>::length(signature.params);
  // Parameters past signature.required are optional. Params holds one character per parameter, so
  // its length is the upper limit.
  if (given < std::size_t(signature.required) || given > most) {
    Error("wrong number of arguments to " + what + ": " +
          (std::size_t(signature.required) == most
               ? std::to_string(most)
               : std::to_string(signature.required) + " to " + std::to_string(most)) +
          " expected, " + std::to_string(given) + " given");
    // The dummy lets compilation go on after the error, so that further mistakes are reported in
    // the same run.
    return Dummy(resultType);
  }
  const LibraryFunction* function = FindLibraryFunction(signature.library, signature.params);
  if (!function) {
    Error(what + " is missing from the library");
    return Dummy(resultType);
  }
  const bool numericResult = signature.result == 'L', stringResult = signature.result == 'S';
  int numberBase = current_->numberTop, stringBase = current_->stringTop;
  if (numericResult) NewNumber();
  if (stringResult) NewString();
  // All argument slots are reserved before any argument is evaluated. Temps made during evaluation
  // then land above them, and the run of slots starting at the two bases stays unbroken.
  std::vector<int> slots;
  for (std::size_t i = 0; i < most; ++i)
    slots.push_back(signature.params[i] == 'S' ? NewString() : NewNumber());
  for (std::size_t i = 0; i < most; ++i) {
    char type = signature.params[i];
    std::string argument = "argument " + std::to_string(i + 1) + " of " + what;
    Operand value;
    // Optional arguments left out are still stored, as "" or 0, so the call finds a value in every
    // parameter slot.
    if (i >= given) {
      value = type == 'S' ? ConstString("") : Const(0);
    } else if (!args[i].expr) {
      // A null expr marks an operand compiled beforehand, such as an item number. It skips the
      // type check and conversion below, so it must already have the parameter's type.
      value = args[i].ready;
    } else if (int(i) < signature.menuItems) {
      // The first signature.menuItems parameters name menu items, so they are resolved as menu
      // names and not evaluated as ordinary expressions.
      value = MenuItemOperand(*args[i].expr);
    } else {
      value = Eval(*args[i].expr);
      // Only String against number is refused here. A Double passes and is then converted to Long,
      // the one numeric type these calls take.
      if ((value.type == ValueType::String) != (type == 'S')) {
        Error("type mismatch: " + argument + " is " + TypeName(value.type) + ", " +
              (type == 'S' ? "String" : "a number") + " is needed");
        continue;
      }
      if (type != 'S') value = Convert(value, ValueType::Long, argument.c_str());
    }
    StoreInto(value, slots[i]);
  }
  return EmitLibraryCall(*function, numberBase, stringBase);
}

// Gives the item's number. A single item's is known now and costs no code, while an array
// element's is found by a library call because its index may be any expression.
Operand Compiler::MenuItemOperand(const Expr& expr) {
  const MenuSymbol* menu =
      (expr.kind == ExprKind::Name || expr.kind == ExprKind::Index) ? FindMenu(expr.name) : nullptr;
  if (!menu) {
    Error((expr.kind == ExprKind::Name || expr.kind == ExprKind::Index ? expr.spelling
                                                                       : std::string("a value")) +
          " is not a menu item");
    return Dummy(ValueType::Long);
  }
  const MenuInfo& info = program_->menus[std::size_t(menu->declaration)];
  // A bare name is valid only for a single item. MenuItemsOf expands bare array names before they
  // get here, in the statements that accept them.
  if (expr.kind == ExprKind::Name) {
    if (info.isArray) {
      Error("menu array " + menu->spelling + " needs an index");
      return Dummy(ValueType::Long);
    }
    return Const(info.firstItem);
  }
  if (!info.isArray) {
    Error(menu->spelling + " is not a menu array");
    return Dummy(ValueType::Long);
  }
  if (expr.args.size() != 1) {
    Error("menu array " + menu->spelling + " takes one index");
    return Dummy(ValueType::Long);
  }
  // The first argument is the array's position in program_->menus, not an item number: the third
  // menu declared passes 2.
  UiArgument declaration;
  declaration.ready = Const(menu->declaration);
  return CompileUi(UiSignatureOf(UiFunction::MenuElement), menu->spelling,
                   {declaration, UiArgument{expr.args[0].get(), {}}});
}

// The Member node's own arguments (after its object), as Ui arguments.
std::vector<Compiler::UiArgument> Compiler::MemberArguments(const Expr& member, bool withObject) {
  std::vector<UiArgument> args;
  // Slot 0 of member.args is the object. For a menu it becomes the first argument, so the library
  // learns which item is meant; Window and Editor need no such argument.
  if (withObject) args.push_back(UiArgument{member.args[0].get(), {}});
  for (std::size_t i = 1; i < member.args.size(); ++i)
    args.push_back(UiArgument{member.args[i].get(), {}});
  return args;
}

// Reads a member as a value. Menus, Window and Editor are recognised first, then record fields;
// what is left has no members.
Operand Compiler::EvalMember(const Expr& expr) {
  const Expr& object = *expr.args[0];
  std::string kind = MemberObject(object);
  std::string what = (kind == "menu" ? object.spelling : Capitalized(kind)) + "." + expr.spelling;
  if (kind.empty() && IsRecordPath(object)) {  // a record's field
    Place place = Resolve(expr);
    if (place.kind == Place::Kind::Invalid) return Dummy(ValueType::Long);
    return Load(place);
  }
  if (kind.empty()) {
    Error((object.kind == ExprKind::Name || object.kind == ExprKind::Index ? object.spelling
                                                                           : "the value") +
          std::string(" has no members"));
    return Dummy(ValueType::Long);
  }
  const UiSignature* signature = nullptr;
  // Without parentheses a property read is preferred and a call is the fallback. With parentheses
  // only a call can match.
  if (!expr.parenthesized) signature = FindUiSignature(kind, expr.name, UiUse::Get);
  if (!signature) signature = FindUiSignature(kind, expr.name, UiUse::Call);
  // A signature with a zero result returns nothing. The two messages separate a member that exists
  // but gives no value from a name that is unknown.
  if (!signature || !signature->result) {
    if (signature || FindUiSignature(kind, expr.name, UiUse::Set))
      Error(what + " has no value");
    else
      Error(Capitalized(kind == "menu" ? "a menu item" : kind) + " has no member " + expr.spelling);
    return Dummy(ValueType::Long);
  }
  return CompileUi(*signature, what, MemberArguments(expr, kind == "menu"));
}

// Handles both object.member = value and object.member used as a statement; stmt.kind tells which,
// and picks the Set or Call signature.
void Compiler::CompileMember(const Stmt& stmt) {
  const Expr& member = *stmt.member;
  const Expr& object = *member.args[0];
  std::string kind = MemberObject(object);
  // Record fields are settled before the parenthesis check below, so a parenthesized field can
  // still be assigned to.
  if (kind.empty() && IsRecordPath(object)) {  // a record's field
    if (stmt.kind == StmtKind::MemberAssign)
      AssignPlace(Resolve(member), *stmt.value);
    else
      Error(object.spelling + "." + member.spelling + " is no statement");
    return;
  }
  if (stmt.kind == StmtKind::MemberAssign && member.parenthesized) {
    Error("expected the end of the statement, found '='");
    return;
  }
  if (kind.empty()) {
    Error((object.kind == ExprKind::Name || object.kind == ExprKind::Index ? object.spelling
                                                                           : "the value") +
          std::string(" has no members"));
    return;
  }
  std::string what = (kind == "menu" ? object.spelling : Capitalized(kind)) + "." + member.spelling;
  bool assigning = stmt.kind == StmtKind::MemberAssign;
  const UiSignature* signature =
      FindUiSignature(kind, member.name, assigning ? UiUse::Set : UiUse::Call);
  if (!signature) {
    // The name is looked up under the other uses only to choose the message: a known member used
    // the wrong way, or no such member.
    if (FindUiSignature(kind, member.name, UiUse::Get) ||
        FindUiSignature(kind, member.name, assigning ? UiUse::Call : UiUse::Set))
      Error(what + (assigning ? " cannot be assigned" : " is no statement"));
    else
      Error(Capitalized(kind == "menu" ? "a menu item" : kind) + " has no member " +
            member.spelling);
    return;
  }
  std::vector<UiArgument> args = MemberArguments(member, kind == "menu");
  // The assigned value goes last, after the menu item and any other arguments, so a Set signature
  // must end with the value's parameter.
  if (assigning) args.push_back(UiArgument{stmt.value.get(), {}});
  CompileUi(*signature, what, std::move(args));
}

// Declares menu items at compile time. Each item in the list is checked on its own, and a faulty
// one is skipped without using up a name or an item number.
void Compiler::CompileDefMenu(const Stmt& stmt) {
  if (current_->def || !atTopLevelBlock_) {
    Error("DefMenu stands at the top level only");
    return;
  }
  for (const DeclItem& item : stmt.items) {
    // Errors take their position from statementLine_, so each item reports its own line when the
    // statement runs over several.
    statementLine_ = item.line;
    if (globals_.count(item.name) || procedures_.count(item.name) || menus_.count(item.name)) {
      Error(item.spelling + " is already declared");
      continue;
    }
    MenuInfo info;
    info.name = item.spelling;
    info.isArray = item.isArray;
    // The lower bound is 0 when none is written, so recent(4) has five items, 0 to 4.
    std::int32_t low = 0, high = 0;
    if (item.isArray) {
      if (item.bounds.size() != 1) {
        Error("a menu array " + item.spelling + " has one dimension");
        continue;
      }
      const ArrayBound& bound = item.bounds[0];
      if ((bound.low && !ConstantLong(*bound.low, "the lower bound of " + item.spelling, low)) ||
          !ConstantLong(*bound.high, "the upper bound of " + item.spelling, high))
        continue;
      // Counted in 64 bits, since -2147483648 To 2147483647 gives 4294967296, which a 32-bit
      // subtraction cannot hold.
      std::int64_t count = std::int64_t(high) - low + 1;
      if (count < 1) {
        Error("the bounds of " + item.spelling + " are reversed (" + std::to_string(low) + " To " +
              std::to_string(high) + ")");
        continue;
      }
      // Compared with the room that is left, so a huge count is refused before it is narrowed to
      // 32 bits below.
      if (count > kMaxMenuItems - nextMenuItem_) {
        Error("more than " + std::to_string(kMaxMenuItems) + " menu items");
        continue;
      }
      info.low = low;
      info.count = std::int32_t(count);
    } else if (nextMenuItem_ >= kMaxMenuItems) {
      Error("more than " + std::to_string(kMaxMenuItems) + " menu items");
      continue;
    }
    Operand caption = Eval(*item.init);
    // The caption is stored in the program's menu table, not computed by code, so Eval must have
    // reduced it to a constant.
    if (!caption.isConst || caption.type != ValueType::String) {
      Error("the caption of " + item.spelling + " must be a constant String");
      continue;
    }
    info.caption = caption.value.stringValue;
    // Items of one array are numbered in a row: with nextMenuItem_ at 3, an array 0 To 4 gets 3 to
    // 7 and the next menu starts at 8.
    info.firstItem = nextMenuItem_;
    nextMenuItem_ += info.count;
    // The symbol must be added before the push_back, because the table's current size is the index
    // the new entry is about to get.
    menus_.emplace(item.name, MenuSymbol{int(program_->menus.size()), item.spelling});
    program_->menus.push_back(info);
  }
}

// False means the name is no interface statement and nothing was emitted. True means it was dealt
// with, even if that ended in an error.
bool Compiler::CompileUiStatement(const Stmt& stmt) {
  if (stmt.name == "menuadd") {
    if (stmt.indices.size() < 2) {
      Error("MenuAdd needs a menu and at least one item to add under it");
      return true;
    }
    // The parent is evaluated once and kept in a slot, so an index expression in it does not run
    // again for each item added.
    Operand parent = MenuItemOperand(*stmt.indices[0]);
    int parentSlot = InSlot(parent);
    // A new operand carries only the slot, not the instruction that filled it. With the producer
    // kept, StoreInto could redirect that instruction into the first call's argument slot, and
    // later calls would read an unwritten slot.
    Operand held;
    held.slot = parentSlot;
    for (std::size_t i = 1; i < stmt.indices.size(); ++i) {
      for (UiArgument item : MenuItemsOf(*stmt.indices[i]))
        CompileUi(UiSignatureOf(UiFunction::MenuAdd), "MenuAdd", {UiArgument{nullptr, held}, item});
    }
    return true;
  }
  // A list of any length does not fit a fixed signature, so it becomes a begin call, one add call
  // per item and an end call, in that order. An array of five items yields five add calls.
  if (stmt.name == "menubar" || stmt.name == "popupmenu") {
    bool bar = stmt.name == "menubar";
    const char* what = bar ? "MenuBar" : "PopupMenu";
    CompileUi(UiSignatureOf(bar ? UiFunction::MenuBarBegin : UiFunction::PopupBegin), what, {});
    for (const ExprPtr& arg : stmt.indices) {
      for (UiArgument item : MenuItemsOf(*arg))
        CompileUi(UiSignatureOf(bar ? UiFunction::MenuBarAdd : UiFunction::PopupAdd), what, {item});
    }
    CompileUi(UiSignatureOf(bar ? UiFunction::MenuBarEnd : UiFunction::PopupEnd), what, {});
    return true;
  }
  // An empty object name selects the functions that stand alone, without Window, Editor or a menu
  // in front.
  const UiSignature* signature = FindUiSignature("", stmt.name, UiUse::Call);
  if (!signature) return false;
  std::vector<UiArgument> args;
  for (const ExprPtr& arg : stmt.indices) args.push_back(UiArgument{arg.get(), {}});
  CompileUi(*signature, stmt.spelling, std::move(args));
  return true;
}

// An item, or every item of a menu array named without an index, in order.
std::vector<Compiler::UiArgument> Compiler::MenuItemsOf(const Expr& expr) {
  const MenuSymbol* menu = expr.kind == ExprKind::Name ? FindMenu(expr.name) : nullptr;
  if (menu && program_->menus[std::size_t(menu->declaration)].isArray) {
    // The numbers follow from firstItem, so expanding an array needs no index and no run-time
    // lookup. The declared lower bound plays no part.
    const MenuInfo& info = program_->menus[std::size_t(menu->declaration)];
    std::vector<UiArgument> items;
    for (std::int32_t i = 0; i < info.count; ++i)
      items.push_back(UiArgument{nullptr, Const(info.firstItem + i)});
    return items;
  }
  // Anything else is passed on unresolved, and MenuItemOperand reports it if it is no menu item.
  // The argument points into the syntax tree, so the expression must outlive it.
  return {UiArgument{&expr, {}}};
}

// Returns false, leaving result untouched, when the name is no interface function, has no value,
// or is written with a dollar sign but does not give a String.
bool Compiler::CompileUiBuiltin(const Expr& expr, const std::string& name, bool dollar,
                                const std::vector<ExprPtr>& args, Operand& result) {
  const UiSignature* signature = FindUiSignature("", name, UiUse::Call);
  if (!signature || !signature->result || (dollar && signature->result != 'S')) return false;
  std::vector<UiArgument> list;
  for (const ExprPtr& arg : args) list.push_back(UiArgument{arg.get(), {}});
  result = CompileUi(*signature, expr.spelling, std::move(list));
  return true;
}

// Connects Subs to events by name and stores their procedure indices in the program.
void Compiler::BindEventProcedures() {
  for (const auto& stmt : tree_.statements) {
    if (stmt->kind != StmtKind::Procedure || stmt->procedure->isNative) continue;
    const ProcDef& def = *stmt->procedure;
    auto entry = procedures_.find(def.name);
    // A repeated name was already reported by CollectProcedures, and the table keeps the first
    // definition. Comparing addresses skips the later ones.
    if (entry == procedures_.end() || entry->second.def != &def) continue;
    // Moves the error position to this Sub, since the pass over the statements has already ended.
    SetStatement(*stmt);
    auto takesNothing = [&](const std::string& what) {
      if (def.isFunction || !def.params.empty()) {
        Error(def.spelling + " must be a Sub without parameters (" + what + ")");
        return false;
      }
      return true;
    };
    if (def.name == "popup_open") {
      if (takesNothing("it runs before the popup menu opens"))
        program_->popupOpenProcedure = entry->second.index;
      continue;
    }
    if (def.name == "window_close") {
      if (takesNothing("it runs when the window is closed"))
        program_->windowCloseProcedure = entry->second.index;
      continue;
    }
    // A name must be longer than the suffix, so a Sub called just _click is left alone.
    // File_open_click belongs to the menu file_open.
    std::size_t suffix = std::char_traits<char>::length(kClickSuffix);
    if (def.name.size() <= suffix ||
        def.name.compare(def.name.size() - suffix, suffix, kClickSuffix) != 0)
      continue;
    std::string menuName = def.name.substr(0, def.name.size() - suffix);
    const MenuSymbol* menu = FindMenu(menuName);
    if (!menu) {
      // Cutting the spelling at the lower-case name's length relies on both having the same number
      // of characters.
      Error(def.spelling + " is an event Sub of a menu item " +
            def.spelling.substr(0, menuName.size()) + ", which is not declared (DefMenu)");
      continue;
    }
    MenuInfo& info = program_->menus[std::size_t(menu->declaration)];
    // A menu array's handler takes exactly one Long, the index; a single item's takes nothing. A
    // Function is refused in both cases.
    bool fits = !def.isFunction &&
                (info.isArray ? def.params.size() == 1 && def.params[0].type == ValueType::Long
                              : def.params.empty());
    if (!fits) {
      Error(def.spelling + " must be a Sub " +
            (info.isArray ? "of one Long, the index (" + menu->spelling + " is a menu array)"
                          : "without parameters"));
      continue;
    }
    info.clickProcedure = entry->second.index;
  }
}

}  // namespace compiling
}  // namespace gxbasic
