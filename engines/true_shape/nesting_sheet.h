// The nesting engine's record of one stock sheet: a polygon (edges may be arcs) or a
// circle, with optional holes, a priority, a trim margin and the caller's user data, and
// the transformed and normalised copies that the run's preparation makes.
#pragma once
#include <cstdint>

#include "core/circle.h"
#include "core/hole.h"
#include "core/polygon.h"
#include "engines/true_shape/nesting_part.h"
#include "engines/true_shape/offset_polygon.h"

class t_nesting_sheet {
public:
  uint8_t type;  // kNestingPolygon, kNestingCircle or kNestingNoShape
  t_polygon* initial_polygon;
  t_polygon* second_polygon;  // after the starting-corner transform
  t_offset_polygon* normalized_polygon;  // box minimum at the origin
  t_offset_polygon* offsetted_polygon;   // not used for sheets
  t_circle* initial_circle;
  t_circle* second_circle;
  t_inflated_circle* normalized_circle;  // radius less the trim margin
  t_inflated_circle* offsetted_circle;   // not used for sheets
  int64_t UserDefinedData;
  t_hole* initial_holes;  // num_holes each
  t_hole* second_holes;
  int32_t num_holes;
  t_hole* parent_normalized_holes;
  int32_t index_grid;  // the sheet's raster, -1 none
  int32_t priority;
  int32_t index;  // position in the component's sheet list
  double TrimMargin;
  double area;                // net: outline minus holes
  double area_without_holes;  // signed area of the outline, or pi r^2

  t_nesting_sheet();
  t_nesting_sheet(const t_nesting_sheet& other);
  t_nesting_sheet& operator=(const t_nesting_sheet& other);
  ~t_nesting_sheet();

  // Frees every shape and hole array and returns every field to its constructed value.
  void clear();

private:
  void copy_from(const t_nesting_sheet& other);
};
