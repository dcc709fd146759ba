// A hole of a nesting part or sheet: a contour with the flags the true-shape engine keeps
// for it, and the counted array of holes that parts and sheets own.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/simple_shape.h"

class t_hole {
 public:
  uint8_t AllowFillHole;   // other parts may be placed inside
  uint8_t _AllowFillHole;  // kept equal to the first by the engine's setters; never compared
  int64_t UserDefinedData;
  double trim;
  t_simple_shape shape;

  t_hole();
  t_hole(const t_hole& other);
  t_hole& operator=(const t_hole& other);
  ~t_hole();

  // Same contour kind, same AllowFillHole, equal contours.
  bool equals(const t_hole& other, double eps) const;
  void rotate(const t_point& rotation_center, double degrees);
  void mirror_x();
  void mirror_y();
  void print(FILE* file) const;
};

class t_hole_array {
 public:
  t_hole* holes;  // made with new[], null when empty
  int32_t count;

  t_hole_array();
  t_hole_array(const t_hole_array&) = delete;
  t_hole_array& operator=(const t_hole_array&) = delete;
  ~t_hole_array();

  void print(FILE* file) const;
};
