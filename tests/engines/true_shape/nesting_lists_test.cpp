// The part and sheet lists: the run's part order, groups of identical neighbours, the
// counts the rasters need, priority runs of the sheets, usable part holes and the part
// rows of the export.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engines/true_shape/nesting_part_list.h"
#include "engines/true_shape/nesting_part_order.h"
#include "engines/true_shape/nesting_sheet_list.h"
#include "nesting_test_shapes.h"

namespace {

// A: a 10 x 5 rectangle, B: a square that may be mirrored, C: an L.
void describe_lettered_part(t_nesting_part& part, char shape) {
  // Any letter other than A or B gives the L, so every shape string builds parts of it without
  // failing.
  switch (shape) {
    case 'A':
      describe_polygon_part(part, rectangle_points(0, 0, 10, 5), 90);
      break;
    case 'B':
      describe_polygon_part(part, rectangle_points(0, 0, 8, 8), 90, 0, 1);
      break;
    default:
      describe_polygon_part(part, {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 90);
  }
}

// Builds one part per letter and sets each index to the letter's position, so sort and group
// results can be compared with input positions; an empty string leaves zero parts.
void describe_parts(t_nesting_part_list& parts, const std::string& shapes) {
  parts.resize(static_cast<int32_t>(shapes.size()));
  for (int32_t i = 0; i < parts.count; i++) {
    describe_lettered_part(parts.parts[i], shapes[i]);
    parts.parts[i].index = i;
    parts.parts[i].normalize(1e-6);
  }
}

// Identity permutation 0..n-1, the starting order for the sort and grouping calls; n of 0 gives an
// empty vector.
std::vector<int32_t> input_order(int32_t n) {
  std::vector<int32_t> order;
  for (int32_t i = 0; i < n; i++) order.push_back(i);
  return order;
}

TEST(NestingLists, PartsAreOrderedByBoxAreaThenIndex) {
  struct Case {
    const char* name;
    std::vector<std::vector<t_test_point>> outlines;
    std::vector<int32_t> order;
  };
  // Expected orders read as larger box area first and lower index on ties. In the first case the
  // areas are 100, 300 and 300, giving 1, 2, 0. In the second, parts 0, 1 and 3 all count as 100
  // within 1e-6, so they keep index order ahead of the 1 x 1 part.
  const Case cases[] = {
      {"100, 300, 300",
       {rectangle_points(0, 0, 10, 10), rectangle_points(0, 0, 30, 10),
        rectangle_points(0, 0, 20, 15)},
       {1, 2, 0}},
      {"areas within the precision are equal",
       {rectangle_points(0, 0, 10, 10), rectangle_points(0, 0, 10, 10.00000001),
        rectangle_points(0, 0, 1, 1), rectangle_points(0, 0, 20, 5)},
       {0, 1, 3, 2}},
      {"one part", {rectangle_points(0, 0, 1, 1)}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_nesting_part_list parts;
    parts.resize(static_cast<int32_t>(c.outlines.size()));
    for (int32_t i = 0; i < parts.count; i++) {
      describe_polygon_part(parts.parts[i], c.outlines[i], 0);
      parts.parts[i].index = i;
      parts.parts[i].normalize(1e-6);
    }
    std::vector<int32_t> order(parts.count, -1);
    // Writes the resulting part order into the caller's array, which must hold one slot per part.
    parts.sort_parts_and_sheets(order.data(), 1e-6);
    EXPECT_EQ(order, c.order);
  }
}

TEST(NestingLists, QuicksortsKeepTheirOrderArraysInStep) {
  // Many equal keys and a reverse run: the partition must neither loop nor lose a key.
  std::vector<t_part_sort_key> keys;
  // Keys are a = i, b = 1 on every third i, and v = i % 4, so there are only six distinct (b, v)
  // pairs. For example i = 0 gives {0, 1, 0} and i = 1 gives {1, 0, 1}.
  for (int32_t i = 0; i < 50; i++) keys.push_back({i, i % 3 == 0 ? 1 : 0, double(i % 4)});
  std::vector<int32_t> order = input_order(50), second = input_order(50);
  // The bounds are inclusive (0 to 49). Both order arrays start as the identity, so if they are
  // permuted with the keys, each must end equal to its key's a.
  quicksort_parts_by_key(keys.data(), order.data(), second.data(), 0, 49, 1e-6);
  for (int32_t i = 0; i < 50; i++) {
    EXPECT_EQ(order[i], keys[i].a);
    EXPECT_EQ(second[i], keys[i].a);
  }
  for (int32_t i = 1; i < 50; i++) {
    const t_part_sort_key& p = keys[i - 1];
    const t_part_sort_key& q = keys[i];
    // Required order: b ascending, then v descending, then a ascending. Parts with b = 0 therefore
    // come before those with b = 1.
    const bool in_order = p.b < q.b || (p.b == q.b && (p.v > q.v || (p.v == q.v && p.a < q.a)));
    EXPECT_TRUE(in_order) << i;
  }

  // Expected result: the first field ascending, then the second ascending. Entries 1 and 2 have
  // second fields 5.0 and 5.0000001, which are equal within 1e-6, so the third field (0 before 1)
  // puts entry 2 ahead of entry 1.
  std::vector<t_group_sort_key> groups = {
      {2, 1.0, 0}, {1, 5.0, 1}, {1, 5.0000001, 0}, {1, 2.0, 3}, {0, 9.0, 4}};
  std::vector<int32_t> group_order = input_order(5);
  quicksort_by_group_key(groups.data(), group_order.data(), 0, 4, 1e-6);
  EXPECT_EQ(group_order, (std::vector<int32_t>{4, 3, 2, 1, 0}));
}

TEST(NestingLists, IdenticalNeighboursAreGroupedAndCounted) {
  struct Case {
    std::string shapes;
    std::vector<int32_t> groups;
    int32_t distinct;
    int32_t pairs;
    int32_t rasters;  // A keeps 2 rotations, B 1 rotation and its mirror, C 4 rotations
  };
  // Only adjacent identical parts share a group: in AABA the last A gets group 2, because the B
  // separates it. Distinct counts groups, and pairs counts groups with more than one part. The
  // rasters add up per group: AABA gives 2 + 2 + 2 = 6.
  const Case cases[] = {
      {"AABA", {0, 0, 1, 2}, 3, 1, 6},
      {"AAABBC", {0, 0, 0, 1, 1, 2}, 3, 2, 8},
      {"C", {0}, 1, 0, 4},
      {"ABAB", {0, 1, 2, 3}, 4, 0, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shapes);
    t_nesting_part_list parts;
    describe_parts(parts, c.shapes);
    const std::vector<int32_t> order = input_order(parts.count);
    // Grouping walks the given order, so neighbours are neighbours in that order, not in the list.
    parts.group_equal_parts(order.data(), 1e-6);
    EXPECT_EQ(std::vector<int32_t>(parts.group, parts.group + parts.count), c.groups);
    for (int32_t i = 0; i < parts.count; i++) {
      parts.parts[i].prepare_polygon(test_parameters(), 0, false);
    }
    // The call returns the raster total and also fills distinct_shapes and pair_groups, which are
    // checked next.
    EXPECT_EQ(parts.count_part_groups(order.data(), 1, 1e-6), c.rasters);
    EXPECT_EQ(parts.distinct_shapes, c.distinct);
    EXPECT_EQ(parts.pair_groups, c.pairs);
  }
}

TEST(NestingLists, SheetsFallIntoPriorityRunsAndShapeGroups) {
  struct Case {
    std::vector<int32_t> priorities;
    std::vector<double> radii;
    int32_t runs;
    std::vector<int32_t> run_last;
    std::vector<int32_t> run_of;
    std::vector<int32_t> groups;
    int32_t distinct;
  };
  // A priority run ends wherever the priority changes, so in the first case sheet 3 returns to
  // priority 1 but starts a third run. Shape groups ignore runs: sheets 0 to 2 have equal radii
  // and share group 0 across the change. In the third case, radii 5, 6, 5 give three groups,
  // because the two 5s are not neighbours.
  const Case cases[] = {
      {{1, 1, 2, 1}, {50, 50, 50, 60}, 3, {1, 2, 3}, {0, 0, 1, 2}, {0, 0, 0, 1}, 2},
      {{0}, {5}, 1, {0}, {0}, {0}, 1},
      {{3, 3, 3}, {5, 6, 5}, 1, {2}, {0, 0, 0}, {0, 1, 2}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.priorities.size());
    t_nesting_sheet_list sheets;
    sheets.resize(static_cast<int32_t>(c.priorities.size()));
    for (int32_t i = 0; i < sheets.count; i++) {
      describe_circle_sheet(sheets.sheets[i], 0, 0, c.radii[i]);
      sheets.sheets[i].priority = c.priorities[i];
    }
    std::vector<int32_t> order(sheets.count, -1);
    // For these sheets the initial order is the input order; the later calls rely on that array.
    sheets.init_sheet_order(order.data());
    EXPECT_EQ(order, input_order(sheets.count));
    sheets.count_sheet_priority_runs(order.data());
    EXPECT_EQ(sheets.priority_runs, c.runs);
    EXPECT_EQ(std::vector<int32_t>(sheets.priority_run_last, sheets.priority_run_last + c.runs),
              c.run_last);
    EXPECT_EQ(std::vector<int32_t>(sheets.priority_run_of, sheets.priority_run_of + sheets.count),
              c.run_of);
    sheets.group_equal_sheets(order.data(), 1e-6);
    EXPECT_EQ(std::vector<int32_t>(sheets.group, sheets.group + sheets.count), c.groups);
    int32_t distinct = -1;
    sheets.count_distinct_sheets(order.data(), &distinct, 1e-6);
    EXPECT_EQ(distinct, c.distinct);
    EXPECT_EQ(sheets.distinct_shapes, c.distinct);
  }
}

TEST(NestingLists, SheetExtentsSkipUnusableSheets) {
  t_nesting_sheet_list sheets;
  // An empty list has extent 0.
  EXPECT_EQ(sheets.longest_sheet_extent(), 0);
  sheets.resize(3);
  describe_polygon_sheet(sheets.sheets[0], rectangle_points(0, 0, 300, 100));
  describe_circle_sheet(sheets.sheets[1], 0, 0, 100, 10);   // 180 wide after the trim
  describe_circle_sheet(sheets.sheets[2], 0, 0, 500, 600);  // trimmed away
  const t_true_shape_technical_parameters parameters = test_parameters(0, 1);
  for (int32_t i = 0; i < 3; i++) {
    t_nesting_sheet& sheet = sheets.sheets[i];
    sheet.normalize(1e-6);
    // Circle and polygon sheets go through different preparation calls, both after normalize.
    if (sheet.type == kNestingCircle) {
      sheet.prepare_circle(parameters);
    } else {
      sheet.prepare_polygon(parameters);
    }
  }
  EXPECT_EQ(sheets.sheets[2].unusable, 1);
  // The 500-radius sheet is larger but marked unusable, so it is left out of the extent.
  EXPECT_DOUBLE_EQ(sheets.longest_sheet_extent(), 180) << "the rectangle stands upright";
  EXPECT_DOUBLE_EQ(sheets.smallest_sheet_height_step(), 100.0 / 500);
  // One circular sheet is enough to make this false.
  EXPECT_FALSE(sheets.all_sheets_rectangular(1e-6));
  // After the resize, the list holds a single rectangle. That rectangle is checked without
  // normalize or prepare.
  sheets.resize(1);
  describe_polygon_sheet(sheets.sheets[0], rectangle_points(0, 0, 300, 100));
  EXPECT_TRUE(sheets.all_sheets_rectangular(1e-6));
}

TEST(NestingLists, PartHolesAreUsableWhenSomethingFitsTheirBox) {
  struct Case {
    const char* name;
    double other_step;   // of the 40 x 60 part
    uint8_t allow_fill;  // of the 60 x 45 hole
    bool sheet_hole;     // a sheet has a 50 x 40 hole
    uint8_t usable;
  };
  // The part's hole box is 60 x 45. The 40 x 60 part fits it only when turned 90 degrees, to 60 x
  // 40. The 50 x 40 sheet hole also fits the box, which is enough to mark the hole usable even
  // when the part is kept at 0.
  const Case cases[] = {
      {"the other part kept at 0 only", 0, 1, false, 0},
      {"the other part also kept at 90", 90, 1, false, 1},
      {"a sheet hole fits", 0, 1, true, 1},
      {"a hole that may not be filled keeps its flag", 90, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_nesting_part_list parts;
    parts.resize(2);
    describe_polygon_part(parts.parts[0], rectangle_points(0, 0, 100, 100), 0, 1);
    set_polygon_hole(parts.parts[0].initial_holes[0], rectangle_points(20, 20, 80, 65),
                     c.allow_fill);
    describe_polygon_part(parts.parts[1], rectangle_points(0, 0, 40, 60), c.other_step);
    t_nesting_sheet_list sheets;
    sheets.resize(1);
    describe_polygon_sheet(sheets.sheets[0], rectangle_points(0, 0, 1000, 500),
                           c.sheet_hole ? 1 : 0);
    if (c.sheet_hole)
      set_polygon_hole(sheets.sheets[0].initial_holes[0], rectangle_points(10, 10, 60, 50), 0);
    for (int32_t i = 0; i < 2; i++) {
      parts.parts[i].normalize(1e-6);
      parts.parts[i].prepare_polygon(test_parameters(), 0, false);
    }
    sheets.sheets[0].normalize(1e-6);
    sheets.sheets[0].prepare_polygon(test_parameters());

    // The result lands in _AllowFillHole on the initial, normalized and offsetted copies of the
    // hole. AllowFillHole, the input flag, is checked to be unchanged.
    parts.mark_usable_part_holes(sheets, 1e-6);
    const t_nesting_part& part = parts.parts[0];
    EXPECT_EQ(part.initial_holes[0]._AllowFillHole, c.usable);
    EXPECT_EQ(part.normalized_holes[0].holes[0]._AllowFillHole, c.usable);
    EXPECT_EQ(part.offsetted_holes[0].holes[0]._AllowFillHole, c.usable);
    EXPECT_EQ(part.initial_holes[0].AllowFillHole, c.allow_fill) << "the caller's flag stays";
  }
}

TEST(NestingLists, PartRowsCountRunsOfOneShape) {
  struct Case {
    std::string shapes;
    std::vector<int32_t> quantities;
  };
  // One row per run of identical neighbouring parts: AABA writes quantities 2, 1, 1. An empty list
  // writes no rows.
  const Case cases[] = {{"AABA", {2, 1, 1}}, {"AAAA", {4}}, {"", {}}, {"ABC", {1, 1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shapes);
    t_nesting_part_list parts;
    describe_parts(parts, c.shapes);
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("parts");
    parts.write_part_rows_xml(node, 0, 1e-6);
    std::vector<int32_t> quantities;
    for (pugi::xml_node row = node.child("row"); row; row = row.next_sibling("row")) {
      quantities.push_back(row.child("quantity").text().as_int());
      EXPECT_TRUE(row.child("shape").child("main_shape").child("polygon"));
      // Numbers are compared as exact text with six decimals, so changing the number format breaks
      // these checks.
      EXPECT_STREQ(row.child_value("rotation_step"), "90.000000");
      EXPECT_STREQ(row.child("rotation_center").child_value("x"), "0.000000");
      EXPECT_STREQ(row.child_value("color"), "16777215");
      EXPECT_STREQ(row.child_value("use_it"), "1");
    }
    EXPECT_EQ(quantities, c.quantities);

    t_nesting_part_list read;
    // Reading back gives one part per row, not one per unit of quantity: AABA reads as three
    // parts.
    ASSERT_TRUE(read.read_part_rows_xml(node));
    EXPECT_EQ(read.count, static_cast<int32_t>(c.quantities.size()));
  }
}

TEST(NestingLists, AllPartsSameShapeChecksNeighbours) {
  t_nesting_part_list parts;
  describe_parts(parts, "AABA");
  // The indices need not be neighbours in the list: parts 0, 1 and 3 are all A, so the first check
  // holds.
  const int32_t same[] = {0, 1, 3};
  const int32_t mixed[] = {0, 2};
  const int32_t out_of_range[] = {0, 9};
  EXPECT_TRUE(parts.all_parts_same_shape(same, 3, 1, 1e-6));
  EXPECT_FALSE(parts.all_parts_same_shape(mixed, 2, 1, 1e-6));
  // An index past the list's end makes the check return false.
  EXPECT_FALSE(parts.all_parts_same_shape(out_of_range, 2, 1, 1e-6));
  // With a count of 1, only part 0 is taken, and the result is true.
  EXPECT_TRUE(parts.all_parts_same_shape(same, 1, 1, 1e-6));
}

}  // namespace
