// gxrun.exe: compiles a GX BASIC program and runs it at once, as a console program with native
// calls.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "basic/gxrun/gxrun_front.h"
#include "basic/win32/win32_basic_platform.h"

namespace {

// "dir\hello.gxb" gives "hello": the title of the program's message boxes.
std::string ProgramName(const std::vector<std::string>& args) {
  if (args.empty()) return "gxrun";
  std::string name = args[0];
  std::size_t slash = name.find_last_of("\\/:");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  // Compile errors keep their LF line ends, as the program's output and runtime errors do.
  _setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::string> args(argv + 1, argv + argc);
  gxbasic::Win32BasicPlatform platform(gxbasic::ProgramKind::Console, ProgramName(args));
  if (!args.empty()) platform.SetProgramFile(args[0]);
  gxbasic::FileSourceReader reader;
  int code = gxbasic::RunGxrun(args, platform, reader, std::cerr);
  platform.Finish();
  return code;
}
