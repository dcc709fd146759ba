/*
 * Holds a closed outline as two parallel arrays, one vertex and one arc record per index, where
 * arc record i shapes the edge from vertex i to vertex (i + 1) mod count. The area, perimeter and
 * box fields are caches: they change only when compute_area, compute_perimeter or
 * update_bounding_box runs, and translate shifts the box. Transforms edit the vertices and the arc
 * geometry together, so code that moves vertices directly should call update_arcs or
 * update_arc_radii afterwards. resize discards all contents, and every setter and reader starts
 * from it.
 */
#include "core/polygon.h"

#include <cmath>

#include "core/tolerance.h"

namespace {

// Starting value for the minimum searches below; it is returned unchanged when count is 0.
const double kFarAway = 1.7e308;

// The same edge travelled the other way: direction flipped, ends and angles swapped.
t_arc reversed(const t_arc& arc) {
  t_arc r = arc;
  // A straight edge has no turning sense, so it is returned as an unchanged copy.
  if (!arc.is_arc) return r;
  r.direction = arc.direction ? 0 : 1;
  r.start_point = arc.end_point;
  r.end_point = arc.start_point;
  r.start_angle = arc.end_angle;
  r.end_angle = arc.start_angle;
  return r;
}

// Twice the signed area of the straight-edge ring, positive for counter-clockwise order; the unit
// square (0,0),(1,0),(1,1),(0,1) gives terms 0, 1, 1, 0 and a sum of 2.
double shoelace_sum(const t_polygon& p) {
  double sum = 0;
  for (int i = 0; i < p.count; ++i) {
    const t_vertex& a = p.vertices[i];
    const t_vertex& b = p.vertices[(i + 1) % p.count];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// Wraps an angle once into [0, 360), which is enough for one added rotation: 350 + 30 = 380
// becomes 20, and 10 - 40 = -30 becomes 330. Values down to -1e-6 are kept as they are, so a
// rounding-level negative does not jump to nearly 360.
double normalized_rotated_angle(double angle) {
  if (angle >= 360) angle -= 360;
  if (angle < -1e-6) angle += 360;
  return angle;
}

}  // namespace

t_polygon::t_polygon() : vertices(nullptr), arcs(nullptr), count(0), area(0), perimeter(0) {}

t_polygon::t_polygon(int n) : t_polygon() { resize(n); }

// Vertex k sits at angle 360 k / n + start, so n = 4 with start 0 gives roughly (r,0), (0,r),
// (-r,0), (0,-r); unlike the three- and four-vertex constructors, the box is not computed here.
t_polygon::t_polygon(int n, double radius, double start_angle) : t_polygon() {
  resize(n);
  for (int k = 0; k < count; ++k) {
    const double a = degrees_to_radians(360.0 * k / n + start_angle);
    vertices[k] = t_vertex(radius * std::cos(a), radius * std::sin(a), 0);
  }
}

t_polygon::t_polygon(const t_vertex& a, const t_vertex& b, const t_vertex& c) : t_polygon() {
  resize(3);
  vertices[0] = a;
  vertices[1] = b;
  vertices[2] = c;
  // The box is filled from the corners; area and perimeter stay 0 until they are computed.
  update_bounding_box();
}

t_polygon::t_polygon(const t_vertex& a, const t_vertex& b, const t_vertex& c, const t_vertex& d)
    : t_polygon() {
  resize(4);
  vertices[0] = a;
  vertices[1] = b;
  vertices[2] = c;
  vertices[3] = d;
  update_bounding_box();
}

t_polygon::t_polygon(const t_polygon& other) : t_polygon() { *this = other; }

t_polygon& t_polygon::operator=(const t_polygon& other) {
  if (this == &other) return *this;
  // The arrays are reallocated only when the counts differ; otherwise they are overwritten in
  // place.
  if (count != other.count) resize(other.count);
  for (int i = 0; i < count; ++i) {
    vertices[i] = other.vertices[i];
    arcs[i] = other.arcs[i];
  }
  area = other.area;
  perimeter = other.perimeter;
  box = other.box;
  return *this;
}

t_polygon::~t_polygon() {
  delete[] vertices;
  delete[] arcs;
  vertices = nullptr;
  arcs = nullptr;
  count = 0;
  box.L = 0;
  box.W = 0;
}

// Discards everything, even when n equals count; the new elements are default-constructed, and
// area, perimeter and box are left as they were.
void t_polygon::resize(int n) {
  delete[] vertices;
  delete[] arcs;
  vertices = nullptr;
  arcs = nullptr;
  count = 0;
  if (n <= 0) return;
  vertices = new t_vertex[n];
  arcs = new t_arc[n];
  count = n;
}

// Corners run counter-clockwise from min, using the rectangle's L and W rather than its max
// corner; every edge is straight because resize resets the arcs.
void t_polygon::set_rectangle(const t_bounding_box& rectangle) {
  resize(4);
  const double x = rectangle.min.x;
  const double y = rectangle.min.y;
  vertices[0] = t_vertex(x, y, 0);
  vertices[1] = t_vertex(x + rectangle.L, y, 0);
  vertices[2] = t_vertex(x + rectangle.L, y + rectangle.W, 0);
  vertices[3] = t_vertex(x, y + rectangle.W, 0);
}

// With a=10, b=8, c=4, d=3 this gives (0,0), (10,0), (10,5), (6,5), (6,8), (0,8), a
// counter-clockwise outline.
void t_polygon::set_l_shape(double a, double b, double c, double d) {
  resize(6);
  vertices[0] = t_vertex(0, 0, 0);
  vertices[1] = t_vertex(a, 0, 0);
  vertices[2] = t_vertex(a, b - d, 0);
  vertices[3] = t_vertex(a - c, b - d, 0);
  vertices[4] = t_vertex(a - c, b, 0);
  vertices[5] = t_vertex(0, b, 0);
}

void t_polygon::set_mirrored_l_shape(double a, double b, double c, double d) {
  set_l_shape(a, b, c, d);
  // Negating x reverses the winding to clockwise; make_counter_clockwise restores the usual order
  // if it is needed.
  for (int i = 0; i < count; ++i) vertices[i].x = -vertices[i].x;
}

// Two passes: first the extent of the vertices, then each arc's own extent, since a bulging arc
// can reach past both of its end vertices.
void t_polygon::update_bounding_box() {
  if (count <= 0) {
    box = t_bounding_box(0, 0, 0, 0, 0, 0);
    return;
  }
  box.min.set(vertices[0].x, vertices[0].y);
  box.max = box.min;
  for (int i = 1; i < count; ++i) {
    if (vertices[i].x < box.min.x) box.min.x = vertices[i].x;
    if (vertices[i].y < box.min.y) box.min.y = vertices[i].y;
    if (vertices[i].x > box.max.x) box.max.x = vertices[i].x;
    if (vertices[i].y > box.max.y) box.max.y = vertices[i].y;
  }
  for (int i = 0; i < count; ++i) {
    if (!arcs[i].is_arc) continue;
    double min_x, min_y, max_x, max_y;
    arcs[i].bounding_box(vertices[i].point(), vertices[(i + 1) % count].point(), &min_x, &min_y,
                         &max_x, &max_y);
    if (min_x < box.min.x) box.min.x = min_x;
    if (min_y < box.min.y) box.min.y = min_y;
    if (max_x > box.max.x) box.max.x = max_x;
    if (max_y > box.max.y) box.max.y = max_y;
  }
  // L and W come from the final extents, arcs included.
  box.L = box.max.x - box.min.x;
  box.W = box.max.y - box.min.y;
}

double t_polygon::compute_area() {
  if (count <= 0) {
    area = 0;
    return area;
  }
  // Half the shoelace sum is the straight-edge area; each arc then corrects it by its circular
  // segment.
  double a = shoelace_sum(*this) / 2;
  for (int i = 0; i < count; ++i) {
    if (!arcs[i].is_arc) continue;
    // Direction 1 subtracts the segment area and direction 0 adds it.
    if (arcs[i].direction) {
      a -= arcs[i].segment_area();
    } else {
      a += arcs[i].segment_area();
    }
  }
  area = a;
  return area;
}

double t_polygon::compute_perimeter() {
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    if (arcs[i].is_arc) {
      // An arc edge contributes its arc length in place of its chord.
      sum += arcs[i].length();
    } else {
      sum += point_distance(vertices[i], vertices[(i + 1) % count]);
    }
  }
  perimeter = sum;
  return perimeter;
}

t_point t_polygon::centroid() {
  // Refreshes the area cache as a side effect, so the call is not const.
  compute_area();
  if (count <= 0) return t_point();
  // Only an area of exactly zero takes the vertex-mean path.
  if (area == 0) {
    double sx = 0, sy = 0;
    for (int i = 0; i < count; ++i) {
      sx += vertices[i].x;
      sy += vertices[i].y;
    }
    return t_point(sx / count, sy / count);
  }
  double cx = 0, cy = 0;
  for (int i = 0; i < count; ++i) {
    const t_vertex& a = vertices[i];
    const t_vertex& b = vertices[(i + 1) % count];
    const double cross = a.x * b.y - b.x * a.y;
    cx += cross * (a.x + b.x);
    cy += cross * (a.y + b.y);
  }
  // Sum of cross(a,b)(a + b) over 6A: for the unit square, cx = 3 and 6A = 6, giving 0.5.
  return t_point(cx / (6 * area), cy / (6 * area));
}

t_point t_polygon::box_center() const {
  // Reads the cached box, which is stale unless update_bounding_box ran after the last change.
  return t_point((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2);
}

t_point t_polygon::reference_point(int mode, const t_point& given) {
  if (mode == 0) return given;
  if (mode == 1) return box_center();
  // Any mode other than 0 or 1 falls through to the centroid.
  return centroid();
}

bool t_polygon::is_clockwise(double eps) const {
  // A sum within eps of zero counts as clockwise, so a flat outline is reversed too.
  return compare_with_tolerance(shoelace_sum(*this), 0, eps) <= 0;
}

void t_polygon::make_counter_clockwise(double eps) {
  if (count <= 0 || !is_clockwise(eps)) return;
  t_arc* moved = new t_arc[count];
  for (int i = 0; i < count; ++i) {
    // Arc i - 1 reversed runs from vertex i back to vertex i - 1. After the array swap below, the
    // new index m holds old vertex n-1-m, and arc m holds the edge from there to old vertex n-2-m,
    // which is the next new vertex.
    moved[i] = reversed(arcs[(i - 1 + count) % count]);
    // user_data stays with the index position and is then swapped along with the arcs.
    moved[i].user_data = arcs[i].user_data;
  }
  delete[] arcs;
  arcs = moved;
  for (int i = 0, j = count - 1; i < j; ++i, --j) {
    const t_vertex v = vertices[i];
    vertices[i] = vertices[j];
    vertices[j] = v;
    const t_arc a = arcs[i];
    arcs[i] = arcs[j];
    arcs[j] = a;
  }
}

bool t_polygon::equals(const t_polygon& other, double eps) const {
  // Empty polygons never compare equal, not even to each other.
  if (count != other.count || count <= 0) return false;
  // The cached areas are compared, so compute_area must have run on both polygons.
  if (!equal_with_tolerance(area, other.area, eps)) return false;
  int shift = -1;
  // Only the first index of other that matches vertex 0 is tried as the shift.
  for (int k = 0; k < count; ++k) {
    if (vertices[0].point().equals(other.vertices[k].x, other.vertices[k].y, eps)) {
      shift = k;
      break;
    }
  }
  if (shift < 0) return false;
  for (int j = 0; j < count; ++j) {
    // Both rings are walked in the same direction, so one that is stored in the opposite winding
    // does not match.
    const int k = (j + shift) % count;
    if (!vertices[j].point().equals(other.vertices[k].x, other.vertices[k].y, eps)) return false;
    if (arcs[j].is_arc != other.arcs[k].is_arc) return false;
    if (arcs[j].is_arc && !arcs[j].center.equals(other.arcs[k].center, eps)) return false;
  }
  return true;
}

// Angles and radius are unchanged by a shift; the box moves too, so it stays current.
void t_polygon::translate(double dx, double dy) {
  for (int i = 0; i < count; ++i) {
    vertices[i].x += dx;
    vertices[i].y += dy;
    if (!arcs[i].is_arc) continue;
    t_arc& a = arcs[i];
    a.center.set(a.center.x + dx, a.center.y + dy);
    a.start_point.set(a.start_point.x + dx, a.start_point.y + dy);
    a.end_point.set(a.end_point.x + dx, a.end_point.y + dy);
  }
  box.min.set(box.min.x + dx, box.min.y + dy);
  box.max.set(box.max.x + dx, box.max.y + dy);
}

// Relies on the cached box being current.
void t_polygon::move_to_origin() { translate(-box.min.x, -box.min.y); }

// Arc angles are left alone: a uniform positive factor keeps every angle.
void t_polygon::scale(double f) {
  for (int i = 0; i < count; ++i) {
    vertices[i].x *= f;
    vertices[i].y *= f;
    if (!arcs[i].is_arc) continue;
    t_arc& a = arcs[i];
    a.center.set(a.center.x * f, a.center.y * f);
    a.start_point.set(a.start_point.x * f, a.start_point.y * f);
    a.end_point.set(a.end_point.x * f, a.end_point.y * f);
    a.radius *= f;
  }
}

void t_polygon::rotate(const t_point& rotation_center, double degrees) {
  // Vertices are rotated first, because the arc end points below are copied from the rotated
  // vertices.
  for (int i = 0; i < count; ++i) rotate_point_deg(&vertices[i], rotation_center, degrees);
  for (int i = 0; i < count; ++i) {
    t_arc& a = arcs[i];
    if (!a.is_arc) continue;
    rotate_point_deg(&a.center, rotation_center, degrees);
    a.start_angle = normalized_rotated_angle(a.start_angle + degrees);
    a.end_angle = normalized_rotated_angle(a.end_angle + degrees);
    a.start_point = vertices[i].point();
    a.end_point = vertices[(i + 1) % count].point();
  }
}

void t_polygon::mirror_x() {
  for (int i = 0; i < count; ++i) {
    vertices[i].x = -vertices[i].x;
    t_arc& a = arcs[i];
    if (!a.is_arc) continue;
    // A reflection reverses the turning sense, so the direction flag is inverted along with the
    // coordinates.
    a.direction = a.direction ? 0 : 1;
    a.center.x = -a.center.x;
    a.start_point.x = -a.start_point.x;
    a.end_point.x = -a.end_point.x;
    a.start_angle = mirror_angle_x(a.start_angle);
    a.end_angle = mirror_angle_x(a.end_angle);
  }
}

void t_polygon::mirror_y() {
  for (int i = 0; i < count; ++i) {
    vertices[i].y = -vertices[i].y;
    t_arc& a = arcs[i];
    if (!a.is_arc) continue;
    a.direction = a.direction ? 0 : 1;
    a.center.y = -a.center.y;
    a.start_point.y = -a.start_point.y;
    a.end_point.y = -a.end_point.y;
    a.start_angle = mirror_angle_y(a.start_angle);
    a.end_angle = mirror_angle_y(a.end_angle);
  }
}

// Use after moving vertices: end points are copied from them, then the arc recomputes its angles.
void t_polygon::update_arcs(double eps) {
  for (int i = 0; i < count; ++i) {
    if (!arcs[i].is_arc) continue;
    arcs[i].start_point = vertices[i].point();
    arcs[i].end_point = vertices[(i + 1) % count].point();
    arcs[i].update_angles(eps);
  }
}

// The radius is measured to vertex i; the stored end points are not refreshed.
void t_polygon::update_arc_radii(double eps) {
  for (int i = 0; i < count; ++i) {
    if (!arcs[i].is_arc) continue;
    arcs[i].radius = point_distance(arcs[i].center, vertices[i]);
    arcs[i].update_angles(eps);
  }
}

namespace {

// Drops vertex index and its arc record; the arrays keep their size.
void remove_vertex(t_polygon* p, int index) {
  // Shifts the later entries down and shrinks count; the last array slot keeps a stale copy.
  for (int k = index; k + 1 < p->count; ++k) {
    p->vertices[k] = p->vertices[k + 1];
    p->arcs[k] = p->arcs[k + 1];
  }
  --p->count;
}

}  // namespace

// Runs three passes in order: arcs, then short edges, then collinear vertices. Each removal
// re-examines the same index, which now holds the next entry.
void t_polygon::remove_degenerate(double eps, double eps_sweep) {
  for (int i = 0; i < count;) {
    t_arc& a = arcs[i];
    if (a.is_arc) {
      // Equal angles or a sweep of 0 or 360 turns an arc into a straight chord; an arc of zero
      // radius is dropped with its start vertex.
      if (equal_with_tolerance(a.start_angle, a.end_angle, eps) ||
          equal_with_tolerance(a.sweep_angle, 360, eps_sweep) ||
          equal_with_tolerance(a.sweep_angle, 0, eps_sweep)) {
        a.is_arc = 0;
      } else if (equal_with_tolerance(a.radius, 0, eps)) {
        remove_vertex(this, i);
        continue;
      }
    }
    ++i;
  }
  for (int i = 0; i < count;) {
    if (arcs[i].is_arc) {
      arcs[i].radius = std::fabs(arcs[i].radius);
    } else if (point_distance(vertices[i], vertices[(i + 1) % count]) <= eps) {
      remove_vertex(this, i);
      continue;
    }
    ++i;
  }
  for (int i = 0; i < count;) {
    const int j = (i + 1) % count;
    const int k = (i + 2) % count;
    // Needs two straight edges in a row; with (0,0), (1,0), (2,0) the middle vertex (1,0) is
    // removed.
    if (!arcs[i].is_arc && !arcs[j].is_arc) {
      const double o = orientation_value(vertices[i].x, vertices[i].y, vertices[j].x, vertices[j].y,
                                         vertices[k].x, vertices[k].y);
      if (equal_with_tolerance(o, 0, eps)) {
        remove_vertex(this, j);
        // Removing the first vertex shifts the one being examined down by one.
        if (j < i) --i;
        continue;
      }
    }
    ++i;
  }
}

bool t_polygon::is_axis_rectangle(double eps) const {
  // Needs exactly four edges, all straight.
  if (count != 4) return false;
  for (int i = 0; i < 4; ++i) {
    if (arcs[i].is_arc) return false;
  }
  const t_vertex* v = vertices;
  // first: edge 0-1 vertical, then horizontal, and so on, e.g. (0,0), (0,2), (3,2), (3,0); second:
  // the same pattern starting with a horizontal edge.
  const bool first =
      equal_with_tolerance(v[0].x, v[1].x, eps) && equal_with_tolerance(v[1].y, v[2].y, eps) &&
      equal_with_tolerance(v[2].x, v[3].x, eps) && equal_with_tolerance(v[3].y, v[0].y, eps);
  const bool second =
      equal_with_tolerance(v[0].y, v[1].y, eps) && equal_with_tolerance(v[1].x, v[2].x, eps) &&
      equal_with_tolerance(v[2].y, v[3].y, eps) && equal_with_tolerance(v[3].x, v[0].x, eps);
  return first || second;
}

bool t_polygon::is_axis_square(double eps) const {
  if (!is_axis_rectangle(eps)) return false;
  // Compares the lengths of two adjacent sides.
  return equal_with_tolerance(point_distance(vertices[0], vertices[1]),
                              point_distance(vertices[1], vertices[2]), eps);
}

bool t_polygon::is_triangle() const { return count == 3; }

bool t_polygon::contains_point(const t_point& p) const {
  bool inside = false;
  // j trails i, so each pass tests the edge from vertex j to vertex i, and the first pass takes
  // the closing edge.
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const t_vertex& vi = vertices[i];
    const t_vertex& vj = vertices[j];
    // Counts the edges that a ray from p towards +x crosses. A horizontal edge fails the first
    // test, so the division never has a zero denominator.
    if ((p.y < vi.y) != (p.y < vj.y) && p.x < (p.y - vi.y) * (vj.x - vi.x) / (vj.y - vi.y) + vi.x) {
      inside = !inside;
    }
  }
  return inside;
}

bool t_polygon::is_inside(const t_polygon& other) const {
  // Tests vertices only, so edges can still leave other; an empty polygon counts as inside.
  for (int i = 0; i < count; ++i) {
    if (!other.contains_point(vertices[i].point())) return false;
  }
  return true;
}

bool t_polygon::crosses(const t_polygon& other) const {
  bool some_inside = false, some_outside = false;
  for (int i = 0; i < count; ++i) {
    if (other.contains_point(vertices[i].point())) {
      some_inside = true;
    } else {
      some_outside = true;
    }
  }
  // False when count is 0 or when all vertices lie on one side.
  return some_inside && some_outside;
}

double t_polygon::distance_to_point(const t_point& p) const {
  double best = kFarAway;
  for (int i = 0; i < count; ++i) {
    // Arc edges are measured as their straight chords.
    const double d = distance_point_to_segment_clamped(vertices[i], vertices[(i + 1) % count], p);
    if (d < best) best = d;
  }
  return best;
}

double t_polygon::min_vertex_distance_to(const t_polygon& other) const {
  double best = kFarAway;
  for (int i = 0; i < count; ++i) {
    // Only this polygon's vertices against other's edges; other's vertices are not tested against
    // these edges.
    const double d = other.distance_to_point(vertices[i].point());
    if (d < best) best = d;
  }
  return best;
}

bool t_polygon::crosses_circle(const t_circle& circle, double eps) const {
  bool outside = false, inside = false;
  for (int i = 0; i < count; ++i) {
    const double d = point_distance(vertices[i], circle.center);
    // A vertex within eps of the circle counts as neither inside nor outside.
    if (d >= circle.radius + eps) outside = true;
    if (d <= circle.radius - eps) inside = true;
  }
  return outside && inside;
}

double t_polygon::min_vertex_distance_to_circle(const t_circle& circle) const {
  double best = kFarAway;
  for (int i = 0; i < count; ++i) {
    // Negative for a vertex inside the circle.
    const double d = point_distance(vertices[i], circle.center) - circle.radius;
    if (d < best) best = d;
  }
  return best;
}

bool t_polygon::vertices_within_circle(const t_circle& circle, double eps) const {
  for (int i = 0; i < count; ++i) {
    // Vacuously true when count is 0.
    if (point_distance(vertices[i], circle.center) >= circle.radius + eps) return false;
  }
  return true;
}

bool t_polygon::vertices_outside_circle(const t_circle& circle, double eps) const {
  for (int i = 0; i < count; ++i) {
    if (point_distance(vertices[i], circle.center) <= circle.radius - eps) return false;
  }
  return true;
}
