// The nesting engine's record of one part to be placed: its shape as supplied (a polygon
// whose edges may be arcs, or a circle, with optional holes), the rotations it may take,
// and what the run's preparation derives from these. One record per unit of quantity.
#pragma once
#include <cstdint>

#include "core/circle.h"
#include "core/hole.h"
#include "core/point.h"
#include "core/polygon.h"
#include "engines/true_shape/nesting_grid_position.h"
#include "engines/true_shape/offset_polygon.h"

constexpr uint8_t kNestingPolygon = 0;
constexpr uint8_t kNestingCircle = 1;
constexpr uint8_t kNestingNoShape = 255;

class t_nesting_part {
public:
  uint8_t type;  // kNestingPolygon, kNestingCircle or kNestingNoShape
  t_hole* initial_holes;  // num_holes, as supplied
  t_hole* second_holes;   // num_holes, after the starting-corner transform
  int32_t num_holes;
  // One entry per kept rotation; an entry holds no holes when the part has none.
  t_hole_array* normalized_holes;
  t_hole_array* offsetted_holes;
  t_polygon* initial_polygon;
  t_polygon* second_polygon;
  t_polygon* normalized_polygons;         // one per kept rotation
  t_offset_polygon* offsetted_polygons;   // one per kept rotation, grown by the cutter
  t_circle* initial_circle;
  t_circle* second_circle;
  t_circle* normalized_circle;
  t_inflated_circle* offsetted_circle;
  t_grid_position* index_grid;  // num_rotations x (allow_mirror + 1)
  t_grid_position_pair* index_grid_2x;  // num_positions_2x
  uint8_t allow_mirror;  // 0 or 1
  int64_t UserDefinedData;
  // Rotation candidates before the preparation, distinct kept rotations after it.
  int32_t num_rotations;
  int32_t num_positions_1x;
  int32_t num_positions_2x;
  int32_t index;  // position in the component's part list
  double* absolute_rotation_index;  // angle of each kept rotation, degrees
  double* rotation_angles;          // the candidates as set
  int32_t num_rotation_angles;      // entries of rotation_angles
  double area;                // net: outline minus holes
  double area_without_holes;  // signed area of the outline, or pi r^2
  double rotation_step;       // degrees between candidates; 0: none
  double perimeter;
  t_point rot_center;

  t_nesting_part();
  // The copy leaves both grid-position tables empty.
  t_nesting_part(const t_nesting_part& other);
  // Copies the grid-position tables too.
  t_nesting_part& operator=(const t_nesting_part& other);
  ~t_nesting_part();

  // Frees every array and shape and returns the record to "not set"; num_positions_1x,
  // num_positions_2x and rot_center keep their values.
  void clear();

private:
  void copy_from(const t_nesting_part& other, bool with_grid_positions);
};
