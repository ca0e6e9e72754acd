#pragma once
// The common open and save dialogs over a gx::FileDialog, whose fields persist between uses.
#include <string>

#include "runtime/component/runtime.h"
#include "runtime/win32/windows_api.h"

namespace gxwin {

// "desc|pattern|desc|pattern" as the dialogs want it: each part ended by a zero, then one more.
std::string DialogFilterList(const std::string& filter);

// False when cancelled or failed; on success fileName holds the chosen path and filterIndex
// the filter entry in use.
bool RunFileDialog(HWND owner, gx::FileDialog& dialog, bool save);

}  // namespace gxwin
