#include "runtime/win32/menu_bar.h"

namespace gxwin {

bool IsSeparatorCaption(const std::string& caption) { return caption == "-"; }

UINT MenuStateFlags(const gx::MenuItem& item) {
  return (item.Enabled() ? MF_ENABLED : MF_GRAYED) |
         (item.Checked() == 1 ? MF_CHECKED : MF_UNCHECKED);
}

MenuBar::~MenuBar() {
  // The items may be gone already (the program's menus die before its runtime); not touched.
  // The window destroys the menu it holds; only a detached one is ours to free.
  if (bar_ && (!IsWindow(window_) || GetMenu(window_) != bar_)) DestroyMenu(bar_);
}

void MenuBar::SetEntries(const std::vector<gx::MenuItem*>& entries) {
  for (gx::MenuItem* entry : entries_) entry->SetObserver(nullptr);
  entries_ = entries;
  for (gx::MenuItem* entry : entries_) entry->SetObserver(this);
  Rebuild();
}

gx::MenuItem* MenuBar::ItemForCommand(UINT id) const {
  auto found = items_.find(id);
  return found == items_.end() ? nullptr : found->second;
}

void MenuBar::MenuItemChanged(gx::MenuItem& item) {
  auto shown = shownVisible_.find(&item);
  auto caption = shownCaption_.find(&item);
  if (shown == shownVisible_.end() || shown->second != item.Visible() ||
      caption == shownCaption_.end() || caption->second != item.Caption()) {
    // Hiding or showing moves the positions of the items after it; a new caption may turn an
    // item into a separator or back.
    Rebuild();
    return;
  }
  auto place = places_.find(&item);
  if (place == places_.end()) return;
  UINT flags = MF_BYPOSITION;
  EnableMenuItem(place->second.parent, place->second.position,
                 flags | (item.Enabled() ? MF_ENABLED : MF_GRAYED));
  CheckMenuItem(place->second.parent, place->second.position,
                flags | (item.Checked() == 1 ? MF_CHECKED : MF_UNCHECKED));
  DrawMenuBar(window_);
}

UINT MenuBar::CommandId(gx::MenuItem* item) {
  auto found = ids_.find(item);
  if (found != ids_.end()) return found->second;
  UINT id = nextId_++;
  ids_[item] = id;
  items_[id] = item;
  return id;
}

void MenuBar::AddItems(HMENU menu, const std::vector<gx::MenuItem*>& items) {
  UINT position = 0;
  for (gx::MenuItem* item : items) {
    shownVisible_[item] = item->Visible();
    shownCaption_[item] = item->Caption();
    if (!item->Visible()) continue;
    if (IsSeparatorCaption(item->Caption())) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!item->Items().empty()) {
      HMENU sub = CreatePopupMenu();
      AddItems(sub, item->Items());
      AppendMenuA(menu, MF_POPUP | MF_STRING | MenuStateFlags(*item),
                  reinterpret_cast<UINT_PTR>(sub), item->Caption().c_str());
    } else {
      AppendMenuA(menu, MF_STRING | MenuStateFlags(*item), CommandId(item),
                  item->Caption().c_str());
    }
    places_[item] = Place{menu, position++};
  }
}

void MenuBar::Rebuild() {
  places_.clear();
  shownVisible_.clear();
  shownCaption_.clear();
  HMENU old = bar_;
  bar_ = CreateMenu();
  AddItems(bar_, entries_);
  SetMenu(window_, bar_);
  if (old) DestroyMenu(old);
  DrawMenuBar(window_);
}

}  // namespace gxwin
