#pragma once
// The window, editor, menu, dialog and clipboard operations of a program, each a function of
// the library (library_window.cpp). The table says how each is written and what it takes, for
// the compiler, and names its library row; WindowProgram runs them.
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
  // One letter per parameter, as the library row takes them: 'L' Long, 'S' String.
  const char* params;
  int menuItems;  // how many of the first parameters are menu items (Longs at run time)
  int required;   // the parameters after these may be left out: "" or 0 stand in
  char result;    // 'L', 'S' or 0 for none
  UiFunction function;
  const char* library;  // the library row's name: with a '.', so no program name meets it
};

const UiSignature& UiSignatureOf(UiFunction function);
// Null when object.member (object "" for a plain built-in) has no form of that use.
const UiSignature* FindUiSignature(const std::string& object, const std::string& member, UiUse use);

}  // namespace gxbasic
