#pragma once
// Finding and reading the windows of a program under test from outside its process.
#include <windows.h>

#include <string>
#include <vector>

namespace gxui {

std::string ClassOf(HWND window);
// The window's text through WM_GETTEXT, which wine carries across processes.
std::string TextOf(HWND window, bool* answered = nullptr);
// The first visible top-level window whose caption is exactly caption, or null.
HWND FindTopLevel(const std::string& caption);
// Top-level windows of the process, visible ones only, in z-order (topmost first).
std::vector<HWND> TopLevelOfProcess(DWORD pid);
std::vector<HWND> ChildrenOf(HWND parent);
// Seconds since an arbitrary start, for timeouts.
double Clock();
void Pause();

}  // namespace gxui
