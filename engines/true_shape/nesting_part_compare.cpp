// When two parts, or two rotations of one part, count as the same shape, and the two
// small queries over a prepared part's orientations.
#include "core/tolerance.h"
#include "engines/true_shape/nesting_part.h"

namespace {

bool same_holes(const t_hole* a, const t_hole* b, int32_t count, double tolerance) {
  // No holes always match, even when either pointer is null.
  if (count <= 0) return true;
  if (!a || !b) return false;
  for (int32_t m = 0; m < count; m++) {
    if (!a[m].equals(b[m], tolerance)) return false;
  }
  return true;
}

bool same_rotation_holes(const t_hole_array& a, const t_hole_array& b, double tolerance) {
  // Rotations with different hole counts differ before any hole is compared.
  if (a.count != b.count) return false;
  return same_holes(a.holes, b.holes, a.count, tolerance);
}

}  // namespace

bool t_nesting_part::same_shape(const t_nesting_part& other, int32_t rotation_center_mode,
                                double tolerance) const {
  // The hole counts are checked first so same_holes can walk one count for both parts.
  if (type != other.type || num_holes != other.num_holes) return false;
  if (type == kNestingCircle) {
    if (!initial_circle || !other.initial_circle) return false;
    // Circles compare by radius and centre only; the rotation settings are not looked at.
    if (!equal_with_tolerance(initial_circle->radius, other.initial_circle->radius, tolerance) ||
        !equal_with_tolerance(initial_circle->center.x, other.initial_circle->center.x,
                              tolerance) ||
        !equal_with_tolerance(initial_circle->center.y, other.initial_circle->center.y,
                              tolerance)) {
      return false;
    }
  } else if (type == kNestingPolygon) {
    if (!equal_with_tolerance(rotation_step, other.rotation_step, tolerance)) return false;
    if (allow_mirror != other.allow_mirror) return false;
    if (num_rotations != other.num_rotations) return false;
    // other may hold more candidates than this part; only this part's angles are compared, in
    // order, so the test is one-sided.
    if (num_rotation_angles > other.num_rotation_angles) return false;
    for (int32_t i = 0; i < num_rotation_angles; i++) {
      if (!equal_with_tolerance(rotation_angles[i], other.rotation_angles[i], tolerance)) {
        return false;
      }
    }
    // Mode 0 also demands the same rotation centre; any other mode skips it.
    if (rotation_center_mode == 0 && !rot_center.equals(other.rot_center, tolerance)) {
      return false;
    }
    if (!initial_polygon || !other.initial_polygon) return false;
    if (!initial_polygon->equals(*other.initial_polygon, tolerance)) return false;
  } else {
    // A part that was never described has no shape to share.
    return false;
  }
  // Holes must match position by position, so the same holes listed in another order make a
  // different shape.
  return same_holes(initial_holes, other.initial_holes, num_holes, tolerance);
}

bool t_nesting_part::is_duplicate_rotation(int32_t k, double tolerance) const {
  // Rotation 0 is never a duplicate, and rotation k is compared only with earlier ones, so the
  // first of several equal rotations is the one kept.
  if (!normalized_polygons || k <= 0) return false;
  for (int32_t i = 0; i < k; i++) {
    if (!normalized_polygons[k].equals(normalized_polygons[i], tolerance)) continue;
    // Without hole arrays the outline match alone decides.
    if (!normalized_holes ||
        same_rotation_holes(normalized_holes[k], normalized_holes[i], tolerance)) {
      return true;
    }
  }
  return false;
}

bool t_nesting_part::is_duplicate_circle_rotation(int32_t k, double tolerance) const {
  if (k <= 0) return false;
  // A circle has no outline to compare: any earlier rotation with matching holes, or any at all
  // when there are no hole arrays, makes k a duplicate.
  for (int32_t i = 0; i < k; i++) {
    if (!normalized_holes ||
        same_rotation_holes(normalized_holes[k], normalized_holes[i], tolerance)) {
      return true;
    }
  }
  return false;
}

bool t_nesting_part::find_opposite_rotation(int32_t rotation, int32_t count, int32_t* out_position,
                                            double tolerance) const {
  if (!index_grid || !absolute_rotation_index || rotation < 0 || rotation >= num_rotations) {
    return false;
  }
  const int32_t entries = num_rotations * (allow_mirror + 1);
  // count is capped at the table's size.
  if (count > entries) count = entries;
  const double wanted = absolute_rotation_index[rotation];
  for (int32_t i = 0; i < count; i++) {
    const t_grid_position& position = index_grid[i];
    if (position.mirrored) continue;
    const int32_t r = position.relative_rotation_index;
    if (r < 0 || r >= num_rotations) continue;
    // e.g. wanted 270: an entry at 90 gives 270 and matches; an entry at 120 gives 300, above 270,
    // and ends the search with false, so entries are expected in rising angle order.
    const double opposite = absolute_rotation_index[r] + 180;
    const int order = compare_with_tolerance(opposite, wanted, tolerance);
    if (order == 0) {
      *out_position = i;
      return true;
    }
    if (order > 0) return false;
  }
  return false;
}

bool t_nesting_part::box_fits(const t_point& size, int32_t rotation, bool offset) const {
  const t_bounding_box* box = nullptr;
  if (type == kNestingCircle) {
    if (offset && offsetted_circle) box = &offsetted_circle->box;
    if (!offset && normalized_circle) box = &normalized_circle->box;
  } else if (rotation >= 0 && rotation < num_rotations) {
    if (offset && offsetted_polygons) box = &offsetted_polygons[rotation].box;
    if (!offset && normalized_polygons) box = &normalized_polygons[rotation].box;
  }
  // Fails when the shape has no prepared box; L and W are compared with size.x and size.y without
  // tolerance.
  return box && size.x >= box->L && size.y >= box->W;
}
