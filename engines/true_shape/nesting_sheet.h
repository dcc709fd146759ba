// The nesting engine's record of one stock sheet: a polygon (edges may be arcs) or a
// circle, with optional holes, a priority, a trim margin and the caller's user data, and
// the transformed and normalised copies that the run's preparation makes.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/bounding_box.h"
#include "core/circle.h"
#include "core/hole.h"
#include "core/offset_polygon.h"
#include "core/polygon.h"
#include "engines/true_shape/nesting_part.h"

namespace pugi {
class xml_node;
}

class t_nesting_sheet {
 public:
  uint8_t type;  // kNestingPolygon, kNestingCircle or kNestingNoShape
  t_polygon* initial_polygon;
  t_polygon* second_polygon;             // after the starting-corner transform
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
  // Set by normalize and prepare_circle when the sheet cannot take a piece: a sheet
  // announced but never described, an outline or hole without a usable contour (fewer
  // than 3 vertices, a coordinate that is not finite, no area or no extent, a radius
  // not above the precision), or a circle whose trim margin leaves no radius. Such a
  // sheet is never rasterised and never selected for filling.
  uint8_t unusable;

  t_nesting_sheet();
  t_nesting_sheet(const t_nesting_sheet& other);
  t_nesting_sheet& operator=(const t_nesting_sheet& other);
  ~t_nesting_sheet();

  // Frees every shape and hole array and returns every field to its constructed value.
  void clear();

  // Completes the arcs and computes the areas; decides whether the sheet is unusable.
  void normalize(double tolerance);
  // Transform for the starting corner and move the outline's box minimum to the origin,
  // the holes with it. Neither touches a sheet that normalize found unusable.
  void prepare_circle(const t_true_shape_technical_parameters& parameters);
  void prepare_polygon(const t_true_shape_technical_parameters& parameters);

  // Equal outlines and holes; the trim margin and every hole's trim count too, since
  // they change the usable area. Priority and user data do not.
  bool same_shape(const t_nesting_sheet& other, double tolerance) const;
  // An axis-parallel rectangle of straight edges.
  bool is_rectangle(double tolerance) const;
  // The box of the initial polygon, or of the initial circle; empty without either.
  t_bounding_box initial_box() const;

  // The sheet as a stock row of the engine's export document.
  bool write_xml(pugi::xml_node row) const;
  void print(FILE* file) const;

 private:
  void copy_from(const t_nesting_sheet& other);
  void prepare_holes(const t_true_shape_technical_parameters& parameters, double move_x,
                     double move_y);
};
