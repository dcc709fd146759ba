// A rectangle with its extents along x and y, all zero when made; the working-layout
// routines use it for overlap tests.
#pragma once
#include <cstdint>

struct t_int_rect {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t extent_x = 0, extent_y = 0;
};
