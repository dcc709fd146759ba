// Random test shapes for the rasters (outlines with arc edges, circles, holes) and dense
// samples of them, with an exact enough inside test that needs no raster code.
#pragma once
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/circle.h"
#include "core/hole.h"
#include "core/polygon.h"
#include "core/tolerance.h"

constexpr double kShapeEps = 1e-9;

struct t_flat_point {
  double x;
  double y;
};
using t_flat_contour = std::vector<t_flat_point>;

// Points along the edge from a to b: straight, or the arc of the record.
inline void sample_edge(const t_point& a, const t_point& b, const t_arc& arc, int per_edge,
                        std::vector<t_flat_point>& out) {
  if (!arc.is_arc) {
    for (int k = 0; k < per_edge; k++) {
      const double t = static_cast<double>(k) / per_edge;
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    return;
  }
  const double r = std::hypot(a.x - arc.center.x, a.y - arc.center.y);
  const double s = std::atan2(a.y - arc.center.y, a.x - arc.center.x);
  double e = std::atan2(b.y - arc.center.y, b.x - arc.center.x);
  if (arc.direction == 0) {
    while (e <= s) e += 2 * k_pi;
  } else {
    while (e >= s) e -= 2 * k_pi;
  }
  for (int k = 0; k < per_edge; k++) {
    const double t = s + (e - s) * k / per_edge;
    out.push_back({arc.center.x + r * std::cos(t), arc.center.y + r * std::sin(t)});
  }
}

inline t_flat_contour flatten_polygon(const t_polygon& p, int per_edge) {
  t_flat_contour out;
  for (int i = 0; i < p.count; i++) {
    sample_edge(p.vertices[i].point(), p.vertices[(i + 1) % p.count].point(), p.arcs[i], per_edge,
                out);
  }
  return out;
}

inline t_flat_contour flatten_circle(const t_circle& c, int points) {
  t_flat_contour out;
  for (int k = 0; k < points; k++) {
    const double t = 2 * k_pi * k / points;
    out.push_back({c.center.x + c.radius * std::cos(t), c.center.y + c.radius * std::sin(t)});
  }
  return out;
}

inline t_flat_contour flatten_shape(const t_simple_shape& s, int per_edge) {
  if (s.polygon) return flatten_polygon(*s.polygon, per_edge);
  if (s.circle) return flatten_circle(*s.circle, 4 * per_edge);
  return {};
}

inline bool inside_contour(const t_flat_contour& c, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    if ((c[i].y > y) != (c[j].y > y) &&
        x < (c[j].x - c[i].x) * (y - c[i].y) / (c[j].y - c[i].y) + c[i].x) {
      in = !in;
    }
  }
  return in;
}

inline double distance_to_contour(const t_flat_contour& c, double x, double y) {
  double best = 1e300;
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    const double dx = c[i].x - c[j].x, dy = c[i].y - c[j].y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - c[j].x) * dx + (y - c[j].y) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    best = std::min(best, std::hypot(x - (c[j].x + t * dx), y - (c[j].y + t * dy)));
  }
  return best;
}

// A test shape: a polygon (edges may be arcs) or a circle, with holes, its box minimum at
// the origin.
struct t_test_shape {
  bool is_circle = false;
  t_polygon polygon;
  t_circle circle;
  std::vector<t_hole> holes;

  double width() const { return is_circle ? 2 * circle.radius : polygon.box.L; }
  double height() const { return is_circle ? 2 * circle.radius : polygon.box.W; }
};

// The arc through a and b bulging by sagitta s to the right of the travel (outward for a
// counter-clockwise outline) when s > 0, to the left when s < 0.
inline void set_bulge(t_polygon& p, int i, double s) {
  const t_point a = p.vertices[i].point();
  const t_point b = p.vertices[(i + 1) % p.count].point();
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double c = std::hypot(dx, dy);
  const double h = std::fabs(s);
  const double r = (c * c / 4 + h * h) / (2 * h);
  const double nx = dy / c, ny = -dx / c;  // right of the travel
  const double side = s > 0 ? -1 : 1;      // the centre lies opposite the bulge
  const t_point centre((a.x + b.x) / 2 + side * nx * (r - h),
                       (a.y + b.y) / 2 + side * ny * (r - h));
  p.arcs[i].set_from_points(s > 0 ? 0 : 1, centre, a, b, 0, kShapeEps);
}

inline void normalize_test_shape(t_test_shape& shape) {
  double dx = 0, dy = 0;
  if (shape.is_circle) {
    dx = shape.circle.radius - shape.circle.center.x;
    dy = shape.circle.radius - shape.circle.center.y;
    shape.circle.translate(dx, dy);
    shape.circle.update_bounding_box();
  } else {
    shape.polygon.update_bounding_box();
    dx = -shape.polygon.box.min.x;
    dy = -shape.polygon.box.min.y;
    shape.polygon.translate(dx, dy);
    shape.polygon.update_bounding_box();
  }
  for (t_hole& h : shape.holes) {
    h.shape.translate(dx, dy);
    h.shape.update_bounding_box();
  }
}

// size: rough diameter. The kinds: 0 star outline of straight edges, 1 star with arc
// edges bulging both ways, 2 rounded rectangle, 3 circle. Each may get a hole about its
// middle, fillable or not; everything turned by a random angle.
inline t_test_shape random_test_shape(std::mt19937& rng, double size, int kind) {
  std::uniform_real_distribution<double> u(0, 1);
  t_test_shape shape;
  const double r = size / 2;
  if (kind == 3) {
    shape.is_circle = true;
    shape.circle = t_circle(r, r, r * (0.6 + 0.4 * u(rng)));
  } else if (kind == 2) {
    const double w = size * (0.4 + 0.6 * u(rng)), h = size * (0.3 + 0.7 * u(rng));
    const double c = std::min(w, h) * (0.05 + 0.4 * u(rng));
    shape.polygon = t_polygon(8);
    const double pts[8][2] = {{c, 0},     {w - c, 0}, {w, c},     {w, h - c},
                              {w - c, h}, {c, h},     {0, h - c}, {0, c}};
    for (int k = 0; k < 8; k++) shape.polygon.vertices[k] = t_vertex(pts[k][0], pts[k][1], k);
    const double centres[4][2] = {{w - c, c}, {w - c, h - c}, {c, h - c}, {c, c}};
    for (int k = 0; k < 4; k++) {
      const int i = 2 * k + 1;
      shape.polygon.arcs[i].set_from_points(
          0, t_point(centres[k][0], centres[k][1]), shape.polygon.vertices[i].point(),
          shape.polygon.vertices[(i + 1) % 8].point(), 0, kShapeEps);
    }
  } else {
    const int n = 5 + static_cast<int>(u(rng) * 8);
    shape.polygon = t_polygon(n);
    for (int k = 0; k < n; k++) {
      const double t = 2 * k_pi * (k + 0.3 * u(rng)) / n;
      const double rr = r * (0.55 + 0.45 * u(rng));
      shape.polygon.vertices[k] = t_vertex(r + rr * std::cos(t), r + rr * std::sin(t), k);
    }
    if (kind == 1) {
      for (int k = 0; k < n; k++) {
        if (u(rng) < 0.6) {
          const t_point a = shape.polygon.vertices[k].point();
          const t_point b = shape.polygon.vertices[(k + 1) % n].point();
          const double c = std::hypot(b.x - a.x, b.y - a.y);
          set_bulge(shape.polygon, k, (u(rng) < 0.6 ? 1 : -1) * c * (0.05 + 0.15 * u(rng)));
        }
      }
    }
  }
  if (u(rng) < 0.6) {
    t_hole hole;
    const double hr = size * 0.08;
    const double cx = shape.is_circle ? r : (kind == 2 ? shape.polygon.vertices[2].x / 2 : r);
    const double cy = shape.is_circle ? r : (kind == 2 ? shape.polygon.vertices[4].y / 2 : r);
    if (u(rng) < 0.5) {
      hole.shape.circle = new t_circle(cx, cy, hr);
    } else {
      t_polygon* p = new t_polygon(4);
      p->vertices[0] = t_vertex(cx - hr, cy - hr, 0);
      p->vertices[1] = t_vertex(cx - hr, cy + hr, 1);
      p->vertices[2] = t_vertex(cx + hr, cy + hr, 2);
      p->vertices[3] = t_vertex(cx + hr, cy - hr, 3);
      hole.shape.polygon = p;
    }
    hole.AllowFillHole = hole._AllowFillHole = u(rng) < 0.5 ? 1 : 0;
    shape.holes.push_back(hole);
  }
  const double angle = 360 * u(rng);
  const t_point centre(r, r);
  if (shape.is_circle) {
    shape.circle.rotate(centre, angle);
  } else {
    shape.polygon.rotate(centre, angle);
  }
  for (t_hole& h : shape.holes) h.rotate(centre, angle);
  normalize_test_shape(shape);
  return shape;
}

// The same shape mirrored left-right (mirror_x) or top-bottom, box minimum at the origin.
inline t_test_shape mirrored_test_shape(const t_test_shape& source, bool in_x) {
  t_test_shape shape = source;
  if (shape.is_circle) {
    in_x ? shape.circle.mirror_x() : shape.circle.mirror_y();
  } else {
    in_x ? shape.polygon.mirror_x() : shape.polygon.mirror_y();
  }
  for (t_hole& h : shape.holes) in_x ? h.mirror_x() : h.mirror_y();
  normalize_test_shape(shape);
  return shape;
}
