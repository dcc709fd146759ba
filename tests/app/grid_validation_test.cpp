// Validation of the grids' texts: normalisation onto the fractional grid, defaults for
// empty counts, and the message that names the first invalid cell.
#include "app/grid_validation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/the_interface_file.h"
#include "tests/app/grid_table_texts.h"
#include "tests/support/locale_guard.h"
#include "texts/ui_texts.h"

namespace {
// The index passed to validation that selects sixteenths; the cases below show that 4 gives
// thirty-seconds and 0 gives halves.
const int kSixteenths = 3;

// English texts are loaded so that the expected messages match, and the default columns give the
// same order as the tables below.
class GridValidation : public testing::Test {
 protected:
  void SetUp() override {
    fill_ui_texts_english();
    set_default_columns();
  }
  const t_parts_columns& parts_columns() { return the_interface_file.parts_columns[0]; }
  const t_stock_columns& stock_columns() { return the_interface_file.stock_columns[0]; }

  // One parts row: length and quantity typed, then validated.
  std::string validate_part(const char* length, const char* quantity, int index,
                            t_invalid_cell* invalid_out = nullptr) {
    // Validation rewrites the table's texts in place, so the returned row shows the normalised
    // cells; any failure returns the single text "invalid".
    auto table = make_table(5, {{length, quantity, "Steel", "A", "1"}});
    t_invalid_cell invalid;
    const bool valid = validate_parts_table(*table, parts_columns(), index, invalid);
    if (invalid_out) *invalid_out = invalid;
    return valid ? row_text(*table, 0) : std::string("invalid");
  }
};

struct NormaliseCase {
  const char* typed;
  int index;
  const char* shown;
};
const NormaliseCase kLengths[] = {
    {"12 1/3", kSixteenths, "12 3/8"},
    {"5 2/4", kSixteenths, "5 1/2"},
    {"1/2", kSixteenths, "0 1/2"},
    {"10 16/16", kSixteenths, "11"},
    {"12 1/32", kSixteenths, "12 1/16"},
    {"12.30", kSixteenths, "12.3"},
    {"12 1/3", 4, "12 11/32"},
    {"0 31/32", 0, "1"},
    {"3/32", kSixteenths, "0 1/8"},
    {"6000 ", kSixteenths, "6000"},
    {"12 3/16\r", kSixteenths, "12 3/16"},
    {"12 1/3", 0, "12 1/2"},
    {"12.7", 0, "12.7"},
    {"0 3/64", kSixteenths, "0 1/16"},
};

struct InvalidCase {
  const char* length;
  const char* quantity;
  const char* message;
};
// A quantity fails with a leading zero, a sign, a leading blank, a decimal point, a value of 0 or
// below, or 2147483648, which is one past the int range; the message repeats the quantity as
// typed, but shows a length with its trailing blank trimmed.
const InvalidCase kInvalidParts[] = {
    {"12", "03", "Invalid number: PIECES| Quantity: 03"},
    {"12", "+3", "Invalid number: PIECES| Quantity: +3"},
    {"12", " 3", "Invalid number: PIECES| Quantity:  3"},
    {"12", "3.0", "Invalid number: PIECES| Quantity: 3.0"},
    {"12", "0", "Invalid number: PIECES| Quantity: 0"},
    {"12", "-3", "Invalid number: PIECES| Quantity: -3"},
    {"12", "2147483648", "Invalid number: PIECES| Quantity: 2147483648"},
    {"0", "1", "Invalid number: PIECES| Length: 0"},
    {"-2", "1", "Invalid number: PIECES| Length: -2"},
    {"12a ", "1", "Invalid number: PIECES| Length: 12a"},
    {"1/0", "1", "Invalid number: PIECES| Length: 1/0"},
    // Not above 0 beyond the tolerance of 1e-6.
    {"0.0000001", "1", "Invalid number: PIECES| Length: 0.0000001"},
};
}  // namespace

TEST_F(GridValidation, LengthsAreRoundedUpOntoTheFractionalGrid) {
  for (const NormaliseCase& c : kLengths) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(validate_part(c.typed, "2", c.index), std::string(c.shown) + "|2|Steel|A|1");
  }
}

// Every case fails on row 0, in column 0 when the message names Length and in column 1 when it
// names Quantity.
TEST_F(GridValidation, TheFirstInvalidPartsCellIsNamed) {
  for (const InvalidCase& c : kInvalidParts) {
    SCOPED_TRACE(std::string(c.length) + " / " + c.quantity);
    t_invalid_cell invalid;
    EXPECT_EQ(validate_part(c.length, c.quantity, kSixteenths, &invalid), "invalid");
    EXPECT_EQ(invalid.message, wxString::FromUTF8(c.message));
    EXPECT_EQ(invalid.row, 0);
    EXPECT_EQ(invalid.column, std::string(c.message).find("Length") != std::string::npos ? 0 : 1);
  }
}

// Trailing blanks are trimmed and leading ones stay, so " A " becomes " A"; an empty quantity
// becomes 1. Row 1 has a quantity but no length and is cleared without an error.
TEST_F(GridValidation, PartsRowsAreTrimmedEmptiedAndGivenDefaults) {
  auto table = make_table(5, {
                                 {"12 ", "", "Steel  ", " A ", "1"},
                                 {"", "4", "Wood", "label", ""},
                                 {"  ", "2", "", "", "0"},
                                 {"7", "5\t", "", "", "yes "},
                             });
  t_invalid_cell invalid;
  ASSERT_TRUE(validate_parts_table(*table, parts_columns(), kSixteenths, invalid));
  EXPECT_EQ(row_text(*table, 0), "12|1|Steel| A|1");
  // A row without a length loses every text but its "Use it", which keeps what it
  // means, written as "1" or nothing.
  EXPECT_EQ(row_text(*table, 1), "||||");
  EXPECT_EQ(row_text(*table, 2), "||||");
  EXPECT_EQ(row_text(*table, 3), "7|5|||1");
}

// However a text reached a "Use it" cell, validation leaves "1" or nothing, by the rule
// that a run reads; the toolkit's check box ticks "1" alone.
TEST_F(GridValidation, UseItCellsAreWrittenAsTheRuleReadsThem) {
  // Only the end of the text is trimmed; then "0" or nothing is stored as nothing, and any other
  // text as "1". So "0 \r" gives nothing while " 0 " gives "1", and "FALSE" and "no" also give
  // "1". The stock row also gets 0 for its empty price and priority.
  const struct {
    const char* text;
    const char* stored;
  } cases[] = {
      {"FALSE", "1"}, {"no", "1"},  {"0", ""},  {" 0 ", "1"},  {"0 \r", ""}, {"", ""},
      {"1", "1"},     {"yes", "1"}, {"x", "1"}, {"TRUE", "1"}, {"1\t", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("[") + c.text + "]");
    auto parts = make_table(5, {{"12", "2", "", "", c.text}, {"", "", "", "", c.text}});
    t_invalid_cell invalid;
    ASSERT_TRUE(validate_parts_table(*parts, parts_columns(), kSixteenths, invalid));
    EXPECT_EQ(row_text(*parts, 0), std::string("12|2|||") + c.stored);
    EXPECT_EQ(row_text(*parts, 1), std::string("||||") + c.stored);
    auto stock = make_table(7, {{"6000", "2", "", "", "", "", c.text}});
    ASSERT_TRUE(validate_stock_table(*stock, stock_columns(), kSixteenths, invalid));
    EXPECT_EQ(row_text(*stock, 0), std::string("6000|2|||0|0|") + c.stored);
  }
}

// Validation stops at the first invalid cell: row 0 is normalised and given quantity 1, row 1 is
// emptied except for its Use it, row 2 fails on "03", and row 3 keeps its untrimmed 1/3 and its
// blanks.
TEST_F(GridValidation, RowsAfterTheInvalidOneAreLeftAlone) {
  auto table = make_table(5, {
                                 {"12 1/3", "", "", "", "1"},
                                 {"", "9", "", "", "1"},
                                 {"5", "03", "", "", "1"},
                                 {"6 1/3 ", "", "x ", "", "1"},
                             });
  t_invalid_cell invalid;
  EXPECT_FALSE(validate_parts_table(*table, parts_columns(), kSixteenths, invalid));
  EXPECT_EQ(invalid.row, 2);
  EXPECT_EQ(invalid.column, 1);
  EXPECT_EQ(row_text(*table, 0), "12 3/8|1|||1");
  EXPECT_EQ(row_text(*table, 1), "||||1");
  EXPECT_EQ(row_text(*table, 3), "6 1/3 ||x ||1");
}

// A table with no rows passes both checks, even when the five-column table is passed as a stock
// table.
TEST_F(GridValidation, AnEmptyTableIsValid) {
  wxGridStringTable table(0, 5);
  t_invalid_cell invalid;
  EXPECT_TRUE(validate_parts_table(table, parts_columns(), kSixteenths, invalid));
  EXPECT_TRUE(validate_stock_table(table, stock_columns(), kSixteenths, invalid));
}

// Empty quantity, price and priority become 1, 0 and 0. Prices are trimmed but keep the form they
// were typed in, so "2.50" and "1e3" stay as typed, while the length 12 1/3 becomes 12 3/8.
TEST_F(GridValidation, StockRowsGetDefaultsAndKeepTheirPrices) {
  auto table = make_table(7, {
                                 {"6000", "", "Steel", "", "", "", "1"},
                                 {"6000", "2", "", "", "2.50", "0", "1"},
                                 {"12 1/3", "1", "", "", "1e3 ", "7", ""},
                                 {"", "3", "", "", "9", "9", "1"},
                             });
  t_invalid_cell invalid;
  ASSERT_TRUE(validate_stock_table(*table, stock_columns(), kSixteenths, invalid));
  EXPECT_EQ(row_text(*table, 0), "6000|1|Steel||0|0|1");
  EXPECT_EQ(row_text(*table, 1), "6000|2|||2.50|0|1");
  EXPECT_EQ(row_text(*table, 2), "12 3/8|1|||1e3|7|");
  EXPECT_EQ(row_text(*table, 3), "||||||1");
}

// A price must be a number of 0 or more, so -2 and nan fail; a priority allows 0 but fails with a
// sign, a leading zero or 2147483648.
TEST_F(GridValidation, TheFirstInvalidStockCellIsNamed) {
  struct Case {
    std::vector<const char*> row;
    int column;
    const char* message;
  };
  const Case cases[] = {
      {{"6000", "1", "", "", "-2", "0", "1"}, 4, "Invalid number: STOCK| Price: -2"},
      {{"6000", "1", "", "", "nan", "0", "1"}, 4, "Invalid number: STOCK| Price: nan"},
      {{"6000", "1", "", "", "", "-1", "1"}, 5, "Invalid number: STOCK| Priority: -1"},
      {{"6000", "1", "", "", "", "+1", "1"}, 5, "Invalid number: STOCK| Priority: +1"},
      {{"6000", "1", "", "", "", "01", "1"}, 5, "Invalid number: STOCK| Priority: 01"},
      {{"6000", "1", "", "", "", "2147483648", "1"},
       5,
       "Invalid number: STOCK| Priority: 2147483648"},
      {{"6000", "x", "", "", "", "", "1"}, 1, "Invalid number: STOCK| Quantity: x"},
      {{"0", "1", "", "", "", "", "1"}, 0, "Invalid number: STOCK| Length: 0"},
      // The quantity is checked before the price.
      {{"6000", "0", "", "", "-2", "", "1"}, 1, "Invalid number: STOCK| Quantity: 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    wxGridStringTable table(1, 7);
    for (int column = 0; column < 7; column++) table.SetValue(0, column, c.row[column]);
    t_invalid_cell invalid;
    EXPECT_FALSE(validate_stock_table(table, stock_columns(), kSixteenths, invalid));
    EXPECT_EQ(invalid.column, c.column);
    EXPECT_EQ(invalid.message, wxString::FromUTF8(c.message));
  }
}

// The texts are copied into the catalogue's char arrays, and the message is built from them at
// validation time; the English texts are filled in again before the test ends.
TEST_F(GridValidation, MessagesFollowTheLanguage) {
  // The catalogue as a language switch leaves it: the message is built when shown.
  std::strcpy(txt_invalid_number, "Ungültige Zahl");
  std::strcpy(txt_pieces_2, "TEILE");
  std::strcpy(txt_quantity, "Menge");
  t_invalid_cell invalid;
  validate_part("12", "03", kSixteenths, &invalid);
  EXPECT_EQ(invalid.message, wxString::FromUTF8("Ungültige Zahl: TEILE| Menge: 03"));
  fill_ui_texts_english();
}

// Under the decimal-comma locale, "12,30" is normalised to "12,3", the price "2,5" is kept, and
// the empty priority becomes 0.
TEST_F(GridValidation, DecimalCommaLengthsAndPricesFollowTheLocale) {
  t_numeric_locale_guard locale(kDecimalCommaLocale);
  ASSERT_TRUE(locale.ok());
  auto table = make_table(7, {{"12,30", "1", "", "", "2,5", "", "1"}});
  t_invalid_cell invalid;
  ASSERT_TRUE(validate_stock_table(*table, stock_columns(), kSixteenths, invalid));
  EXPECT_EQ(row_text(*table, 0), "12,3|1|||2,5|0|1");
}
