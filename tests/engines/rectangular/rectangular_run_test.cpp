// Whole runs of the block and profile engines through the component: seeded random jobs
// whose every layout is checked for overlap, sheet bounds, trims, part sizes, single
// placement and consistent placement getters, plus the run's plan by job size.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/stop_request.h"
#include "engines/rectangular/rect_random.h"
#include "engines/rectangular/rectangular_component.h"
#include "engines/rectangular/rectangular_optimizer.h"
#include "tests/engines/rectangular/sheet_checks.h"

namespace {

// One part kind of a job. When grain is -1, run_job passes rotation to set_part. Otherwise it
// calls set_part_with_grain, which takes no rotation, and allowed_turns then treats the part as
// turnable, leaving grain to decide.
struct t_job_part {
  int32_t length, width;
  int32_t rotation;
  int32_t grain;  // -1: set without grain
};
// Fields in the order set_stock takes them, after the size: trims, then priority, then grain,
// where 255 means no grain.
struct t_job_stock {
  int32_t length, width, top, left, bottom, right, priority, grain;
};
// A whole job as run_job feeds it to the component. Engine 1 selects optimize_engine_1, and any
// other value selects optimize_engine_0.
struct t_job {
  std::vector<t_job_part> parts;
  std::vector<t_job_stock> stocks;
  int32_t kerf = 0;
  int32_t break_width = 0, break_length = 0;
  int32_t level = 1;
  int32_t seed = 0;
  int32_t engine = 0;
};

// One sheet as read back through the getters: the stock index from get_sheet_stock, then its
// pieces and cuts in getter order.
struct t_seen_sheet {
  int32_t stock;
  std::vector<t_seen_piece> pieces;
  std::vector<t_rect_cut> cuts;
};
// Filled only inside the finished callback. part_sheet and part_stock are indexed by part,
// stock_sheet by stock, and finished counts how often the callback ran.
struct t_result {
  int finished = 0;
  int32_t placed = 0;
  std::vector<t_seen_sheet> sheets;
  std::vector<int32_t> part_sheet, part_stock;
  std::vector<int32_t> stock_sheet;
  double covered = 0;
};

// Reads the component's whole result at the moment the finished callback fires. The job pointer
// gives the part and stock counts for the placement getters.
struct t_probe {
  t_2d_component* component = nullptr;
  const t_job* job = nullptr;
  t_result result;
  static void on_finished(void* data) {
    t_probe& p = *static_cast<t_probe*>(data);
    t_2d_component& c = *p.component;
    t_result& r = p.result;
    r.finished++;
    c.get_number_of_placed_pieces(r.placed);
    c.get_covered_area(r.covered);
    int32_t sheets = 0;
    c.get_number_of_sheets(sheets);
    for (int32_t s = 0; s < sheets; s++) {
      t_seen_sheet sheet;
      int64_t stock_id;
      // Only this stock index is kept; the stock and stock id that the later count and piece
      // getters write go into scratch variables.
      c.get_sheet_stock(s, sheet.stock, stock_id);
      int32_t count = 0, stock;
      c.get_sheet_num_pieces(s, count, stock, stock_id);
      for (int32_t k = 0; k < count; k++) {
        t_seen_piece piece;
        int64_t part_id;
        c.get_sheet_piece(s, k, piece.x1, piece.y1, piece.x2, piece.y2, piece.rotated, stock,
                          piece.part, stock_id, part_id);
        sheet.pieces.push_back(piece);
      }
      // count is reused, now holding the number of cuts on sheet s.
      c.get_sheet_num_cuts(s, count, stock, stock_id);
      for (int32_t k = 0; k < count; k++) {
        t_rect_cut cut;
        c.get_sheet_cut(s, k, cut.x1, cut.y1, cut.x2, cut.y2, cut.thickness, cut.level, stock,
                        stock_id);
        sheet.cuts.push_back(cut);
      }
      r.sheets.push_back(sheet);
    }
    // Queried for every part, placed or not, so check_result can also test what unplaced parts
    // report.
    for (size_t i = 0; i < p.job->parts.size(); i++) {
      int32_t sheet, stock;
      int64_t part_id, stock_id;
      c.get_part_placement(static_cast<int32_t>(i), sheet, stock, part_id, stock_id);
      r.part_sheet.push_back(sheet);
      r.part_stock.push_back(stock);
    }
    for (size_t i = 0; i < p.job->stocks.size(); i++) {
      int32_t sheet;
      int64_t stock_id;
      c.get_stock_placement(static_cast<int32_t>(i), sheet, stock_id);
      r.stock_sheet.push_back(sheet);
    }
  }
};

// Sets the callback before any optimize call, so the probe sees the finished event. User ids are
// 1000 + index for parts and 500 + index for stocks. The returned result is whatever on_finished
// stored before optimize returned.
t_result run_job(const t_job& job) {
  t_2d_component component;
  t_probe probe;
  probe.component = &component;
  probe.job = &job;
  component.finished_callback.function = &t_probe::on_finished;
  component.finished_callback.user_data = &probe;
  component.set_cutter_thickness(job.kerf);
  component.set_minimal_break_width(job.break_width);
  component.set_minimal_break_length(job.break_length);
  component.set_optimization_level(job.level);
  component.set_random_seed(job.seed);
  component.set_number_of_parts(static_cast<int32_t>(job.parts.size()));
  for (size_t i = 0; i < job.parts.size(); i++) {
    const t_job_part& p = job.parts[i];
    const int32_t index = static_cast<int32_t>(i);
    // A negative grain selects the call that carries the rotation flag; a grain of 0 or more
    // selects the grain call instead.
    if (p.grain < 0) {
      component.set_part(index, p.length, p.width, p.rotation, 1000 + index);
    } else {
      component.set_part_with_grain(index, p.length, p.width, p.grain, 1000 + index);
    }
  }
  component.set_number_of_stocks(static_cast<int32_t>(job.stocks.size()));
  for (size_t i = 0; i < job.stocks.size(); i++) {
    const t_job_stock& s = job.stocks[i];
    component.set_stock(static_cast<int32_t>(i), s.length, s.width, s.top, s.left, s.bottom,
                        s.right, 500 + static_cast<int64_t>(i), s.priority, s.grain, 1.0);
  }
  if (job.engine == 1) {
    component.optimize_engine_1();
  } else {
    component.optimize_engine_0();
  }
  return probe.result;
}

// Draws a job from the random stream alone, so the same stream state gives the same job and two
// runs of it can be compared.
t_job random_job(t_random& random) {
  t_job job;
  job.kerf = random.next_int(0, 5);
  // The first draw works as a switch: when it is 0, the break width is 0 whatever the second draw
  // gives.
  job.break_width = random.next_int(0, 1) * random.next_int(0, 10);
  job.break_length = random.next_int(0, 1) * random.next_int(0, 10);
  job.seed = random.next_int(0, 1000);
  // Grain is on only when this draw is 0. Then every stock gets a grain of 0 to 2 and each part
  // kind may get one; otherwise stocks use 255 and parts -1.
  const bool grain = random.next_int(0, 3) == 0;
  const int32_t sizes = random.next_int(1, 3);
  const int32_t priorities = random.next_int(1, 2);
  for (int32_t s = 0; s < sizes; s++) {
    t_job_stock stock{
        random.next_int(300, 2500),     random.next_int(200, 1500),         0, 0, 0, 0,
        random.next_int(1, priorities), grain ? random.next_int(0, 2) : 255};
    // Trims are drawn only for some sizes; the rest keep all four at 0, which is what the
    // guillotine order check needs.
    if (random.next_int(0, 2) == 0) {
      stock.top = random.next_int(0, 12);
      stock.left = random.next_int(0, 12);
      stock.bottom = random.next_int(0, 12);
      stock.right = random.next_int(0, 12);
    }
    // Each size is pushed one or more times in a row, so equal neighbouring stocks occur and
    // repeat sheets get exercised.
    const int32_t copies = random.next_int(1, 3);
    for (int32_t c = 0; c < copies; c++) job.stocks.push_back(stock);
  }
  const int32_t count = random.next_int(1, 60);
  // Parts are picked from a few kinds, so identical parts are common.
  const int32_t kinds = random.next_int(1, 8);
  std::vector<t_job_part> kinds_list;
  for (int32_t k = 0; k < kinds; k++) {
    kinds_list.push_back(t_job_part{random.next_int(20, 900), random.next_int(20, 700),
                                    random.next_int(0, 1),
                                    grain && random.next_bool() ? random.next_int(0, 2) : -1});
  }
  for (int32_t i = 0; i < count; i++)
    job.parts.push_back(kinds_list[random.next_int(0, kinds - 1)]);
  return job;
}

// The orientations the part may have on the stock: bit 0 unturned, bit 1 turned.
int allowed_turns(const t_job_part& p, const t_job_stock& s) {
  // A part without grain counts as grain 255 and may turn only with its rotation flag. A part with
  // grain is left to the grain rules below.
  const int32_t part_grain = p.grain < 0 ? 255 : p.grain;
  const bool may_turn = p.grain < 0 ? p.rotation != 0 : true;
  // Stock without grain: a part with rotation 0 gets 1, unturned only.
  if (s.grain == 255) return may_turn ? 3 : 1;
  // Grain 0 on either side allows both orientations.
  if (part_grain == 0 || s.grain == 0) return 3;
  // Equal grains keep the part unturned. Any other pair, e.g. part grain 2 or no grain (255) on
  // stock grain 1, falls through to 2, turned only.
  if (part_grain == s.grain) return 1;
  return 2;
}

// Checks one run against its job: one finished call, each sheet's stock in range and mapped back
// to that sheet, every piece inside its frame and in an allowed orientation, placement getters
// agreeing with the pieces, and totals matching.
void check_result(const t_job& job, const t_result& r) {
  ASSERT_EQ(r.finished, 1);
  const int32_t stock_count = static_cast<int32_t>(job.stocks.size());
  std::vector<int> times_placed(job.parts.size(), 0);
  int32_t pieces = 0;
  double area = 0;
  for (size_t s = 0; s < r.sheets.size(); s++) {
    SCOPED_TRACE(testing::Message() << "sheet " << s);
    const t_seen_sheet& sheet = r.sheets[s];
    ASSERT_GE(sheet.stock, 0);
    ASSERT_LT(sheet.stock, stock_count);
    // Each used stock must report the index of the sheet it became.
    EXPECT_EQ(r.stock_sheet[sheet.stock], static_cast<int32_t>(s));
    const t_job_stock& st = job.stocks[sheet.stock];
    const t_sheet_frame frame{st.length, st.width, st.top, st.left, st.bottom, st.right};
    for (size_t k = 0; k < sheet.pieces.size(); k++) {
      const t_seen_piece& p = sheet.pieces[k];
      ASSERT_GE(p.part, 0);
      ASSERT_LT(p.part, static_cast<int32_t>(job.parts.size()));
      const t_job_part& part = job.parts[p.part];
      times_placed[p.part]++;
      pieces++;
      // Area is summed from the part's own size, not the piece's corners, so covered area is
      // compared against nominal part areas.
      area += static_cast<double>(part.length) * part.width;
      expect_piece_in_frame(sheet.pieces, k, frame, part.length, part.width);
      // An unturned piece needs bit 0 of allowed_turns and a turned piece bit 1.
      EXPECT_TRUE(allowed_turns(part, st) & (p.rotated ? 2 : 1)) << "part " << p.part;
      EXPECT_EQ(r.part_sheet[p.part], static_cast<int32_t>(s));
      EXPECT_EQ(r.part_stock[p.part], sheet.stock);
    }
  }
  expect_parts_placed_at_most_once(times_placed, r.part_sheet, stock_count);
  for (size_t i = 0; i < job.parts.size(); i++) {
    // A part that appears on no sheet must report the stock count as its stock.
    if (times_placed[i] == 0) {
      EXPECT_EQ(r.part_stock[i], stock_count);
    }
  }
  EXPECT_EQ(pieces, r.placed);
  EXPECT_NEAR(area, r.covered, 1e-6);
}

// Each job runs twice with the same settings, and the sheets must match stock for stock and piece
// for piece. The trimless-sheet count guards against the order check passing because it never ran.
TEST(RectangularRun, RandomJobsGiveSoundLayouts) {
  t_random random;
  random.seed(2024);
  int32_t unordered_sheets = 0, sheets_without_trims = 0;
  for (int job_number = 0; job_number < 40; job_number++) {
    SCOPED_TRACE(job_number);
    const t_job job = random_job(random);
    const t_result first = run_job(job);
    check_result(job, first);
    const t_result second = run_job(job);
    ASSERT_EQ(first.sheets.size(), second.sheets.size());
    for (size_t s = 0; s < first.sheets.size(); s++) {
      EXPECT_EQ(first.sheets[s].stock, second.sheets[s].stock);
      EXPECT_TRUE(first.sheets[s].pieces == second.sheets[s].pieces);
    }
    // The finished cuts of a sheet without trims come in guillotine order.
    for (const t_seen_sheet& sheet : first.sheets) {
      const t_job_stock& st = job.stocks[sheet.stock];
      // Sheets with any trim, or with no cuts, are left out of the order check.
      if (st.top || st.left || st.bottom || st.right || sheet.cuts.empty()) continue;
      sheets_without_trims++;
      t_working_layout layout;
      fill_with_cuts(layout, sheet.cuts);
      // The cuts are rebuilt into a layout over the full sheet; order_cuts returning false counts
      // the sheet as unordered.
      if (!layout.order_cuts(0, 0, st.length, st.width)) unordered_sheets++;
    }
  }
  EXPECT_GT(sheets_without_trims, 0);
  EXPECT_EQ(unordered_sheets, 0);
}

// Same random checks for engine 1, whose sheets must report no cuts. The placed total guards
// against every run laying nothing.
TEST(RectangularRun, RandomJobsGiveSoundProfileLayouts) {
  t_random random;
  random.seed(4051);
  int32_t placed = 0;
  for (int job_number = 0; job_number < 30; job_number++) {
    SCOPED_TRACE(job_number);
    t_job job = random_job(random);
    job.engine = 1;
    const t_result first = run_job(job);
    check_result(job, first);
    placed += first.placed;
    for (const t_seen_sheet& sheet : first.sheets) EXPECT_TRUE(sheet.cuts.empty());
    const t_result second = run_job(job);
    ASSERT_EQ(first.sheets.size(), second.sheets.size());
    for (size_t s = 0; s < first.sheets.size(); s++) {
      EXPECT_EQ(first.sheets[s].stock, second.sheets[s].stock);
      EXPECT_TRUE(first.sheets[s].pieces == second.sheets[s].pieces);
    }
  }
  EXPECT_GT(placed, 0);
}

// Part 1 is 0 x 0 and part 2 has a negative width. Stock 1 has zero length, and only the two sound
// parts may be placed.
TEST(RectangularRun, AZeroSizedPartStaysUnplacedAndTheRestIsLaid) {
  t_job job;
  for (const t_job_part& p : {t_job_part{200, 100, 1, -1}, t_job_part{0, 0, 1, -1},
                              t_job_part{150, -4, 1, -1}, t_job_part{120, 80, 0, -1}}) {
    job.parts.push_back(p);
  }
  job.stocks.push_back(t_job_stock{1000, 500, 0, 0, 0, 0, 1, 255});
  job.stocks.push_back(t_job_stock{0, 300, 0, 0, 0, 0, 1, 255});
  const t_result r = run_job(job);
  check_result(job, r);
  EXPECT_EQ(r.placed, 2);
  // The unplaced parts and the unused stock report 2 here, the number of stocks in this job.
  EXPECT_EQ(r.part_sheet[1], 2);
  EXPECT_EQ(r.part_sheet[2], 2);
  EXPECT_EQ(r.stock_sheet[1], 2);
}

// All three parts are 300 x 100 with rotation 1 on a 1000 x 1000 sheet with grain 1. By
// allowed_turns, grain 2 and no grain give 2 (turned) and grain 1 gives 1 (unturned).
TEST(RectangularRun, GrainDecidesTheOrientation) {
  t_job job;
  for (int32_t grain : {2, 1, -1}) job.parts.push_back(t_job_part{300, 100, 1, grain});
  job.stocks.push_back(t_job_stock{1000, 1000, 0, 0, 0, 0, 1, 1});
  const t_result r = run_job(job);
  check_result(job, r);
  ASSERT_EQ(r.placed, 3);
  for (const t_seen_piece& p : r.sheets[0].pieces) {
    // Grain 2 and no grain at all go across the sheet's grain 1; grain 1 goes along.
    EXPECT_EQ(p.rotated, p.part == 1 ? 0 : 1) << p.part;
  }
}

// Stops the run from inside every progress call and records the sheet count when the run finishes.
// sheets starts at -1 so a missing finished call is visible.
struct t_stopper {
  t_2d_component* component = nullptr;
  int progress = 0;
  int finished = 0;
  int32_t sheets = -1;
  static void on_progress(void* data) {
    t_stopper& s = *static_cast<t_stopper*>(data);
    s.progress++;
    s.component->stop_optimization();
  }
  static void on_finished(void* data) {
    t_stopper& s = *static_cast<t_stopper*>(data);
    s.finished++;
    s.component->get_number_of_sheets(s.sheets);
  }
  // Watches the run of c and gives c thirty parts and ten sheets, more than one sheet's
  // search.
  void watch_a_long_job(t_2d_component& c) {
    component = &c;
    c.progress_callback.function = &t_stopper::on_progress;
    c.progress_callback.user_data = this;
    c.finished_callback.function = &t_stopper::on_finished;
    c.finished_callback.user_data = this;
    c.set_number_of_parts(30);
    // Part i is (100 + 7i) x (60 + 3i), from 100 x 60 up to 303 x 147, all turnable, on ten 1000 x
    // 600 stocks.
    for (int32_t i = 0; i < 30; i++) c.set_part(i, 100 + 7 * i, 60 + 3 * i, 1, i);
    c.set_number_of_stocks(10);
    for (int32_t i = 0; i < 10; i++) c.set_stock(i, 1000, 600, 0, 0, 0, 0, i, 1, 255, 1);
  }
};

TEST(RectangularRun, AStopFromProgressEndsTheRunWithTheBestSoFar) {
  t_2d_component component;
  t_stopper stopper;
  stopper.watch_a_long_job(component);
  component.optimize_engine_0();
  EXPECT_EQ(stopper.finished, 1);
  // The search notices the stop at its next generation; nothing else starts.
  EXPECT_EQ(stopper.progress, 2);
  EXPECT_EQ(stopper.sheets, 1);
  // Starts at -1 so the check proves the getter wrote the value.
  int32_t stocks = -1;
  component.get_number_of_stocks(stocks);
  EXPECT_EQ(stocks, 0);
}

// A stop request raised before the run is seen before any sheet is searched, for each
// engine: the run ends without a progress call and without a sheet.
TEST(RectangularRun, ARaisedStopRequestEndsTheRunBeforeAnySheet) {
  // The same raised flag is tried for each of the three engine calls, each on a fresh component.
  for (int engine = 0; engine < 3; engine++) {
    SCOPED_TRACE(engine);
    t_2d_component component;
    std::atomic<uint8_t> flag(1);
    // The request holds the flag's address, and the flag lives in this loop body as long as the
    // run.
    component.stop_flag = t_stop_request(&flag);
    t_stopper stopper;
    stopper.watch_a_long_job(component);
    if (engine == 0) component.optimize_engine_0();
    if (engine == 1) component.optimize_engine_1();
    if (engine == 2) component.optimize_engine_2();
    EXPECT_EQ(stopper.finished, 1);
    EXPECT_EQ(stopper.progress, 0);
    EXPECT_EQ(stopper.sheets, 0);
    // Starts at -1 so the check proves the getter wrote the value.
    int32_t placed = -1;
    component.get_number_of_placed_pieces(placed);
    EXPECT_EQ(placed, 0);
  }
}

// Four 100 x 100 unturnable parts, two per 200 x 100 stock, so two sheets fill stocks 0 and 1 and
// stock 2 stays unused.
TEST(RectangularRun, EqualStocksTakeIdenticalRepeatSheets) {
  t_job job;
  for (int32_t i = 0; i < 4; i++) job.parts.push_back(t_job_part{100, 100, 0, -1});
  for (int32_t i = 0; i < 3; i++) job.stocks.push_back(t_job_stock{200, 100, 0, 0, 0, 0, 1, 255});
  const t_result r = run_job(job);
  check_result(job, r);
  ASSERT_EQ(r.sheets.size(), 2u);
  EXPECT_EQ(r.sheets[0].stock, 0);
  EXPECT_EQ(r.sheets[1].stock, 1);
  EXPECT_TRUE(r.sheets[0].pieces[0].x1 == r.sheets[1].pieces[0].x1);
  // The unused stock reports 3, the number of stocks.
  EXPECT_EQ(r.stock_sheet[2], 3);
}

// Next to a 40 x 40 piece, a 70 x 40 sheet leaves only 30 x 40, which cannot hold the unturned 40
// x 30 part. Three stocks leave it room on a sheet of its own.
TEST(RectangularRun, ARepeatSheetTurnsNoPartThatMayNotTurn) {
  // The best sheet holds a 40 x 40 part and the turnable 40 x 30 part turned. The other
  // 40 x 40 part repeats the first; the part of the same size that may not turn must not
  // take the turned piece's place on that repeat.
  t_job job;
  job.parts.push_back(t_job_part{40, 40, 0, -1});
  job.parts.push_back(t_job_part{40, 40, 0, -1});
  job.parts.push_back(t_job_part{40, 30, 1, -1});
  job.parts.push_back(t_job_part{40, 30, 0, -1});
  for (int32_t i = 0; i < 3; i++) job.stocks.push_back(t_job_stock{70, 40, 0, 0, 0, 0, 1, 255});
  const t_result r = run_job(job);
  check_result(job, r);
  EXPECT_EQ(r.placed, 4);
}

// Stock 0 has priority 2 and is the only one that holds the 300 x 300 part; stocks 1 and 2 have
// priority 1.
TEST(RectangularRun, ALaterPriorityGroupIsUsedOnlyWhenTheFirstCannotStart) {
  t_job job;
  job.parts.push_back(t_job_part{100, 100, 0, -1});
  job.parts.push_back(t_job_part{300, 300, 0, -1});
  // The first group's stocks are too small for the large part; the second group takes it.
  job.stocks.push_back(t_job_stock{1000, 1000, 0, 0, 0, 0, 2, 255});
  job.stocks.push_back(t_job_stock{150, 150, 0, 0, 0, 0, 1, 255});
  job.stocks.push_back(t_job_stock{150, 150, 0, 0, 0, 0, 1, 255});
  const t_result r = run_job(job);
  check_result(job, r);
  // The small part goes on stock 1, the large part on stock 0, and stock 2 stays unused.
  ASSERT_EQ(r.sheets.size(), 2u);
  EXPECT_EQ(r.sheets[0].stock, 1);
  EXPECT_EQ(r.sheets[1].stock, 0);
  EXPECT_EQ(r.part_stock[0], 1);
  EXPECT_EQ(r.part_stock[1], 0);
}

TEST(RectangularRun, SizeClassAndPlans) {
  t_rect_part_list parts;
  parts.resize(2);
  parts.items[0].length = 400;
  parts.items[0].width = 300;
  parts.items[1].length = 100;
  parts.items[1].width = 50;
  t_rect_stock_list stocks;
  stocks.resize(1);
  stocks.items[0].length = 1000;
  stocks.items[0].width = 500;
  // Parts 400 x 300 and 100 x 50 on one 1000 x 500 stock give size class 2.
  EXPECT_EQ(t_rectangular_optimizer::size_class(parts, stocks), 2);
  stocks.resize(3);
  for (int32_t i = 0; i < 3; i++) {
    stocks.items[i].length = 800 + 100 * i;
    stocks.items[i].width = 500;
  }
  // The same parts on three stocks of 800, 900 and 1000 x 500 give 6.
  EXPECT_EQ(t_rectangular_optimizer::size_class(parts, stocks), 6);
  parts.resize(4);
  for (int32_t i = 0; i < 4; i++) {
    parts.items[i].length = 300;
    parts.items[i].width = 200;
  }
  stocks.resize(1);
  stocks.items[0].length = 1000;
  stocks.items[0].width = 500;
  // Four 300 x 200 parts on one 1000 x 500 stock give size class 4.
  const int32_t j = t_rectangular_optimizer::size_class(parts, stocks);
  EXPECT_EQ(j, 4);
  int32_t limit = 0, passes = 0;
  // phase_1_plan writes the generation limit and the number of passes through its last two
  // arguments.
  t_rectangular_optimizer::phase_1_plan(j, 4, limit, passes);
  EXPECT_EQ(limit, 10);
  EXPECT_EQ(passes, 10);
  t_rectangular_optimizer::phase_1_plan(1, 1, limit, passes);
  EXPECT_EQ(limit, 3);
  EXPECT_EQ(passes, 1);

  // One phase-2 row: optimization level, size class, then the expected population and passes.
  struct Case {
    int32_t level, j, population, passes;
  };
  // Level 5 gives a population below 6: phase 2 does not run at all.
  const Case cases[] = {{100, 30, 100, 5}, {5, 30, 5, 3}, {250, 700, 200, 1}, {250, 550, 200, 3}};
  for (const Case& c : cases) {
    int32_t population = 0;
    // passes is reused from the phase-1 checks and overwritten on each row.
    t_rectangular_optimizer::phase_2_plan(c.j, c.level, population, passes);
    EXPECT_EQ(population, c.population) << c.level << " " << c.j;
    EXPECT_EQ(passes, c.passes) << c.level << " " << c.j;
  }
}

}  // namespace
