#include "pack/image_commands.h"

#include <iostream>

namespace gxpack {

int ImageCommand(const std::vector<std::string>&) {
  std::cerr << "gxpack: image: not available in this build\n";
  return 2;
}

void DescribeProgramData(const std::string&, std::ostream&) {}

}  // namespace gxpack
