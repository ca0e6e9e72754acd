#pragma once
// What a program has of the runtime's desktop: its menu items (DefMenu), their places in the
// menu bar, under other items and in the popup, and the operations of the Ui instruction on the
// window, the editor, the dialogs and the clipboard. Events run the program's Subs through an
// EventRunner.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basic/bytecode.h"
#include "basic/library.h"
#include "basic/ui_functions.h"
#include "runtime/component/runtime.h"

namespace gxbasic {

// The operands of one operation: its arguments and its result, as the library call has them.
class UiOperands {
 public:
  explicit UiOperands(LibraryCall& call) : call_(call) {}
  std::int32_t Long(int i) const { return call_.Long(i); }  // menu items are Longs too
  const std::string& String(int i) const { return call_.String(i); }
  void SetLong(std::int32_t value) { call_.ReturnLong(value); }
  void SetTruth(bool value) { SetLong(value ? -1 : 0); }
  void SetString(std::string value) { call_.ReturnString(std::move(value)); }

 private:
  LibraryCall& call_;
};

class WindowProgram {
 public:
  class EventRunner {
   public:
    virtual ~EventRunner() = default;
    // Runs an event Sub; args holds its Long parameters (an array item's index).
    virtual void RunEvent(int procedure, const std::uint32_t* args) = 0;
  };

  WindowProgram(const CompiledProgram& program, gx::Runtime& desktop, EventRunner& events);
  ~WindowProgram();
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;

  // Runs one operation; what it refuses is a runtime error.
  void Run(UiFunction function, UiOperands& operands);

  gx::Runtime& Desktop() { return desktop_; }

 private:
  // Where an item stands: nowhere, in the menu bar, or under another item.
  static constexpr int kNowhere = -1;
  static constexpr int kInTheBar = -2;

  void RunWindow(UiFunction function, UiOperands& operands);
  void RunEditor(UiFunction function, UiOperands& operands);
  void RunMenus(UiFunction function, UiOperands& operands);
  void RunDialogs(UiFunction function, UiOperands& operands);
  // A number that is no item of the program is damaged bytecode.
  gx::MenuItem& Item(std::int32_t id);
  std::string ItemName(std::int32_t id) const;
  void AddUnder(std::int32_t parent, std::int32_t item);

  const CompiledProgram& program_;
  gx::Runtime& desktop_;
  EventRunner& events_;
  std::vector<std::unique_ptr<gx::MenuItem>> items_;
  std::vector<int> places_;  // per item: kNowhere, kInTheBar or the parent item
  std::vector<std::int32_t> itemDeclaration_;
  std::vector<std::int32_t> pendingBar_, bar_;
  std::vector<std::int32_t> pendingPopup_;
  gx::PopupMenu popup_;
};

}  // namespace gxbasic
