#include "tests/wine/runtime_smoke/common_dialog_user.h"

#include <windows.h>
// (after windows.h)
#include <commdlg.h>
#include <dlgs.h>

namespace {

// What the user does at the next dialog, and what it saw there. One user at a time: the timer
// procedure has no other way to find it.
struct Plan {
  bool cancel = true;
  int filterIndex = 0;
  std::string typedName;
  gx::ShownDialog shown;
  UINT_PTR timer = 0;
  int ticksSinceAnswer = -1;  // counts while an answered dialog stays up
};
Plan plan;

constexpr UINT kTickMilliseconds = 100;
// An answered dialog still up this many ticks later (a box of its own over it, say) is closed,
// so that a broken rule fails instead of hanging the check.
constexpr int kTicksToClose = 30;

struct Found {
  HWND dialog = nullptr;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM context) {
  char className[64] = {0};
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) == "#32770" && IsWindowVisible(window)) {
    reinterpret_cast<Found*>(context)->dialog = window;
    return FALSE;
  }
  return TRUE;
}

HWND ShownDialogWindow() {
  Found found;
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
  return found.dialog;
}

// The file name field: a combo box's edit in newer dialogs, an edit control in older ones.
HWND FileNameField(HWND dialog) {
  HWND field = GetDlgItem(dialog, cmb13);
  return field ? field : GetDlgItem(dialog, edt1);
}

std::string TextOf(HWND window) {
  char text[MAX_PATH * 2] = {0};
  if (window) GetWindowTextA(window, text, sizeof text);
  return text;
}

void Press(HWND dialog, int button) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = ShownDialogWindow();
  if (plan.ticksSinceAnswer >= 0) {
    if (dialog && ++plan.ticksSinceAnswer >= kTicksToClose) PostMessageA(dialog, WM_CLOSE, 0, 0);
    return;
  }
  if (!dialog) return;  // not up yet: the timer comes again

  gx::ShownDialog& shown = plan.shown;
  shown.seen = true;
  shown.title = TextOf(dialog);
  char folder[MAX_PATH * 2] = {0};
  SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
  shown.folder = folder;
  shown.fileName = TextOf(FileNameField(dialog));
  HWND filters = GetDlgItem(dialog, cmb1);
  shown.filterIndex = static_cast<int>(SendMessageA(filters, CB_GETCURSEL, 0, 0)) + 1;

  plan.ticksSinceAnswer = 0;
  if (plan.cancel) {
    Press(dialog, IDCANCEL);
    return;
  }
  // As a selection from the dropped-down list: the combo box changes, then tells its dialog
  // both that the selection changed and that it was taken (some dialogs act on the one, some on
  // the other).
  SendMessageA(filters, CB_SETCURSEL, static_cast<WPARAM>(plan.filterIndex - 1), 0);
  for (WORD notice : {CBN_SELCHANGE, CBN_SELENDOK}) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notice), reinterpret_cast<LPARAM>(filters));
  }
  SetWindowTextA(FileNameField(dialog), plan.typedName.c_str());
  Press(dialog, IDOK);
}

void Arm(bool cancel, int filterIndex, const std::string& typedName) {
  if (plan.timer) KillTimer(nullptr, plan.timer);
  plan = Plan{};
  plan.cancel = cancel;
  plan.filterIndex = filterIndex;
  plan.typedName = typedName;
  plan.timer = SetTimer(nullptr, 0, kTickMilliseconds, OnTick);
}

}  // namespace

CommonDialogUser::CommonDialogUser() = default;

CommonDialogUser::~CommonDialogUser() {
  if (plan.timer) KillTimer(nullptr, plan.timer);
  plan.timer = 0;
}

void CommonDialogUser::WillCancel(gx::FileDialogKind) { Arm(true, 0, ""); }

void CommonDialogUser::WillChoose(gx::FileDialogKind, int filterIndex,
                                  const std::string& typedName) {
  Arm(false, filterIndex, typedName);
}

gx::ShownDialog CommonDialogUser::LastShown() {
  if (plan.timer) KillTimer(nullptr, plan.timer);
  plan.timer = 0;
  return plan.shown;
}
