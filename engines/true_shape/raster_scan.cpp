// The scan-line rasteriser. Every contour (outline and included holes) becomes a closed
// chain of pieces monotone in x and y. At every scan line each place where a chain
// crosses or touches the line becomes a crossing record, and the chain is followed from
// there into the band above and the band below, widening the record's x range by every
// point it meets inside the band. Pairs of records then give the band's intervals.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/tolerance.h"
#include "engines/true_shape/raster_shape.h"

namespace {

struct t_raster_crossing {
  uint8_t upper_state = 0;  // 0 not followed up, 1 followed to the next line, 2 turned back
  uint8_t lower_state = 0;
  double x = 0;
  double lower_min = 0;
  double lower_max = 0;
  double upper_min = 0;
  double upper_max = 0;
};

struct t_chain {
  std::vector<t_point> points;
  std::vector<t_arc> pieces;  // piece k runs from point k to point k + 1, cyclically
};

t_arc arc_piece(const t_arc& arc, const t_point& from, const t_point& to) {
  t_arc piece = arc;
  piece.start_point = from;
  piece.end_point = to;
  return piece;
}

// A y-monotone arc piece that passes the height of its centre reaches its leftmost or
// rightmost point in between; splitting there makes the piece monotone in x too, so that
// its end points and its crossings with the band's lines bound it.
void add_piece(t_chain& chain, const t_point& from, const t_point& to, const t_arc& arc,
               double tolerance) {
  if (arc.is_arc) {
    const double cy = arc.center.y;
    const int a = compare_with_tolerance(from.y, cy, tolerance);
    const int b = compare_with_tolerance(to.y, cy, tolerance);
    if (a * b < 0) {
      const double r = std::fabs(arc.radius);
      // The turning sense tells the side: counter-clockwise upward (or clockwise downward)
      // passes the rightmost point. The end points cannot tell it for a half circle whose
      // ends lie straight above and below the centre.
      const bool right = (arc.direction == 0) != (a > 0);
      const t_point middle(right ? arc.center.x + r : arc.center.x - r, cy);
      chain.points.push_back(from);
      chain.pieces.push_back(arc_piece(arc, from, middle));
      chain.points.push_back(middle);
      chain.pieces.push_back(arc_piece(arc, middle, to));
      return;
    }
  }
  chain.points.push_back(from);
  chain.pieces.push_back(arc.is_arc ? arc_piece(arc, from, to) : t_arc());
}

void chain_of_polygon(const t_polygon& polygon, double tolerance, t_chain& chain) {
  const int capacity = polygon.count_monotone_pieces(tolerance);
  if (capacity <= 0) return;
  std::vector<t_point> points(capacity);
  std::vector<t_arc> arcs(capacity);
  int n = 0;
  polygon.split_arcs_monotone(points.data(), arcs.data(), &n, tolerance);
  for (int k = 0; k < n; k++) {
    add_piece(chain, points[k], points[(k + 1) % n], arcs[k], tolerance);
  }
}

void chain_of_circle(const t_circle& circle, t_chain& chain) {
  const double cx = circle.center.x, cy = circle.center.y, r = circle.radius;
  const t_point quarter[4] = {t_point(cx, cy - r), t_point(cx + r, cy), t_point(cx, cy + r),
                              t_point(cx - r, cy)};
  for (int k = 0; k < 4; k++) {
    t_arc arc;
    arc.is_arc = 1;
    arc.direction = 0;
    arc.center = circle.center;
    arc.radius = r;
    chain.points.push_back(quarter[k]);
    chain.pieces.push_back(arc_piece(arc, quarter[k], quarter[(k + 1) % 4]));
  }
}

struct t_scan {
  double y;       // the scan line
  double y_up;    // the next line
  double y_down;  // the previous line
  double tolerance;
};

// x of the piece between the neighbouring points i and j at height y. Outside the
// piece's heights (tolerance accidents) the nearer end point stands in.
double piece_x_at(const t_chain& chain, int32_t i, int32_t j, bool forward, double y,
                  double tolerance) {
  const int32_t n = static_cast<int32_t>(chain.points.size());
  const int32_t first = forward ? j : i;
  const t_point& a = chain.points[first];
  const t_point& b = chain.points[(first + 1) % n];
  double x = 0;
  if (a.y != b.y && edge_x_at_y(a, b, chain.pieces[first], y, tolerance, &x) && std::isfinite(x)) {
    return x;
  }
  return std::fabs(y - a.y) <= std::fabs(y - b.y) ? a.x : b.x;
}

void widen(double v, double* lo, double* hi, double tolerance) {
  if (compare_with_tolerance(v, *lo, tolerance) < 0) *lo = v;
  if (compare_with_tolerance(v, *hi, tolerance) > 0) *hi = v;
}

// Follows the chain from point i (j is the point before it in the walking direction)
// into the band above (up) or below the scan line.
void walk(const t_chain& chain, const t_scan& scan, t_raster_crossing& record, bool up,
          bool forward, int32_t i, int32_t j) {
  const int32_t n = static_cast<int32_t>(chain.points.size());
  const double far = up ? scan.y_up : scan.y_down;
  const double tol = scan.tolerance;
  double* lo = up ? &record.upper_min : &record.lower_min;
  double* hi = up ? &record.upper_max : &record.lower_max;
  uint8_t* state = up ? &record.upper_state : &record.lower_state;
  auto reached = [&](double y) {
    const int c = compare_with_tolerance(y, far, tol);
    return up ? c >= 0 : c <= 0;
  };
  auto inside = [&](double y) {
    const int a = compare_with_tolerance(y, scan.y, tol);
    const int b = compare_with_tolerance(y, far, tol);
    return up ? (a > 0 && b < 0) : (a < 0 && b > 0);
  };
  if (reached(chain.points[i].y)) {
    widen(piece_x_at(chain, i, j, forward, far, tol), lo, hi, tol);
    *state = 1;
    return;
  }
  for (int32_t steps = 0; steps < n && inside(chain.points[i].y); steps++) {
    widen(chain.points[i].x, lo, hi, tol);
    *state = 2;
    j = i;
    i = forward ? (i + 1) % n : (i + n - 1) % n;
  }
  if (reached(chain.points[i].y)) {
    widen(piece_x_at(chain, i, j, forward, far, tol), lo, hi, tol);
    *state = 1;
  } else {
    widen(piece_x_at(chain, i, j, forward, scan.y, tol), lo, hi, tol);
  }
}

size_t new_record(std::vector<t_raster_crossing>& records, double x) {
  t_raster_crossing record;
  record.x = x;
  record.lower_min = record.lower_max = record.upper_min = record.upper_max = x;
  records.push_back(record);
  return records.size() - 1;
}

void collect_crossings(const t_chain& chain, const t_scan& scan,
                       std::vector<t_raster_crossing>& records) {
  const int32_t n = static_cast<int32_t>(chain.points.size());
  if (n < 2) return;
  const double tol = scan.tolerance;
  const std::vector<t_point>& pt = chain.points;
  for (int32_t c = 0; c < n; c++) {
    const int32_t p = c == 0 ? n - 1 : c - 1;
    if (equal_with_tolerance(pt[p].y, pt[c].y, tol)) continue;  // horizontal
    if (equal_with_tolerance(pt[p].y, scan.y, tol)) continue;   // handled at p
    if (equal_with_tolerance(pt[c].y, scan.y, tol)) {
      int32_t last = c;  // the last of the points from c on that stay on the line
      for (int32_t steps = 0; steps < n && equal_with_tolerance(pt[(last + 1) % n].y, pt[c].y, tol);
           steps++) {
        last = (last + 1) % n;
      }
      const int32_t k = (last + 1) % n;
      const bool from_below = compare_with_tolerance(pt[p].y, pt[c].y, tol) < 0;
      const bool leaves_up = compare_with_tolerance(pt[c].y, pt[k].y, tol) < 0;
      const bool apart = !equal_with_tolerance(pt[c].x, pt[last].x, tol);
      if (from_below && leaves_up) {
        const size_t a = new_record(records, pt[last].x);
        walk(chain, scan, records[a], true, true, k, last);
        const size_t b = apart ? new_record(records, pt[c].x) : a;
        walk(chain, scan, records[b], false, false, p, c);
      } else if (from_below) {
        const size_t a = new_record(records, pt[c].x);
        walk(chain, scan, records[a], false, false, p, c);
        const size_t b = new_record(records, pt[last].x);
        walk(chain, scan, records[b], false, true, k, last);
      } else if (!leaves_up) {
        const size_t a = new_record(records, pt[c].x);
        walk(chain, scan, records[a], true, false, p, c);
        const size_t b = apart ? new_record(records, pt[last].x) : a;
        walk(chain, scan, records[b], false, true, k, last);
      } else {
        const size_t a = new_record(records, pt[c].x);
        walk(chain, scan, records[a], true, false, p, c);
        const size_t b = new_record(records, pt[last].x);
        walk(chain, scan, records[b], true, true, k, last);
      }
      continue;
    }
    const int below_p = compare_with_tolerance(pt[p].y, scan.y, tol);
    const int below_c = compare_with_tolerance(pt[c].y, scan.y, tol);
    if (below_p * below_c >= 0) continue;
    const size_t r = new_record(records, piece_x_at(chain, c, p, true, scan.y, tol));
    if (pt[c].y <= pt[p].y) {
      walk(chain, scan, records[r], false, true, c, p);
      walk(chain, scan, records[r], true, false, p, c);
    } else {
      walk(chain, scan, records[r], true, true, c, p);
      walk(chain, scan, records[r], false, false, p, c);
    }
  }
}

// Ascending by x, then by the upper and the lower range, equal within the tolerance
// deferring to the next key.
bool comes_before(const t_raster_crossing& a, const t_raster_crossing& b, double tol) {
  const double ka[5] = {a.x, a.upper_min, a.upper_max, a.lower_min, a.lower_max};
  const double kb[5] = {b.x, b.upper_min, b.upper_max, b.lower_min, b.lower_max};
  for (int k = 0; k < 5; k++) {
    const int c = compare_with_tolerance(ka[k], kb[k], tol);
    if (c != 0) return c < 0;
  }
  return false;
}

void order_crossings(std::vector<t_raster_crossing>& records, double tol) {
  size_t k = 0;
  while (k + 1 < records.size()) {
    if (comes_before(records[k + 1], records[k], tol)) {
      std::swap(records[k], records[k + 1]);
      if (k > 0) k--;
    } else {
      k++;
    }
  }
}

struct t_span {
  int32_t start;
  int32_t end;
};

int32_t to_raster(double v, double scale) {
  const double r = std::floor(v * scale + 0.5);
  if (!(r > INT32_MIN)) return INT32_MIN;
  if (!(r < INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(r);
}

// The intervals of one side of a line. upper picks the side.
void line_intervals(const std::vector<t_raster_crossing>& records, bool upper, uint8_t mode,
                    double scale, int32_t raster_width, double sheet_width, t_interval_list& out) {
  struct t_range {
    double lo;
    double hi;
  };
  std::vector<t_range> flagged;
  for (const t_raster_crossing& r : records) {
    if (upper ? r.upper_state != 0 : r.lower_state != 0) {
      flagged.push_back(upper ? t_range{r.upper_min, r.upper_max}
                              : t_range{r.lower_min, r.lower_max});
    }
  }
  if (flagged.empty()) return;
  std::vector<t_span> spans;
  size_t k = 0;
  if (mode == kRasterSheetMode) {
    spans.push_back({0, to_raster(flagged[0].hi, scale)});
    k = 1;
  }
  // Each pair covers both records' ranges: the contour followed from either end of a
  // pair may reach past the other.
  for (; k + 1 < flagged.size(); k += 2) {
    const double lo = std::min(flagged[k].lo, flagged[k + 1].lo);
    const double hi = std::max(flagged[k].hi, flagged[k + 1].hi);
    spans.push_back({to_raster(lo, scale), to_raster(hi, scale)});
  }
  if (mode == kRasterSheetMode) {
    // Everything right of the last record is outside the sheet.
    double lo = 0;
    if (k < flagged.size()) {
      lo = flagged[k].lo;
    } else {
      const t_raster_crossing& last = records.back();
      lo = upper ? last.upper_min : last.lower_min;
    }
    spans.push_back({to_raster(lo, scale), to_raster(sheet_width, scale)});
  } else if (k < flagged.size()) {
    // A lone record (self-touching input or a tolerance accident): covering up to the
    // right edge keeps the cover whole.
    spans.push_back({to_raster(flagged[k].lo, scale), raster_width});
  }
  std::sort(spans.begin(), spans.end(),
            [](const t_span& a, const t_span& b) { return a.start < b.start; });
  for (const t_span& s : spans) {
    out.append(std::min(s.start, s.end), std::max(s.start, s.end));
  }
}

struct t_extent {
  double min_x = 0;
  double min_y = 0;
  double max_x = 0;
  double max_y = 0;
};

// The box of the contour as it is now, arcs included, whatever its cached box says.
t_extent polygon_extent(const t_polygon& polygon) {
  t_extent e;
  if (polygon.count <= 0) return e;
  e.min_x = e.max_x = polygon.vertices[0].x;
  e.min_y = e.max_y = polygon.vertices[0].y;
  for (int32_t i = 0; i < polygon.count; i++) {
    const t_vertex& v = polygon.vertices[i];
    e.min_x = std::min(e.min_x, v.x);
    e.max_x = std::max(e.max_x, v.x);
    e.min_y = std::min(e.min_y, v.y);
    e.max_y = std::max(e.max_y, v.y);
    if (!polygon.arcs[i].is_arc) continue;
    double x0, y0, x1, y1;
    polygon.arcs[i].bounding_box(v.point(), polygon.vertices[(i + 1) % polygon.count].point(), &x0,
                                 &y0, &x1, &y1);
    e.min_x = std::min(e.min_x, x0);
    e.max_x = std::max(e.max_x, x1);
    e.min_y = std::min(e.min_y, y0);
    e.max_y = std::max(e.max_y, y1);
  }
  return e;
}

int32_t row_of_height(double h, double step, double tolerance) {
  const double q = h / step;
  int32_t row = static_cast<int32_t>(std::trunc(q));
  if (row > 0 && equal_with_tolerance(q, std::trunc(q), tolerance)) row--;
  return row;
}

// The outline's chain first, then the chain of every hole the mode scans (a part scans
// only the holes it may fill); degenerate hole chains are left out.
std::vector<t_chain> shape_chains(const t_polygon* polygon, const t_circle* circle, bool is_circle,
                                  const t_hole* holes, int32_t hole_count, double tolerance,
                                  uint8_t mode) {
  std::vector<t_chain> chains(1);
  if (is_circle) {
    chain_of_circle(*circle, chains[0]);
  } else {
    chain_of_polygon(*polygon, tolerance, chains[0]);
  }
  for (int32_t h = 0; holes && h < hole_count; h++) {
    if (mode == kRasterPartMode && !holes[h]._AllowFillHole) continue;
    t_chain chain;
    if (holes[h].shape.polygon) {
      chain_of_polygon(*holes[h].shape.polygon, tolerance, chain);
    } else if (holes[h].shape.circle) {
      chain_of_circle(*holes[h].shape.circle, chain);
    }
    if (chain.points.size() >= 2) chains.push_back(std::move(chain));
  }
  return chains;
}

// The nodes of the shape in raster units: a circle's four extreme points, or every
// vertex of the polygon.
void place_nodes(const t_polygon* polygon, const t_circle* circle, bool is_circle, double base,
                 double step, double tolerance, double scale, t_raster_node* nodes) {
  if (is_circle) {
    const double r = circle->radius;
    const int32_t m = row_of_height(r, step, tolerance);
    const int32_t t = row_of_height(2 * r, step, tolerance);
    nodes[0] = {0, to_raster(r, scale)};
    nodes[1] = {m, 0};
    nodes[2] = {m, to_raster(2 * r, scale)};
    nodes[3] = {t, to_raster(r, scale)};
  } else {
    for (int32_t k = 0; k < polygon->count; k++) {
      const t_vertex& v = polygon->vertices[k];
      nodes[k] = {row_of_height(v.y - base, step, tolerance), to_raster(v.x, scale)};
    }
  }
}

// Fills bands 0 .. num_rows of rows from the chains: each band holds what its upper scan
// line crosses, joined with what the lower line of the band above crosses.
void scan_bands(const std::vector<t_chain>& chains, double base, double step, double tolerance,
                uint8_t mode, double scale, int32_t length, double sheet_width, int32_t num_rows,
                t_interval_list* rows) {
  std::vector<t_interval_list> lower(num_rows + 1);
  std::vector<t_raster_crossing> records;
  size_t reserve = 0;
  for (const t_chain& c : chains) reserve += 3 * c.points.size();
  records.reserve(reserve);
  for (int32_t t = 0; t <= num_rows; t++) {
    const t_scan scan{base + t * step, base + (t + 1) * step, base + (t - 1) * step, tolerance};
    records.clear();
    for (const t_chain& c : chains) collect_crossings(c, scan, records);
    if (records.empty()) continue;
    order_crossings(records, tolerance);
    line_intervals(records, true, mode, scale, length, sheet_width, rows[t]);
    line_intervals(records, false, mode, scale, length, sheet_width, lower[t]);
    rows[t].normalize();
    lower[t].normalize();
  }
  for (int32_t i = 0; i < num_rows; i++) rows[i].merge_shifted(lower[i + 1], 0);
}

}  // namespace

bool t_raster_shape::rasterize(const t_polygon* polygon, const t_circle* circle, bool is_circle,
                               const t_hole* holes, int32_t hole_count, double step_,
                               double tolerance, double scale_, uint8_t mode, double max_width) {
  clear();
  scale = scale_;
  step = step_;
  height = 0;
  unplaceable = 0;
  max_x = 0;
  LowerBoundX = LowerBoundY = -1;
  if (is_circle ? !circle : (!polygon || polygon->count < 3)) {
    make_unplaceable();
    return false;
  }
  double width = 0, base = 0, left = 0;
  t_extent extent;
  if (is_circle) {
    extent.min_x = circle->center.x - circle->radius;
    extent.max_x = circle->center.x + circle->radius;
    extent.min_y = circle->center.y - circle->radius;
    extent.max_y = circle->center.y + circle->radius;
    // A normalised circle has its box minimum at the origin: both extents are the
    // diameter.
    width = extent.max_x;
    height = extent.max_y;
    base = extent.min_y;
  } else {
    extent = polygon_extent(*polygon);
    width = extent.max_x - extent.min_x;
    height = extent.max_y - extent.min_y;
    base = extent.min_y;
    left = extent.min_x;
  }
  (void)left;
  const double bands = height / step;
  const double span = width * scale;
  const bool too_wide = max_width > 0 && compare_with_tolerance(width, max_width, tolerance) > 0;
  if (!std::isfinite(bands) || !std::isfinite(span) || !(step > 0) || !(scale > 0) ||
      !(height >= 0) || !(width >= 0) || span >= static_cast<double>(INT32_MAX) ||
      bands + 1 > kMaxRasterBands || too_wide) {
    make_unplaceable();
    height = std::isfinite(height) ? height : 0;
    return false;
  }
  L = static_cast<int32_t>(std::trunc(span));
  const double w = std::floor(height * scale + 0.5);
  W = w < static_cast<double>(INT32_MAX) ? static_cast<int32_t>(w) : INT32_MAX;
  num_rows = static_cast<int32_t>(std::trunc(bands));
  if (!equal_with_tolerance(bands, std::trunc(bands), tolerance)) num_rows++;
  // A shape without height still gets its one band.
  if (num_rows < 1) num_rows = 1;

  const int32_t nodes = is_circle ? 4 : polygon->count;
  const int32_t bands_made = num_rows;
  allocate(bands_made + 1, nodes);
  num_rows = bands_made;
  step = step_;
  place_nodes(polygon, circle, is_circle, base, step, tolerance, scale, polygon_nodes);
  const std::vector<t_chain> chains =
      shape_chains(polygon, circle, is_circle, holes, hole_count, tolerance, mode);
  const double sheet_width = is_circle ? 2 * circle->radius : width;
  scan_bands(chains, base, step, tolerance, mode, scale, L, sheet_width, num_rows, rows);
  return true;
}
