// Whole runs of the strip engine through the component: seeded random jobs with trims on
// every edge give sound layouts whose cuts keep one direction per stage parity, and
// strip runs report their output cuts while block runs report none.
#include <gtest/gtest.h>

#include <vector>

#include "engines/rectangular/rect_random.h"
#include "engines/rectangular/rectangular_component.h"
#include "tests/engines/rectangular/sheet_checks.h"

namespace {

// One part as handed to the component; rotation is a 0-or-1 flag for whether the part may turn.
struct t_strip_job_part {
  int32_t length, width, rotation;
};
// One stock's size and its trims on the top, left, bottom and right edges, in that order.
struct t_strip_job_stock {
  int32_t length, width, top, left, bottom, right;
};
// A whole job: its parts, its stocks, and the values run_job hands to the component's setters one
// by one.
struct t_strip_job {
  std::vector<t_strip_job_part> parts;
  std::vector<t_strip_job_stock> stocks;
  int32_t kerf = 0, break_width = 0, break_length = 0;
  int32_t stages = 3, first_direction = 0, single = 0, all_strips_first = 0, same_size = 0;
  int32_t tolerance = 0, cut_limit = 0, level = 1, seed = 0;
};

// What one sheet reports: its stock index, its pieces, its cuts and its output cuts, each read
// through the component's getters.
struct t_seen_sheet {
  int32_t stock = -1;
  std::vector<t_seen_piece> pieces;
  std::vector<t_rect_cut> cuts;
  std::vector<t_rect_cut> output_cuts;
};
// finished counts the finish callbacks; part_sheet holds, for each part index, the sheet the
// component reports for it.
struct t_seen_run {
  int finished = 0;
  int32_t placed = 0;
  std::vector<t_seen_sheet> sheets;
  std::vector<int32_t> part_sheet;
};

// The probe is passed as the callback's user data; on_finished casts it back and copies the
// component's results into run. component and part_count must be set before the optimisation
// starts.
struct t_strip_probe {
  t_2d_component* component = nullptr;
  size_t part_count = 0;
  t_seen_run run;
  static void on_finished(void* data) {
    t_strip_probe& p = *static_cast<t_strip_probe*>(data);
    const t_2d_component& c = *p.component;
    p.run.finished++;
    c.get_number_of_placed_pieces(p.run.placed);
    int32_t sheets = 0;
    c.get_number_of_sheets(sheets);
    for (int32_t s = 0; s < sheets; s++) {
      t_seen_sheet sheet;
      int64_t stock_id = 0, part_id = 0;
      int32_t count = 0, stock = 0;
      // This call also fills in the sheet's stock index; the stock id is read and then ignored.
      c.get_sheet_num_pieces(s, count, sheet.stock, stock_id);
      for (int32_t k = 0; k < count; k++) {
        t_seen_piece q{};
        c.get_sheet_piece(s, k, q.x1, q.y1, q.x2, q.y2, q.rotated, stock, q.part, stock_id,
                          part_id);
        sheet.pieces.push_back(q);
      }
      c.get_sheet_num_cuts(s, count, stock, stock_id);
      for (int32_t k = 0; k < count; k++) {
        t_rect_cut cut;
        c.get_sheet_cut(s, k, cut.x1, cut.y1, cut.x2, cut.y2, cut.thickness, cut.level, stock,
                        stock_id);
        sheet.cuts.push_back(cut);
      }
      c.get_sheet_num_output_cuts(s, count, stock, stock_id);
      for (int32_t k = 0; k < count; k++) {
        t_rect_cut cut;
        c.get_sheet_output_cut(s, k, cut.x1, cut.y1, cut.x2, cut.y2, cut.thickness, cut.level,
                               stock, stock_id);
        sheet.output_cuts.push_back(cut);
      }
      p.run.sheets.push_back(sheet);
    }
    // Placements are read for every part index, placed or not, so part_sheet always has one entry
    // a part.
    for (size_t i = 0; i < p.part_count; i++) {
      int32_t sheet = 0, stock = 0;
      int64_t part_id = 0, stock_id = 0;
      c.get_part_placement(static_cast<int32_t>(i), sheet, stock, part_id, stock_id);
      p.run.part_sheet.push_back(sheet);
    }
  }
};

// Builds a fresh component for each call, so two runs of one job start from the same state. Strip
// runs go through engine 2, block runs through engine 0. If the callback never fires, the returned
// run has finished 0, which check_run rejects.
t_seen_run run_job(const t_strip_job& job, bool strips) {
  t_2d_component component;
  t_strip_probe probe;
  probe.component = &component;
  probe.part_count = job.parts.size();
  component.finished_callback.function = &t_strip_probe::on_finished;
  component.finished_callback.user_data = &probe;
  component.set_cutter_thickness(job.kerf);
  component.set_minimal_break_width(job.break_width);
  component.set_minimal_break_length(job.break_length);
  component.set_optimization_level(job.level);
  component.set_random_seed(job.seed);
  component.set_number_of_stages(job.stages);
  component.set_first_direction_multi_stages(job.first_direction);
  component.set_single_piece_strips(job.single);
  component.set_cut_all_strips_first(job.all_strips_first);
  component.set_only_pieces_of_the_same_size_in_a_strip(job.same_size);
  component.set_size_tolerance(job.tolerance);
  component.set_maximal_cut_length(job.cut_limit);
  component.set_number_of_parts(static_cast<int32_t>(job.parts.size()));
  for (size_t i = 0; i < job.parts.size(); i++) {
    const t_strip_job_part& p = job.parts[i];
    // Parts get user ids from 1000 and stocks from 500, each in index order.
    component.set_part(static_cast<int32_t>(i), p.length, p.width, p.rotation,
                       1000 + static_cast<int64_t>(i));
  }
  component.set_number_of_stocks(static_cast<int32_t>(job.stocks.size()));
  for (size_t i = 0; i < job.stocks.size(); i++) {
    const t_strip_job_stock& s = job.stocks[i];
    component.set_stock(static_cast<int32_t>(i), s.length, s.width, s.top, s.left, s.bottom,
                        s.right, 500 + static_cast<int64_t>(i), 1, 255, 1.0);
  }
  if (strips) {
    component.optimize_engine_2();
  } else {
    component.optimize_engine_0();
  }
  return probe.run;
}

// Draws a job from the generator in a fixed sequence, so the same generator state always yields
// the same job. With trims, every edge of every stock gets a trim of 1 to 12.
t_strip_job random_job(t_random& random, bool trims) {
  t_strip_job job;
  job.kerf = random.next_int(0, 5);
  job.break_width = random.next_int(0, 1) * random.next_int(0, 10);
  job.break_length = random.next_int(0, 1) * random.next_int(0, 10);
  job.stages = random.next_int(1, 4);
  job.first_direction = random.next_int(0, 2);
  job.single = random.next_int(0, 1);
  job.all_strips_first = random.next_int(0, 1);
  job.same_size = random.next_int(0, 3) == 0;
  job.tolerance = random.next_int(0, 20);
  // About one job in three gets a cut limit of 800 to 3000; the others pass 0.
  job.cut_limit = random.next_int(0, 2) == 0 ? random.next_int(800, 3000) : 0;
  job.seed = random.next_int(0, 1000);
  // About one job in five runs at optimisation level 8, the rest at level 1.
  job.level = random.next_int(0, 4) == 0 ? 8 : 1;
  const int32_t sizes = random.next_int(1, 2);
  for (int32_t s = 0; s < sizes; s++) {
    t_strip_job_stock stock{random.next_int(400, 2500), random.next_int(300, 1500), 0, 0, 0, 0};
    if (trims) {
      stock.top = random.next_int(1, 12);
      stock.left = random.next_int(1, 12);
      stock.bottom = random.next_int(1, 12);
      stock.right = random.next_int(1, 12);
    }
    // Each stock size is pushed 1 to 3 times as identical copies.
    const int32_t copies = random.next_int(1, 3);
    for (int32_t c = 0; c < copies; c++) job.stocks.push_back(stock);
  }
  const int32_t kinds = random.next_int(1, 6);
  std::vector<t_strip_job_part> kinds_list;
  for (int32_t k = 0; k < kinds; k++) {
    kinds_list.push_back(t_strip_job_part{random.next_int(20, 900), random.next_int(20, 700),
                                          random.next_int(0, 1)});
  }
  const int32_t count = random.next_int(1, 50);
  for (int32_t i = 0; i < count; i++) {
    // Parts are drawn from at most six kinds, so equal parts repeat and can form runs and blocks.
    job.parts.push_back(kinds_list[random.next_int(0, kinds - 1)]);
  }
  return job;
}

// Checks one run: the callback fired once, each piece names a valid stock and part, lies inside
// the stock's frame, turns only if its part may, and sits on the sheet its part's placement names;
// output cuts pair with cuts, and the piece total matches the reported count.
void check_run(const t_strip_job& job, const t_seen_run& r, bool trims) {
  ASSERT_EQ(r.finished, 1);
  std::vector<int> times(job.parts.size(), 0);
  int32_t pieces = 0;
  for (size_t s = 0; s < r.sheets.size(); s++) {
    SCOPED_TRACE(testing::Message() << "sheet " << s);
    const t_seen_sheet& sheet = r.sheets[s];
    ASSERT_GE(sheet.stock, 0);
    ASSERT_LT(sheet.stock, static_cast<int32_t>(job.stocks.size()));
    const t_strip_job_stock& st = job.stocks[sheet.stock];
    const t_sheet_frame frame{st.length, st.width, st.top, st.left, st.bottom, st.right};
    for (size_t k = 0; k < sheet.pieces.size(); k++) {
      const t_seen_piece& q = sheet.pieces[k];
      ASSERT_GE(q.part, 0);
      ASSERT_LT(q.part, static_cast<int32_t>(job.parts.size()));
      const t_strip_job_part& part = job.parts[q.part];
      times[q.part]++;
      pieces++;
      // The sheet a part's placement names must be the sheet the piece was found on.
      EXPECT_EQ(r.part_sheet[q.part], static_cast<int32_t>(s));
      // No piece reaches into a trim.
      expect_piece_in_frame(sheet.pieces, k, frame, part.length, part.width);
      if (q.rotated) {
        EXPECT_TRUE(part.rotation);
      }
    }
    // A strip layout on a trimmed sheet keeps its stages: levels of the first direction's
    // parity run along x, the others along y.
    if (trims) {
      // The parity rule is checked only on trimmed sheets, whose cuts here stay in their stage
      // directions.
      for (const t_rect_cut& c : sheet.cuts) {
        EXPECT_EQ((c.level + job.first_direction) % 2 == 0, c.is_horizontal())
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " L" << c.level;
      }
    }
    // Output cuts pair with cuts index by index, so both lists must have the same length.
    ASSERT_EQ(sheet.output_cuts.size(), sheet.cuts.size());
    for (size_t k = 0; k < sheet.cuts.size(); k++) {
      const t_rect_cut& c = sheet.cuts[k];
      const t_rect_cut& o = sheet.output_cuts[k];
      EXPECT_EQ(o.level, c.level);
      EXPECT_EQ(o.thickness, c.thickness);
      // The extent along the cut stays absolute; the position is never larger.
      if (c.is_horizontal()) {
        EXPECT_EQ(o.x1, c.x1);
        EXPECT_EQ(o.x2, c.x2);
        EXPECT_LE(o.y1, c.y1);
        // The position of an output cut is never negative.
        EXPECT_GE(o.y1, 0);
      } else {
        EXPECT_EQ(o.y1, c.y1);
        EXPECT_EQ(o.y2, c.y2);
        EXPECT_LE(o.x1, c.x1);
        EXPECT_GE(o.x1, 0);
      }
    }
  }
  expect_parts_placed_at_most_once(times, r.part_sheet, static_cast<int32_t>(job.stocks.size()));
  // The pieces found on all sheets must add up to the count the component reports as placed.
  EXPECT_EQ(pieces, r.placed);
}

// Each job is run twice; equal positions and parts on every sheet show that the same job and seed
// give the same layout.
TEST(StripRun, RandomJobsWithTrimsOnEveryEdgeGiveSoundStagedLayouts) {
  const int32_t seed = 4242;
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  t_random random;
  random.seed(seed);
  int32_t sheets = 0, cuts = 0;
  for (int32_t job_number = 0; job_number < 40; job_number++) {
    SCOPED_TRACE(testing::Message() << "job " << job_number);
    const t_strip_job job = random_job(random, true);
    const t_seen_run first = run_job(job, true);
    check_run(job, first, true);
    const t_seen_run second = run_job(job, true);
    ASSERT_EQ(first.sheets.size(), second.sheets.size());
    for (size_t s = 0; s < first.sheets.size(); s++) {
      ASSERT_EQ(first.sheets[s].pieces.size(), second.sheets[s].pieces.size());
      for (size_t k = 0; k < first.sheets[s].pieces.size(); k++) {
        EXPECT_EQ(first.sheets[s].pieces[k].x1, second.sheets[s].pieces[k].x1);
        EXPECT_EQ(first.sheets[s].pieces[k].y1, second.sheets[s].pieces[k].y1);
        EXPECT_EQ(first.sheets[s].pieces[k].part, second.sheets[s].pieces[k].part);
      }
      sheets++;
      cuts += static_cast<int32_t>(first.sheets[s].cuts.size());
    }
    if (HasFailure()) break;
  }
  // The lower totals ensure the 40 jobs produced real work rather than passing on nearly empty
  // layouts.
  EXPECT_GT(sheets, 40);
  EXPECT_GT(cuts, 200);
}

// On untrimmed sheets, the reported cuts are loaded into a working layout and ordered over the
// whole stock; ordering must succeed and must leave every cut where the component put it.
TEST(StripRun, SheetsWithoutTrimsGetTheirCutsInGuillotineOrder) {
  t_random random;
  random.seed(77);
  int32_t ordered = 0;
  for (int32_t job_number = 0; job_number < 25; job_number++) {
    SCOPED_TRACE(testing::Message() << "job " << job_number);
    t_strip_job job = random_job(random, false);
    job.all_strips_first = 0;
    const t_seen_run r = run_job(job, true);
    check_run(job, r, false);
    for (const t_seen_sheet& sheet : r.sheets) {
      // A sheet without cuts has nothing to order.
      if (sheet.cuts.empty()) continue;
      const t_strip_job_stock& st = job.stocks[sheet.stock];
      t_working_layout layout;
      fill_with_cuts(layout, sheet.cuts);
      EXPECT_TRUE(layout.order_cuts(0, 0, st.length, st.width));
      // Ordering an ordered list changes nothing.
      for (size_t k = 0; k < sheet.cuts.size(); k++) EXPECT_TRUE(layout.cuts[k] == sheet.cuts[k]);
      ordered++;
    }
  }
  // More than 20 sheets must actually have been ordered, so the check is not vacuous.
  EXPECT_GT(ordered, 20);
}

// The same job goes through both engines: strip sheets must pair each cut with an output cut,
// block sheets must report cuts but no output cuts.
TEST(StripRun, OnlyStripRunsReportOutputCuts) {
  t_random random;
  random.seed(5);
  t_strip_job job = random_job(random, false);
  // The parts are replaced after random_job has drawn its values, so stocks and parameters still
  // follow seed 5 while all twelve parts are equal, turnable 300 x 200 pieces.
  job.parts.assign(12, t_strip_job_part{300, 200, 1});
  const t_seen_run strips = run_job(job, true);
  const t_seen_run blocks = run_job(job, false);
  ASSERT_FALSE(strips.sheets.empty());
  ASSERT_FALSE(blocks.sheets.empty());
  for (const t_seen_sheet& sheet : strips.sheets) {
    EXPECT_FALSE(sheet.cuts.empty());
    EXPECT_EQ(sheet.output_cuts.size(), sheet.cuts.size());
  }
  for (const t_seen_sheet& sheet : blocks.sheets) {
    EXPECT_FALSE(sheet.cuts.empty());
    EXPECT_TRUE(sheet.output_cuts.empty());
  }
}

}  // namespace
