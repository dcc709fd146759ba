// The single-piece-strip decoder: an untouched rectangle takes a row (or column) of
// pieces, every other rectangle single pieces, and each piece is cut off by a cut of its
// own.
#include <gtest/gtest.h>

#include <vector>

#include "strip_test_support.h"

namespace {

TEST(SinglePieceStripDecoder, OneStageFillsRowsBelowEachOtherAndLeavesTheirRestsEmpty) {
  t_strip_decoding d(100, 50, 0, 1);
  d.add(8, 30, 10, false);
  d.prepare();
  d.decode(true);
  const std::vector<t_rect_piece> pieces = d.placed();
  ASSERT_EQ(pieces.size(), 8u);
  for (size_t k = 0; k < pieces.size(); k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(pieces[k].y1, static_cast<int32_t>(k / 3) * 10);
    EXPECT_EQ(pieces[k].x1, static_cast<int32_t>(k % 3) * 30);
  }
  // Each piece is cut off by a level-1 cut across its row, each row by a level-0 cut.
  int32_t piece_cuts = 0, row_cuts = 0;
  for (const t_rect_cut& c : d.made_cuts()) {
    if (c.level == 1) {
      EXPECT_TRUE(c.is_vertical());
      piece_cuts++;
    } else {
      EXPECT_EQ(c.level, 0);
      EXPECT_TRUE(c.is_horizontal());
      EXPECT_EQ(c.x1, 0);
      EXPECT_EQ(c.x2, 100);
      row_cuts++;
    }
  }
  EXPECT_EQ(piece_cuts, 8);
  EXPECT_EQ(row_cuts, 3);
}

TEST(SinglePieceStripDecoder, TwoStagesPutSinglePiecesIntoTheRestOfARow) {
  t_strip_decoding d(100, 50, 0, 2);
  d.add(3, 30, 10, false);
  d.add(1, 4, 6, false);
  d.add(1, 4, 7, false);
  d.add(1, 4, 5, false);
  d.prepare();
  d.decode(true);
  const std::vector<t_rect_piece> pieces = d.placed();
  ASSERT_EQ(pieces.size(), 6u);
  // The 10 x 10 rest of the first row takes the 4 x 6 and the 4 x 7 piece, each cut off
  // by a level-1 cut; the level-1 rectangles below them stay empty and the rest is too
  // narrow, so the 4 x 5 piece goes below the row.
  EXPECT_EQ(pieces[3].x1, 90);
  EXPECT_EQ(pieces[3].y1, 0);
  EXPECT_EQ(pieces[4].x1, 94);
  EXPECT_EQ(pieces[4].y1, 0);
  EXPECT_EQ(pieces[5].x1, 0);
  EXPECT_EQ(pieces[5].y1, 10);
  int32_t found = 0;
  for (const t_rect_cut& c : d.made_cuts()) {
    if (c.is_vertical() && (c.x1 == 94 || c.x1 == 98) && c.y2 == 10) {
      EXPECT_EQ(c.level, 1);
      EXPECT_EQ(c.y1, 0);
      found++;
    }
  }
  EXPECT_EQ(found, 2);
}

TEST(SinglePieceStripDecoder, FirstDirectionTwoPlacesRowsLikeZero) {
  std::vector<t_rect_piece> pieces[2];
  std::vector<t_rect_cut> cuts[2];
  const uint8_t directions[2] = {0, 2};
  for (int run = 0; run < 2; run++) {
    t_strip_decoding d(1000, 700, 4, 3);
    d.parameters.first_direction_multi_stages = directions[run];
    d.add(7, 230, 180, true);
    d.add(9, 90, 60, false);
    d.prepare();
    d.decode(true);
    pieces[run] = d.placed();
    cuts[run] = d.made_cuts();
  }
  ASSERT_EQ(pieces[0].size(), pieces[1].size());
  for (size_t k = 0; k < pieces[0].size(); k++) {
    EXPECT_EQ(pieces[0][k].x1, pieces[1][k].x1);
    EXPECT_EQ(pieces[0][k].y1, pieces[1][k].y1);
  }
  ASSERT_EQ(cuts[0].size(), cuts[1].size());
  for (size_t k = 0; k < cuts[0].size(); k++) {
    EXPECT_EQ(cuts[0][k].x1, cuts[1][k].x1);
    EXPECT_EQ(cuts[0][k].y1, cuts[1][k].y1);
    EXPECT_EQ(cuts[0][k].level, cuts[1][k].level);
  }
}

TEST(SinglePieceStripDecoder, ARowEndingAtTheRectangleEdgeHasNoCutAfterItsLastPiece) {
  struct Case {
    const char* name;
    int32_t sheet_length;
    int32_t piece_cuts;
    int32_t last_cut_thickness;
  };
  const Case cases[] = {
      {"row ends at the edge", 88, 2, 2},
      {"row leaves 1 beside it", 89, 3, 1},
      {"row leaves 5 beside it", 93, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_strip_decoding d(c.sheet_length, 50, 2, 2);
    d.add(3, 28, 10, false);
    d.prepare();
    d.decode(true);
    ASSERT_EQ(d.individual.number_of_pieces, 3);
    std::vector<t_rect_cut> piece_cuts;
    for (const t_rect_cut& cut : d.made_cuts()) {
      if (cut.is_vertical()) piece_cuts.push_back(cut);
    }
    ASSERT_EQ(static_cast<int32_t>(piece_cuts.size()), c.piece_cuts);
    EXPECT_EQ(piece_cuts.back().thickness, c.last_cut_thickness);
  }
}

TEST(SinglePieceStripDecoder, LeavesTheExtentsAtZero) {
  for (uint8_t direction : {0, 1, 2}) {
    SCOPED_TRACE(static_cast<int>(direction));
    t_strip_decoding d(1000, 700, 4, 3);
    d.parameters.first_direction_multi_stages = direction;
    d.add(7, 230, 180, true);
    d.add(9, 90, 60, false);
    d.prepare();
    d.decode(true);
    EXPECT_GT(d.individual.number_of_pieces, 0);
    EXPECT_EQ(d.individual.last_x, 0);
    EXPECT_EQ(d.individual.last_y, 0);
  }
}

TEST(SinglePieceStripDecoder, ColumnsMirrorRowsForAVerticalFirstDirection) {
  t_strip_decoding d(50, 100, 0, 1);
  d.parameters.first_direction_multi_stages = 1;
  d.add(8, 10, 30, false);
  d.prepare();
  d.decode(true);
  const std::vector<t_rect_piece> pieces = d.placed();
  ASSERT_EQ(pieces.size(), 8u);
  for (size_t k = 0; k < pieces.size(); k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(pieces[k].x1, static_cast<int32_t>(k / 3) * 10);
    EXPECT_EQ(pieces[k].y1, static_cast<int32_t>(k % 3) * 30);
  }
}

}  // namespace
