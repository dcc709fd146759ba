// Which holes of the parts are worth filling: a hole is usable when something could fit
// into its box at all.
#include "core/tolerance.h"
#include "engines/true_shape/nesting_part_list.h"
#include "engines/true_shape/nesting_sheet_list.h"

namespace {

// Holds when the hole's box is at least as long and as wide as the shape within the precision, in
// this orientation only; no swapped fit is tried.
bool box_holds(const t_bounding_box& hole, double length, double width, double precision) {
  return compare_with_tolerance(hole.L, length, precision) >= 0 &&
         compare_with_tolerance(hole.W, width, precision) >= 0;
}

// Any placeable part counts, the hole's own part included; a circle is measured by its diameter, a
// polygon by the grown box of each kept rotation.
bool some_part_fits(const t_nesting_part_list& parts, const t_bounding_box& hole,
                    double precision) {
  for (int32_t p = 0; p < parts.count; p++) {
    const t_nesting_part& part = parts.parts[p];
    if (part.unplaceable) continue;
    if (part.type == kNestingCircle) {
      if (!part.initial_circle) continue;
      const double diameter = 2 * part.initial_circle->radius;
      if (box_holds(hole, diameter, diameter, precision)) return true;
      continue;
    }
    for (int32_t r = 0; part.offsetted_polygons && r < part.num_rotations; r++) {
      const t_bounding_box& box = part.offsetted_polygons[r].box;
      if (box_holds(hole, box.L, box.W, precision)) return true;
    }
  }
  return false;
}

// A hole is also usable when the box of some hole of a usable sheet fits inside it.
bool some_sheet_hole_fits(const t_nesting_sheet_list& sheets, const t_bounding_box& hole,
                          double precision) {
  for (int32_t s = 0; s < sheets.count; s++) {
    const t_nesting_sheet& sheet = sheets.sheets[s];
    if (sheet.unusable || !sheet.parent_normalized_holes) continue;
    for (int32_t h = 0; h < sheet.num_holes; h++) {
      const t_bounding_box& box = sheet.parent_normalized_holes[h].shape.box;
      if (box_holds(hole, box.L, box.W, precision)) return true;
    }
  }
  return false;
}

}  // namespace

void t_nesting_part_list::mark_usable_part_holes(const t_nesting_sheet_list& sheets,
                                                 double precision) {
  for (int32_t p = 0; p < count; p++) {
    t_nesting_part& part = parts[p];
    // Parts without holes or without normalised holes keep their flags as they are.
    if (part.unplaceable || !part.initial_holes || !part.normalized_holes) continue;
    for (int32_t k = 0; k < part.num_rotations; k++) {
      t_hole_array& normalized = part.normalized_holes[k];
      for (int32_t m = 0; m < part.num_holes && m < normalized.count; m++) {
        // Holes whose AllowFillHole is off keep their _AllowFillHole untouched.
        if (!part.initial_holes[m].AllowFillHole) continue;
        const t_bounding_box& box = normalized.holes[m].shape.box;
        const uint8_t usable =
            some_part_fits(*this, box, precision) || some_sheet_hole_fits(sheets, box, precision)
                ? 1
                : 0;
        // initial_holes is shared by every rotation, so the verdict of the last rotation k is the
        // one left there.
        part.initial_holes[m]._AllowFillHole = usable;
        normalized.holes[m]._AllowFillHole = usable;
        if (part.offsetted_holes && m < part.offsetted_holes[k].count) {
          part.offsetted_holes[k].holes[m]._AllowFillHole = usable;
        }
      }
    }
  }
}
