// The closed outline of the shape model: a ring of vertices in which every edge is a
// straight segment or a circular arc. Arc record i describes the edge from vertex i to
// vertex (i + 1) mod count. Area, perimeter and box are caches that change only when
// their compute/update operation runs (the transforms move the box).
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/arc.h"
#include "core/bounding_box.h"
#include "core/circle.h"
#include "core/point.h"

namespace pugi {
class xml_node;
}

class t_polygon {
 public:
  t_vertex* vertices;  // null when empty
  t_arc* arcs;         // one per vertex
  int32_t count;
  double area;  // signed: positive for counter-clockwise outlines, arcs included
  double perimeter;
  t_bounding_box box;

  t_polygon();
  // n vertices at the origin with straight edges.
  explicit t_polygon(int n);
  // Regular polygon about the origin, counter-clockwise, vertex k at 360 k / n + start.
  t_polygon(int n, double radius, double start_angle);
  t_polygon(const t_vertex& a, const t_vertex& b, const t_vertex& c);
  t_polygon(const t_vertex& a, const t_vertex& b, const t_vertex& c, const t_vertex& d);
  t_polygon(const t_polygon& other);
  t_polygon& operator=(const t_polygon& other);
  ~t_polygon();

  // These three leave area, perimeter and box as they were.
  void set_rectangle(const t_bounding_box& rectangle);
  // a wide, b high, with a c x d notch at the top right.
  void set_l_shape(double a, double b, double c, double d);
  void set_mirrored_l_shape(double a, double b, double c, double d);

  void update_bounding_box();
  double compute_area();
  double compute_perimeter();
  // Centroid of the straight-edge outline; an outline of no area answers the mean of its
  // vertices (the origin when empty).
  t_point centroid();
  t_point box_center() const;
  // The given point for mode 0, the box centre for 1, the centroid otherwise.
  t_point reference_point(int mode, const t_point& given);
  // The straight-edge shoelace sum is not above eps (a flat outline counts as clockwise).
  bool is_clockwise(double eps) const;
  // Reverses a clockwise outline, each arc staying on its geometric edge.
  void make_counter_clockwise(double eps);
  // Same vertices up to a cyclic shift, same areas, same arc kinds and centres.
  bool equals(const t_polygon& other, double eps) const;

  void translate(double dx, double dy);
  void move_to_origin();
  // Vertices and arc geometry only; angles, box, area and perimeter untouched.
  void scale(double f);
  // Box, area and perimeter are not updated.
  void rotate(const t_point& rotation_center, double degrees);
  void mirror_x();  // negates x: the outline's orientation flips
  void mirror_y();  // negates y

  // Arc end points from the vertices, then the angles.
  void update_arcs(double eps);
  // Arc radii from centre and vertex, then the angles from the stored end points.
  void update_arc_radii(double eps);
  // Straightens arcs without a sweep, drops zero-radius arcs, zero-length edges and the
  // middle of three collinear vertices. Area, perimeter and box are not recomputed.
  void remove_degenerate(double eps, double eps_sweep);

  // Predicates on the vertices alone (arcs not looked at).
  bool is_axis_rectangle(double eps) const;
  bool is_axis_square(double eps) const;
  bool is_triangle() const;
  // Even-odd crossing test; points on the boundary fall either way.
  bool contains_point(const t_point& p) const;
  bool is_inside(const t_polygon& other) const;
  bool crosses(const t_polygon& other) const;
  double distance_to_point(const t_point& p) const;
  double min_vertex_distance_to(const t_polygon& other) const;
  bool crosses_circle(const t_circle& circle, double eps) const;
  double min_vertex_distance_to_circle(const t_circle& circle) const;
  bool vertices_within_circle(const t_circle& circle, double eps) const;
  bool vertices_outside_circle(const t_circle& circle, double eps) const;

  // Upper bound of the pieces after splitting every arc at its top and bottom.
  int count_monotone_pieces(double eps) const;
  // Writes the vertices and split points, with one arc record per piece; the caller
  // sizes both arrays with count_monotone_pieces.
  void split_arcs_monotone(t_point* points, t_arc* piece_arcs, int* piece_count, double eps) const;

  // XML element form: `num_vertices`, then one `vertex` per vertex.
  bool write_xml(pugi::xml_node element) const;
  // false for a missing `vertex`, `x`, `y` or arc child, and for a count that is
  // negative or larger than the `vertex` children present (then the polygon is left
  // empty rather than sized by the count).
  bool read_xml(pugi::xml_node element);
  // Whole-file form: root `data` holding one `polygon`, written with a decimal point.
  bool save_xml_file(const char* path) const;
  bool load_xml_file(const char* path);

  // Text dumps; each answers whether every write succeeded.
  bool print(FILE* file) const;
  bool write_text(FILE* file) const;
  bool print_from(FILE* file, int start_index) const;
  bool print_stdout() const;
  // Reads the text input form (count, then "x y flag" and for arcs "dir cx cy r"). A
  // negative count, or fewer vertices in the file than the count claims, is refused:
  // false, and the polygon is left empty.
  bool read_text(FILE* file);

  // Replaces the contents by n zero vertices and straight edges (none for n <= 0).
  void resize(int n);
};
