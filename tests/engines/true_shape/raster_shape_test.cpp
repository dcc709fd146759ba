#include "engines/true_shape/raster_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "engines/true_shape/interval_list.h"
#include "tests/engines/true_shape/nesting_test_shapes.h"
#include "tests/engines/true_shape/raster_test_shapes.h"

namespace {

using t_spans = std::vector<std::pair<int32_t, int32_t>>;

t_spans spans_of(const t_interval_list& list) {
  t_spans out;
  for (const t_interval* v = list.head; v; v = v->next) out.push_back({v->start, v->end});
  return out;
}

t_interval_list list_of(const t_spans& spans) {
  t_interval_list list;
  for (const auto& s : spans) list.append(s.first, s.second);
  return list;
}

std::vector<std::pair<int32_t, int32_t>> nodes_of(const t_raster_shape& r) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t k = 0; k < r.node_count; k++) {
    out.push_back({r.polygon_nodes[k].row, r.polygon_nodes[k].x});
  }
  return out;
}

t_polygon updated(t_polygon* p) {
  t_polygon copy(*p);
  delete p;
  copy.update_bounding_box();
  return copy;
}

TEST(IntervalList, MergeShiftedInsertsSortedAndJoinsTouching) {
  t_interval_list band = list_of({{5, 9}});
  band.merge_shifted(list_of({{0, 3}}), 2);
  EXPECT_EQ(spans_of(band), (t_spans{{2, 9}}));
  EXPECT_EQ(band.count, 1);

  t_interval_list wide = list_of({{0, 1}, {10, 12}, {30, 31}});
  wide.merge_shifted(list_of({{-5, -4}, {4, 6}, {40, 50}}), 0);
  EXPECT_EQ(spans_of(wide), (t_spans{{-5, -4}, {0, 1}, {4, 6}, {10, 12}, {30, 31}, {40, 50}}));
  EXPECT_EQ(wide.count, 6);
  wide.merge_shifted(list_of({{0, 45}}), 0);
  EXPECT_EQ(spans_of(wide), (t_spans{{-5, -4}, {0, 50}}));
  EXPECT_EQ(wide.tail->end, 50);
}

TEST(IntervalList, AppendShiftedExtendsTheLastReachingInterval) {
  t_interval_list band = list_of({{0, 10}});
  band.append_shifted(list_of({{0, 4}, {8, 9}}), 10);
  EXPECT_EQ(spans_of(band), (t_spans{{0, 14}, {18, 19}}));
  band.insert_at(1, 0, 1, 15);
  band.insert_at(99, 0, 1, 30);
  EXPECT_EQ(spans_of(band), (t_spans{{0, 14}, {15, 16}, {18, 19}, {30, 31}}));
  band.remove_at(3);
  band.remove_at(7);
  EXPECT_EQ(band.count, 3);
  EXPECT_EQ(band.tail->end, 19);
}

TEST(RasterShape, ConstructedAndCopied) {
  t_raster_shape r;
  EXPECT_EQ(r.num_rows, 0);
  EXPECT_EQ(r.LowerBoundX, -1);
  EXPECT_EQ(r.step, 1.0);
  t_polygon p = updated(test_polygon(rectangle_points(0, 0, 10, 3)));
  ASSERT_TRUE(r.rasterize(&p, nullptr, false, nullptr, 0, 1, 1e-6, 1, kRasterPartMode));
  r.LowerBoundX = 4;
  t_raster_shape copy(r);
  EXPECT_EQ(copy.num_rows, 3);
  EXPECT_EQ(copy.LowerBoundX, -1);
  EXPECT_EQ(spans_of(copy.rows[2]), (t_spans{{0, 10}}));
  t_raster_shape assigned;
  assigned = copy;
  assigned = r;  // same sizes: storage kept, bands emptied first
  EXPECT_EQ(spans_of(assigned.rows[1]), (t_spans{{0, 10}}));
  EXPECT_EQ(assigned.rows[1].count, 1);
}

struct t_raster_case {
  const char* name;
  std::vector<t_test_point> outline;
  std::vector<t_test_point> hole;  // empty: none
  uint8_t allow_fill;
  uint8_t mode;
  std::vector<t_spans> bands;  // expected bands 0 .. num_rows (the extra band included)
};

TEST(RasterShape, RasterisesPolygonsAsTheFiguresSay) {
  const std::vector<t_raster_case> cases = {
      {"part 10 x 3",
       rectangle_points(0, 0, 10, 3),
       {},
       0,
       kRasterPartMode,
       {{{0, 10}}, {{0, 10}}, {{0, 10}}, {}}},
      {"part 10 x 3.5",
       rectangle_points(0, 0, 10, 3.5),
       {},
       0,
       kRasterPartMode,
       {{{0, 10}}, {{0, 10}}, {{0, 10}}, {{0, 10}}, {}}},
      {"clockwise part",
       clockwise(rectangle_points(0, 0, 10, 3)),
       {},
       0,
       kRasterPartMode,
       {{{0, 10}}, {{0, 10}}, {{0, 10}}, {}}},
      {"sheet 10 x 3",
       rectangle_points(0, 0, 10, 3),
       {},
       0,
       kRasterSheetMode,
       {{{0, 0}, {10, 10}}, {{0, 0}, {10, 10}}, {{0, 0}, {10, 10}}, {}}},
      {"sheet with a hole",
       rectangle_points(0, 0, 10, 3),
       rectangle_points(4, 1, 6, 2),
       0,
       kRasterSheetMode,
       {{{0, 0}, {10, 10}}, {{0, 0}, {4, 6}, {10, 10}}, {{0, 0}, {10, 10}}, {}}},
      {"part with a hole it keeps",
       rectangle_points(0, 0, 10, 3),
       rectangle_points(4, 1, 6, 2),
       0,
       kRasterPartMode,
       {{{0, 10}}, {{0, 10}}, {{0, 10}}, {}}},
      {"part with a hole left free",
       rectangle_points(0, 0, 10, 3),
       rectangle_points(4, 1, 6, 2),
       1,
       kRasterPartMode,
       {{{0, 10}}, {{0, 4}, {6, 10}}, {{0, 10}}, {}}},
      // Vertices exactly on scan lines: the step of the L meets line 1 at x 5 and 10.
      {"L on the lines",
       {{0, 0}, {10, 0}, {10, 1}, {5, 1}, {5, 2}, {0, 2}},
       {},
       0,
       kRasterPartMode,
       {{{0, 10}}, {{0, 5}}, {}}},
      // A diamond whose side corners lie on line 1: one crossing each, not two.
      {"diamond",
       {{2, 0}, {4, 1}, {2, 2}, {0, 1}},
       {},
       0,
       kRasterPartMode,
       {{{0, 4}}, {{0, 4}}, {}}},
  };
  for (const t_raster_case& c : cases) {
    SCOPED_TRACE(c.name);
    t_polygon outline = updated(test_polygon(c.outline));
    std::vector<t_hole> holes;
    if (!c.hole.empty()) {
      holes.resize(1);
      set_polygon_hole(holes[0], c.hole, c.allow_fill);
    }
    t_raster_shape r;
    ASSERT_TRUE(r.rasterize(&outline, nullptr, false, holes.data(),
                            static_cast<int32_t>(holes.size()), 1, 1e-6, 1, c.mode));
    ASSERT_EQ(r.num_rows + 1, static_cast<int32_t>(c.bands.size()));
    for (int32_t i = 0; i <= r.num_rows; i++) {
      EXPECT_EQ(spans_of(r.rows[i]), c.bands[i]) << "band " << i;
      EXPECT_EQ(r.rows[i].count, static_cast<int32_t>(c.bands[i].size()));
    }
  }
}

TEST(RasterShape, NodesSizesAndPrintOfARectangle) {
  t_polygon p = updated(test_polygon(rectangle_points(0, 0, 10, 3)));
  t_raster_shape r;
  ASSERT_TRUE(r.rasterize(&p, nullptr, false, nullptr, 0, 1, 1e-6, 1, kRasterPartMode));
  EXPECT_EQ(nodes_of(r),
            (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 10}, {2, 10}, {2, 0}}));
  EXPECT_EQ(r.L, 10);
  EXPECT_EQ(r.W, 3);
  r.update_max_x();
  EXPECT_EQ(r.max_x, 10);
  char* text = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&text, &size);
  r.print(f);
  std::fclose(f);
  EXPECT_STREQ(text,
               "num rows = 3: 0: (0 10)\n1: (0 10)\n2: (0 10)\npolygon nodes = 4=\n0 0 0\n"
               "1 0 10\n2 2 10\n3 2 0\nL = 10\nW = 3\nLowerBoundX = -1\nLowerBoundY = -1\n"
               "step = 1.000000\nscale = 1.000000\n");
  std::free(text);
}

TEST(RasterShape, CircleNodesAndBands) {
  t_circle c(1, 1, 1);
  t_raster_shape r;
  ASSERT_TRUE(r.rasterize(nullptr, &c, true, nullptr, 0, 0.5, 1e-6, 10, kRasterPartMode));
  EXPECT_EQ(r.num_rows, 4);
  EXPECT_EQ(nodes_of(r),
            (std::vector<std::pair<int32_t, int32_t>>{{0, 10}, {1, 0}, {1, 20}, {3, 10}}));
  // The widest bands are the two about the centre; the outer ones are narrower.
  EXPECT_EQ(spans_of(r.rows[1]), (t_spans{{0, 20}}));
  EXPECT_EQ(spans_of(r.rows[2]), (t_spans{{0, 20}}));
  EXPECT_EQ(spans_of(r.rows[0]), (t_spans{{1, 19}}));
  EXPECT_EQ(spans_of(r.rows[3]), (t_spans{{1, 19}}));
  EXPECT_EQ(r.rows[4].count, 0);
}

TEST(RasterShape, MirrorsAndSideBySide) {
  t_raster_shape src;
  t_polygon p = updated(test_polygon(rectangle_points(0, 0, 10, 3)));
  ASSERT_TRUE(src.rasterize(&p, nullptr, false, nullptr, 0, 1, 1e-6, 1, kRasterPartMode));
  src.rows[0] = list_of({{2, 5}});
  src.rows[1] = list_of({{1, 2}, {7, 9}});
  t_raster_shape columns;
  columns.mirror_columns(src);
  EXPECT_EQ(spans_of(columns.rows[0]), (t_spans{{5, 8}}));
  EXPECT_EQ(spans_of(columns.rows[1]), (t_spans{{1, 3}, {8, 9}}));
  EXPECT_EQ(columns.polygon_nodes[1].x, 0);
  t_raster_shape rows;
  rows.mirror_rows(src);
  EXPECT_EQ(spans_of(rows.rows[2]), (t_spans{{2, 5}}));
  EXPECT_EQ(spans_of(rows.rows[0]), (t_spans{{0, 10}}));
  EXPECT_EQ(rows.polygon_nodes[0].row, 2);
  EXPECT_EQ(rows.LowerBoundY, -1);

  t_raster_shape a;
  t_polygon one = updated(test_polygon(rectangle_points(0, 0, 10, 1)));
  ASSERT_TRUE(a.rasterize(&one, nullptr, false, nullptr, 0, 1, 1e-6, 1, kRasterPartMode));
  EXPECT_EQ(a.right_contact_offset(a, 0), 10);
  EXPECT_EQ(a.right_contact_offset(a, 1), 0);  // no band of both
  t_raster_shape pair;
  t_raster_shape::combine_side_by_side(pair, a, a, 10, 0);
  EXPECT_EQ(pair.num_rows, 1);
  EXPECT_EQ(spans_of(pair.rows[0]), (t_spans{{0, 20}}));
  t_raster_shape::combine_side_by_side(pair, a, a, 12, 1);
  EXPECT_EQ(pair.num_rows, 2);
  EXPECT_EQ(spans_of(pair.rows[1]), (t_spans{{12, 22}}));
}

// Heights that are not whole bands: the mirrored shape's band 0 also holds the bottom of
// the source's band n - 2, which the plain copy of band n - 1 misses.
TEST(RasterShape, MirrorRowsCoversAPartialTopBand) {
  // A triangle 10 wide and 2.5 high, its point on top: the wide base lies in band 0.
  t_polygon p = updated(test_polygon({{0, 0}, {10, 0}, {5, 2.5}}));
  t_raster_shape src;
  ASSERT_TRUE(src.rasterize(&p, nullptr, false, nullptr, 0, 1, 1e-6, 100, kRasterPartMode));
  ASSERT_EQ(src.num_rows, 3);
  t_raster_shape m;
  m.mirror_rows(src);
  // Upside down the base lies at y 2.5, inside band 2; band 1 reaches down to y 1 where
  // the triangle is 4 wide, so it needs x 300 to 700 at least.
  ASSERT_NE(m.rows[1].head, nullptr);
  EXPECT_LE(m.rows[1].head->start, 300);
  EXPECT_GE(m.rows[1].tail->end, 700);
  EXPECT_LE(m.rows[2].head->start, 0);
  EXPECT_GE(m.rows[2].tail->end, 1000);
}

// Fault cases: shapes too wide or too fine are refused rather than overflowing or
// allocating without bound, and a lone crossing does not read past the records.
TEST(RasterShape, RefusesShapesItCannotHold) {
  t_polygon wide = updated(test_polygon(rectangle_points(0, 0, 3000, 10)));
  t_raster_shape r;
  // 30 times wider than a 100-long sheet at scale 1e8 / 100.
  EXPECT_FALSE(r.rasterize(&wide, nullptr, false, nullptr, 0, 1, 1e-6, 1e6, kRasterPartMode));
  EXPECT_TRUE(r.unplaceable);
  EXPECT_EQ(r.num_rows, 0);
  EXPECT_EQ(r.rows, nullptr);
  t_polygon part = updated(test_polygon(rectangle_points(0, 0, 150, 10)));
  EXPECT_FALSE(r.rasterize(&part, nullptr, false, nullptr, 0, 1, 1e-6, 1e6, kRasterPartMode, 100));
  EXPECT_TRUE(r.unplaceable);
  t_polygon sheet = updated(test_polygon(rectangle_points(0, 0, 100, 3000)));
  EXPECT_FALSE(r.rasterize(&sheet, nullptr, false, nullptr, 0, 1e-9, 1e-12, 1e6, kRasterSheetMode));
  EXPECT_TRUE(r.unplaceable);
  EXPECT_EQ(r.rows, nullptr);
  // A tall sheet keeps W in range.
  EXPECT_TRUE(r.rasterize(&sheet, nullptr, false, nullptr, 0, 100, 1e-6, 1e6, kRasterSheetMode));
  EXPECT_EQ(r.W, INT32_MAX);
  EXPECT_FALSE(r.unplaceable);
  // Self-touching outline: a bow tie whose waist is a single point on a scan line.
  t_polygon bow = updated(test_polygon({{0, 0}, {4, 2}, {0, 4}, {2, 2}, {4, 0}, {4, 4}, {2, 2}}));
  EXPECT_TRUE(r.rasterize(&bow, nullptr, false, nullptr, 0, 1, 1e-6, 10, kRasterPartMode));
  for (int32_t i = 0; i < r.num_rows; i++) {
    for (const t_interval* v = r.rows[i].head; v; v = v->next) {
      EXPECT_LE(v->start, v->end);
      EXPECT_LE(v->end, r.L);
    }
  }
}

// The raster check of one sample point x, y (shape units): some interval of its band
// holds it, up to one raster unit of rounding.
bool covered(const t_raster_shape& r, double x, double y) {
  const double q = y / r.step;
  const int32_t band = static_cast<int32_t>(std::floor(q));
  if (band < 0 || band >= r.num_rows) return false;
  const double rx = x * r.scale;
  for (const t_interval* v = r.rows[band].head; v; v = v->next) {
    if (v->start - 1 <= rx && rx <= v->end + 1) return true;
  }
  return false;
}

// Heights within the tolerance (1e-6) of a scan line count as lying on it, so such a
// point may belong to either band.
bool on_a_line(double y, double step) { return std::fabs(y - std::round(y / step) * step) <= 2e-6; }

// Every point of the shape (its boundary and what lies inside, holes left free only when
// they may be filled) lies in its raster.
void expect_part_covered(const t_test_shape& shape, const t_raster_shape& r, std::mt19937& rng,
                         const char* what) {
  const t_flat_contour outline =
      shape.is_circle ? flatten_circle(shape.circle, 720) : flatten_polygon(shape.polygon, 60);
  std::vector<t_flat_contour> free_holes, all_holes;
  for (const t_hole& h : shape.holes) {
    all_holes.push_back(flatten_shape(h.shape, 60));
    if (h._AllowFillHole) free_holes.push_back(all_holes.back());
  }
  int misses = 0;
  auto check = [&](double x, double y) {
    if (on_a_line(y, r.step) || y >= r.num_rows * r.step) return;
    if (!covered(r, x, y) && misses++ < 5) {
      ADD_FAILURE() << what << ": point (" << x << ", " << y << ") not covered, band "
                    << std::floor(y / r.step) << " of " << r.num_rows;
    }
  };
  for (const t_flat_point& p : outline) check(p.x, p.y);
  for (const t_flat_contour& c : all_holes) {
    for (const t_flat_point& p : c) check(p.x, p.y);
  }
  std::uniform_real_distribution<double> ux(0, shape.width()), uy(0, shape.height());
  const double margin = 1e-6 * (shape.width() + shape.height());
  for (int k = 0; k < 1500; k++) {
    const double x = ux(rng), y = uy(rng);
    if (!inside_contour(outline, x, y) || distance_to_contour(outline, x, y) < margin) continue;
    bool in_hole = false;
    for (const t_flat_contour& c : free_holes) in_hole = in_hole || inside_contour(c, x, y);
    if (!in_hole) check(x, y);
  }
}

// A half circle whose ends stand straight above each other on the centre's vertical: its
// end points cannot tell which way it bulges, its turning sense can.
TEST(RasterShape, UprightHalfCirclesKeepTheirBulge) {
  struct Case {
    const char* name;
    std::vector<t_test_point> points;
    double tip_x;
  };
  const Case cases[] = {
      {"bulging right", {{0, 0}, {5, 0}, {5, 10}, {0, 10}}, 9.95},
      {"bulging left", {{10, 10}, {5, 10}, {5, 0}, {10, 0}}, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_polygon outline = updated(test_polygon(c.points));
    set_bulge(outline, 1, 5);
    outline.update_bounding_box();
    t_raster_shape r;
    // Band 1 runs from y 3 to 6; the half circle reaches its tip at y 5 inside it.
    ASSERT_TRUE(r.rasterize(&outline, nullptr, false, nullptr, 0, 3, 1e-6, 100, kRasterPartMode));
    EXPECT_TRUE(covered(r, c.tip_x, 5));
    EXPECT_TRUE(covered(r, c.tip_x, 4.5));
  }
}

struct t_cover_setup {
  double step;
  double scale;
};

// Random outlines with arcs, circles and holes, every orientation the engine derives
// (turned, mirrored either way), several band heights and x scales.
TEST(RasterShape, EveryPartPointLiesInItsRaster) {
  std::mt19937 rng(20261212);
  const std::vector<t_cover_setup> setups = {{1.0, 1.0}, {0.7, 37.5}, {0.31, 1000}, {2.3, 3e4}};
  for (const t_cover_setup& s : setups) {
    for (int n = 0; n < 40; n++) {
      const int kind = n % 4;
      const t_test_shape shape = random_test_shape(rng, 4 + 6 * (n % 5), kind);
      t_raster_shape r;
      ASSERT_TRUE(r.rasterize(shape.is_circle ? nullptr : &shape.polygon,
                              shape.is_circle ? &shape.circle : nullptr, shape.is_circle,
                              shape.holes.data(), static_cast<int32_t>(shape.holes.size()), s.step,
                              1e-6, s.scale, kRasterPartMode));
      expect_part_covered(shape, r, rng, "plain");
      t_raster_shape left_right;
      left_right.mirror_columns(r);
      // The mirrored raster places the shape's mirror image with its box at the origin,
      // offset by the fraction that L drops.
      t_test_shape mx = mirrored_test_shape(shape, true);
      const double shift = (r.L - shape.width() * s.scale) / s.scale;
      if (mx.is_circle) {
        mx.circle.translate(shift, 0);
      } else {
        mx.polygon.translate(shift, 0);
      }
      for (t_hole& h : mx.holes) h.shape.translate(shift, 0);
      expect_part_covered(mx, left_right, rng, "mirror_columns");
      t_raster_shape top_bottom;
      top_bottom.mirror_rows(r);
      expect_part_covered(mirrored_test_shape(shape, false), top_bottom, rng, "mirror_rows");
      if (HasFailure()) return;
    }
  }
}

// Every point outside a sheet, or inside one of its holes, lies in a blocked range.
TEST(RasterShape, EverySheetOutsidePointIsBlocked) {
  std::mt19937 rng(7);
  const std::vector<t_cover_setup> setups = {{1.0, 1.0}, {0.45, 250}, {3.1, 1e4}};
  for (const t_cover_setup& s : setups) {
    for (int n = 0; n < 40; n++) {
      t_test_shape shape = random_test_shape(rng, 20 + 10 * (n % 3), n % 4);
      t_raster_shape r;
      ASSERT_TRUE(r.rasterize(shape.is_circle ? nullptr : &shape.polygon,
                              shape.is_circle ? &shape.circle : nullptr, shape.is_circle,
                              shape.holes.data(), static_cast<int32_t>(shape.holes.size()), s.step,
                              1e-6, s.scale, kRasterSheetMode));
      const t_flat_contour outline =
          shape.is_circle ? flatten_circle(shape.circle, 720) : flatten_polygon(shape.polygon, 60);
      std::vector<t_flat_contour> holes;
      for (const t_hole& h : shape.holes) holes.push_back(flatten_shape(h.shape, 60));
      std::uniform_real_distribution<double> ux(0, shape.width()), uy(0, r.num_rows * s.step);
      const double margin = 1e-6 * shape.width();
      int misses = 0;
      for (int k = 0; k < 1500; k++) {
        const double x = ux(rng), y = uy(rng);
        if (on_a_line(y, s.step)) continue;
        bool outside =
            !inside_contour(outline, x, y) && distance_to_contour(outline, x, y) > margin;
        for (const t_flat_contour& c : holes) {
          outside = outside || (inside_contour(c, x, y) && distance_to_contour(c, x, y) > margin);
        }
        if (outside && !covered(r, x, y) && misses++ < 5) {
          ADD_FAILURE() << "sheet kind " << n % 4 << ": free point (" << x << ", " << y << ")";
        }
      }
      if (HasFailure()) return;
    }
  }
}

// Vertices a hair off the scan lines, within and just beyond the tolerance, are where
// crossings get counted twice or not at all. Bands stay well formed and the cover whole.
TEST(RasterShape, VerticesNearTheScanLinesKeepTheCover) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> u(0, 1);
  const double offsets[] = {0, 4e-7, -4e-7, 1.2e-6, -1.2e-6, 2.5e-6};
  for (int n = 0; n < 200; n++) {
    t_test_shape shape;
    const int count = 4 + n % 6;
    shape.polygon = t_polygon(count);
    for (int k = 0; k < count; k++) {
      const double t = 2 * k_pi * (k + 0.4 * u(rng)) / count;
      const double r = 4 + 2 * u(rng);
      const double y = std::round(6 + r * std::sin(t)) + offsets[(n + k) % 6];
      shape.polygon.vertices[k] = t_vertex(6 + r * std::cos(t), y, k);
    }
    normalize_test_shape(shape);
    for (uint8_t mode : {kRasterPartMode, kRasterSheetMode}) {
      t_raster_shape r;
      ASSERT_TRUE(r.rasterize(&shape.polygon, nullptr, false, nullptr, 0, 1, 1e-6, 1000, mode));
      for (int32_t i = 0; i < r.num_rows; i++) {
        int32_t nodes = 0;
        for (const t_interval* v = r.rows[i].head; v; v = v->next, nodes++) {
          EXPECT_LE(v->start, v->end);
          EXPECT_GE(v->start, -1);
          EXPECT_LE(v->end, r.L + 1);
          if (v->next) {
            EXPECT_LT(v->end, v->next->start);
          }
        }
        EXPECT_EQ(nodes, r.rows[i].count);
      }
      if (mode == kRasterPartMode) expect_part_covered(shape, r, rng, "near the lines");
    }
    if (HasFailure()) return;
  }
}

}  // namespace
