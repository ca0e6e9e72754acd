// smokehelper.exe: starts a program, finds its window or message box, reports and closes it.
//   smokehelper window EXE CAPTION   start EXE, wait for the window CAPTION, print its bounds,
//                                    editor class and text, close it, print the exit code
//   smokehelper box EXE              start EXE, wait for a message box of it, print its caption
//                                    and text, press OK, print the exit code
//   smokehelper entry DLL DATA       call GX_ExecuteMemory of DLL on DATA + trailer in this
//                                    process, answering its boxes; print its result and the boxes
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const DWORD kTimeoutMs = 90000;

// Line ends shown as \r and \n so one report line holds a whole text.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string WindowText(HWND window) {
  // WM_GETTEXT works across processes under wine, GetWindowText does not for other processes.
  LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  std::vector<char> buffer(static_cast<std::size_t>(length) + 2, 0);
  LRESULT got =
      SendMessageA(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
}

bool Start(const char* exe, PROCESS_INFORMATION& process) {
  std::string commandLine = std::string("\"") + exe + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::printf("cannot start %s (%lu)\n", exe, GetLastError());
    return false;
  }
  return true;
}

void ReportExit(PROCESS_INFORMATION& process) {
  if (WaitForSingleObject(process.hProcess, kTimeoutMs) != WAIT_OBJECT_0) {
    std::printf("still running\n");
    TerminateProcess(process.hProcess, 99);
    return;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  std::printf("exit %lu\n", code);
}

struct BoxSearch {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindBox(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<BoxSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char className[64] = {0};
  GetClassNameA(window, className, sizeof className);
  if (owner == search->processId && std::string(className) == "#32770" && IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND WaitForBox(DWORD processId, DWORD timeoutMs, HANDLE stopWhenSignalled) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    BoxSearch search{processId, nullptr};
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    if (stopWhenSignalled && WaitForSingleObject(stopWhenSignalled, 0) == WAIT_OBJECT_0) break;
    Sleep(100);
  }
  return nullptr;
}

// A message box's text is its static control 0xFFFF.
void ReportAndAnswerBox(HWND box) {
  std::printf("box caption=%s text=%s\n", Escaped(WindowText(box)).c_str(),
              Escaped(WindowText(GetDlgItem(box, 0xFFFF))).c_str());
  std::fflush(stdout);
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

int WindowCommand(const char* exe, const char* caption) {
  PROCESS_INFORMATION process{};
  if (!Start(exe, process)) return 1;
  HWND window = nullptr;
  DWORD start = GetTickCount();
  while (!window && GetTickCount() - start < kTimeoutMs) {
    window = FindWindowA(nullptr, caption);
    if (!window && WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) break;
  }
  if (!window) {
    std::printf("no window\n");
    ReportExit(process);
    return 1;
  }
  // Give the modal loop a moment to lay the window out.
  Sleep(500);
  RECT rect;
  GetWindowRect(window, &rect);
  std::printf("window %ld %ld %ld %ld visible=%d\n", rect.left, rect.top, rect.right - rect.left,
              rect.bottom - rect.top, IsWindowVisible(window) ? 1 : 0);
  HWND editor = GetWindow(window, GW_CHILD);
  if (editor) {
    char className[64] = {0};
    GetClassNameA(editor, className, sizeof className);
    RECT client, editorRect;
    GetClientRect(window, &client);
    GetWindowRect(editor, &editorRect);
    std::printf("editor class=%s fills=%d readonly=%d\n", className,
                (editorRect.right - editorRect.left == client.right &&
                 editorRect.bottom - editorRect.top == client.bottom)
                    ? 1
                    : 0,
                (GetWindowLongA(editor, GWL_STYLE) & ES_READONLY) ? 1 : 0);
    std::printf("text=%s\n", Escaped(WindowText(editor)).c_str());
  }
  std::fflush(stdout);
  PostMessageA(window, WM_CLOSE, 0, 0);
  ReportExit(process);
  return 0;
}

int BoxCommand(const char* exe) {
  PROCESS_INFORMATION process{};
  if (!Start(exe, process)) return 1;
  HWND box = WaitForBox(process.dwProcessId, kTimeoutMs, process.hProcess);
  if (!box) {
    std::printf("no box\n");
  } else {
    ReportAndAnswerBox(box);
  }
  ReportExit(process);
  return 0;
}

HANDLE entryDone = nullptr;

DWORD WINAPI AnswerOwnBoxes(LPVOID) {
  while (WaitForSingleObject(entryDone, 0) != WAIT_OBJECT_0) {
    HWND box = WaitForBox(GetCurrentProcessId(), 200, entryDone);
    if (box) {
      ReportAndAnswerBox(box);
      Sleep(300);
    }
  }
  return 0;
}

int EntryCommand(const char* dll, const char* dataPath) {
  using Entry = int(__stdcall*)(const unsigned char*, int, char**, int);
  HMODULE library = LoadLibraryA(dll);
  Entry entry = library ? reinterpret_cast<Entry>(
                              reinterpret_cast<void*>(GetProcAddress(library, "GX_ExecuteMemory")))
                        : nullptr;
  if (!entry) {
    std::printf("no entry point\n");
    return 1;
  }
  std::string data;
  if (FILE* file = std::fopen(dataPath, "rb")) {
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) data.append(chunk, got);
    std::fclose(file);
  }
  std::uint32_t n = static_cast<std::uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
  entryDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE answerer = CreateThread(nullptr, 0, AnswerOwnBoxes, nullptr, 0, nullptr);
  char* noArguments[] = {nullptr};
  int result = entry(reinterpret_cast<const unsigned char*>(data.data()),
                     static_cast<int>(data.size()), noArguments, 0);
  SetEvent(entryDone);
  WaitForSingleObject(answerer, 5000);
  std::printf("result %d\n", result);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  int result = 2;
  if (command == "window" && argc == 4) {
    result = WindowCommand(argv[2], argv[3]);
  } else if (command == "box" && argc == 3) {
    result = BoxCommand(argv[2]);
  } else if (command == "entry" && argc == 4) {
    result = EntryCommand(argv[2], argv[3]);
  } else {
    std::printf("usage: smokehelper window EXE CAPTION | box EXE | entry DLL DATA\n");
  }
  std::fflush(stdout);
  return result;
}
