/*
 * Sorts the text of SOURCE_DATE_EPOCH into unset, valid or invalid; it counts as invalid until its
 * last digit has passed.
 */
#include "runtime/host/source_date_epoch.h"

#include <cstdlib>

namespace gx {

SourceDateEpoch ParseSourceDateEpoch(const char* text) {
  SourceDateEpoch epoch;
  if (!text || *text == '\0') return epoch;
  epoch.setting = SourceDateEpoch::Setting::Invalid;
  long long seconds = 0;
  for (const char* at = text; *at; ++at) {
    if (*at < '0' || *at > '9') return epoch;
    seconds = seconds * 10 + (*at - '0');
    // Checked after each digit, so the sum never exceeds 21474836479 and cannot overflow.
    if (seconds > kLatestSourceDateEpoch) return epoch;
  }
  epoch.setting = SourceDateEpoch::Setting::Valid;
  epoch.seconds = static_cast<std::time_t>(seconds);
  return epoch;
}

SourceDateEpoch ReadSourceDateEpoch() {
  return ParseSourceDateEpoch(std::getenv("SOURCE_DATE_EPOCH"));
}

}  // namespace gx
