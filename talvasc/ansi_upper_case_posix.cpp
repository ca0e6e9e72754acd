// POSIX hosts: code page 1252, as the host runtime upper-cases.
#include "runtime/text/windows_1252.h"
#include "talvasc/ansi_upper_case.h"

namespace talvasc {

std::string AnsiUpperCase(const std::string& text) { return gx::UpperCaseWindows1252(text); }

}  // namespace talvasc
