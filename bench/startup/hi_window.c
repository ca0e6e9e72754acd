/* The C twin of hi_window.gxb packed onto winlaunch.exe: a window with a read-only edit control
   in a fixed-pitch font that shows "hi", open until it is closed. */
#include <windows.h>

/* WinMain registers a class that routes messages to WindowProc, creates the window and then its
   edit child, and pumps messages until WindowProc answers the window's destruction by posting the
   quit message. The class must be registered before the window is created, and the window must
   exist before its child. */
static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  (void)previous;
  (void)commandLine;
  (void)show;
  WNDCLASSA windowClass = {0};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(NULL, IDC_ARROW);
  /* A system colour given as a brush is its index plus one, so that index 0 is not taken for a
     null brush. */
  windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "HiWindow";
  if (!RegisterClassA(&windowClass)) return 1;
  HWND window = CreateWindowExA(0, "HiWindow", "hi_window_c - Output", WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 720, 480, NULL, NULL, instance, NULL);
  if (!window) return 1;
  HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "hi",
                              WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, 0, 0, 700, 440,
                              window, NULL, instance, NULL);
  HFONT font =
      CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
  SendMessageA(edit, WM_SETFONT, (WPARAM)font, FALSE);
  /* The window was created without WS_VISIBLE, so it first appears here, with its text and font
     already set. */
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG message;
  /* GetMessageA gives 0 for WM_QUIT and -1 on failure; a plain nonzero test would keep looping on
     failure. */
  while (GetMessageA(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
