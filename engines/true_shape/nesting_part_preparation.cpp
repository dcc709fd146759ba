// Normalising and preparing a part: areas first; then every distinct rotation of the
// shape in the engine's frame (box minimum at the origin, counter-clockwise), grown by
// the cutter, with the holes carried along in both frames.
#include <cmath>

#include "core/tolerance.h"
#include "engines/true_shape/nesting_contour.h"
#include "engines/true_shape/nesting_part.h"
#include "engines/true_shape/starting_corner_transform.h"

void t_nesting_part::normalize(double precision) {
  unplaceable = 0;
  area_without_holes = 0;
  perimeter = 0;
  bool usable = false;
  if (type == kNestingCircle && initial_circle) {
    usable = normalize_circle_contour(*initial_circle, precision);
    if (usable) {
      area_without_holes = k_pi * initial_circle->radius * initial_circle->radius;
      perimeter = 2 * k_pi * initial_circle->radius;
    }
  } else if (type == kNestingPolygon && initial_polygon) {
    usable = normalize_polygon_contour(*initial_polygon, precision);
    if (usable) {
      area_without_holes = initial_polygon->area;
      perimeter = initial_polygon->perimeter;
    }
  }
  area = std::fabs(area_without_holes);
  if (!normalize_hole_contours(initial_holes, num_holes, precision, &area)) usable = false;
  for (int32_t i = 0; i < num_rotation_angles; i++) {
    if (!std::isfinite(rotation_angles[i])) usable = false;
  }
  unplaceable = usable ? 0 : 1;
}

namespace {

// The amount the contour grows by: the cutter diameter, raised to a multiple of the
// band height when the cutter type asks for it.
double offset_amount(const t_true_shape_technical_parameters& parameters) {
  double c = parameters.cutter_diameter;
  if (!std::isfinite(c)) return 0;
  const double resolution = parameters.resolution;
  if (parameters.cutter_type != 0 && std::isfinite(resolution) && resolution > 0) {
    const double n = std::trunc(c / resolution);
    c = equal_with_tolerance(n * resolution, c, parameters.precision) ? n * resolution
                                                                      : (n + 1) * resolution;
  }
  return c;
}

// The cutter diameter as set, which widens the inflated boxes.
double cutter_margin(const t_true_shape_technical_parameters& parameters) {
  return std::isfinite(parameters.cutter_diameter) ? parameters.cutter_diameter : 0;
}

bool is_finite_point(const t_point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The holes after the starting-corner transform (into second_holes), and a
// counter-clockwise copy of each to be turned per rotation.
t_hole* transformed_holes(t_hole* initial_holes, t_hole* second_holes, int32_t num_holes,
                          const t_true_shape_technical_parameters& parameters) {
  if (num_holes <= 0 || !initial_holes || !second_holes) return nullptr;
  t_hole* base = new t_hole[num_holes];
  for (int32_t m = 0; m < num_holes; m++) {
    t_hole& initial = initial_holes[m];
    if (initial.shape.polygon) complete_polygon_arcs(*initial.shape.polygon, parameters.precision);
    initial.shape.update_bounding_box();
    second_holes[m] = initial;
    transform_into_engine_frame(second_holes[m], parameters.starting_corner,
                                parameters.starting_direction);
    base[m] = second_holes[m];
    if (t_polygon* polygon = base[m].shape.polygon) {
      polygon->make_counter_clockwise(parameters.precision);
      polygon->compute_area();
    }
  }
  return base;
}

void allocate_rotation_holes(t_hole_array& normalized, t_hole_array& offsetted, int32_t num_holes) {
  if (num_holes < 1) return;
  normalized.holes = new t_hole[num_holes];
  normalized.count = num_holes;
  offsetted.holes = new t_hole[num_holes];
  offsetted.count = num_holes;
}

void free_rotation_holes(t_hole_array& holes) {
  delete[] holes.holes;
  holes.holes = nullptr;
  holes.count = 0;
}

// The rotations a preparation may make: the angles given, at most the rotations asked.
int32_t rotation_candidates(const t_nesting_part& part) {
  return part.num_rotations < part.num_rotation_angles ? part.num_rotations
                                                       : part.num_rotation_angles;
}

// The rotation arrays for that many candidates.
void allocate_rotations(t_nesting_part& part, int32_t candidates) {
  part.normalized_holes = new t_hole_array[candidates];
  part.offsetted_holes = new t_hole_array[candidates];
  part.absolute_rotation_index = new double[candidates]();
}

// Candidate i becomes rotation k unless it repeats an earlier rotation, whose holes then
// go again; true when kept.
bool keep_rotation(t_nesting_part& part, int32_t& k, int32_t i, bool repeats) {
  if (repeats) {
    free_rotation_holes(part.normalized_holes[k]);
    free_rotation_holes(part.offsetted_holes[k]);
    return false;
  }
  part.absolute_rotation_index[k] = part.rotation_angles[i];
  k++;
  return true;
}

void move_holes(t_hole_array& holes, double dx, double dy) {
  for (int32_t m = 0; m < holes.count; m++) holes.holes[m].shape.translate(dx, dy);
}

void copy_moved_holes(const t_hole_array& source, t_hole_array& target, double dx, double dy) {
  for (int32_t m = 0; m < source.count && m < target.count; m++) {
    target.holes[m] = source.holes[m];
    target.holes[m].shape.translate(dx, dy);
  }
}

// Grows the normalised outline of the first rotation by the offset, turns the grown
// contour for the others, and sets every rotation's boxes and grown holes.
void grow_polygon_rotations(t_nesting_part& part,
                            const t_true_shape_technical_parameters& parameters,
                            uint8_t transform_mirrors, bool debug_dump) {
  const double precision = parameters.precision;
  const double c = offset_amount(parameters);
  const double d = cutter_margin(parameters);
  const double grown_by = compare_with_tolerance(c, 0, precision) > 0 ? c : 0;
  for (int32_t k = 0; k < part.num_rotations; k++) {
    t_polygon& normalized = part.normalized_polygons[k];
    t_offset_polygon& grown = part.offsetted_polygons[k];
    if (k == 0) {
      grown.assign_polygon(normalized);
      offset_in_place(&grown, debug_dump, c, precision, parameters.cleaning_tolerance);
      grown.compute_area();
      grown.compute_perimeter();
    } else {
      // The contour is grown once and turned for the other rotations.
      grown.assign_polygon(part.offsetted_polygons[0]);
      const double turn = part.absolute_rotation_index[k] - part.absolute_rotation_index[0];
      grown.rotate(t_point(), transform_mirrors ? -turn : turn);
    }
    grown.inflated_min = normalized.box.min;
    grown.inflated_max = normalized.box.max;
    grown.update_bounding_box();
    grown.translate(-grown.box.min.x, -grown.box.min.y);
    // The holes keep their place inside the outline: the grown outline reaches by the
    // amount it was grown (the diameter raised to whole bands for the second cutter type,
    // nothing when not positive) beyond the plain one, whatever the diameter as set.
    copy_moved_holes(part.normalized_holes[k], part.offsetted_holes[k], grown_by, grown_by);

    normalized.box.min.set(0, 0);
    normalized.box.max.set(normalized.box.L, normalized.box.W);
    grown.box.min.set(0, 0);
    grown.box.max.set(grown.box.L, grown.box.W);
    grown.inflated_min.set(grown.inflated_min.x - d, grown.inflated_min.y - d);
    grown.inflated_max.set(grown.inflated_max.x + d, grown.inflated_max.y + d);
  }
}

// Grows the normalised circle by the offset into the grown one, with every rotation's
// grown holes and both boxes set.
void grow_circle(t_nesting_part& part, const t_true_shape_technical_parameters& parameters) {
  const double d = cutter_margin(parameters);
  t_circle& normalized = *part.normalized_circle;
  part.offsetted_circle = new t_inflated_circle(normalized);
  t_inflated_circle& grown = *part.offsetted_circle;
  grown.inflated_min_x = normalized.box.min.x;
  grown.inflated_min_y = normalized.box.min.y;
  grown.inflated_max_x = normalized.box.max.x;
  grown.inflated_max_y = normalized.box.max.y;
  grown.grow_radius(offset_amount(parameters));
  grown.compute_area();
  grown.update_bounding_box();
  const double ux = -grown.box.min.x, uy = -grown.box.min.y;
  grown.translate(ux, uy);
  for (int32_t k = 0; k < part.num_rotations; k++) {
    copy_moved_holes(part.normalized_holes[k], part.offsetted_holes[k], ux, uy);
  }
  normalized.box.min.set(0, 0);
  grown.box.min.set(0, 0);
  grown.inflated_min_x -= d;
  grown.inflated_min_y -= d;
  grown.inflated_max_x += d;
  grown.inflated_max_y += d;
}

}  // namespace

void t_nesting_part::prepare_polygon(const t_true_shape_technical_parameters& parameters,
                                     uint8_t transform_mirrors, bool debug_dump) {
  free_preparation();
  const int32_t candidates = rotation_candidates(*this);
  if (unplaceable || type != kNestingPolygon || !initial_polygon || candidates < 1) {
    num_rotations = 0;
    return;
  }
  const double precision = parameters.precision;
  initial_polygon->update_bounding_box();
  delete second_polygon;
  second_polygon = new t_polygon(*initial_polygon);
  transform_into_engine_frame(*second_polygon, parameters.starting_corner,
                              parameters.starting_direction);
  if (parameters.rotation_center == 1) rot_center = initial_polygon->box_center();
  if (!is_finite_point(rot_center)) {
    unplaceable = 1;
    num_rotations = 0;
    return;
  }

  normalized_polygons = new t_polygon[candidates];
  offsetted_polygons = new t_offset_polygon[candidates];
  allocate_rotations(*this, candidates);

  // Prepared contours run counter-clockwise whatever the caller gave and whatever the
  // transform mirrored. The area is measured once, before turning, so that equal
  // rotations compare equal.
  t_polygon outline(*second_polygon);
  outline.make_counter_clockwise(precision);
  outline.compute_area();
  t_hole* holes = transformed_holes(initial_holes, second_holes, num_holes, parameters);

  int32_t k = 0;
  for (int32_t i = 0; i < candidates; i++) {
    const double a = transform_mirrors ? -rotation_angles[i] : rotation_angles[i];
    t_polygon& normalized = normalized_polygons[k];
    normalized = outline;
    normalized.rotate(rot_center, a);
    normalized.update_bounding_box();
    const double tx = -normalized.box.min.x, ty = -normalized.box.min.y;
    normalized.translate(tx, ty);
    if (holes) {
      allocate_rotation_holes(normalized_holes[k], offsetted_holes[k], num_holes);
      for (int32_t m = 0; m < num_holes; m++) {
        t_hole& hole = normalized_holes[k].holes[m];
        hole = holes[m];
        hole.rotate(rot_center, a);
        hole.shape.update_bounding_box();
      }
      move_holes(normalized_holes[k], tx, ty);
    }
    if (!keep_rotation(*this, k, i, is_duplicate_rotation(k, precision))) normalized = t_polygon();
  }
  delete[] holes;
  num_rotations = k;
  grow_polygon_rotations(*this, parameters, transform_mirrors, debug_dump);
}

void t_nesting_part::prepare_circle(const t_true_shape_technical_parameters& parameters) {
  free_preparation();
  const int32_t candidates = rotation_candidates(*this);
  if (unplaceable || type != kNestingCircle || !initial_circle || candidates < 1) {
    num_rotations = 0;
    return;
  }
  const double precision = parameters.precision;
  initial_circle->update_bounding_box();
  if (parameters.rotation_center == 1) rot_center = initial_circle->center;

  delete second_circle;
  second_circle = new t_circle(*initial_circle);
  transform_into_engine_frame(*second_circle, parameters.starting_corner,
                              parameters.starting_direction);
  normalized_circle = new t_circle(*second_circle);
  const double tx = -normalized_circle->box.min.x, ty = -normalized_circle->box.min.y;
  normalized_circle->translate(tx, ty);
  const t_point center = normalized_circle->center;

  allocate_rotations(*this, candidates);
  t_hole* holes = transformed_holes(initial_holes, second_holes, num_holes, parameters);
  // A mirror in the starting-corner frame reverses the sense of turning, so the holes turn
  // the other way here to come out at the candidate angle in the caller's frame, as the
  // outlines of polygon parts do.
  const bool mirrors =
      corner_transform_flags(parameters.starting_corner, parameters.starting_direction).mirrors;

  int32_t k = 0;
  for (int32_t i = 0; i < candidates; i++) {
    if (holes) {
      allocate_rotation_holes(normalized_holes[k], offsetted_holes[k], num_holes);
      for (int32_t m = 0; m < num_holes; m++) {
        t_hole& hole = normalized_holes[k].holes[m];
        hole = holes[m];
        hole.shape.translate(tx, ty);
        hole.rotate(center, mirrors ? -rotation_angles[i] : rotation_angles[i]);
        hole.shape.update_bounding_box();
      }
    }
    keep_rotation(*this, k, i, is_duplicate_circle_rotation(k, precision));
  }
  delete[] holes;
  num_rotations = k;
  grow_circle(*this, parameters);
}
