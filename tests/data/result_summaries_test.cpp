// Result summaries: which wastes are reused and which are garbage, how equal wastes are
// counted in one row, and the per-material totals of bars, boards and true-shape sheets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/result_summaries.h"
#include "data/results.h"
#include "tests/data/results_test_values.h"

namespace {
// Where a waste is expected to end up: the reused list, the garbage list, or neither list.
enum class Kept { reused, garbage, neither };

struct LengthCase {
  const char* name;
  double length;
  Kept kept;
};

// With a minimum of 100, 99.9999995 sits 5e-7 below it and is still reused, so the minimum is
// compared with a tolerance. A length of 0 is garbage, while a negative length goes into neither
// list.
const LengthCase kLengths[] = {
    {"at the minimum", 100, Kept::reused},
    {"below the minimum within the tolerance", 99.9999995, Kept::reused},
    {"above the minimum", 2500, Kept::reused},
    {"below the minimum", 99, Kept::garbage},
    {"nothing left", 0, Kept::garbage},
    {"negative", -1, Kept::neither},
};

// Builds a size from a decimal by assignment, for values such as 99.9999995 that are awkward to
// write as fraction text.
t_fraction decimal(double x) {
  t_fraction f;
  f = x;
  return f;
}

// Only the length and width of the waste are set; every other field keeps its default.
t_waste waste_of(double length, double width) {
  t_waste waste;
  waste.length = decimal(length);
  waste.width = decimal(width);
  return waste;
}

struct RectangleCase {
  const char* name;
  double length;
  double width;
  Kept kept;
};

// Against a minimum of 100, a rectangle is reused only when both sides reach it or when it has no
// width. A width of 2e-6 still counts as none, but 3e-6 does not.
const RectangleCase kRectangles[] = {
    {"long and without width", 500, 0, Kept::reused},
    {"long and wide", 500, 300, Kept::reused},
    {"long but narrow", 500, 50, Kept::garbage},
    {"short but wide", 50, 500, Kept::garbage},
    {"width just above zero", 500, 2e-6, Kept::reused},
    {"width beyond the tolerance", 500, 3e-6, Kept::garbage},
};

// Number of rows the summary list holds.
int rows(const t_list& list) { return list.count; }
}  // namespace

// The same waste goes to a fresh list of each kind, and each case expects a row in at most one of
// them.
TEST(ResultSummaries, LinearWastesGoToExactlyOneList) {
  const t_fraction minimum = size_of("100");
  for (const LengthCase& c : kLengths) {
    SCOPED_TRACE(c.name);
    t_reused_waste_list reused;
    t_garbage_waste_list garbage;
    // The arguments after the material are the count, the width and the factor that the row total
    // is taken from.
    garbage.add_length(decimal(c.length), minimum, "Alu", 1, size_of("40"), 2.0);
    reused.add_length(decimal(c.length), minimum, "Alu", 1, size_of("40"), 2.0);
    EXPECT_EQ(rows(reused), c.kept == Kept::reused ? 1 : 0);
    EXPECT_EQ(rows(garbage), c.kept == Kept::garbage ? 1 : 0);
  }
}

TEST(ResultSummaries, WasteRectanglesGoToExactlyOneList) {
  const t_fraction minimum = size_of("100");
  for (const RectangleCase& c : kRectangles) {
    SCOPED_TRACE(c.name);
    t_reused_waste_list reused;
    t_garbage_waste_list garbage;
    reused.add_rectangle(waste_of(c.length, c.width), minimum, "MDF", 1, 1, 1.0);
    garbage.add_rectangle(waste_of(c.length, c.width), minimum, "MDF", 1, 1, 1.0);
    EXPECT_EQ(rows(reused), c.kept == Kept::reused ? 1 : 0);
    EXPECT_EQ(rows(garbage), c.kept == Kept::garbage ? 1 : 0);
  }
}

// The count is not part of the total: 250 1/2 x 2.0 gives 501 even with a count of 3. For the
// rectangle, 50 x 20 = 1000 x 0.5 gives 500.
TEST(ResultSummaries, NewRowsCarryTheWasteAndItsTotal) {
  t_reused_waste_list reused;
  reused.add_length(size_of("250 1/2"), size_of("100"), "Alu", 3, size_of("40"), 2.0);
  ASSERT_EQ(reused.count, 1);
  const t_waste_summary_row* row = t_reused_waste_list::item(reused.head);
  EXPECT_EQ(text_of(row->length), "250 1/2");
  EXPECT_EQ(text_of(row->width), "40");
  EXPECT_EQ(row->count, 3);
  EXPECT_STREQ(row->material.c_str(), "Alu");
  EXPECT_EQ(row->grain, 0);
  EXPECT_DOUBLE_EQ(row->total, 501);

  t_garbage_waste_list garbage;
  // For rectangles the fourth argument is the grain, the fifth the count and the last the factor.
  garbage.add_rectangle(waste_of(50, 20), size_of("100"), "MDF", 2, 1, 0.5);
  const t_waste_summary_row* rect = t_garbage_waste_list::item(garbage.head);
  EXPECT_EQ(rect->grain, 2);
  EXPECT_DOUBLE_EQ(rect->total, 500);
}

TEST(ResultSummaries, EqualWastesAreCountedInOneRowWhereverItStands) {
  // A row of another material in between must not hide the equal row.
  t_reused_waste_list reused;
  const t_fraction minimum = size_of("100");
  reused.add_length(size_of("300"), minimum, "Steel", 1, size_of("40"), 1.0);
  reused.add_length(size_of("250"), minimum, "Alu", 3, size_of("40"), 1.0);
  // This row differs from the Alu row in case and in width, yet it is counted into that row,
  // raising its count from 3 to 5. Linear rows match on length and on material without case.
  reused.add_length(size_of("250"), minimum, "ALU", 2, size_of("60"), 1.0);
  // Same length as the Alu row but another material, so it becomes a third row after it.
  reused.add_length(size_of("250"), minimum, "Steel", 1, size_of("40"), 1.0);
  ASSERT_EQ(reused.count, 3);
  EXPECT_EQ(t_reused_waste_list::item(reused.node_at(1))->count, 5);
  EXPECT_STREQ(t_reused_waste_list::item(reused.node_at(2))->material.c_str(), "Steel");

  t_garbage_waste_list garbage;
  garbage.add_rectangle(waste_of(50, 20), minimum, "MDF", 1, 1, 1.0);
  garbage.add_rectangle(waste_of(40, 20), minimum, "Oak", 1, 1, 1.0);
  // Merges into the head row because material case is ignored; the count there becomes 1 + 4 = 5.
  garbage.add_rectangle(waste_of(50, 20), minimum, "mdf", 1, 4, 1.0);
  // The width differs from the head row, so for rectangles the width does keep rows apart.
  garbage.add_rectangle(waste_of(50, 30), minimum, "MDF", 1, 1, 1.0);
  ASSERT_EQ(garbage.count, 3);
  EXPECT_EQ(t_garbage_waste_list::item(garbage.head)->count, 5);

  // Clearing must leave both the count and the head pointer empty.
  reused.clear();
  EXPECT_EQ(reused.count, 0);
  EXPECT_EQ(reused.head, nullptr);
}

// A row built from a waste takes its sizes and starts with a count of 0. Equality ignores material
// case but not grain.
TEST(ResultSummaries, RowComparison) {
  t_waste_summary_row a(waste_of(250, 10));
  a.material = "Alu";
  EXPECT_EQ(text_of(a.length), "250");
  EXPECT_EQ(a.count, 0);
  t_waste_summary_row b = a;
  b.material = "ALU";
  EXPECT_TRUE(a == b);
  b.grain = 1;
  EXPECT_FALSE(a == b);
}

namespace {
// Every bar carries two pieces that add up to 2300 1/2, plus fixed wastes and a cost of 10. The
// bar is allocated on the heap, and the caller deletes it once it has been added.
t_bar* material_bar(const char* material, const char* width, int quantity) {
  t_bar* bar = new t_bar;
  fill_bar(*bar, {make_piece("1500"), make_piece("800 1/2")});
  bar->material = material;
  bar->width = size_of(width);
  bar->quantity = quantity;
  bar->waste = size_of("3695 1/2");
  bar->garbage_waste = size_of("0 1/2");
  bar->solution_cost = 10;
  return bar;
}

// Every board adds fixed per-board figures and four pieces, so totals are easy to multiply by the
// quantity.
t_board board_of(const char* material, const char* length, const char* width, int quantity) {
  t_board board;
  board.sheet.material = material;
  board.sheet.length = size_of(length);
  board.sheet.width = size_of(width);
  board.quantity = quantity;
  board.area_covered = size_of("1000");
  board.waste_surface = size_of("500");
  board.garbage_waste = size_of("100");
  board.cut_length = size_of("300");
  board.solution_cost = 2.5;
  board.resize_pieces(4);
  return board;
}
}  // namespace

// "Alu" x3 and "ALU" x1 at width 40 merge into one entry of 4 bars, keeping the first spelling.
// "Alu" at width 60 gets its own entry. Cost 40 is 4 x 10 and the 8 pieces are 4 x 2.
TEST(ResultSummaries, MaterialTotalsOfBarsAreKeyedByMaterialAndWidth) {
  t_material_statistics_list totals;
  t_bar* a = material_bar("Alu", "40", 3);
  t_bar* b = material_bar("ALU", "40", 1);
  t_bar* c = material_bar("Alu", "60", 2);
  add_bar_to_material_statistics(totals, *a);
  add_bar_to_material_statistics(totals, *b);
  add_bar_to_material_statistics(totals, *c);
  ASSERT_EQ(totals.count, 2);
  const t_material_statistics* first = t_material_statistics_list::item(totals.head);
  EXPECT_STREQ(first->material.c_str(), "Alu");
  EXPECT_EQ(text_of(first->width), "40");
  EXPECT_EQ(text_of(first->utilized), "9202");       // 4 x 2300 1/2
  EXPECT_EQ(text_of(first->reused_waste), "14780");  // 4 x 3695
  EXPECT_EQ(text_of(first->garbage_waste), "2");     // 4 x 1/2
  EXPECT_EQ(text_of(first->stock_used), "24000");
  EXPECT_EQ(first->cut_length, 0.0);
  EXPECT_DOUBLE_EQ(first->cost, 40);
  EXPECT_EQ(first->num_pieces, 8);
  // The width-60 entry holds 2 bars x 2 pieces.
  const t_material_statistics* second = t_material_statistics_list::item(totals.tail);
  EXPECT_EQ(second->num_pieces, 4);
  delete a;
  delete b;
  delete c;
}

// Boards of different sizes merge because only the material, without case, is the key. Stock used
// is 2800 x 2070 x 2 + 2000 x 1000 = 13592000. Reused waste is 3 x (500 - 100) = 1200, and the 12
// pieces are 3 x 4.
TEST(ResultSummaries, MaterialTotalsOfBoardsAreKeyedByMaterialOnly) {
  t_material_statistics_list totals;
  add_board_to_material_statistics(totals, board_of("MDF", "2800", "2070", 2));
  add_board_to_material_statistics(totals, board_of("mdf", "2000", "1000", 1));
  ASSERT_EQ(totals.count, 1);
  const t_material_statistics* entry = t_material_statistics_list::item(totals.head);
  EXPECT_EQ(text_of(entry->utilized), "3000");
  EXPECT_EQ(text_of(entry->reused_waste), "1200");
  EXPECT_EQ(text_of(entry->garbage_waste), "300");
  EXPECT_EQ(text_of(entry->stock_used), "13592000");
  EXPECT_EQ(text_of(entry->cut_length), "900");
  EXPECT_DOUBLE_EQ(entry->cost, 7.5);
  EXPECT_EQ(entry->num_pieces, 12);

  // Subtracting a 2000 x 1000 board takes 2000000 from stock used and 4 from the piece count.
  subtract_board_from_material_statistics(totals, board_of("MDF", "2000", "1000", 1));
  EXPECT_EQ(text_of(entry->stock_used), "11592000");
  EXPECT_EQ(entry->num_pieces, 8);
  // A material with no entry leaves the list as it was and adds no entry.
  subtract_board_from_material_statistics(totals, board_of("Oak", "2000", "1000", 1));
  EXPECT_EQ(totals.count, 1);
}

// Stock used is the outline area 1000 x quantity 2. Utilized is 1000 x 0.5 covered x 2. Cost is 4
// x 2 and pieces are 3 x 2.
TEST(ResultSummaries, MaterialTotalsOfTrueShapeSheets) {
  // Outline area 1000 (a 50 x 20 rectangle), half covered, cut twice.
  for (bool existing_entry : {false, true}) {
    SCOPED_TRACE(existing_entry);
    t_material_statistics_list totals;
    // A blank entry spelled "STEEL" must take the sheet, because materials compare without case.
    // Its fields start at zero, so the expected totals are the same.
    if (existing_entry) {
      t_material_statistics* entry = new t_material_statistics;
      entry->material = "STEEL";
      totals.append(entry);
    }
    t_true_shape_sheet sheet;
    sheet.main_shape = t_simple_shape(new t_polygon(t_vertex(0, 0, 0), t_vertex(50, 0, 0),
                                                    t_vertex(50, 20, 0), t_vertex(0, 20, 0)));
    sheet.material = "Steel";
    sheet.quantity = 2;
    sheet.area_covered = 0.5;
    sheet.solution_cost = 4;
    sheet.num_pieces = 3;
    add_sheet_to_material_statistics(totals, sheet);
    ASSERT_EQ(totals.count, 1);
    const t_material_statistics* entry = t_material_statistics_list::item(totals.head);
    EXPECT_DOUBLE_EQ(entry->stock_used.to_double(), 2000);
    EXPECT_DOUBLE_EQ(entry->utilized.to_double(), 1000);
    EXPECT_EQ(entry->stock_used.numerator, 0);
    EXPECT_EQ(entry->reused_waste, 0.0);
    EXPECT_EQ(entry->garbage_waste, 0.0);
    EXPECT_EQ(entry->cut_length, 0.0);
    EXPECT_EQ(entry->width, 0.0);
    EXPECT_DOUBLE_EQ(entry->cost, 8);
    EXPECT_EQ(entry->num_pieces, 6);
  }
}

// Quantity x pieces of a layout once wrapped round in 32 bits; the count now stops at the
// end of its field, for each kind of layout and for the sum over several.
TEST(ResultSummaries, PieceCountsOfHugeQuantitiesStopAtTheEndOfTheField) {
  struct Case {
    const char* name;
    std::vector<int> bar_quantities;  // bars of two pieces each
    int32_t pieces;
  };
  // Two pieces per bar. 1e9 bars give 2e9, which still fits below INT32_MAX. 2e9 bars would give
  // 4e9, so the count stops at INT32_MAX, and so does a sum of two 3e9 counts.
  const Case kCases[] = {
      {"within the field", {1000000000}, 2000000000},
      {"one bar beyond it", {2000000000}, INT32_MAX},
      {"two bars beyond it together", {1500000000, 1500000000}, INT32_MAX},
      {"the largest quantity", {INT32_MAX}, INT32_MAX},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    t_material_statistics_list totals;
    for (int quantity : c.bar_quantities) {
      t_bar* bar = material_bar("Alu", "40", quantity);
      add_bar_to_material_statistics(totals, *bar);
      delete bar;
    }
    ASSERT_EQ(totals.count, 1);
    EXPECT_EQ(t_material_statistics_list::item(totals.head)->num_pieces, c.pieces);
  }

  t_material_statistics_list boards;
  // 1e9 boards x 4 pieces stops at INT32_MAX. Subtracting one board then takes its 4 pieces off
  // the capped value.
  add_board_to_material_statistics(boards, board_of("MDF", "2800", "2070", 1000000000));
  t_material_statistics* board_entry = t_material_statistics_list::item(boards.head);
  EXPECT_EQ(board_entry->num_pieces, INT32_MAX);
  subtract_board_from_material_statistics(boards, board_of("MDF", "2800", "2070", 1));
  EXPECT_EQ(board_entry->num_pieces, INT32_MAX - 4);

  t_material_statistics_list sheets;
  t_true_shape_sheet sheet;
  sheet.material = "Steel";
  // 1e9 sheets x 3 pieces also stops at INT32_MAX.
  sheet.quantity = 1000000000;
  sheet.num_pieces = 3;
  add_sheet_to_material_statistics(sheets, sheet);
  EXPECT_EQ(t_material_statistics_list::item(sheets.head)->num_pieces, INT32_MAX);
}
