// The pure functions behind Format$, Replace$, InStrRev, Split, Join$, AnsiUpper$/AnsiLower$ and
// Round.
#include "basic/text_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "basic/number_pattern.h"
#include "basic/rounding.h"

namespace gxbasic {
namespace {

struct PatternCase {
  double value;
  const char* pattern;
  const char* text;
};

TEST(FormatWithPattern, WritesEachCaseOfTheTable) {
  const double inf = std::numeric_limits<double>::infinity();
  const PatternCase cases[] = {
      {3.14159, "0.00", "3.14"},
      {1234567, "#,##0", "1,234,567"},
      {0.5, "#.##", ".5"},
      {-0.1690751638, "0.000000000", "-0.169075164"},
      {0, "#,##0", "0"},
      {0, "#", ""},
      {5, "000", "005"},
      {5, "0,000", "0,005"},
      {1234, "##", "1234"},    // digits that do not fit the places are all shown
      {12.5, ".00", "12.50"},  // ... also with no whole places
      {5, "#.##", "5."},       // the point is always written
      {2.5, "0", "2"},         // a true half goes to even, as printf does
      {3.5, "0", "4"},
      {0.125, "0.00", "0.12"},
      {2.675, "0.00", "2.67"},       // the Double is 2.67499999...
      {999.995, "0.00", "1000.00"},  // 999.9950000000000045...: the carry reaches the whole part
      {-0.001, "0.00", "0.00"},      // no sign when every digit shown is 0
      {-1234.5, "#,##0.0", "-1,234.5"},
      {-0.5, "#.##", "-.5"},  // the sign stands before the point when no digit precedes it
      {-5, "$0", "$-5"},      // ... and after what is copied before the first digit
      {1234567.891, "$#,##0.00", "$1,234,567.89"},
      {5551234567.0, "(###) ###-####", "(555) 123-4567"},
      {1234, "#,#", "1,234"},
      {0.5, "0%", "0%"},         // % is copied, not a percentage
      {7, "0.0#,#", "7.0,"},     // after the point ',' is copied
      {42, "abc", "abc"},        // no digit place: the pattern as it stands
      {1.5E+20, "", "1.5E+20"},  // "" is Str$
      {inf, "0.00", "INF"},
      {-inf, "#,##0", "-INF"},
      {std::nan(""), "0.00", "NAN"},
      {-std::nan(""), "0", "NAN"},
  };
  for (const PatternCase& c : cases)
    EXPECT_EQ(FormatWithPattern(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

TEST(FormatWithPattern, WritesEveryDigitOfAHugeNumber) {
  std::string plain = FormatWithPattern(1E300, "0");
  ASSERT_EQ(plain.size(), 301u);
  EXPECT_EQ(plain.substr(0, 20), "10000000000000000525");
  std::string grouped = FormatWithPattern(-1E300, "#,##0.00");
  EXPECT_EQ(grouped.size(), 1 + 301 + 100 + 3u);
  EXPECT_EQ(grouped.substr(0, 8), "-1,000,0");
  EXPECT_EQ(grouped.substr(grouped.size() - 3), ".00");
  for (int comma = int(grouped.size()) - 7; comma > 1; comma -= 4) EXPECT_EQ(grouped[comma], ',');
  EXPECT_EQ(FormatWithPattern(1, "0." + std::string(400, '0')), "1." + std::string(400, '0'));
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanning) {
  EXPECT_EQ(ReplaceAll("a-b-c", "-", "+"), "a+b+c");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("abc", "b", "bb"), "abbc");
  EXPECT_EQ(ReplaceAll("abc", "x", "y"), "abc");
  EXPECT_EQ(ReplaceAll(std::string("a\0b", 3), std::string("\0", 1), "-"), "a-b");
  EXPECT_EQ(ReplaceAll("abab", "ab", ""), "");
}

TEST(ReplaceAll, RefusesAResultNoLongCouldMeasure) {
  std::string many(1 << 20, 'a');
  EXPECT_THROW(ReplaceAll(many, "a", std::string(4096, 'b')), std::length_error);
}

TEST(FindLast, FindsTheLastOccurrenceWithinStart) {
  EXPECT_EQ(FindLast("abcabc", "bc", 6), 5);
  EXPECT_EQ(FindLast("abcabc", "bc", 5), 2);  // the match must end by start
  EXPECT_EQ(FindLast("abcabc", "bc", 2), 0);
  EXPECT_EQ(FindLast("abcabc", "bc", 100), 5);
  EXPECT_EQ(FindLast("abc", "x", 3), 0);
  EXPECT_EQ(FindLast("abc", "", 2), 2);
  EXPECT_EQ(FindLast("", "a", 1), 0);
}

TEST(SplitText, GivesOnePartMoreThanSeparatorsAndNoneForEmptyText) {
  EXPECT_EQ(SplitText("a,b,,c", ","), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(SplitText(",", ","), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(SplitText("a--b", "--"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitText("abc", ";"), (std::vector<std::string>{"abc"}));
  EXPECT_TRUE(SplitText("", ",").empty());
  EXPECT_EQ(CountParts("", ","), 0u);
  EXPECT_EQ(CountParts("a,,", ","), 3u);
}

TEST(SplitText, SplitsTenMegabytesIntoTenMillionParts) {
  std::string text(10000000, ',');
  EXPECT_EQ(CountParts(text, ","), 10000001u);
  std::vector<std::string> parts = SplitText(text, ",");
  ASSERT_EQ(parts.size(), 10000001u);
  EXPECT_TRUE(parts.back().empty());
}

TEST(JoinText, PutsTheSeparatorBetweenParts) {
  EXPECT_EQ(JoinText({"a", "b", "", "c"}, ", "), "a, b, , c");
  EXPECT_EQ(JoinText({}, ","), "");
  EXPECT_EQ(JoinText({"x"}, ","), "x");
  EXPECT_EQ(JoinText(SplitText("1;2;3", ";"), ";"), "1;2;3");
}

TEST(Windows1252Case, ChangesTheAccentedLettersOfTheCodePage) {
  // a z é ß ÿ š œ ž µ ÷ and their partners.
  EXPECT_EQ(UpperWindows1252("az\xE9\xDF\xFF\x9A\x9C\x9E\xB5\xF7"),
            "AZ\xC9\xDF\x9F\x8A\x8C\x8E\xB5\xF7");
  EXPECT_EQ(LowerWindows1252("AZ\xC9\xDF\x9F\x8A\x8C\x8E\xD7\xDE"),
            "az\xE9\xDF\xFF\x9A\x9C\x9E\xD7\xFE");
  for (int byte = 0; byte < 256; ++byte) {
    std::string one(1, char(byte));
    std::string upper = UpperWindows1252(one);
    if (upper != one) {
      EXPECT_EQ(LowerWindows1252(upper), one) << byte;
    }
  }
}

TEST(RoundToDecimals, HalvesGoToEvenAndOtherDigitsToNearest) {
  EXPECT_EQ(RoundToDecimals(2.5, 0), 2);
  EXPECT_EQ(RoundToDecimals(3.5, 0), 4);
  EXPECT_EQ(RoundToDecimals(-2.5, 0), -2);
  EXPECT_EQ(RoundToDecimals(0.125, 2), 0.12);
  EXPECT_EQ(RoundToDecimals(0.375, 2), 0.38);
  EXPECT_EQ(RoundToDecimals(3.14159, 3), 3.142);
  EXPECT_EQ(RoundToDecimals(2.675, 2), 2.67);
  EXPECT_EQ(RoundToDecimals(1E300, 2), 1E300);
  EXPECT_FALSE(std::signbit(RoundToDecimals(-0.001, 2)));
  EXPECT_TRUE(std::isnan(RoundToDecimals(std::nan(""), 2)));
}

}  // namespace
}  // namespace gxbasic
