// Polygons with arc edges: measures, orientation, transforms, clean-up and the split of
// arcs into y-monotone pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/polygon.h"

namespace {

const double kEps = 1e-6;

// Builds a polygon with straight edges from a list. t_polygon(n) sizes both the vertex and the arc
// arrays; arcs not set here stay straight, as the later tests expect.
t_polygon make_polygon(std::initializer_list<t_point> points) {
  t_polygon p(static_cast<int>(points.size()));
  int i = 0;
  for (const t_point& q : points) p.vertices[i++] = t_vertex(q);
  return p;
}

// Makes edge i an arc about the centre, with its derived fields.
void make_arc(t_polygon* p, int i, int direction, t_point center) {
  // Edge i runs from vertex i to the next one, wrapping to vertex 0 after the last, so the arc's
  // end points come from vertices i and j.
  const int j = (i + 1) % p->count;
  p->arcs[i].set_from_points(direction, center, p->vertices[i].point(), p->vertices[j].point(), 0,
                             kEps);
}

// area is signed and positive for counter-clockwise order; perimeter includes the closing edge.
// The collinear outline goes out and back, giving 2 * 2 * sqrt(2). Zero area, including the empty
// polygon, is reported as clockwise.
struct MeasureCase {
  const char* name;
  std::vector<t_point> points;
  double area, perimeter;
  bool clockwise;
};
const MeasureCase kMeasures[] = {
    {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 4, false},
    {"unit square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, -1, 4, true},
    {"triangle", {{0, 0}, {4, 0}, {0, 3}}, 6, 12, false},
    {"collinear points", {{0, 0}, {1, 1}, {2, 2}}, 0, 2 * 2 * std::sqrt(2.0), true},
    {"empty", {}, 0, 0, true},
};

TEST(Polygon, AreaPerimeterAndOrientation) {
  for (const auto& c : kMeasures) {
    SCOPED_TRACE(c.name);
    t_polygon p(static_cast<int>(c.points.size()));
    for (size_t i = 0; i < c.points.size(); ++i) p.vertices[i] = t_vertex(c.points[i]);
    EXPECT_NEAR(p.compute_area(), c.area, 1e-12);
    EXPECT_NEAR(p.compute_perimeter(), c.perimeter, 1e-12);
    EXPECT_EQ(p.is_clockwise(kEps), c.clockwise);
  }
}

// The 2x2 square has area 4. A half circle of radius 1 on its top edge adds pi * 1 * 1 / 2 = pi /
// 2 and replaces a straight length of 2 with an arc length of pi, so the perimeter is 6 + pi. The
// bounding box then reaches y = 2 + 1 = 3.
TEST(Polygon, ArcEdgesAddOrRemoveTheirSegments) {
  t_polygon p = make_polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  make_arc(&p, 2, 0, {1, 2});  // top edge bulges upwards
  EXPECT_NEAR(p.compute_area(), 4 + M_PI / 2, 1e-12);
  EXPECT_NEAR(p.compute_perimeter(), 6 + M_PI, 1e-12);
  p.update_bounding_box();
  EXPECT_NEAR(p.box.max.y, 3, 1e-12);
  EXPECT_NEAR(p.box.W, 3, 1e-12);
  // Reversing the direction about the same centre turns the bulge inwards, so pi / 2 is subtracted
  // and the box falls back to y = 2.
  make_arc(&p, 2, 1, {1, 2});  // the same half circle into the square
  EXPECT_NEAR(p.compute_area(), 4 - M_PI / 2, 1e-12);
  p.update_bounding_box();
  EXPECT_NEAR(p.box.max.y, 2, 1e-12);
}

TEST(Polygon, MakeCounterClockwiseReversesVerticesAndArcs) {
  t_polygon p = make_polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // The clockwise order (0,0), (0,1), (1,1), (1,0) is reversed to (1,0), (1,1), (0,1), (0,0),
  // turning area -1 into 1.
  p.make_counter_clockwise(kEps);
  const double want[][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p.vertices[i].x, want[i][0]);
    EXPECT_EQ(p.vertices[i].y, want[i][1]);
  }
  EXPECT_DOUBLE_EQ(p.compute_area(), 1);

  // The arc on the edge from (0, 1) to (1, 1) stays on that edge, running the other way.
  t_polygon a = make_polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  make_arc(&a, 1, 1, {0.5, 1});
  // user_data is tagged at two positions to show where it lands. The arc's geometry stays with its
  // edge and flips direction from 1 to 0, while user_data follows the reversed index order: 3 goes
  // to 0 and 1 goes to 2.
  a.arcs[1].user_data = 11;
  a.arcs[3].user_data = 33;
  a.make_counter_clockwise(kEps);
  int arc_index = -1;
  for (int i = 0; i < 4; ++i) {
    if (a.arcs[i].is_arc) arc_index = i;
  }
  ASSERT_EQ(arc_index, 1);
  EXPECT_EQ(a.vertices[1].x, 1);  // the edge now runs (1, 1) -> (0, 1)
  EXPECT_EQ(a.vertices[2].x, 0);
  EXPECT_EQ(a.arcs[1].direction, 0);
  EXPECT_NEAR(a.arcs[1].start_angle, 0, 1e-9);
  EXPECT_NEAR(a.arcs[1].end_angle, 180, 1e-9);
  EXPECT_EQ(a.arcs[1].start_point.x, 1);
  EXPECT_EQ(a.arcs[0].user_data, 33);  // the data of each position moves with the reversal
  EXPECT_EQ(a.arcs[2].user_data, 11);
  EXPECT_FALSE(a.is_clockwise(kEps));
}

TEST(Polygon, RotateKeepsArcAnglesInRange) {
  struct {
    double start, degrees, want;
  } cases[] = {{300, 90, 30}, {10, -90, 280}, {0, 360, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    t_polygon p = make_polygon({{0, 0}, {1, 0}, {1, 1}});
    p.arcs[0].is_arc = 1;
    p.arcs[0].start_angle = c.start;
    p.arcs[0].end_angle = c.start;
    p.rotate(t_point(0, 0), c.degrees);
    EXPECT_NEAR(p.arcs[0].start_angle, c.want, 1e-9);
    // The arc's start and end points must follow the rotated vertices 0 and 1.
    EXPECT_NEAR(p.arcs[0].start_point.x, p.vertices[0].x, 1e-12);
    EXPECT_NEAR(p.arcs[0].end_point.y, p.vertices[1].y, 1e-12);
  }
}

TEST(Polygon, MirrorFlipsOrientationAndArcs) {
  t_polygon p = make_polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  make_arc(&p, 0, 1, {1, 0});  // start angle 180, end 0
  p.arcs[0].start_angle = 0;
  // After mirroring, a start angle of 0 comes back as 360, unlike the rotate results, which stay
  // below 360. Direction flips from 1 to 0, the vertex (2, 2) moves to (2, -2), and the
  // counter-clockwise square becomes clockwise.
  p.mirror_y();
  EXPECT_DOUBLE_EQ(p.arcs[0].start_angle, 360);
  EXPECT_EQ(p.arcs[0].direction, 0);
  EXPECT_DOUBLE_EQ(p.vertices[2].y, -2);
  EXPECT_TRUE(p.is_clockwise(kEps));
  // Mirroring in the other axis restores counter-clockwise order and moves the centre x from 1 to
  // -1.
  p.mirror_x();
  EXPECT_DOUBLE_EQ(p.vertices[1].x, -2);
  EXPECT_DOUBLE_EQ(p.arcs[0].center.x, -1);
  EXPECT_FALSE(p.is_clockwise(kEps));
}

TEST(Polygon, EqualityAllowsACyclicShift) {
  t_polygon a = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // b is a with its start moved forward by two vertices; equals accepts this cyclic shift.
  t_polygon b = make_polygon({{1, 1}, {0, 1}, {0, 0}, {1, 0}});
  a.compute_area();
  b.compute_area();
  EXPECT_TRUE(a.equals(b, kEps));
  t_polygon empty1, empty2;
  // Two empty polygons do not compare equal.
  EXPECT_FALSE(empty1.equals(empty2, kEps));
  make_arc(&b, 0, 0, {0.5, 1.5});
  EXPECT_FALSE(a.equals(b, kEps));  // an arc where the other has a straight edge
  // One vertex is 0.1 off, far beyond kEps.
  t_polygon c = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1.1}});
  c.compute_area();
  EXPECT_FALSE(a.equals(c, kEps));
}

TEST(Polygon, RemoveDegenerate) {
  // A zero-length edge, an arc without a sweep and a collinear middle vertex.
  t_polygon p = make_polygon({{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}});
  p.arcs[4].is_arc = 1;  // an "arc" whose angles are equal: straightened
  p.arcs[4].start_angle = 45;
  p.arcs[4].end_angle = 45;
  p.arcs[4].sweep_angle = 360;
  p.arcs[4].radius = 5;
  // The collinear vertex (1, 0), the duplicate (2, 0) and the equal-angle arc all go, leaving four
  // straight corners.
  p.remove_degenerate(kEps, 0.1);
  ASSERT_EQ(p.count, 4);
  const double want[][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p.vertices[i].x, want[i][0]);
    EXPECT_EQ(p.vertices[i].y, want[i][1]);
    EXPECT_EQ(p.arcs[i].is_arc, 0);
  }
  // A zero-radius arc loses its vertex; a negative radius becomes positive.
  t_polygon q = make_polygon({{0, 0}, {2, 0}, {2, 2}, {1, 3}, {0, 2}});
  q.arcs[1].is_arc = 1;
  q.arcs[1].start_angle = 10;
  q.arcs[1].end_angle = 20;
  q.arcs[1].sweep_angle = 10;
  q.arcs[1].radius = 0;
  q.arcs[3].is_arc = 1;
  q.arcs[3].start_angle = 10;
  q.arcs[3].end_angle = 50;
  q.arcs[3].sweep_angle = 40;
  q.arcs[3].radius = -4;
  q.remove_degenerate(kEps, 0.1);
  // The vertex (2, 0) that opened the zero-radius arc is dropped, so index 1 now holds (2, 2). The
  // later arc shifts from index 3 to index 2 and its radius -4 becomes 4.
  ASSERT_EQ(q.count, 4);
  EXPECT_EQ(q.vertices[1].y, 2);
  EXPECT_EQ(q.arcs[2].radius, 4);
  // The collinear vertex at the wrap-around is found too.
  t_polygon w = make_polygon({{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
  w.remove_degenerate(kEps, 0.1);
  EXPECT_EQ(w.count, 4);
}

TEST(Polygon, TransformsAndPredicates) {
  t_polygon p = make_polygon({{5, 5}, {6, 5}, {6, 6}, {5, 6}});
  p.update_bounding_box();
  // The box computed just before gives the shift, (-5, -5), and the box itself moves with the
  // vertices.
  p.move_to_origin();
  EXPECT_EQ(p.vertices[0].x, 0);
  EXPECT_EQ(p.vertices[2].y, 1);
  EXPECT_EQ(p.box.min.x, 0);
  EXPECT_EQ(p.box.max.x, 1);
  EXPECT_TRUE(p.is_axis_rectangle(kEps));
  EXPECT_TRUE(p.is_axis_square(kEps));
  p.scale(2);
  EXPECT_EQ(p.vertices[2].x, 2);
  EXPECT_TRUE(p.contains_point({1, 1}));
  EXPECT_FALSE(p.contains_point({3, 1}));
  // Scaling by 2 makes a 2x2 square at the origin; (3, 1) is 1 from the edge at x = 2. An empty
  // polygon returns 1.7e308 as its distance.
  EXPECT_DOUBLE_EQ(p.distance_to_point({3, 1}), 1);
  EXPECT_DOUBLE_EQ(t_polygon().distance_to_point({0, 0}), 1.7e308);
  t_polygon inner = make_polygon({{0.5, 0.5}, {1, 0.5}, {1, 1}});
  EXPECT_TRUE(inner.is_inside(p));
  EXPECT_FALSE(inner.crosses(p));
  EXPECT_TRUE(inner.is_triangle());
  inner.translate(1.2, 0);
  // Shifted by 1.2, the triangle spans x 1.7 to 2.2 and straddles the square's edge at x = 2.
  EXPECT_TRUE(inner.crosses(p));
  t_polygon rect = make_polygon({{0, 0}, {3, 0}, {3, 1}, {0, 1}});
  EXPECT_TRUE(rect.is_axis_rectangle(kEps));
  EXPECT_FALSE(rect.is_axis_square(kEps));
  EXPECT_FALSE(inner.is_axis_rectangle(kEps));
  const t_circle around(1, 1, 2);
  // Every corner of the 2x2 square is sqrt(2) from (1, 1), inside radius 2, which gives a minimum
  // distance of sqrt(2) - 2. About the origin with radius 2.5, the corner (2, 2) at about 2.83
  // falls outside while (0, 0) is inside, so the square crosses that circle.
  EXPECT_TRUE(p.vertices_within_circle(around, kEps));
  EXPECT_FALSE(p.vertices_outside_circle(around, kEps));
  EXPECT_FALSE(p.crosses_circle(around, kEps));
  EXPECT_TRUE(p.crosses_circle(t_circle(0, 0, 2.5), kEps));
  EXPECT_NEAR(p.min_vertex_distance_to_circle(around), std::sqrt(2.0) - 2, 1e-12);
}

TEST(Polygon, CentroidAndReferencePoints) {
  t_polygon p = make_polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
  // The centroid of the 4x2 rectangle at the origin is (2, 1).
  const t_point c = p.centroid();
  EXPECT_DOUBLE_EQ(c.x, 2);
  EXPECT_DOUBLE_EQ(c.y, 1);
  p.update_bounding_box();
  EXPECT_DOUBLE_EQ(p.reference_point(1, {}).x, 2);
  EXPECT_DOUBLE_EQ(p.reference_point(0, {9, 9}).x, 9);
  // A flat outline has no area to divide by: the mean of its vertices.
  t_polygon flat = make_polygon({{0, 0}, {2, 0}, {4, 0}});
  // The mean of x values 0, 2 and 4 is 2, and y stays finite because there is no division by the
  // zero area.
  EXPECT_DOUBLE_EQ(flat.centroid().x, 2);
  EXPECT_TRUE(std::isfinite(flat.centroid().y));
}

TEST(Polygon, ConstructionAndCopies) {
  const t_polygon hexagon(6, 2, 0);
  // Vertex 1 lies 60 degrees round a circle of radius 2: (2 cos 60, 2 sin 60) = (1, sqrt(3)).
  EXPECT_NEAR(hexagon.vertices[1].x, 1, 1e-12);
  EXPECT_NEAR(hexagon.vertices[1].y, std::sqrt(3.0), 1e-12);
  t_polygon l;
  l.set_l_shape(10, 10, 6, 6);
  EXPECT_EQ(l.count, 6);
  // A 10x10 square less a 6x6 notch leaves 100 - 36 = 64. The mirrored shape has clockwise order,
  // so its area is -64.
  EXPECT_DOUBLE_EQ(l.compute_area(), 64);
  t_polygon m;
  m.set_mirrored_l_shape(10, 10, 6, 6);
  EXPECT_DOUBLE_EQ(m.compute_area(), -64);
  t_polygon r;
  r.set_rectangle(t_bounding_box(3, 2, 1, 1, 4, 3));
  EXPECT_EQ(r.vertices[2].x, 4);
  EXPECT_EQ(r.vertices[2].y, 3);
  t_polygon copy(l);
  copy.vertices[0].x = 99;
  EXPECT_EQ(l.vertices[0].x, 0);  // deep
  // Self-assignment must keep the data; assigning r then replaces the count.
  copy = copy;
  EXPECT_EQ(copy.vertices[0].x, 99);
  copy = r;
  EXPECT_EQ(copy.count, 4);
  const t_polygon tri(t_vertex(0, 0, 1), t_vertex(2, 0, 2), t_vertex(0, 2, 3));
  EXPECT_EQ(tri.vertices[2].user_data, 3);
  EXPECT_DOUBLE_EQ(tri.box.L, 2);
  // A negative size gives an empty polygon.
  EXPECT_EQ(t_polygon(-3).count, 0);
}

// The arcs lie on the unit circle about the origin; the row names show direction 0 as
// counter-clockwise and 1 as clockwise. splits lists, in order of travel, the points where the arc
// passes the top (0, 1) or the bottom (0, -1) and y turns back. An arc that starts at the top, or
// runs down the left side, needs no split.
struct SplitCase {
  const char* name;
  int direction;
  t_point start, end, center;
  std::vector<t_point> splits;
};
const SplitCase kSplits[] = {
    // Both ends on the right, start above end: around the left, top first.
    {"ccw around the far side", 0, {0.6, 0.8}, {0.6, -0.8}, {0, 0}, {{0, 1}, {0, -1}}},
    {"cw around the far side", 1, {0.6, -0.8}, {0.6, 0.8}, {0, 0}, {{0, -1}, {0, 1}}},
    {"start on the centre's vertical", 1, {0, 1}, {1, 0}, {0, 0}, {}},
    {"ccw over the top, moving left", 0, {1, 0}, {-1, 0}, {0, 0}, {{0, 1}}},
    {"cw under the bottom, moving left", 1, {1, 0}, {-1, 0}, {0, 0}, {{0, -1}}},
    {"ccw under the bottom, moving right", 0, {-1, 0}, {1, 0}, {0, 0}, {{0, -1}}},
    {"ccw down the left side", 0, {-0.6, 0.8}, {-0.6, -0.8}, {0, 0}, {}},
    {"full turn on the right", 0, {1, 0}, {1, 0}, {0, 0}, {{0, 1}, {0, -1}}},
    {"full turn on the left", 0, {-1, 0}, {-1, 0}, {0, 0}, {{0, -1}, {0, 1}}},
};

TEST(Polygon, SplitsArcsIntoMonotonePieces) {
  for (const auto& c : kSplits) {
    SCOPED_TRACE(c.name);
    // The arc edge and a straight edge back; a full turn is a one-vertex outline.
    const bool full_turn = c.start.equals(c.end, 1e-12);
    t_polygon closed(full_turn ? 1 : 2);
    closed.vertices[0] = t_vertex(c.start);
    if (!full_turn) closed.vertices[1] = t_vertex(c.end);
    closed.arcs[0].is_arc = 1;
    closed.arcs[0].direction = c.direction;
    closed.arcs[0].center = c.center;
    // The count is the edge count plus one per split. It is taken first to size the buffers that
    // split_arcs_monotone fills.
    const int n = closed.count_monotone_pieces(kEps);
    EXPECT_EQ(n, closed.count + static_cast<int>(c.splits.size()));
    std::vector<t_point> points(n);
    std::vector<t_arc> arcs(n);
    // The sentinel -1 shows that the split writes its count.
    int written = -1;
    closed.split_arcs_monotone(points.data(), arcs.data(), &written, kEps);
    ASSERT_EQ(written, n);
    EXPECT_EQ(points[0].x, c.start.x);
    for (size_t s = 0; s < c.splits.size(); ++s) {
      EXPECT_NEAR(points[1 + s].x, c.splits[s].x, 1e-12);
      EXPECT_NEAR(points[1 + s].y, c.splits[s].y, 1e-12);
    }
    for (size_t s = 0; s <= c.splits.size(); ++s) {
      EXPECT_EQ(arcs[s].is_arc, 1);
      EXPECT_EQ(arcs[s].direction, c.direction);
      // radius was never set on the input arc, yet each piece has radius 1 from the centre and its
      // points. The pieces keep sweep_angle 0.
      EXPECT_NEAR(arcs[s].radius, 1, 1e-12);
      EXPECT_EQ(arcs[s].sweep_angle, 0);
      if (s + 1 < static_cast<size_t>(n)) {
        // Each piece must end exactly on the next piece's start point.
        EXPECT_EQ(arcs[s].end_point.x, points[s + 1].x);
        EXPECT_EQ(arcs[s].end_point.y, points[s + 1].y);
      }
    }
  }
}

TEST(Polygon, MonotoneSplitOfAStraightOutlineCopiesIt) {
  const t_polygon square = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // With no arcs, the count is the vertex count and the split copies the points with straight
  // edges; an empty outline gives 0.
  ASSERT_EQ(square.count_monotone_pieces(kEps), 4);
  t_point points[4];
  t_arc arcs[4];
  int n = 0;
  square.split_arcs_monotone(points, arcs, &n, kEps);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(points[2].x, 1);
  EXPECT_EQ(arcs[3].is_arc, 0);
  EXPECT_EQ(t_polygon().count_monotone_pieces(kEps), 0);
}

TEST(Polygon, UpdateArcsAndRadii) {
  t_polygon p = make_polygon({{1, 0}, {0, 1}, {-1, 0}});
  p.arcs[0].is_arc = 1;
  p.arcs[0].center.set(0, 0);
  p.arcs[0].radius = 1;
  // Angles come from the centre and the end points: (1, 0) is at 0 and (0, 1) at 90, a
  // counter-clockwise sweep of 90.
  p.update_arcs(kEps);
  EXPECT_NEAR(p.arcs[0].end_angle, 90, 1e-9);
  EXPECT_NEAR(p.arcs[0].sweep_angle, 90, 1e-9);
  p.vertices[0] = t_vertex(2, 0, 0);
  // The arc's start point is moved together with vertex 0, and the radius is then recomputed as
  // the distance from (2, 0) to the centre: 2.
  p.arcs[0].start_point.set(2, 0);
  p.update_arc_radii(kEps);
  EXPECT_DOUBLE_EQ(p.arcs[0].radius, 2);
}

}  // namespace
