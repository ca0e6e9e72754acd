#pragma once
// The program's real top-level window: caption, bounds, font, menu bar, close handler.
#include <functional>
#include <memory>
#include <string>

#include "runtime/component/window.h"
#include "runtime/win32/menu_bar.h"
#include "runtime/win32/windows_api.h"

namespace gxwin {

class MainWindow : public gx::Window {
 public:
  MainWindow();
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND Handle() const { return window_; }
  // The child that fills the client area below the menu bar.
  void SetFillChild(HWND child);

  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  int Left() const override { return Bounds().left; }
  int Top() const override { return Bounds().top; }
  int Width() const override { return Bounds().right - Bounds().left; }
  int Height() const override { return Bounds().bottom - Bounds().top; }
  void SetBounds(int left, int top, int width, int height) override;
  void SetFontName(const std::string& name) override;
  void SetMenuBar(const std::vector<gx::MenuItem*>& entries) override;
  void SetCloseHandler(std::function<void()> onClose) override { onClose_ = std::move(onClose); }
  void ShowModal() override;
  void Hide() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The restored bounds, also while the window is minimised or maximised.
  RECT Bounds() const;
  void LayOut();

  HWND window_ = nullptr;
  HWND fillChild_ = nullptr;
  HFONT font_ = nullptr;
  std::unique_ptr<MenuBar> menuBar_;
  std::function<void()> onClose_;
  bool hidden_ = false;  // Hide ran: the modal loop ends
};

}  // namespace gxwin
