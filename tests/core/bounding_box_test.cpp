// The axis-aligned box: its empty state, extension by placed rectangles and the fit test.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/bounding_box.h"

namespace {

// A default box has L = 0, its min at a huge positive value and its max at a huge negative one, so
// the first extend sets all four corners. A 2 by 1 rectangle at (1, 1) gives max (3, 2); with the
// swap flag set, the 2 by 1 rectangle at (3, 2) reaches (4, 4). reset returns the box to the empty
// state.
TEST(BoundingBox, EmptyBoxIsSetByTheFirstExtension) {
  t_bounding_box box;
  EXPECT_EQ(box.L, 0);
  EXPECT_EQ(box.min.x, 1.79769e307);
  EXPECT_EQ(box.max.y, -1.79769e307);
  box.extend(2, 1, 0, false, 1, 1, 1e-6);
  EXPECT_DOUBLE_EQ(box.min.x, 1);
  EXPECT_DOUBLE_EQ(box.min.y, 1);
  EXPECT_DOUBLE_EQ(box.max.x, 3);
  EXPECT_DOUBLE_EQ(box.max.y, 2);
  EXPECT_DOUBLE_EQ(box.L, 2);
  EXPECT_DOUBLE_EQ(box.W, 1);
  box.extend(0.5, 0.5, 1, false, 1.5, 1.2, 1e-6);  // inside: unchanged
  EXPECT_DOUBLE_EQ(box.L, 2);
  EXPECT_DOUBLE_EQ(box.W, 1);
  box.extend(2, 1, 2, true, 3, 2, 1e-6);  // swapped: 1 along x, 2 along y
  EXPECT_DOUBLE_EQ(box.max.x, 4);
  EXPECT_DOUBLE_EQ(box.max.y, 4);
  box.extend(100, 100, 4, false, -50, -50, 1e-6);  // unknown rotation code: corners stay
  EXPECT_DOUBLE_EQ(box.min.x, 1);
  box.reset();
  EXPECT_EQ(box.min.x, 1.79769e307);
}

// fits_inside compares the sizes exactly: a box only 1e-9 wider fails even with eps 1e-6. The
// positions, by contrast, are allowed some slack, so a box shifted by 1.5e-6 still fits, while one
// moved 20 units away does not.
TEST(BoundingBox, FitsInsideComparesSizesWithoutTolerance) {
  const t_bounding_box outer(10, 5, 0, 0, 10, 5);
  EXPECT_TRUE(outer.fits_inside(outer, 1e-6));
  const t_bounding_box wider(10 + 1e-9, 5, 0, 0, 10 + 1e-9, 5);
  EXPECT_FALSE(wider.fits_inside(outer, 1e-6));
  const t_bounding_box shifted(10, 5, 1.5e-6, 0, 10 + 1.5e-6, 5);  // within 2 eps
  EXPECT_TRUE(shifted.fits_inside(outer, 1e-6));
  const t_bounding_box moved(1, 1, 20, 0, 21, 1);
  EXPECT_FALSE(moved.fits_inside(outer, 1e-6));
  // With only two arguments the box starts at the origin and runs to (L, W).
  const t_bounding_box sized(3, 4);
  EXPECT_EQ(sized.min.x, 0);
  EXPECT_EQ(sized.max.y, 4);
}

TEST(BoundingBox, PrintsItsSixValues) {
  char* text = nullptr;
  size_t size = 0;
  // open_memstream collects the printed text in memory. The text shows print writing one
  // name=value line per field, each with six decimals.
  FILE* file = open_memstream(&text, &size);
  t_bounding_box(2, 1, 1, 1, 3, 2).print(file);
  std::fclose(file);
  EXPECT_EQ(std::string(text),
            "min_x=1.000000\nmin_y=1.000000\nmax_x=3.000000\nmax_y=2.000000\nL=2.000000\n"
            "W=1.000000\n");
  free(text);
}

}  // namespace
