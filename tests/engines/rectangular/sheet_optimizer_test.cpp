// The sheet optimiser around the block search: cut length default, trims moved to the far
// edges and back, finished cuts and the count of identical repeat sheets.
#include <gtest/gtest.h>

#include <vector>

#include "engines/rectangular/sheet_optimizer.h"
#include "tests/engines/rectangular/sheet_optimizer_probe.h"

namespace {

void run(t_sheet_optimizer& s, t_sheet_probe& probe) {
  probe.optimizer = &s;
  s.set_callbacks(&probe, nullptr, &t_sheet_probe::on_finished);
  t_divisor_table divisors;
  s.start_engine_0(0, divisors);
}

TEST(SheetOptimizer, AnInactiveCutLimitBecomesTheLongerSidePlusKerf) {
  t_sheet_optimizer s;
  t_rect_technical_parameters p = s.parameters;
  p.cutter_thickness = 4;
  p.maximal_cut_length = 0;
  s.set_technical_parameters(p);
  load_sheet_parts(s, 2000, 1000, {{300, 200}});
  t_sheet_probe probe;
  run(s, probe);
  EXPECT_EQ(probe.finished, 1);
  EXPECT_EQ(probe.limit_seen, 2004);
  EXPECT_EQ(s.maximal_cut_length_active, 0);
}

TEST(SheetOptimizer, ALoneTopTrimIsLaidAtTheBottomAndMirroredBack) {
  t_sheet_optimizer s;
  s.set_top_trim(10);
  load_sheet_parts(s, 200, 100, {{200, 50}});
  t_sheet_probe probe;
  run(s, probe);
  EXPECT_EQ(probe.trim_seen.top_thick, 10);
  EXPECT_EQ(probe.trim_seen.bottom_thick, 0);
  ASSERT_EQ(probe.pieces.size(), 1u);
  // Laid against the top edge with the trim below it, then mirrored: the piece now lies
  // on the bottom edge, clear of the top trim.
  EXPECT_EQ(probe.pieces[0].y2, 100);
  EXPECT_EQ(probe.pieces[0].y1, 50);
  EXPECT_EQ(s.sheet.trim.top_thick, 10);
  EXPECT_EQ(s.sheet.trim.bottom_thick, 0);

  t_sheet_optimizer both;
  both.set_top_trim(10);
  both.set_bottom_trim(5);
  load_sheet_parts(both, 200, 100, {{200, 50}});
  t_sheet_probe second;
  run(both, second);
  EXPECT_EQ(second.trim_seen.top_thick, 10);
  EXPECT_EQ(second.trim_seen.bottom_thick, 5);
  ASSERT_EQ(second.pieces.size(), 1u);
  EXPECT_GE(second.pieces[0].y1, 10);
  EXPECT_LE(second.pieces[0].y2, 95);
}

TEST(SheetOptimizer, ALoneLeftTrimIsLaidAtTheRightAndMirroredBack) {
  t_sheet_optimizer s;
  t_rect_technical_parameters p = s.parameters;
  p.cutter_thickness = 4;
  s.set_technical_parameters(p);
  s.set_left_trim(10);
  load_sheet_parts(s, 200, 100, {{150, 100}});
  t_sheet_probe probe;
  run(s, probe);
  EXPECT_EQ(probe.trim_seen.left_thick, 10);
  EXPECT_EQ(probe.trim_seen.right_thick, 0);
  ASSERT_EQ(probe.pieces.size(), 1u);
  // Laid from x = 0 with the trim at the right, cut at x = 150; mirrored, the piece ends at
  // the right edge and the cut's kerf [46, 50) lies against it.
  EXPECT_EQ(probe.pieces[0].x1, 50);
  EXPECT_EQ(probe.pieces[0].x2, 200);
  ASSERT_EQ(probe.cuts.size(), 1u);
  EXPECT_TRUE(probe.cuts[0].is_vertical());
  EXPECT_EQ(probe.cuts[0].x1, 46);
  EXPECT_EQ(probe.cuts[0].thickness, 4);
}

TEST(SheetOptimizer, RepeatSheetsTakeTurnablePartsOfTheSwappedSize) {
  // The sheet holds one piece. The second part matches it turned, the third would too but
  // may not turn.
  t_sheet_optimizer s;
  s.set_sheet_length(50);
  s.set_sheet_width(40);
  s.set_number_of_parts(3);
  s.set_part(0, 50, 40, true, 10, 0, 1, false);
  s.set_part(1, 40, 50, true, 11, 0, 1, false);
  s.set_part(2, 40, 50, false, 12, 0, 1, false);
  t_sheet_probe probe;
  run(s, probe);
  ASSERT_EQ(probe.pieces.size(), 1u);
  EXPECT_EQ(probe.repeat_count, 2);
  EXPECT_EQ(probe.repeats[2], -1);
  const int32_t lengths[] = {50, 40, 40};
  std::vector<int32_t> used;
  for (const std::vector<t_rect_piece>& sheet : probe.repeat_pieces) {
    ASSERT_EQ(sheet.size(), 1u);
    const t_rect_piece& piece = sheet[0];
    ASSERT_GE(piece.part_index, 0);
    ASSERT_LE(piece.part_index, 1);
    used.push_back(piece.part_index);
    // Turned exactly when the part's length does not lie along x.
    EXPECT_EQ(piece.rotated, lengths[piece.part_index] != piece.x2 - piece.x1 ? 1 : 0)
        << "part " << piece.part_index;
    EXPECT_EQ(piece.user_id, 10 + piece.part_index);
  }
  ASSERT_EQ(used.size(), 2u);
  EXPECT_NE(used[0], used[1]);
}

TEST(SheetOptimizer, RepeatPiecesCarryTheirOwnPartsTurn) {
  // Two table entries of one size that may not turn: the first holds its part turned (as
  // the driver loads a part across the sheet's grain), the second unturned. Each piece
  // reports the turn of its own part, on the first sheet and on the repeat.
  t_sheet_optimizer s;
  s.set_sheet_length(50);
  s.set_sheet_width(40);
  s.set_number_of_parts(2);
  s.set_part(0, 50, 40, false, 10, 0, 1, true);
  s.set_part(1, 50, 40, false, 11, 0, 1, false);
  t_sheet_probe probe;
  run(s, probe);
  ASSERT_EQ(probe.repeat_count, 2);
  for (const std::vector<t_rect_piece>& sheet : probe.repeat_pieces) {
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0].rotated, sheet[0].part_index == 0 ? 1 : 0) << sheet[0].part_index;
  }
}

TEST(SheetOptimizer, IdenticalPartsFillRepeatSheets) {
  expect_identical_parts_fill_repeat_sheets(&run);
}

TEST(SheetOptimizer, MutationRateOutsideTheUnitRangeIsIgnored) {
  t_sheet_optimizer s;
  s.set_mutation_rate(1.5);
  EXPECT_DOUBLE_EQ(s.mutation_rate, 0.1);
  s.set_mutation_rate(0.3);
  EXPECT_DOUBLE_EQ(s.mutation_rate, 0.3);
  s.set_mutation_rate(-0.1);
  EXPECT_DOUBLE_EQ(s.mutation_rate, 0.3);
}

TEST(SheetOptimizer, NoFittingPartGivesOneWasteOverTheSheet) {
  t_sheet_optimizer s;
  load_sheet_parts(s, 100, 50, {{300, 300}, {0, 0}});
  t_sheet_probe probe;
  run(s, probe);
  EXPECT_EQ(probe.finished, 1);
  EXPECT_TRUE(probe.pieces.empty());
  EXPECT_EQ(probe.repeats, (std::vector<int32_t>{-1, -1}));
}

}  // namespace
