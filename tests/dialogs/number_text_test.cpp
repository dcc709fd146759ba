// Whole-text number tests: the conversion must reach the end of the text.
#include "dialogs/number_text.h"

#include <gtest/gtest.h>

#include "tests/support/locale_guard.h"

namespace {
struct IntegerCase {
  const char* text;
  bool passes;
  long value;
};
// A case passes only when the whole text converts. A leading blank and a sign are accepted, but a
// trailing one is not. "7 " and "12a" fail yet still store the part that converted, the empty text
// passes as 0, and "0x10" fails.
const IntegerCase kIntegers[] = {
    {"7", true, 7},    {"+7", true, 7},    {"-3", true, -3}, {" 12", true, 12},
    {"", true, 0},     {"7.0", false, 7},  {"7 ", false, 7}, {"12a", false, 12},
    {"abc", false, 0}, {"0x10", false, 0}, {"007", true, 7},
};

struct NumberCase {
  const char* text;
  bool passes;
  double value;
};
// Same rules for doubles; in the default locale "2,5" fails after reading 2.
const NumberCase kNumbers[] = {
    {"2.5", true, 2.5},   {" 2.5", true, 2.5}, {"2.5 ", false, 2.5}, {"1e3", true, 1000},
    {"-0.5", true, -0.5}, {"", true, 0},       {"2,5", false, 2},    {"x", false, 0},
};
}  // namespace

TEST(NumberText, IntegerTextReadsTheWholeText) {
  for (const IntegerCase& c : kIntegers) {
    SCOPED_TRACE(c.text);
    // Starting from -99 shows that a value is stored in every case, failing ones included.
    long value = -99;
    EXPECT_EQ(is_integer_text(c.text, &value), c.passes);
    EXPECT_EQ(value, c.value);
  }
}

TEST(NumberText, NumberTextReadsTheWholeText) {
  for (const NumberCase& c : kNumbers) {
    SCOPED_TRACE(c.text);
    double value = -99;
    EXPECT_EQ(is_number_text(c.text, &value), c.passes);
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

TEST(NumberText, NullTextFailsAndStoresNothing) {
  long integer = 5;
  double number = 5;
  EXPECT_FALSE(is_integer_text(nullptr, &integer));
  EXPECT_FALSE(is_number_text(nullptr, &number));
  // Null text leaves both outputs as they were.
  EXPECT_EQ(integer, 5);
  EXPECT_EQ(number, 5);
  // The value pointer may be left out.
  EXPECT_TRUE(is_integer_text("3", nullptr));
  EXPECT_TRUE(is_number_text("3.5", nullptr));
}

TEST(NumberText, NumberTextFollowsTheDecimalCommaLocale) {
  // Sets a decimal-comma numeric locale for this scope only, under which "2,5" reads 2.5 and "2.5"
  // fails.
  t_numeric_locale_guard locale(kDecimalCommaLocale);
  ASSERT_TRUE(locale.ok());
  double value = 0;
  EXPECT_TRUE(is_number_text("2,5", &value));
  EXPECT_DOUBLE_EQ(value, 2.5);
  EXPECT_FALSE(is_number_text("2.5", &value));
}
