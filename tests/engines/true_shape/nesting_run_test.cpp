// Complete nesting runs through the component: results read inside on_finish, layouts
// copied onto identical sheets, the used area, and equal results for equal input.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engines/true_shape/true_shape_component.h"

namespace {

struct t_result {
  int32_t sheets = -1;
  int32_t placed = -1;
  double used_area = -1;
  double usage_sum = 0;
  std::vector<double> numbers;  // every piece's getter outputs, in reading order
  std::vector<int32_t> part_layouts;
};

t_true_shape_component* g_component = nullptr;
t_result* g_result = nullptr;

void read_results(void*) {
  t_true_shape_component& c = *g_component;
  t_result& r = *g_result;
  c.get_number_of_result_sheets(r.sheets);
  c.get_number_of_placed_parts(r.placed);
  c.get_used_area(r.used_area);
  for (int32_t i = 0; i < r.sheets; i++) {
    int32_t count = 0, sheet = 0;
    int64_t data = 0;
    c.get_result_sheet_pieces(i, count, sheet, data);
    double usage = 0;
    c.get_result_sheet_usage(i, usage, sheet, data);
    r.usage_sum += usage;
    for (int32_t j = 0; j < count; j++) {
      uint8_t type = 0, mirrored = 0;
      int32_t vertices = 0, holes = 0, sheet_index = 0, part = 0;
      double cx = 0, cy = 0, radius = 0, angle = 0, ox = 0, oy = 0;
      int64_t sheet_data = 0, part_data = 0;
      c.get_result_piece(i, j, type, vertices, cx, cy, radius, angle, mirrored, holes, ox, oy,
                         sheet_index, part, sheet_data, part_data);
      r.numbers.insert(r.numbers.end(), {double(sheet_index), double(part), angle, ox, oy});
    }
  }
  int32_t parts = 0;
  c.get_number_of_parts(parts);
  for (int32_t k = 0; k < parts; k++) {
    uint8_t type = 0;
    int32_t layout = -1, sheet = -1;
    int64_t part_data = 0, sheet_data = 0;
    c.get_part_placement(k, type, layout, sheet, part_data, sheet_data);
    r.part_layouts.push_back(layout);
  }
}

// n rectangles 10 x 5 (right angles allowed) on `sheets` identical 30 x 20 sheets.
t_result run_rectangles(int32_t n, int32_t sheets, int32_t seed = 3, int8_t corner = 0,
                        int8_t direction = 0) {
  t_true_shape_component component;
  t_result result;
  g_component = &component;
  g_result = &result;
  component.on_finish = {read_results, nullptr};
  component.set_random_seed(seed);
  component.set_starting_corner(corner);
  component.set_starting_direction(direction);
  component.set_number_of_parts(n);
  for (int32_t i = 0; i < n; i++) {
    component.set_part(i, 0, 4, 0, 0, 100 + i, 0, 0, 0, 90, 0, 0);
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    for (int32_t k = 0; k < 4; k++) component.set_part_vertex(i, k, k, xy[k][0], xy[k][1]);
  }
  component.set_number_of_sheets(sheets);
  for (int32_t i = 0; i < sheets; i++) {
    component.set_sheet(i, 0, 4, 0, 0, 200 + i, 0, 0, 0, 0);
    const double xy[4][2] = {{0, 0}, {30, 0}, {30, 20}, {0, 20}};
    for (int32_t k = 0; k < 4; k++) component.set_sheet_vertex(i, k, k, xy[k][0], xy[k][1]);
  }
  component.optimize(nullptr, nullptr);
  return result;
}

TEST(NestingRun, FillsSheetsAndCopiesLayoutsOntoIdenticalSheets) {
  // Twelve parts fill a sheet exactly: 120 parts need all ten sheets.
  const t_result all = run_rectangles(120, 10);
  EXPECT_EQ(all.sheets, 10);
  EXPECT_EQ(all.placed, 120);
  EXPECT_NEAR(all.used_area, 120 * 50.0, 1e-6);
  EXPECT_NEAR(all.usage_sum, 10.0, 1e-9);
  for (int32_t layout : all.part_layouts) EXPECT_LT(layout, 10);
  // Parts for three sheets only: the run stops when every part is placed.
  const t_result three = run_rectangles(36, 10);
  EXPECT_EQ(three.sheets, 3);
  EXPECT_EQ(three.placed, 36);
  // More parts than sheets can take: the rest stay unplaced.
  const t_result over = run_rectangles(30, 2);
  EXPECT_EQ(over.sheets, 2);
  EXPECT_EQ(over.placed, 24);
  int32_t unplaced = 0;
  for (int32_t layout : over.part_layouts) unplaced += layout == 2;
  EXPECT_EQ(unplaced, 6) << "unplaced parts read the sheet count";
}

TEST(NestingRun, EqualInputAndSeedGiveEqualResults) {
  for (int8_t corner = 0; corner < 4; corner++) {
    for (int8_t direction = 0; direction < 2; direction++) {
      SCOPED_TRACE(corner * 10 + direction);
      const t_result a = run_rectangles(17, 2, 11, corner, direction);
      const t_result b = run_rectangles(17, 2, 11, corner, direction);
      EXPECT_GT(a.placed, 0);
      EXPECT_EQ(a.numbers, b.numbers);
      EXPECT_EQ(a.part_layouts, b.part_layouts);
      EXPECT_NEAR(a.used_area, a.placed * 50.0, 1e-6);
    }
  }
}

}  // namespace
