#include "basic/ui_functions.h"

#include <cstring>

namespace gxbasic {
namespace {

using F = UiFunction;
constexpr UiUse G = UiUse::Get, Z = UiUse::Set, C = UiUse::Call;

// In the order of UiFunction.
const UiSignature kSignatures[] = {
    {"window", "caption", G, "", 0, 'S', F::WindowCaption},
    {"window", "caption", Z, "S", 1, 0, F::SetWindowCaption},
    {"window", "left", G, "", 0, 'L', F::WindowLeft},
    {"window", "top", G, "", 0, 'L', F::WindowTop},
    {"window", "width", G, "", 0, 'L', F::WindowWidth},
    {"window", "height", G, "", 0, 'L', F::WindowHeight},
    {"window", "left", Z, "L", 1, 0, F::SetWindowLeft},
    {"window", "top", Z, "L", 1, 0, F::SetWindowTop},
    {"window", "width", Z, "L", 1, 0, F::SetWindowWidth},
    {"window", "height", Z, "L", 1, 0, F::SetWindowHeight},
    {"window", "move", C, "LLLL", 4, 0, F::WindowMove},
    {"window", "font", Z, "S", 1, 0, F::SetWindowFont},
    {"window", "show", C, "", 0, 0, F::WindowShow},
    {"window", "close", C, "", 0, 0, F::WindowClose},
    {"editor", "text", G, "", 0, 'S', F::EditorText},
    {"editor", "text", Z, "S", 1, 0, F::SetEditorText},
    {"editor", "clear", C, "", 0, 0, F::EditorClear},
    {"editor", "linecount", G, "", 0, 'L', F::EditorLineCount},
    {"editor", "line", C, "L", 1, 'S', F::EditorLine},
    {"editor", "load", C, "S", 1, 'L', F::EditorLoad},
    {"editor", "save", C, "S", 1, 'L', F::EditorSave},
    {"editor", "readonly", G, "", 0, 'L', F::EditorReadOnly},
    {"editor", "readonly", Z, "L", 1, 0, F::SetEditorReadOnly},
    {"editor", "color", G, "", 0, 'L', F::EditorColor},
    {"editor", "color", Z, "L", 1, 0, F::SetEditorColor},
    {"editor", "setfont", C, "SL", 2, 0, F::EditorSetFont},
    {"editor", "sellength", G, "", 0, 'L', F::EditorSelLength},
    {"editor", "cut", C, "", 0, 0, F::EditorCut},
    {"editor", "copy", C, "", 0, 0, F::EditorCopy},
    {"editor", "paste", C, "", 0, 0, F::EditorPaste},
    {"editor", "selectall", C, "", 0, 0, F::EditorSelectAll},
    {"editor", "deletekey", C, "", 0, 0, F::EditorDeleteKey},
    {"editor", "canundo", G, "", 0, 'L', F::EditorCanUndo},
    {"editor", "undo", C, "", 0, 0, F::EditorUndo},
    {"", "", C, "LL", 2, 'L', F::MenuElement},  // declaration, index: never written
    {"menu", "caption", G, "M", 1, 'S', F::MenuCaption},
    {"menu", "caption", Z, "MS", 2, 0, F::SetMenuCaption},
    {"menu", "enabled", G, "M", 1, 'L', F::MenuEnabled},
    {"menu", "enabled", Z, "ML", 2, 0, F::SetMenuEnabled},
    {"menu", "visible", G, "M", 1, 'L', F::MenuVisible},
    {"menu", "visible", Z, "ML", 2, 0, F::SetMenuVisible},
    {"menu", "checked", G, "M", 1, 'L', F::MenuChecked},
    {"menu", "checked", Z, "ML", 2, 0, F::SetMenuChecked},
    {"", "", C, "MM", 2, 0, F::MenuAdd},  // MenuAdd parent, items...: one each
    {"", "", C, "", 0, 0, F::MenuBarBegin},
    {"", "", C, "M", 1, 0, F::MenuBarAdd},
    {"", "", C, "", 0, 0, F::MenuBarEnd},
    {"", "", C, "", 0, 0, F::PopupBegin},
    {"", "", C, "M", 1, 0, F::PopupAdd},
    {"", "", C, "", 0, 0, F::PopupEnd},
    {"", "openfilename", C, "SSSSL", 2, 'S', F::OpenFileName},
    {"", "savefilename", C, "SSSSL", 2, 'S', F::SaveFileName},
    {"", "confirm", C, "SS", 1, 'L', F::Confirm},
    {"", "clipboardhastext", C, "", 0, 'L', F::ClipboardHasText},
    {"", "clipboard", C, "", 0, 'S', F::Clipboard},
    {"", "setclipboard", C, "S", 1, 0, F::SetClipboard},
};
static_assert(sizeof kSignatures / sizeof kSignatures[0] == std::size_t(UiFunction::Count),
              "one signature per operation");

}  // namespace

const UiSignature& UiSignatureOf(UiFunction function) { return kSignatures[std::size_t(function)]; }

int UiNumberParameters(const UiSignature& signature) {
  int count = 0;
  for (const char* p = signature.params; *p; ++p) count += *p != 'S';
  return count;
}

int UiStringParameters(const UiSignature& signature) {
  int count = 0;
  for (const char* p = signature.params; *p; ++p) count += *p == 'S';
  return count;
}

const UiSignature* FindUiSignature(const std::string& object, const std::string& member,
                                   UiUse use) {
  if (member.empty()) return nullptr;
  for (const UiSignature& signature : kSignatures) {
    if (signature.use == use && object == signature.object && member == signature.member)
      return &signature;
  }
  return nullptr;
}

}  // namespace gxbasic
