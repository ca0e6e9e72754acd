#include "basic/rounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace gxbasic {

double RoundToDecimals(double x, int decimals) {
  if (decimals <= 0) return std::nearbyint(x);
  // A Double has no digits past its 17th significant one, nor a fraction from 2^52 on.
  if (!std::isfinite(x) || std::fabs(x) >= 4503599627370496.0 || decimals > 340) return x;
  std::string text(400, '\0');
  int length = std::snprintf(&text[0], text.size(), "%.*f", decimals, x);
  if (length < 0 || std::size_t(length) >= text.size()) return x;
  double rounded = std::strtod(text.c_str(), nullptr);
  // -0.001 to 2 places is 0, not -0: Str$ would write the sign.
  return rounded == 0 ? 0.0 : rounded;
}

}  // namespace gxbasic
