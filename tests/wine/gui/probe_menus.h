#pragma once
// Menu reading and menu commands, run inside the process that owns the menus (under wine another
// process cannot read them).
#include <windows.h>

#include <string>
#include <vector>

namespace gxui {

// One line per item, depth first: depth, kind (popup|item|separator), enabled, checked, id,
// escaped caption; tab-separated.
std::string DumpMenu(HMENU menu);

// Posts the command of the item reached by the caption path from the window's menu bar, as a
// click on it would. Refuses a path through a disabled item unless force is set. Returns "" or
// the reason it refused; id receives the item's command id.
std::string ClickMenuPath(HWND window, const std::vector<std::string>& path, bool force, UINT& id);

}  // namespace gxui
