/*
 * Gathers window handles through enumeration callbacks and reads texts with messages that have a
 * time limit. The callbacks get their query or result vector through the LPARAM, which points to a
 * local of the calling function; that works because the enumeration ends before the function
 * returns. Nothing is kept between calls.
 */
#include "tests/wine/gui/window_search.h"

namespace gxui {

namespace {

constexpr UINT kTimeoutMs = 3000;

struct TopLevelQuery {
  // Selects the kind of match: when set, captions are compared; when null, pid decides.
  const std::string* caption = nullptr;
  DWORD pid = 0;
  std::vector<HWND> found;
};

// Returns TRUE even after a match, so that enumeration goes on and found keeps its order.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
  TopLevelQuery& query = *reinterpret_cast<TopLevelQuery*>(param);
  if (!IsWindowVisible(window)) return TRUE;
  if (query.caption) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    if (*query.caption == text) query.found.push_back(window);
  } else {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == query.pid) query.found.push_back(window);
  }
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

}  // namespace

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string TextOf(HWND window, bool* answered) {
  DWORD_PTR length = 0;
  if (answered) *answered = false;
  // A program that does not answer costs at most three seconds for each of the two messages. On a
  // timeout here the text is empty and answered stays false.
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kTimeoutMs, &length)) {
    return "";
  }
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                          SMTO_NORMAL, kTimeoutMs, &copied) &&
      answered) {
    *answered = true;
  }
  // Drops the terminator and follows a text that shrank in between: with length 5 the buffer has 6
  // bytes, and 3 copied bytes leave 3, while 6 or more leave 5.
  text.resize(copied < text.size() ? copied : text.size() - 1);
  return text;
}

HWND FindTopLevel(const std::string& caption) {
  TopLevelQuery query;
  query.caption = &caption;
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&query));
  return query.found.empty() ? nullptr : query.found.front();
}

std::vector<HWND> TopLevelOfProcess(DWORD pid) {
  TopLevelQuery query;
  query.pid = pid;
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

double Clock() { return GetTickCount() / 1000.0; }

void Pause() { Sleep(50); }

}  // namespace gxui
