#pragma once
// SOURCE_DATE_EPOCH, the time a reproducible build gives every date it writes: whole seconds
// since 1970 in UTC, up to the last second a 32-bit time holds on every host (2038-01-19).
#include <ctime>
#include <string>

namespace gx {

constexpr long long kLatestSourceDateEpoch = 2147483647;

struct SourceDateEpoch {
  enum class Setting { Unset, Valid, Invalid };
  Setting setting = Setting::Unset;
  std::time_t seconds = 0;  // when Valid
};

// From the environment; an empty value is unset, anything but digits in range invalid.
SourceDateEpoch ReadSourceDateEpoch();
SourceDateEpoch ParseSourceDateEpoch(const char* text);

}  // namespace gx
