// What the sheet optimiser tests see of a run: the probe its callbacks fill, the parts a
// test loads, and the repeat-sheet check every engine's run must pass.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engines/rectangular/sheet_optimizer.h"

struct t_sheet_probe {
  t_sheet_optimizer* optimizer = nullptr;
  int finished = 0;
  int progress = 0;
  int32_t engine_seen = -1;  // by the progress callback
  int32_t limit_seen = -1;
  t_rect_trim trim_seen;
  int32_t cut_count = -1;
  std::vector<t_rect_cut> cuts;
  std::vector<t_rect_piece> pieces;
  std::vector<t_rect_waste> wastes;
  std::vector<int32_t> repeats;  // by part
  int32_t repeat_count = 0;
  std::vector<std::vector<t_rect_piece>> repeat_pieces;  // by repeat, then piece

  static void on_progress(void* data) {
    t_sheet_probe* p = static_cast<t_sheet_probe*>(data);
    p->progress++;
    p->engine_seen = p->optimizer->get_result_engine();
  }
  static void on_finished(void* data) {
    t_sheet_probe* p = static_cast<t_sheet_probe*>(data);
    t_sheet_optimizer& s = *p->optimizer;
    p->finished++;
    p->limit_seen = s.parameters.maximal_cut_length;
    p->trim_seen = s.sheet.trim;
    p->cut_count = s.number_of_cuts();
    p->repeat_count = s.repeat_count;
    p->pieces.clear();
    for (int32_t k = 0; k < s.number_of_pieces(); k++) {
      t_rect_piece piece;
      EXPECT_TRUE(s.get_piece(k, 0, piece));
      p->pieces.push_back(piece);
    }
    p->wastes.assign(s.layout.wastes, s.layout.wastes + s.number_of_wastes());
    const t_working_layout& layout = s.get_statistics();
    p->cuts.assign(layout.cuts, layout.cuts + layout.num_cuts);
    p->repeat_pieces.assign(p->repeat_count, {});
    for (int32_t r = 0; r < p->repeat_count; r++) {
      for (int32_t k = 0; k < s.number_of_pieces(); k++) {
        t_rect_piece piece;
        EXPECT_TRUE(s.get_piece(k, r, piece));
        p->repeat_pieces[r].push_back(piece);
      }
    }
    p->repeats.clear();
    for (int32_t i = 0; i < s.part_count; i++) p->repeats.push_back(s.part_repeat(i));
  }
};

// Parts of the given sizes with user ids from 10, one of each, none of them grained.
inline void load_sheet_parts(t_sheet_optimizer& s, int32_t length, int32_t width,
                             const std::vector<std::pair<int32_t, int32_t>>& sizes,
                             bool may_turn = false) {
  s.set_sheet_length(length);
  s.set_sheet_width(width);
  s.set_number_of_parts(static_cast<int32_t>(sizes.size()));
  for (size_t i = 0; i < sizes.size(); i++) {
    s.set_part(static_cast<int32_t>(i), sizes[i].first, sizes[i].second, may_turn,
               static_cast<int64_t>(i) + 10, 0, 1, false);
  }
}

// A sheet holds two of the parts: the rest of them fill repeat sheets of the same layout,
// and an odd one out stays without a sheet.
template <typename Run>
void expect_identical_parts_fill_repeat_sheets(const Run& run) {
  for (int32_t parts : {6, 5}) {
    SCOPED_TRACE(parts);
    t_sheet_optimizer s;
    load_sheet_parts(s, 100, 50, std::vector<std::pair<int32_t, int32_t>>(parts, {50, 40}));
    t_sheet_probe probe;
    run(s, probe);
    ASSERT_EQ(probe.pieces.size(), 2u);
    EXPECT_EQ(probe.repeat_count, parts / 2);
    int32_t unassigned = 0;
    for (int32_t r : probe.repeats) unassigned += r == -1;
    EXPECT_EQ(unassigned, parts % 2);
  }
}
