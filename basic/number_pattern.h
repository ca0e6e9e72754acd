#pragma once
// Format$: a number written through a digit pattern ("#,##0.00").
#include <string>
#include <string_view>

namespace gxbasic {

// '0' a digit always shown, '#' a digit shown when significant, '.' the decimal point, ',' before
// the point turns on thousands grouping; other bytes are copied. Decimals round as printf's %f
// does. A pattern without a digit place is copied as it stands; "" gives Str$. INF, -INF and NAN
// are written as such, whatever the pattern.
std::string FormatWithPattern(double value, std::string_view pattern);

}  // namespace gxbasic
