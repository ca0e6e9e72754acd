// uitestwin.exe: a small window with the same kinds of parts as the tool (menu bar with popups, a
// bar command item, a check item, a rich-text editor, file dialogs, message boxes, a context
// menu), for testing the UI driver itself. Each command leaves a trace in the editor's text.
#include <windows.h>
// Must follow windows.h.
#include <commdlg.h>
#include <richedit.h>

#include <string>

namespace {

// Values count up from 101, so kPopupHidden is 114. kDashes, kGrayed and kPopupHidden have no case
// in OnCommand and so change nothing when sent.
enum Command : UINT {
  kOpen = 101,
  kSave,
  kDashes,
  kGrayed,
  kAsk,
  kTell,
  kGo,
  kCheck,
  kDeep,
  kWritable,
  kRed,
  kPopupCopy,
  kPopupAll,
  kPopupHidden,
};

const char kCaption[] = "uitestwin  V1.0";
// Set while WM_CREATE is handled; the helpers below need it before they run.
HWND editor = nullptr;
// Kept apart from the bar because the check item is read and toggled through it. BuildMenuBar
// fills it before the window exists, so no command can arrive earlier.
HMENU optionsMenu = nullptr;
// The path last chosen in either dialog, offered as the start name of the next one. Cancelling
// leaves it as it was.
std::string lastName;

// Replaces the whole text, so the editor shows the trace of the latest command and not a log.
void Show(const std::string& text) { SetWindowTextA(editor, text.c_str()); }

// The mask names the colour alone, so the font set by SetFont stays as it is.
void SetColor(COLORREF color) {
  CHARFORMATA format = {};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR;
  format.crTextColor = color;
  SendMessageA(editor, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

// yHeight is in twips, twenty to a point: 10 points become 200. The face name is cut to fit its
// fixed array.
void SetFont(const char* name, int points) {
  CHARFORMATA format = {};
  format.cbSize = sizeof format;
  format.dwMask = CFM_FACE | CFM_SIZE;
  format.yHeight = points * 20;
  lstrcpynA(format.szFaceName, name, sizeof format.szFaceName);
  SendMessageA(editor, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

// Shows "open:" or "save:" followed by the chosen path, or by "cancel" when the dialog returns
// without a choice.
void RunFileDialog(HWND owner, bool save) {
  char name[MAX_PATH] = {};
  lstrcpynA(name, lastName.c_str(), sizeof name);
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  // Pairs of label and pattern, ended by an empty string; the literal's own terminator supplies
  // that last null. The index below counts from 1, so 2 preselects "All files".
  ofn.lpstrFilter = "Text files (*.txt)\0*.txt\0All files\0*.*\0";
  ofn.nFilterIndex = 2;
  ofn.lpstrFile = name;
  ofn.nMaxFile = sizeof name;
  ofn.lpstrTitle = save ? "Store the text" : "Pick a text";
  // OFN_NOCHANGEDIR keeps browsing from moving the process's current directory. Saving asks before
  // it replaces a file, while opening insists on one that exists.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  BOOL chosen = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  if (!chosen) {
    Show(save ? "save:cancel" : "open:cancel");
    return;
  }
  lastName = name;
  if (save) {
    // Saving writes the five bytes "saved" and not the editor's text, so the content of the file
    // is known beforehand.
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "saved", 5, &written, nullptr);
    CloseHandle(file);
  }
  Show(std::string(save ? "save:" : "open:") + name);
}

// Built anew for each call because its items depend on the editor: while it is read-only there is
// no "Cut" item, and after kWritable there is a grayed one.
void ShowPopup(HWND owner, LPARAM where) {
  HMENU popup = CreatePopupMenu();
  bool readOnly = (GetWindowLongA(editor, GWL_STYLE) & ES_READONLY) != 0;
  AppendMenuA(popup, MF_STRING, kPopupCopy, "&Copy");
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  if (!readOnly) AppendMenuA(popup, MF_STRING | MF_GRAYED, kPopupHidden, "Cu&t");
  AppendMenuA(popup, MF_STRING, kPopupAll, "Select &All");
  // Returns once the menu has closed, and the choice reaches the owner as WM_COMMAND, so the menu
  // can be destroyed right after. WM_CONTEXTMENU gives screen coordinates, which is what this call
  // takes.
  TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, LOWORD(where), HIWORD(where), 0, owner,
                 nullptr);
  DestroyMenu(popup);
}

void OnCommand(HWND window, UINT id) {
  switch (id) {
    case kOpen:
      RunFileDialog(window, false);
      break;
    case kSave:
      RunFileDialog(window, true);
      break;
    case kAsk: {
      int answer = MessageBoxA(window, "Replace the text?\n\nReally", "Question", MB_YESNO);
      Show(answer == IDYES ? "ask:yes" : "ask:no");
      break;
    }
    case kTell:
      MessageBoxA(window, "Told you", "uitestwin", MB_OK);
      Show("tell:done");
      break;
    case kGo:
      Show("go");
      break;
    // The check mark itself is the trace here; the text stays untouched.
    case kCheck: {
      UINT state = GetMenuState(optionsMenu, kCheck, MF_BYCOMMAND);
      CheckMenuItem(optionsMenu, kCheck, MF_BYCOMMAND | ((state & MF_CHECKED) ? 0 : MF_CHECKED));
      break;
    }
    case kDeep:
      Show("deep");
      break;
    case kWritable:
      SendMessageA(editor, EM_SETREADONLY, FALSE, 0);
      break;
    case kRed:
      SetColor(RGB(255, 0, 0));
      break;
    case kPopupCopy:
      Show("popup:copy");
      break;
    case kPopupAll:
      Show("popup:all");
      break;
    default:
      break;
  }
}

// A popup attached with MF_POPUP belongs to its parent menu, and the bar belongs to the window, so
// destroying the window frees the whole tree. The extra blanks in some labels are part of the text
// a driver reads.
HMENU BuildMenuBar() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, kOpen, "&Open   text");
  AppendMenuA(file, MF_STRING, kSave, "&Save   text");
  // An ordinary enabled item with an id that merely looks like a rule; the next one is a true
  // separator.
  AppendMenuA(file, MF_STRING, kDashes, "--------------");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(file, MF_STRING | MF_GRAYED, kGrayed, "&Grayed");
  AppendMenuA(file, MF_STRING, kAsk, "&Ask");
  AppendMenuA(file, MF_STRING, kTell, "&Tell");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  // Sits on the bar without a popup, so choosing it sends the command directly.
  AppendMenuA(bar, MF_STRING, kGo, "    &Go  ");
  optionsMenu = CreatePopupMenu();
  AppendMenuA(optionsMenu, MF_STRING, kCheck, "&Check me");
  HMENU more = CreatePopupMenu();
  AppendMenuA(more, MF_STRING, kDeep, "&Deep item");
  AppendMenuA(optionsMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "&More");
  AppendMenuA(optionsMenu, MF_STRING, kWritable, "&Writable");
  AppendMenuA(optionsMenu, MF_STRING, kRed, "&Red");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(optionsMenu), "&Options");
  // The grayed bar entry does not open, so its item cannot be reached by hand, although it carries
  // the same id as the one under "More".
  HMENU off = CreatePopupMenu();
  AppendMenuA(off, MF_STRING, kDeep, "&Unreachable");
  AppendMenuA(bar, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(off), "O&ff");
  return bar;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // The 10 by 10 size is a placeholder; WM_SIZE stretches the editor over the client area.
      editor = CreateWindowExA(WS_EX_CLIENTEDGE, RICHEDIT_CLASSA, "",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                   ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_READONLY,
                               0, 0, 10, 10, window, nullptr, nullptr, nullptr);
      // The text goes in first, because SCF_ALL formats the text that is present.
      Show("\n first line\n\n second");
      SetColor(RGB(0, 0, 255));
      SetFont("Courier New", 10);
      return 0;
    case WM_SIZE:
      MoveWindow(editor, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_COMMAND:
      // The low word is the command id. The editor was created with id 0, so its own notifications
      // fall into the default case.
      OnCommand(window, LOWORD(wParam));
      return 0;
    case WM_CONTEXTMENU:
      ShowPopup(window, lParam);
      return 0;
    case WM_DESTROY:
      // The 7 travels in WM_QUIT's wParam and becomes the exit code, which tells a normal close
      // from other endings.
      PostQuitMessage(7);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // Loading the library registers the rich edit class, so it must come before the window whose
  // WM_CREATE makes the editor.
  LoadLibraryA("riched20.dll");
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = "UiTestWin";
  RegisterClassA(&windowClass);
  // BuildMenuBar runs before the call and WM_CREATE is handled during it, so menu and editor both
  // exist when it returns.
  HWND window = CreateWindowExA(0, "UiTestWin", kCaption, WS_OVERLAPPEDWINDOW, 120, 130, 640, 480,
                                nullptr, BuildMenuBar(), instance, nullptr);
  ShowWindow(window, SW_SHOW);
  MSG message;
  // GetMessageA gives 0 for WM_QUIT and -1 for an error; testing for more than 0 ends the loop on
  // both.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
