// The sheet optimiser around the strip search: the cut length default, the finished cuts
// (completed in the first direction and put into guillotine order, ordered from the
// borders when all strips are cut first, or left alone beside a top or left trim) and
// their output form relative to the preceding cut.
#include <gtest/gtest.h>

#include <vector>

#include "engines/rectangular/sheet_layout.h"
#include "engines/rectangular/sheet_optimizer.h"

namespace {

// Keeps what the optimizer shows at the moment the run finishes; no progress callback is set.
struct t_strip_probe {
  t_sheet_optimizer* optimizer = nullptr;
  int finished = 0;
  int32_t engine_seen = -1;
  int32_t limit_seen = 0;
  std::vector<t_rect_piece> pieces;
  std::vector<t_rect_cut> cuts;

  static void on_finished(void* data) {
    t_strip_probe* p = static_cast<t_strip_probe*>(data);
    t_sheet_optimizer& s = *p->optimizer;
    p->finished++;
    // Read inside the callback: once the run returns, get_result_engine gives -1, as the first
    // test checks.
    p->engine_seen = s.get_result_engine();
    p->limit_seen = s.parameters.maximal_cut_length;
    // Pieces and cuts are copied out of the optimizer's layout while the callback runs.
    p->pieces.assign(s.layout.pieces, s.layout.pieces + s.number_of_pieces());
    p->cuts.assign(s.layout.cuts, s.layout.cuts + s.number_of_cuts());
  }
};

struct t_strip_sheet {
  t_sheet_optimizer s;
  t_strip_probe probe;

  // maximal_cut_length 0 leaves the limit inactive; the run replaces it with the longer sheet side
  // plus the kerf, so 2000 + 4 = 2004 in the second test.
  t_strip_sheet(int32_t length, int32_t width, int32_t kerf, int32_t stages,
                uint8_t first_direction, uint8_t all_strips_first) {
    t_rect_technical_parameters p = s.parameters;
    p.cutter_thickness = kerf;
    p.maximal_cut_length = 0;
    p.number_of_stages = stages;
    p.first_direction_multi_stages = first_direction;
    p.cut_all_strips_first = all_strips_first;
    s.set_technical_parameters(p);
    s.set_sheet_length(length);
    s.set_sheet_width(width);
  }

  // Identical parts that may not turn, with user ids from 10.
  void parts(int32_t count, int32_t length, int32_t width) {
    s.set_number_of_parts(count);
    for (int32_t i = 0; i < count; i++) s.set_part(i, length, width, false, 10 + i, 0, 1, false);
  }

  // probe.optimizer must be set before the run, because on_finished dereferences it.
  void run() {
    probe.optimizer = &s;
    s.set_callbacks(&probe, nullptr, &t_strip_probe::on_finished);
    t_divisor_table divisors;
    s.start_engine_2(0, divisors);
  }
};

// A cut given by both ends, its kerf and its stage level.
struct t_cut_row {
  int32_t x1, y1, x2, y2, thickness, level;
};

// The size is asserted first, so the loop indexes within both vectors.
void expect_cuts(const std::vector<t_rect_cut>& cuts, const std::vector<t_cut_row>& rows) {
  ASSERT_EQ(cuts.size(), rows.size());
  for (size_t k = 0; k < rows.size(); k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(cuts[k].x1, rows[k].x1);
    EXPECT_EQ(cuts[k].y1, rows[k].y1);
    EXPECT_EQ(cuts[k].x2, rows[k].x2);
    EXPECT_EQ(cuts[k].y2, rows[k].y2);
    EXPECT_EQ(cuts[k].thickness, rows[k].thickness);
    EXPECT_EQ(cuts[k].level, rows[k].level);
  }
}

// Six 30 x 20 parts on a 100 x 50 sheet with no kerf: a level-0 cut at y = 40, then vertical strip
// cuts at x 30, 60 and 90, each followed by a level-2 split at y = 20.
TEST(SheetStripRun, SixPartsGiveCutsInGuillotineOrderAndRelativeOutputPositions) {
  t_strip_sheet sheet(100, 50, 0, 2, 0, 0);
  sheet.parts(6, 30, 20);
  sheet.run();
  ASSERT_EQ(sheet.probe.finished, 1);
  EXPECT_EQ(sheet.probe.engine_seen, 2);
  EXPECT_EQ(sheet.s.get_result_engine(), -1);
  ASSERT_EQ(sheet.probe.pieces.size(), 6u);
  // No cut spans the sheet's width, so nothing completes the first direction.
  expect_cuts(sheet.probe.cuts, {{0, 40, 100, 40, 0, 0},
                                 {30, 0, 30, 40, 0, 1},
                                 {0, 20, 30, 20, 0, 2},
                                 {60, 0, 60, 40, 0, 1},
                                 {30, 20, 60, 20, 0, 2},
                                 {90, 0, 90, 40, 0, 1},
                                 {60, 20, 90, 20, 0, 2}});

  // Relative to the preceding parallel cut, the strip cuts come out as 30 each (30, 60 - 30, 90 -
  // 60), and every split comes out as 20.
  t_sheet_layout result;
  result.num_cuts = static_cast<int32_t>(sheet.probe.cuts.size());
  result.allocate();
  for (int32_t k = 0; k < result.num_cuts; k++) result.cuts[k] = sheet.probe.cuts[k];
  result.build_output_cuts();
  ASSERT_EQ(result.num_output_cuts, 7);
  const int32_t positions[7] = {40, 30, 20, 30, 20, 30, 20};
  for (int32_t k = 0; k < 7; k++) {
    SCOPED_TRACE(k);
    const t_rect_cut& out = result.output_cuts[k];
    EXPECT_EQ(out.is_horizontal() ? out.y1 : out.x1, positions[k]);
  }
}

TEST(SheetStripRun, AnInactiveCutLimitBecomesTheLongerSidePlusKerf) {
  t_strip_sheet sheet(2000, 1000, 4, 2, 0, 0);
  sheet.parts(2, 300, 200);
  sheet.run();
  EXPECT_EQ(sheet.probe.limit_seen, 2004);
}

TEST(SheetStripRun, AFullLengthCutAcrossTheFirstDirectionGetsAFirstStageCutAtTheEdge) {
  // Vertical first cuts; the one part spans the sheet's length, so its end cut at
  // y = 500 runs across the whole sheet.
  t_strip_sheet sheet(2000, 1000, 4, 2, 1, 0);
  // The added first-stage cut lies on the right edge at x = 2000 with zero kerf, and the part's
  // end cut becomes stage 2.
  sheet.parts(1, 2000, 500);
  sheet.run();
  ASSERT_EQ(sheet.probe.pieces.size(), 1u);
  expect_cuts(sheet.probe.cuts, {{2000, 0, 2000, 1000, 0, 0}, {0, 500, 2000, 500, 4, 2}});
}

// With a top or left trim, cut_all_strips_first changes nothing: both runs give equal cuts and
// levels, and no cut has zero kerf. The trims read as set after the run.
TEST(SheetStripRun, TopOrLeftTrimsKeepTheSearchOrder) {
  struct Case {
    const char* name;
    int32_t top, left;
  };
  for (const Case& c : {Case{"top trim", 10, 0}, Case{"left trim", 0, 10}}) {
    SCOPED_TRACE(c.name);
    std::vector<t_rect_cut> cuts[2];
    for (uint8_t all_first = 0; all_first < 2; all_first++) {
      t_strip_sheet sheet(2000, 1000, 4, 2, 1, all_first);
      sheet.s.set_top_trim(c.top);
      sheet.s.set_left_trim(c.left);
      sheet.parts(1, 1900, 500);
      sheet.run();
      ASSERT_EQ(sheet.probe.pieces.size(), 1u);
      cuts[all_first] = sheet.probe.cuts;
      for (const t_rect_cut& cut : cuts[all_first]) EXPECT_NE(cut.thickness, 0);
      EXPECT_EQ(sheet.s.sheet.trim.top_thick, c.top);
      EXPECT_EQ(sheet.s.sheet.trim.left_thick, c.left);
    }
    ASSERT_EQ(cuts[0].size(), cuts[1].size());
    for (size_t k = 0; k < cuts[0].size(); k++) {
      EXPECT_TRUE(cuts[0][k] == cuts[1][k]) << k;
      EXPECT_EQ(cuts[0][k].level, cuts[1][k].level) << k;
    }
  }
}

// Whether each cut of the sequence starts just past the kerf of a line before it (the
// sheet's borders first) and ends on another.
bool ordered_from_borders(const std::vector<t_rect_cut>& cuts, int32_t L, int32_t W) {
  // Seeds the known lines with the sheet's four borders (top, bottom, left, right), assuming a
  // default cut has zero coordinates and kerf.
  std::vector<t_rect_cut> lines(4);
  lines[0].x2 = L;
  lines[1].y1 = lines[1].y2 = W;
  lines[1].x2 = L;
  lines[2].y2 = W;
  lines[3].x1 = lines[3].x2 = L;
  lines[3].y2 = W;
  for (const t_rect_cut& c : cuts) {
    bool starts = false, ends = false;
    for (const t_rect_cut& l : lines) {
      // A horizontal cut is checked against the vertical lines spanning it. It starts just past a
      // line's kerf (a line at x = 300 with kerf 4 needs x1 = 304) and ends where a line ends.
      if (c.is_horizontal() && l.is_vertical() && c.y1 >= l.y1 && c.y2 <= l.y2) {
        starts = starts || l.x1 + l.thickness == c.x1;
        ends = ends || l.x2 == c.x2;
      }
      // The same check for a vertical cut against the horizontal lines spanning it.
      if (!c.is_horizontal() && l.is_horizontal() && c.x1 >= l.x1 && c.x2 <= l.x2) {
        starts = starts || l.y2 + l.thickness == c.y1;
        ends = ends || l.y2 == c.y2;
      }
    }
    // A cut counts only once both of its ends rest on earlier lines. It then joins the lines, so a
    // cut placed before its support fails.
    if (!starts || !ends) return false;
    lines.push_back(c);
  }
  return true;
}

// Twelve parts on a 1000 x 600 sheet in three stages, with all strips cut first: every direction
// must order from the borders, and direction 2 must give exactly the cuts of direction 0.
TEST(SheetStripRun, AllStripsFirstOrdersFromTheBordersAndDirectionTwoOrdersLikeZero) {
  std::vector<t_rect_cut> cuts[3];
  for (uint8_t direction = 0; direction < 3; direction++) {
    SCOPED_TRACE(static_cast<int>(direction));
    t_strip_sheet sheet(1000, 600, 4, 3, direction, 1);
    sheet.s.set_number_of_parts(12);
    for (int32_t i = 0; i < 12; i++) {
      // Parts 0 to 4 are 300 x 200, parts 5 to 11 are 140 x 90, with user id i.
      sheet.s.set_part(i, i < 5 ? 300 : 140, i < 5 ? 200 : 90, false, i, 0, 1, false);
    }
    sheet.run();
    ASSERT_EQ(sheet.probe.finished, 1);
    EXPECT_GT(sheet.probe.cuts.size(), 3u);
    EXPECT_TRUE(ordered_from_borders(sheet.probe.cuts, 1000, 600));
    cuts[direction] = sheet.probe.cuts;
  }
  ASSERT_EQ(cuts[0].size(), cuts[2].size());
  for (size_t k = 0; k < cuts[0].size(); k++) EXPECT_TRUE(cuts[0][k] == cuts[2][k]) << k;
}

}  // namespace
