// Single cells of the parts and stock grids: trimming, "Use it", the counts and prices
// that validation accepts, and the checks of typed edits.
#include "app/grid_cells.h"

#include <gtest/gtest.h>

#include "data/grid_columns.h"
#include "data/the_interface_file.h"
#include "tests/support/locale_guard.h"

namespace {
// Trimming drops trailing space, tab, CR, LF, VT and FF only: leading blanks stay ("  12"), inner
// ones stay (" 1 2 " gives " 1 2"), and "a\rb\r" keeps its inner CR.
struct TrimCase {
  const char* text;
  const char* trimmed;
};
const TrimCase kTrims[] = {
    {"12 ", "12"}, {"12\t\r\n\v\f", "12"}, {"  12", "  12"}, {" 1 2 ", " 1 2"}, {"   ", ""},
    {"", ""},      {"a\rb\r", "a\rb"},
};

// minimum is the lowest count read_count_text may accept; "0" passes only with minimum 0, and a
// sign, a leading zero, a blank or a point makes the text no count.
struct CountCase {
  const char* text;
  long minimum;
  bool passes;
};
const CountCase kCounts[] = {
    {"3", 1, true},
    {"03", 1, false},
    {"+3", 1, false},
    {" 3", 1, false},
    {"3.0", 1, false},
    {"0", 1, false},
    {"-3", 1, false},
    {"", 1, false},
    {"0", 0, true},
    {"-1", 0, false},
    {"01", 0, false},
    {"2147483647", 1, true},
    // The data model holds 32-bit counts: a larger text is no count.
    {"2147483648", 1, false},
    {"99999999999", 0, false},
    {"99999999999999999999", 0, false},
};

// value is checked only where passes is true; a leading blank and an exponent pass, while
// negatives, inf, nan and "2,5" (outside the comma locale of the test further down) fail.
struct PriceCase {
  const char* text;
  bool passes;
  double value;
};
const PriceCase kPrices[] = {
    {"2.50", true, 2.5}, {"0", true, 0},    {"1e3", true, 1000}, {" 4", true, 4},
    {"-2", false, 0},    {"2,5", false, 0}, {"abc", false, 0},   {"inf", false, 0},
    {"nan", false, 0},   {"", false, 0},
};

// A typed edit in a column: accepted or refused.
struct EditCase {
  const char* text;
  // Index into the default column layout listed above each table.
  int column;
  bool accepted;
};
// Default parts columns: Length 0, Quantity 1, Material 2, Label 3, Use it 4.
const EditCase kPartsEdits[] = {
    {"", 0, true},
    {"12 3/16", 0, true},
    {"12a", 0, false},
    {"0", 0, false},
    {"0.001", 0, true},
    {"-5", 0, false},
    {"12 1/3", 0, true},
    {"+3", 1, true},
    {"03", 1, true},
    {" 3", 1, true},
    {"0", 1, false},
    {"3.0", 1, false},
    {"2147483648", 1, false},
    {"anything", 2, true},
    {"12a", 3, true},
};
// Default stock columns: Length 0, Quantity 1, Material 2, Label 3, Price 4, Priority 5,
// Use it 6.
const EditCase kStockEdits[] = {
    {"6000", 0, true}, {"x", 0, false},          {"2", 1, true},   {"0", 1, false},
    {"2.5", 4, true},  {"0", 4, true},           {"-1", 4, false}, {"1e3", 4, true},
    {"inf", 4, false}, {"nan", 4, false},        {"0", 5, true},   {"-1", 5, false},
    {"+1", 5, true},   {"3000000000", 5, false}, {"", 5, true},
};
}  // namespace

TEST(GridCells, TrimRemovesTrailingWhiteSpaceOnly) {
  for (const TrimCase& c : kTrims) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(trim_cell_text(wxString::FromUTF8(c.text)), wxString::FromUTF8(c.trimmed));
  }
}

TEST(GridCells, UseItIsOffOnlyForEmptyOrZero) {
  EXPECT_FALSE(use_it_is_on(""));
  EXPECT_FALSE(use_it_is_on("0"));
  EXPECT_FALSE(use_it_is_on("0 \r"));
  EXPECT_FALSE(use_it_is_on("  "));
  EXPECT_TRUE(use_it_is_on("1"));
  EXPECT_TRUE(use_it_is_on("yes"));
  EXPECT_TRUE(use_it_is_on("00"));
}

TEST(GridCells, CountsAreDigitsWithinThirtyTwoBits) {
  for (const CountCase& c : kCounts) {
    SCOPED_TRACE(c.text);
    // Only the result is checked here; the value written back is not.
    int32_t value = -7;
    EXPECT_EQ(read_count_text(c.text, c.minimum, value), c.passes);
  }
}

TEST(GridCells, PricesAreFiniteAndNotNegative) {
  for (const PriceCase& c : kPrices) {
    SCOPED_TRACE(c.text);
    // Starting at -7 shows that a passing read really stores its number, e.g. "0" must leave 0.
    double value = -7;
    EXPECT_EQ(read_price_text(c.text, value), c.passes);
    if (c.passes) {
      EXPECT_DOUBLE_EQ(value, c.value);
    }
  }
}

TEST(GridCells, PricesFollowTheDecimalCommaLocale) {
  t_numeric_locale_guard locale(kDecimalCommaLocale);
  // Without the comma locale on this machine the test stops here rather than read "2,5" under a
  // point.
  ASSERT_TRUE(locale.ok());
  double value = 0;
  EXPECT_TRUE(read_price_text("2,5", value));
  EXPECT_DOUBLE_EQ(value, 2.5);
}

TEST(GridCells, CountFromTextNeverOverflows) {
  // Out-of-range texts clamp to the int32 limits instead of wrapping, and a text without digits
  // gives 0.
  EXPECT_EQ(count_from_text("12"), 12);
  EXPECT_EQ(count_from_text("abc"), 0);
  EXPECT_EQ(count_from_text("99999999999"), INT32_MAX);
  EXPECT_EQ(count_from_text("-99999999999"), INT32_MIN);
}

TEST(GridCells, PartsEditsAreCheckedBeforeTheGridStoresThem) {
  // The column indexes in kPartsEdits and kStockEdits hold only for this default layout.
  set_default_columns();
  // The grid accepts "+3", "03" and " 3" as quantities, though read_count_text refuses them; only
  // zero, a point and out-of-range numbers are refused.
  for (const EditCase& c : kPartsEdits) {
    SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.column));
    // The last argument is the precision, which is also the smallest length: with 0.001, "0" fails
    // and "0.001" passes.
    EXPECT_EQ(
        is_valid_parts_cell(c.text, c.column, the_interface_file.parts_columns[0], 0.001) != 0,
        c.accepted);
  }
  // A null text counts as accepted.
  EXPECT_NE(is_valid_parts_cell(nullptr, 0, the_interface_file.parts_columns[0], 0.001), 0);
}

TEST(GridCells, StockEditsAreCheckedBeforeTheGridStoresThem) {
  set_default_columns();
  for (const EditCase& c : kStockEdits) {
    SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.column));
    EXPECT_EQ(
        is_valid_stock_cell(c.text, c.column, the_interface_file.stock_columns[0], 0.001) != 0,
        c.accepted);
  }
}

TEST(GridCells, TheMinimumLengthIsTheGivenPrecision) {
  set_default_columns();
  const t_parts_columns& columns = the_interface_file.parts_columns[0];
  // With precision 1.0 the minimum length is 1: 0.5 is refused and 1 is accepted.
  EXPECT_EQ(is_valid_parts_cell("0.5", 0, columns, 1.0), 0);
  EXPECT_NE(is_valid_parts_cell("1", 0, columns, 1.0), 0);
  // Within the tolerance of 1e-6 below the minimum still passes.
  EXPECT_NE(is_valid_parts_cell("0.9999995", 0, columns, 1.0), 0);
}
