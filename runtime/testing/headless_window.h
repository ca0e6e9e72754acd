#pragma once
// The main window in memory: its properties, its menu bar and a scripted user.
#include <functional>
#include <string>
#include <vector>

#include "runtime/component/window.h"

namespace gx {

// What tests read and drive besides the Window interface:
// - SetUser(fn): what "the user" does while the window is shown; ShowModal runs it once and
//   returns (without a user it returns at once);
// - Close(): the user closes the window: runs the close handler (which may end the program by
//   throwing ProgramEnded out of Close), or hides the window when there is none;
// - IsOpen(): shown and not hidden since;
// - FindMenuItem / ClickMenu: a menu-bar item by its caption path, e.g. {"&FILE", "&OPEN ..."};
// - MenuChanges(): every change of a menu-bar item (enabled, visible, checked), in order.
class HeadlessWindow : public Window, private MenuItem::Observer {
 public:
  struct MenuChange {
    MenuItem* item;
    std::string caption;
    bool enabled;
    bool visible;
    int checked;
  };

  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  int Left() const override { return left_; }
  int Top() const override { return top_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetBounds(int left, int top, int width, int height) override;
  void SetFontName(const std::string& name) override { fontName_ = name; }
  void SetMenuBar(const std::vector<MenuItem*>& entries) override;
  void SetCloseHandler(std::function<void()> onClose) override { onClose_ = std::move(onClose); }
  void ShowModal() override;
  void Hide() override { open_ = false; }

  // For tests.
  void SetUser(std::function<void()> user) { user_ = std::move(user); }
  void Close();
  bool IsOpen() const { return open_; }
  const std::string& FontName() const { return fontName_; }
  const std::vector<MenuItem*>& MenuBar() const { return menuBar_; }
  // Null when no item has that caption path.
  MenuItem* FindMenuItem(const std::vector<std::string>& captionPath) const;
  // Clicks the item as a user could: false (nothing clicked) when the path is not found or the
  // item or one of its parents is disabled or hidden.
  bool ClickMenu(const std::vector<std::string>& captionPath);
  int ShowCount() const { return showCount_; }
  bool HasCloseHandler() const { return static_cast<bool>(onClose_); }
  const std::vector<MenuChange>& MenuChanges() const { return changes_; }
  void ClearMenuChanges() { changes_.clear(); }

 private:
  void MenuItemChanged(MenuItem& item) override;
  // The items along the path, or empty when one is missing.
  std::vector<MenuItem*> ItemsOnPath(const std::vector<std::string>& captionPath) const;

  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string fontName_;
  std::vector<MenuItem*> menuBar_;
  std::function<void()> onClose_;
  std::function<void()> user_;
  int showCount_ = 0;
  bool open_ = false;
  std::vector<MenuChange> changes_;
};

}  // namespace gx
