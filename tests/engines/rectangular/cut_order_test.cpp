// Cleaning a sheet's cut list and putting it into cutting order.
#include <gtest/gtest.h>

#include <vector>

#include "engines/rectangular/working_layout.h"

namespace {

// Builds a cut from its end points: equal x values give a vertical cut and equal y values a
// horizontal one. A thickness of 4 and level 0 serve every case that gives only coordinates.
t_rect_cut cut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness = 4,
               int32_t level = 0) {
  t_rect_cut c;
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.thickness = thickness;
  c.level = level;
  return c;
}

// Refills a layout on a 1000 x 500 sheet. Calling release() first lets one layout be filled twice,
// as the relocation test does, and a num_parts of the cut count plus 4 sizes the arrays that
// allocate() makes.
void set_cuts(t_working_layout& layout, const std::vector<t_rect_cut>& cuts) {
  layout.release();
  layout.num_parts = static_cast<int32_t>(cuts.size()) + 4;  // room for a few pieces
  layout.L = 1000;
  layout.W = 500;
  layout.allocate();
  layout.reset();
  for (size_t k = 0; k < cuts.size(); k++) layout.cuts[k] = cuts[k];
  layout.num_cuts = static_cast<int32_t>(cuts.size());
}

// Copies only the first num_cuts entries, so nothing past the count is compared.
std::vector<t_rect_cut> cuts_of(const t_working_layout& layout) {
  return std::vector<t_rect_cut>(layout.cuts, layout.cuts + layout.num_cuts);
}

}  // namespace

// A cut goes only when another cut on the same line holds it whole, whichever of the two comes
// first. The x 300 vertical, the overlapping cuts and the cut at y 201 all stay.
TEST(CutOrder, RemovesCutsCoveredByAParallelCut) {
  struct Case {
    const char* name;
    std::vector<t_rect_cut> in;
    std::vector<t_rect_cut> out;
  };
  const Case cases[] = {
      {"a shorter horizontal cut on the same line",
       {cut(0, 200, 1000, 200), cut(300, 200, 600, 200)},
       {cut(0, 200, 1000, 200)}},
      {"the covered one first",
       {cut(300, 200, 600, 200), cut(0, 200, 1000, 200)},
       {cut(0, 200, 1000, 200)}},
      {"a vertical cut is never removed by a horizontal one",
       {cut(0, 200, 1000, 200), cut(300, 0, 300, 200), cut(300, 200, 600, 200)},
       {cut(0, 200, 1000, 200), cut(300, 0, 300, 200)}},
      {"of two identical cuts the first stays, whatever their kerf and level",
       {cut(300, 0, 300, 500, 4, 0), cut(300, 0, 300, 500, 6, 1)},
       {cut(300, 0, 300, 500, 4, 0)}},
      {"three identical cuts leave one",
       {cut(0, 9, 50, 9), cut(0, 9, 50, 9), cut(0, 9, 50, 9)},
       {cut(0, 9, 50, 9)}},
      {"other lines and overlaps stay",
       {cut(0, 200, 600, 200), cut(300, 200, 1000, 200), cut(0, 201, 100, 201),
        cut(400, 0, 400, 300), cut(400, 200, 400, 500)},
       {cut(0, 200, 600, 200), cut(300, 200, 1000, 200), cut(0, 201, 100, 201),
        cut(400, 0, 400, 300), cut(400, 200, 400, 500)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_working_layout layout;
    set_cuts(layout, c.in);
    layout.remove_covered_cuts();
    const std::vector<t_rect_cut> out = cuts_of(layout);
    ASSERT_EQ(out.size(), c.out.size());
    for (size_t k = 0; k < out.size(); k++) {
      EXPECT_EQ(out[k], c.out[k]) << k;
      // Level is checked on its own, so in the duplicate case the survivor must carry the first
      // cut's level 0, not the second's level 1.
      EXPECT_EQ(out[k].level, c.out[k].level) << k;
    }
  }
}

// In the first case the cut at y 200 splits the sheet into 1000 x 200 and 1000 x 300. The x 400
// cut spans the lower part from y 0 to 200, so it follows y 200, and y 350, in the upper part,
// comes last. A vertical cut ending at y 150 spans neither part, so the call refuses.
TEST(CutOrder, OrdersCutsInGuillotineSequence) {
  struct Case {
    const char* name;
    std::vector<t_rect_cut> in;
    std::vector<int> order;  // positions of the input, or empty when refused
  };
  const Case cases[] = {
      {"two-stage layout: y 200, x 400 above it, y 350",
       {cut(0, 200, 1000, 200), cut(0, 350, 1000, 350), cut(400, 0, 400, 200)},
       {0, 2, 1}},
      {"topmost horizontal cut first", {cut(0, 350, 1000, 350), cut(0, 200, 1000, 200)}, {1, 0}},
      {"full-height vertical cuts, leftmost first, with the parts before them",
       {cut(700, 0, 700, 500), cut(300, 0, 300, 500), cut(0, 100, 300, 100),
        cut(304, 250, 700, 250)},
       {1, 2, 0, 3}},
      {"a vertical cut on the far edge of a rectangle goes before its horizontal cuts",
       {cut(0, 200, 1000, 200), cut(1000, 0, 1000, 500)},
       {1, 0}},
      {"a vertical cut that spans no rectangle",
       {cut(0, 200, 1000, 200), cut(400, 0, 400, 150)},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_working_layout layout;
    set_cuts(layout, c.in);
    const bool ordered = layout.order_cuts(0, 0, 1000, 500);
    EXPECT_EQ(ordered, !c.order.empty());
    const std::vector<t_rect_cut> out = cuts_of(layout);
    ASSERT_EQ(out.size(), c.in.size());
    for (size_t k = 0; k < out.size(); k++) {
      // A refused call must leave the cuts as given, so position k is compared with input k.
      EXPECT_EQ(out[k], c.in[c.order.empty() ? k : c.order[k]]) << k;
    }
    // The ordered cuts stay in the layout's own array with all its room, which a layout
    // kept from sheet to sheet fills again.
    EXPECT_EQ(layout.cut_capacity, 6 * layout.num_parts + 2);
    layout.cuts[6 * layout.num_parts + 1] = cut(0, 1, 1000, 1);
  }
  t_working_layout empty;
  set_cuts(empty, {});
  EXPECT_FALSE(empty.order_cuts(0, 0, 1000, 500));
}

// In the strips cases y 200 comes first and the zero-thickness cut along y 0 second. The x 400 cut
// comes last, whichever direction starts; it starts at y 204, where the 4-wide cut at y 200 ends.
TEST(CutOrder, OrdersCutsFromTheBordersAndAlwaysEnds) {
  struct Case {
    const char* name;
    std::vector<t_rect_cut> in;
    int32_t first_direction;
    std::vector<int> order;
  };
  const std::vector<t_rect_cut> strips = {cut(400, 204, 400, 500), cut(0, 200, 1000, 200),
                                          cut(0, 0, 1000, 0, 0)};
  // The middle cut starts at x = 100, where no placed line ends: it can never be placed.
  const std::vector<t_rect_cut> stuck = {cut(0, 200, 1000, 200), cut(100, 300, 200, 300),
                                         cut(400, 204, 400, 500)};
  // An unplaceable cut goes to the end, with the others kept in their relative order. When no cut
  // can be placed, the input order stays.
  const Case cases[] = {
      {"a full-width horizontal cut goes in the first pass", {cut(0, 300, 1000, 300)}, 0, {0}},
      {"vertical first", {cut(0, 300, 1000, 300), cut(600, 0, 600, 500)}, 1, {1, 0}},
      {"horizontal first", {cut(600, 0, 600, 500), cut(0, 300, 1000, 300)}, 0, {1, 0}},
      {"a vertical cut after the horizontal one it starts from", strips, 0, {1, 2, 0}},
      {"the same starting with vertical cuts", strips, 1, {1, 2, 0}},
      {"direction 2 orders like 0", strips, 2, {1, 2, 0}},
      {"a cut that can never be placed comes last", stuck, 0, {0, 2, 1}},
      {"the same starting with vertical cuts", stuck, 1, {0, 2, 1}},
      {"the same with direction 2", stuck, 2, {0, 2, 1}},
      {"nothing can be placed: the old order stays",
       {cut(5, 10, 20, 10), cut(30, 0, 30, 40), cut(7, 7, 9, 7)},
       0,
       {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_working_layout layout;
    set_cuts(layout, c.in);
    layout.order_cuts_from_borders(1000, 500, c.first_direction);
    const std::vector<t_rect_cut> out = cuts_of(layout);
    ASSERT_EQ(out.size(), c.in.size());
    for (size_t k = 0; k < out.size(); k++) EXPECT_EQ(out[k], c.in[c.order[k]]) << k;
  }
}

namespace {
// A piece of 900 x 100 at the top, one of 800 x 296 below the 4-wide cut at y = 100.
void lay_two_strip_pieces(t_working_layout& layout) {
  layout.num_pieces = 2;
  layout.pieces[0].x2 = 900;
  layout.pieces[0].y2 = 100;
  layout.pieces[1].y1 = 104;
  layout.pieces[1].x2 = 800;
  layout.pieces[1].y2 = 400;
}
}  // namespace

TEST(CutOrder, RelocatesStripsSoThatLargerOnesComeFirst) {
  // Two first-stage strips along y on a 1000 x 500 sheet: 100 high above y = 100, then
  // 296 high below it. Along y (axis 0) the larger strip moves up front, taking its piece.
  t_working_layout layout;
  set_cuts(layout, {cut(0, 100, 1000, 100, 4, 0)});
  lay_two_strip_pieces(layout);
  layout.relocate_stage_cuts(0, 0, 0, 1000, 500, 0, 0);
  // The cut would now lie at 500 + 0 - 100 - 4 = 396 when the strip after it counts.
  const bool last = stage_strip_is_last(layout.cuts, 1, 0, [] {
    t_int_rect r;
    r.x2 = 1000;
    r.y2 = 500;
    return r;
  }());
  EXPECT_FALSE(last) << "nothing crosses the rest of the sheet";
  EXPECT_EQ(layout.cuts[0].y1, 100) << "without a strip after it nothing moves";

  // With a second cut bounding the lower strip, the strips are exchanged.
  set_cuts(layout, {cut(0, 100, 1000, 100, 4, 0), cut(0, 400, 1000, 400, 4, 0)});
  lay_two_strip_pieces(layout);
  // The lower strip, from 104 to 400, is 296 high against 100 above, so it moves to 0..296 and the
  // first cut follows at 296. The smaller strip then starts at 296 + 4 = 300 and ends at 400,
  // where the second cut stays.
  layout.relocate_stage_cuts(0, 0, 0, 1000, 500, 0, 0);
  EXPECT_EQ(layout.cuts[0].y1, 296);
  EXPECT_EQ(layout.cuts[0].y2, 296);
  EXPECT_EQ(layout.cuts[1].y1, 400);
  EXPECT_EQ(layout.pieces[0].y1, 300);
  EXPECT_EQ(layout.pieces[0].y2, 400);
  EXPECT_EQ(layout.pieces[1].y1, 0);
  EXPECT_EQ(layout.pieces[1].y2, 296);
}

// Piece 1 reaches x 400, past the rectangle's x2 of 200, so neither extent counts it: 60 and 30
// both come from piece 0. Once x1 is 70, piece 0 no longer lies inside the rectangle either, and
// the result falls back to 70.
TEST(CutOrder, PieceExtentsInARectangle) {
  t_rect_piece pieces[2];
  pieces[0].x1 = 10;
  pieces[0].x2 = 60;
  pieces[0].y2 = 30;
  pieces[1].x1 = 100;
  pieces[1].x2 = 400;
  pieces[1].y2 = 90;
  t_int_rect r;
  r.x1 = 5;
  r.x2 = 200;
  r.y2 = 100;
  EXPECT_EQ(max_piece_x_in_rect(pieces, 2, r), 60);
  EXPECT_EQ(max_piece_y_in_rect(pieces, 2, r), 30);
  r.x1 = 70;
  EXPECT_EQ(max_piece_x_in_rect(pieces, 2, r), 70) << "at least the rectangle's x1";
}
