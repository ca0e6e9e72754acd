#pragma once
// Message boxes and common file dialogs of a program under test, found and answered from outside
// its process.
#include <windows.h>

#include <string>

namespace gxui {

// The enabled message box of the process (the one the user could answer), or null.
HWND FindMessageBox(DWORD pid);
// The enabled open or save dialog of the process with exactly this title, or null.
HWND FindFileDialog(DWORD pid, const std::string& title);
// key=value lines: title, text, one button=ID:CAPTION per button.
std::string DescribeMessageBox(HWND box);
// The id of a button by name (ok, cancel, yes, no, abort, retry, ignore) or number; 0 if unknown.
int ButtonId(const std::string& name);
// Presses the button as a click would, if the box has it; false when it does not.
bool PressButton(HWND dialog, int id);
// Puts the name into the dialog's file name field; false without one.
bool SetFileName(HWND dialog, const std::string& name);
std::string FileNameOf(HWND dialog);

}  // namespace gxui
