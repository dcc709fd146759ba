// Profile placement: where single pieces go by the two profiles, how the profiles rise,
// the waste rectangles of a finished layout and the compaction of block layouts.
#include <gtest/gtest.h>

#include <vector>

#include "engines/rectangular/optimization_engine_0.h"
#include "engines/rectangular/optimization_engine_1.h"
#include "engines/rectangular/rect_random.h"
#include "tests/engines/rectangular/search_test_parts.h"

namespace {

// The maker is built with 100; the expectations read each part's user_id as 100 plus its index,
// 101 for part 1 and 104 for part 4.
const t_part_maker part{100};

// Keeps only the first count segments, the live part of a profile given by x_count or y_count.
std::vector<t_segment> segments(const std::vector<t_segment>& profile, int32_t count) {
  return std::vector<t_segment>(profile.begin(), profile.begin() + count);
}

// Each wanted row is {start, length, key}.
void expect_segments(const std::vector<t_segment>& got,
                     const std::vector<std::vector<int32_t>>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].start, want[i][0]);
    EXPECT_EQ(got[i].length, want[i][1]);
    EXPECT_EQ(got[i].key, want[i][2]);
  }
}

// An individual over the parts in table order, nothing turned, ready to decode.
t_profile_individual individual_for(const std::vector<t_rect_part>& parts,
                                    const t_rect_stock& working) {
  t_profile_individual ind;
  const int32_t n = static_cast<int32_t>(parts.size());
  ind.allocate_best(n, n);
  ind.length = working.length;
  ind.width = working.width;
  for (int32_t i = 0; i < n; i++) ind.order[i] = i;
  return ind;
}

void decode(t_profile_individual& ind, const std::vector<t_rect_part>& parts,
            const t_rect_stock& working, int32_t kerf) {
  t_optimization_engine_1::decode(ind, parts.data(), working, ind.pieces.data(), kerf);
}

struct t_corner {
  int32_t x1, y1, x2, y2;
};

// Also checks that length and width agree with the corners, as x2 - x1 and y2 - y1.
void expect_piece(const t_rect_piece& p, t_corner c) {
  EXPECT_EQ(p.x1, c.x1);
  EXPECT_EQ(p.y1, c.y1);
  EXPECT_EQ(p.x2, c.x2);
  EXPECT_EQ(p.y2, c.y2);
  EXPECT_EQ(p.length, c.x2 - c.x1);
  EXPECT_EQ(p.width, c.y2 - c.y1);
}

// A is 60 x 30, B 40 x 50 and C 30 x 20, and none of the three may turn.
std::vector<t_rect_part> worked_example_parts() {
  return {part(60, 30, false, 0), part(40, 50, false, 1), part(30, 20, false, 2)};
}

TEST(ProfilePlacement, WorkedExampleStepByStep) {
  const std::vector<t_rect_part> parts = worked_example_parts();
  const t_rect_stock working = sheet(100, 50);
  t_profiles profiles;
  profiles.start(100, 50, 3);
  t_profile_position at;

  ASSERT_TRUE(
      t_optimization_engine_1::find_profile_position(parts[0], profiles, working, 0, 0, at));
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 0);
  profiles.add_piece(0, 0, 60, 30, 100, 50, 0);
  expect_segments(segments(profiles.x_profile, profiles.x_count), {{0, 60, 30}, {60, 40, 0}});
  expect_segments(segments(profiles.y_profile, profiles.y_count), {{0, 30, 60}, {30, 20, 0}});

  // The first bottom segment would put B at y = 30, and 30 + 50 > 50.
  ASSERT_TRUE(
      t_optimization_engine_1::find_profile_position(parts[1], profiles, working, 0, 0, at));
  EXPECT_EQ(at.x, 60);
  EXPECT_EQ(at.y, 0);
  EXPECT_EQ(at.x_segment, 1);
  profiles.add_piece(60, 0, 100, 50, 100, 50, 0);
  expect_segments(segments(profiles.x_profile, profiles.x_count), {{0, 60, 30}, {60, 40, 50}});
  expect_segments(segments(profiles.y_profile, profiles.y_count), {{0, 50, 100}});

  // C, 30 x 20, lands on top of A at y 30 and still fits under 50. It is found on x segment 0,
  // with y_segment left at -1.
  ASSERT_TRUE(
      t_optimization_engine_1::find_profile_position(parts[2], profiles, working, 0, 0, at));
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 30);
  EXPECT_EQ(at.x_segment, 0);
  EXPECT_EQ(at.y_segment, -1);
}

// Covered area is 60 * 30 + 40 * 50 + 30 * 20 = 4400 of the 5000 sheet. The x profile ends as
// 0..30 at 50, 30..60 at 30 and 60..100 at 50, three segments. Decoding itself records no wastes;
// compute_wastes then finds the one gap between C and B, x 30..60 and y 30..50, of 30 * 20 = 600.
// A placed entry of 0 marks a placed part.
TEST(ProfilePlacement, WorkedExampleDecodesAndLeavesOneWaste) {
  const std::vector<t_rect_part> parts = worked_example_parts();
  const t_rect_stock working = sheet(100, 50);
  t_profile_individual ind = individual_for(parts, working);
  decode(ind, parts, working, 0);

  ASSERT_EQ(ind.number_of_pieces, 3);
  expect_piece(ind.pieces[0], {0, 0, 60, 30});
  expect_piece(ind.pieces[1], {60, 0, 100, 50});
  expect_piece(ind.pieces[2], {0, 30, 30, 50});
  EXPECT_EQ(ind.pieces[1].part_index, 1);
  EXPECT_EQ(ind.pieces[1].user_id, 101);
  EXPECT_EQ(ind.placed, (std::vector<int8_t>{0, 0, 0}));
  EXPECT_DOUBLE_EQ(ind.covered_area, 4400);
  EXPECT_EQ(ind.last_x, 100);
  EXPECT_EQ(ind.last_y, 50);
  EXPECT_EQ(ind.x_segments, 3);
  EXPECT_EQ(ind.y_segments, 1);
  EXPECT_EQ(ind.number_of_wastes, 0);
  EXPECT_EQ(ind.number_of_cuts, 0);

  ind.compute_wastes(working, 0);
  ASSERT_EQ(ind.number_of_wastes, 1);
  EXPECT_EQ(ind.wastes[0].x1, 30);
  EXPECT_EQ(ind.wastes[0].y1, 30);
  EXPECT_EQ(ind.wastes[0].x2, 60);
  EXPECT_EQ(ind.wastes[0].y2, 50);
  EXPECT_EQ(ind.wastes.size(), 1u);
  EXPECT_DOUBLE_EQ(ind.waste_area, 600);
  EXPECT_DOUBLE_EQ(ind.area_max1, 600);
}

// placed -1 marks B as left out, and C's x of 63 is A's end at 60 plus the kerf.
TEST(ProfilePlacement, WithAKerfPiecesKeepItBetweenThemButNotAtTheSheetEdge) {
  const std::vector<t_rect_part> parts = worked_example_parts();
  // 60 + 3 + 40 > 100: B finds no place beside A once a kerf parts them, and C takes
  // the room right of A.
  const t_rect_stock working = sheet(100, 50);
  t_profile_individual ind = individual_for(parts, working);
  decode(ind, parts, working, 3);
  ASSERT_EQ(ind.number_of_pieces, 2);
  expect_piece(ind.pieces[0], {0, 0, 60, 30});
  expect_piece(ind.pieces[1], {63, 0, 93, 20});
  EXPECT_EQ(ind.placed, (std::vector<int8_t>{0, -1, 0}));

  // Three units longer, B fits and ends on the sheet's edge without a kerf after it.
  const t_rect_stock longer = sheet(103, 50);
  t_profile_individual wide = individual_for(parts, longer);
  decode(wide, parts, longer, 3);
  ASSERT_GE(wide.number_of_pieces, 2);
  expect_piece(wide.pieces[0], {0, 0, 60, 30});
  expect_piece(wide.pieces[1], {63, 0, 103, 50});
}

// Two 50 x 30 halves fill the sheet's first 30 rows and leave one 100 x 20 waste beyond them. A
// part 120 long, longer than the sheet's 100 and not allowed to turn, places nothing, so the whole
// sheet is one waste. A kerf of 3 costs nothing when the part fills the sheet.
TEST(ProfilePlacement, SmallCases) {
  struct Case {
    const char* name;
    int32_t length, width, kerf;
    std::vector<t_rect_part> parts;
    std::vector<t_corner> pieces;
    int32_t wastes;
  };
  const Case cases[] = {
      {"one part of the whole area", 100, 50, 0, {part(100, 50, false, 0)}, {{0, 0, 100, 50}}, 0},
      {"the whole area with a kerf", 100, 50, 3, {part(100, 50, false, 0)}, {{0, 0, 100, 50}}, 0},
      {"two halves side by side",
       100,
       50,
       0,
       {part(50, 30, false, 0), part(50, 30, false, 1)},
       {{0, 0, 50, 30}, {50, 0, 100, 30}},
       1},
      {"nothing fits", 100, 50, 0, {part(120, 10, false, 0)}, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const t_rect_stock working = sheet(c.length, c.width);
    t_profile_individual ind = individual_for(c.parts, working);
    decode(ind, c.parts, working, c.kerf);
    ASSERT_EQ(ind.number_of_pieces, static_cast<int32_t>(c.pieces.size()));
    for (size_t i = 0; i < c.pieces.size(); i++) expect_piece(ind.pieces[i], c.pieces[i]);
    ind.compute_wastes(working, c.kerf);
    EXPECT_EQ(ind.number_of_wastes, c.wastes);
  }
}

// The fourth argument of find_profile_position is the orientation to start from, and a square part
// comes back in it. The oblong 60 x 20 comes back as 1, turned to 20 x 60 to fit the 30-wide area.
TEST(ProfilePlacement, OnlyAnOblongPartThatMayTurnIsTriedTurned) {
  // 60 x 20 fits the 30 x 70 area only turned.
  const t_rect_stock working = sheet(30, 70);
  t_profiles profiles;
  profiles.start(30, 70, 1);
  t_profile_position at;
  EXPECT_FALSE(t_optimization_engine_1::find_profile_position(part(60, 20, false, 0), profiles,
                                                              working, 0, 0, at));
  ASSERT_TRUE(t_optimization_engine_1::find_profile_position(part(60, 20, true, 0), profiles,
                                                             working, 0, 0, at));
  EXPECT_EQ(at.orientation, 1);

  // A square part keeps the orientation it starts from, either way.
  for (int32_t start : {0, 1}) {
    SCOPED_TRACE(start);
    ASSERT_TRUE(t_optimization_engine_1::find_profile_position(part(20, 20, true, 0), profiles,
                                                               working, start, 0, at));
    EXPECT_EQ(at.orientation, start);
  }

  // Decoding must turn this part to fit, so rotated[0] reads 1 and the piece lies 20 x 60.
  std::vector<t_rect_part> parts = {part(60, 20, true, 0)};
  parts[0].pre_rotated = 1;
  t_profile_individual ind = individual_for(parts, working);
  decode(ind, parts, working, 0);
  ASSERT_EQ(ind.number_of_pieces, 1);
  EXPECT_EQ(ind.rotated[0], 1);
  EXPECT_EQ(ind.pieces[0].length, 20);
  EXPECT_EQ(ind.pieces[0].width, 60);
  // Turned from an entry that was already turned: the piece lies as the caller's part.
  EXPECT_EQ(ind.pieces[0].rotated, 0);
}

// With no pieces, the whole 100 x 50 sheet is one waste of 5000 whatever the kerf. Around the 30 x
// 20 piece with kerf 2, the lower waste starts at 20 + 2 = 22 and the side waste at 30 + 2 = 32.
// The kerf strip x 30..32 therefore lies in neither waste.
TEST(ProfilePlacement, WastesOfAnEmptyLayoutAndAroundOnePiece) {
  const t_rect_stock working = sheet(100, 50);
  t_profile_individual empty;
  empty.allocate_best(0, 0);
  empty.compute_wastes(working, 4);
  ASSERT_EQ(empty.number_of_wastes, 1);
  EXPECT_EQ(empty.wastes[0].x1, 0);
  EXPECT_EQ(empty.wastes[0].y1, 0);
  EXPECT_EQ(empty.wastes[0].length, 100);
  EXPECT_EQ(empty.wastes[0].width, 50);
  EXPECT_DOUBLE_EQ(empty.waste_area, 5000);

  // One piece at the origin with a kerf: below it a waste of its width (the kerf under
  // the piece is lost), beside it one over the whole width; where they touch, the lower
  // one gives up a kerf.
  const std::vector<t_rect_part> parts = {part(30, 20, false, 0)};
  t_profile_individual ind = individual_for(parts, working);
  decode(ind, parts, working, 2);
  ind.compute_wastes(working, 2);
  ASSERT_EQ(ind.number_of_wastes, 2);
  EXPECT_EQ(ind.wastes[0].x1, 0);
  EXPECT_EQ(ind.wastes[0].y1, 22);
  EXPECT_EQ(ind.wastes[0].x2, 30);
  EXPECT_EQ(ind.wastes[0].y2, 50);
  EXPECT_EQ(ind.wastes[1].x1, 32);
  EXPECT_EQ(ind.wastes[1].y1, 0);
  EXPECT_EQ(ind.wastes[1].x2, 100);
  EXPECT_EQ(ind.wastes[1].y2, 50);
}

// The piece covers 0..30 by 0..20. With kerf 0 the point on its edge at x 30 is outside. Kerf 1
// grows the piece to -1..31, which takes in x 30 but leaves x 31 on the new edge, outside again.
TEST(ProfilePlacement, PointInPieceIsStrictlyInsideThePieceGrownByTheKerf) {
  const t_rect_stock working = sheet(100, 50);
  const std::vector<t_rect_part> parts = {part(30, 20, false, 0)};
  t_profile_individual ind = individual_for(parts, working);
  decode(ind, parts, working, 0);
  EXPECT_TRUE(ind.point_in_piece(15, 10, 0));
  EXPECT_FALSE(ind.point_in_piece(30, 10, 0));
  EXPECT_TRUE(ind.point_in_piece(30, 10, 1));
  EXPECT_FALSE(ind.point_in_piece(31, 10, 1));
}

// Swapping exchanges length and width, turns grain 1 into 2, keeps grain 0 and leaves the third
// part's grain at kRectNoGrain. Turning permission, pre_rotated, index and user_id carry over.
// transpose_rect exchanges x and y at both corners, so (1, 2)-(3, 7) becomes (2, 1)-(7, 3).
TEST(ProfilePlacement, SizesSwapAndRectanglesTranspose) {
  t_rect_part p = part(70, 20, true, 4);
  p.grain = 1;
  p.pre_rotated = 1;
  t_rect_part q = part(10, 30, false, 5);
  q.grain = 0;
  t_rect_part r = part(10, 40, false, 6);
  const std::vector<t_rect_part> in = {p, q, r};
  std::vector<t_rect_part> out(3);
  swap_part_sizes(in.data(), 3, out.data());
  EXPECT_EQ(out[0].length, 20);
  EXPECT_EQ(out[0].width, 70);
  EXPECT_EQ(out[0].grain, 2);
  EXPECT_EQ(out[0].pre_rotated, 1);
  EXPECT_EQ(out[0].allow_rotation, 1);
  EXPECT_EQ(out[0].index, 4);
  EXPECT_EQ(out[0].user_id, 104);
  EXPECT_EQ(out[1].grain, 0);
  EXPECT_EQ(out[2].grain, kRectNoGrain);

  int32_t x1 = 1, y1 = 2, x2 = 3, y2 = 7;
  transpose_rect(x1, y1, x2, y2);
  EXPECT_EQ(x1, 2);
  EXPECT_EQ(y1, 1);
  EXPECT_EQ(x2, 7);
  EXPECT_EQ(y2, 3);
}

// Builds a placed piece whose length and width come from its corners and whose user_id follows the
// part maker's 100 plus index.
t_rect_piece at(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t part_index) {
  t_rect_piece p;
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
  p.length = x2 - x1;
  p.width = y2 - y1;
  p.part_index = part_index;
  p.user_id = 100 + part_index;
  return p;
}

// Pieces in one row go by x and pieces in one column by y, the smaller first. The last case
// expects a at (50, 20) before b at the origin, although a lies further on along both axes.
TEST(ProfileCompaction, PieceOrder) {
  struct Case {
    const char* name;
    t_rect_piece a, b;
    int expected;
  };
  const Case cases[] = {
      {"same row, a left", at(0, 0, 10, 10, 0), at(20, 0, 30, 10, 1), -1},
      {"same row, a right", at(20, 0, 30, 10, 0), at(0, 0, 10, 10, 1), 1},
      {"same column, a below", at(0, 20, 10, 30, 0), at(0, 0, 10, 10, 1), 1},
      {"same column, a above", at(0, 0, 10, 10, 0), at(0, 20, 10, 30, 1), -1},
      {"apart both ways", at(50, 20, 60, 30, 0), at(0, 0, 10, 10, 1), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(compare_pieces_for_compaction(c.a, c.b), c.expected);
  }
}

// Marks the part of each given piece as placed (0) and orders the parts by index. Parts without a
// piece keep the placed value that allocate_best gave them.
t_block_individual block_layout(const std::vector<t_rect_piece>& pieces, int32_t n) {
  t_block_individual layout;
  layout.allocate_best(n, n);
  layout.number_of_pieces = static_cast<int32_t>(pieces.size());
  for (size_t i = 0; i < pieces.size(); i++) {
    layout.pieces[i] = pieces[i];
    layout.placed[pieces[i].part_index] = 0;
  }
  for (int32_t i = 0; i < n; i++) layout.order[i] = i;
  return layout;
}

// Piece 0 is 10 wide and piece 1 spans x 0..20. Tried at x 20, piece 0 just touches piece 1, which
// is clear with kerf 0. With kerf 2, x 21 leaves a gap of 1 and fails, while x 22 leaves a gap of
// 2 and passes, so a gap equal to the kerf is enough.
TEST(ProfileCompaction, LaterPiecesMustStayMoreThanAKerfAway) {
  const t_block_individual layout =
      block_layout({at(20, 0, 30, 10, 0), at(0, 0, 20, 10, 1), at(50, 30, 60, 40, 2)}, 3);
  // Piece 0 moved to the origin would lie on piece 1, which has not moved yet.
  EXPECT_FALSE(piece_clear_of_later_pieces(layout, 0, 0, 0, 0));
  EXPECT_TRUE(piece_clear_of_later_pieces(layout, 0, 20, 0, 0));
  EXPECT_FALSE(piece_clear_of_later_pieces(layout, 0, 21, 0, 2));
  EXPECT_TRUE(piece_clear_of_later_pieces(layout, 0, 22, 0, 2));
  // Earlier pieces do not count.
  EXPECT_TRUE(piece_clear_of_later_pieces(layout, 1, 20, 0, 0));
}

TEST(ProfileCompaction, ADroppedPieceLeavesItsPartUnplaced) {
  const std::vector<t_rect_part> parts = {part(10, 10, false, 0), part(20, 10, false, 1),
                                          part(10, 10, false, 2)};
  // Piece 0 can go only where piece 1 still lies, or no further left than it is, which
  // no profile offers: it is dropped, and its part with it.
  const t_block_individual layout =
      block_layout({at(20, 0, 30, 10, 0), at(0, 0, 20, 10, 1), at(40, 30, 50, 40, 2)}, 3);
  const t_rect_stock working = sheet(100, 50);
  t_profile_individual target;
  target.allocate_best(3, 3);
  target.length = 100;
  target.width = 50;
  t_optimization_engine_1::compact_layout(target, layout, parts.data(), working, 0);
  ASSERT_EQ(target.number_of_pieces, 2);
  expect_piece(target.pieces[0], {0, 0, 20, 10});
  EXPECT_EQ(target.pieces[0].part_index, 1);
  expect_piece(target.pieces[1], {20, 0, 30, 10});
  EXPECT_EQ(target.pieces[1].part_index, 2);
  EXPECT_EQ(target.placed, (std::vector<int8_t>{-1, 0, 0}));
  EXPECT_DOUBLE_EQ(target.covered_area, 300);
  EXPECT_EQ(target.last_x, 30);
  EXPECT_EQ(target.last_y, 10);
}

// With kerf 2, piece 0 fits at the origin: its end at 10 leaves exactly the kerf before piece 1 at
// 12, which then moves no further left. With kerf 3 that gap of 2 is too small, so piece 0 is
// dropped and piece 1 moves to the origin.
TEST(ProfileCompaction, APieceThatWouldComeWithinAKerfOfALaterPieceIsDropped) {
  const std::vector<t_rect_part> parts = {part(10, 10, false, 0), part(20, 10, false, 1)};
  // At the origin piece 0 would end 2 before piece 1, which has not moved yet.
  const t_block_individual layout = block_layout({at(40, 0, 50, 10, 0), at(12, 0, 32, 10, 1)}, 2);
  const t_rect_stock working = sheet(100, 50);
  struct Case {
    int32_t kerf;
    std::vector<t_corner> pieces;
    std::vector<int8_t> placed;
  };
  const Case cases[] = {
      {2, {{0, 0, 10, 10}, {12, 0, 32, 10}}, {0, 0}},
      {3, {{0, 0, 20, 10}}, {-1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kerf);
    t_profile_individual target;
    target.allocate_best(2, 2);
    target.length = 100;
    target.width = 50;
    t_optimization_engine_1::compact_layout(target, layout, parts.data(), working, c.kerf);
    ASSERT_EQ(target.number_of_pieces, static_cast<int32_t>(c.pieces.size()));
    for (size_t i = 0; i < c.pieces.size(); i++) expect_piece(target.pieces[i], c.pieces[i]);
    EXPECT_EQ(target.placed, c.placed);
  }
}

// Every piece on the sheet, none on another, and with a kerf between pieces that face
// each other.
void expect_sound(const t_rect_piece* pieces, int32_t count, const t_rect_stock& working,
                  int32_t kerf) {
  // The sheet bounds are checked without a kerf, since a piece may meet the edge. Two pieces must
  // stand at least a kerf apart along x or along y.
  for (int32_t a = 0; a < count; a++) {
    const t_rect_piece& p = pieces[a];
    EXPECT_GE(p.x1, 0);
    EXPECT_GE(p.y1, 0);
    EXPECT_LE(p.x2, working.length);
    EXPECT_LE(p.y2, working.width);
    for (int32_t b = a + 1; b < count; b++) {
      const t_rect_piece& q = pieces[b];
      const bool apart =
          p.x2 + kerf <= q.x1 || q.x2 + kerf <= p.x1 || p.y2 + kerf <= q.y1 || q.y2 + kerf <= p.y1;
      EXPECT_TRUE(apart) << "pieces " << a << " and " << b;
    }
  }
}

// Each waste must have a positive size that matches its corners, lie on the sheet, keep at least
// the kerf from every piece and overlap no other waste. The waste areas must add up to waste_area
// and, together with the covered area, stay within the sheet; they fill it exactly when there is
// no kerf.
void expect_wastes_clear(const t_profile_individual& ind, int32_t kerf) {
  double area = 0;
  for (int32_t w = 0; w < ind.number_of_wastes; w++) {
    const t_rect_waste& r = ind.wastes[w];
    EXPECT_GT(r.length, 0);
    EXPECT_GT(r.width, 0);
    EXPECT_EQ(r.x2 - r.x1, r.length);
    EXPECT_EQ(r.y2 - r.y1, r.width);
    EXPECT_GE(r.x1, 0);
    EXPECT_GE(r.y1, 0);
    EXPECT_LE(r.x2, ind.length);
    EXPECT_LE(r.y2, ind.width);
    area += static_cast<double>(r.length) * r.width;
    for (int32_t k = 0; k < ind.number_of_pieces; k++) {
      const t_rect_piece& p = ind.pieces[k];
      const bool apart =
          r.x2 <= p.x1 - kerf || p.x2 + kerf <= r.x1 || r.y2 <= p.y1 - kerf || p.y2 + kerf <= r.y1;
      EXPECT_TRUE(apart) << "waste " << w << " and piece " << k;
    }
    for (int32_t v = w + 1; v < ind.number_of_wastes; v++) {
      const t_rect_waste& s = ind.wastes[v];
      const bool apart = r.x2 <= s.x1 || s.x2 <= r.x1 || r.y2 <= s.y1 || s.y2 <= r.y1;
      EXPECT_TRUE(apart) << "wastes " << w << " and " << v;
    }
  }
  EXPECT_NEAR(area, ind.waste_area, 1e-6);
  EXPECT_LE(area + ind.covered_area, static_cast<double>(ind.length) * ind.width + 1e-6);
  if (kerf == 0) {
    // Without a kerf nothing is lost between pieces and wastes.
    EXPECT_NEAR(area + ind.covered_area, static_cast<double>(ind.length) * ind.width, 1e-6);
  }
}

TEST(ProfilePlacement, RandomDecodingsAreSound) {
  t_random random;
  random.seed(77);
  for (int trial = 0; trial < 400; trial++) {
    SCOPED_TRACE(trial);
    // A zero first draw leaves the trial without a kerf. Parts reach half the sheet plus 5 each
    // way, the swap loop shuffles the order, and only turnable parts get marked turned.
    const int32_t kerf = random.next_int(0, 1) * random.next_int(0, 6);
    const t_rect_stock working = sheet(random.next_int(50, 1200), random.next_int(50, 900));
    const int32_t n = random.next_int(1, 40);
    std::vector<t_rect_part> parts;
    for (int32_t i = 0; i < n; i++) {
      parts.push_back(part(random.next_int(5, working.length / 2 + 5),
                           random.next_int(5, working.width / 2 + 5), random.next_bool(), i));
    }
    t_profile_individual ind = individual_for(parts, working);
    for (int32_t i = 0; i < n; i++) {
      const int32_t j = random.next_int(0, n - 1);
      std::swap(ind.order[i], ind.order[j]);
      ind.rotated[i] = parts[i].allow_rotation && random.next_bool() ? 1 : 0;
    }
    decode(ind, parts, working, kerf);
    expect_sound(ind.pieces.data(), ind.number_of_pieces, working, kerf);
    int32_t placed = 0;
    double area = 0;
    // The count of 0 entries must equal number_of_pieces, and each piece's own part must read 0.
    for (int32_t i = 0; i < n; i++) placed += ind.placed[i] == 0;
    EXPECT_EQ(placed, ind.number_of_pieces);
    for (int32_t k = 0; k < ind.number_of_pieces; k++) {
      const t_rect_piece& p = ind.pieces[k];
      const t_rect_part& source = parts[p.part_index];
      EXPECT_EQ(ind.placed[p.part_index], 0);
      // A piece's size is its part's size, swapped when the piece is turned, and a piece is turned
      // only when its part allows it.
      EXPECT_EQ(p.length, p.rotated ? source.width : source.length);
      EXPECT_EQ(p.width, p.rotated ? source.length : source.width);
      EXPECT_TRUE(source.allow_rotation || !p.rotated);
      area += static_cast<double>(p.length) * p.width;
    }
    EXPECT_NEAR(area, ind.covered_area, 1e-6);
    // Each profile must stay within 5 * n + 1 segments for n parts, for example 201 for 40 parts.
    EXPECT_LE(ind.x_segments, 5 * n + 1);
    EXPECT_LE(ind.y_segments, 5 * n + 1);
    ind.compute_wastes(working, kerf);
    expect_wastes_clear(ind, kerf);
  }
}

// Engine 0 evolves a block layout on parts drawn from one to five sizes, so many parts repeat, and
// compact_layout then rebuilds it by profiles. Each compacted piece is matched to its part's block
// piece and must keep its size and end no further right. pieces_of_part checks that a part has a
// piece exactly when its placed entry reads 0.
TEST(ProfileCompaction, RandomBlockLayoutsCompactSoundlyAndNeverFurtherRight) {
  t_random random;
  random.seed(91);
  int32_t moved_left = 0;
  for (int trial = 0; trial < 60; trial++) {
    SCOPED_TRACE(trial);
    const int32_t kerf = random.next_int(0, 1) * random.next_int(0, 5);
    const t_rect_stock working = sheet(random.next_int(200, 1500), random.next_int(200, 900));
    const int32_t n = random.next_int(1, 30);
    const int32_t kinds = random.next_int(1, 5);
    std::vector<t_rect_part> kinds_list;
    for (int32_t k = 0; k < kinds; k++) {
      kinds_list.push_back(part(random.next_int(20, working.length / 3),
                                random.next_int(20, working.width / 3), random.next_bool(), 0));
    }
    std::vector<t_rect_part> parts;
    for (int32_t i = 0; i < n; i++) {
      t_rect_part p = kinds_list[random.next_int(0, kinds - 1)];
      p.index = i;
      p.user_id = 100 + i;
      parts.push_back(p);
    }
    t_optimization_engine_0 blocks;
    blocks.parameters.optimization_level = 2;
    blocks.parameters.cutter_thickness = kerf;
    blocks.parameters.maximal_cut_length = working.length + working.width;
    blocks.parameters.random_seed = trial;
    blocks.release_best = 0;
    t_working_layout scratch;
    scratch.num_parts = n;
    scratch.allocate();
    scratch.reset();
    t_divisor_table divisors;
    blocks.evolve(scratch, parts.data(), n, working, 0, n, divisors, t_rect_callback());

    t_profile_individual target;
    target.allocate_best(n, n);
    target.length = working.length;
    target.width = working.width;
    t_optimization_engine_1::compact_layout(target, blocks.best, parts.data(), working, kerf);
    expect_sound(target.pieces.data(), target.number_of_pieces, working, kerf);
    std::vector<int> pieces_of_part(n, 0);
    for (int32_t k = 0; k < target.number_of_pieces; k++) {
      const t_rect_piece& p = target.pieces[k];
      pieces_of_part[p.part_index]++;
      const t_rect_piece* before = nullptr;
      for (int32_t m = 0; m < blocks.best.number_of_pieces; m++) {
        // The last block piece of the same part is taken as the piece before compaction.
        if (blocks.best.pieces[m].part_index == p.part_index) before = &blocks.best.pieces[m];
      }
      ASSERT_NE(before, nullptr);
      EXPECT_LE(p.x2, before->x2);
      EXPECT_EQ(p.length, before->length);
      EXPECT_EQ(p.width, before->width);
      if (p.x1 < before->x1) moved_left++;
    }
    // Every part slot agrees with the pieces.
    for (int32_t i = 0; i < n; i++) {
      EXPECT_EQ(pieces_of_part[i], target.placed[i] == 0 ? 1 : 0) << "part " << i;
    }
    target.compute_wastes(working, kerf);
    expect_wastes_clear(target, kerf);
  }
  // Across the 60 trials at least one piece must start further left than it did, so a compaction
  // that moved nothing would fail.
  EXPECT_GT(moved_left, 0);
}

}  // namespace
