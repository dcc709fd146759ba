// Normalising and preparing a sheet: areas first, then the starting-corner transform and
// the move of the outline's box minimum to the origin, the holes carried along.
#include <cmath>

#include "core/tolerance.h"
#include "engines/true_shape/nesting_contour.h"
#include "engines/true_shape/nesting_sheet.h"
#include "engines/true_shape/starting_corner_transform.h"

void t_nesting_sheet::normalize(double tolerance) {
  // Every call starts from usable = false, so a type other than circle or polygon, or a missing
  // shape, makes the sheet unusable.
  unusable = 0;
  area_without_holes = 0;
  bool usable = false;
  if (type == kNestingCircle && initial_circle) {
    usable = normalize_circle_contour(*initial_circle, tolerance);
    if (usable) area_without_holes = initial_circle->area;
  } else if (type == kNestingPolygon && initial_polygon) {
    usable = normalize_polygon_contour(*initial_polygon, tolerance);
    if (usable) area_without_holes = initial_polygon->area;
  }
  // area starts as the magnitude of the outline's area, and the hole step works on it to give the
  // net area. area_without_holes keeps its sign. Holes are normalised even when the outline has
  // already failed.
  area = std::fabs(area_without_holes);
  if (!normalize_hole_contours(initial_holes, num_holes, tolerance, &area)) usable = false;
  unusable = usable ? 0 : 1;
}

void t_nesting_sheet::prepare_holes(const t_true_shape_technical_parameters& parameters,
                                    double move_x, double move_y) {
  // All three hole arrays are needed; without any one of them no hole is prepared.
  if (!initial_holes || !second_holes || !parent_normalized_holes) return;
  for (int32_t h = 0; h < num_holes; h++) {
    // Arcs are completed on the initial holes in place, so the copies made below carry them.
    if (initial_holes[h].shape.polygon) {
      complete_polygon_arcs(*initial_holes[h].shape.polygon, parameters.precision);
    }
  }
  for (int32_t h = 0; h < num_holes; h++) {
    second_holes[h] = initial_holes[h];
    transform_into_engine_frame(second_holes[h], parameters.starting_corner,
                                parameters.starting_direction);
    t_hole& normalized = parent_normalized_holes[h];
    normalized = second_holes[h];
    // Prepared contours run counter-clockwise whatever the caller gave and whatever the
    // transform mirrored.
    if (t_polygon* polygon = normalized.shape.polygon) {
      polygon->make_counter_clockwise(parameters.precision);
      polygon->compute_area();
    }
    // Moved by the outline's shift, so the holes keep their place relative to it.
    normalized.shape.translate(move_x, move_y);
  }
}

void t_nesting_sheet::prepare_circle(const t_true_shape_technical_parameters& parameters) {
  if (unusable || !initial_circle) return;
  initial_circle->update_bounding_box();
  // Earlier copies are freed, so calling again replaces them rather than piling them up.
  delete second_circle;
  second_circle = new t_circle(*initial_circle);
  transform_into_engine_frame(*second_circle, parameters.starting_corner,
                              parameters.starting_direction);

  delete normalized_circle;
  normalized_circle = new t_inflated_circle(*second_circle);
  // Example: radius 100 with a trim margin of 5 leaves 95. Radius 3 with a margin of 5 gives -2,
  // marks the sheet unusable and stores radius 0. A NaN radius also ends at 0.
  double radius = normalized_circle->radius - TrimMargin;
  // A margin that eats the whole radius leaves nothing to cut from.
  if (!std::isfinite(radius) || compare_with_tolerance(radius, 0, parameters.precision) <= 0) {
    unusable = 1;
    if (!(radius > 0)) radius = 0;
  }
  normalized_circle->radius = radius;
  normalized_circle->compute_area();
  normalized_circle->update_bounding_box();
  // The box is taken after the radius change and has its minimum at centre minus radius. After the
  // move the circle sits at (r, r), and box.min is set to exactly zero against any rounding the
  // translate leaves.
  const t_point m = normalized_circle->box.min;
  normalized_circle->translate(-m.x, -m.y);
  normalized_circle->box.min.set(0, 0);
  prepare_holes(parameters, -m.x, -m.y);
}

void t_nesting_sheet::prepare_polygon(const t_true_shape_technical_parameters& parameters) {
  if (unusable || !initial_polygon) return;
  initial_polygon->update_bounding_box();
  delete second_polygon;
  second_polygon = new t_polygon(*initial_polygon);
  transform_into_engine_frame(*second_polygon, parameters.starting_corner,
                              parameters.starting_direction);

  delete normalized_polygon;
  normalized_polygon = new t_offset_polygon(*second_polygon);
  // Made counter-clockwise before the area is computed, so the area follows that orientation.
  normalized_polygon->make_counter_clockwise(parameters.precision);
  normalized_polygon->compute_area();
  const t_point m = normalized_polygon->box.min;
  normalized_polygon->translate(-m.x, -m.y);
  normalized_polygon->box.min.set(0, 0);
  prepare_holes(parameters, -m.x, -m.y);
}
