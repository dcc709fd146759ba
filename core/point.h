// Plane geometry under the shape model: points, polygon vertices, rotation in degrees,
// distances, the orientation of three points, segment predicates and intersections with
// a tolerance, integer interval predicates and the model/device coordinate mapping.
// Coordinates are doubles with y growing upwards; every tolerance comes from the caller.
#pragma once
#include <cstdint>

class t_point {
 public:
  double x;
  double y;

  t_point() : x(0), y(0) {}
  t_point(double px, double py) : x(px), y(py) {}
  t_point(const t_point& other) = default;
  t_point& operator=(const t_point& other) = default;

  void set(double px, double py) {
    x = px;
    y = py;
  }
  // Both coordinates within eps.
  bool equals(const t_point& other, double eps) const;
  bool equals(double px, double py, double eps) const;
};

// One corner of a polygon; user_data is the caller's (the nesting engine keeps the
// vertex index there).
class t_vertex {
 public:
  double x;
  double y;
  int64_t user_data;

  t_vertex() : x(0), y(0), user_data(0) {}
  t_vertex(double px, double py, int64_t data) : x(px), y(py), user_data(data) {}
  t_vertex(const t_point& p) : x(p.x), y(p.y), user_data(0) {}
  t_vertex(const t_vertex& other) = default;
  t_vertex& operator=(const t_vertex& other) = default;

  t_point point() const { return t_point(x, y); }
};

// Turns the point counter-clockwise about the centre by the angle in degrees.
void rotate_point_deg(t_point* point, const t_point& center, double degrees);
void rotate_point_deg(t_vertex* point, const t_point& center, double degrees);

double point_distance(const t_point& p, const t_point& q);
double point_distance(const t_vertex& p, const t_vertex& q);
double point_distance(const t_point& p, const t_vertex& q);
double point_distance(const t_vertex& p, const t_point& q);

// Twice the signed area of the triangle: positive when the points turn counter-clockwise.
double orientation_value(double x1, double y1, double x2, double y2, double x3, double y3);

// Whether p, known to lie on the line AB, lies within the segment's extent (inclusive
// within eps; a horizontal or vertical segment tests one coordinate only).
bool point_within_segment_extent(const t_point& p, const t_point& a, const t_point& b, double eps);
bool point_within_segment_extent(const t_vertex& p, const t_vertex& a, const t_vertex& b,
                                 double eps);

// Distance from P to its foot on AB; false (distance untouched) when the foot lies outside
// the segment or the segment has no length.
bool distance_point_to_segment(const t_point& a, const t_point& b, const t_point& p,
                               double* distance);
bool distance_point_to_segment(const t_vertex& a, const t_vertex& b, const t_point& p,
                               double* distance);
// The same, falling back to the nearer end point when the foot is outside.
double distance_point_to_segment_clamped(const t_point& a, const t_point& b, const t_point& p);
double distance_point_to_segment_clamped(const t_vertex& a, const t_vertex& b, const t_point& p);

// Crossing of the lines P1P2 and P3P4, written to *out unless they are parallel within
// eps (then false).
bool intersect_lines(const t_point& p1, const t_point& p2, const t_point& p3, const t_point& p4,
                     t_point* out, double eps);
// Crossing of the lines P1P2 and P3P4, written to *out unless they are parallel within
// eps; true when it lies within both segments.
bool intersect_segments(const t_point& p1, const t_point& p2, const t_point& p3, const t_point& p4,
                        t_point* out, double eps);
bool intersect_segments(const t_vertex& p1, const t_vertex& p2, const t_vertex& p3,
                        const t_vertex& p4, t_vertex* out, double eps);

// x of the segment at height y. The open form needs y strictly inside the segment's
// height range (beyond eps), the closed form inside it within eps. A horizontal segment
// has no single crossing: both answer false and leave *x as it was.
bool segment_x_at_y_open(double x1, double y1, double x2, double y2, double y, double eps,
                         double* x);
bool segment_x_at_y_closed(double x1, double y1, double x2, double y2, double y, double eps,
                           double* x);
// x of the line at height y without a range test; a horizontal line answers x1.
double line_x_at_y(double x1, double y1, double x2, double y2, double y);
double line_x_at_y(const t_point& p1, const t_point& p2, double y);

// Chord of a circle of radius r at distance d from its centre; 0 when d >= r.
double chord_length(double r, double d);

bool int_in_range(int32_t x, int32_t lo, int32_t hi);
bool int_in_open_range(int32_t x, int32_t lo, int32_t hi);
// [a, b] and [c, d] share more than a touching end.
bool int_intervals_overlap(int32_t a, int32_t b, int32_t c, int32_t d);

// Model values to integer surface positions and back (offset a + b, scale s, flip about e).
int model_to_device(int a, int b, double v, double s);
int model_to_device_flipped(int a, int b, bool flip, double v, double s, double e);
double device_to_model(int a, int b, double s);
double device_to_model_flipped(int a, int b, bool flip, double s, double e);
