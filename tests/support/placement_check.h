// An independent check of a nesting layout, written apart from the engine's rasters: exact
// polygon tests on contours whose arcs are flattened outward (pieces grow, their holes and
// the sheet shrink, the sheet's holes grow), with a small tolerance for touching. Used by
// the geometric property tests and by the nesting benchmark.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A vertex with the edge that leaves it: straight, or an arc about (cx, cy), direction 0
// counter-clockwise, 1 clockwise.
struct t_check_vertex {
  double x = 0, y = 0;
  bool is_arc = false;
  double cx = 0, cy = 0;
  uint8_t direction = 0;
};

// A polygon (vertices) or a circle.
struct t_check_contour {
  bool is_circle = false;
  double cx = 0, cy = 0, r = 0;
  std::vector<t_check_vertex> vertices;
};

struct t_check_region {
  t_check_contour outline;
  std::vector<t_check_contour> holes;
  std::vector<bool> hole_fillable;  // one per hole; other pieces may lie inside
};

struct t_check_options {
  // Contours closer than this (or overlapping by less) count as touching.
  double tolerance = 1e-6;
  // Least distance between two pieces that are not inside one another.
  double piece_gap = 0;
  // Least distance between a piece and the hole of another piece it lies in.
  double hole_gap = 0;
  // Least distance between a piece and the sheet's outline and holes.
  double sheet_gap = 0;
  // Segments per full turn when arcs and circles are flattened.
  int segments_per_turn = 64;
};

// Signed area with exact arcs: positive for counter-clockwise contours; a circle's is
// positive.
double check_contour_area(const t_check_contour& contour);

// The faults of one layout, each as one line naming the pieces (by position) involved;
// empty when the layout is sound.
std::vector<std::string> check_layout(const t_check_region& sheet,
                                      const std::vector<t_check_region>& pieces,
                                      const t_check_options& options);
