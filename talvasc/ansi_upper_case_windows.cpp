// Windows: the ANSI code page's own upper-casing, as the tool's runtime does it. It comes from
// KERNEL32's locale mapping, the same casing USER32's CharUpperBuffA applies, so that a compile
// does not load USER32 and the desktop with it.
#include <windows.h>

#include "runtime/text/windows_1252.h"
#include "talvasc/ansi_upper_case.h"

namespace talvasc {

std::string AnsiUpperCase(const std::string& text) {
  if (text.empty()) return text;
  std::string upper(text.size(), '\0');
  int length = static_cast<int>(text.size());
  int mapped =
      LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, text.data(), length, &upper[0], length);
  // A mapping that fails or changes the length falls back to the code page 1252 table.
  if (mapped != length) return gx::UpperCaseWindows1252(text);
  return upper;
}

}  // namespace talvasc
