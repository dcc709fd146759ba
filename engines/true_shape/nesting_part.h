// The nesting engine's record of one part to be placed: its shape as supplied (a polygon
// whose edges may be arcs, or a circle, with optional holes), the rotations it may take,
// and what the run's preparation derives from these. One record per unit of quantity.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/circle.h"
#include "core/hole.h"
#include "core/offset_polygon.h"
#include "core/point.h"
#include "core/polygon.h"
#include "engines/true_shape/nesting_grid_position.h"
#include "engines/true_shape/true_shape_technical_parameters.h"

namespace pugi {
class xml_node;
}

constexpr uint8_t kNestingPolygon = 0;
constexpr uint8_t kNestingCircle = 1;
constexpr uint8_t kNestingNoShape = 255;

class t_nesting_part {
 public:
  uint8_t type;           // kNestingPolygon, kNestingCircle or kNestingNoShape
  t_hole* initial_holes;  // num_holes, as supplied
  t_hole* second_holes;   // num_holes, after the starting-corner transform
  int32_t num_holes;
  // One entry per kept rotation; an entry holds no holes when the part has none.
  t_hole_array* normalized_holes;
  t_hole_array* offsetted_holes;
  t_polygon* initial_polygon;
  t_polygon* second_polygon;
  t_polygon* normalized_polygons;        // one per kept rotation
  t_offset_polygon* offsetted_polygons;  // one per kept rotation, grown by the cutter
  t_circle* initial_circle;
  t_circle* second_circle;
  t_circle* normalized_circle;
  t_inflated_circle* offsetted_circle;
  t_grid_position* index_grid;          // num_rotations x (allow_mirror + 1)
  t_grid_position_pair* index_grid_2x;  // num_positions_2x
  uint8_t allow_mirror;                 // 0 or 1
  int64_t UserDefinedData;
  // Rotation candidates before the preparation, distinct kept rotations after it.
  int32_t num_rotations;
  int32_t num_positions_1x;
  int32_t num_positions_2x;
  int32_t index;                    // position in the component's part list
  double* absolute_rotation_index;  // angle of each kept rotation, degrees
  double* rotation_angles;          // the candidates as set
  int32_t num_rotation_angles;      // entries of rotation_angles
  double area;                      // net: outline minus holes
  double area_without_holes;        // signed area of the outline, or pi r^2
  double rotation_step;             // degrees between candidates; 0: none
  double perimeter;
  t_point rot_center;
  // Set by normalize (and by a preparation that finds no usable rotation centre or
  // angle) when the part cannot be placed: announced but never described, an outline or
  // hole without a usable contour (fewer than 3 vertices, a coordinate that is not
  // finite, no area or no extent, a radius not above the precision), or a rotation
  // candidate that is not finite. Such a part is not prepared (num_rotations 0), never
  // rasterised and stays unplaced.
  uint8_t unplaceable;

  t_nesting_part();
  // The copy leaves both grid-position tables empty.
  t_nesting_part(const t_nesting_part& other);
  // Copies the grid-position tables too.
  t_nesting_part& operator=(const t_nesting_part& other);
  ~t_nesting_part();

  // Frees every array and shape and returns the record to "not set"; num_positions_1x,
  // num_positions_2x and rot_center keep their values.
  void clear();

  // Completes the arcs and computes area, area_without_holes and perimeter; decides
  // whether the part is unplaceable.
  void normalize(double precision);
  // The three ways a part is prepared: its rotations, normalised (box minimum at the
  // origin, counter-clockwise) and grown by the cutter, the holes carried along in both
  // frames. transform_mirrors negates the angles a polygon is turned by, so that after
  // the way back the caller sees the positive candidate angles. debug_dump makes the
  // offsetting save its stage files.
  void prepare_circle(const t_true_shape_technical_parameters& parameters);
  void prepare_polygon(const t_true_shape_technical_parameters& parameters,
                       uint8_t transform_mirrors, bool debug_dump);
  // Takes the preparation of the previous part of the same shape.
  void copy_preparation(const t_nesting_part& source);
  // Grid-position tables with every entry unset.
  void init_grid_positions();
  void init_grid_positions_circle();

  // rotation_center_mode 1 ignores rot_center, which the preparation replaces then.
  bool same_shape(const t_nesting_part& other, int32_t rotation_center_mode,
                  double tolerance) const;
  bool is_duplicate_rotation(int32_t k, double tolerance) const;
  bool is_duplicate_circle_rotation(int32_t k, double tolerance) const;

  // The first of the first count index_grid entries (mirrored ones skipped) whose angle
  // plus 180 equals the angle of rotation; false at the first one beyond it.
  bool find_opposite_rotation(int32_t rotation, int32_t count, int32_t* out_position,
                              double tolerance) const;
  // Whether a box of that size holds the normalised (offset false) or grown shape of
  // the rotation.
  bool box_fits(const t_point& size, int32_t rotation, bool offset) const;

  // The part as a row of the engine's export document; quantity is the row's count.
  int32_t write_xml(pugi::xml_node row, int32_t quantity) const;
  // Reading rows back is not part of the export; it reads nothing.
  int32_t read_xml(pugi::xml_node row);
  void print_debug(FILE* file) const;

 private:
  void copy_from(const t_nesting_part& other, bool with_grid_positions);
  // Frees what a preparation made (rotations, per-rotation shapes and holes, grid
  // positions), keeping the part as described.
  void free_preparation();
};
