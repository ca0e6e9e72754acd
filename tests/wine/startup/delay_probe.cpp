// delayprobe.exe library|function: calls a function bound on first use whose library is absent,
// or whose library lacks it; the program must stop there with the message naming it.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

extern "C" void WINAPI GxAbsentFunction();
extern "C" void WINAPI GxNoSuchFunction();

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  std::puts("before");
  std::fflush(stdout);
  if (argc > 1 && std::strcmp(argv[1], "library") == 0) GxAbsentFunction();
  if (argc > 1 && std::strcmp(argv[1], "function") == 0) GxNoSuchFunction();
  std::puts("after");
  return 0;
}
