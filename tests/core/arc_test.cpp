// Arc records: angle conventions, sweeps, membership, measures, boxes, the lowest point,
// horizontal crossings and the intersections the offsetting relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "core/arc.h"

namespace {

const double kEps = 1e-6;

t_arc arc_from(int direction, t_point center, t_point start, t_point end) {
  t_arc a;
  a.set_from_points(direction, center, start, end, 0, kEps);
  return a;
}

struct AngleCase {
  t_point p;
  double angle;
};
const AngleCase kAngles[] = {
    {{1, 0}, 0},     {{0, 1}, 90},   {{-1, 0}, 180},
    {{0, -1}, 270},  {{1, 1}, 45},   {{-1, 1}, 135},
    {{-1, -1}, 225}, {{1, -1}, 315}, {{3, 4}, 53.13010235415598},
};

TEST(Arc, AngleOfPointCoversTheFullTurn) {
  for (const auto& c : kAngles) {
    SCOPED_TRACE(c.angle);
    EXPECT_NEAR(angle_of_point_around_center(c.p, t_point(0, 0), kEps), c.angle, 1e-9);
    const t_point shifted(c.p.x + 10, c.p.y - 5);
    EXPECT_NEAR(angle_of_point_around_center(shifted, t_point(10, -5), kEps), c.angle, 1e-9);
  }
}

TEST(Arc, PointJustBelowTheZeroDirectionGetsATinyNegativeAngle) {
  const double angle = t_arc::angle_of_point(t_point(1, -1e-9), t_point(0, 0), 1, kEps);
  EXPECT_LT(angle, 0);
  EXPECT_GT(angle, -1e-6);
}

struct SweepCase {
  int direction;
  double start, end, sweep;
};
const SweepCase kSweeps[] = {
    {0, 0, 90, 90},   {1, 0, 90, 270},  {0, 300, 30, 90}, {1, 30, 300, 90},
    {0, 45, 45, 360}, {1, 45, 45, 360}, {1, 90, 0, 90},
};

TEST(Arc, SweepIsAlwaysPositive) {
  for (const auto& c : kSweeps) {
    SCOPED_TRACE(testing::Message() << c.direction << " " << c.start << "->" << c.end);
    t_arc a;
    a.direction = c.direction;
    a.start_angle = c.start;
    a.end_angle = c.end;
    EXPECT_DOUBLE_EQ(a.compute_sweep(), c.sweep);
    EXPECT_DOUBLE_EQ(sweep_between_angles(c.direction, c.start, c.end, kEps), c.sweep);
  }
  // With tolerance, nearly equal angles are a full turn.
  EXPECT_DOUBLE_EQ(sweep_between_angles(0, 10, 10 - 1e-7, kEps), 360 - 1e-7);
}

struct ContainsCase {
  int direction;
  double start, end, angle;
  bool inside;
};
const ContainsCase kContains[] = {
    {0, 300, 30, 350, true},  {0, 300, 30, 10, true},        {0, 300, 30, 100, false},
    {0, 10, 80, 10, true},    {0, 10, 80, 80.0000005, true}, {0, 10, 80, 80.01, false},
    {1, 80, 10, 45, true},    {1, 80, 10, 90, false},        {1, 30, 300, 350, true},
    {1, 30, 300, 100, false}, {0, 45, 45, 200, true},  // a full turn holds every angle
};

TEST(Arc, ContainsAngle) {
  for (const auto& c : kContains) {
    SCOPED_TRACE(testing::Message()
                 << c.direction << " " << c.start << "->" << c.end << " @" << c.angle);
    t_arc a;
    a.is_arc = 1;
    a.direction = c.direction;
    a.start_angle = c.start;
    a.end_angle = c.end;
    EXPECT_EQ(a.contains_angle(c.start, c.end, c.angle, kEps), c.inside);
    EXPECT_EQ(a.contains_angle(c.angle, kEps), c.inside);
    EXPECT_EQ(a.contains_angle(c.start, c.angle, kEps), c.inside);
  }
}

TEST(Arc, QuarterArcMeasures) {
  const t_arc ccw = arc_from(0, {0, 0}, {1, 0}, {0, 1});
  EXPECT_EQ(ccw.is_arc, 1);
  EXPECT_DOUBLE_EQ(ccw.radius, 1);
  EXPECT_NEAR(ccw.start_angle, 0, 1e-12);
  EXPECT_NEAR(ccw.end_angle, 90, 1e-12);
  EXPECT_NEAR(ccw.sweep_angle, 90, 1e-12);
  EXPECT_NEAR(ccw.segment_area(), (M_PI / 2 - 1) / 2, 1e-12);
  EXPECT_NEAR(ccw.length(), M_PI / 2, 1e-12);
  EXPECT_TRUE(ccw.is_minor(kEps));
  double x0, y0, x1, y1;
  ccw.bounding_box({1, 0}, {0, 1}, &x0, &y0, &x1, &y1);
  EXPECT_DOUBLE_EQ(x0, 0);
  EXPECT_DOUBLE_EQ(y0, 0);
  EXPECT_DOUBLE_EQ(x1, 1);
  EXPECT_DOUBLE_EQ(y1, 1);

  const t_arc cw = arc_from(1, {0, 0}, {1, 0}, {0, 1});
  EXPECT_NEAR(cw.sweep_angle, 270, 1e-12);
  EXPECT_FALSE(cw.is_minor(kEps));
  cw.bounding_box({1, 0}, {0, 1}, &x0, &y0, &x1, &y1);
  EXPECT_DOUBLE_EQ(x0, -1);
  EXPECT_DOUBLE_EQ(y0, -1);
  EXPECT_DOUBLE_EQ(x1, 1);
  EXPECT_DOUBLE_EQ(y1, 1);
  // Segment area of a sweep above 180 is the larger segment.
  EXPECT_NEAR(cw.segment_area(), (3 * M_PI / 2 + 1) / 2, 1e-12);
}

struct BoxCase {
  const char* name;
  int direction;
  double start, sweep;
  double min_x, min_y, max_x, max_y;
};
// Unit circle about the origin; the edge ends are put at the arc's ends.
const BoxCase kBoxes[] = {
    {"ccw over the top", 0, 45, 90, -0.70710678118654757, 0.70710678118654757, 0.70710678118654757,
     1},
    {"ccw across zero", 0, 315, 90, 0.70710678118654757, -0.70710678118654757, 1,
     0.70710678118654757},
    {"cw across zero", 1, 45, 90, 0.70710678118654757, -0.70710678118654757, 1,
     0.70710678118654757},
    {"cw over the bottom", 1, 315, 90, -0.70710678118654757, -1, 0.70710678118654757,
     -0.70710678118654757},
    {"ccw three quarters from 90", 0, 90, 270, -1, -1, 1, 1},
};

TEST(Arc, BoundingBoxWidensByReachedExtremes) {
  for (const auto& c : kBoxes) {
    SCOPED_TRACE(c.name);
    t_arc a;
    a.is_arc = 1;
    a.direction = c.direction;
    a.radius = 1;
    a.start_angle = c.start;
    a.sweep_angle = c.sweep;
    a.end_angle = c.direction ? c.start - c.sweep : c.start + c.sweep;
    const t_point s = a.point_at_angle(a.start_angle);
    const t_point e = a.point_at_angle(a.end_angle);
    double x0, y0, x1, y1;
    a.bounding_box(s, e, &x0, &y0, &x1, &y1);
    EXPECT_NEAR(x0, c.min_x, 1e-12);
    EXPECT_NEAR(y0, c.min_y, 1e-12);
    EXPECT_NEAR(x1, c.max_x, 1e-12);
    EXPECT_NEAR(y1, c.max_y, 1e-12);
  }
}

TEST(Arc, SettersDeriveWhatTheyDoNotStore) {
  t_arc a;
  a.set_from_angles(0, t_point(1, 1), 7, 2, 0, 90);
  EXPECT_EQ(a.sweep_angle, 0);  // until compute_sweep
  EXPECT_EQ(a.user_data, 7);
  EXPECT_NEAR(a.start_point.x, 3, 1e-12);
  EXPECT_NEAR(a.end_point.y, 3, 1e-12);
  a.set_from_start_angle_and_end_point(1, t_point(0, 0), t_point(0, -2), 0, 2, 90, kEps);
  EXPECT_NEAR(a.start_point.y, 2, 1e-12);
  EXPECT_NEAR(a.end_angle, 270, 1e-9);
  EXPECT_EQ(a.direction, 1);
  a.set_from_start_point_and_end_angle(0, t_point(0, 0), t_point(-2, 0), 0, 2, 0, kEps);
  EXPECT_NEAR(a.start_angle, 180, 1e-9);
  EXPECT_NEAR(a.end_point.x, 2, 1e-12);
  a.set_with_radius(0, t_vertex(0, 0, 0), t_vertex(0, 3, 0), t_vertex(-3, 0, 0), 0, 3, kEps);
  EXPECT_NEAR(a.sweep_angle, 90, 1e-9);
}

TEST(Arc, MirroredAngles) {
  EXPECT_DOUBLE_EQ(mirror_angle_y(0), 360);
  EXPECT_DOUBLE_EQ(mirror_angle_y(90), 270);
  EXPECT_DOUBLE_EQ(mirror_angle_x(270), 270);
  EXPECT_DOUBLE_EQ(mirror_angle_x(30), 150);
  EXPECT_DOUBLE_EQ(mirror_angle_x(200), 340);
}

TEST(Arc, LowestPoint) {
  // A half circle over the bottom, from the left to the right: the bottom of the circle.
  const t_arc under = arc_from(0, {0, 0}, {-1, 0}, {1, 0});
  t_point low;
  double angle = -1;
  EXPECT_FALSE(under.lowest_point({-1, 0}, {1, 0}, &low, &angle, kEps));
  EXPECT_NEAR(low.y, -1, 1e-12);
  EXPECT_DOUBLE_EQ(angle, 270);
  // Over the top: the lower end, reported as the end.
  const t_arc over = arc_from(0, {0, 0}, {1, 0}, {0, 1});
  angle = -1;
  EXPECT_FALSE(over.lowest_point({1, 0}, {0, 1}, &low, &angle, kEps));
  EXPECT_DOUBLE_EQ(low.y, 0);
  EXPECT_EQ(angle, -1);  // written only for the bottom
  const t_arc down = arc_from(0, {0, 0}, {0, 1}, {-1, 0});
  EXPECT_TRUE(down.lowest_point({0, 1}, {-1, 0}, &low, &angle, kEps));
}

TEST(Arc, XAtYOnMonotonePieces) {
  const double r = std::sqrt(2.0);
  t_arc up;
  up.set_with_radius(0, t_point(0, 0), t_point(1, -1), t_point(1, 1), 0, r, kEps);
  double x = 0;
  EXPECT_TRUE(up.x_at_y(0, kEps, &x));
  EXPECT_NEAR(x, r, 1e-12);
  t_arc cw = up;
  cw.direction = 1;
  EXPECT_TRUE(cw.x_at_y(0, kEps, &x));
  EXPECT_NEAR(x, -r, 1e-12);
  EXPECT_FALSE(up.x_at_y(1.5, kEps, &x));
  EXPECT_TRUE(edge_x_at_y({1, -1}, {1, 1}, up, 1, kEps, &x));
  EXPECT_NEAR(x, 1, 1e-9);
  t_arc straight;
  EXPECT_TRUE(edge_x_at_y({0, 0}, {2, 2}, straight, 1, kEps, &x));
  EXPECT_DOUBLE_EQ(x, 1);
  EXPECT_FALSE(edge_x_at_y_open({0, 0}, {2, 2}, straight, 2, kEps, &x));
}

TEST(Arc, DistanceToPoint) {
  const t_arc quarter = arc_from(0, {0, 0}, {1, 0}, {0, 1});
  EXPECT_NEAR(quarter.distance_to_point({2, 2}, kEps), 2 * std::sqrt(2.0) - 1, 1e-12);
  EXPECT_NEAR(quarter.distance_to_point({2, -1}, kEps), std::sqrt(2.0), 1e-12);  // nearer end
  EXPECT_DOUBLE_EQ(quarter.distance_to_point({0, 0}, kEps), 1);  // the centre has no angle
}

TEST(Arc, CentreFromRadiusPicksTheSweep) {
  t_arc a;
  a.is_arc = 1;
  a.direction = 0;
  a.radius = 1;
  a.start_point.set(1, 0);
  a.end_point.set(0, 1);
  a.set_center_from_radius(0, kEps);
  EXPECT_NEAR(a.center.x, 0, 1e-9);  // the quarter turn
  EXPECT_NEAR(a.center.y, 0, 1e-9);
  a.set_center_from_radius(1, kEps);
  EXPECT_NEAR(a.center.x, 1, 1e-9);  // three quarters about the other centre
  EXPECT_NEAR(a.center.y, 1, 1e-9);
}

TEST(Arc, CircleCircleIntersections) {
  t_arc full;  // a whole circle of radius 1 about the origin
  full.is_arc = 1;
  full.radius = 1;
  full.start_angle = 0;
  full.end_angle = 0;
  full.sweep_angle = 360;
  t_arc other = full;
  t_point p;
  double here = 0, there = 0;
  // Touching externally: one point, both candidates coinciding.
  other.center.set(2, 0);
  ASSERT_TRUE(full.intersect_with_edge_first({}, {}, other, kEps, &p, &here, &there));
  EXPECT_NEAR(p.x, 1, 1e-9);
  EXPECT_NEAR(p.y, 0, 1e-9);
  EXPECT_NEAR(there, 180, 1e-6);
  // Concentric: none.
  other.center.set(0, 0);
  other.radius = 2;
  EXPECT_FALSE(full.intersect_with_edge_first({}, {}, other, kEps, &p, &here, &there));
  // Apart: none.
  other.center.set(5, 0);
  other.radius = 1;
  EXPECT_FALSE(full.intersect_with_edge_first({}, {}, other, kEps, &p, &here, &there));
  // Two crossings; travelling counter-clockwise from 0 the upper one comes first.
  other.center.set(1, 0);
  ASSERT_TRUE(full.intersect_with_edge({}, {}, other, 0, kEps, &p, &here, &there));
  EXPECT_NEAR(here, 60, 1e-9);
  EXPECT_NEAR(there, 120, 1e-9);
  // From 61 degrees on, the lower one is met first.
  ASSERT_TRUE(full.intersect_with_edge({}, {}, other, 61, kEps, &p, &here, &there));
  EXPECT_NEAR(here, 300, 1e-9);
  // A negative radius counts by its size.
  t_arc negative = other;
  negative.radius = -1;
  EXPECT_TRUE(full.intersect_with_edge({}, {}, negative, 0, kEps, &p, &here, &there));
}

TEST(Arc, ArcAgainstAStraightEdge) {
  const t_arc upper = arc_from(0, {0, 0}, {1, 0}, {-1, 0});  // upper half circle
  t_arc straight;
  t_point p;
  double here = 0, there = 0;
  ASSERT_TRUE(upper.intersect_with_edge({0, -2}, {0, 2}, straight, 0, kEps, &p, &here, &there));
  EXPECT_NEAR(p.y, 1, 1e-12);
  EXPECT_NEAR(here, 90, 1e-9);
  EXPECT_EQ(there, -1);
  // The segment ends before the circle.
  EXPECT_FALSE(upper.intersect_with_edge({0, -2}, {0, 0.5}, straight, 0, kEps, &p, &here, &there));
  // Past the crossing angle there is nothing left to meet.
  EXPECT_FALSE(upper.intersect_with_edge({0, -2}, {0, 2}, straight, 100, kEps, &p, &here, &there));
}

TEST(Arc, SegmentAgainstEdges) {
  const t_arc quarter = arc_from(0, {0, 0}, {1, 0}, {0, 1});
  t_point p;
  double angle = 0;
  // A horizontal line through the circle: only the crossing on the quarter counts.
  ASSERT_TRUE(intersect_segment_with_edge({-2, 0.5}, {2, 0.5}, {1, 0}, {0, 1}, quarter, {-2, 0.5},
                                          kEps, &p, &angle));
  EXPECT_NEAR(p.x, std::sqrt(0.75), 1e-12);
  EXPECT_NEAR(angle, 30, 1e-9);
  // The same line but kept to the extent from p0 = (1, 0.5): nothing left.
  EXPECT_FALSE(intersect_segment_with_edge({-2, 0.5}, {2, 0.5}, {1, 0}, {0, 1}, quarter, {1, 0.5},
                                           kEps, &p, &angle));
  EXPECT_EQ(angle, -1);
  // A horizontal tangent counts as one point.
  ASSERT_TRUE(intersect_segment_with_edge({-2, 1}, {2, 1}, {1, 0}, {0, 1}, quarter, {-2, 1}, kEps,
                                          &p, &angle));
  EXPECT_NEAR(p.x, 0, 1e-12);
  // A general line that only touches gives none.
  const double s = std::sqrt(0.5);
  EXPECT_FALSE(intersect_segment_with_edge({0, 2 * s}, {2 * s, 0}, {1, 0}, {0, 1}, quarter,
                                           {0, 2 * s}, kEps, &p, &angle));
  // A diagonal through the whole circle: of two, the nearer to p0.
  t_arc full = quarter;
  full.end_angle = 0;
  ASSERT_TRUE(intersect_segment_with_edge({-2, -2}, {2, 2}, {1, 0}, {1, 0}, full, {-2, -2}, kEps,
                                          &p, &angle));
  EXPECT_NEAR(p.x, -s, 1e-12);
  EXPECT_NEAR(angle, 225, 1e-9);
  ASSERT_TRUE(intersect_segment_with_edge({-2, -2}, {2, 2}, {1, 0}, {1, 0}, full, {0, 0}, kEps, &p,
                                          &angle));
  EXPECT_NEAR(p.x, s, 1e-12);
  ASSERT_TRUE(
      intersect_segment_with_edge_first({-2, -2}, {2, 2}, {1, 0}, {1, 0}, full, kEps, &p, &angle));
  // A straight edge.
  t_arc straight;
  ASSERT_TRUE(intersect_segment_with_edge({0, 0}, {2, 2}, {0, 2}, {2, 0}, straight, {0, 0}, kEps,
                                          &p, &angle));
  EXPECT_NEAR(p.x, 1, 1e-12);
  EXPECT_EQ(angle, -1);
}

}  // namespace
