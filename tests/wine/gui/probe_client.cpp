/*
 * Sends one request to the probe in a target process and takes its answer apart. The pipe is tried
 * first; only if it cannot be opened is the DLL loaded through a remote thread and the pipe
 * awaited. Each request has its own connection, and a failure at any stage comes back as text in
 * the answer's body.
 */
#include "tests/wine/gui/probe_client.h"

#include <cstring>

#include "tests/wine/gui/probe_protocol.h"
#include "tests/wine/gui/window_search.h"

namespace gxui {

namespace {

std::string ProbePath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string own = path;
  std::size_t slash = own.find_last_of("\\/");
  return own.substr(0, slash == std::string::npos ? 0 : slash + 1) + "uiprobe.dll";
}

// LoadLibraryA in the target through a remote thread; kernel32 sits at the same address in
// every process, so our LoadLibraryA address is valid there too.
std::string Inject(DWORD pid) {
  std::string dll = ProbePath();
  // Checked before the target is touched, because a failed load there shows only as a zero exit
  // code, without the reason.
  if (GetFileAttributesA(dll.c_str()) == INVALID_FILE_ATTRIBUTES) return "missing " + dll;
  HANDLE process = OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION |
                                   PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ,
                               FALSE, pid);
  if (!process) return "cannot open process " + std::to_string(pid);
  std::string failure;
  // LoadLibraryA runs in the target and reads the path there, so the string must lie in that
  // process's memory. The extra byte holds the terminating null.
  void* remote =
      VirtualAllocEx(process, nullptr, dll.size() + 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote || !WriteProcessMemory(process, remote, dll.c_str(), dll.size() + 1, nullptr)) {
    failure = "cannot write into process";
  } else {
    FARPROC address = GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryA");
    LPTHREAD_START_ROUTINE loadLibrary;
    static_assert(sizeof loadLibrary == sizeof address, "code pointers of one size");
    std::memcpy(&loadLibrary, &address, sizeof loadLibrary);
    HANDLE thread = CreateRemoteThread(process, nullptr, 0, loadLibrary, remote, 0, nullptr);
    if (!thread) {
      failure = "cannot start a remote thread";
    } else {
      WaitForSingleObject(thread, 10000);
      DWORD module = 0;
      // The exit code of the thread is LoadLibraryA's return value cut to 32 bits, so zero stands
      // for a failed load.
      GetExitCodeThread(thread, &module);
      if (module == 0) failure = "LoadLibraryA failed in the target";
      CloseHandle(thread);
    }
  }
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return failure;
}

HANDLE Connect(const std::string& name, double seconds) {
  double deadline = Clock() + seconds;
  while (true) {
    HANDLE pipe = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (pipe != INVALID_HANDLE_VALUE) return pipe;
    // Busy means the pipe exists but its instances are taken, so this waits up to a second for a
    // free one; other errors go straight to the deadline test. That test follows the attempt, so
    // seconds = 0 still tries at least once.
    if (GetLastError() == ERROR_PIPE_BUSY) WaitNamedPipeA(name.c_str(), 1000);
    if (Clock() > deadline) return INVALID_HANDLE_VALUE;
    Pause();
  }
}

}  // namespace

ProbeAnswer AskProbe(DWORD pid, const std::vector<std::string>& fields) {
  ProbeAnswer answer;
  std::string name = ProbePipeName(pid);
  HANDLE pipe = Connect(name, 0);
  if (pipe == INVALID_HANDLE_VALUE) {
    std::string failure = Inject(pid);
    if (!failure.empty()) {
      answer.body = failure;
      return answer;
    }
    pipe = Connect(name, 10);
  }
  if (pipe == INVALID_HANDLE_VALUE) {
    answer.body = "the probe does not answer";
    return answer;
  }
  std::string reply;
  if (!WriteMessage(pipe, JoinFields(fields)) || !ReadMessage(pipe, reply)) {
    CloseHandle(pipe);
    answer.body = "the probe broke off";
    return answer;
  }
  CloseHandle(pipe);
  std::size_t lineEnd = reply.find('\n');
  std::string head = reply.substr(0, lineEnd);
  answer.ok = head == "ok";
  // "ok", a line end and "color=auto" give the body "color=auto". For a failure the body is what
  // follows the first space of the first line, so "error no menu" gives "no menu" and a line
  // without a space gives an empty body.
  answer.body = answer.ok ? (lineEnd == std::string::npos ? "" : reply.substr(lineEnd + 1))
                          : head.substr(head.find(' ') == std::string::npos ? head.size()
                                                                            : head.find(' ') + 1);
  return answer;
}

}  // namespace gxui
