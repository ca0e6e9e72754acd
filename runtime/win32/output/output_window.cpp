/*
 * Queues the program's text under a lock and shows it in an edit control that belongs to a second
 * thread. Append opens the window when needed, adds to pending_ and posts a drain message, on
 * which the window's thread moves the whole queue into the control. Open blocks on an event until
 * that thread has made the window or failed to. programEnded_ decides what closing the window
 * means: before it is set the process exits, afterwards only the thread ends.
 */
#include "runtime/win32/output/output_window.h"

#include <mutex>

#include "runtime/component/exit_status.h"

namespace gxwin {
namespace {

const char kClassName[] = "GxBasicOutput";
constexpr UINT kDrainMessage = WM_APP + 1;
constexpr int kEditId = 1;

// The control wants CR LF; a program prints LF.
std::string WithCrLf(std::string_view bytes, char& last) {
  // last outlives the call: "a\nb" becomes "a\r\nb", but an LF that opens this piece gets no CR if
  // the previous piece ended in one.
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    if (c == '\n' && last != '\r') out.push_back('\r');
    if (c == '\0') c = ' ';  // the control would end the text there
    out.push_back(c);
    last = c;
  }
  return out;
}

}  // namespace

OutputWindow::OutputWindow(std::string title) : title_(std::move(title)) {}

OutputWindow::~OutputWindow() {
  if (thread_) {
    // Set before WM_CLOSE is posted: the thread reads it after its message loop and would
    // otherwise end the whole process.
    programEnded_ = true;
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  if (ready_) CloseHandle(ready_);
}

bool OutputWindow::Append(std::string_view bytes) {
  if (!window_ && !Open()) return false;
  bool post = false;
  {
    std::lock_guard<SectionLock> guard(lock_);
    pending_.append(bytes.data(), bytes.size());
    // Only an append that finds drainPosted_ false posts a message; those that follow before the
    // next Drain just add to pending_ and are taken along.
    post = !drainPosted_;
    drainPosted_ = true;
  }
  if (post) PostMessageA(window_, kDrainMessage, 0, 0);
  return true;
}

void OutputWindow::Show() {
  // Sending, unlike posting, blocks until the window's thread has run Drain; a drain message still
  // queued may then find nothing left.
  if (window_) SendMessageA(window_, kDrainMessage, 0, 0);
}

void OutputWindow::WaitUntilClosed() {
  programEnded_ = true;
  if (!thread_) return;
  Show();
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  thread_ = nullptr;
  window_ = nullptr;
}

bool OutputWindow::Open() {
  if (failed_) return false;
  ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (ready_) thread_ = CreateThread(nullptr, 0, &OutputWindow::ThreadMain, this, 0, nullptr);
  if (!thread_) {
    failed_ = true;
    return false;
  }
  // The event is set on failure too, so this wait ends either way and window_ then tells which it
  // was.
  WaitForSingleObject(ready_, INFINITE);
  if (!window_) {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
    failed_ = true;
    return false;
  }
  return true;
}

DWORD WINAPI OutputWindow::ThreadMain(void* self) {
  auto* output = static_cast<OutputWindow*>(self);
  output->CreateOnThread();
  bool opened = output->window_ != nullptr;
  SetEvent(output->ready_);
  if (!opened) return 1;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (output->font_) DeleteObject(output->font_);
  if (!output->programEnded_) ExitProcess(gx::kExitOutputWindowClosed);
  return 0;
}

void OutputWindow::CreateOnThread() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = &OutputWindow::WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kClassName;
  // A second output window of the process finds the class registered already.
  if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return;

  HWND window = CreateWindowExA(0, kClassName, title_.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 720, 480, nullptr, nullptr, instance, this);
  if (!window) return;
  edit_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                              ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_READONLY,
                          0, 0, 0, 0, window, reinterpret_cast<HMENU>(kEditId), instance, nullptr);
  if (!edit_) {
    DestroyWindow(window);
    return;
  }
  // The control's default limit would cut a long output short.
  SendMessageA(edit_, EM_SETLIMITTEXT, 0, 0);
  // The negative height asks for characters 13 units high, not a line cell of 13.
  font_ =
      CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
  HGDIOBJ font = font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(ANSI_FIXED_FONT);
  SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  RECT client;
  GetClientRect(window, &client);
  MoveWindow(edit_, 0, 0, client.right, client.bottom, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  // Assigned last, so a null window_ tells ThreadMain and Open that an earlier step failed.
  window_ = window;
}

void OutputWindow::Drain() {
  std::string bytes;
  {
    // The text is swapped out under the lock, so the slower control updates below do not hold up
    // Append.
    std::lock_guard<SectionLock> guard(lock_);
    bytes.swap(pending_);
    drainPosted_ = false;
  }
  if (bytes.empty()) return;
  std::string text = WithCrLf(bytes, lastShown_);
  int end = GetWindowTextLengthA(edit_);
  // An empty selection at the very end turns the replacement into an append.
  SendMessageA(edit_, EM_SETSEL, end, end);
  SendMessageA(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(edit_, EM_SCROLLCARET, 0, 0);
}

LRESULT CALLBACK OutputWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The creation parameter is the OutputWindow; messages arriving before WM_NCCREATE find a null
  // pointer, hence the checks below.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* output = reinterpret_cast<OutputWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case kDrainMessage:
      if (output) output->Drain();
      return 0;
    case WM_SIZE:
      if (output && output->edit_)
        MoveWindow(output->edit_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      if (output && output->edit_) SetFocus(output->edit_);
      return 0;
    case WM_DESTROY:
      // Makes GetMessageA return 0, which ends the loop in ThreadMain.
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace gxwin
