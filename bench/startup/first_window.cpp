// first_window.exe COMMAND...: starts a windowed program, prints the milliseconds until the
// program shows its first visible top-level window, then closes that window and waits for the
// program to end. Measured inside wine, so wine's own start of this helper is not counted.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kGiveUpMilliseconds = 30000;

struct Search {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK TakeVisibleWindowOf(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

// The command line after this helper's own name, quoted as it came.
const char* CommandAfterOwnName() {
  const char* line = GetCommandLineA();
  bool quoted = false;
  for (; *line && (quoted || (*line != ' ' && *line != '\t')); ++line) {
    if (*line == '"') quoted = !quoted;
  }
  while (*line == ' ' || *line == '\t') ++line;
  return line;
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to,
                    const LARGE_INTEGER& frequency) {
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main() {
  std::string command = CommandAfterOwnName();
  if (command.empty()) {
    std::fputs("usage: first_window COMMAND [ARGS...]\n", stderr);
    return 2;
  }
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "first_window: cannot start %s (error %lu)\n", command.c_str(),
                 GetLastError());
    return 3;
  }
  Search search = {process.dwProcessId, nullptr};
  for (;;) {
    EnumWindows(&TakeVisibleWindowOf, reinterpret_cast<LPARAM>(&search));
    QueryPerformanceCounter(&now);
    if (search.found || Milliseconds(start, now, frequency) > kGiveUpMilliseconds) break;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
    Sleep(1);
  }
  if (!search.found) {
    std::fputs("first_window: the program showed no window\n", stderr);
    TerminateProcess(process.hProcess, 1);
    return 4;
  }
  std::printf("%.1f\n", Milliseconds(start, now, frequency));
  PostMessageA(search.found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, kGiveUpMilliseconds) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}
