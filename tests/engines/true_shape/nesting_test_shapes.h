// Small builders for the nesting engine's part and sheet records, filled the way the
// component's setters fill them.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/hole.h"
#include "core/polygon.h"
#include "core/tolerance.h"
#include "engines/true_shape/nesting_part.h"
#include "engines/true_shape/nesting_sheet.h"

// One outline corner in shape units.
struct t_test_point {
  double x;
  double y;
};

// Allocates a polygon with one vertex per point and numbers vertex k with k; the describe_*
// builders keep the pointer in the record, and the raster tests copy it and delete it.
inline t_polygon* test_polygon(const std::vector<t_test_point>& points) {
  t_polygon* polygon = new t_polygon(static_cast<int>(points.size()));
  for (size_t k = 0; k < points.size(); k++) {
    polygon->vertices[k] = t_vertex(points[k].x, points[k].y, static_cast<int64_t>(k));
  }
  return polygon;
}

// Corners in the order (x0, y0), (x1, y0), (x1, y1), (x0, y1), counter-clockwise when x0 < x1 and
// y0 < y1.
inline std::vector<t_test_point> rectangle_points(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Reverses the point order, turning the counter-clockwise rectangles above clockwise.
inline std::vector<t_test_point> clockwise(std::vector<t_test_point> points) {
  return std::vector<t_test_point>(points.rbegin(), points.rend());
}

inline void set_polygon_hole(t_hole& hole, const std::vector<t_test_point>& points,
                             uint8_t allow_fill = 1, int64_t user_data = -1) {
  // Clearing first drops whatever shape the hole held before a new polygon or circle is put in.
  hole.shape.clear();
  hole.shape.polygon = test_polygon(points);
  // Both fill flags get the same value; the raster tests read _AllowFillHole to decide whether a
  // hole is left free.
  hole.AllowFillHole = hole._AllowFillHole = allow_fill;
  hole.UserDefinedData = user_data;
}

inline void set_circle_hole(t_hole& hole, double cx, double cy, double r, uint8_t allow_fill = 1,
                            int64_t user_data = -1) {
  hole.shape.clear();
  hole.shape.circle = new t_circle(cx, cy, r);
  hole.AllowFillHole = hole._AllowFillHole = allow_fill;
  hole.UserDefinedData = user_data;
}

// Candidates k x step, or the given angles.
inline void set_rotations(t_nesting_part& part, const std::vector<double>& angles, double step) {
  // The old array is freed with delete[], so the record must hold null or an array from new[] when
  // this is called.
  delete[] part.rotation_angles;
  part.num_rotation_angles = static_cast<int32_t>(angles.size());
  part.rotation_angles = new double[angles.size()];
  for (size_t k = 0; k < angles.size(); k++) part.rotation_angles[k] = angles[k];
  // num_rotations is set to the full candidate count.
  part.num_rotations = part.num_rotation_angles;
  part.rotation_step = step;
}

// For a positive step, 360 / step candidates truncated to an int: step 90 gives 0, 90, 180, 270. A
// step of 0 or less gives the single angle 0.
inline std::vector<double> stepped_angles(double step) {
  std::vector<double> angles;
  const int count = step > 0 ? static_cast<int>(360 / step) : 1;
  for (int k = 0; k < count; k++) angles.push_back(k * (step > 0 ? step : 0));
  return angles;
}

// Initial and second outlines are separate copies of the same points; the hole arrays are
// allocated empty for set_polygon_hole or set_circle_hole to fill.
inline void describe_polygon_part(t_nesting_part& part, const std::vector<t_test_point>& points,
                                  double step, int32_t holes = 0, uint8_t allow_mirror = 0) {
  part.clear();
  part.type = kNestingPolygon;
  part.initial_polygon = test_polygon(points);
  part.second_polygon = test_polygon(points);
  part.num_holes = holes;
  if (holes > 0) {
    part.initial_holes = new t_hole[holes];
    part.second_holes = new t_hole[holes];
  }
  part.allow_mirror = allow_mirror;
  set_rotations(part, stepped_angles(step), step);
}

inline void describe_circle_part(t_nesting_part& part, double cx, double cy, double r, double step,
                                 int32_t holes = 0) {
  part.clear();
  part.type = kNestingCircle;
  part.initial_circle = new t_circle(cx, cy, r);
  part.second_circle = new t_circle(cx, cy, r);
  part.num_holes = holes;
  if (holes > 0) {
    part.initial_holes = new t_hole[holes];
    part.second_holes = new t_hole[holes];
  }
  // A circle without holes gets only angle 0, since turning it changes nothing; with holes it gets
  // the stepped candidates.
  set_rotations(part, holes > 0 ? stepped_angles(step) : std::vector<double>{0}, step);
}

inline void describe_polygon_sheet(t_nesting_sheet& sheet, const std::vector<t_test_point>& points,
                                   int32_t holes = 0) {
  sheet.clear();
  sheet.type = kNestingPolygon;
  sheet.initial_polygon = test_polygon(points);
  sheet.second_polygon = test_polygon(points);
  sheet.num_holes = holes;
  if (holes > 0) {
    sheet.initial_holes = new t_hole[holes];
    sheet.second_holes = new t_hole[holes];
    // Sheets also get parent_normalized_holes, which the sheet tests read after prepare_polygon
    // and prepare_circle.
    sheet.parent_normalized_holes = new t_hole[holes];
  }
}

inline void describe_circle_sheet(t_nesting_sheet& sheet, double cx, double cy, double r,
                                  double trim_margin = 0, int32_t holes = 0) {
  sheet.clear();
  sheet.type = kNestingCircle;
  sheet.initial_circle = new t_circle(cx, cy, r);
  sheet.second_circle = new t_circle(cx, cy, r);
  // Only circle sheets take a trim margin here; polygon sheets keep whatever clear leaves.
  sheet.TrimMargin = trim_margin;
  sheet.num_holes = holes;
  if (holes > 0) {
    sheet.initial_holes = new t_hole[holes];
    sheet.second_holes = new t_hole[holes];
    sheet.parent_normalized_holes = new t_hole[holes];
  }
}

// Only the starting corner and direction are set; every other field keeps its default.
inline t_true_shape_technical_parameters test_parameters(int corner = 0, int direction = 0) {
  t_true_shape_technical_parameters parameters;
  parameters.starting_corner = static_cast<int8_t>(corner);
  parameters.starting_direction = static_cast<int8_t>(direction);
  return parameters;
}
