// The fit test of a piece in a free rectangle, the choice of the parts a sheet can take
// with its piece estimate, and the small geometric tests beside them.
#include <gtest/gtest.h>

#include <vector>

#include "engines/rectangular/sheet_part_selection.h"

namespace {

t_rect_stock sheet(int32_t length, int32_t width, t_rect_trim trim = t_rect_trim()) {
  t_rect_stock s;
  s.length = length;
  s.width = width;
  s.trim = trim;
  return s;
}

t_int_rect rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  t_int_rect r;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.length = x2 - x1;
  r.width = y2 - y1;
  return r;
}

t_rect_technical_parameters parameters(int32_t kerf, int32_t breaks) {
  t_rect_technical_parameters p;
  p.cutter_thickness = kerf;
  p.minimal_break_width = breaks;
  p.minimal_break_length_2d = breaks;
  return p;
}

t_rect_part part(int32_t length, int32_t width, uint8_t allow_rotation, int32_t index) {
  t_rect_part p;
  p.length = length;
  p.width = width;
  p.allow_rotation = allow_rotation;
  p.index = index;
  p.user_id = 100 + index;
  p.fitting_stock_count = 3;
  return p;
}

struct t_selection {
  std::vector<t_rect_part> chosen;
  int32_t count = -1;
  int32_t estimate = -1;
};

t_selection select(const std::vector<t_rect_part>& parts, const t_rect_stock& s,
                   const t_rect_technical_parameters& p) {
  t_selection out;
  out.chosen.resize(parts.size());
  select_sheet_parts(parts.data(), static_cast<int32_t>(parts.size()),
                     rect(0, 0, s.length, s.width), out.chosen.data(), out.count, out.estimate, s,
                     p);
  return out;
}

}  // namespace

TEST(PieceFitsInWaste, LeavesAKerfAndABreakOrLessThanOneKerf) {
  struct Case {
    const char* name;
    int32_t length;
    t_rect_trim trim;
    bool fits;
  };
  const Case cases[] = {
      {"990: leftover 10 is below 14 and not below 4", 990, t_rect_trim(), false},
      {"986: leftover 14", 986, t_rect_trim(), true},
      {"997: leftover 3, below one kerf", 997, t_rect_trim(), true},
      {"1000: no leftover", 1000, t_rect_trim(), true},
      {"1001: longer than the rectangle", 1001, t_rect_trim(), false},
      {"997 would end inside a right trim of 20", 997, t_rect_trim(0, 0, 0, 20), false},
      {"1000 would cover a right trim of 20", 1000, t_rect_trim(0, 0, 0, 20), false},
      {"980 leaves the right trim of 20", 980, t_rect_trim(0, 0, 0, 20), true},
      {"981 reaches into the right trim", 981, t_rect_trim(0, 0, 0, 20), false},
      {"a right trim of 2 leaves room for a rest below one kerf", 997, t_rect_trim(0, 0, 0, 2),
       true},
      {"a rest below one kerf may not cover a right trim of 2", 999, t_rect_trim(0, 0, 0, 2),
       false},
      {"a left trim of 20 shortens the usable length", 986, t_rect_trim(0, 20, 0, 0), false},
      {"966 leaves 14 after a left trim of 20", 966, t_rect_trim(0, 20, 0, 0), true},
  };
  const t_rect_technical_parameters p = parameters(4, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const t_rect_stock s = sheet(1000, 500, c.trim);
    EXPECT_EQ(piece_fits_in_waste(c.length, 100, rect(0, 0, 1000, 500), 0, s, p), c.fits);
    // Turned, the same size runs along y of a sheet turned with it.
    const t_rect_stock turned = sheet(
        500, 1000,
        t_rect_trim(c.trim.left_thick, c.trim.top_thick, c.trim.right_thick, c.trim.bottom_thick));
    EXPECT_EQ(piece_fits_in_waste(c.length, 100, rect(0, 0, 500, 1000), 0, turned, p) ||
                  piece_fits_in_waste(100, c.length, rect(0, 0, 500, 1000), 0, turned, p),
              c.fits);
    EXPECT_EQ(piece_fits_in_waste(100, c.length, rect(0, 0, 1000, 500), 1, s, p), c.fits);
  }
}

TEST(PieceFitsInWaste, TrimsCountOnlyAtTheSheetEdges) {
  const t_rect_technical_parameters p = parameters(4, 10);
  const t_rect_stock s = sheet(1000, 500, t_rect_trim(100, 0, 0, 0));
  // 450 wide below the top edge: the top trim does not apply.
  EXPECT_TRUE(piece_fits_in_waste(200, 400, rect(0, 50, 1000, 500), 0, s, p));
  // 450 wide at the top edge: the top trim of 100 leaves 350.
  EXPECT_FALSE(piece_fits_in_waste(200, 400, rect(0, 0, 1000, 450), 0, s, p));
  // A rectangle that does not reach the right edge ignores a right trim.
  const t_rect_stock right = sheet(1000, 500, t_rect_trim(0, 0, 0, 20));
  EXPECT_TRUE(piece_fits_in_waste(597, 100, rect(0, 0, 600, 500), 0, right, p));
}

TEST(PieceFitsInWaste, TheSecondFitTestTakesItsEdgeRequirementsApart) {
  const t_int_rect whole = rect(0, 0, 1000, 500);
  // Without trims or a top requirement it decides like the first test.
  for (int32_t length : {986, 990, 997, 1000}) {
    SCOPED_TRACE(length);
    EXPECT_EQ(fits_with_breaks(length, 100, 0, whole, 1000, 500, 0, 0, 0, 0, 10, 10, 4),
              piece_fits_in_waste(length, 100, whole, 0, sheet(1000, 500), parameters(4, 10)));
  }
  // A left trim of 2 still asks for a kerf and a break before the piece.
  EXPECT_TRUE(fits_with_breaks(972, 100, 0, whole, 1000, 500, 0, 2, 0, 0, 10, 10, 4));
  EXPECT_FALSE(fits_with_breaks(973, 100, 0, whole, 1000, 500, 0, 2, 0, 0, 10, 10, 4));
  // A top requirement applies only at y = 0; turned, the width runs along x.
  EXPECT_FALSE(fits_with_breaks(200, 440, 0, whole, 1000, 500, 50, 0, 0, 0, 10, 10, 4));
  EXPECT_TRUE(
      fits_with_breaks(450, 200, 1, rect(0, 0, 1000, 500), 1000, 500, 36, 0, 0, 0, 10, 10, 4));
  EXPECT_TRUE(
      fits_with_breaks(200, 400, 0, rect(0, 50, 1000, 500), 1000, 500, 80, 0, 0, 0, 10, 10, 4));
  // The far trims as in the first test.
  EXPECT_FALSE(fits_with_breaks(997, 100, 0, whole, 1000, 500, 0, 0, 0, 20, 10, 10, 4));
  EXPECT_FALSE(fits_with_breaks(100, 481, 0, whole, 1000, 500, 0, 0, 20, 0, 10, 10, 4));
}

TEST(SelectSheetParts, TakesAsManyOfEachRunAsTheAreaHolds) {
  std::vector<t_rect_part> parts;
  for (int32_t i = 0; i < 10; i++) parts.push_back(part(300, 300, 1, i));
  const t_selection out = select(parts, sheet(1000, 500), parameters(0, 0));
  EXPECT_EQ(out.count, 5);
  EXPECT_EQ(out.estimate, 6);
  for (int32_t k = 0; k < 5; k++) {
    EXPECT_EQ(out.chosen[k].index, k);
    EXPECT_EQ(out.chosen[k].user_id, 100 + k);
    EXPECT_EQ(out.chosen[k].fitting_stock_count, 3);
    EXPECT_EQ(out.chosen[k].pre_rotated, 0);
  }
}

TEST(SelectSheetParts, TurnsOnlyPartsThatMayTurn) {
  // 600 x 900 fits the 1000 x 700 sheet only turned.
  const std::vector<t_rect_part> fixed = {part(600, 900, 0, 0)};
  const t_selection none = select(fixed, sheet(1000, 700), parameters(0, 0));
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.estimate, 0);

  std::vector<t_rect_part> turning = {part(600, 900, 1, 0), part(600, 900, 0, 1),
                                      part(100, 100, 0, 2)};
  turning[0].grain = 3;
  const t_selection out = select(turning, sheet(1000, 700), parameters(0, 0));
  // A turned run takes the following equal sizes whatever their permission.
  ASSERT_EQ(out.count, 2);
  EXPECT_EQ(out.chosen[0].length, 900);
  EXPECT_EQ(out.chosen[0].width, 600);
  EXPECT_EQ(out.chosen[0].pre_rotated, 1);
  EXPECT_EQ(out.chosen[0].allow_rotation, 1);
  EXPECT_EQ(out.chosen[0].grain, 255) << "the grain is left as the caller made it";
  EXPECT_EQ(out.chosen[1].index, 2);
  EXPECT_EQ(out.chosen[1].pre_rotated, 0);
  // By area from the smallest: the one 100 x 100, then ceil(690000 / 540000) = 2 of the
  // turned run of two entries.
  EXPECT_EQ(out.estimate, 3);
}

TEST(SelectSheetParts, EmptyPartsAndHugeSheetsKeepTheEstimateInRange) {
  const std::vector<t_rect_part> empty = {part(0, 0, 1, 0), part(0, 0, 1, 1), part(-5, 10, 1, 2)};
  const t_selection none = select(empty, sheet(1000, 500), parameters(0, 0));
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.estimate, 0);

  std::vector<t_rect_part> mixed = empty;
  mixed.push_back(part(100, 100, 1, 3));
  const t_selection one = select(mixed, sheet(1000, 500), parameters(0, 0));
  ASSERT_EQ(one.count, 1);
  EXPECT_EQ(one.chosen[0].index, 3);
  EXPECT_EQ(one.estimate, 1);

  std::vector<t_rect_part> tiny;
  for (int32_t i = 0; i < 7; i++) tiny.push_back(part(1, 1, 1, i));
  const t_selection huge = select(tiny, sheet(1000000000, 1000000000), parameters(0, 0));
  EXPECT_EQ(huge.count, 7);
  EXPECT_EQ(huge.estimate, 7);
}

TEST(SelectSheetParts, SortsAreasWithinATolerance) {
  double values[5] = {5.0, 1.0, 5.005, 3.0, 0.995};
  int32_t ids[5] = {0, 1, 2, 3, 4};
  sort_values_with_ids(values, ids, 0, 4);
  for (int i = 0; i < 4; i++) EXPECT_LE(values[i], values[i + 1] + 0.01);
  // The quicksort scheme fixes the order of values within the tolerance (worked through
  // by hand: 1.0 ends before 0.995, 5.0 before 5.005).
  EXPECT_EQ(std::vector<int32_t>(ids, ids + 5), (std::vector<int32_t>{1, 4, 3, 0, 2}));
}

TEST(SelectSheetParts, MatchesPiecesToTableEntries) {
  const t_rect_part table[3] = {part(300, 200, 1, 0), part(200, 300, 1, 1), part(200, 300, 0, 2)};
  t_rect_piece piece;
  piece.part_index = 0;
  EXPECT_EQ(part_matches_piece(table, 3, 0, piece), 1);
  EXPECT_EQ(part_matches_piece(table, 3, 1, piece), 2);
  EXPECT_EQ(part_matches_piece(table, 3, 2, piece), 0);
  piece.part_index = 3;
  EXPECT_EQ(part_matches_piece(table, 3, 0, piece), 0);
}

TEST(SheetGeometry, SmallTests) {
  t_rect_cut vertical;
  vertical.thickness = 4;
  EXPECT_TRUE(segments_meet_across_cut(rect(0, 10, 100, 10), rect(104, 10, 200, 10), vertical));
  EXPECT_TRUE(segments_meet_across_cut(rect(104, 10, 200, 10), rect(0, 10, 100, 10), vertical));
  EXPECT_FALSE(segments_meet_across_cut(rect(0, 10, 100, 10), rect(105, 10, 200, 10), vertical));
  EXPECT_FALSE(segments_meet_across_cut(rect(0, 10, 100, 10), rect(104, 11, 200, 11), vertical));
  t_rect_cut horizontal;
  horizontal.x2 = 50;
  horizontal.thickness = 4;
  EXPECT_TRUE(segments_meet_across_cut(rect(5, 0, 5, 30), rect(5, 34, 5, 60), horizontal));

  struct PairCase {
    int32_t a, b, c, d;
    bool first;
  };
  const PairCase pairs[] = {
      {50, 60, 5, 60, true},   // fewer values below 10
      {5, 60, 50, 60, false},  // more
      {20, 30, 25, 30, true},  // tie: smaller minimum
      {20, 40, 20, 30, true},  // equal minimum, larger maximum
      {20, 30, 20, 30, false},
  };
  for (const PairCase& c : pairs) {
    EXPECT_EQ(compare_size_pairs(c.a, c.b, c.c, c.d, 10), c.first);
  }

  EXPECT_TRUE(int_rects_overlap(rect(0, 0, 10, 10), rect(5, 5, 15, 15)));
  EXPECT_FALSE(int_rects_overlap(rect(0, 0, 10, 10), rect(10, 0, 20, 10)));
  EXPECT_FALSE(int_rects_overlap(rect(0, 0, 10, 10), rect(0, 11, 10, 20)));
}
