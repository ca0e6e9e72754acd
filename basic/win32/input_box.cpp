/*
 * Shows a modal box with a prompt, one line of editable text and OK and Cancel, and hands back
 * what was typed. RunInputBox builds the dialog template in memory, so no resource is needed, and
 * passes a BoxState through the dialog's creation parameter. InputBoxProc fills the edit control
 * from that state and writes the text back to it on OK. The caller's answer changes only when OK
 * ended the dialog.
 */
#include "basic/win32/input_box.h"

#include <cstdint>
#include <vector>

namespace gxbasic {
namespace {

// The prompt is a static text without an id of its own, as in a message box.
constexpr WORD kPromptId = 0xFFFF;
// Must differ from IDOK and IDCANCEL, since InputBoxProc tells the controls apart by id.
constexpr WORD kTextId = 101;
// Predefined window classes in a dialog template, by ordinal.
constexpr WORD kButtonClass = 0x0080, kEditClass = 0x0081, kStaticClass = 0x0082;

// A DLGTEMPLATE with its items, laid out in WORDs as DialogBoxIndirectParam reads them.
class DialogTemplate {
 public:
  // items must equal the number of Item calls that follow, because Windows reads that many entries
  // after the header.
  DialogTemplate(const std::string& title, short width, short height, WORD items) {
    Align(4);
    DLGTEMPLATE header{};
    header.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    header.cdit = items;
    header.cx = width;
    header.cy = height;
    Raw(&header, sizeof header);
    Word(0);  // no menu
    Word(0);  // the standard dialog class
    Text(title);
    Word(8);  // the font size and name DS_SETFONT asks for
    Text("MS Shell Dlg");
  }

  // Each entry has to start on a DWORD boundary. With a three-letter title the header part takes
  // 29 WORDs, or 58 bytes, so Align adds one WORD to reach 60.
  void Item(WORD windowClass, WORD id, DWORD style, short x, short y, short cx, short cy,
            const std::string& text) {
    Align(4);
    DLGITEMTEMPLATE item{};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    Raw(&item, sizeof item);
    // Marks the next WORD as a class ordinal instead of the start of a class name.
    Word(0xFFFF);
    Word(windowClass);
    Text(text);
    Word(0);  // no creation data
  }

  // The pointer leads into words_, so take it after the last Item; a later one may move the
  // storage.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD value) { words_.push_back(value); }
  // Copies whole WORDs, so bytes must be even; both template structures are 18 bytes, giving 9
  // WORDs.
  void Raw(const void* data, std::size_t bytes) {
    const WORD* begin = static_cast<const WORD*>(data);
    words_.insert(words_.end(), begin, begin + bytes / sizeof(WORD));
  }
  // Text as UTF-16 from the ANSI code page, ending in 0.
  void Text(const std::string& text) {
    // The first call measures and the second converts. Empty text gives length 0, leaving just the
    // terminator.
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::vector<wchar_t> wide(std::size_t(length > 0 ? length : 0));
    if (length > 0)
      MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), length);
    for (wchar_t c : wide) Word(WORD(c));
    Word(0);
  }
  void Align(std::size_t bytes) {
    while ((words_.size() * sizeof(WORD)) % bytes != 0) Word(0);
  }

  std::vector<WORD> words_;
};

// Points at strings that outlive the dialog, since the modal call returns after it has closed.
struct BoxState {
  const std::string* initialText;
  std::string* answer;
};

INT_PTR CALLBACK InputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Later messages do not carry this pointer, so it is kept in the dialog for the OK branch.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      const BoxState* state = reinterpret_cast<const BoxState*>(lParam);
      HWND text = GetDlgItem(dialog, kTextId);
      SetWindowTextA(text, state->initialText->c_str());
      // Selects the whole text, so typing replaces it.
      SendMessageA(text, EM_SETSEL, 0, -1);
      SetFocus(text);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        BoxState* state = reinterpret_cast<BoxState*>(GetWindowLongPtrA(dialog, DWLP_USER));
        HWND text = GetDlgItem(dialog, kTextId);
        int length = GetWindowTextLengthA(text);
        // One byte more for the terminator that GetWindowTextA writes; the resize below drops it.
        std::string typed(std::size_t(length) + 1, '\0');
        int got = GetWindowTextA(text, typed.data(), length + 1);
        typed.resize(std::size_t(got > 0 ? got : 0));
        *state->answer = typed;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default:
      break;
  }
  // FALSE leaves the message to the standard dialog handling.
  return FALSE;
}

}  // namespace

bool RunInputBox(HWND owner, const std::string& title, const std::string& prompt,
                 const std::string& initialText, std::string& answer) {
  DialogTemplate box(title, 240, 92, 4);
  box.Item(kStaticClass, kPromptId, SS_LEFT, 7, 7, 226, 34, prompt);
  box.Item(kEditClass, kTextId, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 46, 226, 14, "");
  box.Item(kButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 129, 68, 50, 16, "OK");
  box.Item(kButtonClass, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 183, 68, 50, 16, "Cancel");
  std::string typed;
  BoxState state{&initialText, &typed};
  INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), box.Get(), owner,
                                           InputBoxProc, reinterpret_cast<LPARAM>(&state));
  // Covers Cancel and also a dialog that could not be created, which returns 0 or -1.
  if (result != IDOK) return false;
  answer = typed;
  return true;
}

}  // namespace gxbasic
