// The nesting engine's part and sheet records and their lists: defaults, clearing, and
// deep copies that share nothing with the original (the sanitizer run catches leaks and
// double frees).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engines/true_shape/nesting_grid_position.h"
#include "engines/true_shape/nesting_part.h"
#include "engines/true_shape/nesting_part_list.h"
#include "engines/true_shape/nesting_sheet.h"
#include "engines/true_shape/nesting_sheet_list.h"
#include "tests/support/printed_text.h"

namespace {

// Vertex k carries user data k, from 0 to 3.
t_polygon square(double size) {
  t_polygon polygon(4);
  const double xy[4][2] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
  for (int k = 0; k < 4; k++) polygon.vertices[k] = t_vertex(xy[k][0], xy[k][1], k);
  return polygon;
}

// Each hole gets its own heap circle at (1, 1) and user data 10 + h. This lets copies be checked
// for 10 and 11 and for distinct circle pointers. The array and circles are handed to the part or
// sheet they are stored in.
t_hole* holes_of(int32_t count, double radius) {
  t_hole* holes = new t_hole[count];
  for (int32_t h = 0; h < count; h++) {
    holes[h].UserDefinedData = 10 + h;
    holes[h].shape.circle = new t_circle(1, 1, radius);
  }
  return holes;
}

// A part as a finished preparation leaves it: every array and shape present.
void fill_prepared_part(t_nesting_part& part) {
  part.type = kNestingPolygon;
  part.num_holes = 2;
  part.initial_holes = holes_of(2, 0.5);
  part.second_holes = holes_of(2, 0.5);
  part.num_rotations = 2;
  part.normalized_holes = new t_hole_array[2];
  part.offsetted_holes = new t_hole_array[2];
  for (int r = 0; r < 2; r++) {
    part.normalized_holes[r].holes = holes_of(2, 0.25);
    part.normalized_holes[r].count = 2;
    part.offsetted_holes[r].holes = holes_of(2, 0.25);
    part.offsetted_holes[r].count = 2;
  }
  part.initial_polygon = new t_polygon(square(10));
  part.second_polygon = new t_polygon(square(10));
  part.normalized_polygons = new t_polygon[2];
  part.offsetted_polygons = new t_offset_polygon[2];
  for (int r = 0; r < 2; r++) {
    part.normalized_polygons[r] = square(10 + r);
    part.offsetted_polygons[r].assign_polygon(square(12 + r));
    part.offsetted_polygons[r].inflated_min.set(-1, -1);
  }
  part.allow_mirror = 1;
  // There are four grid entries, two rotations each with a mirror. Entry 3's grid_index of 8 and
  // pair 1's x_offset of 6 are marker values that copies must carry.
  part.index_grid = new t_grid_position[4];
  part.index_grid[3].grid_index = 8;
  part.num_positions_1x = 4;
  part.num_positions_2x = 2;
  part.index_grid_2x = new t_grid_position_pair[2];
  part.index_grid_2x[1].x_offset = 6;
  part.absolute_rotation_index = new double[2]{0, 90};
  // The four candidate angles differ from the two kept ones, so a copy must size each array by its
  // own count.
  part.num_rotation_angles = 4;
  part.rotation_angles = new double[4]{0, 90, 180, 270};
  part.UserDefinedData = 55;
  part.index = 3;
  part.area = 99;
  part.rotation_step = 90;
  part.rot_center.set(5, 5);
}

TEST(NestingPart, StartsAsNotSet) {
  t_nesting_part part;
  EXPECT_EQ(part.type, kNestingNoShape);
  EXPECT_EQ(part.UserDefinedData, -1);
  EXPECT_EQ(part.index, -1);
  EXPECT_EQ(part.num_positions_1x, 0);
  // The 2x position count starts at 1, unlike the 1x count.
  EXPECT_EQ(part.num_positions_2x, 1);
  EXPECT_EQ(part.initial_polygon, nullptr);
  EXPECT_EQ(part.rotation_angles, nullptr);
  EXPECT_EQ(part.rot_center.x, 0);
}

TEST(NestingPart, ClearFreesEverythingButKeepsTheGridCountsAndCentre) {
  t_nesting_part part;
  fill_prepared_part(part);
  part.clear();
  EXPECT_EQ(part.type, kNestingNoShape);
  EXPECT_EQ(part.UserDefinedData, -1);
  EXPECT_EQ(part.index, -1);
  EXPECT_EQ(part.num_holes, 0);
  EXPECT_EQ(part.num_rotations, 0);
  EXPECT_EQ(part.allow_mirror, 0);
  EXPECT_EQ(part.area, 0);
  EXPECT_EQ(part.rotation_step, 0);
  EXPECT_EQ(part.initial_holes, nullptr);
  EXPECT_EQ(part.normalized_holes, nullptr);
  EXPECT_EQ(part.offsetted_polygons, nullptr);
  EXPECT_EQ(part.index_grid, nullptr);
  EXPECT_EQ(part.rotation_angles, nullptr);
  // clear keeps the grid counts 4 and 2 and rot_center (5, 5) as fill_prepared_part set them,
  // while every array and scalar above is reset.
  EXPECT_EQ(part.num_positions_1x, 4);
  EXPECT_EQ(part.num_positions_2x, 2);
  EXPECT_EQ(part.rot_center.x, 5);
  part.clear();  // twice is harmless
}

// Each deep-copied array is checked by a pointer differing from the original and by a value
// fill_prepared_part set. For example, offsetted polygon 1 is square(13), so its vertex 1 has x
// 13.
void expect_same_part_shapes(const t_nesting_part& copy, const t_nesting_part& original) {
  ASSERT_NE(copy.initial_polygon, nullptr);
  EXPECT_NE(copy.initial_polygon, original.initial_polygon);
  EXPECT_EQ(copy.initial_polygon->count, 4);
  EXPECT_EQ(copy.initial_polygon->vertices[2].x, 10);
  ASSERT_NE(copy.initial_holes, nullptr);
  EXPECT_NE(copy.initial_holes, original.initial_holes);
  EXPECT_EQ(copy.initial_holes[1].UserDefinedData, 11);
  EXPECT_NE(copy.initial_holes[1].shape.circle, original.initial_holes[1].shape.circle);
  ASSERT_NE(copy.normalized_holes, nullptr);
  EXPECT_EQ(copy.normalized_holes[1].count, 2);
  EXPECT_NE(copy.normalized_holes[1].holes, original.normalized_holes[1].holes);
  EXPECT_EQ(copy.normalized_holes[1].holes[0].shape.circle->radius, 0.25);
  ASSERT_NE(copy.offsetted_polygons, nullptr);
  EXPECT_EQ(copy.offsetted_polygons[1].vertices[1].x, 13);
  EXPECT_EQ(copy.offsetted_polygons[1].inflated_min.x, -1);
  EXPECT_EQ(copy.normalized_polygons[1].vertices[1].x, 11);
  EXPECT_EQ(copy.absolute_rotation_index[1], 90);
  EXPECT_EQ(copy.num_rotation_angles, 4);
  EXPECT_EQ(copy.rotation_angles[3], 270);
  EXPECT_EQ(copy.UserDefinedData, 55);
  EXPECT_EQ(copy.index, 3);
  EXPECT_EQ(copy.rot_center.y, 5);
}

TEST(NestingPart, CopiesAreDeep) {
  t_nesting_part original;
  fill_prepared_part(original);

  t_nesting_part constructed(original);
  expect_same_part_shapes(constructed, original);
  EXPECT_EQ(constructed.index_grid, nullptr) << "a copied part starts without grid positions";
  EXPECT_EQ(constructed.index_grid_2x, nullptr);

  t_nesting_part assigned;
  // assigned starts with its own rotation_angles of a different size, which assignment has to
  // replace; the sanitizer run would report it if it leaked.
  assigned.num_rotation_angles = 1;
  assigned.rotation_angles = new double[1]{7};
  assigned = original;
  expect_same_part_shapes(assigned, original);
  ASSERT_NE(assigned.index_grid, nullptr);
  EXPECT_EQ(assigned.index_grid[3].grid_index, 8);
  ASSERT_NE(assigned.index_grid_2x, nullptr);
  EXPECT_EQ(assigned.index_grid_2x[1].x_offset, 6);

  // Self-assignment must leave the grid data readable and unchanged.
  assigned = assigned;
  EXPECT_EQ(assigned.index_grid[3].grid_index, 8);

  // Changing the copy leaves the original alone.
  assigned.initial_polygon->vertices[2].x = -1;
  assigned.rotation_angles[3] = -1;
  EXPECT_EQ(original.initial_polygon->vertices[2].x, 10);
  EXPECT_EQ(original.rotation_angles[3], 270);

  t_nesting_part empty;
  // Assigning a constructed empty part nulls the shapes and resets the type.
  assigned = empty;
  EXPECT_EQ(assigned.initial_polygon, nullptr);
  EXPECT_EQ(assigned.type, kNestingNoShape);
}

TEST(NestingSheet, StartsAndClearsToItsConstructedValues) {
  t_nesting_sheet sheet;
  EXPECT_EQ(sheet.type, kNestingNoShape);
  EXPECT_EQ(sheet.UserDefinedData, -1);
  EXPECT_EQ(sheet.index, -1);
  // For a sheet, index_grid is an integer rather than an array, and it starts at -1.
  EXPECT_EQ(sheet.index_grid, -1);
  EXPECT_EQ(sheet.priority, 0);

  sheet.type = kNestingCircle;
  sheet.initial_circle = new t_circle(50, 50, 50);
  // The normalized circle is built from the initial one, so clear has both to free.
  sheet.normalized_circle = new t_inflated_circle(*sheet.initial_circle);
  sheet.num_holes = 1;
  sheet.initial_holes = holes_of(1, 2);
  sheet.parent_normalized_holes = holes_of(1, 2);
  sheet.priority = 4;
  sheet.TrimMargin = 3;
  sheet.index_grid = 2;
  sheet.clear();
  EXPECT_EQ(sheet.type, kNestingNoShape);
  EXPECT_EQ(sheet.initial_circle, nullptr);
  EXPECT_EQ(sheet.normalized_circle, nullptr);
  EXPECT_EQ(sheet.initial_holes, nullptr);
  EXPECT_EQ(sheet.num_holes, 0);
  EXPECT_EQ(sheet.priority, 0);
  EXPECT_EQ(sheet.TrimMargin, 0);
  EXPECT_EQ(sheet.index_grid, -1);
}

TEST(NestingSheet, CopiesAreDeep) {
  t_nesting_sheet original;
  original.type = kNestingPolygon;
  original.initial_polygon = new t_polygon(square(100));
  original.second_polygon = new t_polygon(square(100));
  original.normalized_polygon = new t_offset_polygon(square(100));
  original.num_holes = 2;
  original.initial_holes = holes_of(2, 3);
  original.second_holes = holes_of(2, 3);
  original.parent_normalized_holes = holes_of(2, 3);
  original.UserDefinedData = 8;
  original.priority = 2;
  original.TrimMargin = 1.5;
  original.area = 9999;

  t_nesting_sheet copy(original);
  ASSERT_NE(copy.initial_polygon, nullptr);
  EXPECT_NE(copy.initial_polygon, original.initial_polygon);
  EXPECT_EQ(copy.initial_polygon->vertices[1].x, 100);
  ASSERT_NE(copy.normalized_polygon, nullptr);
  EXPECT_NE(copy.normalized_polygon, original.normalized_polygon);
  ASSERT_NE(copy.parent_normalized_holes, nullptr);
  EXPECT_NE(copy.parent_normalized_holes[1].shape.circle,
            original.parent_normalized_holes[1].shape.circle);
  EXPECT_EQ(copy.parent_normalized_holes[1].UserDefinedData, 11);
  EXPECT_EQ(copy.priority, 2);
  EXPECT_EQ(copy.TrimMargin, 1.5);
  EXPECT_EQ(copy.area, 9999);

  t_nesting_sheet assigned;
  assigned.initial_circle = new t_circle(1, 1, 1);
  assigned = original;
  // assigned held a circle, and assigning from a polygon sheet leaves it null.
  EXPECT_EQ(assigned.initial_circle, nullptr);
  EXPECT_EQ(assigned.second_holes[0].shape.circle->radius, 3);
  assigned = assigned;
  EXPECT_EQ(assigned.UserDefinedData, 8);
}

TEST(NestingLists, ResizeMakesConstructedRecordsAndAZeroedGroupArray) {
  struct Case {
    int32_t n;
    int32_t count;
  };
  // n = -1 behaves like 0: the list ends empty and parts is null.
  const Case cases[] = {{3, 3}, {0, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    t_nesting_part_list parts;
    ASSERT_TRUE(parts.resize(2));
    fill_prepared_part(parts.parts[1]);
    // resize resets distinct_shapes to 0 and rebuilds the records, so the filled part 1 goes with
    // the old array.
    parts.distinct_shapes = 2;
    ASSERT_TRUE(parts.resize(c.n));
    EXPECT_EQ(parts.count, c.count);
    EXPECT_EQ(parts.distinct_shapes, 0);
    for (int32_t i = 0; i < c.count; i++) {
      EXPECT_EQ(parts.parts[i].type, kNestingNoShape);
      EXPECT_EQ(parts.group[i], 0);
    }
    if (c.count == 0) {
      EXPECT_EQ(parts.parts, nullptr);
    }

    t_nesting_sheet_list sheets;
    ASSERT_TRUE(sheets.resize(c.n));
    EXPECT_EQ(sheets.count, c.count);
    // The priority run arrays are set by hand to check that clear frees them and zeroes the count.
    sheets.priority_runs = 1;
    sheets.priority_run_of = new int32_t[1]{0};
    sheets.priority_run_last = new int32_t[1]{0};
    sheets.clear();
    EXPECT_EQ(sheets.priority_run_of, nullptr);
    EXPECT_EQ(sheets.priority_runs, 0);
  }
}

// This overload takes a plain function pointer, so only captureless lambdas are passed below.
std::string printed(void (*print)(FILE*)) { return printed_text(print); }

TEST(NestingGridPositions, StartUnsetAndPrintTheirFields) {
  // A default grid position prints all three fields unset: -1, -1 and 0.
  EXPECT_EQ(printed([](FILE* f) { t_grid_position().print(f); }),
            "relative_rotation_index=-1 grid_index=-1 mirrored=0\n");
  EXPECT_EQ(printed([](FILE* f) {
              t_grid_position_pair pair;
              pair.grid_index = 3;
              pair.mirrored2 = 1;
              pair.x_offset = 7;
              // x_offset is set but does not appear in the printed line.
              pair.print(f);
            }),
            "grid_index=3 relative_rotation_index1=-1 mirrored1=0 relative_rotation_index2=-1 "
            "mirrored2=1\n");
}

}  // namespace
