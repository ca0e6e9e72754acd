/*
 * Keeps window state in plain fields and plays a scripted user against it. ShowModal runs that
 * script in place of a message loop, and the script can click menu items by caption path or close
 * the window. The window observes the current bar entries and logs the changes they report.
 */
#include "runtime/testing/headless_window.h"

namespace gx {

void HeadlessWindow::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void HeadlessWindow::SetMenuBar(const std::vector<MenuItem*>& entries) {
  // Old entries are detached first, so an entry present in both lists ends up observed.
  for (MenuItem* entry : menuBar_) entry->SetObserver(nullptr);
  menuBar_ = entries;
  for (MenuItem* entry : menuBar_) entry->SetObserver(this);
}

void HeadlessWindow::ShowModal() {
  ++showCount_;
  // Set before the script runs, so a Hide inside it has the last word.
  open_ = true;
  if (user_) user_();
}

void HeadlessWindow::Close() {
  if (onClose_)
    onClose_();
  else
    Hide();
}

std::vector<MenuItem*> HeadlessWindow::ItemsOnPath(
    const std::vector<std::string>& captionPath) const {
  // An empty captionPath also gives an empty path, which callers treat as not found.
  std::vector<MenuItem*> path;
  const std::vector<MenuItem*>* level = &menuBar_;
  for (const std::string& caption : captionPath) {
    MenuItem* found = nullptr;
    for (MenuItem* item : *level) {
      if (item->Caption() == caption) {
        found = item;
        break;
      }
    }
    if (!found) return {};
    path.push_back(found);
    level = &found->Items();
  }
  return path;
}

MenuItem* HeadlessWindow::FindMenuItem(const std::vector<std::string>& captionPath) const {
  std::vector<MenuItem*> path = ItemsOnPath(captionPath);
  return path.empty() ? nullptr : path.back();
}

bool HeadlessWindow::ClickMenu(const std::vector<std::string>& captionPath) {
  std::vector<MenuItem*> path = ItemsOnPath(captionPath);
  if (path.empty()) return false;
  for (MenuItem* item : path)
    if (!item->Enabled() || !item->Visible()) return false;
  path.back()->Click();
  return true;
}

void HeadlessWindow::MenuItemChanged(MenuItem& item) {
  changes_.push_back({&item, item.Caption(), item.Enabled(), item.Visible(), item.Checked()});
}

}  // namespace gx
