// The grids' texts to and from the project's lists: filled rows become entries in order,
// with the ordinal of the filled row as row_index, and entries come back as texts.
#include "app/grid_lists.h"

#include <gtest/gtest.h>

#include "core/list.h"
#include "data/parts.h"
#include "data/results_linear.h"
#include "data/stock.h"
#include "data/the_interface_file.h"
#include "tests/app/grid_table_texts.h"
#include "tests/support/locale_guard.h"

namespace {
// Each test starts from the default column layouts; the tables below put Length, Quantity,
// Material, Label and Use it in columns 0 to 4, and the stock tables add Price and Priority before
// Use it, so entry [0] of each layout must follow that order.
class GridLists : public testing::Test {
 protected:
  void SetUp() override { set_default_columns(); }
  const t_parts_columns& parts_columns() { return the_interface_file.parts_columns[0]; }
  const t_stock_columns& stock_columns() { return the_interface_file.stock_columns[0]; }
};

// Parses a size text so that an expected length is the value t_fraction itself reads from the same
// text, such as "12 3/8".
t_fraction size(const char* text) {
  t_fraction value;
  value.from_text(text);
  return value;
}

// A result bar with pieces for the given parts list entries, cut quantity times.
t_bar* bar_with_pieces(std::initializer_list<int> part_indices, int quantity) {
  // The bar and its pieces array are allocated here and handed to a t_bar_list, which deletes the
  // bar; only part_index is set on each piece.
  t_bar* bar = new t_bar;
  bar->num_pieces = static_cast<int>(part_indices.size());
  bar->pieces = new t_piece_1d[bar->num_pieces];
  int i = 0;
  for (int index : part_indices) bar->pieces[i++].part_index = index;
  bar->quantity = quantity;
  return bar;
}

// Owns the bars appended to its list: every item must be a t_bar allocated with new, and each one
// is deleted when the test's list goes out of scope.
struct t_bar_list {
  t_list list;
  ~t_bar_list() {
    for (t_list_node* node = list.head; node; node = node->next)
      delete static_cast<t_bar*>(node->item);
  }
};
}  // namespace

TEST_F(GridLists, FilledRowsBecomePartsWithTheirOrdinals) {
  // Row 1 has nothing but its Use it cell and makes no entry, so the other four rows become
  // entries 0 to 3.
  auto table = make_table(5, {
                                 {"12 3/8", "2", "Steel", "A", "1"},
                                 {"", "", "", "", "1"},
                                 {"5.5", "1", "", "", ""},
                                 {"7 ", "3 ", "Wood ", "", "0"},
                                 {"9", "", "", "", "yes"},
                             });
  t_parts parts;
  parts_list_from_table(*table, parts_columns(), parts);
  ASSERT_EQ(parts.count, 4);
  struct Expected {
    const char* length;
    int quantity;
    const char* material;
    const char* label;
    int use_it;
  };
  // Row 2's empty Use it reads 0; row 3 loses its trailing blanks and its "0" reads 0; row 4's
  // empty quantity reads 1 and its "yes" reads 1.
  const Expected expected[] = {
      {"12 3/8", 2, "Steel", "A", 1},
      {"5.5", 1, "", "", 0},
      {"7", 3, "Wood", "", 0},
      {"9", 1, "", "", 1},
  };
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    const t_part& part = parts.items[i];
    EXPECT_EQ(part.length, size(expected[i].length));
    EXPECT_EQ(part.quantity, expected[i].quantity);
    EXPECT_STREQ(part.material.c_str(), expected[i].material);
    EXPECT_STREQ(part.label.c_str(), expected[i].label);
    EXPECT_EQ(part.use_it, expected[i].use_it);
    // The entries came from grid rows 0, 2, 3 and 4, yet row_index runs from 0 to 3: it counts
    // filled rows, not grid rows.
    EXPECT_EQ(part.row_index, i);
    EXPECT_EQ(part.width, 0.0);
  }
  // Exact fractions survive: 12 3/8 keeps its terms.
  EXPECT_EQ(parts.items[0].length.numerator, 3);
  EXPECT_EQ(parts.items[0].length.denominator, 8);
}

// Lists built without validation (the saves, the labels) read an empty cell as Start
// does: one piece or bar, no price, priority 0; never a quantity of 0.
TEST_F(GridLists, EmptyCellsReadAsStartReadsThem) {
  struct t_case {
    const char* name;
    std::vector<const char*> parts_row;  // Length, Quantity, Material, Label, Use it
    int part_quantity;
    std::vector<const char*> stock_row;  // ..., Price, Priority, Use it
    int stock_quantity;
    double price;
    int priority;
  };
  // "blanks only" shows that spaces and tabs count as an empty cell: a quantity of a space and a
  // tab still reads 1, and blank price and priority cells read 0.
  const t_case cases[] = {
      {"empty", {"9", ""}, 1, {"6000", "", "", "", "", "", "1"}, 1, 0, 0},
      {"blanks only", {"9", "  "}, 1, {"6000", " \t", "", "", " ", "  ", "1"}, 1, 0, 0},
      {"typed", {"9", "3"}, 3, {"6000", "4", "", "", "2.5", "2", "1"}, 4, 2.5, 2},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    wxGridStringTable parts_table(1, 5);
    for (size_t i = 0; i < c.parts_row.size(); i++)
      parts_table.SetValue(0, static_cast<int>(i), c.parts_row[i]);
    t_parts parts;
    parts_list_from_table(parts_table, parts_columns(), parts);
    ASSERT_EQ(parts.count, 1);
    EXPECT_EQ(parts.items[0].quantity, c.part_quantity);

    wxGridStringTable stock_table(1, 7);
    for (size_t i = 0; i < c.stock_row.size(); i++)
      stock_table.SetValue(0, static_cast<int>(i), c.stock_row[i]);
    t_stock stock;
    stock_list_from_table(stock_table, stock_columns(), stock);
    ASSERT_EQ(stock.count, 1);
    EXPECT_EQ(stock.items[0].quantity, c.stock_quantity);
    EXPECT_DOUBLE_EQ(stock.items[0].price, c.price);
    EXPECT_EQ(stock.items[0].priority, c.priority);
  }
}

// A second conversion into the same t_parts keeps only what the new table yields: four empty rows
// give a count of 0, not the three entries from before.
TEST_F(GridLists, ConvertingAgainReplacesTheList) {
  t_parts parts;
  auto many = make_table(5, {{"1", "1"}, {"2", "1"}, {"3", "1"}});
  parts_list_from_table(*many, parts_columns(), parts);
  ASSERT_EQ(parts.count, 3);
  wxGridStringTable empty(4, 5);
  parts_list_from_table(empty, parts_columns(), parts);
  EXPECT_EQ(parts.count, 0);
}

// Row 1 has no length and is dropped. The length form follows how the text is written, so "12.5"
// and "12 1/2" have the same value but read as decimal and as fraction.
TEST_F(GridLists, FilledRowsBecomeStockItemsWithTheKindOfTheirLength) {
  auto table = make_table(7, {
                                 {"12", "2", "Steel", "L1", "2.50", "3", "1"},
                                 {"", "5", "", "", "", "", "1"},
                                 {"12.5", "1", "", "", "", "", ""},
                                 {"12 1/2", "4", "", "", "1e3", "0", "0"},
                             });
  t_stock stock;
  stock_list_from_table(*table, stock_columns(), stock);
  ASSERT_EQ(stock.count, 3);
  EXPECT_EQ(stock.items[0].length_form, k_size_form_integer);
  EXPECT_EQ(stock.items[1].length_form, k_size_form_decimal);
  EXPECT_EQ(stock.items[2].length_form, k_size_form_fraction);
  EXPECT_EQ(stock.items[0].quantity, 2);
  EXPECT_DOUBLE_EQ(stock.items[0].price, 2.5);
  EXPECT_EQ(stock.items[0].priority, 3);
  EXPECT_STREQ(stock.items[0].material.c_str(), "Steel");
  EXPECT_STREQ(stock.items[0].label.c_str(), "L1");
  // Entry 1 is grid row 2, whose empty price, priority and Use it read 0; entry 2 reads its price
  // "1e3" as 1000, and its "0" turns Use it off.
  EXPECT_DOUBLE_EQ(stock.items[1].price, 0);
  EXPECT_EQ(stock.items[1].priority, 0);
  EXPECT_EQ(stock.items[1].use_it, 0);
  EXPECT_DOUBLE_EQ(stock.items[2].price, 1000);
  EXPECT_EQ(stock.items[2].use_it, 0);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(stock.items[i].row_index, i);
    EXPECT_EQ(stock.items[i].width, 0.0);
  }
}

// The empty third row of the table adds no entry on the way back, and the non-ASCII material
// survives the UTF-8 texts in both directions.
TEST_F(GridLists, PartsRoundTripThroughTheTable) {
  t_parts parts;
  t_part a;
  a.length = size("12 3/16");
  a.quantity = 4;
  a.material = "Stahl Ø";
  a.label = "Rahmen";
  t_part b;
  b.length = size("600.25");
  b.quantity = 1;
  b.use_it = 0;
  parts.append_item(a);
  parts.append_item(b);

  wxGridStringTable table(3, 5);
  for (int i = 0; i < parts.count; i++) write_part_row(table, parts_columns(), i, parts.items[i]);
  // Part a keeps its default Use it, written as "1"; part b's use_it of 0 is written as an empty
  // cell.
  EXPECT_EQ(row_text(table, 0), "12 3/16|4|Stahl Ø|Rahmen|1");
  EXPECT_EQ(row_text(table, 1), "600.25|1|||");

  t_parts back;
  parts_list_from_table(table, parts_columns(), back);
  ASSERT_EQ(back.count, 2);
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(back.items[i].equals(parts.items[i]));
    EXPECT_EQ(back.items[i].quantity, parts.items[i].quantity);
  }
}

TEST_F(GridLists, StockRoundTripsWithPricesOfSixDigits) {
  t_stock stock;
  t_stock_item item;
  item.length = size("6000");
  item.quantity = 3;
  item.price = 12.5;
  item.priority = 2;
  item.material = "Alu";
  stock.append_item(item);
  item.price = 1234567.0;  // more than six significant digits
  item.use_it = 0;
  stock.append_item(item);

  wxGridStringTable table(2, 7);
  for (int i = 0; i < stock.count; i++) write_stock_row(table, stock_columns(), i, stock.items[i]);
  EXPECT_EQ(row_text(table, 0), "6000|3|Alu||12.5|2|1");
  // A price is written with six significant digits, so 1234567 becomes 1.23457e+06 and reads back
  // as 1234570.
  EXPECT_EQ(row_text(table, 1), "6000|3|Alu||1.23457e+06|2|");

  t_stock back;
  stock_list_from_table(table, stock_columns(), back);
  ASSERT_EQ(back.count, 2);
  EXPECT_DOUBLE_EQ(back.items[0].price, 12.5);
  EXPECT_DOUBLE_EQ(back.items[1].price, 1234570.0);
  EXPECT_EQ(back.items[1].use_it, 0);
}

// Under the decimal-comma locale, 12.5 and 2.5 are written with commas and read back to the same
// values; the item's default quantity 1, priority 0 and Use it 1 are written alongside them.
TEST_F(GridLists, SizesAndPricesAreWrittenInTheLocaleInForce) {
  t_numeric_locale_guard locale(kDecimalCommaLocale);
  ASSERT_TRUE(locale.ok());
  t_stock_item item;
  item.length = 12.5;
  item.price = 2.5;
  wxGridStringTable table(1, 7);
  write_stock_row(table, stock_columns(), 0, item);
  EXPECT_EQ(row_text(table, 0), "12,5|1|||2,5|0|1");
  t_stock back;
  stock_list_from_table(table, stock_columns(), back);
  ASSERT_EQ(back.count, 1);
  EXPECT_EQ(back.items[0].length, 12.5);
  EXPECT_DOUBLE_EQ(back.items[0].price, 2.5);
}

// Entries 0, 1 and 2 start at 2, 3 and 1 pieces. The first bar takes two of entry 1 and one of
// entry 0, and the second bar takes one more of entry 1, which leaves 1, 3 - 3 = 0 and 1.
TEST_F(GridLists, PlacedPiecesAreTakenOffTheDemand) {
  // Rows 0, 2 and 3 filled: entries 0, 1, 2. Only entry 1 is placed in full.
  auto table = make_table(5, {{"100", "2"}, {"", ""}, {"200", "3"}, {"300", "1"}});
  t_parts demand;
  parts_list_from_table(*table, parts_columns(), demand);
  ASSERT_EQ(demand.count, 3);
  t_bar_list bars;
  bars.list.append(bar_with_pieces({1, 0, 1}, 1));
  bars.list.append(bar_with_pieces({1}, 1));
  bars.list.append(bar_with_pieces({7, -1}, 5));  // indices outside the list are ignored
  subtract_placed_pieces(bars.list, demand);
  EXPECT_EQ(demand.items[0].quantity, 1);
  EXPECT_EQ(demand.items[1].quantity, 0);
  EXPECT_EQ(demand.items[2].quantity, 1);
}

// Two pieces of entry 0 per bar, cut 4 times, make 8 pieces, which leaves 10 - 8 = 2.
TEST_F(GridLists, EveryCopyOfABarCounts) {
  auto table = make_table(5, {{"100", "10"}});
  t_parts demand;
  parts_list_from_table(*table, parts_columns(), demand);
  t_bar_list bars;
  bars.list.append(bar_with_pieces({0, 0}, 4));
  subtract_placed_pieces(bars.list, demand);
  EXPECT_EQ(demand.items[0].quantity, 2);
}
