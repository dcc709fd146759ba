// The integer-whole fraction: exact arithmetic and comparisons.
#include <gtest/gtest.h>

#include <string>

#include "core/int_fraction.h"

namespace {
// Returns the parsed fraction even when from_text fails; the failure is reported with the
// offending text as its message, so a bad literal shows up in the test output.
t_int_fraction parsed(const char* text) {
  t_int_fraction f;
  EXPECT_TRUE(f.from_text(text)) << text;
  return f;
}

// to_text hands back a new[] buffer the caller must release, so it is copied into a string and
// freed with delete[].
std::string text_of(const t_int_fraction& f) {
  char* text = f.to_text();
  std::string s = text;
  delete[] text;
  return s;
}
}  // namespace

TEST(IntFraction, ArithmeticIsExact) {
  EXPECT_EQ(text_of(parsed("1 1/2") + parsed("1/4")), "1 3/4");
  EXPECT_EQ(text_of(parsed("2 1/4") - parsed("1/2")), "1 3/4");
  // With a zero whole part the sign moves to the numerator: 1/4 - 1/2 prints as "0 -1/4".
  EXPECT_EQ(text_of(parsed("1/4") - parsed("1/2")), "0 -1/4");
  EXPECT_EQ(text_of(parsed("1 1/2") * parsed("1 1/2")), "2 1/4");
  EXPECT_EQ(text_of(parsed("0 9/4") * 2), "4 1/2");
  EXPECT_EQ(text_of(parsed("1 1/2") / 2), "0 3/4");
  // Dividing by zero leaves the value unchanged instead of failing.
  EXPECT_EQ(text_of(parsed("1 1/2") / 0), "1 1/2");
  EXPECT_EQ(text_of(parsed("-2 3/4") + parsed("1/4")), "-2 1/2");
  t_int_fraction f = parsed("1 1/2");
  ++f;
  EXPECT_EQ(text_of(f), "2 1/2");
  // 2 1/2 divided by -5 is -1/2, written with a zero whole part as "0 -1/2".
  f /= -5;
  EXPECT_EQ(text_of(f), "0 -1/2");
  EXPECT_DOUBLE_EQ(f.to_double(), -0.5);
  wchar_t* wide = parsed("12 3/16").to_wide_text();
  EXPECT_EQ(std::wstring(wide), L"12 3/16");
  delete[] wide;
}

TEST(IntFraction, ComparesExactly) {
  EXPECT_TRUE(parsed("2/4") == parsed("0 1/2"));
  // 1/3 is 0.3333..., just below 0.333334, so the comparison must be exact to hold.
  EXPECT_TRUE(parsed("1/3") < parsed("0 333334/1000000"));
  EXPECT_TRUE(parsed("-2 3/4") < parsed("-2 1/2"));
  EXPECT_TRUE(parsed("7") >= parsed("6 99/100"));
  EXPECT_TRUE(parsed("7") != parsed("6 99/100"));
}

TEST(IntFraction, ParsesIntegersOnly) {
  t_int_fraction f;
  EXPECT_FALSE(f.from_text("12.5"));
  EXPECT_FALSE(f.from_text("3/0"));
  EXPECT_FALSE(f.from_text("2 -1/4"));
  // The sign may appear only once: on the whole part, or on the numerator when the whole part is
  // zero. "-0 1/4" and "0 -1/4" both mean -0.25.
  EXPECT_FALSE(f.from_text("-0 -1/4"));
  EXPECT_TRUE(f.from_text("0 -1/4"));
  EXPECT_DOUBLE_EQ(f.to_double(), -0.25);
  EXPECT_TRUE(f.from_text("-0 1/4"));
  EXPECT_DOUBLE_EQ(f.to_double(), -0.25);
  EXPECT_TRUE(f.from_wide_text(L"5/4"));
  EXPECT_EQ(f.numerator, 5);
  EXPECT_EQ(f.denominator, 4);
  // Blank text is accepted and leaves the previous value (5/4) in place.
  EXPECT_TRUE(f.from_text("   "));
  EXPECT_EQ(f.numerator, 5);
}
