// The starting-corner transform: where each corner and direction takes a shape, that the
// way back undoes it for polygons with arcs, circles, holes and points, and which
// transforms mirror or exchange the axes.
#include <gtest/gtest.h>

#include "engines/true_shape/starting_corner_transform.h"
#include "engines/true_shape/true_shape_optimizer.h"
#include "nesting_test_shapes.h"

namespace {

// Tolerance for coordinates after transforms; expect_same_polygon compares start angles against
// the looser 1e-6.
constexpr double kEps = 1e-9;

// A polygon with a counter-clockwise and a clockwise arc edge, arcs completed.
t_polygon arched_polygon() {
  // test_polygon hands back a heap object, which is copied into a local value and then freed so
  // the function can return the polygon by value.
  t_polygon* made = test_polygon({{10, 5}, {40, 5}, {40, 25}, {25, 35}, {10, 25}});
  t_polygon polygon(*made);
  delete made;
  // arcs[i] is the edge from vertex i to vertex i + 1, so arc 1 runs from (40, 5) to (40, 25) and
  // arc 4 wraps from (10, 25) back to vertex 0 at (10, 5).
  polygon.arcs[1].is_arc = 1;  // (40, 5) -> (40, 25), bulging out to the right
  polygon.arcs[1].direction = 0;
  polygon.arcs[1].center.set(40, 15);
  polygon.arcs[4].is_arc = 1;  // (10, 25) -> (10, 5), bulging in
  polygon.arcs[4].direction = 1;
  polygon.arcs[4].center.set(5, 15);
  // Straight edges are skipped. Each arc takes its end points from the vertices on either side,
  // then derives its radius and angles from them and its centre; arc 1 gets radius 10 from centre
  // (40, 15).
  for (int i = 0; i < polygon.count; i++) {
    if (!polygon.arcs[i].is_arc) continue;
    polygon.arcs[i].start_point = polygon.vertices[i].point();
    polygon.arcs[i].end_point = polygon.vertices[(i + 1) % polygon.count].point();
    polygon.arcs[i].update_radius();
    polygon.arcs[i].update_angles(1e-9);
  }
  polygon.compute_area();
  return polygon;
}

// Vertices must match in the same order, so a transform that shifted the start vertex would fail.
// Adding 360 before fmod makes -90 and 270 compare equal, for angles above -360.
void expect_same_polygon(const t_polygon& a, const t_polygon& b) {
  ASSERT_EQ(a.count, b.count);
  for (int i = 0; i < a.count; i++) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(a.vertices[i].x, b.vertices[i].x, kEps);
    EXPECT_NEAR(a.vertices[i].y, b.vertices[i].y, kEps);
    EXPECT_EQ(a.arcs[i].is_arc, b.arcs[i].is_arc);
    if (!a.arcs[i].is_arc) continue;
    EXPECT_EQ(a.arcs[i].direction, b.arcs[i].direction);
    EXPECT_NEAR(a.arcs[i].center.x, b.arcs[i].center.x, kEps);
    EXPECT_NEAR(a.arcs[i].center.y, b.arcs[i].center.y, kEps);
    EXPECT_NEAR(std::fmod(a.arcs[i].start_angle + 360, 360),
                std::fmod(b.arcs[i].start_angle + 360, 360), 1e-6);
  }
}

// Runs all eight corner and direction pairs on one shape of each kind, starting each pass from
// fresh copies.
TEST(StartingCornerTransform, ForwardThenBackIsTheIdentity) {
  for (int corner = 0; corner < 4; corner++) {
    for (int direction = 0; direction < 2; direction++) {
      SCOPED_TRACE(testing::Message() << "corner " << corner << " direction " << direction);
      const t_polygon original = arched_polygon();
      t_polygon polygon = original;
      t_circle circle(30, -20, 7);
      t_hole polygon_hole, circle_hole;
      set_polygon_hole(polygon_hole, {{15, 10}, {20, 10}, {20, 14}}, 1, 5);
      set_circle_hole(circle_hole, 30, 20, 3);
      t_point point(12, -3);

      const auto in = t_corner_transform_way::into_engine_frame;
      const auto back = t_corner_transform_way::back_to_caller_frame;
      transform_for_starting_corner(polygon, corner, direction, in);
      transform_for_starting_corner(circle, corner, direction, in);
      transform_for_starting_corner(polygon_hole, corner, direction, in);
      transform_for_starting_corner(circle_hole, corner, direction, in);
      transform_for_starting_corner(point, corner, direction, in);
      const bool mirrors = corner_transform_flags(corner, direction).mirrors;
      // Arc 1 starts with direction 0, so it must read 1 exactly when the pair mirrors.
      EXPECT_EQ(polygon.arcs[1].direction, mirrors ? 1 : 0) << "arcs flip under a mirror";

      transform_for_starting_corner(polygon, corner, direction, back);
      transform_for_starting_corner(circle, corner, direction, back);
      transform_for_starting_corner(polygon_hole, corner, direction, back);
      transform_for_starting_corner(circle_hole, corner, direction, back);
      transform_for_starting_corner(point, corner, direction, back);

      expect_same_polygon(polygon, original);
      EXPECT_NEAR(circle.center.x, 30, kEps);
      EXPECT_NEAR(circle.center.y, -20, kEps);
      EXPECT_EQ(circle.radius, 7);
      EXPECT_NEAR(polygon_hole.shape.polygon->vertices[2].x, 20, kEps);
      EXPECT_NEAR(polygon_hole.shape.polygon->vertices[2].y, 14, kEps);
      EXPECT_EQ(polygon_hole.UserDefinedData, 5);
      EXPECT_NEAR(circle_hole.shape.circle->center.x, 30, kEps);
      EXPECT_NEAR(circle_hole.shape.circle->center.y, 20, kEps);
      EXPECT_NEAR(point.x, 12, kEps);
      EXPECT_NEAR(point.y, -3, kEps);
    }
  }
}

// For direction 0, corners 1, 2 and 3 negate x, both coordinates, or y. Direction 1 also exchanges
// the axes, so corner 1 takes (3, 1) to (1, -3). Corners 4 and 7 lie outside 0..3 and leave the
// point as it is.
TEST(StartingCornerTransform, MovesThePointByTheTable) {
  // The point (3, 1) in the engine's frame.
  struct Case {
    int corner;
    int direction;
    double x;
    double y;
  };
  const Case cases[] = {
      {0, 0, 3, 1},   {0, 1, 1, 3},  {1, 0, -3, 1}, {1, 1, 1, -3}, {2, 0, -3, -1},
      {2, 1, -1, -3}, {3, 0, 3, -1}, {3, 1, -1, 3}, {4, 0, 3, 1},  {7, 1, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "corner " << c.corner << " direction " << c.direction);
    t_point point(3, 1);
    transform_for_starting_corner(point, c.corner, c.direction,
                                  t_corner_transform_way::into_engine_frame);
    EXPECT_NEAR(point.x, c.x, kEps);
    EXPECT_NEAR(point.y, c.y, kEps);
  }
}

// mirrors is set where the table above makes an odd number of reflections, counting an exchange or
// one sign change as one. Corner 1 with direction 1 does both, so it does not mirror. swaps
// follows the direction.
TEST(StartingCornerTransform, MirrorFlagsFollowTheCornerAndDirection) {
  struct Case {
    int corner;
    int direction;
    uint8_t mirrors;
    uint8_t swaps;
  };
  const Case cases[] = {
      {0, 0, 0, 0}, {0, 1, 1, 1}, {1, 0, 1, 0}, {1, 1, 0, 1},
      {2, 0, 0, 0}, {2, 1, 1, 1}, {3, 0, 1, 0}, {3, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "corner " << c.corner << " direction " << c.direction);
    t_true_shape_optimizer optimizer;
    // Both flags start at 7, so a flag that set_mirror_flags left unwritten fails instead of
    // matching 0 or 1.
    optimizer.transform_mirrors = optimizer.transform_swaps_axes = 7;
    optimizer.parameters.starting_corner = static_cast<int8_t>(c.corner);
    optimizer.parameters.starting_direction = static_cast<int8_t>(c.direction);
    optimizer.set_mirror_flags();
    EXPECT_EQ(optimizer.transform_mirrors, c.mirrors);
    EXPECT_EQ(optimizer.transform_swaps_axes, c.swaps);
  }
}

}  // namespace
