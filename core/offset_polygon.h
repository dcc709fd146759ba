// Growing a closed outline whose edges may be arcs by a distance, with round joins, and
// removing the loops a raw offset curve forms at concave corners; plus an inward variant
// with sharp convex corners. These are the only offsetting in the system.
#pragma once
#include <cstdio>
#include <string>

#include "core/point.h"
#include "core/polygon.h"

// An offset outline with an inflated box that its owner fills; offsetting leaves the two
// corners zero. Delete it as a t_offset_polygon, never through a t_polygon pointer.
class t_offset_polygon : public t_polygon {
 public:
  t_point inflated_min;
  t_point inflated_max;

  t_offset_polygon();
  // Deep copy of the polygon; both corners zero.
  explicit t_offset_polygon(const t_polygon& polygon);
  t_offset_polygon(const t_offset_polygon& other);
  t_offset_polygon& operator=(const t_offset_polygon& other);
  ~t_offset_polygon();

  void clear();
  void assign_polygon(const t_polygon& polygon);
  // Becomes an empty polygon holding only the other record's two corners.
  void copy_inflated_box(const t_offset_polygon& other);
  void print_debug(FILE* file) const;
};

// Grows the polygon by d to its right-hand side (outward for a counter-clockwise
// outline); the polygon is not changed. *out_raw receives the cleaned raw offset. With
// clear_self_intersections 0 the work stops there and the answer is null; otherwise the
// answer is the final outline, or the polygon's box grown by d when the boundary walk
// cannot close or gives a contour that does not span that box. Both records belong to
// the caller. Null also for a polygon without a vertex left after cleaning.
// With debug_dump set, every stage is saved as a polygon document into the folder
// offset_debug_folder().
t_offset_polygon* offset_polygon_outward(const t_polygon& polygon, int clear_self_intersections,
                                         t_offset_polygon** out_raw, bool debug_dump, double d,
                                         double precision, double cleaning_tolerance);
// Shrinks a counter-clockwise polygon by d with sharp convex corners. Null when the walk
// cannot close or the polygon has no extent.
t_offset_polygon* offset_polygon_inward(const t_polygon& polygon, int clear_self_intersections,
                                        t_offset_polygon** out_raw, double d, double precision,
                                        double cleaning_tolerance);

// Replaces the polygon's outline by its outward offset when d is above precision; box,
// area and perimeter are left for the caller to recompute.
void offset_in_place(t_polygon* polygon, bool debug_dump, double d, double precision,
                     double cleaning_tolerance);
void offset_inward_in_place(t_polygon* polygon, double d, double precision,
                            double cleaning_tolerance);
// min(size / L, size / W) of the polygon's refreshed box; *box_min receives its minimum.
double offset_fit_scale(t_polygon* polygon, double size, t_point* box_min);

// The folder under the system's temporary directory that receives the stage files.
std::string offset_debug_folder();
