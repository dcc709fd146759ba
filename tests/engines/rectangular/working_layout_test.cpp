// The working layout of one sheet: its arrays and copies, mirroring, shifting and the
// removal of empty wastes.
#include <gtest/gtest.h>

#include "engines/rectangular/working_layout.h"

namespace {

// Releases first, so it can be called again on a layout that already holds arrays. The sheet is
// 1000 x 500.
void allocate_for(t_working_layout& layout, int32_t parts) {
  layout.release();
  layout.num_parts = parts;
  layout.L = 1000;
  layout.W = 500;
  layout.allocate();
  layout.reset();
}

// Length and width come from the corners, so equal x or equal y gives an empty waste.
t_rect_waste waste(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  t_rect_waste w;
  w.x1 = x1;
  w.y1 = y1;
  w.x2 = x2;
  w.y2 = y2;
  w.length = x2 - x1;
  w.width = y2 - y1;
  return w;
}

}  // namespace

TEST(WorkingLayout, AllocatesForThePartTableAndResets) {
  t_working_layout layout;
  allocate_for(layout, 3);
  ASSERT_NE(layout.part_slot, nullptr);
  for (int i = 0; i < 3; i++) EXPECT_EQ(layout.part_slot[i], -1);
  // For 3 parts the waste capacity is 8 x 3 + 4 = 28 and the cut capacity is 6 x 3 + 2 = 20.
  EXPECT_EQ(layout.waste_capacity, 28);
  // The arrays take their full sizes: 3 pieces, 20 cuts, 28 wastes.
  layout.pieces[2].x1 = 1;
  layout.cuts[19].x1 = 1;
  layout.wastes[27].x1 = 1;
  EXPECT_EQ(layout.wastes[26].index, -1) << "wastes are constructed";
  layout.num_cuts = 4;
  layout.covered_area = 9;
  layout.last_x = 7;
  // reset zeroes the counters and the running values but keeps the arrays.
  layout.reset();
  EXPECT_EQ(layout.num_cuts, 0);
  EXPECT_EQ(layout.covered_area, 0);
  EXPECT_EQ(layout.last_x, 0);
  layout.release();
  EXPECT_EQ(layout.pieces, nullptr);
  EXPECT_EQ(layout.part_slot, nullptr);
  EXPECT_EQ(layout.num_parts, 0);
}

// A layout filled once per sheet keeps its arrays while they have room for the part table,
// and makes new ones when the table grew or grow_wastes left the waste array too small.
TEST(WorkingLayout, AllocateReusingKeepsArraysWithRoom) {
  struct Case {
    const char* name;
    int32_t first_parts;
    int32_t waste_room;  // what grow_wastes leaves, 0 for untouched
    int32_t next_parts;
    bool kept;
  };
  const Case cases[] = {
      {"same table", 5, 0, 5, true},
      {"smaller table", 5, 0, 2, true},
      {"larger table", 2, 0, 5, false},
      {"waste array shrunk by grow_wastes", 5, 3, 5, false},
      {"waste array grown by grow_wastes", 5, 60, 5, true},
      {"no parts", 5, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_working_layout layout;
    allocate_for(layout, c.first_parts);
    // grow_wastes(3) leaves fewer than the 44 wastes five parts need, which forces new arrays.
    // grow_wastes(60) leaves more than enough.
    if (c.waste_room > 0) layout.grow_wastes(c.waste_room);
    layout.num_pieces = 1;
    // empty_keeping_arrays also sets num_parts to 0, so num_parts has to be set again before
    // allocate_reusing.
    layout.empty_keeping_arrays();
    EXPECT_EQ(layout.num_pieces, 0);
    EXPECT_EQ(layout.num_parts, 0);
    // A marker in the old cut array: it survives only if allocate_reusing kept that array.
    layout.cuts[0].x1 = 77;  // a new array is constructed afresh
    layout.num_parts = c.next_parts;
    layout.allocate_reusing();
    layout.reset();
    EXPECT_EQ(layout.cuts[0].x1 == 77, c.kept);
    // Whatever was kept or made has room for the table: 6 x parts + 2 cuts, 8 x parts + 4
    // wastes, a slot per part.
    EXPECT_GE(layout.cut_capacity, 6 * c.next_parts + 2);
    EXPECT_GE(layout.waste_capacity, 8 * c.next_parts + 4);
    EXPECT_GE(layout.piece_capacity, c.next_parts);
    for (int32_t i = 0; i < c.next_parts; i++) EXPECT_EQ(layout.part_slot[i], -1);
    if (c.next_parts == 0) {
      EXPECT_EQ(layout.part_slot, nullptr);
    }
    // Writes the last entry each capacity must hold, so the arrays are checked at their full
    // required sizes.
    layout.cuts[6 * c.next_parts + 1].x1 = 1;
    layout.wastes[8 * c.next_parts + 3].x1 = 1;
  }
}

TEST(WorkingLayout, AssignCopiesIntoTheExistingArrays) {
  t_working_layout source;
  allocate_for(source, 2);
  source.num_pieces = 2;
  source.pieces[1].user_id = 42;
  source.num_cuts = 1;
  source.cuts[0].x1 = 300;
  source.num_wastes = 1;
  source.wastes[0] = waste(0, 0, 10, 10);
  source.part_slot[1] = 0;
  source.area_max2 = 5;
  source.last_y = 80;

  t_working_layout target;
  allocate_for(target, 4);
  t_rect_piece* const pieces = target.pieces;
  // The copy goes into the target's own arrays; the pointers stay the same.
  ASSERT_TRUE(target.assign(source));
  EXPECT_EQ(target.pieces, pieces);
  EXPECT_EQ(target.num_parts, 4) << "num_parts itself does not change";
  EXPECT_EQ(target.num_pieces, 2);
  EXPECT_EQ(target.pieces[1].user_id, 42);
  EXPECT_EQ(target.cuts[0].x1, 300);
  EXPECT_EQ(target.wastes[0].length, 10);
  EXPECT_EQ(target.part_slot[0], -1);
  EXPECT_EQ(target.part_slot[1], 0);
  EXPECT_EQ(target.area_max2, 5);
  EXPECT_EQ(target.last_y, 80);
}

TEST(WorkingLayout, AssignRefusesASourceLargerThanItsArrays) {
  t_working_layout source;
  allocate_for(source, 4);
  source.num_pieces = 4;
  t_working_layout target;
  allocate_for(target, 2);
  // In debug builds assign must die with this message. Elsewhere the block runs, assign returns
  // false and the target stays empty.
  EXPECT_DEBUG_DEATH(
      {
        EXPECT_FALSE(target.assign(source));
        EXPECT_EQ(target.num_pieces, 0);
      },
      "assigned only from one of its size or smaller");

  // Room made by grow_wastes counts.
  t_working_layout grown;
  allocate_for(grown, 1);
  // One part gives room for 12 wastes. grow_wastes(20) raises this to 20, so a source with 16
  // wastes fits.
  grown.grow_wastes(20);
  EXPECT_EQ(grown.waste_capacity, 20);
  t_working_layout many_wastes;
  allocate_for(many_wastes, 1);
  many_wastes.grow_wastes(16);
  many_wastes.num_wastes = 16;
  EXPECT_TRUE(grown.assign(many_wastes));
  EXPECT_EQ(grown.num_wastes, 16);
}

TEST(WorkingLayout, MirrorsAboutTheSheetAxes) {
  t_working_layout layout;
  allocate_for(layout, 2);
  layout.num_cuts = 2;
  t_rect_cut& vertical = layout.cuts[0];
  vertical.x1 = vertical.x2 = 300;
  vertical.y2 = 500;
  vertical.thickness = 4;
  t_rect_cut& horizontal = layout.cuts[1];
  horizontal.x2 = 300;
  horizontal.y1 = horizontal.y2 = 200;
  horizontal.thickness = 4;
  layout.num_pieces = 1;
  layout.pieces[0].x1 = 0;
  layout.pieces[0].x2 = 300;
  layout.pieces[0].y1 = 0;
  layout.pieces[0].y2 = 200;
  layout.num_wastes = 1;
  layout.wastes[0] = waste(304, 0, 1000, 500);
  layout.last_x = 304;

  // Mirroring maps a cut at x to L - x - thickness, so the vertical cut at 300 with kerf 4 lands
  // at 696. Pieces and wastes map to [L - x2, L - x1], so the piece at 0..300 becomes 700..1000
  // and the waste at 304..1000 becomes 0..696.
  layout.mirror_x(1000);
  EXPECT_EQ(vertical.x1, 696);
  EXPECT_EQ(vertical.x2, 696);
  EXPECT_EQ(horizontal.x1, 700);
  EXPECT_EQ(horizontal.x2, 1000);
  EXPECT_EQ(layout.pieces[0].x1, 700);
  EXPECT_EQ(layout.pieces[0].x2, 1000);
  EXPECT_EQ(layout.wastes[0].x1, 0);
  EXPECT_EQ(layout.wastes[0].x2, 696);
  EXPECT_EQ(layout.wastes[0].length, 696) << "lengths are not recomputed";
  EXPECT_EQ(layout.last_x, 304);

  // The horizontal cut at y 200 with kerf 4 goes to 500 - 200 - 4 = 296. The vertical cut already
  // spans the whole width, so its ends stay at 0 and 500.
  layout.mirror_y(500);
  EXPECT_EQ(horizontal.y1, 296);
  EXPECT_EQ(vertical.y1, 0);
  EXPECT_EQ(vertical.y2, 500);
  EXPECT_EQ(layout.pieces[0].y1, 300);
  EXPECT_EQ(layout.pieces[0].y2, 500);
}

TEST(WorkingLayout, ShiftsMoveEveryElementForwardOnly) {
  t_working_layout layout;
  allocate_for(layout, 1);
  layout.num_cuts = 1;
  layout.num_pieces = 1;
  layout.num_wastes = 1;
  // All coordinates start at 0. The -3 and 0 shifts change nothing, so x ends at 5 and y at 7.
  shift_layout_x(layout, 5);
  shift_layout_y(layout, 7);
  shift_layout_x(layout, -3);
  shift_layout_y(layout, 0);
  for (const int32_t* v : {&layout.cuts[0].x1, &layout.pieces[0].x2, &layout.wastes[0].x1}) {
    EXPECT_EQ(*v, 5);
  }
  for (const int32_t* v : {&layout.cuts[0].y2, &layout.pieces[0].y1, &layout.wastes[0].y2}) {
    EXPECT_EQ(*v, 7);
  }
}

TEST(WorkingLayout, RemovesEmptyWastesKeepingTheOrder) {
  t_working_layout layout;
  allocate_for(layout, 1);
  layout.num_wastes = 5;
  layout.wastes[0] = waste(0, 0, 10, 10);
  layout.wastes[1] = waste(10, 0, 10, 10);
  layout.wastes[2] = waste(20, 0, 30, 5);
  layout.wastes[3] = waste(30, 5, 40, 5);
  layout.wastes[4] = waste(40, 0, 41, 1);
  // Wastes 1 (zero length) and 3 (zero width) are dropped, and the others close up in their old
  // order.
  layout.remove_empty_wastes();
  ASSERT_EQ(layout.num_wastes, 3);
  EXPECT_EQ(layout.wastes[0].x1, 0);
  EXPECT_EQ(layout.wastes[1].x1, 20);
  EXPECT_EQ(layout.wastes[2].x1, 40);
}

TEST(WorkingLayout, SwapsArraysWithAScratchLayout) {
  t_working_layout layout;
  allocate_for(layout, 1);
  // The scratch arrays have the sizes one part needs: 1 piece, 6 + 2 = 8 cuts and 8 + 4 = 12
  // wastes.
  t_rect_piece* pieces = new t_rect_piece[1];
  t_rect_cut* cuts = new t_rect_cut[8];
  t_rect_waste* wastes = new t_rect_waste[12];
  t_rect_piece* const own_pieces = layout.pieces;
  t_rect_piece* const scratch_pieces = pieces;
  // Afterwards the layout owns the scratch arrays, and the caller's pointers hold the layout's
  // former arrays, which the caller must delete.
  swap_layout_arrays(layout, pieces, cuts, wastes);
  EXPECT_EQ(layout.pieces, scratch_pieces);
  EXPECT_EQ(pieces, own_pieces);
  delete[] pieces;
  delete[] cuts;
  delete[] wastes;
}
