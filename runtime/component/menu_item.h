#pragma once
// A menu entry as a program sees it; a backend mirrors every change into its real menus.
#include <functional>
#include <string>
#include <vector>

namespace gx {

class MenuItem {
 public:
  using ClickHandler = std::function<void(MenuItem&)>;

  // Told of every change to an item so the real menu can follow at once.
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void MenuItemChanged(MenuItem& item) = 0;
  };

  explicit MenuItem(std::string caption = "", ClickHandler onClick = nullptr)
      : caption_(std::move(caption)), onClick_(std::move(onClick)) {}
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& Caption() const { return caption_; }
  bool Enabled() const { return enabled_; }
  bool Visible() const { return visible_; }
  // 1 is checked; any other number is kept as stored and shown unchecked.
  int Checked() const { return checked_; }
  const std::vector<MenuItem*>& Items() const { return items_; }
  bool HasClickHandler() const { return static_cast<bool>(onClick_); }

  void SetCaption(const std::string& caption) { Change(caption_, caption); }
  void SetEnabled(bool enabled) { Change(enabled_, enabled); }
  void SetVisible(bool visible) { Change(visible_, visible); }
  void SetChecked(int checked) { Change(checked_, checked); }
  void SetOnClick(ClickHandler onClick) { onClick_ = std::move(onClick); }
  void Add(MenuItem& child) { items_.push_back(&child); }

  // Runs the click handler, if any; an item without one does nothing.
  void Click() {
    if (onClick_) onClick_(*this);
  }

  // Installs the observer on this item and its whole subtree.
  void SetObserver(Observer* observer) {
    observer_ = observer;
    for (MenuItem* child : items_) child->SetObserver(observer);
  }

 private:
  template <typename T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (observer_) observer_->MenuItemChanged(*this);
  }

  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  int checked_ = 0;
  std::vector<MenuItem*> items_;
  ClickHandler onClick_;
  Observer* observer_ = nullptr;
};

// A context menu: its items, and a handler run each time just before it opens.
struct PopupMenu {
  std::vector<MenuItem*> items;
  std::function<void()> onOpen;
  void Add(MenuItem& item) { items.push_back(&item); }
};

}  // namespace gx
