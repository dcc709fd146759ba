// The component's result getters on a best solution of three sheets put in place from
// inside the finished callback, the sheet cursor, and what is left once the callback has
// returned.
#include <gtest/gtest.h>

#include "engines/rectangular/rectangular_component.h"

struct t_2d_component_probe {
  static t_layout_solution& best(t_2d_component& c) { return c.optimizer.best_solution; }
  static t_list_cursor& cursor(t_2d_component& c) { return c.cursor; }
  static uint8_t& idle(t_2d_component& c) { return c.optimizer.idle; }
};

namespace {

// Builds one 2000 by 1000 result sheet whose contents all shift with the second argument, so that
// each of the three sheets can be told apart. For shift 2 it holds 3 pieces, with the last at x1
// 22, cuts at x 302 and 602, a waste from 1502 to 2000 (length 498), and a covered area of 15000
// with a percent of 0.75.
t_sheet_layout* make_sheet(int32_t stock, int32_t shift) {
  t_sheet_layout* sheet = new t_sheet_layout;
  sheet->L = 2000;
  sheet->W = 1000;
  sheet->index_repository = stock;
  sheet->num_pieces = 1 + shift;
  sheet->pieces = new t_rect_piece[sheet->num_pieces];
  for (int32_t k = 0; k < sheet->num_pieces; k++) {
    t_rect_piece& piece = sheet->pieces[k];
    // Pieces step 10 apart along x and start at the shift. The tests read piece k = shift, whose
    // x1 is 11 times the shift.
    piece.x1 = 10 * k + shift;
    piece.y1 = 1;
    piece.x2 = piece.x1 + 100;
    piece.y2 = 51;
    // Rotation alternates 0, 1, 0, so even and odd pieces read back differently.
    piece.rotated = static_cast<uint8_t>(k % 2);
    piece.part_index = k;
    piece.user_id = 1000 + k;
  }
  sheet->num_cuts = 2;
  sheet->cuts = new t_rect_cut[2];
  for (int32_t k = 0; k < 2; k++) {
    t_rect_cut& cut = sheet->cuts[k];
    // Both cuts are vertical at x 300 and 600 plus the shift, with levels 0 and 1. The first test
    // expects a total cut length of 2000 and a cut waste of 8000, which is that length times the
    // thickness 4.
    cut.x1 = cut.x2 = 300 * (k + 1) + shift;
    cut.y2 = 1000;
    cut.thickness = 4;
    cut.level = k;
    cut.inside_block = 7 + shift;
  }
  // Called once the cuts are filled in, because the output cuts are built from them. The first
  // test reads two output cuts back, the second at x 600 plus the shift.
  sheet->build_output_cuts();
  // The single waste is 30 wide and 500 minus the shift long, so its area is (500 - shift) * 30.
  // The width 30 is below the useful size 50 passed to compute_totals, so the same area also
  // counts as garbage waste.
  sheet->num_wastes = 1;
  sheet->wastes = new t_rect_waste[1];
  t_rect_waste& waste = sheet->wastes[0];
  waste.x1 = 1500 + shift;
  waste.x2 = 2000;
  waste.y2 = 30;
  waste.length = waste.x2 - waste.x1;
  waste.width = 30;
  // Each piece counts as 5000 of covered area (100 by 50). The percent divides by 20000 rather
  // than by the sheet area, and the tests only read that value back.
  sheet->covered_area_by_parts_full = 5000.0 * sheet->num_pieces;
  sheet->covered_area_percent = sheet->covered_area_by_parts_full / 20000.0;
  return sheet;
}

// Carries the component and a check function into the finished callback, so the check sees the
// filled best solution while the run is still in progress.
struct t_results_probe {
  t_2d_component* component = nullptr;
  int finished_calls = 0;
  void (*check)(t_2d_component&) = nullptr;

  // Fills the best solution from inside the callback and then runs the check. The counts of 4
  // match the four parts and four stocks given in run_with_results and are set before reset().
  static void on_finished(void* user_data) {
    t_results_probe& probe = *static_cast<t_results_probe*>(user_data);
    probe.finished_calls++;
    t_2d_component& c = *probe.component;
    // Sheet 0 from stock 2, sheet 1 from stock 0, sheet 2 from stock 1; stock 3 unused.
    t_layout_solution& best = t_2d_component_probe::best(c);
    best.num_parts = 4;
    best.num_stocks = 4;
    best.reset();
    const int32_t stock_of_sheet[3] = {2, 0, 1};
    for (int32_t i = 0; i < 3; i++) {
      best.append_sheet(make_sheet(stock_of_sheet[i], i));
      // Records which sheet each stock feeds. Stock 3 gets no entry, and the first test then reads
      // its placement as the number of stocks, 4.
      best.sheet_index_of_a_repository_piece[stock_of_sheet[i]] = i;
    }
    // Part 0 goes to stock 2, which is sheet 0, and part 2 goes to stock 1, which is sheet 2.
    // Parts 1 and 3 get no entry.
    best.repository_index_where_a_demand_piece_is_placed[0] = 2;
    best.repository_index_where_a_demand_piece_is_placed[2] = 1;
    // The 50 is the useful-size limit that decides garbage waste. The totals come to a covered
    // area of 5000 + 10000 + 15000 = 30000, a sheet area of 3 * 2e6, and a waste of (500 + 499 +
    // 498) * 30.
    best.compute_totals(50);
    probe.check(c);
  }
};

// Four parts with ids 900+i and four stocks with ids 500+i and grain 10+i. The grain getter must
// return 10 plus the stock index, which shows the grain comes from the stock. The finished
// callback runs once inside optimize_engine_2, and the lines after the call see the cleared state.
void run_with_results(void (*check)(t_2d_component&)) {
  t_2d_component component;
  t_results_probe probe;
  probe.component = &component;
  probe.check = check;
  component.finished_callback.function = t_results_probe::on_finished;
  component.finished_callback.user_data = &probe;
  component.set_number_of_parts(4);
  for (int32_t i = 0; i < 4; i++) component.set_part(i, 100, 50, 1, 900 + i);
  component.set_number_of_stocks(4);
  for (int32_t i = 0; i < 4; i++) {
    component.set_stock(i, 2000, 1000, 0, 0, 0, 0, 500 + i, 0, 10 + i, 1.0);
  }
  component.optimize_engine_2();
  EXPECT_EQ(probe.finished_calls, 1);

  // Afterwards the solution is cleared and the stocks are gone: the getters that need no
  // idle state meet the out-of-range and zero cases.
  double value = -1;
  int32_t index = -1;
  int64_t id = -1;
  component.get_sheet_covered_area(0, value, index, id);
  EXPECT_EQ(value, 0);
  value = -1;
  component.get_sheet_covered_area_percent(1, value, index, id);
  EXPECT_EQ(value, 0);
  // An out-of-range sheet leaves the stock index unwritten.
  EXPECT_EQ(index, -1);
  component.get_covered_area(value);
  EXPECT_EQ(value, 0);
  value = -1;
  component.get_covered_area_percent(value);
  EXPECT_EQ(value, 0);
  value = -1;
  component.get_total_sheet_area(value);
  EXPECT_EQ(value, 0);
  value = -1;
  component.get_waste_percent(value);
  EXPECT_EQ(value, 0);
  // With no sheets, stock 0's placement reads as the result sheet count, 0. The stock id stays
  // untouched because the stocks are gone.
  component.get_stock_placement(0, index, id);
  EXPECT_EQ(index, 0) << "the number of result sheets";
  EXPECT_EQ(id, -1);
  int32_t sheets = -1;
  component.get_number_of_sheets(sheets);
  EXPECT_EQ(sheets, 0);
}

}  // namespace

// For each sheet, the stock index and id come from the mapping {2, 0, 1}, and the ids are 500 plus
// the stock index.
TEST(RectangularComponentResults, PerSheetGettersReadThatSheetAndItsStock) {
  run_with_results([](t_2d_component& c) {
    int32_t count = -1;
    c.get_number_of_sheets(count);
    EXPECT_EQ(count, 3);
    const int32_t stock_of_sheet[3] = {2, 0, 1};
    for (int32_t sheet = 0; sheet < 3; sheet++) {
      SCOPED_TRACE(sheet);
      const int32_t stock = stock_of_sheet[sheet];
      const int64_t stock_id = 500 + stock;
      int32_t index = -1;
      int64_t id = -1;
      c.get_sheet_stock(sheet, index, id);
      EXPECT_EQ(index, stock);
      EXPECT_EQ(id, stock_id);

      c.get_sheet_num_pieces(sheet, count, index, id);
      EXPECT_EQ(count, 1 + sheet);
      c.get_sheet_num_cuts(sheet, count, index, id);
      EXPECT_EQ(count, 2);
      c.get_sheet_num_wastes(sheet, count, index, id);
      EXPECT_EQ(count, 1);
      index = -1;
      id = -1;
      // Index and id are reset first so that this getter has to write them itself.
      c.get_sheet_num_output_cuts(sheet, count, index, id);
      EXPECT_EQ(count, 2);
      EXPECT_EQ(index, stock);
      EXPECT_EQ(id, stock_id);

      // Sheet s holds s+1 pieces. For sheet 2 this reads piece 2: x1 22, x2 122, rotated 0, part
      // index 2, part id 1002.
      const int32_t k = sheet;  // the last piece of the sheet
      int32_t x1, y1, x2, y2, part_index;
      uint8_t rotated = 9;
      int64_t part_id = -1;
      index = -1;
      id = -1;
      c.get_sheet_piece(sheet, k, x1, y1, x2, y2, rotated, index, part_index, id, part_id);
      EXPECT_EQ(x1, 10 * k + sheet);
      EXPECT_EQ(y1, 1);
      EXPECT_EQ(x2, 10 * k + sheet + 100);
      EXPECT_EQ(y2, 51);
      EXPECT_EQ(rotated, k % 2);
      EXPECT_EQ(part_index, k);
      EXPECT_EQ(part_id, 1000 + k);
      EXPECT_EQ(index, stock);
      EXPECT_EQ(id, stock_id);

      int32_t thickness = -1, level = -1, inside = -1;
      index = -1;
      id = -1;
      c.get_sheet_cut_ex(sheet, 1, x1, y1, x2, y2, thickness, level, index, id, inside);
      EXPECT_EQ(x1, 600 + sheet);
      EXPECT_EQ(y2, 1000);
      EXPECT_EQ(thickness, 4);
      EXPECT_EQ(level, 1);
      EXPECT_EQ(inside, 7 + sheet);
      EXPECT_EQ(index, stock);
      EXPECT_EQ(id, stock_id);
      thickness = -1;
      c.get_sheet_cut_thickness(sheet, 0, x1, y1, x2, y2, thickness, index, id);
      EXPECT_EQ(x1, 300 + sheet);
      EXPECT_EQ(thickness, 4);
      c.get_sheet_cut(sheet, 0, x1, y1, x2, y2, thickness, level, index, id);
      EXPECT_EQ(level, 0);
      // The level-1 cut does not count from a level-0 one of other parity.
      c.get_sheet_output_cut(sheet, 1, x1, y1, x2, y2, thickness, level, index, id);
      EXPECT_EQ(x1, 600 + sheet);
      EXPECT_EQ(level, 1);

      uint8_t grain = 0;
      index = -1;
      id = -1;
      c.get_sheet_waste_with_grain(sheet, 0, x1, y1, x2, y2, index, id, grain);
      EXPECT_EQ(x1, 1500 + sheet);
      EXPECT_EQ(x2, 2000);
      EXPECT_EQ(y2, 30);
      // The grain is the stock's value, 10 plus the stock index, not anything stored on the sheet.
      EXPECT_EQ(grain, 10 + stock);
      EXPECT_EQ(index, stock);
      EXPECT_EQ(id, stock_id);

      // For sheet 1 this is 499 * 30 = 14970.
      const double waste_area = (500.0 - sheet) * 30;
      double value = -1;
      c.get_sheet_waste_surface(sheet, value, index, id);
      EXPECT_EQ(value, waste_area);
      c.get_sheet_garbage_waste(sheet, value, index, id);
      EXPECT_EQ(value, waste_area) << "30 is below the useful size of 50";
      // Two cuts of 1000 give 2000; times the thickness 4 gives the cut waste of 8000.
      c.get_sheet_cut_length(sheet, value, index, id);
      EXPECT_EQ(value, 2000);
      c.get_sheet_cut_waste(sheet, value, index, id);
      EXPECT_EQ(value, 8000);
      c.get_sheet_covered_area(sheet, value, index, id);
      EXPECT_EQ(value, 5000.0 * (1 + sheet));
      c.get_sheet_covered_area_percent(sheet, value, index, id);
      EXPECT_EQ(value, 5000.0 * (1 + sheet) / 20000.0);

      // Items out of range write nothing.
      x1 = -5;
      c.get_sheet_piece(sheet, 1 + sheet, x1, y1, x2, y2, rotated, index, part_index, id, part_id);
      c.get_sheet_cut(sheet, 2, x1, y1, x2, y2, thickness, level, index, id);
      c.get_sheet_output_cut(sheet, -1, x1, y1, x2, y2, thickness, level, index, id);
      c.get_sheet_waste(sheet, 1, x1, y1, x2, y2, index, id);
      EXPECT_EQ(x1, -5);
    }

    double value = -1;
    // 30000 / 6e6 = 0.005, so the percent getters report in percent: 0.5 here, and about 0.7485
    // for the waste.
    c.get_covered_area(value);
    EXPECT_EQ(value, 30000);
    c.get_total_sheet_area(value);
    EXPECT_EQ(value, 6e6);
    c.get_covered_area_percent(value);
    EXPECT_DOUBLE_EQ(value, 0.5);
    c.get_total_waste(value);
    EXPECT_EQ(value, (500.0 + 499 + 498) * 30);
    c.get_waste_percent(value);
    EXPECT_DOUBLE_EQ(value, (500.0 + 499 + 498) * 30 / 6e6 * 100);

    // Stock 2 holds part 0 on sheet 0; part 1 is unplaced.
    int32_t sheet_index = -1, stock_index = -1;
    int64_t part_id = -1, stock_id = -1;
    // Part 0 sits on stock 2, which feeds sheet 0; the ids read are part 900 and stock 502.
    c.get_part_placement(0, sheet_index, stock_index, part_id, stock_id);
    EXPECT_EQ(sheet_index, 0);
    EXPECT_EQ(stock_index, 2);
    EXPECT_EQ(part_id, 900);
    EXPECT_EQ(stock_id, 502);
    c.get_part_placement(2, sheet_index, stock_index, part_id, stock_id);
    EXPECT_EQ(sheet_index, 2);
    EXPECT_EQ(stock_index, 1);
    // An unplaced part reads the number of stocks, 4, as its sheet, its stock and its stock id,
    // while its own part id 901 is still filled in.
    c.get_part_placement(1, sheet_index, stock_index, part_id, stock_id);
    EXPECT_EQ(sheet_index, 4);
    EXPECT_EQ(stock_index, 4);
    EXPECT_EQ(part_id, 901);
    EXPECT_EQ(stock_id, 4);

    // Stock 0 feeds sheet 1. Stock 3 feeds nothing and reads as 4, yet keeps its id 503. Stock
    // index 4 is out of range and reads as 3, the number of sheets.
    c.get_stock_placement(0, sheet_index, stock_id);
    EXPECT_EQ(sheet_index, 1);
    EXPECT_EQ(stock_id, 500);
    c.get_stock_placement(3, sheet_index, stock_id);
    EXPECT_EQ(sheet_index, 4) << "no sheet from stock 3: the number of stocks";
    EXPECT_EQ(stock_id, 503);
    c.get_stock_placement(4, sheet_index, stock_id);
    EXPECT_EQ(sheet_index, 3) << "out of range: the number of result sheets";

    // Sheets out of range follow the landed rules.
    int32_t index = -7;
    int64_t id = -7;
    count = -1;
    c.get_sheet_num_pieces(3, count, index, id);
    EXPECT_EQ(count, 0);
    value = -1;
    c.get_sheet_covered_area(-1, value, index, id);
    EXPECT_EQ(value, 0);
    value = -1;
    c.get_sheet_waste_surface(3, value, index, id);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(index, -7);
    EXPECT_EQ(id, -7);
  });
}

// Each per-sheet getter leaves the cursor on the sheet it read, so reading sheets 0, 1, 2 in turn
// moves the cursor one node at a time.
TEST(RectangularComponentResults, TheCursorStepsForwardAndOtherwiseWalksFromTheHead) {
  run_with_results([](t_2d_component& c) {
    const t_list& sheets = t_2d_component_probe::best(c).sheets;
    t_list_cursor& cursor = t_2d_component_probe::cursor(c);
    int32_t count, index;
    int64_t id;
    for (int32_t sheet = 0; sheet < 3; sheet++) {
      c.get_sheet_num_pieces(sheet, count, index, id);
      c.get_sheet_num_cuts(sheet, count, index, id);
      EXPECT_EQ(cursor.index, sheet);
      EXPECT_EQ(cursor.node, sheets.node_at(sheet));
    }

    // A cursor that points at the wrong node shows which lookups trust it: the sheet
    // itself and the next one come from the cursor, any other sheet from the head.
    cursor.index = 0;
    cursor.node = sheets.node_at(1);
    // Cursor index 0 held with node 1: asking for sheet 0 trusts the node and reads its 2 pieces.
    c.get_sheet_num_pieces(0, count, index, id);
    EXPECT_EQ(count, 2) << "sheet 1's pieces through the cursor";
    // The cursor now sits at index 1 on node 2. Asking for sheet 0 is neither that index nor the
    // next one, so the lookup walks from the head and resets the cursor there.
    c.get_sheet_num_pieces(1, count, index, id);
    EXPECT_EQ(count, 3) << "the node after the cursor's";
    c.get_sheet_num_pieces(0, count, index, id);
    EXPECT_EQ(count, 1) << "walked from the head";
    EXPECT_EQ(cursor.node, sheets.head);

    // Going from index 0 to sheet 2 skips a node, so the walk also starts from the head here and
    // gives the right 3 pieces.
    c.get_sheet_num_pieces(2, count, index, id);
    EXPECT_EQ(count, 3);
    c.get_sheet_num_pieces(0, count, index, id);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(cursor.index, 0);
    EXPECT_EQ(cursor.node, sheets.head);
  });
}

// With idle at 0 the component counts as busy. The sheet count reads 0, and the piece count, total
// waste, waste surface and part placement write nothing. Sheet covered area, whole covered area
// and stock placement are still answered from the solution.
TEST(RectangularComponentResults, ABusyComponentReadsOnlyWhatNeedsNoIdleState) {
  run_with_results([](t_2d_component& c) {
    t_2d_component_probe::idle(c) = 0;
    int32_t count = -1, index = -1;
    int64_t id = -1;
    c.get_number_of_sheets(count);
    EXPECT_EQ(count, 0);
    count = -1;
    c.get_sheet_num_pieces(0, count, index, id);
    EXPECT_EQ(count, -1);
    double value = -1;
    c.get_total_waste(value);
    c.get_sheet_waste_surface(0, value, index, id);
    EXPECT_EQ(value, -1);
    int32_t sheet_index = -1;
    int64_t part_id = -1;
    c.get_part_placement(0, sheet_index, index, part_id, id);
    EXPECT_EQ(sheet_index, -1);

    c.get_sheet_covered_area(1, value, index, id);
    EXPECT_EQ(value, 10000);
    EXPECT_EQ(index, 0);
    c.get_covered_area(value);
    EXPECT_EQ(value, 30000);
    c.get_stock_placement(2, sheet_index, id);
    EXPECT_EQ(sheet_index, 0);
    // Idle is set back to 1 before control returns to the run.
    t_2d_component_probe::idle(c) = 1;
  });
}
