#pragma once
// The window, editor, menu, dialog and clipboard operations of a program: one instruction (Ui)
// runs any of them by number. The table says how each is written and what it takes, for the
// compiler; the machine runs them through WindowProgram.
#include <cstdint>
#include <string>

namespace gxbasic {

enum class UiFunction : std::int32_t {
  WindowCaption,
  SetWindowCaption,
  WindowLeft,
  WindowTop,
  WindowWidth,
  WindowHeight,
  SetWindowLeft,
  SetWindowTop,
  SetWindowWidth,
  SetWindowHeight,
  WindowMove,
  SetWindowFont,
  WindowShow,
  WindowClose,
  EditorText,
  SetEditorText,
  EditorClear,
  EditorLineCount,
  EditorLine,
  EditorLoad,
  EditorSave,
  EditorReadOnly,
  SetEditorReadOnly,
  EditorColor,
  SetEditorColor,
  EditorSetFont,
  EditorSelLength,
  EditorCut,
  EditorCopy,
  EditorPaste,
  EditorSelectAll,
  EditorDeleteKey,
  EditorCanUndo,
  EditorUndo,
  MenuElement,
  MenuCaption,
  SetMenuCaption,
  MenuEnabled,
  SetMenuEnabled,
  MenuVisible,
  SetMenuVisible,
  MenuChecked,
  SetMenuChecked,
  MenuAdd,
  MenuBarBegin,
  MenuBarAdd,
  MenuBarEnd,
  PopupBegin,
  PopupAdd,
  PopupEnd,
  OpenFileName,
  SaveFileName,
  Confirm,
  ClipboardHasText,
  Clipboard,
  SetClipboard,
  Count
};

enum class UiUse { Get, Set, Call };

struct UiSignature {
  const char* object;  // "window", "editor", "menu" (the item is the first parameter) or ""
  const char* member;  // lower case, as written after the '.' (or the built-in's name)
  UiUse use;
  // One letter per parameter: 'L' Long, 'S' String, 'M' a menu item (a Long at run time).
  const char* params;
  int required;  // the parameters after these may be left out: "" or 0 stand in
  char result;   // 'L', 'S' or 0 for none
  UiFunction function;
};

// The operand layout of Ui a=function b=N base c=S base: the result in N[b] or S[c], the Long
// parameters from N[b + 1] on, the String parameters from S[c + 1] on, each in order.
const UiSignature& UiSignatureOf(UiFunction function);
// Null when object.member (object "" for a plain built-in) has no form of that use.
const UiSignature* FindUiSignature(const std::string& object, const std::string& member, UiUse use);
// How many Long (menu items included) and String parameters an operation takes.
int UiNumberParameters(const UiSignature& signature);
int UiStringParameters(const UiSignature& signature);

}  // namespace gxbasic
