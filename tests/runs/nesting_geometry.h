// Geometric checks of nested sheets as the project records them: pieces that do not
// overlap, lie inside their sheet's outline and outside its holes. Contours are compared
// through dense boundary samples; polygon edges that are arcs are followed closely enough
// (a few thousandths) that the margin below only forgives touching contours.
#pragma once
#include <cmath>
#include <vector>

#include "data/results_true_shape.h"

namespace nesting_geometry {

constexpr double k_margin = 0.02;  // contours closer than this count as touching
constexpr double k_chord_error = 0.002;
constexpr double k_sample_spacing = 0.5;

struct t_contour_check {
  bool circle = false;
  t_point center;
  double radius = 0;
  std::vector<t_point> ring;  // the polygon with its arcs followed
  t_bounding_box box;
};

inline double angle_step_for(double radius) {
  if (radius <= k_chord_error) return 90;
  return 2 * std::acos(1 - k_chord_error / radius) * 180 / M_PI;
}

inline t_contour_check contour_of(const t_simple_shape& shape) {
  t_contour_check c;
  c.box = shape.box;
  if (shape.polygon) {
    const t_polygon& p = *shape.polygon;
    for (int i = 0; i < p.count; ++i) {
      const t_point start = p.vertices[i].point();
      c.ring.push_back(start);
      const t_arc& arc = p.arcs[i];
      if (!arc.is_arc) continue;
      const double r = std::fabs(arc.radius);
      const int steps = static_cast<int>(std::ceil(arc.sweep_angle / angle_step_for(r)));
      const double sign = arc.direction ? -1 : 1;
      for (int s = 1; s < steps; ++s) {
        const double a = (arc.start_angle + sign * arc.sweep_angle * s / steps) * M_PI / 180;
        c.ring.push_back(t_point(arc.center.x + r * std::cos(a), arc.center.y + r * std::sin(a)));
      }
    }
  } else if (shape.circle) {
    c.circle = true;
    c.center = shape.circle->center;
    c.radius = shape.circle->radius;
  }
  return c;
}

inline double segment_distance(const t_point& p, const t_point& a, const t_point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// +1 inside by more than the margin, -1 outside by more than it, 0 on the boundary.
inline int side_of(const t_contour_check& c, const t_point& p) {
  if (c.circle) {
    const double d = std::hypot(p.x - c.center.x, p.y - c.center.y) - c.radius;
    return d < -k_margin ? 1 : (d > k_margin ? -1 : 0);
  }
  const size_t n = c.ring.size();
  if (n < 3) return -1;
  bool inside = false;
  double nearest = 1e300;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const t_point& a = c.ring[i];
    const t_point& b = c.ring[j];
    nearest = std::fmin(nearest, segment_distance(p, a, b));
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  if (nearest <= k_margin) return 0;
  return inside ? 1 : -1;
}

inline std::vector<t_point> boundary_samples(const t_contour_check& c) {
  std::vector<t_point> samples;
  if (c.circle) {
    const int steps = static_cast<int>(std::ceil(2 * M_PI * c.radius / k_sample_spacing)) + 8;
    for (int s = 0; s < steps; ++s) {
      const double a = 2 * M_PI * s / steps;
      samples.push_back(
          t_point(c.center.x + c.radius * std::cos(a), c.center.y + c.radius * std::sin(a)));
    }
    return samples;
  }
  const size_t n = c.ring.size();
  for (size_t i = 0; i < n; ++i) {
    const t_point& a = c.ring[i];
    const t_point& b = c.ring[(i + 1) % n];
    const int steps =
        static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / k_sample_spacing));
    for (int s = 0; s < (steps > 0 ? steps : 1); ++s)
      samples.push_back(t_point(a.x + (b.x - a.x) * s / steps, a.y + (b.y - a.y) * s / steps));
  }
  return samples;
}

// An outline with its holes.
struct t_region {
  t_contour_check outline;
  std::vector<t_contour_check> holes;
};

template <typename t_record>
t_region region_of(const t_record& record) {
  t_region region;
  region.outline = contour_of(record.main_shape);
  for (int h = 0; h < record.num_holes; ++h)
    region.holes.push_back(contour_of(record.holes[h].shape));
  return region;
}

// Strictly inside the material of the region: inside its outline, outside every hole.
inline bool in_material(const t_region& region, const t_point& p) {
  if (side_of(region.outline, p) != 1) return false;
  for (const t_contour_check& hole : region.holes)
    if (side_of(hole, p) != -1) return false;
  return true;
}

inline bool boxes_meet(const t_bounding_box& a, const t_bounding_box& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// Whether the two regions share material.
inline bool overlap(const t_region& a, const t_region& b) {
  if (!boxes_meet(a.outline.box, b.outline.box)) return false;
  for (const t_point& p : boundary_samples(a.outline))
    if (in_material(b, p)) return true;
  for (const t_point& p : boundary_samples(b.outline))
    if (in_material(a, p)) return true;
  return false;
}

// The piece lies in the sheet's outline and none of its material in a sheet hole.
inline bool inside_sheet(const t_region& piece, const t_region& sheet) {
  for (const t_point& p : boundary_samples(piece.outline)) {
    if (side_of(sheet.outline, p) == -1) return false;
    for (const t_contour_check& hole : sheet.holes)
      if (side_of(hole, p) == 1) return false;
  }
  for (const t_contour_check& hole : sheet.holes)
    for (const t_point& p : boundary_samples(hole))
      if (in_material(piece, p)) return false;
  return true;
}

// The inner piece lies in one of the outer piece's holes.
inline bool in_a_hole_of(const t_region& inner, const t_region& outer) {
  const std::vector<t_point> samples = boundary_samples(inner.outline);
  for (const t_contour_check& hole : outer.holes) {
    bool all = true;
    for (const t_point& p : samples) all = all && side_of(hole, p) != -1;
    if (all) return true;
  }
  return false;
}

}  // namespace nesting_geometry
