/*
 * Implements the plane geometry declared in core/point.h. Templates in the anonymous namespace do
 * the arithmetic once for any type with x and y, and the public t_point and t_vertex overloads
 * only forward to them. Segment intersection is a line crossing followed by an extent test with
 * tolerance. Point-to-segment distances are built on the foot parameter. The integer interval
 * predicates and the model/device mapping stand apart, and the mapping clamps its result to the
 * int range.
 */
#include "core/point.h"

#include <cmath>
#include <climits>

#include "core/tolerance.h"

namespace {

template <class P>
void rotate_xy(P* point, const t_point& center, double degrees) {
  // The usual rotation matrix with y up, so positive degrees turn counter-clockwise; for example,
  // (1, 0) about the origin by 90 gives (0, 1) up to rounding.
  const double a = degrees * k_pi / 180.0;
  const double s = std::sin(a);
  const double c = std::cos(a);
  const double dx = point->x - center.x;
  const double dy = point->y - center.y;
  point->x = center.x + dx * c - dy * s;
  point->y = center.y + dx * s + dy * c;
}

template <class P, class Q>
double distance_xy(const P& p, const Q& q) {
  const double dx = p.x - q.x;
  const double dy = p.y - q.y;
  return std::sqrt(dx * dx + dy * dy);
}

// A coordinate fails only when it lies outside [lo, hi] by more than eps.
bool within(double v, double a, double b, double eps) {
  const double lo = a < b ? a : b;
  const double hi = a < b ? b : a;
  return compare_with_tolerance(v, lo, eps) >= 0 && compare_with_tolerance(v, hi, eps) <= 0;
}

template <class P, class Q>
bool within_extent(const P& p, const Q& a, const Q& b, double eps) {
  // For a horizontal or vertical segment only the coordinate that varies is tested, since p is
  // taken to lie on the line already.
  if (equal_with_tolerance(a.y, b.y, eps)) return within(p.x, a.x, b.x, eps);
  if (equal_with_tolerance(a.x, b.x, eps)) return within(p.y, a.y, b.y, eps);
  return within(p.x, a.x, b.x, eps) && within(p.y, a.y, b.y, eps);
}

// The foot parameter t of P on AB; false for a segment without length, which has no foot.
template <class P>
bool foot_parameter(const P& a, const P& b, const t_point& p, double* t) {
  const double bx = b.x - a.x;
  const double by = b.y - a.y;
  const double length2 = bx * bx + by * by;
  // Written as a negated comparison so that a NaN length is rejected as well as zero.
  if (!(length2 > 0)) return false;
  *t = (bx * (p.x - a.x) + by * (p.y - a.y)) / length2;
  return true;
}

template <class P>
bool distance_to_segment(const P& a, const P& b, const t_point& p, double* distance) {
  double t = 0;
  if (!foot_parameter(a, b, p, &t)) return false;
  // A foot beyond either end returns false and leaves *distance as it was.
  if (t < 0 || t > 1) return false;
  const t_point foot(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
  *distance = distance_xy(foot, p);
  return true;
}

template <class P>
double distance_to_segment_clamped(const P& a, const P& b, const t_point& p) {
  double t = 0;
  if (foot_parameter(a, b, p, &t) && t >= 0 && t <= 1) {
    const t_point foot(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    return distance_xy(foot, p);
  }
  // Reached both when the foot is outside and when the segment has no length; in the latter case
  // both distances are equal.
  const double da = distance_xy(a, p);
  const double db = distance_xy(b, p);
  return da < db ? da : db;
}

template <class P>
bool cross_lines(const P& p1, const P& p2, const P& p3, const P& p4, P* out, double eps) {
  // d is the cross product of the two directions; it is near zero for parallel or degenerate
  // segments. The eps test is on d itself, whose size grows with the product of the segment
  // lengths.
  const double d = (p1.y - p2.y) * (p4.x - p3.x) - (p3.y - p4.y) * (p2.x - p1.x);
  if (equal_with_tolerance(d, 0, eps)) return false;
  // Cramer's rule with each segment's cross term; for (0,0)-(2,2) against (0,2)-(2,0), d=-8, c12=0
  // and c34=-4, which gives (1, 1).
  const double c12 = p1.x * p2.y - p1.y * p2.x;
  const double c34 = p3.x * p4.y - p3.y * p4.x;
  out->x = ((p2.x - p1.x) * c34 - (p4.x - p3.x) * c12) / d;
  out->y = (c12 * (p3.y - p4.y) - c34 * (p1.y - p2.y)) / d;
  return true;
}

template <class P>
bool intersect(const P& p1, const P& p2, const P& p3, const P& p4, P* out, double eps) {
  // *out is written as soon as the lines cross, so it holds the crossing even when an extent test
  // then answers false.
  return cross_lines(p1, p2, p3, p4, out, eps) && within_extent(*out, p1, p2, eps) &&
         within_extent(*out, p3, p4, eps);
}

int clamp_to_int(double v) {
  // NaN is the only value not equal to itself and maps to 0; infinities fall into the two clamps
  // below.
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

bool t_point::equals(const t_point& other, double eps) const {
  return equals(other.x, other.y, eps);
}

bool t_point::equals(double px, double py, double eps) const {
  return equal_with_tolerance(x, px, eps) && equal_with_tolerance(y, py, eps);
}

void rotate_point_deg(t_point* point, const t_point& center, double degrees) {
  rotate_xy(point, center, degrees);
}

void rotate_point_deg(t_vertex* point, const t_point& center, double degrees) {
  rotate_xy(point, center, degrees);
}

double point_distance(const t_point& p, const t_point& q) { return distance_xy(p, q); }
double point_distance(const t_vertex& p, const t_vertex& q) { return distance_xy(p, q); }
double point_distance(const t_point& p, const t_vertex& q) { return distance_xy(p, q); }
double point_distance(const t_vertex& p, const t_point& q) { return distance_xy(p, q); }

double orientation_value(double x1, double y1, double x2, double y2, double x3, double y3) {
  return x1 * y2 + x2 * y3 + x3 * y1 - y1 * x2 - y2 * x3 - y3 * x1;
}

bool point_within_segment_extent(const t_point& p, const t_point& a, const t_point& b, double eps) {
  return within_extent(p, a, b, eps);
}

bool point_within_segment_extent(const t_vertex& p, const t_vertex& a, const t_vertex& b,
                                 double eps) {
  return within_extent(p, a, b, eps);
}

bool distance_point_to_segment(const t_point& a, const t_point& b, const t_point& p,
                               double* distance) {
  return distance_to_segment(a, b, p, distance);
}

bool distance_point_to_segment(const t_vertex& a, const t_vertex& b, const t_point& p,
                               double* distance) {
  return distance_to_segment(a, b, p, distance);
}

double distance_point_to_segment_clamped(const t_point& a, const t_point& b, const t_point& p) {
  return distance_to_segment_clamped(a, b, p);
}

double distance_point_to_segment_clamped(const t_vertex& a, const t_vertex& b, const t_point& p) {
  return distance_to_segment_clamped(a, b, p);
}

bool intersect_lines(const t_point& p1, const t_point& p2, const t_point& p3, const t_point& p4,
                     t_point* out, double eps) {
  return cross_lines(p1, p2, p3, p4, out, eps);
}

bool intersect_segments(const t_point& p1, const t_point& p2, const t_point& p3, const t_point& p4,
                        t_point* out, double eps) {
  return intersect(p1, p2, p3, p4, out, eps);
}

bool intersect_segments(const t_vertex& p1, const t_vertex& p2, const t_vertex& p3,
                        const t_vertex& p4, t_vertex* out, double eps) {
  return intersect(p1, p2, p3, p4, out, eps);
}

bool segment_x_at_y_open(double x1, double y1, double x2, double y2, double y, double eps,
                         double* x) {
  // The exact test only guards the division; *x is then written before the range test, so a false
  // answer can still change it.
  if (y1 == y2) return false;
  *x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
  const double lo = y1 < y2 ? y1 : y2;
  const double hi = y1 < y2 ? y2 : y1;
  // Heights within eps of either end are excluded, so a crossing through an end vertex is not
  // reported.
  return compare_with_tolerance(y, lo, eps) > 0 && compare_with_tolerance(y, hi, eps) < 0;
}

bool segment_x_at_y_closed(double x1, double y1, double x2, double y2, double y, double eps,
                           double* x) {
  if (y1 == y2) return false;
  *x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
  return within(y, y1, y2, eps);
}

double line_x_at_y(double x1, double y1, double x2, double y2, double y) {
  if (y1 == y2) return x1;
  return x1 + (x2 - x1) * (y - y1) / (y2 - y1);
}

double line_x_at_y(const t_point& p1, const t_point& p2, double y) {
  return line_x_at_y(p1.x, p1.y, p2.x, p2.y, y);
}

// For r=5 and d=3 the chord is 2*sqrt(16) = 8.
double chord_length(double r, double d) { return r > d ? 2.0 * std::sqrt(r * r - d * d) : 0.0; }

bool int_in_range(int32_t x, int32_t lo, int32_t hi) { return lo <= x && x <= hi; }

bool int_in_open_range(int32_t x, int32_t lo, int32_t hi) { return lo < x && x < hi; }

bool int_intervals_overlap(int32_t a, int32_t b, int32_t c, int32_t d) {
  // Intervals that only touch at an end are refused first: [0,5] and [5,9] give false. A single
  // point [2,2] against itself passes, since a<d fails and c<b fails.
  if (b == c && a < d) return false;
  if (c < b && a == d) return false;
  // Overlap needs at least two end points inside the other interval: [0,5] and [3,9] score b and
  // c, which gives true.
  int hits = 0;
  if (int_in_range(a, c, d)) ++hits;
  if (int_in_range(b, c, d)) ++hits;
  if (int_in_range(c, a, b)) ++hits;
  if (int_in_range(d, a, b)) ++hits;
  return hits >= 2;
}

int model_to_device(int a, int b, double v, double s) {
  // The sum is formed in double so that a+b cannot overflow before clamping; v*s is truncated
  // toward zero. For a=10, b=5, v=2.7 and s=10 the result is 42.
  return clamp_to_int(static_cast<double>(a) + b + std::trunc(v * s));
}

int model_to_device_flipped(int a, int b, bool flip, double v, double s, double e) {
  // Flipping mirrors v about e before scaling, and device_to_model_flipped undoes it after
  // dividing.
  return model_to_device(a, b, flip ? e - v : v, s);
}

// Exact inverse apart from the truncation done by model_to_device.
double device_to_model(int a, int b, double s) { return (static_cast<double>(a) - b) / s; }

double device_to_model_flipped(int a, int b, bool flip, double s, double e) {
  const double v = device_to_model(a, b, s);
  return flip ? e - v : v;
}
