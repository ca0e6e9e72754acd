// gxrun: compiles a GX BASIC program and runs it at once.
#include <iostream>

#include "basic/gxrun/gxrun_front.h"
#include "basic/posix/posix_platform.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  gxbasic::PosixPlatform platform;
  if (!args.empty()) platform.SetProgramFile(args[0]);
  gxbasic::FileSourceReader reader;
  int code = gxbasic::RunGxrun(args, platform, reader, std::cerr);
  std::fflush(stdout);
  return code;
}
