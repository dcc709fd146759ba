// Result bars built from what the engine reports: sizes back in the user's units, end
// angles after the engine's turns, waste as a fraction or a cut decimal, cost by the
// price rule, and identical bars counted once.
#include <gtest/gtest.h>

#include <string>

#include "runs/linear_results.h"
#include "runs/project.h"
#include "tests/runs/project_test_values.h"

namespace {
// part_user_data is the row index into project.parts; start is in engine units, that is, already
// multiplied by the linear scale.
t_engine_piece_1d engine_piece(int part, double start, double a1 = 90, double a2 = 90) {
  t_engine_piece_1d piece;
  piece.part_user_data = part;
  piece.start = start;
  piece.angle_1 = a1;
  piece.angle_2 = a2;
  return piece;
}

// stock_user_data is the row index into project.stock; length and waste are in engine units, like
// the piece starts.
t_engine_bar_1d engine_bar(int stock_item, int length, double waste,
                           std::vector<t_engine_piece_1d> pieces) {
  t_engine_bar_1d bar;
  bar.pattern = 1;
  bar.stock_user_data = stock_item;
  bar.repository_length = length;
  bar.waste = waste;
  bar.pieces = pieces;
  return bar;
}

// A project holding the parts and stock the engine bars point into.
class LinearResults : public ::testing::Test {
 protected:
  // Four pipe parts labelled a to d, and one stock row of 3000 at price 30. Part 0 alone has a
  // 45-degree first end, a customer and a color, so their copying onto pieces can be checked.
  void SetUp() override {
    set_parts(project, {{"1000", 3, "pipe", "a", 45, 90},
                        {"800", 2, "pipe", "b"},
                        {"500", 2, "pipe", "c"},
                        {"1000", 1, "pipe", "d"}});
    set_stock(project, {{"3000", 10, "pipe", 30}});
    project.parts->items[0].customer = "north";
    project.parts->items[0].color = 0x123456;
  }
  t_bar& only_bar() {
    EXPECT_EQ(project.bars->count, 1);
    return *result_bars(project)[0];
  }
  t_project project;
};

TEST_F(LinearResults, PiecesCarryTheirPartsAndPositionsInUserUnits) {
  // At scale 10, 30000 reads back as 3000, the waste 10000 as 1000 and the start 10030 as 1003.
  // The utilized length 1800 is the part lengths 1000 plus 800.
  project.linear_scale = 10;
  project.add_linear_result_bar(
      engine_bar(0, 30000, 10000, {engine_piece(0, 0, 45, 90), engine_piece(1, 10030)}));
  t_bar& bar = only_bar();
  EXPECT_EQ(bar.quantity, 1);
  EXPECT_EQ(bar.stock_row_index, 0);
  EXPECT_EQ(bar.id, 200);
  EXPECT_EQ(text_of(bar.length), "3000");
  EXPECT_EQ(text_of(bar.utilized_length), "1800");
  EXPECT_EQ(text_of(bar.waste), "1000");
  ASSERT_EQ(bar.num_pieces, 2);
  const t_piece_1d& first = bar.pieces[0];
  EXPECT_EQ(first.part_index, 0);
  EXPECT_EQ(first.id, 100);
  EXPECT_STREQ(first.label.c_str(), "a");
  EXPECT_STREQ(first.customer.c_str(), "north");
  EXPECT_EQ(first.color, 0x123456);
  EXPECT_EQ(text_of(bar.pieces[1].start_x), "1003");
  // Part 0 appears on the bar and is marked used; part 2 is absent and stays 0.
  EXPECT_EQ(project.parts->items[0].utilized_in_optimization, 1);
  EXPECT_EQ(project.parts->items[2].utilized_in_optimization, 0);
}

struct TurnCase {
  const char* name;
  bool ox, oy, oz;
  double a1, a2;
};

// With 45 and 90 as the original ends: a turn about ox gives 135 and 90, about oy 90 and 135,
// about oz the ends exchange to 90 and 45, and ox then oy gives 90 and 45.
const TurnCase kTurns[] = {
    {"not turned", false, false, false, 45, 90}, {"about ox", true, false, false, 135, 90},
    {"about oy", false, true, false, 90, 135},   {"about oz", false, false, true, 90, 45},
    {"ox then oy", true, true, false, 90, 45},
};

TEST_F(LinearResults, EndAnglesFollowTheEnginesTurns) {
  for (const TurnCase& c : kTurns) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so that only_bar sees the single bar this case adds.
    project.clear_results();
    t_engine_piece_1d piece = engine_piece(0, 0, 45, 90);
    piece.rotated_ox = c.ox;
    piece.rotated_oy = c.oy;
    piece.rotated_oz = c.oz;
    project.add_linear_result_bar(engine_bar(0, 3000, 2000, {piece}));
    const t_piece_1d& result = only_bar().pieces[0];
    EXPECT_DOUBLE_EQ(result.a1, c.a1);
    EXPECT_DOUBLE_EQ(result.a2, c.a2);
    EXPECT_DOUBLE_EQ(result.original_a1, 45);
    EXPECT_DOUBLE_EQ(result.original_a2, 90);
    EXPECT_EQ(result.rotated_ox, c.ox ? 1 : 0);
  }
}

TEST_F(LinearResults, IdenticalBarsAreCountedOnce) {
  // Three engine bars with the same stock row and pieces merge into one bar of quantity 3.
  for (int i = 0; i < 3; ++i)
    project.add_linear_result_bar(
        engine_bar(0, 3000, 1200, {engine_piece(1, 0), engine_piece(3, 800)}));
  EXPECT_EQ(only_bar().quantity, 3);
  // Another stock position is another bar.
  set_stock(project, {{"3000", 10, "pipe", 30}, {"3000", 10, "pipe", 30}});
  project.add_linear_result_bar(
      engine_bar(1, 3000, 1200, {engine_piece(1, 0), engine_piece(3, 800)}));
  EXPECT_EQ(project.bars->count, 2);
}

TEST_F(LinearResults, PiecesOfOneAnglePairComeLongestFirst) {
  // Pieces 500 then 800, and 800 then 500: sorted longest first, both give the same layout, so
  // they merge into quantity 2.
  project.add_linear_result_bar(
      engine_bar(0, 3000, 1700, {engine_piece(2, 0), engine_piece(1, 500)}));
  project.add_linear_result_bar(
      engine_bar(0, 3000, 1700, {engine_piece(1, 0), engine_piece(2, 800)}));
  t_bar& bar = only_bar();
  EXPECT_EQ(bar.quantity, 2);
  EXPECT_EQ(text_of(bar.pieces[0].length), "800");
  EXPECT_EQ(text_of(bar.pieces[0].start_x), "500");  // the piece moves with its position
  EXPECT_EQ(text_of(bar.pieces[1].length), "500");
}

TEST_F(LinearResults, PiecesOfDifferentAnglePairsKeepTheirPlaces) {
  // Part 0 has ends 45/90 and part 1 has 90/90. Pieces of different angle pairs are not reordered,
  // so the two layouts stay distinct bars.
  project.add_linear_result_bar(
      engine_bar(0, 3000, 1200, {engine_piece(0, 0, 45, 90), engine_piece(1, 1000)}));
  project.add_linear_result_bar(
      engine_bar(0, 3000, 1200, {engine_piece(1, 0), engine_piece(0, 800, 45, 90)}));
  EXPECT_EQ(project.bars->count, 2);
  EXPECT_EQ(text_of(result_bars(project)[1]->pieces[0].length), "800");
}

struct EqualLengthCase {
  const char* name;
  std::vector<int> parts_in;   // engine order
  std::vector<int> parts_out;  // bar order
};

// Parts of one length and angle pair: 0 (x, p), 1 (y, q), 2 (x, q).
const EqualLengthCase kEqualLengths[] = {
    {"label and customer both differ: exchanged", {0, 1}, {1, 0}},
    {"only the customer differs: kept", {0, 2}, {0, 2}},
    {"only the label differs: kept", {1, 2}, {1, 2}},
    {"shorter piece first: exchanged even with equal texts", {3, 2}, {2, 3}},
};

TEST_F(LinearResults, EqualLengthsChangePlacesOnlyWhenLabelAndCustomerDiffer) {
  // Parts 0 to 2 are 700 long; part 3 is 600, labelled x, with customer q, for the shorter-first
  // row.
  set_parts(project, {{"700", 1, "pipe", "x"},
                      {"700", 1, "pipe", "y"},
                      {"700", 1, "pipe", "x"},
                      {"600", 1, "pipe", "x"}});
  const char* customers[] = {"p", "q", "q", "q"};
  for (int i = 0; i < 4; ++i) project.parts->items[i].customer = customers[i];
  for (const EqualLengthCase& c : kEqualLengths) {
    SCOPED_TRACE(c.name);
    project.clear_results();
    std::vector<t_engine_piece_1d> pieces;
    for (size_t k = 0; k < c.parts_in.size(); ++k)
      pieces.push_back(engine_piece(c.parts_in[k], 700.0 * k));
    project.add_linear_result_bar(engine_bar(0, 3000, 1600, pieces));
    const t_bar& bar = only_bar();
    ASSERT_EQ(bar.num_pieces, static_cast<int>(c.parts_out.size()));
    for (size_t k = 0; k < c.parts_out.size(); ++k)
      EXPECT_EQ(bar.pieces[k].part_index, c.parts_out[k]) << k;
  }
}

struct CostCase {
  const char* name;
  int price_per_what;
  double price;
  double cost;
};

// Per unit of length, a price of 2 times the 2500 used gives 5000. Per bar, the price of 30 times
// 2500 of 3000 gives 25.
const CostCase kCosts[] = {
    {"price per unit of length", 1, 2, 5000},
    {"price per bar, shared by the used share", 0, 30, 25},
};

TEST_F(LinearResults, CostFollowsThePriceRule) {
  set_parts(project, {{"2500"}});
  for (const CostCase& c : kCosts) {
    SCOPED_TRACE(c.name);
    project.clear_results();
    set_stock(project, {{"3000", 1, "pipe", c.price}});
    project.technical_parameters->price_per_what = c.price_per_what;
    t_engine_bar_1d bar = engine_bar(0, 3000, 500, {engine_piece(0, 0)});
    // The engine bar's own cost field is set to the row price as well.
    bar.cost = c.price;
    project.add_linear_result_bar(bar);
    EXPECT_DOUBLE_EQ(only_bar().solution_cost, c.cost);
  }
}

struct WasteCase {
  const char* name;
  bool fraction_in_input;
  double scale;
  int digits;
  double engine_waste;
  const char* waste;
};

// Engine waste divided by the scale, then cut: 1237 at 100 is 12.37, so 12.3 at one digit. 31875
// at 10000 is 3.1875, which is 3 3/16 with a fraction input, or 3.187 without one. 31000 gives
// 3.1, off the sixteenth grid, so it stays decimal.
const WasteCase kWastes[] = {
    {"decimals are cut, not rounded", false, 100, 1, 1237, "12.3"},
    {"three decimals by default", false, 100000, 3, 123456, "1.234"},
    {"a decimal that binary arithmetic cannot hold exactly", false, 10, 3, 123, "12.3"},
    {"a sixteenth grid waste becomes a fraction", true, 10000, 3, 31875, "3 3/16"},
    {"an off-grid waste stays a decimal", true, 10000, 3, 31000, "3.1"},
    {"a whole waste stays whole", true, 10000, 3, 30000, "3"},
    {"no fraction in the input keeps decimals", false, 10000, 3, 31875, "3.187"},
};

TEST_F(LinearResults, WasteIsAFractionOnlyWhenTheInputHoldsOne) {
  for (const WasteCase& c : kWastes) {
    SCOPED_TRACE(c.name);
    project.clear_results();
    project.linear_scale = c.scale;
    // fraction_input_index points at an input item holding a fraction; k_no_item means none does.
    project.fraction_input_index = c.fraction_in_input ? 0 : k_no_item;
    // The digit limit for waste is read from the rectangular parameters, even for bars.
    project.technical_parameters->rectangular.max_digits_after_comma = c.digits;
    // A bar with no pieces, so only the waste text is checked.
    project.add_linear_result_bar(engine_bar(0, 30000, c.engine_waste, {}));
    EXPECT_EQ(text_of(only_bar().waste), c.waste);
  }
}

struct GarbageCase {
  const char* waste;
  const char* garbage;
};

// With a useful size of 100, only waste strictly below it is garbage: 99.5 counts, 100 and 0 give
// 0.
const GarbageCase kGarbage[] = {{"99.5", "99.5"}, {"100", "0"}, {"0", "0"}};

TEST_F(LinearResults, GarbageIsWasteBelowTheUsefulSize) {
  project.technical_parameters->linear.minimal_useful_size = size_of("100");
  project.linear_scale = 10;
  for (const GarbageCase& c : kGarbage) {
    SCOPED_TRACE(c.waste);
    project.clear_results();
    // The waste in user units is multiplied by the scale of 10 to give the engine's value.
    project.add_linear_result_bar(engine_bar(0, 30000, size_of(c.waste).to_double() * 10, {}));
    EXPECT_EQ(text_of(only_bar().garbage_waste), c.garbage);
  }
}

TEST_F(LinearResults, UnknownPositionsAreLeftOut) {
  // The project holds one stock row, so indexes 5 and -1 name no row and neither bar is kept.
  project.add_linear_result_bar(engine_bar(5, 3000, 0, {engine_piece(0, 0)}));
  project.add_linear_result_bar(engine_bar(-1, 3000, 0, {engine_piece(0, 0)}));
  EXPECT_EQ(project.bars->count, 0);
  // Part 9 does not exist, so that piece is dropped while part 1 stays.
  project.add_linear_result_bar(engine_bar(0, 3000, 0, {engine_piece(9, 0), engine_piece(1, 0)}));
  EXPECT_EQ(only_bar().num_pieces, 1);
}

TEST(LinearResultHelpers, TruncationCutsTowardZero) {
  // Cutting moves toward zero on both signs: -12.37 gives -12.3, and 0.29 gives 0.2.
  EXPECT_DOUBLE_EQ(truncate_waste(12.37, 1), 12.3);
  EXPECT_DOUBLE_EQ(truncate_waste(-12.37, 1), -12.3);
  EXPECT_DOUBLE_EQ(truncate_waste(0.29, 1), 0.2);
  // Values already within the digits come back unchanged, 4.35 included, and twelve digits keep
  // all of 1.23456789.
  EXPECT_DOUBLE_EQ(truncate_waste(4.35, 2), 4.35);
  EXPECT_DOUBLE_EQ(truncate_waste(4.999, 0), 4);
  EXPECT_DOUBLE_EQ(truncate_waste(1.23456789, 12), 1.234567890);
}
}  // namespace
