#pragma once
// A reading of the wall clock, and the date and time texts every backend writes from it.
#include <cstdio>
#include <string>

namespace gx {

// In the fields the date and time texts show.
struct WallClockTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};

namespace wall_clock_detail {
// value in decimal, padded with zeros to width places.
inline std::string Digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}
}  // namespace wall_clock_detail

// MM-DD-YYYY
inline std::string DateText(const WallClockTime& now) {
  using wall_clock_detail::Digits;
  return Digits(now.month, 2) + "-" + Digits(now.day, 2) + "-" + Digits(now.year, 4);
}

// HH:MM:SS
inline std::string TimeText(const WallClockTime& now) {
  using wall_clock_detail::Digits;
  return Digits(now.hour, 2) + ":" + Digits(now.minute, 2) + ":" + Digits(now.second, 2);
}

}  // namespace gx
