// The arc record of one polygon edge: when is_arc is set, the edge from the owning vertex
// to the next one is a circular arc. Angles are degrees, counter-clockwise from the
// positive x axis; computed angles lie in [0, 360), a sweep in (0, 360] and is always
// positive. Every comparison of reals takes the caller's tolerance.
#pragma once
#include <cstdint>

#include "core/point.h"

class t_arc {
 public:
  uint8_t is_arc;     // 1: the edge is an arc; 0: straight, the other fields ignored
  uint8_t direction;  // 0 counter-clockwise, 1 clockwise, travelling start to end
  int64_t user_data;  // the caller's
  double radius;      // may be negative for a while inside the offsetting
  double start_angle;
  double end_angle;
  double sweep_angle;
  t_point center;
  t_point start_point;  // copy of the owning vertex
  t_point end_point;    // copy of the next vertex

  // A straight, counter-clockwise edge with everything zero.
  t_arc();
  t_arc(const t_arc& other) = default;
  t_arc& operator=(const t_arc& other) = default;

  // The setters make the record an arc (is_arc 1).
  void set_with_radius(int arc_direction, const t_point& arc_center, const t_point& start,
                       const t_point& end, int64_t data, double r, double eps);
  void set_with_radius(int arc_direction, const t_vertex& arc_center, const t_vertex& start,
                       const t_vertex& end, int64_t data, double r, double eps);
  // Radius = distance from the centre to the start point.
  void set_from_points(int arc_direction, const t_point& arc_center, const t_point& start,
                       const t_point& end, int64_t data, double eps);
  void set_from_points(int arc_direction, const t_vertex& arc_center, const t_vertex& start,
                       const t_vertex& end, int64_t data, double eps);
  // The sweep stays 0 until compute_sweep.
  void set_from_angles(int arc_direction, const t_point& arc_center, int64_t data, double r,
                       double start, double end);
  void set_from_angles(int arc_direction, const t_vertex& arc_center, int64_t data, double r,
                       double start, double end);
  void set_from_start_angle_and_end_point(int arc_direction, const t_point& arc_center,
                                          const t_point& end, int64_t data, double r, double start,
                                          double eps);
  void set_from_start_point_and_end_angle(int arc_direction, const t_point& arc_center,
                                          const t_point& start, int64_t data, double r, double end,
                                          double eps);

  // Direction of the point seen from the centre, in degrees; radius 0 has no angle.
  static double angle_of_point(const t_point& point, const t_point& arc_center, double r,
                               double eps);
  void update_radius();
  void update_angles(double eps);
  // Sweep from the stored angles without tolerance; equal angles give 360.
  double compute_sweep();

  // Whether angle a lies on the arc from s to e in this arc's direction.
  bool contains_angle(double s, double e, double a, double eps) const;
  bool contains_angle(double s, double a, double eps) const;  // stored end
  bool contains_angle(double a, double eps) const;            // stored start and end

  bool is_minor(double eps) const;
  t_point point_at_angle(double angle) const;
  double length() const;
  // Area between the arc and its chord.
  double segment_area() const;
  double distance_to_point(const t_point& p, double eps) const;
  // The box of the edge a -> b widened by the arc's extremes.
  void bounding_box(const t_point& a, const t_point& b, double* min_x, double* min_y, double* max_x,
                    double* max_y) const;
  // Lowest point of the edge a -> b; *angle is written (270) only when the circle's bottom
  // is taken. Answers whether the point is at b's height within eps.
  bool lowest_point(const t_point& a, const t_point& b, t_point* out, double* angle,
                    double eps) const;
  // Crossing of a y-monotone arc piece with the horizontal line at y.
  bool x_at_y(double y, double eps, double* x) const;
  // Chooses the centre on the chord's bisector from the stored radius and end points.
  void set_center_from_radius(int larger, double eps);

  // Crossing of this arc, from angle a0 on to its end, with the edge q1 -> q2 (straight or
  // the arc `edge`); of two, the one met first from a0. *angle_other is -1 for a straight
  // edge.
  bool intersect_with_edge(const t_point& q1, const t_point& q2, const t_arc& edge, double a0,
                           double eps, t_point* out, double* angle_here, double* angle_other) const;
  // Every crossing of this arc's circle with the edge that lies on the edge and on this arc
  // between a0 and the end angle (at most two), for callers that filter them themselves.
  int crossings_with_edge(const t_point& q1, const t_point& q2, const t_arc& edge, double a0,
                          double eps, t_point out[2], double angle_here[2],
                          double angle_other[2]) const;
  // The same over the whole arc, answering the first valid crossing.
  bool intersect_with_edge_first(const t_point& q1, const t_point& q2, const t_arc& edge,
                                 double eps, t_point* out, double* angle_here,
                                 double* angle_other) const;
};

double angle_of_point_around_center(const t_point& point, const t_point& center, double eps);
// Angular travel from start to end in the direction, with tolerance; equal angles are a
// full turn.
double sweep_between_angles(int direction, double start, double end, double eps);
// x where the edge a -> b (straight, or the arc of the record) meets height y.
bool edge_x_at_y(const t_point& a, const t_point& b, const t_arc& arc, double y, double eps,
                 double* x);
bool edge_x_at_y_open(const t_point& a, const t_point& b, const t_arc& arc, double y, double eps,
                      double* x);
double mirror_angle_x(double a);  // mirror in the y axis
double mirror_angle_y(double a);  // mirror in the x axis; 0 becomes 360

// Crossing of the line p1 p2 with the edge q1 -> q2, kept only within the extent of p0 -> p2;
// of two, the nearer to p0. *angle is the angle on an arc edge, -1 otherwise.
bool intersect_segment_with_edge(const t_point& p1, const t_point& p2, const t_point& q1,
                                 const t_point& q2, const t_arc& edge, const t_point& p0,
                                 double eps, t_point* out, double* angle);
// Every crossing of the line p1 p2 with the edge that lies within the extent of p0 -> p2
// (at most two), for callers that filter them themselves.
int segment_crossings_with_edge(const t_point& p1, const t_point& p2, const t_point& q1,
                                const t_point& q2, const t_arc& edge, const t_point& p0, double eps,
                                t_point out[2], double angle[2]);
// The same for the segment p1 -> p2 itself, answering the first valid crossing.
bool intersect_segment_with_edge_first(const t_point& p1, const t_point& p2, const t_point& q1,
                                       const t_point& q2, const t_arc& edge, double eps,
                                       t_point* out, double* angle);
