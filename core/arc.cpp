/*
 * Geometry of edges that are either straight or circular arcs. A t_arc holds a centre, start and
 * end points, a radius and start, end and sweep angles in degrees, with direction 0 for angles
 * that grow from start to end and 1 for angles that shrink. The setters store the points and then
 * derive the radius, the angles and the sweep. Intersection works in two stages: line_circle or
 * circle_circle finds the points on the full circle or line, the candidate helpers keep those
 * lying on the other edge, and the public calls keep those on this arc or segment and then pick
 * the nearest or the first. Every comparison allows the tolerance eps.
 */
#include "core/arc.h"

#include <cmath>

#include "core/tolerance.h"

namespace {

// Negative inputs give 0 instead of NaN, so a tangency that rounds slightly below zero yields a
// double point.
double root(double x) { return x > 0 ? std::sqrt(x) : 0.0; }

// A coordinate fails only when it lies outside [a, b] by more than eps.
bool within(double v, double a, double b, double eps) {
  // The bounds may come in either order: within(5, 10, 0, eps) tests against [0, 10].
  const double lo = a < b ? a : b;
  const double hi = a < b ? b : a;
  return compare_with_tolerance(v, lo, eps) >= 0 && compare_with_tolerance(v, hi, eps) <= 0;
}

// Crossings of the line p1 p2 with a circle; a horizontal line is solved directly, and a
// general line that only touches the circle gives none.
int line_circle(const t_point& p1, const t_point& p2, const t_point& c, double r, double eps,
                t_point out[2]) {
  // A horizontal line may lie up to eps beyond the radius; root then makes h 0, so this branch
  // always returns 2 points, possibly equal. Example: centre (0,0), r 5, y 3 gives h 4 and the
  // points (-4,3) and (4,3).
  if (equal_with_tolerance(p1.y, p2.y, eps)) {
    const double dy = p1.y - c.y;
    if (compare_with_tolerance(std::fabs(dy), r, eps) > 0) return 0;
    const double h = root(r * r - dy * dy);
    out[0].set(c.x - h, p1.y);
    out[1].set(c.x + h, p1.y);
    return 2;
  }
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  const double length2 = dx * dx + dy * dy;
  // d is the cross product of the vectors from the centre to p1 and p2, that is the line's length
  // times its signed distance from the centre.
  const double d = (p1.x - c.x) * (p2.y - c.y) - (p2.x - c.x) * (p1.y - c.y);
  const double discriminant = r * r * length2 - d * d;
  // The negated tests also reject NaN and a zero-length line. Example: p1 (0,-10), p2 (0,10),
  // centre (0,0), r 5 gives length2 400, d 0, discriminant 10000, s 100, so the points are (0,5)
  // and (0,-5).
  if (!(discriminant > 0) || !(length2 > 0)) return 0;
  const double s = std::sqrt(discriminant);
  const double sign = dy < 0 ? -1.0 : 1.0;
  out[0].set(c.x + (d * dy + sign * dx * s) / length2,
             c.y + (-d * dx + std::fabs(dy) * s) / length2);
  out[1].set(c.x + (d * dy - sign * dx * s) / length2,
             c.y + (-d * dx - std::fabs(dy) * s) / length2);
  return 2;
}

int circle_circle(const t_point& c1, double r1, const t_point& c2, double r2, double eps,
                  t_point out[2]) {
  const double d = point_distance(c1, c2);
  // Coincident centres within eps give no points, even for equal radii.
  if (compare_with_tolerance(d, 0, eps) <= 0) return 0;
  // This test uses no tolerance: circles too far apart, or one inside the other, do not meet.
  if (d > r1 + r2 || d < std::fabs(r1 - r2)) return 0;
  // a is the distance from c1 to the midpoint of the common chord and h is half the chord.
  // Example: c1 (0,0), r1 5, c2 (8,0), r2 5 gives a 4, h 3 and the points (4,3) and (4,-3).
  const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
  const double h = root(r1 * r1 - a * a);
  const double ux = (c2.x - c1.x) / d;
  const double uy = (c2.y - c1.y) / d;
  const double mx = c1.x + a * ux;
  const double my = c1.y + a * uy;
  out[0].set(mx - h * uy, my + h * ux);
  out[1].set(mx + h * uy, my - h * ux);
  return 2;
}

// The angle is written even when the point falls outside the arc's span; it is measured with the
// arc's absolute radius.
bool on_arc(const t_arc& arc, const t_point& p, double eps, double* angle) {
  *angle = t_arc::angle_of_point(p, arc.center, std::fabs(arc.radius), eps);
  return arc.contains_angle(arc.start_angle, arc.end_angle, *angle, eps);
}

// Candidates of the line p1 p2 on the edge q1 -> q2, each with its angle on an arc edge.
int line_edge_candidates(const t_point& p1, const t_point& p2, const t_point& q1, const t_point& q2,
                         const t_arc& edge, double eps, t_point out[2], double angles[2]) {
  // For a straight edge there is at most one point, where the infinite line meets q1 q2 within its
  // extent; angle -1 marks it as not on an arc.
  if (!edge.is_arc) {
    if (!intersect_lines(p1, p2, q1, q2, &out[0], eps)) return 0;
    if (!point_within_segment_extent(out[0], q1, q2, eps)) return 0;
    angles[0] = -1;
    return 1;
  }
  t_point found[2];
  const int n = line_circle(p1, p2, edge.center, std::fabs(edge.radius), eps, found);
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    double angle = 0;
    if (!on_arc(edge, found[i], eps, &angle)) continue;
    out[kept] = found[i];
    angles[kept] = angle;
    ++kept;
  }
  return kept;
}

// Serves both t_point and t_vertex ends. direction is normalised to 0 or 1, and radius and the
// angles are left for the caller to set.
template <class P>
void set_points(t_arc* arc, int arc_direction, const P& arc_center, const P& start, const P& end,
                int64_t data) {
  arc->center.set(0, 0);
  arc->start_point.set(0, 0);
  arc->end_point.set(0, 0);
  arc->is_arc = 1;
  arc->direction = arc_direction ? 1 : 0;
  arc->user_data = data;
  arc->center.set(arc_center.x, arc_center.y);
  arc->start_point.set(start.x, start.y);
  arc->end_point.set(end.x, end.y);
}

}  // namespace

// A default t_arc is a straight edge (is_arc 0) with every value zero.
t_arc::t_arc()
    : is_arc(0),
      direction(0),
      user_data(0),
      radius(0),
      start_angle(0),
      end_angle(0),
      sweep_angle(0) {}

// The given radius is kept as it is, not checked against the distance of the start point; the
// angles are then taken from the points.
void t_arc::set_with_radius(int arc_direction, const t_point& arc_center, const t_point& start,
                            const t_point& end, int64_t data, double r, double eps) {
  set_points(this, arc_direction, arc_center, start, end, data);
  radius = r;
  update_angles(eps);
}

void t_arc::set_with_radius(int arc_direction, const t_vertex& arc_center, const t_vertex& start,
                            const t_vertex& end, int64_t data, double r, double eps) {
  set_points(this, arc_direction, arc_center, start, end, data);
  radius = r;
  update_angles(eps);
}

// The radius is the distance of the start point from the centre, so the end point is taken to lie
// on the same circle.
void t_arc::set_from_points(int arc_direction, const t_point& arc_center, const t_point& start,
                            const t_point& end, int64_t data, double eps) {
  set_points(this, arc_direction, arc_center, start, end, data);
  update_radius();
  update_angles(eps);
}

void t_arc::set_from_points(int arc_direction, const t_vertex& arc_center, const t_vertex& start,
                            const t_vertex& end, int64_t data, double eps) {
  set_points(this, arc_direction, arc_center, start, end, data);
  update_radius();
  update_angles(eps);
}

// The points are placed at the angles. sweep_angle is set to 0, so compute_sweep must run before
// length, segment_area, is_minor or bounding_box give values for this arc.
void t_arc::set_from_angles(int arc_direction, const t_point& arc_center, int64_t data, double r,
                            double start, double end) {
  const t_point origin;
  set_points(this, arc_direction, arc_center, origin, origin, data);
  radius = r;
  start_angle = start;
  end_angle = end;
  sweep_angle = 0;
  start_point = point_at_angle(start);
  end_point = point_at_angle(end);
}

void t_arc::set_from_angles(int arc_direction, const t_vertex& arc_center, int64_t data, double r,
                            double start, double end) {
  set_from_angles(arc_direction, arc_center.point(), data, r, start, end);
}

// The end angle is measured around the centre at the end point's own distance, not at r; the sweep
// is again left at 0.
void t_arc::set_from_start_angle_and_end_point(int arc_direction, const t_point& arc_center,
                                               const t_point& end, int64_t data, double r,
                                               double start, double eps) {
  const t_point origin;
  set_points(this, arc_direction, arc_center, origin, end, data);
  radius = r;
  start_angle = start;
  start_point = point_at_angle(start);
  end_angle = angle_of_point_around_center(end, arc_center, eps);
  sweep_angle = 0;
}

// Mirror of the setter above: the start angle comes from the start point and the end point from
// the end angle.
void t_arc::set_from_start_point_and_end_angle(int arc_direction, const t_point& arc_center,
                                               const t_point& start, int64_t data, double r,
                                               double end, double eps) {
  const t_point origin;
  set_points(this, arc_direction, arc_center, start, origin, data);
  radius = r;
  start_angle = angle_of_point_around_center(start, arc_center, eps);
  end_angle = end;
  end_point = point_at_angle(end);
  sweep_angle = 0;
}

double t_arc::angle_of_point(const t_point& point, const t_point& arc_center, double r,
                             double eps) {
  // The direction comes from atan2: inverse sine and cosine lose precision near +-1, and
  // clamping them within eps there would round every direction within about 0.08 degrees
  // of an axis onto the axis.
  const double dx = point.x - arc_center.x;
  const double dy = point.y - arc_center.y;
  double angle = std::atan2(dy, dx);
  if (angle < 0) {
    // Clearly below the centre the angle is brought into [0, 360); a point on the right
    // within the tolerance of the 0 direction keeps its tiny negative angle.
    const bool clearly_below = compare_with_tolerance(safe_asin(dy / r, eps), 0, eps) < 0;
    if (clearly_below || dx < 0) angle += 2 * k_pi;
  }
  // The result lies in [0, 360) apart from those tiny negatives just below the 0 direction.
  return angle * 180.0 / k_pi;
}

double angle_of_point_around_center(const t_point& point, const t_point& center, double eps) {
  // Passing the point's own distance as the radius makes the below-centre test exact for that
  // point.
  return t_arc::angle_of_point(point, center, point_distance(point, center), eps);
}

// Only the start point is used; the end point is assumed to be at the same distance.
void t_arc::update_radius() { radius = point_distance(start_point, center); }

void t_arc::update_angles(double eps) {
  // A negative radius is allowed here; only its size matters for the angles.
  const double r = std::fabs(radius);
  start_angle = angle_of_point(start_point, center, r, eps);
  end_angle = angle_of_point(end_point, center, r, eps);
  compute_sweep();
}

double t_arc::compute_sweep() {
  // There is no tolerance here, and equal angles count as a full turn. Example: direction 1, start
  // 30, end 300 gives 30 + (360 - 300) = 90; direction 0, start 300, end 30 gives 30 + 360 - 300 =
  // 90.
  if (direction) {
    sweep_angle =
        start_angle > end_angle ? start_angle - end_angle : start_angle + (360 - end_angle);
  } else {
    sweep_angle = end_angle > start_angle ? end_angle - start_angle : end_angle + 360 - start_angle;
  }
  return sweep_angle;
}

// Unlike compute_sweep, this version allows eps, and an end within eps of the start gives about
// 360 in either direction, never 0.
double sweep_between_angles(int direction, double start, double end, double eps) {
  if (direction) {
    return compare_with_tolerance(end, start, eps) < 0 ? start - end : start + 360 - end;
  }
  return compare_with_tolerance(end, start, eps) <= 0 ? end + 360 - start : end - start;
}

// Bounds are inclusive within eps. Example for direction 0 with s 300 and e 30: a 10 lies inside
// through the wrap at 360, while a 100 does not.
bool t_arc::contains_angle(double s, double e, double a, double eps) const {
  if (!direction) {
    if (compare_with_tolerance(e, s, eps) > 0) {
      return compare_with_tolerance(a, s, eps) >= 0 && compare_with_tolerance(a, e, eps) <= 0;
    }
    return (compare_with_tolerance(a, s, eps) >= 0 && compare_with_tolerance(a, 360, eps) <= 0) ||
           compare_with_tolerance(a, e, eps) <= 0;
  }
  if (compare_with_tolerance(e, s, eps) < 0) {
    return compare_with_tolerance(a, e, eps) >= 0 && compare_with_tolerance(a, s, eps) <= 0;
  }
  return (compare_with_tolerance(a, e, eps) >= 0 && compare_with_tolerance(a, 360, eps) <= 0) ||
         compare_with_tolerance(a, s, eps) <= 0;
}

// A caller-chosen start with the arc's own end limits the test to the rest of the arc from s
// onwards.
bool t_arc::contains_angle(double s, double a, double eps) const {
  return contains_angle(s, end_angle, a, eps);
}

bool t_arc::contains_angle(double a, double eps) const {
  return contains_angle(start_angle, end_angle, a, eps);
}

// A half circle (sweep 180) counts as minor.
bool t_arc::is_minor(double eps) const {
  return compare_with_tolerance(sweep_angle, 180, eps) <= 0;
}

// This uses the signed radius, so a negative radius gives the point at angle + 180.
t_point t_arc::point_at_angle(double angle) const {
  const double a = angle * k_pi / 180.0;
  return t_point(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
}

// Example: radius 10 and sweep 90 give 5 pi, about 15.71.
double t_arc::length() const { return radius * k_pi * sweep_angle / 180.0; }

// This is the area between the chord and the arc. Example: r 2 and sweep 180 give 2 * (pi - 0) = 2
// pi, half the disc.
double t_arc::segment_area() const {
  const double t = sweep_angle * k_pi / 180.0;
  return radius * radius * (t - std::sin(t)) / 2;
}

double t_arc::distance_to_point(const t_point& p, double eps) const {
  const double from_center = point_distance(p, center);
  // Every point of the circle is equally far from its centre, which has no angle.
  if (!(from_center > 0)) return std::fabs(radius);
  const double angle = angle_of_point_around_center(p, center, eps);
  // When the point's direction falls within the span, the nearest point is radial; otherwise an
  // end point is nearest. Example: an arc from 0 to 90 of radius 5 about the origin and p (10,0)
  // gives 5.
  if (contains_angle(angle, eps)) return point_distance(p, point_at_angle(angle));
  const double to_start = point_distance(p, start_point);
  const double to_end = point_distance(p, end_point);
  return to_start < to_end ? to_start : to_end;
}

// a and b are the ends supplied by the caller. The box grows to the circle's extreme point at each
// axis direction (0, 90, 180, 270) the arc passes through.
void t_arc::bounding_box(const t_point& a, const t_point& b, double* min_x, double* min_y,
                         double* max_x, double* max_y) const {
  *min_x = a.x < b.x ? a.x : b.x;
  *max_x = a.x < b.x ? b.x : a.x;
  *min_y = a.y < b.y ? a.y : b.y;
  *max_y = a.y < b.y ? b.y : a.y;
  const double r = std::fabs(radius);
  const double s = start_angle;
  const double w = sweep_angle;
  bool right = false, top = false, left = false, bottom = false;
  if (direction) {
    // With shrinking angles e may go below 0, down to -360, so each axis direction is tested both
    // before and after the wrap.
    const double e = s - w;
    right = e <= 0;
    top = (s >= 90 && e <= 90) || e <= -270;
    left = (s >= 180 && e <= 180) || e <= -180;
    bottom = (s >= 270 && e <= 270) || e <= -90;
  } else {
    // Here e may reach 720. Example: s 45, w 90 gives e 135, so only the top flag is set and max_y
    // grows to center.y + r.
    const double e = s + w;
    top = (s <= 90 && 90 <= e) || (s <= 450 && 450 <= e);
    left = (s <= 180 && 180 <= e) || (s <= 540 && 540 <= e);
    bottom = (s <= 270 && 270 <= e) || (s <= 630 && 630 <= e);
    right = s <= 360 && 360 <= e;
  }
  if (right && center.x + r > *max_x) *max_x = center.x + r;
  if (top && center.y + r > *max_y) *max_y = center.y + r;
  if (left && center.x - r < *min_x) *min_x = center.x - r;
  if (bottom && center.y - r < *min_y) *min_y = center.y - r;
}

bool t_arc::lowest_point(const t_point& a, const t_point& b, t_point* out, double* angle,
                         double eps) const {
  t_point result = a;
  if (b.y < a.y) result.y = b.y;
  const double s = start_angle;
  const double w = sweep_angle;
  // The arc passes the circle's bottom (270 degrees) either directly or after wrapping (630 with
  // growing angles, -90 with shrinking ones).
  const bool passes_bottom = direction ? ((s >= 270 && s - w <= 270) || s - w <= -90)
                                       : ((s <= 270 && 270 <= s + w) || s + w >= 630);
  const t_point bottom(center.x, center.y - std::fabs(radius));
  // *angle is written only when the circle's bottom is chosen.
  if (passes_bottom && !(bottom.y > result.y)) {
    result = bottom;
    *angle = 270;
  }
  *out = result;
  // The result tells whether the lowest height found is b's, within eps.
  return equal_with_tolerance(result.y, b.y, eps);
}

bool t_arc::x_at_y(double y, double eps, double* x) const {
  if (!within(y, start_point.y, end_point.y, eps)) return false;
  const double dy = y - center.y;
  // fabs absorbs rounding when y sits at the top or bottom of the circle.
  const double h = std::sqrt(std::fabs(radius * radius - dy * dy));
  const bool rising = end_point.y > start_point.y;
  // Only one x is returned, so the piece must lie on one side of the centre. Example: centre
  // (0,0), r 5, start (0,-5), end (0,5), direction 0 rises on the right, so y 3 gives x 4.
  const bool right_side = direction ? !rising : rising;
  *x = right_side ? center.x + h : center.x - h;
  return true;
}

bool edge_x_at_y(const t_point& a, const t_point& b, const t_arc& arc, double y, double eps,
                 double* x) {
  if (!arc.is_arc) return segment_x_at_y_closed(a.x, a.y, b.x, b.y, y, eps, x);
  // The copy keeps the centre, radius and direction but takes the piece's ends, so both the height
  // range and the side test use a and b.
  t_arc piece = arc;
  piece.start_point = a;
  piece.end_point = b;
  return piece.x_at_y(y, eps, x);
}

bool edge_x_at_y_open(const t_point& a, const t_point& b, const t_arc& arc, double y, double eps,
                      double* x) {
  // Only a straight edge has an open form; an arc is tested with its ends included.
  if (!arc.is_arc) return segment_x_at_y_open(a.x, a.y, b.x, b.y, y, eps, x);
  return edge_x_at_y(a, b, arc, y, eps, x);
}

void t_arc::set_center_from_radius(int larger, double eps) {
  const double mx = (start_point.x + end_point.x) / 2;
  const double my = (start_point.y + end_point.y) / 2;
  const double half = point_distance(start_point, end_point) / 2;
  // The two possible centres lie on the perpendicular bisector of the chord, this far from its
  // midpoint.
  const double along = safe_sqrt(radius * radius - half * half, eps);
  t_point candidates[2];
  if (equal_with_tolerance(start_point.y, end_point.y, eps)) {
    // A horizontal chord: the bisector is vertical.
    candidates[0].set(mx, my + along);
    candidates[1].set(mx, my - along);
  } else {
    const double length = 2 * half;
    const double nx = -(end_point.y - start_point.y) / length;
    const double ny = (end_point.x - start_point.x) / length;
    candidates[0].set(mx + along * nx, my + along * ny);
    candidates[1].set(mx - along * nx, my - along * ny);
  }
  double sweeps[2];
  for (int i = 0; i < 2; ++i) {
    const double r = std::fabs(radius);
    const double s = angle_of_point(start_point, candidates[i], r, eps);
    const double e = angle_of_point(end_point, candidates[i], r, eps);
    sweeps[i] = sweep_between_angles(direction, s, e, eps);
  }
  // Example: start (-12,0), end (12,0), radius 13 give candidates (0,5) and (0,-5), with sweeps of
  // about 134.8 and 225.2 for direction 0; larger picks (0,-5). Only center changes, so
  // update_angles must follow to refresh the angles and the sweep.
  const bool first = larger ? sweeps[0] > sweeps[1] : sweeps[0] < sweeps[1];
  center = candidates[first ? 0 : 1];
}

// Mirrors across the vertical axis and keeps the result in [0, 360): 30 becomes 150 and 200
// becomes 340.
double mirror_angle_x(double a) { return a <= 180 ? 180 - a : 540 - a; }

// Mirrors across the horizontal axis: 30 becomes 330, and 0 becomes 360.
double mirror_angle_y(double a) { return 360 - a; }

namespace {

// Candidates of this arc's circle on the edge q1 -> q2 that lie on the edge, with their
// angles on this arc and on the edge.
int arc_edge_candidates(const t_arc& arc, const t_point& q1, const t_point& q2, const t_arc& edge,
                        double eps, t_point out[2], double here[2], double there[2]) {
  t_point found[2];
  const double r = std::fabs(arc.radius);
  int n = 0;
  // The span of this arc is not checked here; the callers apply their own part of it. For a
  // straight edge the angle on the edge stays -1.
  if (edge.is_arc) {
    n = circle_circle(arc.center, r, edge.center, std::fabs(edge.radius), eps, found);
  } else {
    n = line_circle(q1, q2, arc.center, r, eps, found);
  }
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    double other = -1;
    if (edge.is_arc) {
      if (!on_arc(edge, found[i], eps, &other)) continue;
    } else if (!point_within_segment_extent(found[i], q1, q2, eps)) {
      continue;
    }
    out[kept] = found[i];
    here[kept] = t_arc::angle_of_point(found[i], arc.center, r, eps);
    there[kept] = other;
    ++kept;
  }
  return kept;
}

}  // namespace

int t_arc::crossings_with_edge(const t_point& q1, const t_point& q2, const t_arc& edge, double a0,
                               double eps, t_point out[2], double angle_here[2],
                               double angle_other[2]) const {
  t_point found[2];
  double here[2], there[2];
  const int n = arc_edge_candidates(*this, q1, q2, edge, eps, found, here, there);
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    // Only crossings on the part of this arc from a0 to its end angle are kept.
    if (!contains_angle(a0, end_angle, here[i], eps)) continue;
    out[kept] = found[i];
    angle_here[kept] = here[i];
    angle_other[kept] = there[i];
    ++kept;
  }
  return kept;
}

bool t_arc::intersect_with_edge(const t_point& q1, const t_point& q2, const t_arc& edge, double a0,
                                double eps, t_point* out, double* angle_here,
                                double* angle_other) const {
  t_point found[2];
  double here[2], there[2];
  const int n = crossings_with_edge(q1, q2, edge, a0, eps, found, here, there);
  int best = -1;
  double best_travel = 0;
  for (int i = 0; i < n; ++i) {
    // The travel is the turn from a0 to the crossing in this arc's direction. A crossing at a0
    // itself counts as about 360, so any later crossing beats it; on a tie the earlier candidate
    // stays.
    const double travel = sweep_between_angles(direction, a0, here[i], eps);
    if (best < 0 || travel < best_travel) {
      best = i;
      best_travel = travel;
    }
  }
  if (best < 0) return false;
  *out = found[best];
  *angle_here = here[best];
  *angle_other = there[best];
  return true;
}

bool t_arc::intersect_with_edge_first(const t_point& q1, const t_point& q2, const t_arc& edge,
                                      double eps, t_point* out, double* angle_here,
                                      double* angle_other) const {
  t_point found[2];
  double here[2], there[2];
  const int n = arc_edge_candidates(*this, q1, q2, edge, eps, found, here, there);
  for (int i = 0; i < n; ++i) {
    // The first candidate within the whole arc wins, in line_circle or circle_circle order, not
    // the nearest one.
    if (!contains_angle(here[i], eps)) continue;
    *out = found[i];
    *angle_here = here[i];
    *angle_other = there[i];
    return true;
  }
  return false;
}

int segment_crossings_with_edge(const t_point& p1, const t_point& p2, const t_point& q1,
                                const t_point& q2, const t_arc& edge, const t_point& p0, double eps,
                                t_point out[2], double angle[2]) {
  t_point found[2];
  double angles[2];
  const int n = line_edge_candidates(p1, p2, q1, q2, edge, eps, found, angles);
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    // Only the part of the segment from p0 to p2 counts.
    if (!point_within_segment_extent(found[i], p0, p2, eps)) continue;
    out[kept] = found[i];
    angle[kept] = angles[i];
    ++kept;
  }
  return kept;
}

bool intersect_segment_with_edge(const t_point& p1, const t_point& p2, const t_point& q1,
                                 const t_point& q2, const t_arc& edge, const t_point& p0,
                                 double eps, t_point* out, double* angle) {
  t_point found[2];
  double angles[2];
  const int n = segment_crossings_with_edge(p1, p2, q1, q2, edge, p0, eps, found, angles);
  int best = -1;
  double best_distance = 0;
  for (int i = 0; i < n; ++i) {
    const double distance = point_distance(found[i], p0);
    if (best < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  // angle is -1 both when nothing is found and when the edge is straight.
  if (best < 0) {
    *angle = -1;
    return false;
  }
  *out = found[best];
  *angle = angles[best];
  return true;
}

bool intersect_segment_with_edge_first(const t_point& p1, const t_point& p2, const t_point& q1,
                                       const t_point& q2, const t_arc& edge, double eps,
                                       t_point* out, double* angle) {
  t_point found[2];
  double angles[2];
  const int n = line_edge_candidates(p1, p2, q1, q2, edge, eps, found, angles);
  for (int i = 0; i < n; ++i) {
    // The first candidate inside p1 p2 wins; there is at most one for a straight edge.
    if (!point_within_segment_extent(found[i], p1, p2, eps)) continue;
    *out = found[i];
    *angle = angles[i];
    return true;
  }
  *angle = -1;
  return false;
}
