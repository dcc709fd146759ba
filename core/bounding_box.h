// The axis-aligned bounding box of the shape model.
#pragma once
#include <cstdio>

#include "core/point.h"

class t_bounding_box {
 public:
  double L;     // extent along x (max.x - min.x once computed)
  double W;     // extent along y
  t_point min;  // lower-left corner
  t_point max;  // upper-right corner

  // The empty box: the first extension sets both corners.
  t_bounding_box();
  t_bounding_box(double length, double width);
  t_bounding_box(double length, double width, double min_x, double min_y, double max_x,
                 double max_y);

  void reset();
  // Takes in the rectangle at (x, y) of extent length along x and width along y (the two
  // exchanged when swapped is set). Only rotation codes 0 to 3 move the corners.
  void extend(double length, double width, int rotation_code, bool swapped, double x, double y,
              double eps);
  bool fits_inside(const t_bounding_box& other, double eps) const;
  void print(FILE* file) const;
};

// The corner values of the empty box.
constexpr double kEmptyBoxCorner = 1.79769e307;
