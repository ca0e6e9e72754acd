/*
 * Maps a written form such as object.member, together with how it is used, to the signature of one
 * operation, and maps an operation back to that signature. Both lookups read one constant table:
 * FindUiSignature scans it by name and use, while UiSignatureOf indexes it by the enum value. The
 * table's order is therefore part of its meaning, and a new operation needs its row at the same
 * position as its enumerator. Rows without a member name can be reached by the enum value alone.
 */
#include "basic/ui_functions.h"

#include <cstring>

namespace gxbasic {
namespace {

using F = UiFunction;
// Short names keep each row below on one line. In a Set row the assigned value is the last
// parameter and there is no result: the row for menu.caption= takes "LS" with 1 and 2, so the
// first Long is the menu item, the String is the new caption, and both are required. In the row
// for openfilename, "SSSSL" with 0 and 2 means no menu items, two required Strings and three
// parameters that may be left out; 'S' is its result.
constexpr UiUse G = UiUse::Get, Z = UiUse::Set, C = UiUse::Call;

// In the order of UiFunction.
const UiSignature kSignatures[] = {
    {"window", "caption", G, "", 0, 0, 'S', F::WindowCaption, "window.caption"},
    {"window", "caption", Z, "S", 0, 1, 0, F::SetWindowCaption, "window.caption="},
    {"window", "left", G, "", 0, 0, 'L', F::WindowLeft, "window.left"},
    {"window", "top", G, "", 0, 0, 'L', F::WindowTop, "window.top"},
    {"window", "width", G, "", 0, 0, 'L', F::WindowWidth, "window.width"},
    {"window", "height", G, "", 0, 0, 'L', F::WindowHeight, "window.height"},
    {"window", "left", Z, "L", 0, 1, 0, F::SetWindowLeft, "window.left="},
    {"window", "top", Z, "L", 0, 1, 0, F::SetWindowTop, "window.top="},
    {"window", "width", Z, "L", 0, 1, 0, F::SetWindowWidth, "window.width="},
    {"window", "height", Z, "L", 0, 1, 0, F::SetWindowHeight, "window.height="},
    {"window", "move", C, "LLLL", 0, 4, 0, F::WindowMove, "window.move"},
    {"window", "font", Z, "S", 0, 1, 0, F::SetWindowFont, "window.font="},
    {"window", "show", C, "", 0, 0, 0, F::WindowShow, "window.show"},
    {"window", "close", C, "", 0, 0, 0, F::WindowClose, "window.close"},
    {"editor", "text", G, "", 0, 0, 'S', F::EditorText, "editor.text"},
    {"editor", "text", Z, "S", 0, 1, 0, F::SetEditorText, "editor.text="},
    {"editor", "clear", C, "", 0, 0, 0, F::EditorClear, "editor.clear"},
    {"editor", "linecount", G, "", 0, 0, 'L', F::EditorLineCount, "editor.linecount"},
    {"editor", "line", C, "L", 0, 1, 'S', F::EditorLine, "editor.line"},
    {"editor", "load", C, "S", 0, 1, 'L', F::EditorLoad, "editor.load"},
    {"editor", "save", C, "S", 0, 1, 'L', F::EditorSave, "editor.save"},
    {"editor", "readonly", G, "", 0, 0, 'L', F::EditorReadOnly, "editor.readonly"},
    {"editor", "readonly", Z, "L", 0, 1, 0, F::SetEditorReadOnly, "editor.readonly="},
    {"editor", "color", G, "", 0, 0, 'L', F::EditorColor, "editor.color"},
    {"editor", "color", Z, "L", 0, 1, 0, F::SetEditorColor, "editor.color="},
    {"editor", "setfont", C, "SL", 0, 2, 0, F::EditorSetFont, "editor.setfont"},
    {"editor", "sellength", G, "", 0, 0, 'L', F::EditorSelLength, "editor.sellength"},
    {"editor", "cut", C, "", 0, 0, 0, F::EditorCut, "editor.cut"},
    {"editor", "copy", C, "", 0, 0, 0, F::EditorCopy, "editor.copy"},
    {"editor", "paste", C, "", 0, 0, 0, F::EditorPaste, "editor.paste"},
    {"editor", "selectall", C, "", 0, 0, 0, F::EditorSelectAll, "editor.selectall"},
    {"editor", "deletekey", C, "", 0, 0, 0, F::EditorDeleteKey, "editor.deletekey"},
    {"editor", "canundo", G, "", 0, 0, 'L', F::EditorCanUndo, "editor.canundo"},
    {"editor", "undo", C, "", 0, 0, 0, F::EditorUndo, "editor.undo"},
    {"", "", C, "LL", 0, 2, 'L', F::MenuElement, "menu.element"},
    {"menu", "caption", G, "L", 1, 1, 'S', F::MenuCaption, "menu.caption"},
    {"menu", "caption", Z, "LS", 1, 2, 0, F::SetMenuCaption, "menu.caption="},
    {"menu", "enabled", G, "L", 1, 1, 'L', F::MenuEnabled, "menu.enabled"},
    {"menu", "enabled", Z, "LL", 1, 2, 0, F::SetMenuEnabled, "menu.enabled="},
    {"menu", "visible", G, "L", 1, 1, 'L', F::MenuVisible, "menu.visible"},
    {"menu", "visible", Z, "LL", 1, 2, 0, F::SetMenuVisible, "menu.visible="},
    {"menu", "checked", G, "L", 1, 1, 'L', F::MenuChecked, "menu.checked"},
    {"menu", "checked", Z, "LL", 1, 2, 0, F::SetMenuChecked, "menu.checked="},
    {"", "", C, "LL", 2, 2, 0, F::MenuAdd, "menu.add"},
    {"", "", C, "", 0, 0, 0, F::MenuBarBegin, "menubar.begin"},
    {"", "", C, "L", 1, 1, 0, F::MenuBarAdd, "menubar.add"},
    {"", "", C, "", 0, 0, 0, F::MenuBarEnd, "menubar.end"},
    {"", "", C, "", 0, 0, 0, F::PopupBegin, "popup.begin"},
    {"", "", C, "L", 1, 1, 0, F::PopupAdd, "popup.add"},
    {"", "", C, "", 0, 0, 0, F::PopupEnd, "popup.end"},
    {"", "openfilename", C, "SSSSL", 0, 2, 'S', F::OpenFileName, "desktop.openfilename"},
    {"", "savefilename", C, "SSSSL", 0, 2, 'S', F::SaveFileName, "desktop.savefilename"},
    {"", "confirm", C, "SS", 0, 1, 'L', F::Confirm, "desktop.confirm"},
    {"", "clipboardhastext", C, "", 0, 0, 'L', F::ClipboardHasText, "desktop.clipboardhastext"},
    {"", "clipboard", C, "", 0, 0, 'S', F::Clipboard, "desktop.clipboard"},
    {"", "setclipboard", C, "S", 0, 1, 0, F::SetClipboard, "desktop.setclipboard"},
};
// This catches a missing or surplus row but not two rows that changed places; then UiSignatureOf
// would return the signature of another operation.
static_assert(sizeof kSignatures / sizeof kSignatures[0] == std::size_t(UiFunction::Count),
              "one signature per operation");

}  // namespace

// The enum value is the row index: SetWindowCaption is 1 and gives the second row. There is no
// range check, so function must be a real operation and not Count. The reference stays valid as
// long as the program runs.
const UiSignature& UiSignatureOf(UiFunction function) { return kSignatures[std::size_t(function)]; }

// The comparison is exact, so object and member must already be in lower case. The use is part of
// the key because window.left has one row for reading and another for assigning.
const UiSignature* FindUiSignature(const std::string& object, const std::string& member,
                                   UiUse use) {
  // Several rows, such as menu.element and popup.begin, have both names empty. Without this test
  // an empty object and member used as a Call would match the first of them.
  if (member.empty()) return nullptr;
  // Named rows differ in object, member or use, so at most one can match and their order does not
  // affect the result.
  for (const UiSignature& signature : kSignatures) {
    if (signature.use == use && object == signature.object && member == signature.member)
      return &signature;
  }
  // Reached also when the name exists but not with this use: editor.line has just a Call row, so
  // looking it up as Get gives null.
  return nullptr;
}

}  // namespace gxbasic
