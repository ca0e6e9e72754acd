// Windows: the ANSI code page's own upper-casing, as the tool's runtime does it.
#include <windows.h>

#include "talvasc/ansi_upper_case.h"

namespace talvasc {

std::string AnsiUpperCase(const std::string& text) {
  std::string upper = text;
  if (!upper.empty()) CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));
  return upper;
}

}  // namespace talvasc
