// gxpack: makes and inspects images at the end of launcher files.
#include <iostream>
#include <string>
#include <vector>

#include "pack/gxpack_files.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return gxpack::RunGxpack(args, std::cout, std::cerr);
}
