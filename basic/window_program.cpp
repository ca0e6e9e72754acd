/*
 * Carries out a compiled program's window, editor, menu, dialog and clipboard operations on the
 * runtime's desktop, and sends clicks and close requests back to the program's event Subs. The
 * constructor makes the menu items and hooks the events; Run then hands each operation to its
 * group. An item goes by its number, under which parallel vectors keep the item, its place and its
 * declaration. Bars and popups are gathered step by step and reach the runtime only with the last
 * step.
 */
#include "basic/window_program.h"

#include <algorithm>

#include "basic/runtime_error.h"

namespace gxbasic {
namespace {

// Window sizes and places as Windows keeps them: 16-bit coordinates.
constexpr std::int32_t kLeastCoordinate = -32768, kMostCoordinate = 32767;

// Gives an empty string for a value within the limits, both included, and otherwise the message to
// raise. Sizes pass 0 as least, so a Width of -1 is refused while a Left of -1 passes.
std::string OutsideCoordinates(const char* what, std::int32_t value, std::int32_t least) {
  if (value >= least && value <= kMostCoordinate) return std::string();
  return std::string("Window.") + what + " " + std::to_string(value) + " is outside " +
         std::to_string(least) + " To " + std::to_string(kMostCoordinate);
}

}  // namespace

WindowProgram::WindowProgram(const CompiledProgram& program, gx::Runtime& desktop,
                             EventRunner& events)
    : program_(program), desktop_(desktop), events_(events) {
  // An item's number is its position in items_, counted through the declarations in order: an
  // array of three declared first takes 0 to 2, and the next declaration starts at 3.
  // MenuInfo::firstItem has to agree with this count, since ItemName and MenuElement compute with
  // it.
  for (std::size_t d = 0; d < program_.menus.size(); ++d) {
    const MenuInfo& menu = program_.menus[d];
    for (std::int32_t k = 0; k < menu.count; ++k) {
      auto item = std::make_unique<gx::MenuItem>(menu.caption);
      if (menu.clickProcedure >= 0) {
        int procedure = menu.clickProcedure;
        bool isArray = menu.isArray;
        std::uint32_t index = std::uint32_t(menu.low + k);
        // The handler keeps this, so an item must not be clicked once the WindowProgram is gone.
        // An array's Sub gets the element's index, not its offset: low 1 and k 1 give 2.
        item->SetOnClick([this, procedure, isArray, index](gx::MenuItem&) {
          events_.RunEvent(procedure, isArray ? &index : nullptr);
        });
      }
      items_.push_back(std::move(item));
      places_.push_back(kNowhere);
      itemDeclaration_.push_back(std::int32_t(d));
    }
  }
  if (program_.popupOpenProcedure >= 0) {
    int procedure = program_.popupOpenProcedure;
    popup_.onOpen = [this, procedure] { events_.RunEvent(procedure, nullptr); };
  }
  int closing = program_.windowCloseProcedure;
  // With a close Sub the request only runs it, and the window stays open unless the Sub hides it
  // or ends the program. Without one, closing hides the window, which lets WindowShow return.
  desktop_.MainWindow().SetCloseHandler([this, closing] {
    if (closing >= 0)
      events_.RunEvent(closing, nullptr);
    else
      desktop_.MainWindow().Hide();
  });
}

// This body runs before items_ and popup_ are destroyed, so the runtime lets go of its pointers
// while they are still valid. The close handler goes too, because it holds this.
WindowProgram::~WindowProgram() {
  // The items go with the program; the runtime's window and editor may outlive it.
  desktop_.MainWindow().SetCloseHandler(nullptr);
  if (!bar_.empty()) desktop_.MainWindow().SetMenuBar({});
  if (!popup_.items.empty()) desktop_.TheEditor().SetPopupMenu(nullptr);
}

// For an array element the name has the index the program writes: low 1, firstItem 3 and id 4 give
// 1 + (4 - 3), hence (2). The id is not checked here, so Item must have accepted it before.
std::string WindowProgram::ItemName(std::int32_t id) const {
  const MenuInfo& menu = program_.menus[std::size_t(itemDeclaration_[std::size_t(id)])];
  if (!menu.isArray) return menu.name;
  return menu.name + "(" + std::to_string(menu.low + (id - menu.firstItem)) + ")";
}

gx::MenuItem& WindowProgram::Item(std::int32_t id) {
  if (id < 0 || std::size_t(id) >= items_.size())
    RaiseFatalError("damaged bytecode: menu item " + std::to_string(id) + " does not exist");
  return *items_[std::size_t(id)];
}

// The group is picked by comparing enum values, so the order in UiFunction matters: WindowClose,
// EditorUndo and PopupEnd must stay last in their groups, and a new operation has to stand among
// its own kind.
void WindowProgram::Run(UiFunction function, UiOperands& operands) {
  if (function <= UiFunction::WindowClose)
    RunWindow(function, operands);
  else if (function <= UiFunction::EditorUndo)
    RunEditor(function, operands);
  else if (function <= UiFunction::PopupEnd)
    RunMenus(function, operands);
  else
    RunDialogs(function, operands);
}

void WindowProgram::RunWindow(UiFunction function, UiOperands& operands) {
  gx::Window& window = desktop_.MainWindow();
  // All four bounds are read first, so an operation that sets one passes the other three on
  // unchanged. Cases that change bounds break to the check below; the others return.
  std::int32_t left = window.Left(), top = window.Top(), width = window.Width(),
               height = window.Height();
  switch (function) {
    case UiFunction::WindowCaption:
      operands.SetString(window.Caption());
      return;
    case UiFunction::SetWindowCaption:
      window.SetCaption(operands.String(0));
      return;
    case UiFunction::WindowLeft:
      operands.SetLong(left);
      return;
    case UiFunction::WindowTop:
      operands.SetLong(top);
      return;
    case UiFunction::WindowWidth:
      operands.SetLong(width);
      return;
    case UiFunction::WindowHeight:
      operands.SetLong(height);
      return;
    case UiFunction::SetWindowLeft:
      left = operands.Long(0);
      break;
    case UiFunction::SetWindowTop:
      top = operands.Long(0);
      break;
    case UiFunction::SetWindowWidth:
      width = operands.Long(0);
      break;
    case UiFunction::SetWindowHeight:
      height = operands.Long(0);
      break;
    case UiFunction::WindowMove:
      left = operands.Long(0);
      top = operands.Long(1);
      width = operands.Long(2);
      height = operands.Long(3);
      break;
    case UiFunction::SetWindowFont:
      window.SetFontName(operands.String(0));
      return;
    case UiFunction::WindowShow:
      // Does not return until the window is hidden; menu clicks and close requests run their Subs
      // inside this call.
      window.ShowModal();
      return;
    case UiFunction::WindowClose:
      window.Hide();
      return;
    default:
      RaiseFatalError("damaged bytecode: no such window operation");
  }
  // The first number refused is reported before SetBounds, so a refused move changes nothing. Each
  // is checked alone: Left 1 with Width 32767 passes.
  for (const std::string& refused :
       {OutsideCoordinates("Left", left, kLeastCoordinate),
        OutsideCoordinates("Top", top, kLeastCoordinate), OutsideCoordinates("Width", width, 0),
        OutsideCoordinates("Height", height, 0)}) {
    if (!refused.empty()) RaiseError(ErrorNumber::InvalidArgument, refused);
  }
  window.SetBounds(left, top, width, height);
}

void WindowProgram::RunEditor(UiFunction function, UiOperands& operands) {
  gx::Editor& editor = desktop_.TheEditor();
  switch (function) {
    case UiFunction::EditorText:
      operands.SetString(editor.Text());
      break;
    case UiFunction::SetEditorText:
      editor.SetText(operands.String(0));
      break;
    case UiFunction::EditorClear:
      editor.Clear();
      break;
    case UiFunction::EditorLineCount:
      operands.SetLong(editor.LineCount());
      break;
    case UiFunction::EditorLine: {
      // Lines count from 0, and a number outside the text gives an empty string, not an error.
      std::int32_t index = operands.Long(0);
      operands.SetString(index < 0 || index >= editor.LineCount() ? std::string()
                                                                  : editor.Line(index));
      break;
    }
    case UiFunction::EditorLoad:
      operands.SetTruth(editor.LoadFromFile(operands.String(0)));
      break;
    case UiFunction::EditorSave:
      operands.SetTruth(editor.SaveToFile(operands.String(0)));
      break;
    case UiFunction::EditorReadOnly:
      operands.SetTruth(editor.ReadOnly());
      break;
    case UiFunction::SetEditorReadOnly:
      editor.SetReadOnly(operands.Long(0) != 0);
      break;
    case UiFunction::EditorColor:
      operands.SetLong(editor.Color());
      break;
    case UiFunction::SetEditorColor:
      editor.SetColor(operands.Long(0));
      break;
    case UiFunction::EditorSetFont:
      if (operands.Long(0) < 1 || operands.Long(0) > 1000)
        RaiseError(
            ErrorNumber::InvalidArgument,
            "Editor.SetFont size " + std::to_string(operands.Long(0)) + " is outside 1 To 1000");
      // Long and String operands are numbered separately, so the name and the size are both number
      // 0 of their kind.
      editor.SetFont(operands.String(0), operands.Long(0));
      break;
    case UiFunction::EditorSelLength:
      operands.SetLong(editor.SelectionLength());
      break;
    case UiFunction::EditorCut:
      editor.Cut();
      break;
    case UiFunction::EditorCopy:
      editor.Copy();
      break;
    case UiFunction::EditorPaste:
      editor.Paste();
      break;
    case UiFunction::EditorSelectAll:
      editor.SelectAll();
      break;
    case UiFunction::EditorDeleteKey:
      editor.DeleteKey();
      break;
    case UiFunction::EditorCanUndo:
      operands.SetTruth(editor.CanUndo());
      break;
    case UiFunction::EditorUndo:
      editor.Undo();
      break;
    default:
      RaiseFatalError("damaged bytecode: no such editor operation");
  }
}

// Refusals come before the first change, so places_ and the runtime's own menu tree stay in step.
void WindowProgram::AddUnder(std::int32_t parent, std::int32_t item) {
  gx::MenuItem& parentItem = Item(parent);
  gx::MenuItem& child = Item(item);
  // Walking up from the parent meets the item when the item holds the parent already.
  for (int at = parent; at >= 0; at = places_[std::size_t(at)]) {
    // After MenuAdd a, b, the call MenuAdd b, a starts at b, climbs to a and is refused here.
    // kNowhere and kInTheBar are both negative and end the climb.
    if (at == item)
      RaiseError(ErrorNumber::InvalidArgument,
                 "MenuAdd: " + ItemName(item) + " cannot hold itself");
  }
  if (places_[std::size_t(item)] != kNowhere) {
    RaiseError(ErrorNumber::InvalidArgument,
               "MenuAdd: " + ItemName(item) + " is already in " +
                   (places_[std::size_t(item)] == kInTheBar
                        ? std::string("the menu bar")
                        : "the menu " + ItemName(places_[std::size_t(item)])));
  }
  places_[std::size_t(item)] = parent;
  parentItem.Add(child);
  // A bar already shown follows its new sub-items.
  if (!bar_.empty()) {
    std::vector<gx::MenuItem*> entries;
    for (std::int32_t id : bar_) entries.push_back(items_[std::size_t(id)].get());
    desktop_.MainWindow().SetMenuBar(entries);
  }
}

void WindowProgram::RunMenus(UiFunction function, UiOperands& operands) {
  // Turns an array index into an item number. It is handled apart because its operand 0 is a
  // declaration, not an item.
  if (function == UiFunction::MenuElement) {
    std::int32_t declaration = operands.Long(0), index = operands.Long(1);
    if (declaration < 0 || std::size_t(declaration) >= program_.menus.size())
      RaiseFatalError("damaged bytecode: no such menu");
    const MenuInfo& menu = program_.menus[std::size_t(declaration)];
    // Computed in 64 bits because index minus low can leave the 32-bit range. With low 1 and count
    // 2, index 3 gives offset 2 and is refused as outside 1 To 2.
    std::int64_t offset = std::int64_t(index) - menu.low;
    if (offset < 0 || offset >= menu.count) {
      RaiseError(ErrorNumber::IndexOutOfBounds,
                 "index " + std::to_string(index) + " is outside the bounds of " + menu.name +
                     " (" + std::to_string(menu.low) + " To " +
                     std::to_string(std::int64_t(menu.low) + menu.count - 1) + ")");
    }
    operands.SetLong(menu.firstItem + std::int32_t(offset));
    return;
  }
  switch (function) {
    case UiFunction::MenuAdd:
      AddUnder(operands.Long(0), operands.Long(1));
      return;
    case UiFunction::MenuBarBegin:
      // The new bar gathers in pendingBar_ until MenuBarEnd, so a refused item leaves the shown
      // bar as it was.
      pendingBar_.clear();
      return;
    case UiFunction::MenuBarAdd: {
      std::int32_t id = operands.Long(0);
      Item(id);
      int place = places_[std::size_t(id)];
      // Only a parent menu is refused: an item of the present bar may be named again, as the new
      // bar replaces the old.
      if (place >= 0)
        RaiseError(ErrorNumber::InvalidArgument,
                   "MenuBar: " + ItemName(id) + " is already in the menu " + ItemName(place));
      if (std::find(pendingBar_.begin(), pendingBar_.end(), id) != pendingBar_.end())
        RaiseError(ErrorNumber::InvalidArgument, "MenuBar: " + ItemName(id) + " is named twice");
      pendingBar_.push_back(id);
      return;
    }
    case UiFunction::MenuBarEnd: {
      // Old entries are released before the new ones are marked. The other way round, an item in
      // both bars would end as kNowhere and could then be added under a menu.
      for (std::int32_t id : bar_) places_[std::size_t(id)] = kNowhere;
      bar_ = pendingBar_;
      std::vector<gx::MenuItem*> entries;
      for (std::int32_t id : bar_) {
        places_[std::size_t(id)] = kInTheBar;
        entries.push_back(items_[std::size_t(id)].get());
      }
      desktop_.MainWindow().SetMenuBar(entries);
      return;
    }
    case UiFunction::PopupBegin:
      pendingPopup_.clear();
      return;
    case UiFunction::PopupAdd: {
      std::int32_t id = operands.Long(0);
      // The popup leaves places_ alone, so an item may stand in the popup and in a menu at once.
      Item(id);
      if (std::find(pendingPopup_.begin(), pendingPopup_.end(), id) != pendingPopup_.end())
        RaiseError(ErrorNumber::InvalidArgument, "PopupMenu: " + ItemName(id) + " is named twice");
      pendingPopup_.push_back(id);
      return;
    }
    case UiFunction::PopupEnd:
      popup_.items.clear();
      for (std::int32_t id : pendingPopup_) popup_.Add(*items_[std::size_t(id)]);
      desktop_.TheEditor().SetPopupMenu(popup_.items.empty() ? nullptr : &popup_);
      return;
    default:
      break;
  }
  // From here operand 0 is the item, so a setter's new value is Long 1, or String 0 for a caption.
  gx::MenuItem* item = &Item(operands.Long(0));
  switch (function) {
    case UiFunction::MenuCaption:
      operands.SetString(item->Caption());
      break;
    case UiFunction::SetMenuCaption:
      item->SetCaption(operands.String(0));
      break;
    case UiFunction::MenuEnabled:
      operands.SetTruth(item->Enabled());
      break;
    case UiFunction::SetMenuEnabled:
      item->SetEnabled(operands.Long(1) != 0);
      break;
    case UiFunction::MenuVisible:
      operands.SetTruth(item->Visible());
      break;
    case UiFunction::SetMenuVisible:
      item->SetVisible(operands.Long(1) != 0);
      break;
    case UiFunction::MenuChecked:
      // Read back as the number that was set, such as 7, unlike Enabled and Visible, which give -1
      // or 0.
      operands.SetLong(item->Checked());
      break;
    case UiFunction::SetMenuChecked:
      item->SetChecked(operands.Long(1));
      break;
    default:
      RaiseFatalError("damaged bytecode: no such menu operation");
  }
}

void WindowProgram::RunDialogs(UiFunction function, UiOperands& operands) {
  switch (function) {
    case UiFunction::OpenFileName:
    case UiFunction::SaveFileName: {
      gx::FileDialog dialog;
      dialog.title = operands.String(0);
      dialog.filter = operands.String(1);
      dialog.initialDir = operands.String(2);
      dialog.fileName = operands.String(3);
      dialog.filterIndex = operands.Long(0) < 1 ? 1 : operands.Long(0);
      bool chosen = function == UiFunction::OpenFileName ? desktop_.RunOpenDialog(dialog)
                                                         : desktop_.RunSaveDialog(dialog);
      // fileName goes in as the suggestion and may still hold it after a cancel, so the result
      // depends on chosen.
      operands.SetString(chosen ? dialog.fileName : std::string());
      break;
    }
    case UiFunction::Confirm:
      operands.SetTruth(desktop_.AskYesNo(
          operands.String(0), operands.String(1).empty() ? program_.title : operands.String(1)));
      break;
    case UiFunction::ClipboardHasText:
      operands.SetTruth(desktop_.ClipboardHasText());
      break;
    case UiFunction::Clipboard:
      operands.SetString(desktop_.ReadClipboardText());
      break;
    case UiFunction::SetClipboard:
      desktop_.WriteClipboardText(operands.String(0));
      break;
    default:
      RaiseFatalError("damaged bytecode: no such dialog operation");
  }
}

}  // namespace gxbasic
