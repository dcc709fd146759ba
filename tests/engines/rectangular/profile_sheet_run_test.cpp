// The sheet optimiser's run of the profile search: no cut length default, trims kept in
// place, no cuts, the leftover refill repeated while it places, and repeat sheets.
#include <gtest/gtest.h>

#include <vector>

#include "engines/rectangular/sheet_optimizer.h"
#include "tests/engines/rectangular/sheet_optimizer_probe.h"

namespace {

void run(t_sheet_optimizer& s, t_sheet_probe& probe) {
  probe.optimizer = &s;
  s.set_callbacks(&probe, &t_sheet_probe::on_progress, &t_sheet_probe::on_finished);
  t_divisor_table divisors;
  s.start_engine_1(0, divisors);
}

TEST(ProfileSheetRun, KeepsAnInactiveCutLimitAndRecordsNoCuts) {
  t_sheet_optimizer s;
  t_rect_technical_parameters p = s.parameters;
  p.cutter_thickness = 4;
  p.maximal_cut_length = 0;
  s.set_technical_parameters(p);
  load_sheet_parts(s, 2000, 1000, {{300, 200}, {300, 200}, {700, 150}});
  t_sheet_probe probe;
  run(s, probe);
  EXPECT_EQ(probe.finished, 1);
  EXPECT_GT(probe.progress, 0);
  EXPECT_EQ(probe.engine_seen, 1);
  EXPECT_EQ(probe.limit_seen, 0);
  EXPECT_EQ(probe.cut_count, 0);
  EXPECT_EQ(probe.pieces.size(), 3u);
  EXPECT_EQ(s.get_result_engine(), -1);
  EXPECT_EQ(s.maximal_cut_length_active, 0);
}

TEST(ProfileSheetRun, TrimsStayWhereTheyAre) {
  t_sheet_optimizer s;
  s.set_top_trim(10);
  s.set_left_trim(6);
  load_sheet_parts(s, 200, 100, {{150, 50}});
  t_sheet_probe probe;
  run(s, probe);
  EXPECT_EQ(probe.trim_seen.top_thick, 10);
  EXPECT_EQ(probe.trim_seen.left_thick, 6);
  EXPECT_EQ(probe.trim_seen.bottom_thick, 0);
  ASSERT_EQ(probe.pieces.size(), 1u);
  // Laid at the corner inside the trims, not mirrored to the far edges.
  EXPECT_EQ(probe.pieces[0].x1, 6);
  EXPECT_EQ(probe.pieces[0].y1, 10);
  for (const t_rect_waste& w : probe.wastes) {
    EXPECT_GE(w.x1, 6);
    EXPECT_GE(w.y1, 10);
    EXPECT_GE(w.length, 1);
    EXPECT_GE(w.width, 1);
  }
}

TEST(ProfileSheetRun, IdenticalPartsFillRepeatSheets) {
  expect_identical_parts_fill_repeat_sheets(&run);
}

TEST(ProfileSheetRun, EveryPartSlotAgreesWithThePieces) {
  // Many small parts of a few sizes on a sheet that holds only part of them: whatever
  // the search, the compaction and the refills made, a part reads placed exactly when a
  // piece of it lies on the sheet.
  t_sheet_optimizer s;
  t_rect_technical_parameters p = s.parameters;
  p.cutter_thickness = 3;
  p.optimization_level = 6;
  s.set_technical_parameters(p);
  std::vector<std::pair<int32_t, int32_t>> sizes;
  const int32_t kinds[][2] = {{170, 90}, {60, 45}, {230, 130}, {35, 35}, {90, 20}};
  for (int i = 0; i < 60; i++) sizes.push_back({kinds[i % 5][0], kinds[i % 5][1]});
  load_sheet_parts(s, 700, 400, sizes, true);
  t_sheet_probe probe;
  run(s, probe);
  ASSERT_GT(probe.pieces.size(), 0u);
  std::vector<int> pieces_of(sizes.size(), 0);
  for (const t_rect_piece& piece : probe.pieces) pieces_of[piece.part_index]++;
  for (size_t i = 0; i < sizes.size(); i++) {
    EXPECT_EQ(pieces_of[i], probe.repeats[i] == 0 ? 1 : 0) << "part " << i;
  }
  for (size_t a = 0; a < probe.pieces.size(); a++) {
    for (size_t b = a + 1; b < probe.pieces.size(); b++) {
      const t_rect_piece& x = probe.pieces[a];
      const t_rect_piece& y = probe.pieces[b];
      EXPECT_TRUE(x.x2 + 3 <= y.x1 || y.x2 + 3 <= x.x1 || x.y2 + 3 <= y.y1 || y.y2 + 3 <= x.y1);
    }
  }
}

}  // namespace
