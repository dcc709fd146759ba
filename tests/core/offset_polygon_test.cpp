// Growing and shrinking outlines: the known results for a square, an L shape, collinear
// edges, a concave arc and a round outline, the grown-box fallback, the debug stages,
// and seeded property tests over random simple outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/offset_polygon.h"
#include "core/polygon.h"
#include "tests/support/temp_home.h"
#include "tests/support/temp_tmpdir.h"

namespace {

const double kEps = 1e-6;
const double kCleaning = 0.1;

t_polygon make_polygon(const std::vector<t_point>& points) {
  t_polygon p(static_cast<int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) p.vertices[i] = t_vertex(points[i]);
  return p;
}

struct t_offset_result {
  std::unique_ptr<t_offset_polygon> polygon;
  std::unique_ptr<t_offset_polygon> raw;
};

t_offset_result grow(const t_polygon& p, double d, bool debug = false) {
  t_offset_polygon* raw = nullptr;
  t_offset_result r;
  r.polygon.reset(offset_polygon_outward(p, 1, &raw, debug, d, kEps, kCleaning));
  r.raw.reset(raw);
  return r;
}

t_offset_result shrink(const t_polygon& p, double d) {
  t_offset_polygon* raw = nullptr;
  t_offset_result r;
  r.polygon.reset(offset_polygon_inward(p, 1, &raw, d, kEps, kCleaning));
  r.raw.reset(raw);
  return r;
}

int arc_count(const t_polygon& p) {
  int n = 0;
  for (int i = 0; i < p.count; ++i) n += p.arcs[i].is_arc;
  return n;
}

bool has_vertex(const t_polygon& p, double x, double y) {
  for (int i = 0; i < p.count; ++i) {
    if (p.vertices[i].point().equals(x, y, 1e-9)) return true;
  }
  return false;
}

// Points along the outline: every vertex, the middle of every straight edge and a point
// every few degrees along every arc.
std::vector<t_point> samples(const t_polygon& p) {
  std::vector<t_point> out;
  for (int i = 0; i < p.count; ++i) {
    const t_vertex& a = p.vertices[i];
    const t_vertex& b = p.vertices[(i + 1) % p.count];
    out.push_back(a.point());
    const t_arc& arc = p.arcs[i];
    if (!arc.is_arc) {
      out.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2);
      continue;
    }
    const int steps = 1 + static_cast<int>(arc.sweep_angle / 2);
    for (int k = 1; k < steps; ++k) {
      const double t = arc.sweep_angle * k / steps;
      out.push_back(arc.point_at_angle(arc.direction ? arc.start_angle - t : arc.start_angle + t));
    }
  }
  return out;
}

// The outline with its arcs replaced by fine chords, for point-in-outline tests.
t_polygon densified(const t_polygon& p) { return make_polygon(samples(p)); }

// Distance from q to the outline, arcs included.
double boundary_distance(const t_polygon& p, const t_point& q) {
  double best = 1e300;
  for (int i = 0; i < p.count; ++i) {
    const t_vertex& a = p.vertices[i];
    const t_vertex& b = p.vertices[(i + 1) % p.count];
    const double d = p.arcs[i].is_arc ? p.arcs[i].distance_to_point(q, kEps)
                                      : distance_point_to_segment_clamped(a, b, q);
    if (d < best) best = d;
  }
  return best;
}

TEST(OffsetPolygon, SquareGainsRoundCorners) {
  const t_polygon square = make_polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const t_offset_result r = grow(square, 1);
  ASSERT_NE(r.polygon, nullptr);
  const t_offset_polygon& p = *r.polygon;
  ASSERT_EQ(p.count, 8);
  EXPECT_EQ(arc_count(p), 4);
  // The walk starts at the bottom of the corner arc around (10, 0).
  EXPECT_NEAR(p.vertices[0].x, 10, 1e-12);
  EXPECT_NEAR(p.vertices[0].y, -1, 1e-12);
  EXPECT_NEAR(p.arcs[0].start_angle, 270, 1e-9);
  const t_point corners[] = {{10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    if (i % 2 == 0) {
      ASSERT_EQ(p.arcs[i].is_arc, 1);
      EXPECT_EQ(p.arcs[i].direction, 0);
      EXPECT_NEAR(p.arcs[i].radius, 1, 1e-12);
      EXPECT_NEAR(p.arcs[i].sweep_angle, 90, 1e-9);
      EXPECT_TRUE(p.arcs[i].center.equals(corners[i / 2], 1e-9));
      EXPECT_TRUE(p.arcs[i].start_point.equals(p.vertices[i].x, p.vertices[i].y, 0));
    } else {
      EXPECT_EQ(p.arcs[i].is_arc, 0);
      EXPECT_NEAR(point_distance(p.vertices[i], p.vertices[(i + 1) % 8]), 10, 1e-9);
    }
  }
  EXPECT_NEAR(p.box.L, 12, 1e-9);
  EXPECT_NEAR(p.box.W, 12, 1e-9);
  EXPECT_EQ(p.inflated_min.x, 0);
  EXPECT_EQ(p.inflated_max.y, 0);
  // The raw offset keeps all eight pieces; the input is untouched.
  EXPECT_EQ(r.raw->count, 8);
  EXPECT_EQ(square.count, 4);
}

TEST(OffsetPolygon, LShapeLosesTheLoopAtItsConcaveCorner) {
  t_polygon l;
  l.set_l_shape(10, 10, 6, 6);  // (0,0) (10,0) (10,4) (4,4) (4,10) (0,10)
  const t_offset_result r = grow(l, 1);
  ASSERT_NE(r.polygon, nullptr);
  const t_offset_polygon& p = *r.polygon;
  EXPECT_TRUE(has_vertex(p, 5, 5));
  for (int i = 0; i < p.count; ++i) {
    if (p.arcs[i].is_arc) {
      EXPECT_FALSE(p.arcs[i].center.equals(4, 4, 1e-9)) << i;
    }
  }
  EXPECT_EQ(p.count, 11);
  EXPECT_EQ(arc_count(p), 5);
  EXPECT_NEAR(p.box.L, 12, 1e-9);
  EXPECT_NEAR(p.box.W, 12, 1e-9);
  // The raw offset still has the loop: a join of 270 degrees around (4, 4).
  bool loop = false;
  for (int i = 0; i < r.raw->count; ++i) {
    const t_arc& a = r.raw->arcs[i];
    if (a.is_arc && a.center.equals(4, 4, 1e-9) && std::fabs(a.sweep_angle - 270) < 1e-6)
      loop = true;
  }
  EXPECT_TRUE(loop);
}

TEST(OffsetPolygon, InwardOffsetOfTheLShapeHasSharpCorners) {
  t_polygon l;
  l.set_l_shape(10, 10, 6, 6);
  const t_offset_result r = shrink(l, 1);
  ASSERT_NE(r.polygon, nullptr);
  const t_offset_polygon& p = *r.polygon;
  EXPECT_EQ(p.count, 7);
  for (const t_point& c :
       {t_point(1, 1), t_point(9, 1), t_point(9, 3), t_point(3, 9), t_point(1, 9)}) {
    EXPECT_TRUE(has_vertex(p, c.x, c.y)) << c.x << "," << c.y;
  }
  // The only arc is the round join around the reflex corner, clockwise.
  ASSERT_EQ(arc_count(p), 1);
  for (int i = 0; i < p.count; ++i) {
    if (!p.arcs[i].is_arc) continue;
    EXPECT_TRUE(p.arcs[i].center.equals(4, 4, 1e-9));
    EXPECT_EQ(p.arcs[i].direction, 1);
    EXPECT_NEAR(p.arcs[i].radius, 1, 1e-9);
  }
  EXPECT_NEAR(p.box.L, 8, 1e-9);
  // The raw record is given back in the input's own coordinates.
  r.raw->update_bounding_box();
  EXPECT_NEAR(r.raw->box.min.x, 1, 1e-9);
}

TEST(OffsetPolygon, TangentEdgesLoseTheirFullTurnJoins) {
  const t_temp_tmpdir tmpdir;
  // A stadium: two straight sides and two half circles of radius 5, all tangent.
  t_polygon p = make_polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  p.arcs[1].set_from_points(0, t_point(10, 5), p.vertices[1].point(), p.vertices[2].point(), 0,
                            kEps);
  p.arcs[3].set_from_points(0, t_point(0, 5), p.vertices[3].point(), p.vertices[0].point(), 0,
                            kEps);
  const t_offset_result r = grow(p, 1, true);
  ASSERT_NE(r.polygon, nullptr);
  // Before cleaning, every join between tangent edges is a full turn.
  t_polygon before;
  const std::string stage = offset_debug_folder() + "/tmp_offset_scaled_before_cleared.xml";
  ASSERT_TRUE(before.load_xml_file(stage.c_str()));
  ASSERT_EQ(before.count, 8);
  for (int i = 1; i < 8; i += 2) {
    EXPECT_EQ(before.arcs[i].is_arc, 1) << i;
    // Start and end coincide: a full turn, or by rounding a sweep of nothing.
    const double sweep = before.arcs[i].sweep_angle;
    EXPECT_TRUE(sweep < 1e-6 || std::fabs(sweep - 360) < 1e-6) << i << " " << sweep;
  }
  EXPECT_EQ(r.raw->count, 4);
  ASSERT_EQ(r.polygon->count, 4);
  EXPECT_EQ(arc_count(*r.polygon), 2);
  for (int i = 0; i < 4; ++i) {
    if (r.polygon->arcs[i].is_arc) {
      EXPECT_NEAR(r.polygon->arcs[i].radius, 6, 1e-9);
    }
  }
  EXPECT_NEAR(r.polygon->box.L, 22, 1e-9);
}

TEST(OffsetPolygon, CollinearEdgesGiveOneOffsetEdge) {
  const t_polygon p = make_polygon({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
  const t_offset_result r = grow(p, 1);
  ASSERT_NE(r.polygon, nullptr);
  ASSERT_EQ(r.polygon->count, 8);
  EXPECT_FALSE(has_vertex(*r.polygon, 5, -1));
  EXPECT_TRUE(has_vertex(*r.polygon, 0, -1));
  EXPECT_TRUE(has_vertex(*r.polygon, 10, -1));
}

TEST(OffsetPolygon, DebugStagesGoToTheTemporaryFolder) {
  const t_temp_tmpdir tmpdir;
  const std::string folder = offset_debug_folder();
  EXPECT_EQ(folder.rfind(tmpdir.path(), 0), 0u) << folder;
  const char* names[] = {"original_pol.xml",
                         "original_scaled.xml",
                         "original_scaled_cleared.xml",
                         "tmp_offset_scaled_before_cleared.xml",
                         "tmp_offset_scaled.xml",
                         "tmp_offset_ordered_scaled.xml",
                         "offset_scaled.xml",
                         "offset_clear_scaled.xml",
                         "tmp_offset1.xml",
                         "offset2.xml"};
  std::error_code error;
  for (const char* name : names) std::filesystem::remove(folder + "/" + name, error);
  const t_polygon square = make_polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  grow(square, 1, false);
  for (const char* name : names) EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
  grow(square, 1, true);
  for (const char* name : names) EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
  t_polygon last;
  ASSERT_TRUE(last.load_xml_file((folder + "/offset2.xml").c_str()));
  EXPECT_EQ(last.count, 8);
}

TEST(OffsetPolygon, ConcaveArcTurnsThroughItsCentre) {
  // A bite of radius 0.5 into the bottom edge, grown by 1.
  t_polygon p = make_polygon({{0, 0}, {4.5, 0}, {5.5, 0}, {10, 0}, {10, 10}, {0, 10}});
  p.arcs[1].set_from_points(1, t_point(5, 0), p.vertices[1].point(), p.vertices[2].point(), 0,
                            kEps);
  const t_offset_result r = grow(p, 1);
  bool turned = false;
  for (int i = 0; i < r.raw->count; ++i) {
    const t_arc& a = r.raw->arcs[i];
    if (!a.is_arc || !a.center.equals(5, 0, 1e-9) || a.direction != 1) continue;
    turned = true;
    EXPECT_NEAR(a.radius, 0.5, 1e-12);
    EXPECT_NEAR(std::fmod(a.start_angle, 360), 0, 1e-9);  // 180 turned by 180
    EXPECT_NEAR(a.end_angle, 180, 1e-9);                  // 0 turned by 180
    EXPECT_NEAR(a.sweep_angle, 180, 1e-9);
  }
  EXPECT_TRUE(turned);
  ASSERT_NE(r.polygon, nullptr);
  EXPECT_NEAR(r.polygon->box.min.y, -1, 1e-9);
  EXPECT_NEAR(r.polygon->box.L, 12, 1e-9);
  EXPECT_TRUE(has_vertex(*r.polygon, 10, -1));
}

TEST(OffsetPolygon, RoundOutlineGrowsEveryRadius) {
  t_polygon p = make_polygon({{5, 0}, {0, 5}, {-5, 0}, {0, -5}});
  for (int i = 0; i < 4; ++i) {
    p.arcs[i].set_from_points(0, t_point(0, 0), p.vertices[i].point(),
                              p.vertices[(i + 1) % 4].point(), 0, kEps);
  }
  const t_offset_result r = grow(p, 1);
  ASSERT_NE(r.polygon, nullptr);
  const t_offset_polygon& o = *r.polygon;
  double sweep = 0;
  for (int i = 0; i < o.count; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(o.arcs[i].is_arc, 1);  // no join is left between the tangent arcs
    EXPECT_NEAR(o.arcs[i].radius, 6, 1e-9);
    EXPECT_TRUE(o.arcs[i].center.equals(0, 0, 1e-9));
    EXPECT_NEAR(point_distance(o.vertices[i], t_point(0, 0)), 6, 1e-9);
    sweep += o.arcs[i].sweep_angle;
  }
  EXPECT_NEAR(sweep, 360, 1e-6);
  EXPECT_NEAR(o.box.L, 12, 1e-9);
  t_polygon copy(o);
  EXPECT_NEAR(copy.compute_area(), M_PI * 36, 1e-6);
}

TEST(OffsetPolygon, WrongWayOutlineFallsBackToTheGrownBox) {
  // Clockwise, its right-hand side is the inside: the walk's contour cannot span the box.
  const t_polygon cw = make_polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  const t_offset_result r = grow(cw, 1);
  ASSERT_NE(r.polygon, nullptr);
  const t_offset_polygon& p = *r.polygon;
  ASSERT_EQ(p.count, 4);
  EXPECT_EQ(arc_count(p), 0);
  const double want[][2] = {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(p.vertices[i].x, want[i][0]);
    EXPECT_DOUBLE_EQ(p.vertices[i].y, want[i][1]);
  }
}

TEST(OffsetPolygon, InPlaceOffsets) {
  t_polygon p = make_polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  for (double d : {0.0, -1.0, 5e-7}) {
    offset_in_place(&p, false, d, kEps, kCleaning);
    EXPECT_EQ(p.count, 4) << d;
    offset_inward_in_place(&p, d, kEps, kCleaning);
    EXPECT_EQ(p.count, 4) << d;
  }
  offset_in_place(&p, false, 2, kEps, kCleaning);
  EXPECT_EQ(p.count, 8);
  p.update_bounding_box();
  EXPECT_NEAR(p.box.L, 14, 1e-9);
  t_polygon q = make_polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  offset_inward_in_place(&q, 2, kEps, kCleaning);
  q.update_bounding_box();
  EXPECT_NEAR(q.box.L, 6, 1e-9);
  EXPECT_NEAR(q.box.min.x, 2, 1e-9);
  t_point low;
  EXPECT_DOUBLE_EQ(offset_fit_scale(&q, 3, &low), 0.5);
  EXPECT_NEAR(low.y, 2, 1e-9);
}

TEST(OffsetPolygon, RawOnlyAndDegenerateInput) {
  const t_polygon square = make_polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  t_offset_polygon* raw = nullptr;
  EXPECT_EQ(offset_polygon_outward(square, 0, &raw, false, 1, kEps, kCleaning), nullptr);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->count, 8);
  delete raw;
  EXPECT_EQ(offset_polygon_inward(square, 0, &raw, 1, kEps, kCleaning), nullptr);
  EXPECT_EQ(raw->count, 4);  // convex corners are sharp: the joins close up
  delete raw;
  // Nothing left after cleaning: no offset, and the raw record is empty.
  const t_polygon dot = make_polygon({{3, 3}, {3, 3}, {3, 3}});
  EXPECT_EQ(offset_polygon_outward(dot, 1, &raw, false, 1, kEps, kCleaning), nullptr);
  EXPECT_EQ(raw->count, 0);
  delete raw;
  EXPECT_EQ(offset_polygon_inward(dot, 1, &raw, 1, kEps, kCleaning), nullptr);
  delete raw;
  EXPECT_EQ(offset_polygon_outward(t_polygon(), 1, &raw, false, 1, kEps, kCleaning), nullptr);
  delete raw;
}

TEST(OffsetPolygon, RecordCopies) {
  t_offset_polygon a(make_polygon({{0, 0}, {1, 0}, {0, 1}}));
  a.inflated_min.set(-1, -2);
  a.inflated_max.set(3, 4);
  t_offset_polygon b(a);
  EXPECT_EQ(b.count, 3);
  EXPECT_EQ(b.inflated_max.y, 4);
  t_offset_polygon c;
  c = a;
  c = c;
  EXPECT_EQ(c.inflated_min.x, -1);
  c.assign_polygon(make_polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  EXPECT_EQ(c.count, 4);
  EXPECT_EQ(c.inflated_min.x, 0);
  c.copy_inflated_box(a);
  EXPECT_EQ(c.count, 0);
  EXPECT_EQ(c.inflated_max.x, 3);
  c.clear();
  EXPECT_EQ(c.inflated_max.x, 0);
}

// --- properties over random simple outlines ------------------------------------------

// A star-shaped outline: vertices at increasing angles around a centre, so it is simple,
// with concave corners wherever a radius dips.
t_polygon random_star(std::mt19937& rng) {
  std::uniform_int_distribution<int> count(3, 14);
  std::uniform_real_distribution<double> unit(0, 1);
  const int n = count(rng);
  std::vector<double> angles(n);
  for (int i = 0; i < n; ++i) angles[i] = (i + 0.15 + 0.7 * unit(rng)) * 2 * M_PI / n;
  const double cx = -50 + 100 * unit(rng), cy = -50 + 100 * unit(rng);
  t_polygon p(n);
  for (int i = 0; i < n; ++i) {
    const double r = 20 + 80 * unit(rng);
    p.vertices[i] = t_vertex(cx + r * std::cos(angles[i]), cy + r * std::sin(angles[i]), 0);
  }
  return p;
}

// A convex outline inscribed in a circle whose edges are straight, bulge out along the
// circle, or bite in by the same amount. A bite stays inside only while its tangents stay
// within the corners: bites span at most 80 degrees and never meet at a vertex.
t_polygon random_rounded(std::mt19937& rng) {
  std::uniform_int_distribution<int> count(3, 10);
  std::uniform_int_distribution<int> kind(0, 2);
  std::uniform_real_distribution<double> unit(0, 1);
  const int n = count(rng);
  const double radius = 10 + 40 * unit(rng);
  std::vector<double> angles(n);
  for (int i = 0; i < n; ++i) angles[i] = (i + 0.2 + 0.6 * unit(rng)) * 360.0 / n;
  t_polygon p(n);
  for (int i = 0; i < n; ++i) {
    const double a = angles[i] * M_PI / 180;
    p.vertices[i] = t_vertex(radius * std::cos(a), radius * std::sin(a), 0);
  }
  std::vector<int> kinds(n);
  for (int i = 0; i < n; ++i) {
    kinds[i] = kind(rng);
    const double span = i + 1 < n ? angles[i + 1] - angles[i] : angles[0] + 360 - angles[i];
    const bool next_bites = i + 1 == n && kinds[0] == 2;
    if (kinds[i] == 2 && (span > 80 || (i > 0 && kinds[i - 1] == 2) || next_bites)) kinds[i] = 0;
  }
  for (int i = 0; i < n; ++i) {
    const t_point a = p.vertices[i].point();
    const t_point b = p.vertices[(i + 1) % n].point();
    if (kinds[i] == 1) {
      p.arcs[i].set_from_points(0, t_point(0, 0), a, b, 0, kEps);
    } else if (kinds[i] == 2) {
      // The centre mirrored across the chord gives the same arc turned inwards.
      const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
      p.arcs[i].set_from_points(1, t_point(2 * mx, 2 * my), a, b, 0, kEps);
    }
  }
  return p;
}

void check_outward(const t_polygon& original, double d) {
  t_polygon input(original);
  input.update_bounding_box();
  const t_offset_result r = grow(input, d);
  ASSERT_NE(r.polygon, nullptr);
  const t_offset_polygon& o = *r.polygon;
  ASSERT_GT(o.count, 2);
  // The walk's contour, not the fallback: it spans exactly the grown box.
  EXPECT_NEAR(o.box.L, input.box.L + 2 * d, 1e-6);
  EXPECT_NEAR(o.box.W, input.box.W + 2 * d, 1e-6);
  t_polygon measured(o);
  EXPECT_GT(measured.compute_area(), 0);
  // Every point of the offset lies at the distance from the original.
  for (const t_point& s : samples(o)) {
    const double gap = boundary_distance(input, s);
    ASSERT_NEAR(gap, d, 1e-5) << "offset point " << s.x << "," << s.y;
  }
  // The original lies inside, at least the distance away from the offset's boundary.
  const t_polygon outline = densified(o);
  for (const t_point& s : samples(input)) {
    ASSERT_TRUE(outline.contains_point(s)) << "original point " << s.x << "," << s.y;
    ASSERT_GE(boundary_distance(o, s), d - 1e-5) << "original point " << s.x << "," << s.y;
  }
}

void check_inward(const t_polygon& original, double d, int* empty) {
  t_polygon input(original);
  const t_offset_result r = shrink(input, d);
  if (!r.polygon || r.polygon->count < 3) {
    ++*empty;
    return;
  }
  const t_polygon outline = densified(input);
  for (const t_point& s : samples(*r.polygon)) {
    ASSERT_TRUE(outline.contains_point(s)) << "inner point " << s.x << "," << s.y;
    ASSERT_GE(boundary_distance(input, s), d - 1e-5) << "inner point " << s.x << "," << s.y;
  }
}

TEST(OffsetPolygon, PropertiesOverRandomSimpleOutlines) {
  const unsigned seed = 20210913;
  std::mt19937 rng(seed);
  std::cout << "offset property seed " << seed << "\n";
  std::uniform_real_distribution<double> amount(0.2, 6);
  int empty_inward = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
    const t_polygon p = round % 2 ? random_rounded(rng) : random_star(rng);
    const double d = amount(rng);
    check_outward(p, d);
    if (HasFatalFailure()) return;
    t_polygon ccw(p);
    ccw.update_arcs(kEps);
    check_inward(ccw, d, &empty_inward);
    if (HasFatalFailure()) return;
  }
  EXPECT_LT(empty_inward, 30);
}

// Self-intersecting and flat outlines are no valid input, but offsetting them must end
// and hand back an outline that spans the grown box.
TEST(OffsetPolygon, MalformedOutlinesStillEnd) {
  const unsigned seed = 777;
  std::mt19937 rng(seed);
  std::cout << "malformed outline seed " << seed << "\n";
  std::uniform_real_distribution<double> coordinate(-20, 20);
  std::uniform_int_distribution<int> count(3, 12);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
    t_polygon p(count(rng));
    for (int i = 0; i < p.count; ++i) p.vertices[i] = t_vertex(coordinate(rng), coordinate(rng), 0);
    p.update_bounding_box();
    const t_offset_result out = grow(p, 1.5);
    if (out.polygon) {
      EXPECT_GE(out.polygon->box.L, p.box.L + 3 - 1e-6);
      EXPECT_GE(out.polygon->box.W, p.box.W + 3 - 1e-6);
    }
    shrink(p, 1.5);
  }
}

}  // namespace
