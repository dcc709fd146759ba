/*
 * Fills a selection with the parts still to be placed that a sheet can take by area. It works
 * group by group in the run's part order. The circle and rotation flags are decided by the first
 * still-to-place part of each group.
 */
#include "engines/true_shape/sheet_part_selection.h"

#include "core/tolerance.h"

namespace {

bool still_to_place(const t_nesting_solution& solution, const t_nesting_part& part) {
  if (part.unplaceable || part.num_rotations <= 0 || part.num_positions_1x <= 0) return false;
  if (!solution.part_sheet || part.index < 0 || part.index >= solution.part_count) return false;
  // A part is still to be placed when its part_sheet entry equals sheet_count.
  return solution.part_sheet[part.index] == solution.sheet_count;
}

}  // namespace

void select_parts_for_sheet(const t_nesting_solution& solution, const t_nesting_part_list& parts,
                            const t_nesting_sheet_list& sheets, const int32_t* part_order,
                            const int32_t* sheet_order, int32_t position, double precision,
                            t_sheet_selection& out) {
  out.selected.assign(parts.count > 0 ? parts.count : 0, 0);
  out.count = 0;
  out.only_circles = true;
  out.no_rotation_choice = true;
  if (position < 0 || position >= sheets.count) return;
  const t_nesting_sheet& sheet = sheets.sheets[sheet_order[position]];
  int32_t i = 0;
  while (i < parts.count) {
    const t_nesting_part& part = parts.parts[part_order[i]];
    if (!still_to_place(solution, part)) {
      i++;
      continue;
    }
    if (part.type == kNestingPolygon) {
      out.only_circles = false;
      if (part.num_rotations >= 2) out.no_rotation_choice = false;
    }
    const int32_t group = parts.group ? parts.group[i] : i;
    double sum = 0;
    int32_t k = i;
    for (; k < parts.count && (parts.group ? parts.group[k] == group : k == i); k++) {
      const t_nesting_part& member = parts.parts[part_order[k]];
      if (!still_to_place(solution, member)) continue;
      // The area sum restarts for each group. With a sheet area of 100 and members of area 40, two
      // are taken and the third, at 120, is skipped.
      if (compare_with_tolerance(member.area_without_holes + sum, sheet.area, precision) <= 0) {
        out.selected[out.count++] = member.index;
        sum += member.area_without_holes;
      }
    }
    i = k;
  }
}
