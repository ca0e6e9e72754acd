// uiprobe.dll: loaded into a program under test by uidriver.exe; serves menu, editor-format and
// file-dialog requests over a named pipe from a thread of its own.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/wine/gui/probe_inspect.h"
#include "tests/wine/gui/probe_menus.h"
#include "tests/wine/gui/probe_protocol.h"

namespace {

// Base 0 lets the handle come as decimal or as hex with 0x, so "0x1A" gives 26. Text that is no
// number gives 0, a null handle, which Answer then turns down through IsWindow.
HWND ParseWindow(const std::string& text) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoul(text.c_str(), nullptr, 0)));
}

// Builds the whole reply: "ok" and a newline before the payload, or a line starting with "error".
// Needs at least one field. The window is checked before the verb, so an unknown verb with a dead
// window reports the window.
std::string Answer(const std::vector<std::string>& fields) {
  const std::string& verb = fields[0];
  if (fields.size() < 2) return "error missing window";
  HWND window = ParseWindow(fields[1]);
  if (!IsWindow(window)) return "error no such window";
  if (verb == "menu") return "ok\n" + gxui::DumpMenu(GetMenu(window));
  if (verb == "popup") {
    // A tracked popup's window hands out its menu on MN_GETHMENU.
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    if (!menu) return "error the window shows no menu";
    return "ok\n" + gxui::DumpMenu(menu);
  }
  if (verb == "click") {
    if (fields.size() < 4) return "error missing menu path";
    // Field 2 is the flag and the path starts at field 3, one field for each menu level.
    std::vector<std::string> path(fields.begin() + 3, fields.end());
    UINT id = 0;
    std::string refused = gxui::ClickMenuPath(window, path, fields[2] == "1", id);
    if (!refused.empty()) return "error refused: " + refused;
    return "ok\nid=" + std::to_string(id) + "\n";
  }
  if (verb == "charformat") return "ok\n" + gxui::DescribeCharFormat(window);
  if (verb == "font") return "ok\n" + gxui::DescribeWindowFont(window);
  if (verb == "filedialog") return "ok\n" + gxui::DescribeFileDialog(window);
  return "error unknown request " + verb;
}

// Handles one client at a time, with one request and one reply for each pipe instance.
DWORD WINAPI Serve(LPVOID) {
  std::string name = gxui::ProbePipeName(GetCurrentProcessId());
  while (true) {
    HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX,
                                   PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
                                   PIPE_UNLIMITED_INSTANCES, 1 << 16, 1 << 16, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return 1;
    // A client can connect between the creation of the pipe and this call; that shows as a failure
    // with ERROR_PIPE_CONNECTED, though the pipe is ready for use.
    if (ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
      std::string request;
      if (gxui::ReadMessage(pipe, request)) {
        gxui::WriteMessage(pipe, Answer(gxui::SplitFields(request)));
        // Disconnecting throws away bytes the client has not read yet, so wait until it has taken
        // the reply.
        FlushFileBuffers(pipe);
      }
    }
    DisconnectNamedPipe(pipe);
    CloseHandle(pipe);
  }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    HANDLE thread = CreateThread(nullptr, 0, Serve, nullptr, 0, nullptr);
    // Closing the handle does not stop the thread.
    if (thread) CloseHandle(thread);
  }
  return TRUE;
}
