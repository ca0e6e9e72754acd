#pragma once
// The upper-casing of the names talvasc's compile shows, as the tool on the same machine does.
#include <string>

namespace talvasc {

// Windows: as Windows does in the ANSI code page, in which talvasc.exe gets its arguments.
// Elsewhere: as code page 1252, like the headless tool talvasc is compared with.
std::string AnsiUpperCase(const std::string& text);

}  // namespace talvasc
