/*
 * Writes a menu tree out as text and carries out menu commands given by captions. Items are
 * addressed by position throughout, since one that opens a submenu has no command id to go by. The
 * dump recurses into submenus, while a click goes down one level per caption and posts a message
 * at the end, so it returns without waiting for the command to run.
 */
#include "tests/wine/gui/probe_menus.h"

#include "tests/wine/gui/text_escape.h"

namespace gxui {

namespace {

// Gives the menu string as stored, including an & or a tab and shortcut text, cut at 1023
// characters. FindCaption compares with this form, so menu paths must be written the same way.
std::string Caption(HMENU menu, int pos) {
  char buffer[1024] = {};
  GetMenuStringA(menu, static_cast<UINT>(pos), buffer, sizeof buffer, MF_BYPOSITION);
  return buffer;
}

bool IsSeparator(HMENU menu, int pos) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  return GetMenuItemInfoA(menu, static_cast<UINT>(pos), TRUE, &info) &&
         (info.fType & MFT_SEPARATOR);
}

bool IsEnabled(HMENU menu, int pos) {
  UINT state = GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION);
  return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

void DumpInto(HMENU menu, int depth, std::string& out) {
  int count = GetMenuItemCount(menu);
  for (int pos = 0; pos < count; ++pos) {
    UINT state = GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION);
    HMENU sub = GetSubMenu(menu, pos);
    const char* kind = sub ? "popup" : IsSeparator(menu, pos) ? "separator" : "item";
    // GetMenuItemID gives -1 for an item that opens a submenu, so popups are written with id 0.
    UINT id = sub ? 0 : GetMenuItemID(menu, pos);
    out += std::to_string(depth) + "\t" + kind + "\t" + (IsEnabled(menu, pos) ? "1" : "0") + "\t" +
           ((state & MF_CHECKED) ? "1" : "0") + "\t" + std::to_string(id) + "\t" +
           Escape(Caption(menu, pos)) + "\n";
    // Children come right after their parent with a depth one higher; the reader rebuilds the tree
    // from that order.
    if (sub) DumpInto(sub, depth + 1, out);
  }
}

// With duplicate captions the first one wins; -1 means none matches.
int FindCaption(HMENU menu, const std::string& caption) {
  int count = GetMenuItemCount(menu);
  for (int pos = 0; pos < count; ++pos) {
    if (Caption(menu, pos) == caption) return pos;
  }
  return -1;
}

}  // namespace

std::string DumpMenu(HMENU menu) {
  std::string out;
  if (menu) DumpInto(menu, 0, out);
  return out;
}

std::string ClickMenuPath(HWND window, const std::vector<std::string>& path, bool force, UINT& id) {
  HMENU menu = GetMenu(window);
  if (!menu) return "the window has no menu bar";
  if (path.empty()) return "empty menu path";
  for (std::size_t step = 0; step < path.size(); ++step) {
    int pos = FindCaption(menu, path[step]);
    if (pos < 0) return "no item \"" + Escape(path[step]) + "\"";
    if (!force && !IsEnabled(menu, pos)) return "disabled: \"" + Escape(path[step]) + "\"";
    HMENU sub = GetSubMenu(menu, pos);
    bool last = step + 1 == path.size();
    if (sub && last) return "\"" + Escape(path[step]) + "\" opens a submenu";
    if (!sub && !last) return "\"" + Escape(path[step]) + "\" has no submenu";
    // After the two checks above, sub is null only on the last step, so the posting code below
    // runs once at most.
    if (sub) {
      menu = sub;
      continue;
    }
    if (IsSeparator(menu, pos)) return "\"" + Escape(path[step]) + "\" is a separator";
    id = GetMenuItemID(menu, pos);
    MENUINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = MIM_STYLE;
    // A menu with this style reports a choice by position and menu handle in WM_MENUCOMMAND, not
    // by id in WM_COMMAND.
    if (GetMenuInfo(menu, &info) && (info.dwStyle & MNS_NOTIFYBYPOS)) {
      PostMessageA(window, WM_MENUCOMMAND, static_cast<WPARAM>(pos),
                   reinterpret_cast<LPARAM>(menu));
    } else {
      PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
  }
  return "";
}

}  // namespace gxui
