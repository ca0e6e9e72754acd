/*
 * Wraps one top-level Win32 window that hosts a menu bar and a child filling its client area. The
 * window carries a pointer to its object in its user data, through which WindowProc routes
 * messages to OnMessage. Menu clicks and the close handler run from there under GuardedCall.
 * ShowModal pumps the thread's messages until Hide sets hidden_, the window is destroyed, or
 * WM_QUIT arrives.
 */
#include "runtime/win32/main_window.h"

#include <vector>

#include "runtime/win32/guarded_call.h"

// The linker supplies this symbol at the start of the module containing this code, so its address
// serves as that module's instance handle, even in a DLL.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace gxwin {
namespace {

const char kWindowClass[] = "GXMainWindow";

HINSTANCE LibraryInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

void RegisterWindowClass(WNDPROC proc) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // A class can be registered only once per module, so later windows reuse the first registration.
  if (GetClassInfoExA(LibraryInstance(), kWindowClass, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = LibraryInstance();
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  // Windows takes a system colour index plus one here, which keeps index 0 distinct from a null
  // brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExA(&windowClass);
}

}  // namespace

MainWindow::MainWindow() {
  RegisterWindowClass(&MainWindow::WindowProc);
  // Passing this as the last argument lets WindowProc find the object while creation is still
  // running.
  window_ = CreateWindowExA(0, kWindowClass, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                            nullptr, LibraryInstance(), this);
  menuBar_ = std::make_unique<MenuBar>(window_);
}

MainWindow::~MainWindow() {
  menuBar_.reset();
  if (window_ && IsWindow(window_)) {
    // With the pointer cleared, messages sent during destruction go to DefWindowProc instead of
    // this half-destroyed object, so WM_DESTROY posts no quit message from here.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (font_) DeleteObject(font_);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE, or after the destructor clears the pointer, have no
  // object.
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  // CreateWindowExA sends messages before it returns, so window_ is filled in here for OnMessage
  // to use.
  if (!self->window_) self->window_ = window;
  return self->OnMessage(message, wParam, lParam);
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      LayOut();
      return 0;
    case WM_SETFOCUS:
      if (fillChild_) SetFocus(fillChild_);
      return 0;
    case WM_COMMAND:
      // A menu choice has a zero high word and no control handle; control notifications carry a
      // handle in lParam.
      if (HIWORD(wParam) == 0 && lParam == 0) {
        gx::MenuItem* item = menuBar_ ? menuBar_->ItemForCommand(LOWORD(wParam)) : nullptr;
        if (item) {
          GuardedCall([&] { item->Click(); });
          return 0;
        }
      }
      break;
    case WM_CLOSE:
      // The handler decides: it hides the window, ends the program, or keeps the window open.
      if (onClose_)
        GuardedCall([&] { onClose_(); });
      else
        Hide();
      // DefWindowProc would destroy the window on WM_CLOSE, so the message must end here.
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

void MainWindow::SetFillChild(HWND child) {
  fillChild_ = child;
  LayOut();
}

void MainWindow::LayOut() {
  if (!fillChild_) return;
  RECT client;
  GetClientRect(window_, &client);
  // A client rectangle starts at 0,0, so right and bottom are its width and height.
  MoveWindow(fillChild_, 0, 0, client.right, client.bottom, TRUE);
}

std::string MainWindow::Caption() const {
  int length = GetWindowTextLengthA(window_);
  // One byte more than the length, for the terminating zero; an empty caption still gets a valid
  // buffer.
  std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1, 0);
  int got = GetWindowTextA(window_, buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
}

void MainWindow::SetCaption(const std::string& caption) {
  SetWindowTextA(window_, caption.c_str());
}

RECT MainWindow::Bounds() const {
  RECT rect{0, 0, 0, 0};
  // While minimized or maximized, the current rectangle is not the normal one, so the restored
  // position is reported instead.
  if (IsIconic(window_) || IsZoomed(window_)) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(window_, &placement)) return placement.rcNormalPosition;
  }
  GetWindowRect(window_, &rect);
  return rect;
}

void MainWindow::SetBounds(int left, int top, int width, int height) {
  MoveWindow(window_, left, top, width, height, TRUE);
}

void MainWindow::SetFontName(const std::string& name) {
  // A negative height asks for character height, not cell height.
  HFONT font =
      CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, name.c_str());
  if (!font) return;
  // The window is given the new font before the old one is deleted, so it never holds a deleted
  // handle.
  SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (font_) DeleteObject(font_);
  font_ = font;
}

void MainWindow::SetMenuBar(const std::vector<gx::MenuItem*>& entries) {
  menuBar_->SetEntries(entries);
  // Gaining or losing a menu bar changes the client height, so the child is fitted again.
  LayOut();
}

void MainWindow::ShowModal() {
  hidden_ = false;
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  if (fillChild_) SetFocus(fillChild_);
  MSG message;
  while (!hidden_ && IsWindow(window_)) {
    // No window filter: messages for the child and other windows of this thread are dispatched
    // too.
    BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      // WM_QUIT belongs to whoever loops outside; it is left for them.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void MainWindow::Hide() {
  // Set before the wake-up message is posted, so the loop sees it when it next tests its
  // condition.
  hidden_ = true;
  ShowWindow(window_, SW_HIDE);
  // Wakes the modal loop, which may be waiting for a message.
  PostMessageA(window_, WM_NULL, 0, 0);
}

}  // namespace gxwin
