// The rankings of whole passes and of the candidate layouts of one sheet. Every area is
// compared with its own fixed tolerance; the order of the criteria decides which layouts
// the searches keep.
#include "core/tolerance.h"
#include "engines/rectangular/layout_solution.h"
#include "engines/rectangular/sheet_layout.h"

namespace {

// -1 a smaller (better), +1 a larger, 0 go on. The used extent along the sheet's long
// side decides; engine 2 lays its first strips along the axis of its first direction.
int compare_extents(int32_t a_last_x, int32_t a_last_y, int32_t b_last_x, int32_t b_last_y,
                    int32_t a_length, int32_t a_width, bool engine_0_or_1,
                    uint8_t first_direction) {
  int32_t a_value;
  int32_t b_value;
  if (engine_0_or_1) {
    if (a_length > a_width) {
      a_value = a_last_x;
      b_value = b_last_x;
    } else if (a_length < a_width) {
      a_value = a_last_y;
      b_value = b_last_y;
    } else {
      a_value = min_value(a_last_x, a_last_y);
      b_value = min_value(b_last_x, b_last_y);
    }
  } else if (first_direction != 0) {
    a_value = a_last_x;
    b_value = b_last_x;
  } else {
    a_value = a_last_y;
    b_value = b_last_y;
  }
  if (a_value < b_value) return -1;
  if (a_value > b_value) return 1;
  return 0;
}

int compare_sheets(const t_sheet_layout& a, const t_sheet_layout& b, uint8_t engine_0_ran,
                   uint8_t engine_1_ran, uint8_t waste_type, uint8_t first_direction,
                   bool by_covered_area) {
  if (a.num_pieces == 0) return 1;
  if (b.num_pieces == 0) return -1;
  // Only a's completeness counts: b is the layout already kept.
  if (a.num_pieces > b.num_pieces && a.num_pieces == a.num_parts) return -1;

  const int covered =
      by_covered_area
          ? compare_with_tolerance(a.covered_area_by_parts_full, b.covered_area_by_parts_full, 0.01)
          : compare_with_tolerance(a.covered_area_percent, b.covered_area_percent, 0.01);
  if (covered != 0) return -covered;

  if (waste_type == 1) {
    const int extent = compare_extents(a.last_x, a.last_y, b.last_x, b.last_y, a.L, a.W,
                                       engine_0_ran || engine_1_ran, first_direction);
    if (extent != 0) return extent;
  }
  if (by_covered_area && (a.L != b.L || a.W != b.W)) return 1;

  const int max1 = compare_with_tolerance(a.area_max1, b.area_max1, 0.01);
  if (max1 != 0) return -max1;
  const int max2 = compare_with_tolerance(a.area_max2, b.area_max2, 0.01);
  if (max2 != 0) return -max2;

  if (a.num_wastes < b.num_wastes) return -1;
  if (a.num_wastes > b.num_wastes) return 1;
  return 0;
}

}  // namespace

int t_sheet_layout::compare_by_coverage_percent(const t_sheet_layout& a, const t_sheet_layout& b,
                                                uint8_t engine_0_ran, uint8_t engine_1_ran,
                                                uint8_t waste_type, uint8_t first_direction) {
  return compare_sheets(a, b, engine_0_ran, engine_1_ran, waste_type, first_direction, false);
}

int t_sheet_layout::compare_by_covered_area(const t_sheet_layout& a, const t_sheet_layout& b,
                                            uint8_t engine_0_ran, uint8_t engine_1_ran,
                                            uint8_t waste_type, uint8_t first_direction) {
  return compare_sheets(a, b, engine_0_ran, engine_1_ran, waste_type, first_direction, true);
}

bool is_better_rectangular_solution(const t_layout_solution& a, const t_layout_solution& b,
                                    uint8_t engine_0_ran, uint8_t engine_1_ran, uint8_t waste_type,
                                    uint8_t first_direction) {
  if (b.num_pieces == 0) return a.num_pieces != 0;
  if (a.num_pieces == 0) return false;

  const int covered = compare_with_tolerance(a.covered_area, b.covered_area, 1e-4);
  if (covered != 0) return covered > 0;

  // Smaller uncovered area by more than 0.001 wins, larger by more than 0.01 loses; in
  // between the later criteria decide.
  if (compare_with_tolerance(a.waste_plus_cuts_coverage, b.waste_plus_cuts_coverage, 0.001) < 0) {
    return true;
  }
  if (compare_with_tolerance(a.waste_plus_cuts_coverage, b.waste_plus_cuts_coverage, 0.01) != 0) {
    return false;
  }

  if (waste_type == 1) {
    const bool engine_0_or_1 = engine_0_ran || engine_1_ran;
    if (engine_0_or_1 && a.last_sheet_Length == a.last_sheet_Width) {
      return min_value(a.last_sheet_last_x, a.last_sheet_last_y) <
             min_value(b.last_sheet_last_x, b.last_sheet_last_y);
    }
    const int extent = compare_extents(
        a.last_sheet_last_x, a.last_sheet_last_y, b.last_sheet_last_x, b.last_sheet_last_y,
        a.last_sheet_Length, a.last_sheet_Width, engine_0_or_1, first_direction);
    if (extent != 0) return extent < 0;
  }

  // surfmax2 and surfmax3 keep their places although no pass fills them.
  const double a_max[3] = {a.surfmax1, a.surfmax2, a.surfmax3};
  const double b_max[3] = {b.surfmax1, b.surfmax2, b.surfmax3};
  for (int i = 0; i < 3; i++) {
    const int c = compare_with_tolerance(a_max[i], b_max[i], 0.01);
    if (c != 0) return c > 0;
  }
  return a.num_wastes < b.num_wastes;
}
