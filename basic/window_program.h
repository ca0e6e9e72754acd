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
#include "basic/ui_functions.h"
#include "runtime/component/runtime.h"

namespace gxbasic {

// The operands of one Ui instruction: the result slots and the parameters after them.
class UiOperands {
 public:
  // numbers points at 8-byte slots whose low 4 bytes hold a Long.
  UiOperands(void* numbers, std::string* strings)
      : numbers_(static_cast<unsigned char*>(numbers)), strings_(strings) {}
  std::int32_t Long(int i) const;  // the i-th Long (or menu item) parameter
  const std::string& String(int i) const { return strings_[1 + i]; }
  void SetLong(std::int32_t value);
  void SetTruth(bool value) { SetLong(value ? -1 : 0); }
  void SetString(std::string value) { strings_[0] = std::move(value); }

 private:
  unsigned char* numbers_;
  std::string* strings_;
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

  // Runs one operation; a refusal comes back as the text of a runtime error ("" when done).
  std::string Run(UiFunction function, UiOperands& operands);

  gx::Runtime& Desktop() { return desktop_; }

 private:
  // Where an item stands: nowhere, in the menu bar, or under another item.
  static constexpr int kNowhere = -1;
  static constexpr int kInTheBar = -2;

  std::string RunWindow(UiFunction function, UiOperands& operands);
  std::string RunEditor(UiFunction function, UiOperands& operands);
  std::string RunMenus(UiFunction function, UiOperands& operands);
  std::string RunDialogs(UiFunction function, UiOperands& operands);
  // Null (and the error text) when the number is no item of the program.
  gx::MenuItem* Item(std::int32_t id, std::string& error);
  std::string ItemName(std::int32_t id) const;
  std::string AddUnder(std::int32_t parent, std::int32_t item);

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
