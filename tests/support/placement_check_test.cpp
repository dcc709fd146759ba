// The independent layout check that the nesting tests and benchmark trust: small layouts
// whose soundness is obvious by eye.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/placement_check.h"

namespace {

// Vertices run counter-clockwise with y up, so the area is positive.
t_check_contour rectangle(double x0, double y0, double x1, double y1) {
  t_check_contour c;
  c.vertices = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  return c;
}

t_check_contour circle(double cx, double cy, double r) {
  t_check_contour c;
  c.is_circle = true;
  c.cx = cx;
  c.cy = cy;
  c.r = r;
  return c;
}

// A w x h plate at (x, y) whose top edge is a half-disc bulging upward.
t_check_contour arched(double x, double y, double w, double h) {
  // Vertex 2 is the top-right corner; its edge to the top-left corner becomes a counter-clockwise
  // arc about the top edge's midpoint, a half-disc of radius w / 2.
  t_check_contour c = rectangle(x, y, x + w, y + h);
  c.vertices[2].is_arc = true;
  c.vertices[2].cx = x + w / 2;
  c.vertices[2].cy = y + h;
  return c;
}

t_check_region region(const t_check_contour& outline) {
  t_check_region r;
  r.outline = outline;
  return r;
}

// One flag per hole keeps hole_fillable aligned with holes.
t_check_region with_hole(t_check_region r, const t_check_contour& hole, bool fillable) {
  r.holes.push_back(hole);
  r.hole_fillable.push_back(fillable);
  return r;
}

// Reverses the vertex order, turning a counter-clockwise rectangle clockwise and its area
// negative.
t_check_contour reversed(t_check_contour c) {
  std::vector<t_check_vertex> v(c.vertices.rbegin(), c.vertices.rend());
  c.vertices = v;
  return c;
}

TEST(PlacementCheck, AreasCountArcsExactly) {
  EXPECT_NEAR(check_contour_area(rectangle(0, 0, 4, 3)), 12, 1e-12);
  EXPECT_NEAR(check_contour_area(reversed(rectangle(0, 0, 4, 3))), -12, 1e-12);
  EXPECT_NEAR(check_contour_area(circle(1, 1, 2)), 4 * M_PI, 1e-12);
  // 20 x 10 and a half-disc of radius 10.
  EXPECT_NEAR(check_contour_area(arched(5, 3, 20, 10)), 200 + 50 * M_PI, 1e-9);
  // The same arc turning clockwise cuts a half-disc out of a 20 x 20 square.
  t_check_contour bite = rectangle(0, 0, 20, 20);
  // Vertex 2 is (20, 20); its edge to (0, 20) becomes a clockwise arc about (10, 20), dipping into
  // the square.
  bite.vertices[2].is_arc = true;
  bite.vertices[2].cx = 10;
  bite.vertices[2].cy = 20;
  bite.vertices[2].direction = 1;
  EXPECT_NEAR(check_contour_area(bite), 400 - 50 * M_PI, 1e-9);
}

struct LayoutCase {
  const char* name;
  std::vector<t_check_region> pieces;
  double piece_gap;
  double hole_gap;
  double sheet_gap;
  bool sound;
};

TEST(PlacementCheck, FindsOverlapsAndAcceptsTouching) {
  // A 100 x 50 sheet with a closed 10 x 10 hole at (80, 30), shared by every case.
  t_check_region sheet =
      with_hole(region(rectangle(0, 0, 100, 50)), rectangle(80, 30, 90, 40), false);
  // frame_open's square hole may hold another piece; frame_closed's round hole may not.
  const t_check_region frame_open =
      with_hole(region(rectangle(0, 0, 30, 30)), rectangle(5, 5, 25, 25), true);
  const t_check_region frame_closed =
      with_hole(region(rectangle(0, 0, 30, 30)), circle(15, 15, 10), false);
  // Touching cases must pass at tolerance 1e-6, while failing ones miss by far more; the square on
  // the arch starts at the arch's top y = 20, and in the gap cases an exact distance of 2 between
  // pieces, or 1 from a hole, passes, whereas 1 or 0.5 fails; piece_gap 2 does not apply to the
  // piece in frame_open's hole.
  const LayoutCase cases[] = {
      {"side by side, touching",
       {region(rectangle(0, 0, 10, 10)), region(rectangle(10, 0, 20, 10))},
       0,
       0,
       0,
       true},
      {"overlapping by 0.01",
       {region(rectangle(0, 0, 10, 10)), region(rectangle(9.99, 0, 20, 10))},
       0,
       0,
       0,
       false},
      {"one on top of the other",
       {region(rectangle(0, 0, 10, 10)), region(rectangle(0, 0, 10, 10))},
       0,
       0,
       0,
       false},
      {"clockwise copy on top",
       {region(rectangle(0, 0, 10, 10)), region(reversed(rectangle(0, 0, 10, 10)))},
       0,
       0,
       0,
       false},
      {"small one inside a big one",
       {region(rectangle(0, 0, 20, 20)), region(rectangle(5, 5, 8, 8))},
       0,
       0,
       0,
       false},
      {"in a hole that may be filled",
       {frame_open, region(rectangle(6, 6, 24, 24))},
       0,
       0,
       0,
       true},
      {"in a closed hole", {frame_closed, region(rectangle(12, 12, 18, 18))}, 0, 0, 0, false},
      {"across a hole's edge", {frame_open, region(rectangle(20, 10, 28, 12))}, 0, 0, 0, false},
      {"reaching past the sheet", {region(rectangle(95, 0, 105, 10))}, 0, 0, 0, false},
      {"covering the sheet's hole", {region(rectangle(70, 20, 95, 45))}, 0, 0, 0, false},
      {"on the sheet hole's edge", {region(rectangle(70, 30, 80, 40))}, 0, 0, 0, true},
      {"circle touching a square",
       {region(circle(15, 5, 5)), region(rectangle(0, 0, 10, 10))},
       0,
       0,
       0,
       true},
      {"circle cutting a corner",
       {region(circle(13, 13, 5)), region(rectangle(0, 0, 10, 10))},
       0,
       0,
       0,
       false},
      {"arches side by side",
       {region(arched(0, 0, 20, 10)), region(arched(20, 0, 20, 10))},
       0,
       0,
       0,
       true},
      {"square on an arch's top",
       {region(arched(0, 0, 20, 10)), region(rectangle(5, 20, 15, 25))},
       0,
       0,
       0,
       true},
      {"square in an arch",
       {region(arched(0, 0, 20, 10)), region(rectangle(8, 17, 12, 25))},
       0,
       0,
       0,
       false},
      {"gap 2 kept",
       {region(rectangle(2, 2, 10, 10)), region(rectangle(12, 2, 20, 10))},
       2,
       0,
       1,
       true},
      {"gap 2 missed",
       {region(rectangle(2, 2, 10, 10)), region(rectangle(11, 2, 20, 10))},
       2,
       0,
       1,
       false},
      {"sheet gap missed", {region(rectangle(0.5, 2, 10, 10))}, 2, 0, 1, false},
      {"hole gap kept", {frame_open, region(rectangle(6, 6, 24, 24))}, 2, 1, 0, true},
      {"hole gap missed", {frame_open, region(rectangle(5.5, 6, 24, 24))}, 2, 1, 0, false},
  };
  // Each case gets fresh options with its own gaps; the trace names the case and the first fault
  // is printed on failure.
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    t_check_options options;
    options.tolerance = 1e-6;
    options.piece_gap = c.piece_gap;
    options.hole_gap = c.hole_gap;
    options.sheet_gap = c.sheet_gap;
    const std::vector<std::string> faults = check_layout(sheet, c.pieces, options);
    EXPECT_EQ(faults.empty(), c.sound) << (faults.empty() ? "" : faults[0]);
  }
}

TEST(PlacementCheck, RoundSheetsAndHolesKeepTheirShape) {
  // A round sheet of radius 50 with a closed round hole of radius 5 at its centre, checked with
  // default options.
  const t_check_region disc = with_hole(region(circle(0, 0, 50)), circle(0, 0, 5), false);
  t_check_options options;
  // The square's corners reach radius 42.4 < 50; moved out they reach past the edge.
  EXPECT_TRUE(check_layout(disc, {region(rectangle(10, 10, 30, 30))}, options).empty());
  // Corners here reach radius about 56.6.
  EXPECT_FALSE(check_layout(disc, {region(rectangle(30, 30, 40, 40))}, options).empty());
  // This square lies inside the sheet's hole.
  EXPECT_FALSE(check_layout(disc, {region(rectangle(-2, -2, 2, 2))}, options).empty());
  // This square touches the hole at (5, 0); the grown hole's points sit at half-step angles,
  // giving it a flat tangent side at x = 5, so the touch is accepted.
  EXPECT_TRUE(check_layout(disc, {region(rectangle(5, -2, 9, 2))}, options).empty());
}

}  // namespace
