// Splitting arc edges into pieces that are monotone in y, so that a horizontal line meets
// each piece at most once (the rasteriser relies on it). An arc can only turn in y at the
// top or the bottom of its circle.
#include "core/polygon.h"

#include "core/tolerance.h"

namespace {

enum t_extreme { k_top, k_bottom };

// Number of split points of edge i (0, 1 or 2) and which extremes they are, in the order
// the arc meets them. The count and the split must agree on every input, NaNs included,
// since the caller sizes the output by the count.
int classify_edge(const t_polygon& p, int i, double eps, t_extreme splits[2]) {
  const t_arc& arc = p.arcs[i];
  if (!arc.is_arc) return 0;
  const t_vertex& a = p.vertices[i];
  const t_vertex& b = p.vertices[(i + 1) % p.count];
  const double cx = arc.center.x;
  const bool ccw = arc.direction == 0;
  if ((a.x - cx) * (b.x - cx) < 0) {
    const bool moving_left = compare_with_tolerance(b.x, a.x, eps) <= 0;
    splits[0] = (moving_left == ccw) ? k_top : k_bottom;
    return 1;
  }
  const bool left =
      compare_with_tolerance(a.x, cx, eps) < 0 && compare_with_tolerance(b.x, cx, eps) < 0;
  const bool right =
      compare_with_tolerance(a.x, cx, eps) > 0 && compare_with_tolerance(b.x, cx, eps) > 0;
  if (!left && !right) return 0;
  const int rise = compare_with_tolerance(a.y, b.y, eps);  // <= 0: start not above end
  bool around = false;
  if (ccw) {
    around = left ? rise <= 0 : rise >= 0;
  } else {
    around = right ? rise <= 0 : rise >= 0;
  }
  if (!around) return 0;
  const t_extreme first = (ccw == left) ? k_bottom : k_top;
  splits[0] = first;
  splits[1] = first == k_top ? k_bottom : k_top;
  return 2;
}

}  // namespace

int t_polygon::count_monotone_pieces(double eps) const {
  int n = count > 0 ? count : 0;
  t_extreme splits[2];
  for (int i = 0; i < count; ++i) n += classify_edge(*this, i, eps, splits);
  return n;
}

void t_polygon::split_arcs_monotone(t_point* points, t_arc* piece_arcs, int* piece_count,
                                    double eps) const {
  int k = 0;
  for (int i = 0; i < count; ++i) {
    const t_vertex& a = vertices[i];
    const t_vertex& b = vertices[(i + 1) % count];
    t_extreme splits[2];
    const int n = classify_edge(*this, i, eps, splits);
    t_point chain[4];
    chain[0] = a.point();
    const t_arc& arc = arcs[i];
    const double r = point_distance(arc.center, a);
    for (int s = 0; s < n; ++s) {
      chain[s + 1].set(arc.center.x, splits[s] == k_top ? arc.center.y + r : arc.center.y - r);
    }
    chain[n + 1] = b.point();
    for (int s = 0; s <= n; ++s) {
      points[k] = chain[s];
      t_arc piece;
      piece.start_point = chain[s];
      piece.end_point = chain[s + 1];
      if (arc.is_arc) {
        piece.is_arc = 1;
        piece.direction = arc.direction;
        piece.center = arc.center;
        piece.radius = r;
      }
      piece_arcs[k] = piece;
      ++k;
    }
  }
  *piece_count = k;
}
