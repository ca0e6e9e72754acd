// gxshellprobe: a small program for the tests of starting programs, built for both hosts.
//   gxshellprobe exit N        ends with exit code N
//   gxshellprobe args A B ...  writes "[A][B]..." and a line end: how its command line was split
//   gxshellprobe both          writes "out" to standard output and "err" to standard error
//   gxshellprobe touch FILE    creates FILE holding "touched"
//   gxshellprobe flood         writes to standard output without end
//   gxshellprobe hang          waits without end
//   gxshellprobe hangafter T   writes T to standard output, then waits without end
//   gxshellprobe signal        ends by the signal SIGTERM (POSIX; elsewhere exit code 143)
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

int main(int argc, char** argv) {
#if defined(_WIN32)
  // The same bytes on both hosts: no CR before a line end.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "exit" && argc > 2) return std::atoi(argv[2]);
  if (mode == "args") {
    for (int i = 2; i < argc; ++i) std::printf("[%s]", argv[i]);
    std::printf("\n");
    return 0;
  }
  if (mode == "both") {
    std::fputs("out\n", stdout);
    std::fflush(stdout);
    std::fputs("err\n", stderr);
    return 0;
  }
  if (mode == "touch" && argc > 2) {
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file) return 1;
    std::fputs("touched", file);
    return std::fclose(file) == 0 ? 0 : 1;
  }
  if (mode == "flood") {
    static char block[65536];
    std::memset(block, 'x', sizeof block);
    while (std::fwrite(block, 1, sizeof block, stdout) == sizeof block) {
    }
    return 0;
  }
  if (mode == "hangafter" && argc > 2) {
    std::fputs(argv[2], stdout);
    std::fflush(stdout);
    mode = "hang";
  }
  if (mode == "signal") {
#if defined(_WIN32)
    return 143;
#else
    std::raise(SIGTERM);
#endif
  }
  if (mode == "hang") {
#if defined(_WIN32)
    while (true) Sleep(1000);
#else
    while (true) sleep(1);
#endif
  }
  std::fputs(
      "usage: gxshellprobe exit N | args ... | both | touch FILE | flood | hang | hangafter T | "
      "signal\n",
      stderr);
  return 2;
}
