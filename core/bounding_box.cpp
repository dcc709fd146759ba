/*
 * Holds an axis-aligned box as two corners, with the extents L and W derived from them; extend
 * widens it one placed rectangle at a time, and fits_inside tests one box against another.
 */
#include "core/bounding_box.h"

#include "core/tolerance.h"

t_bounding_box::t_bounding_box() { reset(); }

t_bounding_box::t_bounding_box(double length, double width)
    : L(length), W(width), min(0, 0), max(length, width) {}

t_bounding_box::t_bounding_box(double length, double width, double min_x, double min_y,
                               double max_x, double max_y)
    : L(length), W(width), min(min_x, min_y), max(max_x, max_y) {}

void t_bounding_box::reset() {
  L = 0;
  W = 0;
  // Min sits far above max, so the first rectangle that extend takes in replaces both corners.
  min.set(kEmptyBoxCorner, kEmptyBoxCorner);
  max.set(-kEmptyBoxCorner, -kEmptyBoxCorner);
}

void t_bounding_box::extend(double length, double width, int rotation_code, bool swapped, double x,
                            double y, double eps) {
  // Any other code leaves the corners as they are, though L and W are still recomputed below.
  if (rotation_code >= 0 && rotation_code <= 3) {
    const double along_x = swapped ? width : length;
    const double along_y = swapped ? length : width;
    if (compare_with_tolerance(x, min.x, eps) < 0) min.x = x;
    if (compare_with_tolerance(x + along_x, max.x, eps) > 0) max.x = x + along_x;
    if (compare_with_tolerance(y, min.y, eps) < 0) min.y = y;
    if (compare_with_tolerance(y + along_y, max.y, eps) > 0) max.y = y + along_y;
  }
  L = max.x - min.x;
  W = max.y - min.y;
}

bool t_bounding_box::fits_inside(const t_bounding_box& other, double eps) const {
  // Extents are compared exactly; only the corners get a margin of twice eps each way.
  if (L > other.L || W > other.W) return false;
  const double e = 2 * eps;
  return min.x >= other.min.x - e && max.x <= other.max.x + e && min.y >= other.min.y - e &&
         max.y <= other.max.y + e;
}

void t_bounding_box::print(FILE* file) const {
  std::fprintf(file, "min_x=%lf\nmin_y=%lf\nmax_x=%lf\nmax_y=%lf\nL=%lf\nW=%lf\n", min.x, min.y,
               max.x, max.y, L, W);
}
