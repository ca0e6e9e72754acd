#pragma once
// A window's real menu bar, mirrored from a tree of gx::MenuItem and kept in step with it.
#include <map>
#include <string>
#include <vector>

#include "runtime/component/menu_item.h"
#include "runtime/win32/windows_api.h"

namespace gxwin {

// Caption "-" is a separator line, in the bar's submenus as in popups.
bool IsSeparatorCaption(const std::string& caption);
// The MF_ flags of an item's enabled and checked state (checked only for 1).
UINT MenuStateFlags(const gx::MenuItem& item);

class MenuBar : public gx::MenuItem::Observer {
 public:
  explicit MenuBar(HWND window) : window_(window) {}
  ~MenuBar() override;

  void SetEntries(const std::vector<gx::MenuItem*>& entries);
  // The item of a WM_COMMAND id, or null.
  gx::MenuItem* ItemForCommand(UINT id) const;

  void MenuItemChanged(gx::MenuItem& item) override;

 private:
  struct Place {
    HMENU parent;
    UINT position;
  };

  void Rebuild();
  void AddItems(HMENU menu, const std::vector<gx::MenuItem*>& items);
  UINT CommandId(gx::MenuItem* item);

  HWND window_;
  HMENU bar_ = nullptr;
  std::vector<gx::MenuItem*> entries_;
  std::map<gx::MenuItem*, Place> places_;              // only the items shown now
  std::map<gx::MenuItem*, bool> shownVisible_;         // the visible flag the menu was built with
  std::map<gx::MenuItem*, std::string> shownCaption_;  // and the caption
  std::map<gx::MenuItem*, UINT> ids_;                  // stable across rebuilds
  std::map<UINT, gx::MenuItem*> items_;
  UINT nextId_ = 100;
};

}  // namespace gxwin
