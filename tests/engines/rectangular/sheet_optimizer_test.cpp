// The sheet optimiser around the block search: cut length default, trims moved to the far
// edges and back, finished cuts and the count of identical repeat sheets.
#include <gtest/gtest.h>

#include <vector>

#include "engines/rectangular/sheet_optimizer.h"

namespace {

struct t_probe {
  t_sheet_optimizer* optimizer = nullptr;
  int finished = 0;
  int32_t limit_seen = 0;
  t_rect_trim trim_seen;
  std::vector<t_rect_piece> pieces;
  int32_t repeat_count = 0;
  std::vector<int32_t> repeats;

  static void on_finished(void* data) {
    t_probe* p = static_cast<t_probe*>(data);
    p->finished++;
    p->limit_seen = p->optimizer->parameters.maximal_cut_length;
    p->trim_seen = p->optimizer->sheet.trim;
    p->repeat_count = p->optimizer->repeat_count;
    p->pieces.clear();
    for (int32_t k = 0; k < p->optimizer->number_of_pieces(); k++) {
      t_rect_piece piece;
      EXPECT_TRUE(p->optimizer->get_piece(k, 0, piece));
      p->pieces.push_back(piece);
    }
    p->repeats.clear();
    for (int32_t i = 0; i < p->optimizer->part_count; i++) {
      p->repeats.push_back(p->optimizer->part_repeat(i));
    }
  }
};

void load(t_sheet_optimizer& s, int32_t length, int32_t width,
          const std::vector<std::pair<int32_t, int32_t>>& sizes) {
  s.set_sheet_length(length);
  s.set_sheet_width(width);
  s.set_number_of_parts(static_cast<int32_t>(sizes.size()));
  for (size_t i = 0; i < sizes.size(); i++) {
    s.set_part(static_cast<int32_t>(i), sizes[i].first, sizes[i].second, false,
               static_cast<int64_t>(i) + 10, 0, 1, false);
  }
}

void run(t_sheet_optimizer& s, t_probe& probe) {
  probe.optimizer = &s;
  s.set_callbacks(&probe, nullptr, &t_probe::on_finished);
  t_divisor_table divisors;
  s.start_engine_0(0, divisors);
}

TEST(SheetOptimizer, AnInactiveCutLimitBecomesTheLongerSidePlusKerf) {
  t_sheet_optimizer s;
  t_rect_technical_parameters p = s.parameters;
  p.cutter_thickness = 4;
  p.maximal_cut_length = 0;
  s.set_technical_parameters(p);
  load(s, 2000, 1000, {{300, 200}});
  t_probe probe;
  run(s, probe);
  EXPECT_EQ(probe.finished, 1);
  EXPECT_EQ(probe.limit_seen, 2004);
  EXPECT_EQ(s.maximal_cut_length_active, 0);
}

TEST(SheetOptimizer, ALoneTopTrimIsLaidAtTheBottomAndMirroredBack) {
  t_sheet_optimizer s;
  s.set_top_trim(10);
  load(s, 200, 100, {{200, 50}});
  t_probe probe;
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
  load(both, 200, 100, {{200, 50}});
  t_probe second;
  run(both, second);
  EXPECT_EQ(second.trim_seen.top_thick, 10);
  EXPECT_EQ(second.trim_seen.bottom_thick, 5);
  ASSERT_EQ(second.pieces.size(), 1u);
  EXPECT_GE(second.pieces[0].y1, 10);
  EXPECT_LE(second.pieces[0].y2, 95);
}

TEST(SheetOptimizer, IdenticalPartsFillRepeatSheets) {
  // Each sheet holds two of these parts.
  for (int32_t parts : {6, 5}) {
    SCOPED_TRACE(parts);
    t_sheet_optimizer s;
    load(s, 100, 50, std::vector<std::pair<int32_t, int32_t>>(parts, {50, 40}));
    t_probe probe;
    run(s, probe);
    ASSERT_EQ(probe.pieces.size(), 2u);
    EXPECT_EQ(probe.repeat_count, parts / 2);
    int32_t unassigned = 0;
    for (int32_t r : probe.repeats) unassigned += r == -1;
    EXPECT_EQ(unassigned, parts % 2);
  }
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
  load(s, 100, 50, {{300, 300}, {0, 0}});
  t_probe probe;
  run(s, probe);
  EXPECT_EQ(probe.finished, 1);
  EXPECT_TRUE(probe.pieces.empty());
  EXPECT_EQ(probe.repeats, (std::vector<int32_t>{-1, -1}));
}

}  // namespace
