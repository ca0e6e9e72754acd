#include "runtime/win32/rich_editor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/host/text_file.h"
#include "runtime/win32/guarded_call.h"
#include "runtime/win32/menu_bar.h"

namespace gxwin {
namespace {

const char kEditorProperty[] = "gx.RichEditor";

// Msftedit's class where it exists, else the older RichEdit 2.0 one.
const char* RichEditClass() {
  static const char* className = [] {
    if (LoadLibraryA("Msftedit.dll")) return "RICHEDIT50W";
    if (LoadLibraryA("Riched20.dll")) return "RichEdit20A";
    return "EDIT";
  }();
  return className;
}

}  // namespace

RichEditor::RichEditor(HWND parent) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                ES_AUTOHSCROLL | ES_NOHIDESEL | ES_DISABLENOSCROLL;
  control_ = CreateWindowExA(WS_EX_CLIENTEDGE, RichEditClass(), "", style, 0, 0, 100, 100, parent,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!control_) return;
  ::SendMessageA(control_, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
  // A null target device turns word wrap off.
  ::SendMessageA(control_, EM_SETTARGETDEVICE, 0, 1);
  SetPropA(control_, kEditorProperty, this);
  controlProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RichEditor::SubclassProc)));
  ApplyCharFormat();
}

RichEditor::~RichEditor() {
  if (control_ && IsWindow(control_)) {
    SetWindowLongPtrA(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProc_));
    RemovePropA(control_, kEditorProperty);
  }
}

LRESULT CALLBACK RichEditor::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* editor = static_cast<RichEditor*>(GetPropA(window, kEditorProperty));
  if (!editor) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_CONTEXTMENU && editor->popup_) {
    int x = static_cast<short>(LOWORD(lParam));
    int y = static_cast<short>(HIWORD(lParam));
    GuardedCall([&] { editor->ShowPopup(x, y); });
    return 0;
  }
  return CallWindowProcA(editor->controlProc_, window, message, wParam, lParam);
}

void RichEditor::ShowPopup(int x, int y) {
  if (popup_->onOpen) popup_->onOpen();
  if (x == -1 && y == -1) {
    // Opened from the keyboard: show it at the control's corner.
    POINT corner{4, 4};
    ClientToScreen(control_, &corner);
    x = corner.x;
    y = corner.y;
  }
  HMENU menu = CreatePopupMenu();
  std::vector<gx::MenuItem*> shown;
  for (gx::MenuItem* item : popup_->items) {
    if (!item->Visible()) continue;
    if (IsSeparatorCaption(item->Caption())) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    shown.push_back(item);
    AppendMenuA(menu, MF_STRING | MenuStateFlags(*item), shown.size(), item->Caption().c_str());
  }
  UINT chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, 0, GetParent(control_), nullptr));
  DestroyMenu(menu);
  if (chosen >= 1 && chosen <= shown.size()) shown[chosen - 1]->Click();
}

void RichEditor::ApplyCharFormat() {
  CHARFORMAT2A format;
  std::memset(&format, 0, sizeof format);
  format.cbSize = sizeof format;
  // Every style bit is set, cleared: the control's own first style comes from the bold System font,
  // and a mask without the weight would keep that weight under the new face.
  format.dwMask = CFM_COLOR | CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_WEIGHT | CFM_BOLD |
                  CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
  format.dwEffects = 0;  // no CFE_AUTOCOLOR: the colour below counts
  format.crTextColor = static_cast<COLORREF>(color_);
  format.yHeight = fontSize_ * 20;  // twips
  format.wWeight = FW_NORMAL;
  format.bCharSet = DEFAULT_CHARSET;
  // Where the face is missing, the font mapper then falls back to a fixed-pitch face.
  format.bPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::strncpy(format.szFaceName, fontName_.c_str(), LF_FACESIZE - 1);
  ::SendMessageA(control_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  ::SendMessageA(control_, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
  // Like WM_SETTEXT, a new text or colour is no step that Undo takes back.
  ::SendMessageA(control_, EM_EMPTYUNDOBUFFER, 0, 0);
}

std::string RichEditor::Text() const {
  int length = GetWindowTextLengthA(control_);
  if (length <= 0) return "";
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  int got = GetWindowTextA(control_, buffer.data(), length + 1);
  // The control ends its lines with CR (or CR LF); programs see "\n".
  return gx::ToLf(std::string(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0));
}

void RichEditor::SetText(const std::string& text) {
  // Streamed in as plain text: WM_SETTEXT would read a text that starts with {\rtf as RTF.
  // A text may hold CR LF already (an error file shown in a view): CR CR LF would be read as a
  // soft line break and show as a blank, so every line end is made one CR LF.
  StreamSource source{gx::ToCrLf(gx::ToLf(text)), 0};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &RichEditor::ReadStream};
  ::SendMessageA(control_, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
  ::SendMessageA(control_, EM_SETMODIFY, FALSE, 0);
  ApplyCharFormat();
}

DWORD CALLBACK RichEditor::ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* got) {
  auto* source = reinterpret_cast<StreamSource*>(cookie);
  std::size_t left = source->bytes.size() - source->at;
  std::size_t take = std::min(left, static_cast<std::size_t>(count > 0 ? count : 0));
  std::memcpy(buffer, source->bytes.data() + source->at, take);
  source->at += take;
  *got = static_cast<LONG>(take);
  return 0;
}

void RichEditor::Clear() { SetText(""); }

int RichEditor::LineCount() const {
  return static_cast<int>(::SendMessageA(control_, EM_GETLINECOUNT, 0, 0));
}

std::string RichEditor::Line(int index) const {
  if (index < 0) return "";
  LRESULT start = ::SendMessageA(control_, EM_LINEINDEX, static_cast<WPARAM>(index), 0);
  if (start < 0) return "";
  LRESULT length = ::SendMessageA(control_, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  // Room for a multibyte line; EM_GETLINE takes the buffer size in its first word.
  std::size_t size = static_cast<std::size_t>(length) * 2 + 8;
  if (size > 0xFFFF) size = 0xFFFF;
  std::vector<char> buffer(size, 0);
  *reinterpret_cast<WORD*>(buffer.data()) = static_cast<WORD>(size - 1);
  LRESULT got = ::SendMessageA(control_, EM_GETLINE, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(buffer.data()));
  std::string line(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

bool RichEditor::LoadFromFile(const std::string& path) {
  std::optional<std::string> text = gx::LoadTextFile(path);
  if (!text) return false;
  SetText(*text);
  return true;
}

bool RichEditor::SaveToFile(const std::string& path) {
  return gx::SaveTextFileAtomically(path, Text());
}

bool RichEditor::ReadOnly() const {
  return (GetWindowLongA(control_, GWL_STYLE) & ES_READONLY) != 0;
}

void RichEditor::SetReadOnly(bool readOnly) {
  ::SendMessageA(control_, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void RichEditor::SetColor(int color) {
  color_ = color;
  ApplyCharFormat();
}

void RichEditor::SetFont(const std::string& name, int size) {
  fontName_ = name;
  fontSize_ = size;
  ApplyCharFormat();
}

int RichEditor::SelectionLength() const {
  CHARRANGE range{0, 0};
  ::SendMessageA(control_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return static_cast<int>(range.cpMax - range.cpMin);
}

void RichEditor::Cut() { ::SendMessageA(control_, WM_CUT, 0, 0); }
void RichEditor::Copy() { ::SendMessageA(control_, WM_COPY, 0, 0); }
// Plain text only: a rich paste would bring its own fonts and colours into the one-colour text.
void RichEditor::Paste() { ::SendMessageA(control_, EM_PASTESPECIAL, CF_UNICODETEXT, 0); }
void RichEditor::SelectAll() { ::SendMessageA(control_, EM_SETSEL, 0, -1); }

bool RichEditor::CanUndo() const { return ::SendMessageA(control_, EM_CANUNDO, 0, 0) != 0; }
bool RichEditor::Undo() { return ::SendMessageA(control_, EM_UNDO, 0, 0) != 0; }
// The key itself, so the control applies its own rules (read-only, end of text, undo).
void RichEditor::DeleteKey() { ::SendMessageA(control_, WM_KEYDOWN, VK_DELETE, 0); }

}  // namespace gxwin
