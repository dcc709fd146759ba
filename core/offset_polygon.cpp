#include "core/offset_polygon.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/tolerance.h"

namespace {

// End point of a join arc until the loop that builds the raw offset closes it.
const double kUnset = 1e200;

// --- the record ------------------------------------------------------------------------

void zero_corners(t_offset_polygon* p) {
  p->inflated_min.set(0, 0);
  p->inflated_max.set(0, 0);
}

}  // namespace

t_offset_polygon::t_offset_polygon() {}

t_offset_polygon::t_offset_polygon(const t_polygon& polygon) : t_polygon(polygon) {}

t_offset_polygon::t_offset_polygon(const t_offset_polygon& other)
    : t_polygon(other), inflated_min(other.inflated_min), inflated_max(other.inflated_max) {}

t_offset_polygon& t_offset_polygon::operator=(const t_offset_polygon& other) {
  if (this == &other) return *this;
  t_polygon::operator=(other);
  inflated_min = other.inflated_min;
  inflated_max = other.inflated_max;
  return *this;
}

t_offset_polygon::~t_offset_polygon() {}

void t_offset_polygon::clear() {
  resize(0);
  zero_corners(this);
}

void t_offset_polygon::assign_polygon(const t_polygon& polygon) {
  t_polygon::operator=(polygon);
  zero_corners(this);
}

void t_offset_polygon::copy_inflated_box(const t_offset_polygon& other) {
  const t_point low = other.inflated_min;
  const t_point high = other.inflated_max;
  resize(0);
  area = 0;
  perimeter = 0;
  box.reset();
  inflated_min = low;
  inflated_max = high;
}

void t_offset_polygon::print_debug(FILE* file) const {
  write_text(file);
  std::fprintf(file,
               "inflated_min_x=%lf\ninflated_min_y=%lf\ninflated_max_x=%lf\ninflated_max_y=%lf\n",
               inflated_min.x, inflated_min.y, inflated_max.x, inflated_max.y);
}

std::string offset_debug_folder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) folder = "/tmp";
  return (folder / "tarnwell-offset").string();
}

namespace {

// --- stage files -----------------------------------------------------------------------

class t_stage_files {
 public:
  explicit t_stage_files(bool enabled) : m_enabled(enabled) {
    if (!m_enabled) return;
    m_folder = offset_debug_folder();
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
  }
  // A stage that cannot be written is skipped: the files only help debugging.
  void save(const t_polygon& polygon, const char* name) const {
    if (!m_enabled) return;
    polygon.save_xml_file((std::filesystem::path(m_folder) / name).string().c_str());
  }

 private:
  bool m_enabled;
  std::string m_folder;
};

// --- raw offset ------------------------------------------------------------------------

// Offset of arc edge i of q into slot 2i of raw: radius grown (or shrunk) by amount, and
// turned through the centre when the radius would become negative.
void offset_arc_piece(const t_arc& source, double amount, double precision, t_arc* piece,
                      t_vertex* from, t_vertex* to) {
  *piece = source;
  double r = source.direction ? source.radius - amount : source.radius + amount;
  if (compare_with_tolerance(r, 0, precision) < 0) {
    r = std::fabs(r);
    piece->start_angle += 180;
    if (piece->start_angle > 360) piece->start_angle -= 360;
    piece->end_angle += 180;
    if (piece->end_angle > 360) piece->end_angle -= 360;
  }
  piece->radius = r;
  const double s = degrees_to_radians(piece->start_angle);
  const double e = degrees_to_radians(piece->end_angle);
  piece->start_point.set(source.center.x + r * std::cos(s), source.center.y + r * std::sin(s));
  piece->end_point.set(source.center.x + r * std::cos(e), source.center.y + r * std::sin(e));
  *from = t_vertex(piece->start_point);
  *to = t_vertex(piece->end_point);
}

// Shifts straight edge a -> b by amount to its right (amount > 0) or left (amount < 0).
void offset_straight_piece(const t_vertex& a, const t_vertex& b, double amount, double precision,
                           t_vertex* from, t_vertex* to) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double theta = std::atan2(dy, dx);
  double phi = theta - k_pi / 2;
  if (phi < 0) phi += 2 * k_pi;
  const double length = safe_sqrt(dx * dx + dy * dy, precision);
  *from = t_vertex(a.x + amount * std::cos(phi), a.y + amount * std::sin(phi), 0);
  *to = t_vertex(from->x + length * std::cos(theta), from->y + length * std::sin(theta), 0);
}

// A join around vertex v from point start; its end is set once the next piece exists.
t_arc open_join(const t_vertex& v, const t_vertex& start, double radius, int direction) {
  t_arc join;
  join.is_arc = 1;
  join.direction = static_cast<uint8_t>(direction);
  join.radius = radius;
  join.center = v.point();
  join.start_point = start.point();
  join.end_point.set(kUnset, 0);
  return join;
}

void close_joins(t_polygon* raw, double precision) {
  for (int k = 0; k < raw->count; ++k) {
    t_arc& a = raw->arcs[k];
    if (!a.is_arc || !equal_with_tolerance(a.end_point.x, kUnset, precision)) continue;
    a.end_point = raw->vertices[(k + 1) % raw->count].point();
    a.update_angles(precision);
  }
}

// Direction, in degrees, in which the outline leaves vertex i along edge i.
double leaving_direction(const t_polygon& q, int i) {
  const t_arc& a = q.arcs[i];
  if (a.is_arc) return a.direction ? a.start_angle - 90 : a.start_angle + 90;
  const t_vertex& p = q.vertices[i];
  const t_vertex& n = q.vertices[(i + 1) % q.count];
  return radians_to_degrees(std::atan2(n.y - p.y, n.x - p.x));
}

// Direction, in degrees, from vertex j back along the edge i that arrives there.
double arriving_back_direction(const t_polygon& q, int i) {
  const t_arc& a = q.arcs[i];
  const int j = (i + 1) % q.count;
  if (a.is_arc) return a.direction ? a.end_angle + 90 : a.end_angle - 90;
  const t_vertex& p = q.vertices[i];
  const t_vertex& v = q.vertices[j];
  return radians_to_degrees(std::atan2(p.y - v.y, p.x - v.x));
}

double in_full_turn(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360;
  return a;
}

// Interior angle at vertex j of a counter-clockwise outline: the clockwise sweep from the
// way back along the arriving edge to the way out along the leaving edge.
double interior_angle(const t_polygon& q, int i, int j, double precision) {
  const double back = in_full_turn(arriving_back_direction(q, i));
  const double out = in_full_turn(leaving_direction(q, j));
  return sweep_between_angles(1, back, out, precision);
}

// Raw offset of q: slot 2i is the offset piece of edge i, slot 2i + 1 the join around
// vertex i + 1. outward grows to the right with round joins everywhere; inward shrinks to
// the left with joins only at reflex corners.
void build_raw(const t_polygon& q, double amount, double precision, bool outward, t_polygon* raw) {
  const int n = q.count;
  raw->resize(2 * n);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    t_vertex from, to;
    if (q.arcs[i].is_arc) {
      offset_arc_piece(q.arcs[i], outward ? amount : -amount, precision, &raw->arcs[2 * i], &from,
                       &to);
    } else {
      offset_straight_piece(q.vertices[i], q.vertices[j], outward ? amount : -amount, precision,
                            &from, &to);
      raw->arcs[2 * i] = t_arc();
    }
    raw->arcs[2 * i].user_data = 0;
    raw->vertices[2 * i] = t_vertex(from.x, from.y, 0);
    raw->vertices[2 * i + 1] = t_vertex(to.x, to.y, 0);
    if (outward) {
      raw->arcs[2 * i + 1] = open_join(q.vertices[j], to, amount, 0);
    } else if (compare_with_tolerance(interior_angle(q, i, j, precision), 180, precision) >= 0) {
      raw->arcs[2 * i + 1] = open_join(q.vertices[j], to, amount, 1);
    } else {
      raw->arcs[2 * i + 1] = t_arc();
    }
  }
  close_joins(raw, precision);
}

// The crossing of piece a (slot m) with piece b (slot m + 2) nearest to the corner
// between them, with the angles on arc pieces.
bool corner_crossing(const t_polygon& raw, int m, double precision, t_point* at, double* angle_a,
                     double* angle_b) {
  const int count = raw.count;
  const int b = (m + 2) % count;
  const t_point a0 = raw.vertices[m].point();
  const t_point a1 = raw.vertices[(m + 1) % count].point();
  const t_point b0 = raw.vertices[b].point();
  const t_point b1 = raw.vertices[(b + 1) % count].point();
  const t_arc& piece_a = raw.arcs[m];
  t_point found[2];
  double on_a[2] = {-1, -1}, on_b[2] = {-1, -1};
  int n = 0;
  if (piece_a.is_arc) {
    n = piece_a.crossings_with_edge(b0, b1, raw.arcs[b], piece_a.start_angle, precision, found,
                                    on_a, on_b);
  } else {
    n = segment_crossings_with_edge(a0, a1, b0, b1, raw.arcs[b], a0, precision, found, on_b);
  }
  const t_point corner((a1.x + b0.x) / 2, (a1.y + b0.y) / 2);
  int best = -1;
  for (int i = 0; i < n; ++i) {
    if (best < 0 || point_distance(found[i], corner) < point_distance(found[best], corner))
      best = i;
  }
  if (best < 0) return false;
  *at = found[best];
  *angle_a = on_a[best];
  *angle_b = on_b[best];
  return true;
}

// At a convex corner the two neighbours shifted inward overlap; both ends move to their
// crossing, which makes the corner sharp and leaves no loop behind.
void sharpen_convex_corners(t_polygon* raw, double precision) {
  const int count = raw->count;
  for (int m = 0; m + 1 < count; m += 2) {
    if (raw->arcs[m + 1].is_arc) continue;  // a reflex corner keeps its join
    t_point at;
    double angle_a = 0, angle_b = 0;
    if (!corner_crossing(*raw, m, precision, &at, &angle_a, &angle_b)) continue;
    const int b = (m + 2) % count;
    raw->vertices[m + 1] = t_vertex(at);
    raw->vertices[b] = t_vertex(at);
    t_arc& piece_a = raw->arcs[m];
    if (piece_a.is_arc) {
      piece_a.end_angle = angle_a;
      piece_a.end_point = at;
      piece_a.compute_sweep();
    }
    t_arc& piece_b = raw->arcs[b];
    if (piece_b.is_arc) {
      piece_b.start_angle = angle_b;
      piece_b.start_point = at;
      piece_b.compute_sweep();
    }
  }
}

// --- boundary walk ---------------------------------------------------------------------

struct t_walk_start {
  t_point point;
  int index = 0;
  bool on_arc = false;
  double angle = 0;
};

// A point of the raw outline that is surely on its outer boundary: the lowest, the last
// of equal heights.
t_walk_start find_start(const t_polygon& raw, double precision) {
  t_walk_start start;
  start.point = raw.vertices[0].point();
  for (int m = 0; m < raw.count; ++m) {
    if (compare_with_tolerance(start.point.y, raw.vertices[m].y, precision) >= 0) {
      start.point = raw.vertices[m].point();
      start.index = m;
      start.on_arc = false;
      start.angle = 0;
    }
    const t_arc& a = raw.arcs[m];
    if (!a.is_arc) continue;
    t_point low;
    double angle = a.start_angle;
    const bool at_end =
        a.lowest_point(raw.vertices[m].point(), raw.vertices[(m + 1) % raw.count].point(), &low,
                       &angle, precision);
    if (!at_end && compare_with_tolerance(start.point.y, low.y, precision) >= 0) {
      start.point = low;
      start.index = m;
      start.on_arc = true;
      start.angle = angle;
    }
  }
  // A start at the first point of an arc edge walks that arc from its start angle.
  if (!start.on_arc && raw.arcs[start.index].is_arc) {
    start.on_arc = true;
    start.angle = raw.arcs[start.index].start_angle;
  }
  return start;
}

// Distance from p to the outline, arcs included.
double outline_distance(const t_polygon& outline, const t_point& p, double precision) {
  double best = 1e300;
  for (int i = 0; i < outline.count; ++i) {
    const t_arc& a = outline.arcs[i];
    const double d = a.is_arc
                         ? a.distance_to_point(p, precision)
                         : distance_point_to_segment_clamped(
                               outline.vertices[i], outline.vertices[(i + 1) % outline.count], p);
    if (d < best) best = d;
  }
  return best;
}

// Where a part of the outline is narrower than twice the amount, the shrunk pieces pass
// each other and the lowest raw point can lie on such an inverted piece, nearer to the
// outline than the amount. The start is the lowest raw point that keeps its distance.
bool find_inward_start(const t_polygon& raw, const t_polygon& outline, double amount,
                       double precision, t_walk_start* start) {
  bool found = false;
  auto consider = [&](const t_point& p, int index, bool on_arc, double angle) {
    if (found && compare_with_tolerance(start->point.y, p.y, precision) < 0) return;
    if (outline_distance(outline, p, precision) < amount - precision) return;
    found = true;
    start->point = p;
    start->index = index;
    start->on_arc = on_arc;
    start->angle = angle;
  };
  for (int m = 0; m < raw.count; ++m) {
    const t_arc& a = raw.arcs[m];
    consider(raw.vertices[m].point(), m, a.is_arc != 0, a.is_arc ? a.start_angle : 0);
    if (!a.is_arc) continue;
    t_point low;
    double angle = a.start_angle;
    const bool at_end =
        a.lowest_point(raw.vertices[m].point(), raw.vertices[(m + 1) % raw.count].point(), &low,
                       &angle, precision);
    if (!at_end) consider(low, m, true, angle);
  }
  return found;
}

struct t_crossing {
  bool found = false;
  t_point point;
  double angle_here = 0;   // on the current arc
  double angle_other = 0;  // on edge e, when it is an arc
  double travel = 0;       // distance or angular travel from the current point
  int edge = 0;
};

// Follows the outer boundary of the raw outline from the start, switching to every edge
// it crosses first. Every step moves on to an edge further along from the start (the
// candidates end at the start edge), so the walk closes within count steps whatever the
// input; the room check only guards the result's arrays should that ever change, and a
// false answer sends the caller to its fallback.
// Writes vertex k of the walked outline: the point, and the arc of the raw edge it
// starts on (from start_angle) when that edge is an arc.
void write_walked_vertex(t_polygon* result, int k, const t_vertex& vertex, const t_arc& edge,
                         double start_angle) {
  result->vertices[k] = vertex;
  result->arcs[k] = t_arc();
  if (edge.is_arc) {
    result->arcs[k].is_arc = 1;
    result->arcs[k].center = edge.center;
    result->arcs[k].radius = edge.radius;
    result->arcs[k].direction = edge.direction;
    result->arcs[k].start_angle = start_angle;
  }
}

// The first crossing of the current edge (from the point, or the angle on an arc) with
// another edge still ahead of the walk; found is false when the edge runs to its end.
t_crossing first_crossing(const t_polygon& raw, int start_index, int cur, int prev,
                          const t_point& point, double angle, double precision) {
  const int count = raw.count;
  const t_arc& current = raw.arcs[cur];
  const t_point cur_start = raw.vertices[cur].point();
  const t_point cur_end = raw.vertices[(cur + 1) % count].point();
  t_crossing best;
  best.travel = current.is_arc ? current.sweep_angle + 1 : point_distance(cur_start, cur_end) + 1;
  if (count <= 2) return best;
  bool first = true;
  for (int e = (cur + 1) % count;; e = (e + 1) % count, first = false) {
    if ((e + 1) % count == cur) break;
    if (!first && e == (start_index + 1) % count) break;
    if (e == prev) continue;
    const t_point q1 = raw.vertices[e].point();
    const t_point q2 = raw.vertices[(e + 1) % count].point();
    t_point found[2];
    double here[2] = {0, 0}, there[2] = {-1, -1};
    int n = 0;
    if (current.is_arc) {
      n = current.crossings_with_edge(q1, q2, raw.arcs[e], angle, precision, found, here, there);
    } else {
      n = segment_crossings_with_edge(cur_start, cur_end, q1, q2, raw.arcs[e], point, precision,
                                      found, there);
    }
    for (int c = 0; c < n; ++c) {
      double travel = 0;
      if (current.is_arc) {
        travel = sweep_between_angles(current.direction, angle, here[c], precision);
        if (compare_with_tolerance(travel, 360, precision) >= 0) continue;
      } else {
        travel = point_distance(found[c], point);
      }
      if (compare_with_tolerance(travel, 0, precision) <= 0) continue;
      if (compare_with_tolerance(travel, best.travel, precision) > 0) continue;
      best.found = true;
      best.point = found[c];
      best.angle_here = here[c];
      best.angle_other = there[c];
      best.travel = travel;
      best.edge = e;
    }
  }
  return best;
}

// Closes the walked outline of k + 1 vertices once the walk is back on the start edge.
void close_walked_outline(t_polygon* result, int k) {
  if (!result->arcs[k].is_arc) {
    result->count = k + 1;
  } else {
    // The start edge was entered again: its arc runs from there to where it was left.
    result->vertices[0] = result->vertices[k];
    result->arcs[0].start_angle = result->arcs[k].start_angle;
    result->arcs[0].compute_sweep();
    result->count = k;
  }
}

bool walk_boundary(const t_polygon& raw, const t_walk_start& start, double precision,
                   t_polygon* result) {
  const int count = raw.count;
  const int room = 2 * count + 1;
  result->resize(room);
  write_walked_vertex(result, 0, t_vertex(start.point),
                      start.on_arc ? raw.arcs[start.index] : t_arc(), start.angle);
  int cur = start.index;
  int prev = start.index;
  t_point point = start.point;
  double angle = start.angle;
  int k = 0;
  for (;;) {
    const t_arc& current = raw.arcs[cur];
    const t_point cur_end = raw.vertices[(cur + 1) % count].point();
    t_crossing best = first_crossing(raw, start.index, cur, prev, point, angle, precision);
    if (k + 1 >= room) return false;
    // Meeting the next edge where it starts is no crossing: its vertex is exact, while a
    // near-tangent crossing there is off by the square root of the rounding.
    if (best.found && best.edge == (cur + 1) % count && best.point.equals(cur_end, precision)) {
      best.found = false;
    }
    t_arc& written = result->arcs[k];
    if (best.found) {
      if (written.is_arc) {
        written.end_angle = best.angle_here;
        written.sweep_angle = best.travel;
      }
      ++k;
      write_walked_vertex(result, k, t_vertex(best.point), raw.arcs[best.edge], best.angle_other);
      point = best.point;
      angle = best.angle_other;
      prev = cur;
      cur = best.edge;
    } else {
      if (written.is_arc) {
        written.end_angle = current.end_angle;
        written.compute_sweep();
      }
      const int next_index = (cur + 1) % count;
      const t_arc& next = raw.arcs[next_index];
      ++k;
      write_walked_vertex(result, k,
                          t_vertex(raw.vertices[next_index].x, raw.vertices[next_index].y, 0), next,
                          next.start_angle);
      point = raw.vertices[next_index].point();
      angle = next.is_arc ? next.start_angle : 0;
      prev = cur;
      cur = next_index;
    }
    if (cur != start.index) continue;
    close_walked_outline(result, k);
    return true;
  }
}

void set_arc_end_points(t_polygon* p) {
  for (int i = 0; i < p->count; ++i) {
    if (!p->arcs[i].is_arc) continue;
    p->arcs[i].start_point = p->vertices[i].point();
    p->arcs[i].end_point = p->vertices[(i + 1) % p->count].point();
  }
}

// The box of q grown by d on every side, counter-clockwise from its lower-left corner.
void grown_box_rectangle(const t_polygon& q, double d, t_offset_polygon* out) {
  out->resize(4);
  const t_point& lo = q.box.min;
  const t_point& hi = q.box.max;
  out->vertices[0] = t_vertex(lo.x - d, lo.y - d, 0);
  out->vertices[1] = t_vertex(hi.x + d, lo.y - d, 0);
  out->vertices[2] = t_vertex(hi.x + d, hi.y + d, 0);
  out->vertices[3] = t_vertex(lo.x - d, hi.y + d, 0);
  zero_corners(out);
  out->update_bounding_box();
}

}  // namespace

t_offset_polygon* offset_polygon_outward(const t_polygon& polygon, int clear_self_intersections,
                                         t_offset_polygon** out_raw, bool debug_dump, double d,
                                         double precision, double cleaning_tolerance) {
  const t_stage_files stages(debug_dump);
  t_offset_polygon q(polygon);
  stages.save(polygon, "original_pol.xml");
  stages.save(q, "original_scaled.xml");
  q.remove_degenerate(precision, cleaning_tolerance);
  q.update_bounding_box();
  stages.save(q, "original_scaled_cleared.xml");

  t_offset_polygon* raw = new t_offset_polygon();
  *out_raw = raw;
  if (q.count <= 0) return nullptr;
  build_raw(q, d, precision, true, raw);
  stages.save(*raw, "tmp_offset_scaled_before_cleared.xml");
  raw->remove_degenerate(precision, cleaning_tolerance);
  stages.save(*raw, "tmp_offset_scaled.xml");
  if (!clear_self_intersections) {
    stages.save(*raw, "tmp_offset.xml");
    return nullptr;
  }

  t_offset_polygon* result = new t_offset_polygon();
  bool closed = false;
  if (raw->count > 0) {
    const t_walk_start start = find_start(*raw, precision);
    stages.save(*raw, "tmp_offset_ordered_scaled.xml");
    closed = walk_boundary(*raw, start, precision, result);
  }
  if (closed) {
    stages.save(*result, "offset_scaled.xml");
    result->remove_degenerate(precision, cleaning_tolerance);
    result->update_bounding_box();
  }
  // A walk that could not close, or a contour that does not span the grown box, is
  // replaced by the grown box itself.
  if (!closed || compare_with_tolerance(result->box.L, q.box.L + 2 * d - precision, 0) < 0 ||
      compare_with_tolerance(result->box.W, q.box.W + 2 * d - precision, 0) < 0) {
    grown_box_rectangle(q, d, result);
  } else {
    set_arc_end_points(result);
    result->update_bounding_box();
  }
  stages.save(*result, "offset_clear_scaled.xml");
  stages.save(*raw, "tmp_offset1.xml");
  stages.save(*result, "offset2.xml");
  return result;
}

t_offset_polygon* offset_polygon_inward(const t_polygon& polygon, int clear_self_intersections,
                                        t_offset_polygon** out_raw, double d, double precision,
                                        double cleaning_tolerance) {
  t_offset_polygon* raw = new t_offset_polygon();
  *out_raw = raw;
  t_polygon input(polygon);
  input.update_bounding_box();
  // Working at a fixed size of 100 keeps the tolerances meaningful for any unit.
  if (!(input.box.L > 0) || !(input.box.W > 0) || !std::isfinite(input.box.L) ||
      !std::isfinite(input.box.W)) {
    return nullptr;
  }
  const double s = std::fmin(100 / input.box.L, 100 / input.box.W);
  const t_point origin = input.box.min;
  t_offset_polygon q(polygon);
  q.translate(-origin.x, -origin.y);
  q.scale(s);
  q.remove_degenerate(precision, cleaning_tolerance);
  if (q.count <= 0) return nullptr;
  const double amount = d * s;

  build_raw(q, amount, precision, false, raw);
  sharpen_convex_corners(raw, precision);
  raw->remove_degenerate(precision, cleaning_tolerance);

  t_offset_polygon* result = nullptr;
  if (clear_self_intersections && raw->count > 0) {
    result = new t_offset_polygon();
    t_walk_start start;
    if (find_inward_start(*raw, q, amount, precision, &start) &&
        walk_boundary(*raw, start, precision, result)) {
      result->remove_degenerate(precision, cleaning_tolerance);
      set_arc_end_points(result);
      result->scale(1 / s);
      result->translate(origin.x, origin.y);
      result->update_bounding_box();
    } else {
      delete result;
      result = nullptr;
    }
  }
  raw->scale(1 / s);
  raw->translate(origin.x, origin.y);
  return result;
}

namespace {

void replace_outline(t_polygon* polygon, const t_offset_polygon* offset) {
  polygon->resize(offset->count);
  for (int i = 0; i < offset->count; ++i) {
    polygon->vertices[i] = offset->vertices[i];
    polygon->arcs[i] = offset->arcs[i];
    if (polygon->arcs[i].is_arc) polygon->arcs[i].compute_sweep();
  }
}

}  // namespace

void offset_in_place(t_polygon* polygon, bool debug_dump, double d, double precision,
                     double cleaning_tolerance) {
  if (compare_with_tolerance(d, 0, precision) <= 0) return;
  t_offset_polygon* raw = nullptr;
  t_offset_polygon* grown =
      offset_polygon_outward(*polygon, 1, &raw, debug_dump, d, precision, cleaning_tolerance);
  if (grown) replace_outline(polygon, grown);
  delete grown;
  delete raw;
}

void offset_inward_in_place(t_polygon* polygon, double d, double precision,
                            double cleaning_tolerance) {
  if (compare_with_tolerance(d, 0, precision) <= 0) return;
  t_offset_polygon* raw = nullptr;
  t_offset_polygon* shrunk =
      offset_polygon_inward(*polygon, 1, &raw, d, precision, cleaning_tolerance);
  if (shrunk) replace_outline(polygon, shrunk);
  delete shrunk;
  delete raw;
}

double offset_fit_scale(t_polygon* polygon, double size, t_point* box_min) {
  polygon->update_bounding_box();
  *box_min = polygon->box.min;
  return std::fmin(size / polygon->box.L, size / polygon->box.W);
}
