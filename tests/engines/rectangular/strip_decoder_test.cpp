// The strip decoder: blocks of identical pieces laid best-fit into free rectangles, each
// opening a strip whose direction alternates with the cutting stage.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "strip_test_support.h"

namespace {

struct t_cut_row {
  int32_t x1, y1, x2, y2, thickness, level;
};

std::string describe(const t_rect_cut& c) {
  std::ostringstream s;
  s << "(" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ") t" << c.thickness << " L"
    << c.level;
  return s.str();
}

void expect_cuts(const std::vector<t_rect_cut>& cuts, const std::vector<t_cut_row>& rows) {
  ASSERT_EQ(cuts.size(), rows.size());
  for (size_t k = 0; k < rows.size(); k++) {
    SCOPED_TRACE("cut " + std::to_string(k) + " " + describe(cuts[k]));
    EXPECT_EQ(cuts[k].x1, rows[k].x1);
    EXPECT_EQ(cuts[k].y1, rows[k].y1);
    EXPECT_EQ(cuts[k].x2, rows[k].x2);
    EXPECT_EQ(cuts[k].y2, rows[k].y2);
    EXPECT_EQ(cuts[k].thickness, rows[k].thickness);
    EXPECT_EQ(cuts[k].level, rows[k].level);
  }
}

TEST(StripDecoder, SixPartsMakeOneBlockWithItsStripAndEndCuts) {
  t_strip_decoding d(100, 50, 0, 2);
  d.parameters.maximal_cut_length = 100;
  d.add(6, 30, 20, false);
  d.prepare();
  d.decode();

  const std::vector<t_rect_piece> pieces = d.placed();
  ASSERT_EQ(pieces.size(), 6u);
  // Column by column, rows inside: order positions 0, 1 in the first column.
  const int32_t at[6][2] = {{0, 0}, {0, 20}, {30, 0}, {30, 20}, {60, 0}, {60, 20}};
  for (int k = 0; k < 6; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(pieces[k].x1, at[k][0]);
    EXPECT_EQ(pieces[k].y1, at[k][1]);
    EXPECT_EQ(pieces[k].x2, at[k][0] + 30);
    EXPECT_EQ(pieces[k].y2, at[k][1] + 20);
    EXPECT_EQ(pieces[k].part_index, k);
    EXPECT_EQ(pieces[k].user_id, 1000 + k);
    EXPECT_EQ(pieces[k].rotated, 0);
    EXPECT_EQ(d.individual.placed[k], 0);
  }
  expect_cuts(d.made_cuts(), {{0, 20, 30, 20, 0, 2},
                              {30, 0, 30, 40, 0, 1},
                              {30, 20, 60, 20, 0, 2},
                              {60, 0, 60, 40, 0, 1},
                              {60, 20, 90, 20, 0, 2},
                              {0, 40, 100, 40, 0, 0},
                              {90, 0, 90, 40, 0, 1}});
  const std::vector<t_rect_waste> wastes = d.live_wastes();
  ASSERT_EQ(wastes.size(), 2u);
  EXPECT_EQ(wastes[0].x1, 90);
  EXPECT_EQ(wastes[0].y1, 0);
  EXPECT_EQ(wastes[0].x2, 100);
  EXPECT_EQ(wastes[0].y2, 40);
  EXPECT_EQ(wastes[0].aux_value, 1);
  EXPECT_EQ(wastes[0].aux_flag, 1);
  EXPECT_EQ(wastes[1].x1, 0);
  EXPECT_EQ(wastes[1].y1, 40);
  EXPECT_EQ(wastes[1].x2, 100);
  EXPECT_EQ(wastes[1].y2, 50);
  EXPECT_EQ(wastes[1].aux_value, 0);
  EXPECT_EQ(wastes[1].aux_flag, 1);
  EXPECT_DOUBLE_EQ(d.individual.covered_area, 3600);
  EXPECT_DOUBLE_EQ(d.individual.waste_area, 1400);
  EXPECT_DOUBLE_EQ(d.individual.area_max1, 1000);
  EXPECT_DOUBLE_EQ(d.individual.area_max2, 400);
  EXPECT_EQ(d.individual.last_x, 100);
  EXPECT_EQ(d.individual.last_y, 40);
}

TEST(StripDecoder, TheCutLengthLimitBindsTheStripAcrossTheRectangle) {
  struct Case {
    const char* name;
    int32_t limit;
    uint8_t first_direction;
    int32_t placed;
  };
  const Case cases[] = {
      {"inactive limit", 1 << 30, 0, 6},
      {"sheet wider than the limit, horizontal strips", 60, 0, 0},
      {"the same limit, vertical strips over a sheet as high as the limit", 50, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_strip_decoding d(100, 50, 0, 3);
    d.parameters.maximal_cut_length = c.limit;
    d.parameters.first_direction_multi_stages = c.first_direction;
    d.add(6, 30, 20, false);
    d.prepare();
    d.decode();
    EXPECT_EQ(d.individual.number_of_pieces, c.placed);
  }
}

TEST(StripDecoder, OneStageTakesSingleRowsOrColumnsInLevelZeroRectanglesOnly) {
  struct Case {
    const char* name;
    uint8_t first_direction;
  };
  for (const Case& c : {Case{"horizontal", 0}, Case{"vertical", 1}}) {
    SCOPED_TRACE(c.name);
    t_strip_decoding d(100, 100, 0, 1);
    d.parameters.first_direction_multi_stages = c.first_direction;
    d.add(10, 30, 30, false);
    d.prepare();
    d.decode();
    // Rows of three 30 x 30 pieces along the strip, one strip below (or beside) the
    // other; the 10-wide rests of the strips stay empty.
    ASSERT_EQ(d.individual.number_of_pieces, 9);
    for (const t_rect_piece& p : d.placed()) {
      const int32_t along = c.first_direction == 0 ? p.x1 : p.y1;
      const int32_t across = c.first_direction == 0 ? p.y1 : p.x1;
      EXPECT_LT(along, 90);
      EXPECT_EQ(across % 30, 0);
    }
    for (const t_rect_cut& cut : d.made_cuts()) {
      if (cut.level == 0) {
        EXPECT_EQ(c.first_direction == 0, cut.is_horizontal()) << describe(cut);
      }
    }
  }
}

TEST(StripDecoder, TwoStagesTakeOneBlockOfRowsThenSingleRows) {
  t_strip_decoding d(100, 50, 0, 2);
  d.add(3, 30, 20, false);
  d.add(6, 10, 10, false);
  d.prepare();
  d.decode();
  const std::vector<t_rect_piece> pieces = d.placed();
  ASSERT_EQ(pieces.size(), 9u);
  // Three 30 x 20 pieces make one row; the 10 x 10 pieces then go first into the
  // smallest rectangle, the 10-wide rest of that row (one column of two), and the rest
  // into one row below the strip: every rectangle after the first is at its last stage.
  EXPECT_EQ(pieces[3].x1, 90);
  EXPECT_EQ(pieces[3].y1, 0);
  EXPECT_EQ(pieces[4].x1, 90);
  EXPECT_EQ(pieces[4].y1, 10);
  for (int k = 5; k < 9; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(pieces[k].y1, 20);
    EXPECT_EQ(pieces[k].x1, (k - 5) * 10);
  }
  for (const t_rect_waste& w : d.live_wastes()) EXPECT_EQ(w.aux_flag, 1);
}

TEST(StripDecoder, TheUntouchedSheetTakesSeveralRowsWithTwoStages) {
  t_strip_decoding d(100, 60, 0, 2);
  d.add(9, 30, 20, false);
  d.prepare();
  d.decode();
  ASSERT_EQ(d.individual.number_of_pieces, 9);
  int32_t rows_seen[3] = {0, 0, 0};
  for (const t_rect_piece& p : d.placed()) rows_seen[p.y1 / 20]++;
  EXPECT_EQ(rows_seen[0], 3);
  EXPECT_EQ(rows_seen[1], 3);
  EXPECT_EQ(rows_seen[2], 3);
}

TEST(StripDecoder, ThreeStagesTakeRowsAtLevelZeroAndSingleColumnsAtLevelOne) {
  t_strip_decoding d(100, 50, 0, 3);
  d.add(6, 30, 20, false);
  d.add(4, 10, 10, false);
  d.prepare();
  d.decode();
  const std::vector<t_rect_piece> pieces = d.placed();
  ASSERT_EQ(pieces.size(), 10u);
  EXPECT_EQ(pieces[5].x1, 60);
  EXPECT_EQ(pieces[5].y1, 20);
  // The level-1 rest of the strip, 10 x 40, takes one column of four.
  for (int k = 6; k < 10; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(pieces[k].x1, 90);
    EXPECT_EQ(pieces[k].y1, (k - 6) * 10);
  }
  // Level-0 cuts run along x, level 1 along y, level 2 along x again.
  for (const t_rect_cut& c : d.made_cuts()) {
    EXPECT_EQ(c.level % 2 == 0, c.is_horizontal()) << describe(c);
  }
}

TEST(StripDecoder, EndAndStripCutsAreAsThickAsTheGapTheyCut) {
  struct Case {
    const char* name;
    int32_t length, width;
    int32_t end_cuts;       // vertical cuts at x = length
    int32_t end_thickness;  // of that cut and of the strip cut at y = width
  };
  const Case cases[] = {
      {"block ends at the rectangle's edges", 100, 50, 0, 0},
      {"gap of 2 below a kerf of 3", 98, 48, 1, 2},
      {"gap of one kerf", 97, 47, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_strip_decoding d(100, 50, 3, 2);
    d.add(1, c.length, c.width, false);
    d.prepare();
    d.decode();
    ASSERT_EQ(d.individual.number_of_pieces, 1);
    int32_t end_cuts = 0, strip_cuts = 0;
    for (const t_rect_cut& cut : d.made_cuts()) {
      if (cut.is_vertical() && cut.x1 == c.length) {
        end_cuts++;
        EXPECT_EQ(cut.thickness, c.end_thickness);
        EXPECT_EQ(cut.level, 1);
      }
      if (cut.is_horizontal() && cut.y1 == c.width) {
        strip_cuts++;
        EXPECT_EQ(cut.thickness, c.end_thickness);
        EXPECT_EQ(cut.level, 0);
      }
    }
    EXPECT_EQ(end_cuts, c.end_cuts);
    EXPECT_EQ(strip_cuts, c.end_cuts);
    EXPECT_EQ(d.individual.number_of_cuts, 2 * c.end_cuts);
  }
}

TEST(StripDecoder, TrimMarginsTakeTheLargerOfTrimAndKerfWithBreak) {
  struct Case {
    const char* name;
    int32_t left_trim, top_trim;
    int32_t start_x, start_y;
  };
  const Case cases[] = {
      {"no trims", 0, 0, 0, 0},
      {"left trim wider than kerf and break", 10, 0, 10, 0},
      {"left trim narrower than kerf and break", 5, 0, 7, 0},
      {"top trim narrower than kerf and break", 0, 2, 0, 3 + 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_strip_decoding d(100, 50, 3, 2);
    d.parameters.minimal_break_length_2d = 4;
    d.parameters.minimal_break_width = 6;
    d.sheet.trim.left_thick = c.left_trim;
    d.sheet.trim.top_thick = c.top_trim;
    d.add(1, 30, 20, false);
    d.prepare();
    d.decode();
    ASSERT_EQ(d.individual.number_of_pieces, 1);
    EXPECT_EQ(d.pieces[0].x1, c.start_x);
    EXPECT_EQ(d.pieces[0].y1, c.start_y);
    int32_t margin_cuts = 0;
    for (const t_rect_cut& cut : d.made_cuts()) {
      if (c.start_x > 0 && cut.is_vertical() && cut.x1 == c.start_x - 3) {
        margin_cuts++;
        EXPECT_EQ(cut.level, 1);
      }
      if (c.start_y > 0 && cut.is_horizontal() && cut.y1 == c.start_y - 3) {
        margin_cuts++;
        EXPECT_EQ(cut.level, 2);
      }
    }
    EXPECT_EQ(margin_cuts, (c.start_x > 0) + (c.start_y > 0));
    int32_t margins = 0;
    for (int32_t i = 0; i < d.individual.number_of_wastes; i++) {
      const t_rect_waste& w = d.wastes[i];
      if ((c.start_x > 0 && w.x1 == 0 && w.x2 == c.start_x - 3) ||
          (c.start_y > 0 && w.y1 == 0 && w.y2 == c.start_y - 3)) {
        margins++;
      }
    }
    EXPECT_EQ(margins, (c.start_x > 0) + (c.start_y > 0));
  }
}

TEST(StripDecoder, FirstDirectionTwoCutsLikeZero) {
  std::vector<t_rect_cut> cuts[2];
  std::vector<t_rect_piece> pieces[2];
  const uint8_t directions[2] = {0, 2};
  for (int run = 0; run < 2; run++) {
    t_strip_decoding d(1000, 700, 4, 3);
    d.parameters.first_direction_multi_stages = directions[run];
    d.add(7, 230, 180, true);
    d.add(5, 120, 300, true);
    d.add(9, 90, 60, false);
    d.prepare();
    d.decode();
    cuts[run] = d.made_cuts();
    pieces[run] = d.placed();
  }
  ASSERT_EQ(cuts[0].size(), cuts[1].size());
  for (size_t k = 0; k < cuts[0].size(); k++) {
    EXPECT_EQ(describe(cuts[0][k]), describe(cuts[1][k]));
  }
  ASSERT_EQ(pieces[0].size(), pieces[1].size());
  for (size_t k = 0; k < pieces[0].size(); k++) {
    EXPECT_EQ(pieces[0][k].x1, pieces[1][k].x1);
    EXPECT_EQ(pieces[0][k].y1, pieces[1][k].y1);
  }
}

TEST(StripDecoder, APartIsTurnedOnlyWhenItsWholeRunMayTurnAndItIsNotSquare) {
  struct Case {
    const char* name;
    bool second_may_turn;
    int32_t placed;
  };
  // A 50 x 20 part fits the 20 x 50 sheet only turned.
  const Case cases[] = {
      {"the next equal part may not turn", false, 0},
      {"both may turn", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_strip_decoding d(20, 100, 0, 3);
    d.add(1, 50, 20, true);
    d.add(1, 50, 20, c.second_may_turn);
    d.prepare();
    d.decode();
    EXPECT_EQ(d.individual.number_of_pieces, c.placed);
    for (const t_rect_piece& p : d.placed()) EXPECT_EQ(p.rotated, 1);
  }
  // A square part keeps its flag even in a twin, which tries every turned block.
  t_strip_decoding d(100, 100, 0, 3);
  d.add(5, 30, 30, true);
  d.prepare();
  d.individual.twin = 1;
  d.decode();
  EXPECT_EQ(d.individual.number_of_pieces, 5);
  for (const t_rect_piece& p : d.placed()) EXPECT_EQ(p.rotated, 0);
  for (int32_t i = 0; i < 5; i++) EXPECT_EQ(d.individual.rotated[i], 0);
}

TEST(StripDecoder, PartsAfterALargeBlockStillTakeSmallerBlocks) {
  t_strip_decoding d(100, 50, 0, 3);
  d.add(6, 30, 20, false);
  d.add(1, 8, 8, false);
  d.add(1, 9, 9, false);
  d.prepare();
  d.decode();
  EXPECT_EQ(d.individual.number_of_pieces, 8);
}

TEST(StripDecoder, APieceInsideTheRightTrimIsRefused) {
  // As the counts go (from the sheet's origin), the second part would fit at x 500 to
  // 997; the fit test keeps it out of the 20 wide right trim.
  t_strip_decoding d(1000, 500, 4, 2);
  d.parameters.first_direction_multi_stages = 1;
  d.sheet.trim.right_thick = 20;
  d.add(1, 496, 500, false);
  d.add(1, 497, 100, false);
  d.prepare();
  d.decode();
  ASSERT_EQ(d.individual.number_of_pieces, 1);
  EXPECT_EQ(d.pieces[0].x1, 0);
  EXPECT_EQ(d.pieces[0].x2, 496);
  EXPECT_EQ(d.individual.placed[1], kStripNotPlaced);
}

TEST(StripDecoder, BlockCountsOnAHugeSheetDoNotWrap) {
  // 2e9 / 1 squared is far beyond 32 bits; the counts are taken in 64 bits and capped by
  // the run before they narrow.
  t_strip_decoding d(2000000000, 2000000000, 0, 3);
  d.parameters.maximal_cut_length = 2147483647;
  d.add(3, 1, 1, false);
  d.prepare();
  d.decode();
  EXPECT_EQ(d.individual.number_of_pieces, 3);
  EXPECT_DOUBLE_EQ(d.individual.covered_area, 3);
}

TEST(StripDecoder, APartWithoutExtentIsNeverPlaced) {
  t_strip_decoding d(100, 50, 0, 2);
  d.add(1, 0, 20, false);
  d.add(1, 30, 20, false);
  d.prepare();
  // The sheet optimiser never offers such a part; the decoder insists on it where
  // assertions are on and skips the part where they are off.
  EXPECT_DEBUG_DEATH(
      {
        d.decode();
        EXPECT_EQ(d.individual.number_of_pieces, 1);
        EXPECT_EQ(d.individual.placed[0], kStripNotPlaced);
      },
      "");
}

}  // namespace
