#pragma once
// The running process's own executable.
#include <string>

namespace gx {

// Its full path as a Windows path: on a POSIX host under drive Z:, which maps to "/". Empty
// when the system does not say.
std::string ThisExecutablePath();

}  // namespace gx
