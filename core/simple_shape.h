// One closed contour of the shape model, a polygon or a circle, with its bounding box.
// Every operation tests the polygon first, so an element that holds both acts as its
// polygon.
#pragma once
#include <cstdio>

#include "core/bounding_box.h"
#include "core/circle.h"
#include "core/polygon.h"

namespace pugi {
class xml_node;
}

class t_simple_shape {
 public:
  t_polygon* polygon;  // owned, null when none
  t_circle* circle;    // owned, null when none
  t_bounding_box box;  // refreshed by update_bounding_box, moved by translate

  t_simple_shape();
  // Adopt the contour; the box stays empty.
  explicit t_simple_shape(t_polygon* adopted);
  explicit t_simple_shape(t_circle* adopted);
  t_simple_shape(const t_simple_shape& other);
  t_simple_shape& operator=(const t_simple_shape& other);
  ~t_simple_shape();

  void clear();
  // With no contour the box is left as it is.
  void update_bounding_box();
  t_point center() const;
  void translate(double dx, double dy);
  // The element's box is not updated by these three.
  void rotate(const t_point& rotation_center, double degrees);
  void mirror_x();
  void mirror_y();
  // Same kind and equal contours; empty elements are never equal.
  bool equals(const t_simple_shape& other, double eps) const;
  bool circle_inside(const t_simple_shape& other, double eps) const;
  double circle_gap(const t_simple_shape& other) const;
  bool circles_overlap(const t_simple_shape& other, double eps) const;

  // A new element (owned by the caller) grown by distance; this one is unchanged. A
  // polygon the offsetting cannot grow gives an element without contour.
  void offset_outward(t_simple_shape** grown, bool debug, double distance, double eps,
                      double eps_sweep) const;
  // Shrinks this element in place and hands out a copy of the result.
  void offset_inward(t_simple_shape** shrunk, double distance, double eps, double eps_sweep);

  void print(FILE* file) const;
  void print_debug(FILE* file) const;
  // A polygon when the element holds one, otherwise a circle "cx cy r"; false when the
  // file does not hold what was to be read.
  bool read_text(FILE* file);
  bool write_xml(pugi::xml_node element) const;
  // Reads a `circle` and/or `polygon` child and refreshes the box; always true.
  bool read_xml(pugi::xml_node element);
};
