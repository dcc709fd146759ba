// The circle contour of the shape model, with its text and XML forms, and the circle with
// four extra bounds that the nesting engine fills for its placement tests.
#pragma once
#include <cstdio>

#include "core/bounding_box.h"
#include "core/point.h"

namespace pugi {
class xml_node;
}

class t_circle {
 public:
  double radius;
  double area;  // pi r^2, kept beside the radius
  t_point center;
  t_bounding_box box;

  // Everything zero, the box included.
  t_circle();
  // The box stays empty until update_bounding_box.
  t_circle(double center_x, double center_y, double r);
  t_circle(const t_circle& other) = default;
  t_circle& operator=(const t_circle& other) = default;
  ~t_circle();

  void update_bounding_box();
  double compute_area();
  bool equals(const t_circle& other, double eps) const;
  double distance_to_point(const t_point& p) const;
  // This circle lies inside the other.
  bool is_inside(const t_circle& other, double eps) const;
  // Negative when the two overlap.
  double gap_to(const t_circle& other) const;
  bool overlaps(const t_circle& other, double eps) const;
  // Turns the centre only; the caller updates the box.
  void rotate(const t_point& rotation_center, double degrees);
  // The given point for mode 0, the centre of the box otherwise.
  t_point reference_point(int mode, const t_point& given) const;
  void translate(double dx, double dy);
  void move_to_origin();
  void mirror_x();
  void mirror_y();
  void grow_radius(double d);    // radius + d, not below 0
  void shrink_radius(double d);  // radius - d, 0 when that is not positive

  void print(FILE* file) const;
  // Reads centre x, centre y and radius; false when the three numbers are not there.
  bool read_text(FILE* file);
  void print_named(FILE* file) const;
  bool write_xml(pugi::xml_node element) const;
  // false on the first missing child, keeping the fields read before it. Area and box are
  // left for the caller.
  bool read_xml(pugi::xml_node element);
};

class t_inflated_circle : public t_circle {
 public:
  double inflated_min_x;
  double inflated_max_x;
  double inflated_min_y;
  double inflated_max_y;

  t_inflated_circle();
  explicit t_inflated_circle(const t_circle& circle);
  t_inflated_circle(const t_inflated_circle& other) = default;
  t_inflated_circle& operator=(const t_inflated_circle& other) = default;
  // Copies the circle part only; the bounds stay.
  t_inflated_circle& operator=(const t_circle& circle);
  ~t_inflated_circle();

  void print(FILE* file) const;
};
