// Geometry primitives: rotation, distances, orientation, segment predicates and
// intersections, integer intervals and the model/device mapping.
#include <gtest/gtest.h>

#include <cmath>

#include "core/point.h"

namespace {

// Shared tolerance for the comparisons below; the offsets 5e-7, 9e-7 and 2e-6 used later sit just
// inside or just outside it.
const double kEps = 1e-6;

// Each row rotates (x, y) about (cx, cy) by degrees. Positive angles turn counter-clockwise, so
// (1, 0) at 90 lands on (0, 1), and (2, 1) about (1, 1) at 90 lands on (1, 2).
struct RotationCase {
  double x, y, cx, cy, degrees, want_x, want_y;
};
const RotationCase kRotations[] = {
    {1, 0, 0, 0, 90, 0, 1},   {1, 0, 0, 0, -90, 0, -1},
    {1, 0, 0, 0, 180, -1, 0}, {2, 1, 1, 1, 90, 1, 2},  // about a centre away from the origin
    {3, 4, 0, 0, 360, 3, 4},
};

TEST(Point, RotatesCounterClockwiseAboutTheCentre) {
  // The same rotation is applied to a t_point and to a t_vertex, so rotate_point_deg must accept
  // both. The 1e-12 tolerance absorbs sine and cosine rounding where an exact zero is expected.
  for (const auto& c : kRotations) {
    SCOPED_TRACE(c.degrees);
    t_point p(c.x, c.y);
    rotate_point_deg(&p, t_point(c.cx, c.cy), c.degrees);
    EXPECT_NEAR(p.x, c.want_x, 1e-12);
    EXPECT_NEAR(p.y, c.want_y, 1e-12);
    t_vertex v(c.x, c.y, 42);
    rotate_point_deg(&v, t_point(c.cx, c.cy), c.degrees);
    EXPECT_NEAR(v.x, c.want_x, 1e-12);
    EXPECT_EQ(v.user_data, 42);  // the caller's datum survives
  }
}

// Counter-clockwise triples give a positive value, clockwise ones a negative value and collinear
// ones zero. For (0,0), (1,0), (0,1) the cross product is 1*1 - 0*0 = 1, twice the triangle's area
// of 0.5.
TEST(Point, OrientationIsTwiceTheSignedArea) {
  EXPECT_DOUBLE_EQ(orientation_value(0, 0, 1, 0, 0, 1), 1);
  EXPECT_DOUBLE_EQ(orientation_value(0, 0, 0, 1, 1, 0), -1);
  EXPECT_DOUBLE_EQ(orientation_value(0, 0, 1, 1, 2, 2), 0);
}

TEST(Point, EqualityAndDistanceMixPointsAndVertices) {
  // Offsets of 5e-7 on each axis stay within kEps, while 2e-6 on y does not, so equals compares
  // within the tolerance rather than exactly. It accepts either a point or two coordinates.
  EXPECT_TRUE(t_point(1, 2).equals(t_point(1 + 5e-7, 2 - 5e-7), kEps));
  EXPECT_FALSE(t_point(1, 2).equals(1, 2 + 2e-6, kEps));
  // A 3-4-5 triangle gives 5 whatever mix of point and vertex is passed.
  EXPECT_DOUBLE_EQ(point_distance(t_point(0, 0), t_vertex(3, 4, 9)), 5);
  EXPECT_DOUBLE_EQ(point_distance(t_vertex(0, 0, 0), t_vertex(3, 4, 0)), 5);
  const t_vertex from_point(t_point(7, 8));
  EXPECT_EQ(from_point.user_data, 0);
}

// distance is checked only when the perpendicular foot falls on the segment; clamped is the
// distance to the segment's nearest point. For (3, 1) against (0,0)-(2,0), the nearest point is
// the end (2, 0), so clamped is sqrt(1 + 1).
struct FootCase {
  const char* name;
  t_point a, b, p;
  bool on_segment;
  double distance, clamped;
};
const FootCase kFeet[] = {
    {"foot inside", {0, 0}, {2, 0}, {1, 1}, true, 1, 1},
    {"foot beyond the end", {0, 0}, {2, 0}, {3, 1}, false, 0, std::sqrt(2.0)},
    {"foot before the start", {0, 0}, {2, 0}, {-1, 0}, false, 0, 1},
    {"foot at an end", {0, 0}, {2, 0}, {2, 5}, true, 5, 5},
    // A segment without length has no foot; the clamped form falls back to the point.
    {"degenerate segment", {1, 1}, {1, 1}, {4, 5}, false, 0, 5},
};

TEST(Point, DistanceToSegment) {
  for (const auto& c : kFeet) {
    SCOPED_TRACE(c.name);
    // The sentinel -7 shows whether the out parameter was written.
    double d = -7;
    EXPECT_EQ(distance_point_to_segment(c.a, c.b, c.p, &d), c.on_segment);
    if (c.on_segment) {
      EXPECT_DOUBLE_EQ(d, c.distance);
    } else {
      EXPECT_EQ(d, -7);  // not written
    }
    // The clamped form returns a distance even when there is no foot; for the degenerate row it is
    // |(4,5) - (1,1)| = 5.
    EXPECT_NEAR(distance_point_to_segment_clamped(c.a, c.b, c.p), c.clamped, 1e-12);
  }
}

// result is the return value; written says whether the out point is set, and at is where. Rows
// show the crossing of the two lines is written even when the return is false, but not for
// parallel lines.
struct CrossingCase {
  const char* name;
  t_point p1, p2, p3, p4;
  bool result;
  bool written;
  t_point at;
};
// In the third row, y = x meets y = -x + 1.5 at (0.75, 0.75), which lies outside the second
// segment's x range of 1.5 to 3, so the return is false but the point is written.
const CrossingCase kCrossings[] = {
    {"diagonals of a square", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true, {1, 1}},
    {"parallel", {0, 0}, {1, 1}, {2, 0}, {3, 1}, false, false, {0, 0}},
    {"lines meet outside the second",
     {0, 0},
     {1, 1},
     {1.5, 0},
     {3, -1.5},
     false,
     true,
     {0.75, 0.75}},
    {"touching at an end", {0, 0}, {2, 0}, {2, 0}, {2, 3}, true, true, {2, 0}},
    {"crossing within tolerance of an end",
     {0, 0},
     {1, 0},
     {1 + 5e-7, -1},
     {1 + 5e-7, 1},
     true,
     true,
     {1 + 5e-7, 0}},
    {"horizontal extent tests x only", {0, 0}, {4, 0}, {5, -1}, {5, 1}, false, true, {5, 0}},
};

TEST(Point, IntersectSegments) {
  for (const auto& c : kCrossings) {
    SCOPED_TRACE(c.name);
    // The sentinel -99 shows whether the out point was touched.
    t_point out(-99, -99);
    EXPECT_EQ(intersect_segments(c.p1, c.p2, c.p3, c.p4, &out, kEps), c.result);
    if (c.written) {
      EXPECT_NEAR(out.x, c.at.x, 1e-12);
      EXPECT_NEAR(out.y, c.at.y, 1e-12);
    } else {
      EXPECT_EQ(out.x, -99);
    }
    // The t_vertex overload must agree with the t_point one on every row.
    t_vertex vout;
    EXPECT_EQ(intersect_segments(t_vertex(c.p1), t_vertex(c.p2), t_vertex(c.p3), t_vertex(c.p4),
                                 &vout, kEps),
              c.result);
  }
}

TEST(Point, ExtentIsInclusiveWithinTheTolerance) {
  const t_point a(0, 0), b(4, 2);
  // b is (4, 2), so the x extent is [0, 4]; 4 + 9e-7 lies within kEps of its end, and 4 + 2e-6
  // does not.
  EXPECT_TRUE(point_within_segment_extent(t_point(4 + 9e-7, 2), a, b, kEps));
  EXPECT_FALSE(point_within_segment_extent(t_point(4 + 2e-6, 2), a, b, kEps));
  // A vertical segment only looks at y.
  EXPECT_TRUE(point_within_segment_extent(t_point(100, 1), t_point(0, 0), t_point(0, 2), kEps));
}

TEST(Point, SegmentXAtY) {
  double x = -1;
  // The open form refuses a y that falls on an end of the segment, while the closed form accepts
  // it.
  EXPECT_FALSE(segment_x_at_y_open(0, 0, 2, 2, 0, kEps, &x));  // at an end
  EXPECT_TRUE(segment_x_at_y_closed(0, 0, 2, 2, 0, kEps, &x));
  EXPECT_DOUBLE_EQ(x, 0);
  // For (0,0)-(2,4) at y = 1: x = 0 + (1 - 0) * (2 - 0) / (4 - 0) = 0.5. At y = 5, above the range
  // 0 to 4, even the closed form fails.
  EXPECT_TRUE(segment_x_at_y_open(0, 0, 2, 4, 1, kEps, &x));
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_FALSE(segment_x_at_y_closed(0, 0, 2, 4, 5, kEps, &x));
  // A horizontal segment has no single crossing and is never taken for one.
  x = -1;
  EXPECT_FALSE(segment_x_at_y_closed(0, 1, 5, 1, 1, kEps, &x));
  EXPECT_FALSE(segment_x_at_y_open(0, 1, 5, 1, 1, kEps, &x));
  // Neither call writes x when the segment is horizontal.
  EXPECT_EQ(x, -1);
  // line_x_at_y uses the unbounded line, so y = 4 and y = -2 beyond the points (0,0) and (1,2)
  // still give x = 2 and x = -1.
  EXPECT_DOUBLE_EQ(line_x_at_y(0, 0, 1, 2, 4), 2);
  EXPECT_DOUBLE_EQ(line_x_at_y(t_point(0, 0), t_point(1, 2), -2), -1);
  // The expected 8 equals 2 * sqrt(5*5 - 3*3). When the second argument exceeds the first, the
  // result is 0, not NaN.
  EXPECT_DOUBLE_EQ(chord_length(5, 3), 8);
  EXPECT_DOUBLE_EQ(chord_length(1, 2), 0);
}

struct IntervalCase {
  int a, b, c, d;
  bool overlap;
};
// Intervals that share only an end point, such as 0-10 and 10-20, do not overlap. A one-point
// interval 3-3 does overlap itself, and swapping the two pairs gives the same answer.
const IntervalCase kIntervals[] = {
    {0, 10, 10, 20, false}, {10, 20, 0, 10, false}, {0, 10, 5, 20, true}, {3, 3, 3, 3, true},
    {0, 10, 2, 3, true},    {0, 1, 5, 6, false},    {5, 20, 0, 10, true},
};

TEST(Point, IntegerIntervals) {
  for (const auto& c : kIntervals) {
    SCOPED_TRACE(testing::Message() << c.a << "," << c.b << " " << c.c << "," << c.d);
    EXPECT_EQ(int_intervals_overlap(c.a, c.b, c.c, c.d), c.overlap);
  }
  // int_in_range includes both bounds; int_in_open_range excludes them.
  EXPECT_TRUE(int_in_range(3, 3, 5));
  EXPECT_FALSE(int_in_open_range(3, 3, 5));
  EXPECT_TRUE(int_in_open_range(4, 3, 5));
}

TEST(Point, ModelDeviceMapping) {
  EXPECT_EQ(model_to_device(10, 5, 2.7, 10), 42);
  EXPECT_EQ(model_to_device_flipped(0, 0, true, 2, 10, 5), 30);
  EXPECT_DOUBLE_EQ(device_to_model(42, 2, 10), 4);
  EXPECT_DOUBLE_EQ(device_to_model_flipped(42, 2, true, 10, 5), 1);
  // Values far outside the integer range saturate instead of overflowing.
  EXPECT_EQ(model_to_device(0, 0, 1e300, 1), 2147483647);
}

}  // namespace
