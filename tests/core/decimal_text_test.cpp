// Shortest and trimmed decimal texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/decimal_text.h"
#include "tests/support/locale_guard.h"

struct ShortestCase {
  double x;
  const char* text;
};

// Values are rounded to six decimals and then lose their trailing zeros: 0.1 + 0.2 gives "0.3",
// and 2.9999999 gives "3". The narrow and wide forms must agree.
TEST(DecimalText, ShortestDecimalUpToSixPlaces) {
  const ShortestCase cases[] = {
      {12.5, "12.5"},        {7, "7"},           {0.1 + 0.2, "0.3"},      {2.9999999, "3"},
      {1.0 / 3, "0.333333"}, {-0.125, "-0.125"}, {1.2345678, "1.234568"},
  };
  for (const ShortestCase& c : cases) {
    char buffer[64];
    format_shortest_decimal(c.x, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.text);
    wchar_t wide[64];
    format_shortest_decimal_wide(c.x, wide, 64);
    EXPECT_EQ(std::wstring(wide), std::wstring(c.text, c.text + std::strlen(c.text)));
  }
  // A four-character buffer cuts the text for 1e300 to its first three digits plus the terminator.
  char small[4];
  format_shortest_decimal(1e300, small, sizeof small);
  EXPECT_STREQ(small, "100");
  wchar_t wide_small[4];
  format_shortest_decimal_wide(1e300, wide_small, 4);
  EXPECT_EQ(std::wstring(wide_small), L"100");
}

TEST(DecimalText, CountsDecimals) {
  EXPECT_EQ(count_decimals(12, 1e-6), 0);
  EXPECT_EQ(count_decimals(12.5, 1e-6), 1);
  EXPECT_EQ(count_decimals(0.125, 1e-9), 3);
  EXPECT_EQ(count_decimals(0.1 + 0.2, 1e-6), 1);
  EXPECT_EQ(count_decimals(NAN, 1e-6), 0);
  EXPECT_EQ(count_decimals(INFINITY, 1e-6), 0);
  EXPECT_EQ(count_decimals(1e300, 1e-6), 0);
  EXPECT_LE(count_decimals(1.0 / 3, 0), 20);
}

TEST(DecimalText, TrimsTrailingZerosAndPoint) {
  const ShortestCase cases[] = {
      {12.5, "12.5"}, {12, "12"}, {-3.25, "-3.25"}, {0, "0"}, {100, "100"}, {1e300, "1e+300"},
  };
  for (const ShortestCase& c : cases) {
    // The text comes back in a buffer from new[], which the caller frees with delete[]. 1e300 is
    // written in exponent form.
    char* text = format_trimmed_decimal(c.x);
    EXPECT_STREQ(text, c.text);
    delete[] text;
  }
  // Under the comma locale the decimal separator becomes ",", while 12 is still written as "12".
  t_numeric_locale_guard guard(kDecimalCommaLocale);
  ASSERT_TRUE(guard.ok());
  char* text = format_trimmed_decimal(12.5);
  EXPECT_STREQ(text, "12,5");
  delete[] text;
  text = format_trimmed_decimal(12);
  EXPECT_STREQ(text, "12");
  delete[] text;
}
