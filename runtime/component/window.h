#pragma once
// The program's main top-level window, which the editor fills below its menu bar.
#include <functional>
#include <string>
#include <vector>

#include "runtime/component/menu_item.h"

namespace gx {

class Window {
 public:
  virtual ~Window() = default;

  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual void SetFontName(const std::string& name) = 0;

  // The entries of the menu bar, in order; each is a command or opens its sub-items.
  virtual void SetMenuBar(const std::vector<MenuItem*>& entries) = 0;
  // Run instead of closing when the user closes the window: the handler hides it (Hide) or
  // ends the program, or the window stays. Without a handler the window closes.
  virtual void SetCloseHandler(std::function<void()> onClose) = 0;
  // Shows the window and serves its events until it is closed or the program ends.
  virtual void ShowModal() = 0;
  // Hides the window: a ShowModal running returns. A later ShowModal shows it again.
  virtual void Hide() = 0;
};

}  // namespace gx
