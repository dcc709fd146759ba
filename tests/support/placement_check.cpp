/*
 * Flattens every contour into a polygon ring whose segments carry a slack bound, then tests the
 * layout with exact segment and point tests. check_layout flattens the sheet (outline shrunk,
 * holes grown) and each piece (outline grown, holes shrunk) once, then for each piece runs
 * check_on_sheet and check_pair against every later piece. Overlap is found two ways: outline
 * segments crossing deeper than tolerance plus slack, and probe points just inside one outline
 * lying in the other's material, which catches coincident or nested outlines that never cross.
 * Faults are appended as text lines; each sheet or pair check stops at its first fault.
 */
#include "tests/support/placement_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct t_pt {
  double x, y;
};

// Axis-aligned bounds; the defaults are inverted so the first add sets every side, and an empty
// box meets no box.
struct t_box {
  double min_x = std::numeric_limits<double>::max();
  double min_y = std::numeric_limits<double>::max();
  double max_x = -std::numeric_limits<double>::max();
  double max_y = -std::numeric_limits<double>::max();

  void add(const t_pt& p) {
    min_x = std::min(min_x, p.x);
    min_y = std::min(min_y, p.y);
    max_x = std::max(max_x, p.x);
    max_y = std::max(max_y, p.y);
  }
  // Inclusive overlap with both boxes widened by margin: boxes that only touch, or lie within
  // margin of each other, meet.
  bool meets(const t_box& other, double margin) const {
    return min_x <= other.max_x + margin && other.min_x <= max_x + margin &&
           min_y <= other.max_y + margin && other.min_y <= max_y + margin;
  }
};

// A flattened contour. Segment i runs from point i to point i + 1 (cyclically); its
// slack is how far the true contour may lie from it, so that tests never blame the
// flattening for an overlap. Points made by the flattening are not on the true contour.
struct t_ring {
  std::vector<t_pt> points;
  std::vector<double> slack;
  std::vector<bool> on_contour;
  bool counter_clockwise = true;
  t_box box;

  size_t size() const { return points.size(); }
  // Wraps the index, so at(i + 1) on the last point closes the ring; the ring must not be empty.
  const t_pt& at(size_t i) const { return points[i % points.size()]; }
};

// Counter-clockwise arcs get a sweep in (0, 2π], clockwise ones in [-2π, 0), so equal start and
// end angles give a full turn; a counter-clockwise arc from angle π/2 to 0 sweeps 3π/2, not -π/2.
double arc_sweep(const t_check_vertex& from, const t_pt& to) {
  const double a0 = std::atan2(from.y - from.cy, from.x - from.cx);
  const double a1 = std::atan2(to.y - from.cy, to.x - from.cx);
  double sweep = a1 - a0;
  if (from.direction == 0) {
    while (sweep <= 0) sweep += 2 * kPi;
  } else {
    while (sweep >= 0) sweep -= 2 * kPi;
  }
  return sweep;
}

// Shoelace sum of x dy - y dx; an arc edge adds its exact integral r² sweep + cx Δy - cy Δx
// instead of its chord, which for the test's 20 x 10 plate topped by a half-disc of radius 10
// gives 200 + 50π.
double polygon_area(const std::vector<t_check_vertex>& vertices) {
  double twice = 0;
  const size_t n = vertices.size();
  for (size_t k = 0; k < n; k++) {
    const t_check_vertex& a = vertices[k];
    const t_check_vertex& b = vertices[(k + 1) % n];
    if (a.is_arc) {
      const double r = std::hypot(a.x - a.cx, a.y - a.cy);
      const double sweep = arc_sweep(a, {b.x, b.y});
      twice += r * r * sweep + a.cx * (b.y - a.y) - a.cy * (b.x - a.x);
    } else {
      twice += a.x * b.y - b.x * a.y;
    }
  }
  return twice / 2;
}

void add_point(t_ring& ring, const t_pt& p, double slack, bool on_contour) {
  ring.points.push_back(p);
  ring.slack.push_back(slack);
  ring.on_contour.push_back(on_contour);
  ring.box.add(p);
}

// grow: the flattened ring encloses the true contour's inside; otherwise the true inside
// encloses the ring.
t_ring flatten(const t_check_contour& contour, bool grow, int segments_per_turn) {
  t_ring ring;
  // At least 8 segments per turn, whatever the option says.
  const double step = 2 * kPi / std::max(segments_per_turn, 8);
  if (contour.is_circle) {
    const int n = std::max(segments_per_turn, 8);
    // r(1/cos(step/2) - 1) is how far a circumscribed polygon's corners lie from the circle, which
    // also bounds an inscribed polygon's chord gap; with 64 segments and r = 10 it is about 0.012.
    const double slack = contour.r * (1 / std::cos(step / 2) - 1);
    // Growing puts the points on radius r / cos(step/2), so every chord is tangent to the circle
    // and the polygon encloses it; otherwise the points lie on the circle and the chords cut
    // inside.
    const double radius = grow ? contour.r / std::cos(step / 2) : contour.r;
    for (int i = 0; i < n; i++) {
      // Points at half-step angles, running counter-clockwise as the ring's default orientation
      // says.
      const double a = (i + 0.5) * step;
      add_point(ring, {contour.cx + radius * std::cos(a), contour.cy + radius * std::sin(a)}, slack,
                false);
    }
    return ring;
  }
  // The exact signed area decides the orientation, and with it which side of each arc is the
  // inside.
  ring.counter_clockwise = polygon_area(contour.vertices) >= 0;
  const size_t n = contour.vertices.size();
  for (size_t k = 0; k < n; k++) {
    const t_check_vertex& v = contour.vertices[k];
    const t_check_vertex& next = contour.vertices[(k + 1) % n];
    if (!v.is_arc) {
      // A straight edge's start vertex is exact and its segment is the true edge, so it has no
      // slack.
      add_point(ring, {v.x, v.y}, 0, true);
      continue;
    }
    const double r = std::hypot(v.x - v.cx, v.y - v.cy);
    const double sweep = arc_sweep(v, {next.x, next.y});
    // Each arc is cut into pieces no wider than step, at least one: an arc of 0.3π with 64
    // segments per turn gives ceil(9.6) = 10 pieces.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
    const double delta = sweep / pieces;
    const double slack = r * (1 / std::cos(std::fabs(delta) / 2) - 1);
    // The centre lies on the inside of the contour when the arc turns the way the contour
    // runs: the arc bulges outward there.
    const bool bulges = ring.counter_clockwise == (v.direction == 0);
    // Tangent corners are needed where chords would err the wrong way: a bulging arc when growing,
    // since its chords cut into the inside, and an inward-curving arc when shrinking, since its
    // chords lie outside; otherwise chords between points on the arc already err the wanted way.
    const bool tangents = grow == bulges;
    const double a0 = std::atan2(v.y - v.cy, v.x - v.cx);
    // The start vertex is exact, but the segment leaving it follows the arc, so it carries the
    // arc's slack.
    add_point(ring, {v.x, v.y}, slack, true);
    if (tangents) {
      // Corners of the circumscribed polygon sit at the mid-angles on radius r / cos(delta/2); the
      // start vertex lies on the first tangent and the next contour vertex, added on the next loop
      // turn, on the last.
      const double radius = r / std::cos(delta / 2);
      for (int i = 0; i < pieces; i++) {
        const double a = a0 + (i + 0.5) * delta;
        add_point(ring, {v.cx + radius * std::cos(a), v.cy + radius * std::sin(a)}, slack, false);
      }
    } else {
      // Interior points on the arc itself; the arc's end is the next contour vertex.
      for (int i = 1; i < pieces; i++) {
        const double a = a0 + i * delta;
        add_point(ring, {v.cx + r * std::cos(a), v.cy + r * std::sin(a)}, slack, false);
      }
    }
  }
  return ring;
}

// Twice the signed area of the triangle o, a, b: positive when b lies left of the ray from o
// through a.
double cross(const t_pt& o, const t_pt& a, const t_pt& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double point_segment_distance(const t_pt& p, const t_pt& a, const t_pt& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // Projection parameter clamped to the segment; a zero-length segment measures from a.
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double segment_distance(const t_pt& a0, const t_pt& a1, const t_pt& b0, const t_pt& b1) {
  const double c1 = cross(a0, a1, b0), c2 = cross(a0, a1, b1);
  const double c3 = cross(b0, b1, a0), c4 = cross(b0, b1, a1);
  // Only a proper crossing, with strict sign changes on both segments, counts as 0 here; touching
  // or collinear segments fall through to the endpoint distances, which are 0 where they touch.
  if (((c1 > 0 && c2 < 0) || (c1 < 0 && c2 > 0)) && ((c3 > 0 && c4 < 0) || (c3 < 0 && c4 > 0))) {
    return 0;
  }
  return std::min({point_segment_distance(a0, b0, b1), point_segment_distance(a1, b0, b1),
                   point_segment_distance(b0, a0, a1), point_segment_distance(b1, a0, a1)});
}

// Signed distance of p from the line through a and b (left positive); 0 for a point line.
double line_distance(const t_pt& p, const t_pt& a, const t_pt& b) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  return length > 0 ? cross(a, b, p) / length : 0;
}

// The two segments cross each other deeper than the tolerance and both slacks on both
// sides: the true contours near them cross too.
bool segments_cross(const t_pt& a0, const t_pt& a1, double slack_a, const t_pt& b0, const t_pt& b1,
                    double slack_b, double tolerance) {
  // The tolerance and both slacks widen a band around each line, so touching, or a shallow
  // crossing that flattening alone could cause, is not reported.
  const double margin = tolerance + slack_a + slack_b;
  const double d1 = line_distance(b0, a0, a1), d2 = line_distance(b1, a0, a1);
  if (!((d1 > margin && d2 < -margin) || (d1 < -margin && d2 > margin))) return false;
  const double d3 = line_distance(a0, b0, b1), d4 = line_distance(a1, b0, b1);
  return (d3 > margin && d4 < -margin) || (d3 < -margin && d4 > margin);
}

t_box segment_box(const t_pt& a, const t_pt& b) {
  t_box box;
  box.add(a);
  box.add(b);
  return box;
}

bool rings_cross(const t_ring& a, const t_ring& b, double tolerance) {
  // Rings under two points have no segments and never cross; whole-ring boxes prune first, then
  // each segment's box.
  if (a.size() < 2 || b.size() < 2 || !a.box.meets(b.box, 0)) return false;
  for (size_t i = 0; i < a.size(); i++) {
    const t_box sa = segment_box(a.at(i), a.at(i + 1));
    if (!sa.meets(b.box, 0)) continue;
    for (size_t j = 0; j < b.size(); j++) {
      if (!sa.meets(segment_box(b.at(j), b.at(j + 1)), 0)) continue;
      if (segments_cross(a.at(i), a.at(i + 1), a.slack[i], b.at(j), b.at(j + 1), b.slack[j],
                         tolerance)) {
        return true;
      }
    }
  }
  return false;
}

// The rings come closer than gap, counting the slack in the rings' favour.
bool rings_closer_than(const t_ring& a, const t_ring& b, double gap) {
  if (a.size() < 2 || b.size() < 2) return false;
  double most_slack = 0;
  // The largest slack in b bounds every b segment's reach, so one box test against all of b can
  // skip segment i.
  for (double s : b.slack) most_slack = std::max(most_slack, s);
  for (size_t i = 0; i < a.size(); i++) {
    const t_box sa = segment_box(a.at(i), a.at(i + 1));
    if (!sa.meets(b.box, gap + a.slack[i] + most_slack)) continue;
    for (size_t j = 0; j < b.size(); j++) {
      const double reach = gap + a.slack[i] + b.slack[j];
      if (!sa.meets(segment_box(b.at(j), b.at(j + 1)), reach)) continue;
      // True distance is at most the measured one plus both slacks, so a report means the true
      // contours are surely closer than gap; callers pass gap less the tolerance, so an exactly
      // kept gap of 2 passes against 2 - 1e-6.
      if (segment_distance(a.at(i), a.at(i + 1), b.at(j), b.at(j + 1)) + a.slack[i] + b.slack[j] <
          gap) {
        return true;
      }
    }
  }
  return false;
}

// Even-odd ray cast toward +x; the half-open test counts a vertex on the ray once and guarantees
// b.y != a.y before the division, while callers add a clearance test for points near edges.
bool inside_ring(const t_ring& ring, const t_pt& p) {
  bool inside = false;
  const size_t n = ring.size();
  // j starts at the last point so the first edge closes the ring; an empty ring runs no edges.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const t_pt& a = ring.points[i];
    const t_pt& b = ring.points[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

// Distance from the ring, less the slack of the nearest segments.
double clearance(const t_ring& ring, const t_pt& p) {
  // An empty ring leaves the largest double; subtracting slack makes the result a lower bound on
  // the distance to the true contour.
  double best = std::numeric_limits<double>::max();
  for (size_t i = 0; i < ring.size(); i++) {
    best = std::min(best, point_segment_distance(p, ring.at(i), ring.at(i + 1)) - ring.slack[i]);
  }
  return best;
}

bool strictly_inside(const t_ring& ring, const t_pt& p, double tolerance) {
  // Rings under three points enclose nothing, so no point is strictly inside them.
  return ring.size() >= 3 && inside_ring(ring, p) && clearance(ring, p) > tolerance;
}

bool strictly_outside(const t_ring& ring, const t_pt& p, double tolerance) {
  // Rings under three points have no inside, so every point is strictly outside them.
  return ring.size() < 3 || (!inside_ring(ring, p) && clearance(ring, p) > tolerance);
}

// Points of the contour itself and, for every segment, a point just inside it: enough for
// one ring lying on another, or inside it, to show.
std::vector<t_pt> probes(const t_ring& ring, double depth) {
  std::vector<t_pt> out;
  for (size_t i = 0; i < ring.size(); i++) {
    // Only exact contour vertices serve as probes themselves; points made by flattening may lie
    // off the true contour.
    if (ring.on_contour[i]) out.push_back(ring.points[i]);
    const t_pt& a = ring.at(i);
    const t_pt& b = ring.at(i + 1);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length <= 0) continue;
    // The inside lies to the left of a counter-clockwise ring.
    const double side = ring.counter_clockwise ? 1 : -1;
    // Each probe sits depth plus the segment's slack inward from the midpoint, so it clears the
    // true contour near that segment by at least depth; with tolerance 1e-6 the edge (0, 0) to
    // (10, 0) of a counter-clockwise ring without slack gets the probe (5, 4e-6).
    const double inward = depth + ring.slack[i];
    out.push_back({(a.x + b.x) / 2 - side * (b.y - a.y) / length * inward,
                   (a.y + b.y) / 2 + side * (b.x - a.x) / length * inward});
  }
  return out;
}

// A piece's grown outline and shrunk holes, one fillable flag per hole, and the outline's probes
// computed once for all pairs.
struct t_flat_region {
  t_ring outline;
  std::vector<t_ring> holes;
  std::vector<bool> fillable;
  std::vector<t_pt> outline_probes;
};

// Clearly inside the outline and clearly outside every hole; a hole ring under three points
// excludes nothing.
bool strictly_in_material(const t_flat_region& region, const t_pt& p, double tolerance) {
  if (!strictly_inside(region.outline, p, tolerance)) return false;
  for (const t_ring& hole : region.holes) {
    if (!strictly_outside(hole, p, tolerance)) return false;
  }
  return true;
}

t_flat_region flatten_piece(const t_check_region& piece, const t_check_options& options) {
  t_flat_region flat;
  flat.outline = flatten(piece.outline, true, options.segments_per_turn);
  for (size_t h = 0; h < piece.holes.size(); h++) {
    flat.holes.push_back(flatten(piece.holes[h], false, options.segments_per_turn));
    // A hole without a flag counts as closed.
    flat.fillable.push_back(h < piece.hole_fillable.size() && piece.hole_fillable[h]);
  }
  // Four tolerances of depth keep probes well past the one tolerance the strict tests demand.
  flat.outline_probes = probes(flat.outline, 4 * options.tolerance);
  return flat;
}

// snprintf cuts off text longer than the 160-character buffer.
std::string describe(const char* text, size_t a, size_t b) {
  char line[160];
  std::snprintf(line, sizeof line, text, a, b);
  return line;
}

std::string describe(const char* text, size_t a) {
  char line[160];
  std::snprintf(line, sizeof line, text, a);
  return line;
}

// The hole of `outer` that holds `inner`, or -1.
int holding_hole(const t_flat_region& outer, const t_flat_region& inner) {
  // Only the first outline probe is tested and the first hole holding it wins; a piece with no
  // probes is in no hole.
  if (inner.outline_probes.empty()) return -1;
  for (size_t h = 0; h < outer.holes.size(); h++) {
    if (outer.holes[h].size() >= 3 && inside_ring(outer.holes[h], inner.outline_probes[0])) {
      return static_cast<int>(h);
    }
  }
  return -1;
}

// Faults of piece b against piece a, one way round.
void check_one_way(const t_flat_region& a, const t_flat_region& b, size_t ia, size_t ib,
                   const t_check_options& options, std::vector<std::string>& faults) {
  // Any probe of b clearly in a's material is an overlap, including b lying exactly on a or wholly
  // inside it, where no segments cross.
  for (const t_pt& p : b.outline_probes) {
    if (strictly_in_material(a, p, options.tolerance)) {
      faults.push_back(describe("pieces %zu and %zu overlap", ia, ib));
      return;
    }
  }
  for (size_t h = 0; h < a.holes.size(); h++) {
    // Crossing a hole ring is a fault even for a fillable hole, since b then straddles the hole's
    // edge.
    if (rings_cross(a.holes[h], b.outline, options.tolerance)) {
      faults.push_back(describe("piece %zu crosses a hole of piece %zu", ib, ia));
      return;
    }
    // A fillable hole may hold b; a closed one may hold none of b's probes.
    if (a.fillable[h]) continue;
    for (const t_pt& p : b.outline_probes) {
      if (strictly_inside(a.holes[h], p, options.tolerance)) {
        faults.push_back(describe("piece %zu lies in a closed hole of piece %zu", ib, ia));
        return;
      }
    }
  }
}

void check_pair(const t_flat_region& a, const t_flat_region& b, size_t ia, size_t ib,
                const t_check_options& options, std::vector<std::string>& faults) {
  // Outlines whose boxes stay farther apart than the largest gap plus tolerance can have no fault,
  // so the pair is skipped.
  const double reach = std::max(options.piece_gap, options.hole_gap) + options.tolerance;
  if (!a.outline.box.meets(b.outline.box, reach)) return;
  if (rings_cross(a.outline, b.outline, options.tolerance)) {
    faults.push_back(describe("pieces %zu and %zu overlap", ia, ib));
    return;
  }
  // The second direction runs only if the first found nothing, and any fault here ends the pair
  // before the gap checks.
  const size_t before = faults.size();
  check_one_way(a, b, ia, ib, options, faults);
  if (faults.size() == before) check_one_way(b, a, ib, ia, options, faults);
  if (faults.size() != before) return;
  const int b_in_a = holding_hole(a, b);
  // Nesting is looked for in a's holes first, then in b's; at most one hole is used.
  const int a_in_b = b_in_a < 0 ? holding_hole(b, a) : -1;
  // A nested piece is held to hole_gap against its hole only; piece_gap applies only to pieces not
  // nested.
  if (b_in_a >= 0 || a_in_b >= 0) {
    const t_ring& hole = b_in_a >= 0 ? a.holes[b_in_a] : b.holes[a_in_b];
    const t_ring& inner = b_in_a >= 0 ? b.outline : a.outline;
    // A zero gap skips the test; the tolerance is subtracted so that a gap kept exactly passes.
    if (options.hole_gap > 0 &&
        rings_closer_than(inner, hole, options.hole_gap - options.tolerance)) {
      faults.push_back(describe("pieces %zu and %zu: too close to the hole's edge", ia, ib));
    }
  } else if (options.piece_gap > 0 &&
             rings_closer_than(a.outline, b.outline, options.piece_gap - options.tolerance)) {
    faults.push_back(describe("pieces %zu and %zu keep too small a gap", ia, ib));
  }
}

void check_on_sheet(const t_ring& sheet, const std::vector<t_ring>& sheet_holes,
                    const t_flat_region& piece, size_t index, const t_check_options& options,
                    std::vector<std::string>& faults) {
  const double tolerance = options.tolerance;
  // The piece reaches outside if its outline crosses the shrunk sheet outline or any of its probes
  // lies clearly outside it.
  bool outside = rings_cross(sheet, piece.outline, tolerance);
  for (const t_pt& p : piece.outline_probes)
    outside = outside || strictly_outside(sheet, p, tolerance);
  if (outside) {
    faults.push_back(describe("piece %zu reaches outside the sheet", index));
    return;
  }
  for (const t_ring& hole : sheet_holes) {
    bool in_hole = rings_cross(hole, piece.outline, tolerance);
    for (const t_pt& p : piece.outline_probes)
      in_hole = in_hole || strictly_inside(hole, p, tolerance);
    // The hole's own probes lying in the piece's material catch a piece covering the hole
    // entirely, where no outline crosses and no piece probe falls in the hole.
    for (const t_pt& p : probes(hole, 4 * tolerance)) {
      in_hole = in_hole || strictly_in_material(piece, p, tolerance);
    }
    if (in_hole) {
      faults.push_back(describe("piece %zu covers a hole of the sheet", index));
      return;
    }
    // Each hole's gap is checked before the next hole; the first fault ends this piece's sheet
    // check.
    if (options.sheet_gap > 0 &&
        rings_closer_than(piece.outline, hole, options.sheet_gap - tolerance)) {
      faults.push_back(describe("piece %zu is too close to a hole of the sheet", index));
      return;
    }
  }
  // sheet_gap serves for the sheet's outline as well as its holes.
  if (options.sheet_gap > 0 &&
      rings_closer_than(piece.outline, sheet, options.sheet_gap - tolerance)) {
    faults.push_back(describe("piece %zu is too close to the sheet's edge", index));
  }
}

}  // namespace

double check_contour_area(const t_check_contour& contour) {
  // A circle carries no direction, so its area is always positive.
  if (contour.is_circle) return kPi * contour.r * contour.r;
  return polygon_area(contour.vertices);
}

std::vector<std::string> check_layout(const t_check_region& sheet,
                                      const std::vector<t_check_region>& pieces,
                                      const t_check_options& options) {
  std::vector<std::string> faults;
  // The sheet's outline shrinks and its holes grow, so flattening only takes usable area away.
  const t_ring sheet_outline = flatten(sheet.outline, false, options.segments_per_turn);
  std::vector<t_ring> sheet_holes;
  for (const t_check_contour& hole : sheet.holes) {
    sheet_holes.push_back(flatten(hole, true, options.segments_per_turn));
  }
  std::vector<t_flat_region> flat;
  flat.reserve(pieces.size());
  for (const t_check_region& piece : pieces) flat.push_back(flatten_piece(piece, options));
  // Each piece meets the sheet, then every later piece, so each unordered pair is checked once and
  // faults are grouped by the lower index.
  for (size_t i = 0; i < flat.size(); i++) {
    check_on_sheet(sheet_outline, sheet_holes, flat[i], i, options, faults);
    for (size_t j = i + 1; j < flat.size(); j++)
      check_pair(flat[i], flat[j], i, j, options, faults);
  }
  return faults;
}
