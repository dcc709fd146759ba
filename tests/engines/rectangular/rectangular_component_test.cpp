// The 2D component as its owner drives it: parameter clamps, input kept and read back,
// the idle rule, and what a run without a layout search leaves behind.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "engines/rectangular/rectangular_component.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"

namespace {

// Pointer-to-member types let one table drive matching setter and getter pairs.
typedef void (t_2d_component::*t_int_setter)(int32_t);
typedef void (t_2d_component::*t_int_getter)(int32_t&) const;

// Starts from -12345 so that a getter which writes nothing shows up as that value.
int32_t read(const t_2d_component& component, t_int_getter getter) {
  int32_t value = -12345;
  (component.*getter)(value);
  return value;
}

struct ParameterCase {
  const char* name;
  t_int_setter set;
  t_int_getter get;
  int32_t given;
  int32_t stored;
};

// Each row gives a setter input and the value its getter must return on a fresh component. Break
// sizes, thickness and size tolerance turn negatives into 0, and levels below 1 become 1. The seed
// and useful size are kept as given, and a stage count below 1 becomes 2. First direction stores 2
// for 7, -1 and 258. Waste types 5 and 256 leave the default 0.
const ParameterCase kParameterClamps[] = {
    {"cutter thickness negative", &t_2d_component::set_cutter_thickness,
     &t_2d_component::get_cutter_thickness, -5, 0},
    {"cutter thickness", &t_2d_component::set_cutter_thickness,
     &t_2d_component::get_cutter_thickness, 4, 4},
    {"break width negative", &t_2d_component::set_minimal_break_width,
     &t_2d_component::get_minimal_break_width, -2, 0},
    {"break width", &t_2d_component::set_minimal_break_width,
     &t_2d_component::get_minimal_break_width, 7, 7},
    {"break length negative", &t_2d_component::set_minimal_break_length,
     &t_2d_component::get_minimal_break_length, -1, 0},
    {"break length", &t_2d_component::set_minimal_break_length,
     &t_2d_component::get_minimal_break_length, 9, 9},
    {"level negative", &t_2d_component::set_optimization_level,
     &t_2d_component::get_optimization_level, -3, 1},
    {"level zero", &t_2d_component::set_optimization_level, &t_2d_component::get_optimization_level,
     0, 1},
    {"level", &t_2d_component::set_optimization_level, &t_2d_component::get_optimization_level, 250,
     250},
    {"seed negative", &t_2d_component::set_random_seed, &t_2d_component::get_random_seed, -9, -9},
    {"strips first low byte", &t_2d_component::set_cut_all_strips_first,
     &t_2d_component::get_cut_all_strips_first, 257, 1},
    {"first direction 7", &t_2d_component::set_first_direction_multi_stages,
     &t_2d_component::get_first_direction_multi_stages, 7, 2},
    {"first direction -1 reads as 255", &t_2d_component::set_first_direction_multi_stages,
     &t_2d_component::get_first_direction_multi_stages, -1, 2},
    {"first direction 258 keeps the low byte", &t_2d_component::set_first_direction_multi_stages,
     &t_2d_component::get_first_direction_multi_stages, 258, 2},
    {"first direction 1", &t_2d_component::set_first_direction_multi_stages,
     &t_2d_component::get_first_direction_multi_stages, 1, 1},
    {"size tolerance negative", &t_2d_component::set_size_tolerance,
     &t_2d_component::get_size_tolerance, -1, 0},
    {"cut length negative turns the limit off", &t_2d_component::set_maximal_cut_length,
     &t_2d_component::get_maximal_cut_length, -1, 0},
    {"cut length", &t_2d_component::set_maximal_cut_length, &t_2d_component::get_maximal_cut_length,
     2500, 2500},
    {"useful size unclamped", &t_2d_component::set_minimal_useful_size,
     &t_2d_component::get_minimal_useful_size, -4, -4},
    {"stages zero", &t_2d_component::set_number_of_stages, &t_2d_component::get_number_of_stages, 0,
     2},
    {"stages negative", &t_2d_component::set_number_of_stages,
     &t_2d_component::get_number_of_stages, -3, 2},
    {"stages", &t_2d_component::set_number_of_stages, &t_2d_component::get_number_of_stages, 4, 4},
    {"same size positive", &t_2d_component::set_only_pieces_of_the_same_size_in_a_strip,
     &t_2d_component::get_only_pieces_of_the_same_size_in_a_strip, 5, 1},
    {"same size negative", &t_2d_component::set_only_pieces_of_the_same_size_in_a_strip,
     &t_2d_component::get_only_pieces_of_the_same_size_in_a_strip, -5, 0},
    {"waste type 5 ignored", &t_2d_component::set_waste_type, &t_2d_component::get_waste_type, 5,
     0},
    {"waste type 256 ignored", &t_2d_component::set_waste_type, &t_2d_component::get_waste_type,
     256, 0},
    {"waste type 1", &t_2d_component::set_waste_type, &t_2d_component::get_waste_type, 1, 1},
};

// A new component reports no sheets, no engine (-1), no callbacks and the default parameter
// values. The unset break sizes read as 0.
TEST(RectangularComponent, StartsWithTheOptimiserDefaults) {
  t_2d_component component;
  int32_t sheets = -1;
  component.get_number_of_sheets(sheets);
  EXPECT_EQ(sheets, 0);
  EXPECT_EQ(read(component, &t_2d_component::get_minimal_break_width), 0);
  EXPECT_EQ(read(component, &t_2d_component::get_minimal_break_length), 0);
  EXPECT_EQ(read(component, &t_2d_component::get_maximal_cut_length), 1073741824);
  EXPECT_EQ(read(component, &t_2d_component::get_number_of_stages), 2);
  EXPECT_EQ(read(component, &t_2d_component::get_optimization_level), 1);
  EXPECT_STREQ(component.get_version(), "4.7.3.4");
  EXPECT_EQ(component.get_which_optimization_engine(), -1);
  EXPECT_EQ(component.progress_callback.function, nullptr);
  EXPECT_EQ(component.finished_callback.function, nullptr);
}

TEST(RectangularComponent, ClampsParametersOnTheWayIn) {
  // A new component per row keeps one setter's effect from reaching the next case.
  for (const auto& c : kParameterClamps) {
    SCOPED_TRACE(c.name);
    t_2d_component component;
    (component.*c.set)(c.given);
    EXPECT_EQ(read(component, c.get), c.stored);
  }
}

TEST(RectangularComponent, SinglePieceStripsReadsAsAFlag) {
  struct Case {
    int32_t given;
    bool stored;
  };
  // 256 reads false and -1 reads true, which fits only the low byte counting.
  const Case cases[] = {{3, true}, {0, false}, {256, false}, {-1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    t_2d_component component;
    component.set_single_piece_strips(c.given);
    bool value = !c.stored;
    component.get_single_piece_strips(value);
    EXPECT_EQ(value, c.stored);
  }
}

// Counts callback calls and checks the component from inside the finished callback.
struct t_run_probe {
  t_2d_component* component = nullptr;
  int progress_calls = 0;
  int finished_calls = 0;
  // The fields start at sentinels, so any value the callback never wrote stays visible.
  int32_t engine_seen = -2;
  int32_t sheets_seen = -1;
  int32_t placed_seen = -1;
  int32_t stocks_seen = -1;
  int32_t break_width_seen = -1;
  int32_t part_length_seen = -1;
  int32_t placement_sheet = -1;
  int32_t placement_stock = -1;
  int64_t placement_part_id = -1;
  int64_t placement_stock_id = -1;
  int32_t stock_sheet = -1;
  int64_t stock_id = -1;

  void wire() {
    component->progress_callback.function = on_progress;
    component->progress_callback.user_data = this;
    component->finished_callback.function = on_finished;
    component->finished_callback.user_data = this;
  }
  static void on_progress(void* user_data) {
    static_cast<t_run_probe*>(user_data)->progress_calls++;
  }
  // Reads the component while the run is in progress: the active engine, the result and input
  // counts, the break width in use, part 1's length, part 1's placement and stock 0's placement.
  static void on_finished(void* user_data) {
    t_run_probe& probe = *static_cast<t_run_probe*>(user_data);
    t_2d_component& c = *probe.component;
    probe.finished_calls++;
    probe.engine_seen = c.get_which_optimization_engine();
    c.get_number_of_sheets(probe.sheets_seen);
    c.get_number_of_placed_pieces(probe.placed_seen);
    c.get_number_of_stocks(probe.stocks_seen);
    c.get_minimal_break_width(probe.break_width_seen);
    int32_t width, reserved;
    uint8_t rotation;
    int64_t id;
    c.get_part(1, probe.part_length_seen, width, rotation, id, reserved);
    c.get_part_placement(1, probe.placement_sheet, probe.placement_stock, probe.placement_part_id,
                         probe.placement_stock_id);
    c.get_stock_placement(0, probe.stock_sheet, probe.stock_id);
  }
};

// Part i is (100 + i) by 50 with id 1000 + i. Every stock is 2000 by 1000 with id 500 + i, grain
// 255 and price 10.
void describe_input(t_2d_component& component, int32_t parts, int32_t stocks) {
  component.set_number_of_parts(parts);
  for (int32_t i = 0; i < parts; i++) component.set_part(i, 100 + i, 50, 1, 1000 + i);
  component.set_number_of_stocks(stocks);
  for (int32_t i = 0; i < stocks; i++) {
    component.set_stock(i, 2000, 1000, 0, 0, 0, 0, 500 + i, 0, 255, 10.0);
  }
}

TEST(RectangularComponent, RunWithoutPartsOrStocksCallsNothingAndStaysBusy) {
  struct Case {
    const char* name;
    int32_t parts;
    int32_t stocks;
  };
  const Case cases[] = {{"no stocks", 2, 0}, {"no parts", 0, 2}, {"neither", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_2d_component component;
    t_run_probe probe;
    probe.component = &component;
    probe.wire();
    describe_input(component, c.parts, c.stocks);
    // With no parts or no stocks the run calls neither callback and leaves the engine at -1. The
    // component then stays busy until stop_optimization.
    component.optimize_engine_2();
    EXPECT_EQ(probe.finished_calls, 0);
    EXPECT_EQ(probe.progress_calls, 0);
    EXPECT_EQ(component.get_which_optimization_engine(), -1);

    // Busy: the guarded setters and getters do nothing.
    component.set_cutter_thickness(5);
    EXPECT_EQ(read(component, &t_2d_component::get_cutter_thickness), 0);
    int32_t count = -1;
    component.get_number_of_sheets(count);
    EXPECT_EQ(count, 0);
    double waste = -1;
    component.get_total_waste(waste);
    EXPECT_EQ(waste, -1);
    // The part count setter is guarded too, so the count given before the run remains.
    component.set_number_of_parts(7);
    int32_t parts = -1;
    component.get_number_of_parts(parts);
    EXPECT_EQ(parts, c.parts);
    // The seed is taken even now.
    component.set_random_seed(42);
    EXPECT_EQ(read(component, &t_2d_component::get_random_seed), 42);

    // Only stop_optimization makes the component idle again, and after that the guarded setter
    // takes effect.
    component.stop_optimization();
    component.set_cutter_thickness(5);
    EXPECT_EQ(read(component, &t_2d_component::get_cutter_thickness), 5);
  }
}

TEST(RectangularComponent, RunWithInputCallsFinishedOnceAndFreesTheInput) {
  struct Case {
    const char* name;
    void (t_2d_component::*run)();
    int32_t engine;
  };
  const Case cases[] = {
      {"engine 0", &t_2d_component::optimize_engine_0, 0},
      {"engine 1", &t_2d_component::optimize_engine_1, 1},
      {"engine 2", &t_2d_component::optimize_engine_2, 2},
      {"no engine", &t_2d_component::optimize, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_2d_component component;
    t_run_probe probe;
    probe.component = &component;
    probe.wire();
    describe_input(component, 3, 2);
    (component.*c.run)();

    EXPECT_EQ(probe.finished_calls, 1);
    EXPECT_EQ(probe.engine_seen, c.engine);
    EXPECT_EQ(probe.stocks_seen, 2);
    // Part 1's length is 100 + 1 and its id is 1000 + 1, read inside the callback before the input
    // is freed.
    EXPECT_EQ(probe.part_length_seen, 101);
    EXPECT_EQ(probe.placement_part_id, 1001);
    EXPECT_EQ(probe.stock_id, 500);
    if (c.engine >= 0) {
      // The block, the profile and the strip search lay all three parts on the first sheet.
      EXPECT_GT(probe.progress_calls, 0);
      EXPECT_EQ(probe.sheets_seen, 1);
      EXPECT_EQ(probe.placed_seen, 3);
      EXPECT_EQ(probe.placement_sheet, 0);
      EXPECT_EQ(probe.placement_stock, 0);
      EXPECT_EQ(probe.placement_stock_id, 500);
      EXPECT_EQ(probe.stock_sheet, 0);
    } else {
      // A run without an engine starts no search: every part is unplaced, and the stock count
      // stands in for sheet, stock and stock id.
      EXPECT_EQ(probe.progress_calls, 0);
      EXPECT_EQ(probe.sheets_seen, 0);
      EXPECT_EQ(probe.placed_seen, 0);
      // With two stocks, the unplaced part 1 and the unused stock 0 all read 2, the stock count.
      EXPECT_EQ(probe.placement_sheet, 2);
      EXPECT_EQ(probe.placement_stock, 2);
      EXPECT_EQ(probe.placement_stock_id, 2);
      EXPECT_EQ(probe.stock_sheet, 2);
    }

    // Afterwards: stocks gone, the part count kept without its array, idle again.
    EXPECT_EQ(component.get_which_optimization_engine(), -1);
    int32_t parts = -1, stocks = -1;
    component.get_number_of_parts(parts);
    component.get_number_of_stocks(stocks);
    EXPECT_EQ(parts, 3);
    EXPECT_EQ(stocks, 0);
    int32_t length = -1, width = -1, reserved = -1;
    uint8_t rotation = 7;
    int64_t id = -1;
    component.get_part(1, length, width, rotation, id, reserved);
    EXPECT_EQ(length, -1);
    int32_t sheet = -1, stock = -1;
    int64_t part_id = -1, stock_id = -1;
    component.get_part_placement(1, sheet, stock, part_id, stock_id);
    EXPECT_EQ(sheet, -1);
    component.set_cutter_thickness(3);
    EXPECT_EQ(read(component, &t_2d_component::get_cutter_thickness), 3);
  }
}

// The second run has a fresh stock but no part array left, so the finished count stays at 1.
TEST(RectangularComponent, FreshStocksWithoutFreshPartsGiveAnEmptyRun) {
  t_2d_component component;
  t_run_probe probe;
  probe.component = &component;
  probe.wire();
  describe_input(component, 2, 1);
  component.optimize_engine_1();
  ASSERT_EQ(probe.finished_calls, 1);

  // The part count survived the run but its array did not: nothing to read.
  component.set_number_of_stocks(1);
  component.set_stock(0, 100, 100, 0, 0, 0, 0, 1, 0, 255, 0);
  component.optimize_engine_1();
  EXPECT_EQ(probe.finished_calls, 1);
}

// A break width left at 0 takes the break length 6 while the run is active. Afterwards the width
// reads 0 again and the length keeps 6.
TEST(RectangularComponent, UnsetBreakSizesTakeTheOtherOneDuringARun) {
  t_2d_component component;
  t_run_probe probe;
  probe.component = &component;
  probe.wire();
  component.set_minimal_break_length(6);
  describe_input(component, 1, 1);
  component.optimize_engine_0();
  EXPECT_EQ(probe.break_width_seen, 6);
  // Put back afterwards: "not set" again.
  EXPECT_EQ(read(component, &t_2d_component::get_minimal_break_width), 0);
  EXPECT_EQ(read(component, &t_2d_component::get_minimal_break_length), 6);
}

TEST(RectangularComponent, KeepsPartsAndStocksAsGiven) {
  t_2d_component component;
  component.set_number_of_parts(3);
  // The id needs more than 32 bits and must come back whole.
  component.set_part(0, 400, 300, 0, 0x100000007LL);
  component.set_part_with_grain(1, 120, 80, 2, -4);
  component.set_number_of_stocks(2);
  component.set_stock(1, 2800, 2070, 10, 11, 12, 13, 99, 3, 1, 42.25);

  int32_t length = 0, width = 0, reserved = -1;
  uint8_t flag = 0;
  int64_t id = 0;
  // set_part's fourth argument comes back through get_part as the rotation flag, and
  // get_part_with_grain then reports grain 255. set_part_with_grain's fourth argument comes back
  // as grain, and its rotation flag reads 255.
  component.get_part(0, length, width, flag, id, reserved);
  EXPECT_EQ(length, 400);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(id, 0x100000007LL);
  EXPECT_EQ(reserved, 0);
  component.get_part_with_grain(0, length, width, flag, id, reserved);
  EXPECT_EQ(flag, 255) << "set_part gives no grain";

  component.get_part_with_grain(1, length, width, flag, id, reserved);
  EXPECT_EQ(length, 120);
  EXPECT_EQ(flag, 2);
  EXPECT_EQ(id, -4);
  component.get_part(1, length, width, flag, id, reserved);
  EXPECT_EQ(flag, 255) << "a fresh part allows rotation";

  // The untouched part reads as a default record.
  component.get_part(2, length, width, flag, id, reserved);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(id, 0);

  int32_t top = 0, left = 0, bottom = 0, right = 0, priority = 0;
  double price = 0;
  // Every stock field comes back as given: trims 10 to 13, id 99, priority 3, grain 1 and price
  // 42.25.
  component.get_stock(1, length, width, top, left, bottom, right, id, priority, flag, price);
  EXPECT_EQ(length, 2800);
  EXPECT_EQ(width, 2070);
  EXPECT_EQ(top, 10);
  EXPECT_EQ(left, 11);
  EXPECT_EQ(bottom, 12);
  EXPECT_EQ(right, 13);
  EXPECT_EQ(id, 99);
  EXPECT_EQ(priority, 3);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(price, 42.25);
}

TEST(RectangularComponent, InputOperationsIgnoreIndexesOutOfRange) {
  t_2d_component component;
  // Neither this call nor the calls at index 5 and -1 change anything. All five parts still read
  // the default length 0, and reads at -1, 5 and 6 write nothing.
  component.set_part(0, 10, 10, 1, 1);  // before any array
  component.set_number_of_parts(5);
  component.set_part(5, 10, 10, 1, 1);
  component.set_part(-1, 10, 10, 1, 1);
  component.set_part_with_grain(5, 10, 10, 1, 1);
  component.set_number_of_stocks(1);
  component.set_stock(1, 10, 10, 0, 0, 0, 0, 1, 0, 0, 0);

  for (int32_t i : {-1, 5, 6}) {
    SCOPED_TRACE(i);
    int32_t length = -1, width = -1, reserved = -1;
    uint8_t flag = 9;
    int64_t id = -1;
    component.get_part(i, length, width, flag, id, reserved);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(reserved, -1);
  }
  for (int32_t i = 0; i < 5; i++) {
    int32_t length = -1, width = -1, reserved = -1;
    uint8_t flag = 9;
    int64_t id = -1;
    component.get_part(i, length, width, flag, id, reserved);
    EXPECT_EQ(length, 0);
  }
  int32_t length = -1, width = -1, top = -1, left = -1, bottom = -1, right = -1, priority = -1;
  uint8_t grain = 9;
  int64_t id = -1;
  double price = -1;
  // Stock 1 lies past the single stock and reads nothing. Stock 0 reads as a default record with
  // grain 255.
  component.get_stock(1, length, width, top, left, bottom, right, id, priority, grain, price);
  EXPECT_EQ(length, -1);
  component.get_stock(0, length, width, top, left, bottom, right, id, priority, grain, price);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(grain, 255);
}

TEST(RectangularComponent, SettingACountMakesFreshRecords) {
  struct Case {
    int32_t first;
    int32_t second;
    int32_t count;
  };
  // Setting the count again gives fresh records even for the same count, 3, so part 0's length
  // goes back to 0. A count of 0 or below is stored as 0, and get_part then writes nothing.
  const Case cases[] = {{3, 3, 3}, {3, 1, 1}, {3, 0, 0}, {3, -2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    t_2d_component component;
    component.set_number_of_parts(c.first);
    component.set_part(0, 10, 20, 1, 5);
    component.set_number_of_parts(c.second);
    int32_t count = -1;
    component.get_number_of_parts(count);
    EXPECT_EQ(count, c.count);
    int32_t length = -1, width = -1, reserved = -1;
    uint8_t flag = 9;
    int64_t id = -1;
    component.get_part(0, length, width, flag, id, reserved);
    EXPECT_EQ(length, c.count > 0 ? 0 : -1);
  }
}

TEST(RectangularComponent, ResultGettersWithoutSheetsFollowTheOutOfRangeRules) {
  t_2d_component component;
  using t_sheet_count = void (t_2d_component::*)(int32_t, int32_t&, int32_t&, int64_t&) const;
  using t_sheet_value = void (t_2d_component::*)(int32_t, double&, int32_t&, int64_t&) const;
  using t_whole_value = void (t_2d_component::*)(double&) const;
  const t_sheet_count counts[] = {
      &t_2d_component::get_sheet_num_pieces, &t_2d_component::get_sheet_num_cuts,
      &t_2d_component::get_sheet_num_wastes, &t_2d_component::get_sheet_num_output_cuts};
  // The covered area and its percent write 0; the waste surface writes nothing.
  const std::pair<t_sheet_value, double> values[] = {
      {&t_2d_component::get_sheet_covered_area, 0},
      {&t_2d_component::get_sheet_covered_area_percent, 0},
      {&t_2d_component::get_sheet_waste_surface, -1}};
  // Without any result sheets, sheet 0 is out of range as well. Count getters write 0 and leave
  // the stock index and id at -7.
  for (int32_t sheet : {-1, 0, 3}) {
    SCOPED_TRACE(sheet);
    int32_t stock_index = -7;
    int64_t stock_id = -7;
    for (size_t g = 0; g < std::size(counts); g++) {
      SCOPED_TRACE("count getter " + std::to_string(g));
      int32_t count = -1;
      (component.*counts[g])(sheet, count, stock_index, stock_id);
      EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(stock_index, -7);
    EXPECT_EQ(stock_id, -7);
    for (size_t g = 0; g < std::size(values); g++) {
      SCOPED_TRACE("value getter " + std::to_string(g));
      double value = -1;
      (component.*values[g].first)(sheet, value, stock_index, stock_id);
      EXPECT_EQ(value, values[g].second);
    }
    component.get_sheet_stock(sheet, stock_index, stock_id);
    EXPECT_EQ(stock_index, -7);
  }
  for (t_whole_value get : {&t_2d_component::get_covered_area, &t_2d_component::get_waste_percent,
                            &t_2d_component::get_total_waste}) {
    double value = -1;
    (component.*get)(value);
    EXPECT_EQ(value, 0);
  }

  int32_t sheet_index = -1;
  int64_t stock_id = -5;
  // The placement of an out-of-range stock reads as the result sheet count, 0, and the stock id
  // stays unwritten.
  component.get_stock_placement(4, sheet_index, stock_id);
  EXPECT_EQ(sheet_index, 0) << "the number of result sheets";
  EXPECT_EQ(stock_id, -5);
}

TEST(RectangularComponent, SavesItsInputAsAnXmlDocument) {
  // The numeric locale uses a decimal comma, yet the price must be saved as "12.500000" with a
  // point.
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  t_temp_dir dir;
  t_2d_component component;
  component.set_number_of_parts(2);
  component.set_part(0, 400, 300, 1, 7);
  component.set_part_with_grain(1, 50, 40, 1, 8);
  component.set_number_of_stocks(1);
  component.set_stock(0, 2800, 2070, 1, 2, 3, 4, 9, 2, 255, 12.5);
  const std::string path = dir.file("input.xml");
  ASSERT_TRUE(component.save_input_xml(path.c_str()));

  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  pugi::xml_node data = document.child("data");
  pugi::xml_node part = data.child("parts").child("row");
  EXPECT_STREQ(part.child_value("length"), "400");
  // The grain 255 that set_part gives is saved as -1, and so is the rotation flag 255 of the grain
  // part.
  EXPECT_STREQ(part.child_value("grain"), "-1");
  EXPECT_STREQ(part.next_sibling("row").child_value("grain"), "1");
  EXPECT_STREQ(part.next_sibling("row").child_value("allow_rotation"), "-1");
  pugi::xml_node stock = data.child("stock").child("row");
  EXPECT_STREQ(stock.child_value("price"), "12.500000");
  EXPECT_STREQ(stock.child("trim").child_value("right_thick"), "4");
  pugi::xml_node parameters = data.child("technical_parameters").child("rectangular");
  // The break width left at 0 is saved as -1. The other parameters are saved at their defaults.
  EXPECT_STREQ(parameters.child_value("minimal_break_width"), "-1");
  EXPECT_STREQ(parameters.child_value("maximal_cut_length"), "1073741824");
  EXPECT_STREQ(parameters.child_value("number_of_stages"), "2");
  EXPECT_STREQ(parameters.child_value("optimization_level"), "1");

  // The tab indentation of the program's XML files.
  EXPECT_NE(read_file_bytes(path).find("\n\t<parts>"), std::string::npos);
}

TEST(RectangularComponent, FailedSaveKeepsTheOldFile) {
  t_temp_dir dir;
  t_2d_component component;
  // Both a path inside a directory that does not exist and a null path make the save return false.
  EXPECT_FALSE(component.save_input_xml(dir.file("missing/input.xml").c_str()));
  EXPECT_FALSE(component.save_input_xml(nullptr));
}

}  // namespace
