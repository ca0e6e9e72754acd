/*
 * Formats a double by a pattern of '0' and '#' places, with other characters copied through. The
 * places are counted first, because the number of decimals decides the rounding, and the sign and
 * the length of the whole part are then read from the rounded digits. A second walk over the
 * pattern puts the digits in place.
 */
#include "basic/number_pattern.h"

#include <cmath>
#include <cstdio>

#include "basic/text_functions.h"

namespace gxbasic {
namespace {

bool IsDigitPlace(char c) { return c == '0' || c == '#'; }

// The digits of |value| with that many decimals, as printf's %f rounds them.
void FixedDigits(double magnitude, int decimals, std::string& digits) {
  char small[64];
  int length = std::snprintf(small, sizeof small, "%.*f", decimals, magnitude);
  if (length < 0) length = 0;
  // snprintf returns the full length without the terminator, so an equal length is already cut
  // off. A value such as 1E300 needs the second, larger pass.
  if (std::size_t(length) < sizeof small) {
    digits.assign(small, std::size_t(length));
    return;
  }
  digits.assign(std::size_t(length) + 1, '\0');
  std::snprintf(&digits[0], digits.size(), "%.*f", decimals, magnitude);
  digits.resize(std::size_t(length));
}

}  // namespace

std::string FormatWithPattern(double value, std::string_view pattern) {
  if (pattern.empty()) return FormatDouble(value);
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  std::size_t point = pattern.find('.');
  std::string_view whole = pattern.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  // The comma's position does not matter: one anywhere before the point turns on grouping by
  // threes.
  bool grouping = whole.find(',') != std::string_view::npos;
  int wholePlaces = 0, forcedWhole = 0, decimals = 0;
  for (char c : whole) {
    if (!IsDigitPlace(c)) continue;
    ++wholePlaces;
    if (c == '0' && forcedWhole == 0) forcedWhole = -1;  // counted from the right below
  }
  if (forcedWhole < 0) {
    // The leftmost '0' forces every digit to its right.
    int place = 0;
    for (char c : whole) {
      if (!IsDigitPlace(c)) continue;
      if (c == '0') {
        // For "#0#" there are 3 places and the '0' is at place 1, so 3 - 1 = 2 digits are forced.
        forcedWhole = wholePlaces - place;
        break;
      }
      ++place;
    }
  }
  for (char c : fraction) decimals += IsDigitPlace(c);
  if (wholePlaces == 0 && decimals == 0) return std::string(pattern);

  std::string digits;
  FixedDigits(std::fabs(value), decimals, digits);
  std::size_t dot = digits.find('.');
  std::size_t wholeLength = dot == std::string::npos ? digits.size() : dot;
  const char* wholeDigits = digits.data();
  const char* fractionDigits = dot == std::string::npos ? "" : digits.data() + dot + 1;
  // A whole part of 0 is not significant: "#.##" writes 0.5 as ".5".
  if (wholeLength == 1 && wholeDigits[0] == '0') wholeLength = 0;
  // Testing the rounded digits keeps -0.001 in "0.00" from becoming "-0.00".
  bool negative = std::signbit(value) && digits.find_first_not_of("0.") != std::string::npos;

  // The fraction's trailing zeros in '#' places are dropped.
  int shownDecimals = decimals;
  // With "0.0##", 2.5 is rounded to "2.500"; both '#' zeros go and the '0' place stops the loop,
  // leaving "2.5".
  for (std::size_t i = fraction.size(); i-- > 0 && shownDecimals > 0;) {
    if (!IsDigitPlace(fraction[i])) continue;
    if (fraction[i] != '#' || fractionDigits[shownDecimals - 1] != '0') break;
    --shownDecimals;
  }

  int shown = int(wholeLength) > forcedWhole ? int(wholeLength) : forcedWhole;
  // 7 in "000" shows 3 digits, 2 of them padding: "007".
  int padding = shown - int(wholeLength);  // leading zeros the '0' places ask for
  auto digitAt = [&](int index) { return index < padding ? '0' : wholeDigits[index - padding]; };

  std::string text;
  text.reserve(pattern.size() + std::size_t(shown) + std::size_t(shown / 3) + 2);
  // The minus waits for the first digit or the point, so it follows any literal prefix: -5 in "$0"
  // gives "$-5".
  bool signWritten = !negative;
  auto writeSign = [&] {
    if (!signWritten) text += '-';
    signWritten = true;
  };
  auto writeWholeDigit = [&](int index) {
    writeSign();
    text += digitAt(index);
    int fromRight = shown - 1 - index;
    if (grouping && fromRight > 0 && fromRight % 3 == 0) text += ',';
  };
  // Whole places take digits from the right; the first one also takes those that do not fit.
  int offset = shown - wholePlaces;
  int place = 0;
  for (char c : whole) {
    if (c == ',') continue;
    if (!IsDigitPlace(c)) {
      text += c;
      continue;
    }
    // For 12345 in "#-##" the offset is 5 - 3 = 2: the first place writes "123", the others "4"
    // and "5", giving "123-45". With fewer digits than places the offset is negative and the
    // leading places write nothing.
    int last = place + offset;
    int first = place == 0 ? 0 : last;
    for (int index = first < 0 ? 0 : first; index <= last; ++index) writeWholeDigit(index);
    ++place;
  }
  // Without whole places the digits still have to appear: 12.5 in ".00" gives "12.50".
  if (wholePlaces == 0)
    for (int index = 0; index < shown; ++index) writeWholeDigit(index);
  if (point == std::string_view::npos) return text;
  // Needed when no whole digit was written, as for -0.5 in "#.##", which gives "-.5".
  writeSign();
  text += '.';
  int decimal = 0;
  for (char c : fraction) {
    if (!IsDigitPlace(c)) {
      text += c;
      continue;
    }
    // Dropped places write nothing but the walk goes on, so 1.5 in "0.##%" keeps its "%".
    if (decimal < shownDecimals) text += fractionDigits[decimal];
    ++decimal;
  }
  return text;
}

}  // namespace gxbasic
