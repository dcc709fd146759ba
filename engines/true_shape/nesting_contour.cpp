/*
 * Checks and measures the contours of parts and sheets. The polygon and circle checks refuse
 * non-finite coordinates before any arithmetic, fill in arcs, box, area and perimeter, and then
 * require an area and extent above the precision. The hole helpers apply the same checks to each
 * hole and subtract each usable hole's area from a running total.
 */
#include "engines/true_shape/nesting_contour.h"

#include <cmath>

#include "core/tolerance.h"

namespace {

bool is_finite_point(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

bool has_finite_coordinates(const t_polygon& polygon) {
  for (int32_t i = 0; i < polygon.count; i++) {
    if (!is_finite_point(polygon.vertices[i].x, polygon.vertices[i].y)) return false;
    const t_arc& arc = polygon.arcs[i];
    // Centres are checked only on arc edges; straight edges leave center unread.
    if (arc.is_arc && !is_finite_point(arc.center.x, arc.center.y)) return false;
  }
  return true;
}

bool has_extent(const t_bounding_box& box, double precision) {
  return std::isfinite(box.L) && std::isfinite(box.W) &&
         compare_with_tolerance(box.L, 0, precision) > 0 &&
         compare_with_tolerance(box.W, 0, precision) > 0;
}

}  // namespace

void complete_polygon_arcs(t_polygon& polygon, double precision) {
  for (int32_t i = 0; i < polygon.count; i++) {
    t_arc& arc = polygon.arcs[i];
    if (!arc.is_arc) continue;
    arc.start_point = polygon.vertices[i].point();
    // The modulo wraps the last vertex's arc round to vertex 0, closing the contour.
    arc.end_point = polygon.vertices[(i + 1) % polygon.count].point();
    arc.update_radius();
    arc.update_angles(precision);
  }
}

bool normalize_polygon_contour(t_polygon& polygon, double precision) {
  // The finite check comes before measuring, so no input coordinate that is infinite or NaN
  // reaches the computations below.
  if (polygon.count < 3 || !polygon.vertices || !has_finite_coordinates(polygon)) return false;
  complete_polygon_arcs(polygon, precision);
  polygon.update_bounding_box();
  polygon.compute_area();
  polygon.compute_perimeter();
  // The area is taken absolute, so either winding is accepted; it is also tested for finiteness,
  // since finite coordinates can still overflow.
  return std::isfinite(polygon.area) &&
         compare_with_tolerance(std::fabs(polygon.area), 0, precision) > 0 &&
         has_extent(polygon.box, precision);
}

bool normalize_circle_contour(t_circle& circle, double precision) {
  if (!is_finite_point(circle.center.x, circle.center.y) || !std::isfinite(circle.radius)) {
    return false;
  }
  circle.compute_area();
  circle.update_bounding_box();
  return compare_with_tolerance(circle.radius, 0, precision) > 0 && std::isfinite(circle.area);
}

bool normalize_hole_contour(t_simple_shape& shape, double precision, double* area) {
  *area = 0;
  bool usable = false;
  if (shape.polygon) {
    usable = normalize_polygon_contour(*shape.polygon, precision);
    if (usable) *area = std::fabs(shape.polygon->area);
  } else if (shape.circle) {
    usable = normalize_circle_contour(*shape.circle, precision);
    if (usable) *area = shape.circle->area;
  }
  if (usable) shape.update_bounding_box();
  return usable;
}

bool normalize_hole_contours(t_hole* holes, int32_t count, double precision, double* area) {
  bool usable = true;
  for (int32_t m = 0; m < count; m++) {
    double hole_area = 0;
    // A null holes array marks every hole unusable without reading it. The loop goes on after a
    // failure: *area 100 with usable holes of 10 and 5 ends at 85.
    if (!holes || !normalize_hole_contour(holes[m].shape, precision, &hole_area)) usable = false;
    *area -= hole_area;
  }
  return usable;
}
