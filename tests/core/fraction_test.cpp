// Exact mixed fractions: text, parsing, arithmetic, rounding onto the grid and decimal
// conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>

#include "core/fraction.h"
#include "core/text.h"
#include "tests/support/locale_guard.h"

namespace {
// A rejected text fails the test, but the partly parsed value is still returned.
t_fraction parsed(const char* text) {
  t_fraction f;
  EXPECT_TRUE(f.from_text(text)) << text;
  return f;
}

std::string text_of(const t_fraction& f) {
  char buffer[k_fraction_text_size];
  f.write_text(buffer);
  return buffer;
}

// Assigning a double gives the plain terms (x, 0, 1), as expect_terms confirms in the mixing test.
t_fraction plain(double x) {
  t_fraction f;
  f = x;
  return f;
}

void expect_terms(const t_fraction& f, double whole, int64_t numerator, int64_t denominator) {
  EXPECT_DOUBLE_EQ(f.whole, whole);
  EXPECT_EQ(f.numerator, numerator);
  EXPECT_EQ(f.denominator, denominator);
}
}  // namespace

struct TextCase {
  t_fraction value;
  const char* text;
};

// With a zero numerator only the whole part is written, as the shortest decimal of up to six
// places; otherwise the text is "whole n/d". A value rounding to minus zero, such as -4e-7, is
// written as "0". The last case is normalised, 1 1/2 + 1/2 giving "2".
TEST(FractionText, WritesWholePartThenFraction) {
  const TextCase cases[] = {
      {t_fraction(3, 16, 12), "12 3/16"},
      {t_fraction(3, 16, 0), "0 3/16"},
      {t_fraction(3, 4, -2), "-2 3/4"},
      // Below one the sign lives in the numerator and is written there.
      {t_fraction(-3, 4, 0), "0 -3/4"},
      {plain(12.5), "12.5"},
      {plain(7), "7"},
      {plain(-0.75), "-0.75"},
      {plain(0.1 + 0.2), "0.3"},
      {plain(1.0 / 3), "0.333333"},
      {plain(2.9999999), "3"},
      {plain(3.00000005), "3"},
      {plain(1.2345678), "1.234568"},
      {plain(-4e-7), "0"},
      {plain(-0.0000014), "-0.000001"},
      {plain(0.0000014), "0.000001"},
      {t_fraction(1, 2, 1) + t_fraction(1, 2, 0), "2"},
  };
  // Four ways of writing the text must agree: write_text, to_text with its new[] buffer, to_string
  // and the wide form.
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text_of(c.value), c.text);
    char* owned = c.value.to_text();
    EXPECT_STREQ(owned, c.text);
    delete[] owned;
    EXPECT_STREQ(c.value.to_string().c_str(), c.text);
    wchar_t* wide = c.value.to_wide_text();
    std::wstring expected(c.text, c.text + std::strlen(c.text));
    EXPECT_EQ(std::wstring(wide), expected);
    delete[] wide;
  }
}

// With INT64_MAX terms and a huge or non-finite whole part, the text is cut to
// k_fraction_text_size - 1 characters, and the '#' guards show that nothing is written past that.
// With an explicit size of 8, seven characters are written.
TEST(FractionText, NeverOverrunsTheBuffer) {
  const double huge[] = {1e300, -1.7976931348623157e308, INFINITY, NAN, 123456789.123456789};
  for (double x : huge) {
    t_fraction f = plain(x);
    f.numerator = INT64_MAX;
    f.denominator = INT64_MAX;
    char buffer[k_fraction_text_size + 8];
    std::memset(buffer, '#', sizeof buffer);
    f.write_text(buffer);
    EXPECT_LT(std::strlen(buffer), k_fraction_text_size);
    for (size_t i = k_fraction_text_size; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#');
    char small[8];
    f.write_text(small, sizeof small);
    EXPECT_EQ(std::strlen(small), sizeof small - 1);
    wchar_t* wide = f.to_wide_text();
    EXPECT_LT(std::wcslen(wide), k_fraction_text_size);
    delete[] wide;
  }
}

struct ParseCase {
  const char* text;
  double whole;
  int64_t numerator;
  int64_t denominator;
  double value;
};

// Parsing keeps the terms as typed, so "5/4" and "2/4" stay unreduced. A negative whole part of
// zero moves its sign into the numerator ("-0 3/4" gives 0, -3, 4). A negative whole part makes
// the fraction count against it as well, so "-2 3/4" is -2.75. Starting from 99 checks that every
// term is overwritten.
TEST(FractionParse, AcceptsMixedFractionsAndDecimalsKeepingTheTerms) {
  const ParseCase cases[] = {
      {"12 3/16", 12, 3, 16, 12.1875},
      {"3/16", 0, 3, 16, 0.1875},
      {" 3 / 16 ", 0, 3, 16, 0.1875},
      {"12  3/16", 12, 3, 16, 12.1875},
      {"12.5", 12.5, 0, 1, 12.5},
      {"\t7\r\n", 7, 0, 1, 7},
      {"-2 3/4", -2, 3, 4, -2.75},
      {"-0 3/4", 0, -3, 4, -0.75},
      {"0 -3/4", 0, -3, 4, -0.75},
      {"-3/4", 0, -3, 4, -0.75},
      {"5/4", 0, 5, 4, 1.25},
      {"2/4", 0, 2, 4, 0.5},
      {"0", 0, 0, 1, 0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    t_fraction f = plain(99);
    ASSERT_TRUE(f.from_text(c.text));
    expect_terms(f, c.whole, c.numerator, c.denominator);
    EXPECT_DOUBLE_EQ(f.to_double(), c.value);
  }
}

// A null, empty or blank text is accepted and leaves the earlier terms exactly as they were.
TEST(FractionParse, BlankTextSucceedsAndKeepsTheValue) {
  const char* blanks[] = {nullptr, "", "   ", "\t\r\n"};
  for (const char* text : blanks) {
    t_fraction f(3, 16, 12);
    EXPECT_TRUE(f.from_text(text));
    expect_terms(f, 12, 3, 16);
  }
  t_fraction f(1, 2, 5);
  EXPECT_TRUE(f.from_wide_text(nullptr));
  EXPECT_TRUE(f.from_wide_text(L"  "));
  expect_terms(f, 5, 1, 2);
}

struct RejectCase {
  const char* text;
  double value_after;  // what a reader that ignores the failure keeps
};

// These texts are rejected: zero or negative denominators, extra parts, trailing text, a negative
// fraction after a nonzero whole part, non-finite numbers, and any whole part, term or total of
// 1e15 or more. Afterwards the value is finite and has a positive denominator; it keeps a whole
// part read before the failure ("12.5mm" keeps 12.5, "1 2 3/4" keeps 1), and is 0 otherwise.
TEST(FractionParse, RejectsMalformedAndAbsurdSizesWithoutKeepingBrokenTerms) {
  const RejectCase cases[] = {
      {"12 3/0", 0},
      {"3/0", 0},
      {"2 1/-4", 0},
      {"3/-4", 0},
      {"1 2 3/4", 1},
      {"3/16/2", 0},
      {"3/16 x", 0},
      {"12.5mm", 12.5},
      {"abc", 0},
      {"12abc 3/4", 12},
      {"2 -1/4", 2},
      {"-2 -1/4", -2},
      {"-0 -3/4", 0},
      {"0.5 -1/4", 0.5},
      {"3/", 0},
      {"/", 0},
      {"nan", 0},
      {"inf", 0},
      {"-infinity", 0},
      {"1e15", 0},
      {"-1e15", 0},
      {"1e300", 0},
      {"1/1000000000000000", 0},
      {"1000000000000000/3", 0},
      {"99999999999999999999/2", 0},
      {"1 99999999999999999999/2", 1},
      {"999999999999999 99999999999999/2", 0},
  };
  for (const RejectCase& c : cases) {
    SCOPED_TRACE(c.text);
    t_fraction f(1, 2, 5);
    EXPECT_FALSE(f.from_text(c.text));
    EXPECT_TRUE(std::isfinite(f.to_double()));
    EXPECT_GT(f.denominator, 0);
    EXPECT_DOUBLE_EQ(f.to_double(), c.value_after);
  }
}

TEST(FractionParse, WideTextParsesAlike) {
  t_fraction f;
  EXPECT_TRUE(f.from_wide_text(L"12 3/16"));
  expect_terms(f, 12, 3, 16);
  // Wide text follows the same rules, and a vulgar-fraction character after the digits is
  // rejected.
  EXPECT_FALSE(f.from_wide_text(L"12\u00bd"));
  EXPECT_FALSE(f.from_wide_text(L"1 2 3/4"));
}

struct ClassifyCase {
  const wchar_t* text;
  int kind;
  double value;
};

// A slash makes the text a fraction. A point makes it a decimal unless the value lies within about
// a millionth of an integer: "12.0000001" counts as an integer but keeps its exact value. Unlike
// from_text, an empty text resets the value from 5.5 to 0.
TEST(FractionParse, ClassifiesTypedLengths) {
  const ClassifyCase cases[] = {
      {L"12 3/16", k_size_kind_fraction, 12.1875},
      {L"3/16", k_size_kind_fraction, 0.1875},
      {L"12.5", k_size_kind_decimal, 12.5},
      {L"12", k_size_kind_integer, 12},
      {L"12.0000001", k_size_kind_integer, 12.0000001},
      {L"", k_size_kind_fraction, 0},
      {L"abc", k_size_kind_integer, 0},
  };
  for (const ClassifyCase& c : cases) {
    t_fraction f(1, 2, 5);
    int kind = -1;
    f.parse_and_classify(c.text, kind);
    EXPECT_EQ(kind, c.kind);
    EXPECT_DOUBLE_EQ(f.to_double(), c.value);
  }
}

// Selects the operator. The assigning forms are applied to r after it is copied from a.
enum Op { kAdd, kSub, kMul, kAddAssign, kSubAssign, kMulAssign };

struct ArithmeticCase {
  const char* a;
  Op op;
  const char* b;
  const char* text;
  double value;
};

// Fractions are added and multiplied exactly over a shared denominator and then reduced: 195/16
// times 5/2 is 975/32, which is 30 15/32. A whole part with decimals makes the result a plain
// decimal, as in 1.5 times 2.5 = 3.75. Unnormalised input such as 0 9/4 is first turned into 2
// 1/4.
TEST(FractionArithmetic, ExactOnFractionsAndTrueOnDecimals) {
  const ArithmeticCase cases[] = {
      {"1 1/2", kAdd, "1/4", "1 3/4", 1.75},
      {"2 1/4", kSub, "1/2", "1 3/4", 1.75},
      {"1/2", kAdd, "1/2", "1", 1},
      {"1/3", kAdd, "1/6", "0 1/2", 0.5},
      {"2", kMul, "1 1/2", "3", 3},
      {"1 1/2", kMul, "2", "3", 3},
      {"2.5", kMul, "4", "10", 10},
      {"1/2", kMul, "1/3", "0 1/6", 1.0 / 6},
      {"12 3/16", kMul, "2 1/2", "30 15/32", 30.46875},
      // A whole part with decimals: the true product, not a truncated one.
      {"1 1/2", kMul, "2.5", "3.75", 3.75},
      {"2.5", kMul, "1 1/2", "3.75", 3.75},
      {"0.1", kMul, "1/3", "0.033333", 0.1 / 3},
      // Terms kept as typed are normalised before use.
      {"0 9/4", kAdd, "0 1/4", "2 1/2", 2.5},
      {"0 9/4", kSub, "1/4", "2", 2},
      {"1 1/4", kSub, "0 9/4", "-1", -1},
      {"0 9/4", kMul, "2", "4 1/2", 4.5},
      {"5/4", kMul, "5/4", "1 9/16", 1.5625},
      // Negative results keep the value rule true.
      {"1/4", kSub, "1/2", "0 -1/4", -0.25},
      {"1 1/4", kSub, "2 1/2", "-1 1/4", -1.25},
      {"-2 3/4", kAdd, "1/4", "-2 1/2", -2.5},
      {"-2 3/4", kMul, "2", "-5 1/2", -5.5},
      {"-0 1/2", kMul, "-0 1/2", "0 1/4", 0.25},
      {"1 1/2", kAddAssign, "1/4", "1 3/4", 1.75},
      {"2 1/4", kSubAssign, "1/2", "1 3/4", 1.75},
      {"1 1/2", kMulAssign, "1 1/2", "2 1/4", 2.25},
  };
  for (const ArithmeticCase& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " op " + c.b);
    t_fraction a = parsed(c.a), b = parsed(c.b), r;
    switch (c.op) {
      case kAdd:
        r = a + b;
        break;
      case kSub:
        r = a - b;
        break;
      case kMul:
        r = a * b;
        break;
      case kAddAssign:
        r = a;
        r += b;
        break;
      case kSubAssign:
        r = a;
        r -= b;
        break;
      case kMulAssign:
        r = a;
        r *= b;
        break;
    }
    EXPECT_EQ(text_of(r), c.text);
    EXPECT_NEAR(r.to_double(), c.value, 1e-12);
  }
}

TEST(FractionArithmetic, SumsAreNormalised) {
  // Each sum comes back reduced: 1/2 + 1/2 gives the terms (1, 0, 1), and even adding 0 turns 2/4
  // into 1/2.
  t_fraction r = parsed("1/2") + parsed("1/2");
  expect_terms(r, 1, 0, 1);
  r = parsed("1 3/4") - parsed("1 3/4");
  expect_terms(r, 0, 0, 1);
  r = parsed("2/4") + parsed("0");
  expect_terms(r, 0, 1, 2);
}

TEST(FractionArithmetic, IntegersKeepTheFraction) {
  t_fraction a = parsed("1 3/4");
  // Multiplying by an integer scales the mixed value exactly: 0 9/4 times 3 is 27/4, which is 6
  // 3/4.
  EXPECT_EQ(text_of(a * 2), "3 1/2");
  EXPECT_EQ(text_of(parsed("0 9/4") * 3), "6 3/4");
  EXPECT_EQ(text_of(a + 2), "3 3/4");
  EXPECT_EQ(text_of(parsed("1 1/4") - 2), "0 -3/4");
  t_fraction b = a;
  b += 1;
  EXPECT_EQ(text_of(b), "2 3/4");
  b -= 3;
  EXPECT_EQ(text_of(b), "0 -1/4");
  // Adding an integer moves the whole part and keeps the fraction part as it stands.
  EXPECT_EQ(text_of(parsed("0 9/4") + 1), "1 9/4");
  // Increments that stay on one side of zero change only the whole part, so 2/4 keeps its terms.
  t_fraction halves = parsed("2/4");
  ++halves;
  expect_terms(halves, 1, 2, 4);
  expect_terms(parsed("3 2/4") - 1, 2, 2, 4);
  expect_terms(parsed("-2 1/2") + 1, -1, 1, 2);
  // Across the sign line the same terms would read as another value.
  t_fraction crossing = parsed("-1 1/2");
  // -1 1/2 plus 1 must give -0.5. Keeping the fraction 1/2 beside a whole part of 0 would read as
  // +0.5, so the terms are rebuilt here.
  ++crossing;
  EXPECT_DOUBLE_EQ(crossing.to_double(), -0.5);
  EXPECT_DOUBLE_EQ((parsed("1/2") - 1).to_double(), -0.5);
  t_fraction c = parsed("1 1/2");
  // The postfix form returns the value from before the increment.
  EXPECT_EQ(text_of(c++), "1 1/2");
  EXPECT_EQ(text_of(c), "2 1/2");
  EXPECT_EQ(text_of(--c), "1 1/2");
  t_fraction kept = parsed("0 9/4");
  // Multiplying by 1 leaves even unnormalised terms untouched.
  kept *= 1;
  expect_terms(kept, 0, 9, 4);
}

// Any double operand gives plain decimal terms (x, 0, 1): 1.5 + 0.25 becomes whole 1.75 with
// numerator 0.
TEST(FractionArithmetic, MixingWithADoubleGivesAPlainDecimal) {
  t_fraction a = parsed("1 1/2");
  t_fraction r = a + 0.25;
  expect_terms(r, 1.75, 0, 1);
  expect_terms(a - 0.25, 1.25, 0, 1);
  expect_terms(a * 0.5, 0.75, 0, 1);
  r = a;
  r *= 2.0;
  expect_terms(r, 3, 0, 1);
}

TEST(FractionArithmetic, AddingAValueToItselfGivesThePlainDecimal) {
  t_fraction x = parsed("1 1/3");
  // Adding a fraction to itself gives decimal terms, with numerator 0 and the text "2.666667",
  // while subtracting it from itself gives exactly (0, 0, 1).
  x += x;
  EXPECT_EQ(x.numerator, 0);
  EXPECT_EQ(text_of(x), "2.666667");
  t_fraction y = parsed("1 1/3");
  y -= y;
  expect_terms(y, 0, 0, 1);
}

// The comparison operators treat values within 1e-6 as equal, so 1 and 1 + 5e-7 are neither less
// nor greater. equals takes its own tolerance instead: 0.5 and 0.51 are equal at 0.02 and unequal
// at 0.005. Fraction points compare both coordinates.
TEST(FractionCompare, EqualWithinOneMillionth) {
  EXPECT_TRUE(parsed("12 3/16") == 12.1875);
  EXPECT_TRUE(parsed("1") == plain(1 + 5e-7));
  EXPECT_TRUE(plain(1 + 2e-6) > parsed("1"));
  EXPECT_TRUE(parsed("1") < plain(1 + 2e-6));
  EXPECT_FALSE(parsed("1") < plain(1 + 5e-7));
  EXPECT_TRUE(parsed("1") <= plain(1 + 5e-7));
  EXPECT_TRUE(parsed("1") >= plain(1 + 5e-7));
  EXPECT_TRUE(parsed("1/2") != parsed("1/3"));
  EXPECT_TRUE(parsed("2/4") == parsed("0 1/2"));
  EXPECT_TRUE(parsed("0 9/4") == parsed("2 1/4"));
  EXPECT_TRUE(parsed("1/2") >= 0.5);
  EXPECT_TRUE(parsed("1/2") != 0.6);
  EXPECT_TRUE(parsed("1/2").equals(plain(0.51), 0.02));
  EXPECT_FALSE(parsed("1/2").equals(plain(0.51), 0.005));
  t_fraction_point p{parsed("1/2"), parsed("3")}, q{parsed("2/4"), plain(3 + 1e-7)};
  EXPECT_TRUE(p == q);
  q.y = parsed("3 1/16");
  EXPECT_TRUE(p != q);
}

// The constructor takes (numerator, denominator, whole) and normalises only when the denominator
// is positive: 18/16 plus 2 becomes 3 1/8. A zero denominator is kept as given, and to_double then
// counts only the whole part, 2.
TEST(FractionConstruct, TermsAreNormalisedOnlyForAPositiveDenominator) {
  expect_terms(t_fraction(18, 16, 2), 3, 1, 8);
  expect_terms(t_fraction(0, 5, 2), 2, 0, 1);
  expect_terms(t_fraction(3, 0, 2), 2, 3, 0);
  EXPECT_DOUBLE_EQ(t_fraction(3, 0, 2).to_double(), 2);
  expect_terms(t_fraction(7), 7, 0, 1);
  t_fraction f = parsed("0 9/4");
  // normalize returns true only when it changed the terms. A second call, or a call on a decimal,
  // returns false.
  EXPECT_TRUE(f.normalize());
  expect_terms(f, 2, 1, 4);
  EXPECT_FALSE(f.normalize());
  t_fraction g = parsed("12.5");
  EXPECT_FALSE(g.normalize());
}

struct RoundCase {
  const char* typed;
  int count;
  bool rounded;
  const char* shown;
};

// Values are rounded up to multiples of 1/count: 3/32 on the 1/16 grid, which is 1.5/16, becomes
// 2/16, that is 1/8. The flag is true for 1/4 and 2/4 although their values already lie on the
// grid, and false for 3/16. A negative value rounds away from zero (-2 1/3 becomes -2 1/2 on
// quarters), and a count of 0 changes nothing.
TEST(FractionRound, UpOntoTheGrid) {
  const RoundCase cases[] = {
      {"3/32", 16, true, "0 1/8"},   {"31/32", 16, true, "1"},      {"61/64", 16, true, "1"},
      {"1/4", 16, true, "0 1/4"},    {"3/16", 16, false, "0 3/16"}, {"2/4", 16, true, "0 1/2"},
      {"12 1/3", 8, true, "12 3/8"}, {"1/3", 16, true, "0 3/8"},    {"5 1/32", 16, true, "5 1/16"},
      {"12.5", 16, false, "12.5"},   {"0 9/4", 16, true, "2 1/4"},  {"-2 1/3", 4, true, "-2 1/2"},
      {"1/3", 0, false, "0 1/3"},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.typed);
    t_fraction f = parsed(c.typed);
    EXPECT_EQ(f.round_up_to(c.count), c.rounded);
    EXPECT_EQ(text_of(f), c.shown);
  }
  t_fraction whole = parsed("31/32");
  // round_up keeps the grid's denominator: 31/32 becomes (1, 0, 16).
  whole.round_up(16);
  expect_terms(whole, 1, 0, 16);
  // The grid is compared in doubles: a part above 1/2 by less than a double can tell
  // apart stays on 1/2 instead of climbing to 9/16.
  t_fraction hair(9007199254740993LL, 18014398509481984LL, 3);
  EXPECT_TRUE(hair.round_up_to(16));
  expect_terms(hair, 3, 1, 2);
}

// Values are rounded down to multiples of 1/count: 7/32 becomes 3/16, and 5 1/32 loses its
// fraction. round_down_to also keeps the denominator 16.
TEST(FractionRound, DownOntoTheGrid) {
  const RoundCase cases[] = {
      {"5 1/32", 16, true, "5"},      {"7/32", 16, true, "0 3/16"}, {"15/16", 16, false, "0 15/16"},
      {"31/32", 16, true, "0 15/16"}, {"12.5", 16, false, "12.5"},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.typed);
    t_fraction f = parsed(c.typed);
    EXPECT_EQ(f.round_down(c.count), c.rounded);
    EXPECT_EQ(text_of(f), c.shown);
  }
  t_fraction f = parsed("3 1/32");
  EXPECT_TRUE(f.round_down_to(16));
  expect_terms(f, 3, 0, 16);
}

// 1/2 reports true on the 1/16 grid, while 6/32, which reduces to 3/16, and a plain 5 report
// false.
TEST(FractionRound, NeedsRoundingOnlyOffTheGrid) {
  EXPECT_TRUE(parsed("3/32").needs_rounding(16));
  EXPECT_TRUE(parsed("1/2").needs_rounding(16));
  EXPECT_FALSE(parsed("3/16").needs_rounding(16));
  EXPECT_FALSE(parsed("6/32").needs_rounding(16));
  EXPECT_FALSE(parsed("5").needs_rounding(16));
}

struct DecimalCase {
  double value;
  double d;
  const char* text;
};

// The fractional part of a plain decimal is moved to the nearest 1/d: 0.3 times 16 = 4.8 rounds to
// 5, giving 2 5/16. 0.99 times 16 rounds to 16, which carries into 3, and 5/10 reduces to 1/2.
// Below one the sign moves into the numerator.
TEST(FractionDecimal, ConvertsPlainDecimalsOntoTheDenominator) {
  const DecimalCase cases[] = {
      {2.3, 16, "2 5/16"}, {2.99, 16, "3"},       {2.5, 10, "2 1/2"},   {0.25, 4, "0 1/4"},
      {7, 16, "7"},        {-2.3, 16, "-2 5/16"}, {-0.25, 4, "0 -1/4"},
  };
  for (const DecimalCase& c : cases) {
    SCOPED_TRACE(c.text);
    t_fraction f = plain(c.value);
    f.decimal_to_fraction(c.d);
    EXPECT_EQ(text_of(f), c.text);
  }
  // A value that is already a fraction is left as it is, and so is any value when d is 0 or NaN.
  t_fraction third = parsed("1/3");
  third.decimal_to_fraction(16);
  expect_terms(third, 0, 1, 3);
  t_fraction untouched = plain(2.3);
  untouched.decimal_to_fraction(0);
  untouched.decimal_to_fraction(NAN);
  expect_terms(untouched, 2.3, 0, 1);
}

struct FitCase {
  double value;
  int count;
  double d;
  bool fits;
};

// Checks whether the converted fraction lands on the 1/count grid without changing the terms. For
// 2.5 with d = 10, 5/10 is 1/2, which is on the grid; 2.3 gives 3/10, which is not. 0.1 with d =
// 1000 gives 1/10, which is off the 1/8 grid. A count of 0 gives false, and a value that is
// already a fraction gives true.
TEST(FractionDecimal, FitsTheGridOnlyWhereTheConversionLandsOnIt) {
  const FitCase cases[] = {
      {2.5, 16, 10, true},    {2.3, 16, 10, false},  {2.3, 16, 16, true}, {2.99, 16, 16, true},
      {0.125, 8, 1000, true}, {0.1, 8, 1000, false}, {2.5, 0, 10, false}, {4, 16, 1, true},
  };
  for (const FitCase& c : cases) {
    t_fraction f = plain(c.value);
    EXPECT_EQ(f.decimal_fits_fraction(c.count, c.d), c.fits) << c.value << " " << c.d;
    expect_terms(f, c.value, 0, 1);
  }
  EXPECT_TRUE(parsed("1/3").decimal_fits_fraction(16, 10));
}

// Grids and CSV files follow the numeric locale in force.
TEST(FractionLocale, DecimalCommaLocaleWritesAndReadsACommaAndLeavesFractionsAlone) {
  // Under the comma locale decimals are written and read with ",", "12.5" is rejected, and mixed
  // fractions are unaffected.
  t_numeric_locale_guard guard(kDecimalCommaLocale);
  ASSERT_TRUE(guard.ok());
  EXPECT_EQ(text_of(plain(12.5)), "12,5");
  EXPECT_EQ(text_of(plain(1.0 / 3)), "0,333333");
  wchar_t* wide = plain(12.5).to_wide_text();
  EXPECT_EQ(std::wstring(wide), L"12,5");
  delete[] wide;
  EXPECT_EQ(text_of(t_fraction(3, 16, 12)), "12 3/16");

  t_fraction f;
  EXPECT_TRUE(f.from_text("12,5"));
  EXPECT_DOUBLE_EQ(f.to_double(), 12.5);
  EXPECT_FALSE(f.from_text("12.5"));
  EXPECT_TRUE(f.from_text("12 3/16"));
  expect_terms(f, 12, 3, 16);
  EXPECT_TRUE(f.from_wide_text(L"0,75"));
  EXPECT_DOUBLE_EQ(f.to_double(), 0.75);
}

// Writing and reading the text again must come within 1e-6 of the value. The texts include decimal
// whole parts with fractions and whole parts far below the six written places.
TEST(FractionText, ReadsBackAsTheSameValue) {
  const char* typed[] = {"12 3/16",   "-2 3/4",          "-0 3/4",         "0 -3/4",
                         "13.5 1/4",  "-0.5 1/4",        "-0.0000011 3/4", "-0.0000001 3/4",
                         "0.1234567", "99999999999999.5"};
  for (const char* text : typed) {
    SCOPED_TRACE(text);
    t_fraction f = parsed(text);
    t_fraction back = parsed(text_of(f).c_str());
    EXPECT_NEAR(back.to_double(), f.to_double(), 1e-6);
  }
}
