// gx_start.exe CMDLINE_FILE ERR_FILE: starts the exact command line held in CMDLINE_FILE
// (CreateProcessA, no quoting added), gives the child ERR_FILE as its standard error stream and
// ends with the child's exit code.
#include <windows.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gx_start CMDLINE_FILE ERR_FILE\n");
    return 250;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "gx_start: cannot read %s\n", argv[1]);
    return 251;
  }
  std::vector<char> line;
  int c;
  while ((c = std::fgetc(in)) != EOF) line.push_back(static_cast<char>(c));
  std::fclose(in);
  line.push_back(0);

  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE err = CreateFileA(argv[2], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (err == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "gx_start: cannot create %s\n", argv[2]);
    return 252;
  }
  // Inherited by the child: a loader failure ends it instead of waiting on an error box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = err;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fprintf(stderr, "gx_start: CreateProcessA failed, error %lu\n", GetLastError());
    return 253;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 254;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(err);
  return static_cast<int>(code);
}
