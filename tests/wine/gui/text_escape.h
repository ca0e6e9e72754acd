#pragma once
// One-line text form shared by the UI driver, its probe DLL and the native client: captions and
// editor texts travel as printable ASCII without tabs or line ends.
#include <string>

namespace gxui {

// Backslash, tab, CR, LF and bytes outside 0x20..0x7E become \\, \t, \r, \n and \xHH.
std::string Escape(const std::string& raw);
// The inverse of Escape; unknown escapes are kept as written.
std::string Unescape(const std::string& text);

}  // namespace gxui
