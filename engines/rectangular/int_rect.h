// A rectangle with its extents along x and y, all zero when made; the working-layout
// routines use it for free rectangles and overlap tests.
#pragma once
#include <cstdint>

struct t_int_rect {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t length = 0;  // along x
  int32_t width = 0;   // along y
};
