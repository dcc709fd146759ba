// Seeded random nesting jobs checked with an independent geometry check: every layout read
// inside on_finish must hold its pieces inside the sheet and outside its holes, without
// overlaps, with the cutter's allowance, in another part's hole only when that hole may be
// filled; every piece is its part moved rigidly (turned by an allowed angle, mirrored only
// when allowed); parts are placed at most once and the placement getters agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engines/true_shape/true_shape_component.h"
#include "tests/support/placement_check.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small generator of its own, so that the jobs are the same on every platform.
class t_job_random {
 public:
  // Each call xors the state with shifted copies of itself (13 left, 17 right, 5 left) and returns
  // the new state; a zero state would stay zero forever.
  explicit t_job_random(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // n must be positive: 0 would divide by zero.
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
  // next() / 2^32 lies in [0, 1), so the result lies in [a, b); e.g. next() = 2^31 gives the
  // midpoint.
  double between(double a, double b) { return a + (b - a) * (next() / 4294967296.0); }
  // below(100) gives 0 to 99, so chance(40) is true for 40 of the 100 values.
  bool chance(int percent) { return below(100) < percent; }

 private:
  uint32_t state;
};

struct t_part_spec {
  t_check_contour outline;
  std::vector<t_check_contour> holes;
  // One flag per hole, in the same order as holes.
  std::vector<bool> fillable;
  double step = 0;             // used when angles is empty
  std::vector<double> angles;  // an explicit list
  bool mirror = false;
  int quantity = 1;
};

struct t_sheet_spec {
  t_check_contour outline;
  std::vector<t_check_contour> holes;
  // How many identical sheets this spec gives.
  int count = 1;
};

struct t_job {
  uint32_t seed = 0;
  std::vector<t_part_spec> parts;
  std::vector<t_sheet_spec> sheets;
  uint8_t corner = 0, direction = 0, cutter_type = 0;
  // These settings go unchanged to the component's setters in run_job.
  double diameter = 0, resolution = 1;
  int32_t level = 1;
};

t_check_contour polygon(const std::vector<std::pair<double, double>>& points) {
  t_check_contour c;
  for (const auto& p : points) {
    t_check_vertex v;
    v.x = p.first;
    v.y = p.second;
    c.vertices.push_back(v);
  }
  return c;
}

t_check_contour rectangle(double x0, double y0, double x1, double y1) {
  return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// A circle has no vertices: only is_circle, the centre and the radius describe it.
t_check_contour circle(double cx, double cy, double r) {
  t_check_contour c;
  c.is_circle = true;
  c.cx = cx;
  c.cy = cy;
  c.r = r;
  return c;
}

// Moves the circle centre, every vertex and every arc centre, straight vertices included.
void move(t_check_contour& c, double dx, double dy) {
  c.cx += dx;
  c.cy += dy;
  for (t_check_vertex& v : c.vertices) {
    v.x += dx;
    v.y += dy;
    v.cx += dx;
    v.cy += dy;
  }
}

// The same outline run the other way round; each arc keeps its geometric edge.
t_check_contour reversed(const t_check_contour& c) {
  t_check_contour r = c;
  // New vertex k is old vertex (n - k) % n, so vertex 0 stays first and the rest run backwards. An
  // arc stored on a vertex describes the edge leaving it, so new vertex k takes the arc of old
  // vertex (n - k - 1) % n with its direction flipped. For n = 4, new vertex 1 is old 3 and takes
  // old 2's edge 2 to 3.
  const size_t n = c.vertices.size();
  for (size_t k = 0; k < n; k++) {
    const t_check_vertex& from = c.vertices[(n - k) % n];          // the new vertex k
    const t_check_vertex& edge = c.vertices[(2 * n - k - 1) % n];  // the edge into it
    t_check_vertex v;
    v.x = from.x;
    v.y = from.y;
    v.is_arc = edge.is_arc;
    v.cx = edge.cx;
    v.cy = edge.cy;
    v.direction = edge.is_arc ? 1 - edge.direction : 0;
    r.vertices[k] = v;
  }
  return r;
}

// Turns the edge leaving vertex k into an arc about (cx, cy); on a rectangle vertex 2 is (w, h),
// so its edge is the top one.
void make_arc(t_check_contour& c, size_t k, double cx, double cy, uint8_t direction) {
  c.vertices[k].is_arc = true;
  c.vertices[k].cx = cx;
  c.vertices[k].cy = cy;
  c.vertices[k].direction = direction;
}

t_part_spec random_part(t_job_random& random) {
  // Every draw consumes the shared generator, so adding, removing or reordering draws changes
  // every later part and job for the same seed.
  t_part_spec part;
  const double w = random.between(4, 16), h = random.between(3, 12);
  switch (random.below(9)) {
    case 0:
      part.outline = rectangle(0, 0, w, h);
      break;
    case 1: {
      const double a = w * random.between(0.3, 0.7), b = h * random.between(0.3, 0.7);
      part.outline = polygon({{0, 0}, {w, 0}, {w, b}, {a, b}, {a, h}, {0, h}});
      break;
    }
    case 2:
      // A triangle with its apex anywhere above the base, from over one corner to over the other.
      part.outline = polygon({{0, 0}, {w, 0}, {w * random.between(0, 1), h}});
      break;
    case 3:  // a plate with a half-disc on top
      part.outline = rectangle(0, 0, w, h);
      make_arc(part.outline, 2, w / 2, h, 0);
      break;
    case 4:  // a plate with a shallow bite out of its top
      part.outline = rectangle(0, 0, w, h);
      make_arc(part.outline, 2, w / 2, h + w * 0.6, 1);
      break;
    case 5:
      part.outline = circle(0, 0, random.between(1.5, 6));
      break;
    case 6: {  // a frame with a rectangular or round hole
      // The frame is 6 wider and higher than the drawn size: a rectangular hole leaves a 2 wide
      // border, a round one a border of at least 1.5.
      const double W = w + 6, H = h + 6;
      part.outline = rectangle(0, 0, W, H);
      if (random.chance(50)) {
        part.holes.push_back(rectangle(2, 2, W - 2, H - 2));
      } else {
        part.holes.push_back(circle(W / 2, H / 2, std::min(W, H) / 2 - 1.5));
      }
      part.fillable.push_back(random.chance(60));
      break;
    }
    case 7: {  // a ring: a circle part with a round hole
      const double r = random.between(5, 9);
      part.outline = circle(0, 0, r);
      // The hole's centre moves at most 1 in x and y and its radius is r - 2.5, so the ring keeps
      // a wall around it.
      part.holes.push_back(circle(random.between(-1, 1), random.between(-1, 1), r - 2.5));
      part.fillable.push_back(random.chance(60));
      break;
    }
    default: {  // a regular polygon
      const int n = 5 + random.below(4);
      const double r = random.between(3, 7);
      std::vector<std::pair<double, double>> points;
      for (int k = 0; k < n; k++) {
        // The vertices lie on a circle of radius r about the origin at equal angles, starting on
        // the positive x axis.
        points.push_back({r * std::cos(2 * kPi * k / n), r * std::sin(2 * kPi * k / n)});
      }
      part.outline = polygon(points);
      break;
    }
  }
  if (!part.outline.is_circle && random.chance(25)) part.outline = reversed(part.outline);
  // Parts are given anywhere; the engine moves them.
  const double dx = random.between(-40, 40), dy = random.between(-40, 40);
  move(part.outline, dx, dy);
  for (t_check_contour& hole : part.holes) move(hole, dx, dy);
  switch (random.below(5)) {
    case 0:
      // Step 0 allows only angle 0, as allowed_angles returns.
      part.step = 0;
      break;
    case 1:
      part.step = 90;
      break;
    case 2:
      part.step = 180;
      break;
    case 3:
      part.step = 45;
      break;
    default: {
      const std::vector<std::vector<double>> lists = {{0, 90}, {0, 180}, {0, 30, 270}, {90}};
      part.angles = lists[random.below(4)];
      break;
    }
  }
  part.mirror = random.chance(40);
  part.quantity = 1 + random.below(4);
  return part;
}

// at_origin is drawn once per job in random_job, so either every sheet of a job is moved or none.
t_sheet_spec random_sheet(t_job_random& random, bool at_origin) {
  t_sheet_spec sheet;
  const double L = random.between(50, 110), W = random.between(35, 70);
  const int kind = random.below(6);
  if (kind == 0) {
    // A round sheet of diameter W whose lowest and leftmost points touch the axes.
    sheet.outline = circle(W / 2, W / 2, W / 2);
  } else if (kind == 1) {  // a rounded corner
    const double r = random.between(5, 15);
    sheet.outline = polygon({{0, 0}, {L, 0}, {L, W - r}, {L - r, W}, {0, W}});
    // Vertex 2 is (L, W - r); its edge to (L - r, W) becomes an arc about (L - r, W - r), rounding
    // the top right corner.
    make_arc(sheet.outline, 2, L - r, W - r, 0);
  } else {
    sheet.outline = rectangle(0, 0, L, W);
  }
  if (random.chance(40)) {
    // For a round sheet the hole's x range is taken from W, its diameter, as the y range is.
    const double box = sheet.outline.is_circle ? W : std::min(L, W);
    const double s = random.between(4, 10);
    const double x = random.between(box * 0.3, box * 0.6), y = random.between(W * 0.3, W * 0.6);
    if (random.chance(50)) {
      sheet.holes.push_back(rectangle(x, y, x + s, y + s));
    } else {
      sheet.holes.push_back(circle(x, y, s / 2));
    }
  }
  if (!at_origin) {
    const double dx = random.between(-30, 30), dy = random.between(-30, 30);
    move(sheet.outline, dx, dy);
    for (t_check_contour& hole : sheet.holes) move(hole, dx, dy);
  }
  sheet.count = 1 + random.below(2);
  return sheet;
}

t_job random_job(uint32_t seed) {
  t_job_random random(seed);
  t_job job;
  job.seed = seed;
  // Two to six part kinds and one or two sheet kinds, each drawn with its own quantity or count.
  const int kinds = 2 + random.below(5);
  for (int k = 0; k < kinds; k++) job.parts.push_back(random_part(random));
  const bool at_origin = random.chance(60);
  const int sheet_kinds = 1 + random.below(2);
  for (int k = 0; k < sheet_kinds; k++) job.sheets.push_back(random_sheet(random, at_origin));
  job.corner = static_cast<uint8_t>(random.below(4));
  job.direction = static_cast<uint8_t>(random.below(2));
  job.cutter_type = static_cast<uint8_t>(random.below(2));
  const double diameters[] = {0, 0, 0.5, 1.2};
  // Diameter 0 appears twice among four, so about half the jobs have no cutter allowance.
  job.diameter = diameters[random.below(4)];
  const double resolutions[] = {1.0, 0.7, 1.3, 0.45};
  job.resolution = resolutions[random.below(4)];
  job.level = random.chance(80) ? 1 : 3;
  return job;
}

// What a run gave back, read inside on_finish.
struct t_read_piece {
  // The part index as read back, the unit index given to the component, and the user data read per
  // vertex and per hole.
  int32_t part = -1;
  uint8_t type = 0, mirrored = 0;
  double angle = 0;
  t_check_region region;
  std::vector<int64_t> vertex_data;  // per outline vertex
  std::vector<std::vector<int64_t>> hole_vertex_data;
  std::vector<int64_t> hole_data;
  int64_t part_data = 0;
};

struct t_read_layout {
  int32_t sheet = -1;
  int64_t sheet_data = 0;
  std::vector<t_read_piece> pieces;
};

struct t_read_run {
  // Set by read_run, so false means on_finish never ran.
  bool finished = false;
  std::vector<t_read_layout> layouts;
  int32_t placed = -1;
  double used_area = -1;
  // Per part unit and per sheet unit, the layout and sheet their placement getters name.
  std::vector<int32_t> part_layout, part_sheet;
  std::vector<int32_t> sheet_layout;
};

// on_finish gets only a void pointer, passed as null here, so read_run reaches the component and
// its record through these globals, which run_job sets before optimizing.
t_true_shape_component* g_component = nullptr;
t_read_run* g_read = nullptr;

void read_contour_vertices(const t_true_shape_component& c, int32_t i, int32_t j, int32_t h,
                           int32_t count, t_check_contour& out, std::vector<int64_t>& data) {
  for (int32_t k = 0; k < count; k++) {
    t_check_vertex v;
    uint8_t is_arc = 0;
    int32_t sheet = 0, part = 0;
    int64_t sheet_data = 0, part_data = 0, vertex_data = -1, hole_data = 0;
    // h < 0 reads outline vertex k, otherwise vertex k of hole h; the two getters take the vertex
    // user data at different argument positions.
    if (h < 0) {
      c.get_result_piece_vertex(i, j, k, is_arc, v.x, v.y, v.cx, v.cy, v.direction, sheet, part,
                                sheet_data, part_data, vertex_data);
    } else {
      c.get_result_piece_hole_vertex(i, j, h, k, is_arc, v.x, v.y, v.cx, v.cy, v.direction,
                                     vertex_data, sheet, part, sheet_data, part_data, hole_data);
    }
    v.is_arc = is_arc != 0;
    out.vertices.push_back(v);
    data.push_back(vertex_data);
  }
}

void read_run(void*) {
  const t_true_shape_component& c = *g_component;
  t_read_run& r = *g_read;
  r.finished = true;
  int32_t layouts = 0;
  c.get_number_of_result_sheets(layouts);
  // Every layout, piece and hole is copied out here because the component does not survive
  // run_job.
  for (int32_t i = 0; i < layouts; i++) {
    t_read_layout layout;
    int32_t count = 0;
    c.get_result_sheet_pieces(i, count, layout.sheet, layout.sheet_data);
    for (int32_t j = 0; j < count; j++) {
      t_read_piece piece;
      int32_t vertices = 0, holes = 0, sheet = 0;
      double cx = 0, cy = 0, radius = 0, ox = 0, oy = 0;
      int64_t sheet_data = 0;
      c.get_result_piece(i, j, piece.type, vertices, cx, cy, radius, piece.angle, piece.mirrored,
                         holes, ox, oy, sheet, piece.part, sheet_data, piece.part_data);
      t_check_contour& outline = piece.region.outline;
      // Type 1 pieces are circles read from centre and radius; other types are read vertex by
      // vertex.
      if (piece.type == 1) {
        outline = circle(cx, cy, radius);
      } else {
        read_contour_vertices(c, i, j, -1, vertices, outline, piece.vertex_data);
      }
      for (int32_t h = 0; h < holes; h++) {
        uint8_t is_circle = 0;
        int32_t hole_vertices = 0, part = 0;
        int64_t part_data = 0, hole_data = -1;
        double hx = 0, hy = 0, hr = 0;
        c.get_result_piece_hole(i, j, h, is_circle, hole_vertices, hx, hy, hr, sheet, part,
                                sheet_data, part_data, hole_data);
        t_check_contour hole;
        std::vector<int64_t> data;
        if (is_circle) {
          hole = circle(hx, hy, hr);
        } else {
          read_contour_vertices(c, i, j, h, hole_vertices, hole, data);
        }
        piece.region.holes.push_back(hole);
        piece.hole_vertex_data.push_back(data);
        piece.hole_data.push_back(hole_data);
      }
      layout.pieces.push_back(piece);
    }
    r.layouts.push_back(layout);
  }
  // The counts and per part and per sheet placements are read after the layouts, so check_job can
  // compare the getters with each other.
  c.get_number_of_placed_parts(r.placed);
  c.get_used_area(r.used_area);
  int32_t parts = 0, sheets = 0;
  c.get_number_of_parts(parts);
  c.get_number_of_sheets(sheets);
  for (int32_t k = 0; k < parts; k++) {
    uint8_t type = 0;
    int32_t layout = -1, sheet = -1;
    int64_t part_data = 0, sheet_data = 0;
    c.get_part_placement(k, type, layout, sheet, part_data, sheet_data);
    r.part_layout.push_back(layout);
    r.part_sheet.push_back(sheet);
  }
  for (int32_t s = 0; s < sheets; s++) {
    uint8_t type = 0;
    int32_t layout = -1;
    int64_t sheet_data = 0;
    c.get_sheet_placement(s, type, layout, sheet_data);
    r.sheet_layout.push_back(layout);
  }
}

// Part units in input order: the kind of each.
std::vector<int> part_units(const t_job& job) {
  std::vector<int> units;
  for (size_t k = 0; k < job.parts.size(); k++) {
    for (int q = 0; q < job.parts[k].quantity; q++) units.push_back(static_cast<int>(k));
  }
  return units;
}

std::vector<int> sheet_units(const t_job& job) {
  std::vector<int> units;
  for (size_t k = 0; k < job.sheets.size(); k++) {
    for (int q = 0; q < job.sheets[k].count; q++) units.push_back(static_cast<int>(k));
  }
  return units;
}

// Each vertex's user data is its own index k, so check_piece_motion can match read vertices to
// given ones however the engine reorders them; arc data follows its vertex.
void describe_contour(t_true_shape_component& c, bool sheet, int32_t index, int32_t hole,
                      const t_check_contour& contour) {
  for (size_t k = 0; k < contour.vertices.size(); k++) {
    const t_check_vertex& v = contour.vertices[k];
    const int32_t kk = static_cast<int32_t>(k);
    const int64_t data = static_cast<int64_t>(k);
    if (sheet) {
      c.set_sheet_vertex(index, kk, data, v.x, v.y);
      if (v.is_arc) c.set_sheet_vertex_arc(index, kk, v.direction, data, v.cx, v.cy);
    } else if (hole < 0) {
      c.set_part_vertex(index, kk, data, v.x, v.y);
      if (v.is_arc) c.set_part_vertex_arc(index, kk, v.direction, data, v.cx, v.cy);
    } else {
      c.set_part_hole_vertex(index, hole, kk, data, v.x, v.y);
      if (v.is_arc) c.set_part_hole_vertex_arc(index, hole, kk, v.direction, data, v.cx, v.cy);
    }
  }
}

// Sheet holes are given with straight edges only; random_sheet makes only rectangular or round
// sheet holes.
void describe_sheet_hole_contour(t_true_shape_component& c, int32_t index, int32_t hole,
                                 const t_check_contour& contour) {
  for (size_t k = 0; k < contour.vertices.size(); k++) {
    const t_check_vertex& v = contour.vertices[k];
    c.set_sheet_hole_vertex(index, hole, static_cast<int32_t>(k), static_cast<int64_t>(k), v.x,
                            v.y);
  }
}

t_read_run run_job(const t_job& job) {
  // The component lives only inside this call, so everything checked later must be copied by
  // read_run inside on_finish.
  t_true_shape_component component;
  t_read_run read;
  g_component = &component;
  g_read = &read;
  component.on_finish = {read_run, nullptr};
  component.set_optimization_level(job.level);
  component.set_random_seed(static_cast<int32_t>(job.seed));
  component.set_starting_corner(job.corner);
  component.set_starting_direction(job.direction);
  component.set_cutter_type(job.cutter_type);
  component.set_cutter_diameter(job.diameter);
  component.set_resolution(job.resolution);
  // Each unit becomes its own part with user data 1000 + unit, so quantities are expanded here:
  // quantities 2 and 1 give parts 0 and 1 of kind 0 and part 2 of kind 1.
  const std::vector<int> parts = part_units(job);
  component.set_number_of_parts(static_cast<int32_t>(parts.size()));
  for (size_t u = 0; u < parts.size(); u++) {
    const t_part_spec& p = job.parts[parts[u]];
    const int32_t i = static_cast<int32_t>(u);
    const uint8_t type = p.outline.is_circle ? 1 : 0;
    const int32_t vertices = static_cast<int32_t>(p.outline.vertices.size());
    const int32_t holes = static_cast<int32_t>(p.holes.size());
    const int64_t data = 1000 + i;
    // Without an explicit list the part gets a rotation step; otherwise each listed angle is set
    // one by one.
    if (p.angles.empty()) {
      component.set_part(i, type, vertices, holes, p.mirror, data, p.outline.cx, p.outline.cy,
                         p.outline.r, p.step, 0, 0);
    } else {
      component.set_part_with_rotations(i, type, vertices, holes,
                                        static_cast<int32_t>(p.angles.size()), p.mirror, data,
                                        p.outline.cx, p.outline.cy, p.outline.r, 0, 0);
      for (size_t k = 0; k < p.angles.size(); k++) {
        component.set_part_rotation(i, static_cast<int32_t>(k), p.angles[k]);
      }
    }
    describe_contour(component, false, i, -1, p.outline);
    for (int32_t h = 0; h < holes; h++) {
      const t_check_contour& hole = p.holes[h];
      // Hole user data is 700 + h; check_piece_motion expects it back on the placed hole.
      component.set_part_hole(i, h, hole.is_circle, static_cast<int32_t>(hole.vertices.size()),
                              p.fillable[h], hole.cx, hole.cy, hole.r, 700 + h);
      describe_contour(component, false, i, h, hole);
    }
  }
  const std::vector<int> sheets = sheet_units(job);
  component.set_number_of_sheets(static_cast<int32_t>(sheets.size()));
  for (size_t u = 0; u < sheets.size(); u++) {
    const t_sheet_spec& s = job.sheets[sheets[u]];
    const int32_t i = static_cast<int32_t>(u);
    component.set_sheet(i, s.outline.is_circle ? 1 : 0,
                        static_cast<int32_t>(s.outline.vertices.size()),
                        static_cast<int32_t>(s.holes.size()), 0, 2000 + i, s.outline.cx,
                        s.outline.cy, s.outline.r, 0);
    describe_contour(component, true, i, -1, s.outline);
    for (size_t h = 0; h < s.holes.size(); h++) {
      const t_check_contour& hole = s.holes[h];
      const int32_t hh = static_cast<int32_t>(h);
      // Sheet user data is 2000 + unit and sheet hole user data 800 + h.
      component.set_sheet_hole(i, hh, hole.is_circle, static_cast<int32_t>(hole.vertices.size()),
                               800 + hh, hole.cx, hole.cy, hole.r, 0);
      describe_sheet_hole_contour(component, i, hh, hole);
    }
  }
  // on_finish runs within this call and fills read through the globals.
  component.optimize(nullptr, nullptr);
  return read;
}

double net_area(const t_part_spec& part) {
  // Absolute areas make the result independent of the outline's direction, as reversed outlines
  // need.
  double area = std::fabs(check_contour_area(part.outline));
  for (const t_check_contour& hole : part.holes) area -= std::fabs(check_contour_area(hole));
  return area;
}

double net_area(const t_check_region& region) {
  double area = std::fabs(check_contour_area(region.outline));
  for (const t_check_contour& hole : region.holes) area -= std::fabs(check_contour_area(hole));
  return area;
}

// Angle in [0, 360).
double turn(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360;
  // Values within 1e-7 below 360 snap to 0, so 359.99999999 counts as 0.
  if (a >= 360 - 1e-7) a = 0;
  return a;
}

bool same_angle(double a, double b) {
  const double d = std::fabs(turn(a) - turn(b));
  // Wraps around the circle: 0.000001 and 359.999999 differ by 359.999998 after turn, which is
  // above 360 - 1e-5, so they match.
  return d < 1e-5 || d > 360 - 1e-5;
}

std::vector<double> allowed_angles(const t_part_spec& part) {
  if (!part.angles.empty()) return part.angles;
  std::vector<double> angles;
  // Step 90 gives 0, 90, 180 and 270; step 0 gives only 0; a step not dividing 360 drops the
  // remainder through trunc.
  const int count = part.step > 0 ? static_cast<int>(std::trunc(360.0 / part.step)) : 1;
  for (int k = 0; k < count; k++) angles.push_back(k * part.step);
  return angles;
}

// The rigid motion that maps the part's points (x mirrored to -x first when mirrored) onto
// the piece: turned by phi degrees about the origin, then moved by (tx, ty).
struct t_motion {
  bool mirrored = false;
  double phi = 0, tx = 0, ty = 0;
  // Mirrors x first, then turns by phi degrees about the origin, then moves by (tx, ty).
  void apply(double x, double y, double& ox, double& oy) const {
    if (mirrored) x = -x;
    const double c = std::cos(phi * kPi / 180), s = std::sin(phi * kPi / 180);
    ox = c * x - s * y + tx;
    oy = s * x + c * y + ty;
  }
};

// Finds the motion from two reference points of the part and the piece.
t_motion motion_from(bool mirrored, double ax, double ay, double bx, double by, double pax,
                     double pay, double pbx, double pby) {
  t_motion m;
  m.mirrored = mirrored;
  if (mirrored) {
    ax = -ax;
    bx = -bx;
  }
  // phi is the angle of segment pa to pb minus that of a to b, with a and b already mirrored.
  m.phi = (std::atan2(pby - pay, pbx - pax) - std::atan2(by - ay, bx - ax)) * 180 / kPi;
  // a is already mirrored, so the translation is found with mirroring off; then the flag is
  // restored so apply mirrors the raw part points.
  m.mirrored = false;
  double x = 0, y = 0;
  m.apply(ax, ay, x, y);
  m.tx = pax - x;
  m.ty = pay - y;
  m.mirrored = mirrored;
  return m;
}

// The faults of one piece against its part: shape moved rigidly, allowed orientation.
void check_piece_motion(const t_part_spec& part, const t_read_piece& piece, double tolerance,
                        std::vector<std::string>& faults) {
  const std::string who = "part " + std::to_string(piece.part) + ": ";
  if (piece.mirrored && !part.mirror) faults.push_back(who + "mirrored without leave");
  const t_check_contour& got = piece.region.outline;
  // Net areas must agree within a relative 1e-6, which catches lost or added holes even when the
  // counts below agree.
  if (std::fabs(net_area(piece.region) - net_area(part)) > 1e-6 * (1 + net_area(part))) {
    faults.push_back(who + "area changed");
  }
  if (got.is_circle != part.outline.is_circle ||
      got.vertices.size() != part.outline.vertices.size() ||
      piece.region.holes.size() != part.holes.size()) {
    faults.push_back(who + "shape changed");
    return;
  }
  t_motion m;
  if (part.outline.is_circle) {
    if (std::fabs(got.r - part.outline.r) > tolerance) faults.push_back(who + "radius changed");
    // A plain disc has no point to show its turn, so only the radius is checked.
    if (part.holes.empty()) return;
    // A round part turns about its centre: the first hole's centre shows by how much.
    const t_check_contour& hole = part.holes[0];
    const t_check_contour& placed = piece.region.holes[0];
    // A hole centre within 0.1 of the part's centre is too close to show a turn, so only the
    // centre is used and the check stops.
    const bool off_centre = std::hypot(hole.cx - part.outline.cx, hole.cy - part.outline.cy) > 0.1;
    if (!off_centre) {
      m = motion_from(piece.mirrored != 0, part.outline.cx, part.outline.cy, part.outline.cx + 1,
                      part.outline.cy, got.cx, got.cy, got.cx + 1, got.cy);
      // Nothing shows how a plain disc or a ring about its centre was turned.
      return;
    } else {
      m = motion_from(piece.mirrored != 0, part.outline.cx, part.outline.cy, hole.cx, hole.cy,
                      got.cx, got.cy, placed.cx, placed.cy);
    }
  } else {
    // Vertex user data name the part's vertices.
    const size_t n = got.vertices.size();
    std::vector<const t_check_vertex*> given(n, nullptr);
    for (size_t k = 0; k < n; k++) {
      const int64_t data = piece.vertex_data[k];
      // Each read vertex must carry an index in range that no other vertex took; a duplicate or
      // missing index ends the check.
      if (data < 0 || static_cast<size_t>(data) >= n || given[data]) {
        faults.push_back(who + "vertex user data lost");
        return;
      }
      given[data] = &got.vertices[k];
    }
    // The vertex farthest from vertex 0 anchors the turn.
    size_t far = 1;
    for (size_t k = 1; k < n; k++) {
      const auto& v = part.outline.vertices;
      if (std::hypot(v[k].x - v[0].x, v[k].y - v[0].y) >
          std::hypot(v[far].x - v[0].x, v[far].y - v[0].y)) {
        far = k;
      }
    }
    const auto& v = part.outline.vertices;
    m = motion_from(piece.mirrored != 0, v[0].x, v[0].y, v[far].x, v[far].y, given[0]->x,
                    given[0]->y, given[far]->x, given[far]->y);
    for (size_t k = 0; k < n; k++) {
      double x = 0, y = 0;
      m.apply(v[k].x, v[k].y, x, y);
      if (std::hypot(x - given[k]->x, y - given[k]->y) > tolerance) {
        faults.push_back(who + "not moved rigidly");
        return;
      }
      if (v[k].is_arc != given[k]->is_arc) {
        faults.push_back(who + "arc lost");
        return;
      }
      if (v[k].is_arc) {
        m.apply(v[k].cx, v[k].cy, x, y);
        if (std::hypot(x - given[k]->cx, y - given[k]->cy) > tolerance) {
          faults.push_back(who + "arc centre not moved with the part");
          return;
        }
      }
    }
  }
  for (size_t h = 0; h < part.holes.size(); h++) {
    const t_check_contour& hole = part.holes[h];
    const t_check_contour& placed = piece.region.holes[h];
    // Hole user data must come back as 700 + h, as run_job set it.
    if (piece.hole_data[h] != 700 + static_cast<int64_t>(h)) {
      faults.push_back(who + "hole user data lost");
    }
    double x = 0, y = 0;
    if (hole.is_circle) {
      m.apply(hole.cx, hole.cy, x, y);
      if (!placed.is_circle || std::hypot(x - placed.cx, y - placed.cy) > tolerance ||
          std::fabs(hole.r - placed.r) > tolerance) {
        faults.push_back(who + "round hole not moved with the part");
      }
      continue;
    }
    const auto& data = piece.hole_vertex_data[h];
    // Hole vertices are matched to given ones through their user data, as outline vertices are.
    for (size_t k = 0; k < placed.vertices.size(); k++) {
      const int64_t d = data[k];
      if (d < 0 || static_cast<size_t>(d) >= hole.vertices.size()) {
        faults.push_back(who + "hole vertex user data lost");
        break;
      }
      m.apply(hole.vertices[d].x, hole.vertices[d].y, x, y);
      if (std::hypot(x - placed.vertices[k].x, y - placed.vertices[k].y) > tolerance) {
        faults.push_back(who + "hole not moved with the part");
        break;
      }
    }
  }
  bool allowed = false;
  for (double a : allowed_angles(part)) {
    // A mirrored piece is the mirror image turned either way, depending on which axis the
    // mirror took.
    allowed = allowed || same_angle(m.phi, a) || (piece.mirrored && same_angle(m.phi, -a));
  }
  if (!allowed) {
    faults.push_back(who + "turned by " + std::to_string(turn(m.phi)) + ", not an allowed angle");
  }
  // The read angle is compared only for pieces that are not mirrored, since a mirrored piece may
  // show either sign.
  if (!piece.mirrored && !same_angle(m.phi, piece.angle)) {
    faults.push_back(who + "angle read " + std::to_string(piece.angle) + ", turned by " +
                     std::to_string(turn(m.phi)));
  }
}

std::vector<std::string> check_job(const t_job& job, const t_read_run& read) {
  std::vector<std::string> faults;
  if (!read.finished) {
    faults.push_back("on_finish was not called");
    return faults;
  }
  const std::vector<int> parts = part_units(job);
  const std::vector<int> sheets = sheet_units(job);
  double extent = 0;
  for (const t_sheet_spec& s : job.sheets) {
    // extent is the largest sheet diameter or vertex coordinate, whichever is larger.
    const double r = s.outline.r;
    extent = std::max(extent, 2 * r);
    for (const t_check_vertex& v : s.outline.vertices) {
      extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    }
  }
  // A few raster units: the longest sheet extent spans 1e8 of them.
  const double tolerance = 8 * 2 * extent / 1e8;
  t_check_options options;
  options.tolerance = tolerance;
  if (job.cutter_type == 0) {
    // With cutter type 0 two pieces keep 2 x diameter apart and a piece keeps one diameter from
    // holes and the sheet edge.
    options.piece_gap = 2 * job.diameter;
    options.hole_gap = job.diameter;
    options.sheet_gap = job.diameter;
  } else {
    // The plain contour keeps off the grown one; the cutter is raised to whole bands.
    const double n = std::trunc(job.diameter / job.resolution);
    // Diameter 1.2 and resolution 0.45 give trunc 2.67 = 2; 0.9 is not 1.2, so the gap is 3 x 0.45
    // = 1.35; diameter 0 gives 0. Hole and sheet gaps keep their defaults.
    options.piece_gap = std::fabs(n * job.resolution - job.diameter) < 1e-6
                            ? n * job.resolution
                            : (n + 1) * job.resolution;
  }
  std::set<int32_t> seen_parts, seen_sheets;
  double area = 0;
  int32_t pieces = 0;
  for (size_t i = 0; i < read.layouts.size(); i++) {
    const t_read_layout& layout = read.layouts[i];
    const std::string where = "layout " + std::to_string(i) + ": ";
    if (layout.sheet < 0 || layout.sheet >= static_cast<int32_t>(sheets.size())) {
      faults.push_back(where + "no sheet");
      continue;
    }
    if (!seen_sheets.insert(layout.sheet).second) faults.push_back(where + "sheet used twice");
    // The sheet's own placement getter must name the layout that uses it.
    if (read.sheet_layout[layout.sheet] != static_cast<int32_t>(i)) {
      faults.push_back(where + "the sheet's placement names another layout");
    }
    if (layout.sheet_data != 2000 + layout.sheet) faults.push_back(where + "sheet user data");
    const t_sheet_spec& sheet = job.sheets[sheets[layout.sheet]];
    t_check_region sheet_region;
    sheet_region.outline = sheet.outline;
    sheet_region.holes = sheet.holes;
    std::vector<t_check_region> regions;
    for (const t_read_piece& piece : layout.pieces) {
      pieces++;
      if (piece.part < 0 || piece.part >= static_cast<int32_t>(parts.size())) {
        faults.push_back(where + "piece of no part");
        continue;
      }
      if (!seen_parts.insert(piece.part).second) {
        faults.push_back(where + "part " + std::to_string(piece.part) + " placed twice");
      }
      if (read.part_layout[piece.part] != static_cast<int32_t>(i) ||
          read.part_sheet[piece.part] != layout.sheet) {
        faults.push_back(where + "part placement disagrees for part " + std::to_string(piece.part));
      }
      if (piece.part_data != 1000 + piece.part) faults.push_back(where + "part user data");
      const t_part_spec& part = job.parts[parts[piece.part]];
      area += net_area(part);
      std::vector<std::string> motion;
      // Shape faults use a tolerance relative to the extent, separate from the raster based one
      // for the layout.
      check_piece_motion(part, piece, 1e-6 * (1 + extent), motion);
      for (const std::string& fault : motion) faults.push_back(where + fault);
      t_check_region region = piece.region;
      // Whether a hole may be filled comes from the spec, not from what was read.
      region.hole_fillable = part.fillable;
      regions.push_back(region);
    }
    for (const std::string& fault : check_layout(sheet_region, regions, options)) {
      faults.push_back(where + fault);
    }
  }
  // The reported count must equal the number of pieces read across all layouts.
  if (read.placed != pieces) faults.push_back("placed count disagrees with the layouts");
  if (std::fabs(read.used_area - area) > 1e-6 * (1 + area)) {
    faults.push_back("used area " + std::to_string(read.used_area) + " is not the placed " +
                     std::to_string(area));
  }
  for (size_t k = 0; k < parts.size(); k++) {
    if (seen_parts.count(static_cast<int32_t>(k))) continue;
    // An unplaced part reads the sheet count as both its layout and its sheet.
    if (read.part_layout[k] != static_cast<int32_t>(sheets.size()) ||
        read.part_sheet[k] != static_cast<int32_t>(sheets.size())) {
      faults.push_back("unplaced part " + std::to_string(k) + " does not read the sheet count");
    }
  }
  for (size_t s = 0; s < sheets.size(); s++) {
    if (!seen_sheets.count(static_cast<int32_t>(s)) &&
        read.sheet_layout[s] != static_cast<int32_t>(sheets.size())) {
      faults.push_back("sheet " + std::to_string(s) + " without layout names one");
    }
  }
  return faults;
}

std::string describe(const t_job& job) {
  return "seed " + std::to_string(job.seed) + " corner " + std::to_string(job.corner) +
         " direction " + std::to_string(job.direction) + " cutter type " +
         std::to_string(job.cutter_type) + " diameter " + std::to_string(job.diameter) +
         " resolution " + std::to_string(job.resolution) + " level " + std::to_string(job.level);
}

// Seeds 1 to 500 each make one job; at most the first five faults of a job are reported, and more
// than 450 jobs must place something.
TEST(NestingGeometryProperty, RandomJobsGiveSoundLayouts) {
  int placed_somewhere = 0;
  for (uint32_t seed = 1; seed <= 500; seed++) {
    const t_job job = random_job(seed);
    SCOPED_TRACE(describe(job));
    const t_read_run read = run_job(job);
    const std::vector<std::string> faults = check_job(job, read);
    for (size_t k = 0; k < faults.size() && k < 5; k++) ADD_FAILURE() << faults[k];
    placed_somewhere += read.placed > 0;
  }
  EXPECT_GT(placed_somewhere, 450) << "the jobs place parts";
}

}  // namespace
