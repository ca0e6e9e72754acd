/*
 * Finds message boxes and file dialogs among a process's top-level windows and reads or answers
 * them through window handles from outside. Both kinds have the same window class, so the presence
 * of a file name field is what tells them apart. The finders apply that test and pass over
 * disabled windows; the describing and answering functions work on the handle they return.
 */
#include "tests/wine/gui/driver_dialogs.h"

#include <dlgs.h>

#include <cstdlib>

#include "tests/wine/gui/text_escape.h"
#include "tests/wine/gui/window_search.h"

namespace gxui {

namespace {

constexpr int kMessageTextId = 0xFFFF;
constexpr UINT kTimeoutMs = 3000;

bool IsDialog(HWND window) { return ClassOf(window) == "#32770"; }

// The field that takes the file name: the edit inside the name combo, or the plain edit of
// older dialog layouts.
HWND FileNameField(HWND dialog) {
  HWND combo = GetDlgItem(dialog, cmb13);
  if (combo) {
    HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    return edit ? edit : combo;
  }
  return GetDlgItem(dialog, edt1);
}

bool IsFileDialog(HWND window) { return IsDialog(window) && FileNameField(window) != nullptr; }

}  // namespace

HWND FindMessageBox(DWORD pid) {
  for (HWND window : TopLevelOfProcess(pid)) {
    if (IsDialog(window) && IsWindowEnabled(window) && !IsFileDialog(window) &&
        GetDlgItem(window, kMessageTextId)) {
      return window;
    }
  }
  return nullptr;
}

HWND FindFileDialog(DWORD pid, const std::string& title) {
  for (HWND window : TopLevelOfProcess(pid)) {
    if (IsFileDialog(window) && IsWindowEnabled(window) && TextOf(window) == title) return window;
  }
  return nullptr;
}

std::string DescribeMessageBox(HWND box) {
  std::string out = "title=" + Escape(TextOf(box)) + "\n";
  out += "text=" + Escape(TextOf(GetDlgItem(box, kMessageTextId))) + "\n";
  out += "owner=" + Escape(TextOf(GetWindow(box, GW_OWNER))) + "\n";
  for (HWND child : ChildrenOf(box)) {
    if (ClassOf(child) == "Button" && IsWindowVisible(child)) {
      out += "button=" + std::to_string(GetDlgCtrlID(child)) + ":" + Escape(TextOf(child)) + "\n";
    }
  }
  return out;
}

int ButtonId(const std::string& name) {
  static const struct {
    const char* name;
    int id;
  } kNames[] = {{"ok", IDOK},       {"cancel", IDCANCEL}, {"yes", IDYES},      {"no", IDNO},
                {"abort", IDABORT}, {"retry", IDRETRY},   {"ignore", IDIGNORE}};
  for (const auto& entry : kNames) {
    if (name == entry.name) return entry.id;
  }
  // A name outside the table is read as a number: "6" gives 6 (IDYES). The table match is case
  // sensitive, so "OK" ends up here too and gives 0.
  return std::atoi(name.c_str());
}

bool PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  // A box with only OK still takes IDCANCEL (Escape), as a user's key press would.
  if (!button && id != IDCANCEL) return false;
  if (button && !IsWindowEnabled(button)) return false;
  // Posted, not sent, so the caller does not wait while the dialog handles the command. True means
  // only that the message was queued, not that the dialog has closed.
  return PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(button)) != 0;
}

bool SetFileName(HWND dialog, const std::string& name) {
  HWND field = FileNameField(dialog);
  if (!field) return false;
  DWORD_PTR result = 0;
  // The system copies WM_SETTEXT strings between processes, so a local pointer works here. The
  // result is false when the field does not take the text within kTimeoutMs.
  return SendMessageTimeoutA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()),
                             SMTO_NORMAL, kTimeoutMs, &result) != 0;
}

std::string FileNameOf(HWND dialog) {
  HWND field = FileNameField(dialog);
  return field ? TextOf(field) : "";
}

}  // namespace gxui
