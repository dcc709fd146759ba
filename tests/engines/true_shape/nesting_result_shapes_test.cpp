// The placed outline and holes of each piece, read through the component inside on_finish:
// the part's contour moved onto the sheet with its arcs, holes and user data, and nothing
// written for what does not exist or while the run is busy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engines/true_shape/true_shape_component.h"

namespace {

struct t_read_vertex {
  // Every field starts at 9 or -1, values the inputs never produce, so a read that writes nothing
  // stays recognisable.
  uint8_t is_arc = 9;
  double x = -1, y = -1, cx = -1, cy = -1;
  uint8_t direction = 9;
  int32_t sheet = -1, part = -1;
  int64_t sheet_data = -1, part_data = -1, vertex_data = -1, hole_data = -1;
};

struct t_read_hole {
  uint8_t is_circle = 9;
  int32_t vertices = -1;
  double cx = -1, cy = -1, r = -1;
  int32_t sheet = -1, part = -1;
  int64_t sheet_data = -1, part_data = -1, hole_data = -1;
};

// Everything read inside on_finish is kept here so the tests can check it after optimize returns.
struct t_shapes_read {
  int32_t layouts = 0;
  int32_t pieces = 0;
  int32_t vertex_count = 0;
  double offset_x = 0, offset_y = 0;
  std::vector<t_read_vertex> outline;
  t_read_hole square, round;
  std::vector<t_read_vertex> square_vertices;
  // Reads that must leave their outputs alone.
  t_read_vertex beyond_vertex, beyond_piece, circle_as_vertex, beyond_layout;
  t_read_hole beyond_hole;
  t_read_vertex round_hole_vertex, beyond_hole_vertex;
  t_read_vertex busy_vertex;
  t_read_hole busy_hole;
  t_read_vertex busy_hole_vertex;
  bool busy_seen = false;
};

// The callbacks receive only a nullptr argument, so the component and the buffer reach them
// through these globals. run_plate and the ring test set both before optimize.
t_true_shape_component* g_component = nullptr;
t_shapes_read* g_read = nullptr;

void read_vertex(const t_true_shape_component& c, int32_t i, int32_t j, int32_t k,
                 t_read_vertex& v) {
  // The outline getter has no hole output, so v.hole_data keeps its -1.
  c.get_result_piece_vertex(i, j, k, v.is_arc, v.x, v.y, v.cx, v.cy, v.direction, v.sheet, v.part,
                            v.sheet_data, v.part_data, v.vertex_data);
}

void read_hole(const t_true_shape_component& c, int32_t i, int32_t j, int32_t h, t_read_hole& o) {
  c.get_result_piece_hole(i, j, h, o.is_circle, o.vertices, o.cx, o.cy, o.r, o.sheet, o.part,
                          o.sheet_data, o.part_data, o.hole_data);
}

void read_hole_vertex(const t_true_shape_component& c, int32_t i, int32_t j, int32_t h, int32_t k,
                      t_read_vertex& v) {
  // This getter takes vertex_data before sheet and part, unlike the outline getter.
  c.get_result_piece_hole_vertex(i, j, h, k, v.is_arc, v.x, v.y, v.cx, v.cy, v.direction,
                                 v.vertex_data, v.sheet, v.part, v.sheet_data, v.part_data,
                                 v.hole_data);
}

// The polygon part is piece 0 or 1 of layout 0; the circle part the other.
int32_t polygon_piece(const t_true_shape_component& c) {
  uint8_t type = 9, mirrored = 0;
  int32_t vertices = 0, holes = 0, sheet = 0, part = 0;
  double cx = 0, cy = 0, r = 0, angle = 0, ox = 0, oy = 0;
  int64_t sheet_data = 0, part_data = 0;
  c.get_result_piece(0, 0, type, vertices, cx, cy, r, angle, mirrored, holes, ox, oy, sheet, part,
                     sheet_data, part_data);
  // A type of 0 on piece 0 means the polygon part came first; otherwise it is piece 1.
  return type == 0 ? 0 : 1;
}

// This runs from on_progress while optimize is still working. The getters must write nothing then,
// and busy_seen shows that the call happened.
void read_busy(void*) {
  const t_true_shape_component& c = *g_component;
  t_shapes_read& r = *g_read;
  r.busy_seen = true;
  read_vertex(c, 0, 0, 0, r.busy_vertex);
  read_hole(c, 0, 0, 0, r.busy_hole);
  read_hole_vertex(c, 0, 0, 0, 0, r.busy_hole_vertex);
}

void read_shapes(void*) {
  const t_true_shape_component& c = *g_component;
  t_shapes_read& r = *g_read;
  c.get_number_of_result_sheets(r.layouts);
  // The reader stops early when there is no layout or not exactly two pieces, leaving the counts
  // for the test to assert on.
  if (r.layouts < 1) return;
  int32_t sheet = 0;
  int64_t sheet_data = 0;
  c.get_result_sheet_pieces(0, r.pieces, sheet, sheet_data);
  if (r.pieces != 2) return;
  const int32_t j = polygon_piece(c);
  {
    uint8_t type = 0, mirrored = 0;
    int32_t holes = 0, part = 0;
    double cx = 0, cy = 0, radius = 0, angle = 0;
    int64_t part_data = 0;
    // This read fills the outline's vertex count and the piece's offset.
    c.get_result_piece(0, j, type, r.vertex_count, cx, cy, radius, angle, mirrored, holes,
                       r.offset_x, r.offset_y, sheet, part, sheet_data, part_data);
  }
  r.outline.resize(r.vertex_count);
  for (int32_t k = 0; k < r.vertex_count; k++) read_vertex(c, 0, j, k, r.outline[k]);
  read_hole(c, 0, j, 0, r.square);
  read_hole(c, 0, j, 1, r.round);
  // A negative hole vertex count is treated as 0.
  r.square_vertices.resize(r.square.vertices > 0 ? r.square.vertices : 0);
  for (int32_t k = 0; k < r.square.vertices; k++) {
    read_hole_vertex(c, 0, j, 0, k, r.square_vertices[k]);
  }
  // These reads are out of range or of the wrong kind: vertex index equal to the count, piece 2 of
  // 2, the circle piece read as an outline, layout 1 of 1, hole 2 of 2, the round hole read as
  // vertices, and square vertex 4 of 4.
  read_vertex(c, 0, j, r.vertex_count, r.beyond_vertex);
  read_vertex(c, 0, 2, 0, r.beyond_piece);
  read_vertex(c, 0, 1 - j, 0, r.circle_as_vertex);
  read_vertex(c, 1, 0, 0, r.beyond_layout);
  read_hole(c, 0, j, 2, r.beyond_hole);
  read_hole_vertex(c, 0, j, 1, 0, r.round_hole_vertex);
  read_hole_vertex(c, 0, j, 0, 4, r.beyond_hole_vertex);
}

// A 20 x 10 plate with a half-disc on top (an arc from vertex 2 about (10, 10)), a square
// hole and a round one, given 5 right and 3 up; and a plain circle part. One 100 x 60
// sheet. Single angle 0, no mirror: each piece is its part moved without turning.
t_shapes_read run_plate() {
  t_true_shape_component component;
  t_shapes_read read;
  g_component = &component;
  g_read = &read;
  // Both callbacks take nullptr and read through the globals set just above.
  component.on_finish = {read_shapes, nullptr};
  component.on_progress = {read_busy, nullptr};
  component.set_number_of_parts(2);
  component.set_part(0, 0, 4, 2, 0, 42, 0, 0, 0, 0, 0, 0);
  const double outline[4][2] = {{5, 3}, {25, 3}, {25, 13}, {5, 13}};
  for (int32_t k = 0; k < 4; k++) {
    component.set_part_vertex(0, k, 10 + k, outline[k][0], outline[k][1]);
  }
  // Vertex 2's arc has user data 99 and centre (15, 13), which comes back moved by the placement.
  component.set_part_vertex_arc(0, 2, 0, 99, 15, 13);
  // The first hole is polygonal, with user data 500 and the four vertices set below.
  component.set_part_hole(0, 0, 0, 4, 0, 0, 0, 0, 500);
  const double square[4][2] = {{9, 5}, {13, 5}, {13, 9}, {9, 9}};
  for (int32_t k = 0; k < 4; k++) {
    component.set_part_hole_vertex(0, 0, k, 50 + k, square[k][0], square[k][1]);
  }
  // The second hole is a circle at (19, 8) with radius 2 and user data 501.
  component.set_part_hole(0, 1, 1, 0, 1, 19, 8, 2, 501);
  component.set_part(1, 1, 0, 0, 0, 43, 0, 0, 4, 0, 0, 0);
  component.set_number_of_sheets(1);
  component.set_sheet(0, 0, 4, 0, 0, 77, 0, 0, 0, 0);
  const double sheet[4][2] = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
  for (int32_t k = 0; k < 4; k++) component.set_sheet_vertex(0, k, k, sheet[k][0], sheet[k][1]);
  // on_finish runs inside optimize, so read is filled by the time it is returned.
  component.optimize(nullptr, nullptr);
  return read;
}

TEST(NestingResultShapes, PieceOutlineAndHolesAreThePartMovedOntoTheSheet) {
  const t_shapes_read r = run_plate();
  ASSERT_EQ(r.layouts, 1);
  ASSERT_EQ(r.pieces, 2);
  ASSERT_EQ(r.vertex_count, 4);

  // Every vertex keeps its user data; the part moved by one translation (dx, dy).
  std::map<int64_t, const t_read_vertex*> by_data;
  // Vertices are keyed by user data, so the check does not depend on the order in which the placed
  // outline starts.
  for (const t_read_vertex& v : r.outline) by_data[v.vertex_data] = &v;
  ASSERT_EQ(by_data.size(), 4u);
  ASSERT_TRUE(by_data.count(10));
  // The translation is read off vertex 10, given at (5, 3), and every other point must move by the
  // same amount.
  const double dx = by_data[10]->x - 5, dy = by_data[10]->y - 3;
  const double given[4][2] = {{5, 3}, {25, 3}, {25, 13}, {5, 13}};
  for (int32_t k = 0; k < 4; k++) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(by_data.count(10 + k));
    const t_read_vertex& v = *by_data[10 + k];
    EXPECT_NEAR(v.x, given[k][0] + dx, 1e-9);
    EXPECT_NEAR(v.y, given[k][1] + dy, 1e-9);
    EXPECT_EQ(v.is_arc, k == 2 ? 1 : 0);
    EXPECT_EQ(v.sheet, 0);
    EXPECT_EQ(v.part, 0);
    EXPECT_EQ(v.sheet_data, 77);
    EXPECT_EQ(v.part_data, 42);
    EXPECT_EQ(v.hole_data, -1) << "the outline getter has no hole output";
  }
  const t_read_vertex& arc = *by_data[12];
  EXPECT_NEAR(arc.cx, 15 + dx, 1e-9);
  EXPECT_NEAR(arc.cy, 13 + dy, 1e-9);
  // The arc direction comes back as given, since a single angle 0 without mirror means no turn.
  EXPECT_EQ(arc.direction, 0);
  // On the sheet: the plate with its half-disc (radius 10 above y 13) lies inside.
  EXPECT_GE(5 + dx, -1e-6);
  EXPECT_GE(3 + dy, -1e-6);
  EXPECT_LE(25 + dx, 100 + 1e-6);
  // The top is 23, that is 13 plus the half-disc radius 10, from centre (15, 13) to vertex (25,
  // 13).
  EXPECT_LE(23 + dy, 60 + 1e-6);

  EXPECT_EQ(r.square.is_circle, 0);
  EXPECT_EQ(r.square.vertices, 4);
  // A polygonal hole reports radius 0.
  EXPECT_EQ(r.square.r, 0);
  EXPECT_EQ(r.square.hole_data, 500);
  EXPECT_EQ(r.square.sheet_data, 77);
  EXPECT_EQ(r.square.part_data, 42);
  EXPECT_EQ(r.square.part, 0);
  EXPECT_EQ(r.round.is_circle, 1);
  EXPECT_EQ(r.round.vertices, 0);
  // The round hole moves by the same (dx, dy) and keeps its radius.
  EXPECT_NEAR(r.round.cx, 19 + dx, 1e-9);
  EXPECT_NEAR(r.round.cy, 8 + dy, 1e-9);
  EXPECT_NEAR(r.round.r, 2, 1e-12);
  EXPECT_EQ(r.round.hole_data, 501);

  ASSERT_EQ(r.square_vertices.size(), 4u);
  const double square[4][2] = {{9, 5}, {13, 5}, {13, 9}, {9, 9}};
  for (const t_read_vertex& v : r.square_vertices) {
    SCOPED_TRACE(v.vertex_data);
    // Hole vertices are matched by their user data 50..53 rather than by their order.
    ASSERT_GE(v.vertex_data, 50);
    ASSERT_LE(v.vertex_data, 53);
    EXPECT_NEAR(v.x, square[v.vertex_data - 50][0] + dx, 1e-9);
    EXPECT_NEAR(v.y, square[v.vertex_data - 50][1] + dy, 1e-9);
    EXPECT_EQ(v.is_arc, 0);
    EXPECT_EQ(v.hole_data, 500);
    EXPECT_EQ(v.part_data, 42);
    EXPECT_EQ(v.sheet_data, 77);
  }
}

TEST(NestingResultShapes, NothingIsWrittenForWhatDoesNotExistOrWhileBusy) {
  const t_shapes_read r = run_plate();
  ASSERT_EQ(r.pieces, 2);
  // Records made by default carry the sentinels to compare against.
  const t_read_vertex untouched;
  const t_read_hole untouched_hole;
  struct Case {
    const char* name;
    const t_read_vertex& read;
  };
  const Case cases[] = {{"vertex beyond the outline", r.beyond_vertex},
                        {"piece beyond the layout", r.beyond_piece},
                        {"vertex of a circle piece", r.circle_as_vertex},
                        {"layout beyond the last", r.beyond_layout},
                        {"vertex of a round hole", r.round_hole_vertex},
                        {"vertex beyond the hole", r.beyond_hole_vertex},
                        {"outline while busy", r.busy_vertex},
                        {"hole vertex while busy", r.busy_hole_vertex}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read.is_arc, untouched.is_arc);
    EXPECT_EQ(c.read.x, untouched.x);
    EXPECT_EQ(c.read.sheet, untouched.sheet);
    EXPECT_EQ(c.read.part_data, untouched.part_data);
    EXPECT_EQ(c.read.vertex_data, untouched.vertex_data);
  }
  // This makes sure the busy reads actually ran, since otherwise their untouched outputs would
  // pass for nothing.
  EXPECT_TRUE(r.busy_seen);
  for (const t_read_hole* hole : {&r.beyond_hole, &r.busy_hole}) {
    EXPECT_EQ(hole->is_circle, untouched_hole.is_circle);
    EXPECT_EQ(hole->vertices, untouched_hole.vertices);
    EXPECT_EQ(hole->hole_data, untouched_hole.hole_data);
  }
}

// Identical parts share one preparation; each piece still reports its own part's hole
// user data. A ring (a circle part with an off-centre hole) placed from a mirroring corner
// keeps its hole where the turn by the angle read puts it.
struct t_ring_read {
  // Each per-piece vector holds one entry per piece, in the order the pieces were read.
  int32_t pieces = 0;
  std::vector<int64_t> hole_data;
  std::vector<double> hole_dx, hole_dy, angle;
};

t_ring_read* g_ring = nullptr;

// The hole offset is measured from the centre each piece reports, so it shows the turn independent
// of where the ring was placed.
void read_rings(void*) {
  const t_true_shape_component& c = *g_component;
  int32_t sheet = 0;
  int64_t sheet_data = 0;
  c.get_result_sheet_pieces(0, g_ring->pieces, sheet, sheet_data);
  for (int32_t j = 0; j < g_ring->pieces; j++) {
    uint8_t type = 0, mirrored = 0;
    int32_t vertices = 0, holes = 0, part = 0;
    double cx = 0, cy = 0, radius = 0, angle = 0, ox = 0, oy = 0;
    int64_t part_data = 0;
    c.get_result_piece(0, j, type, vertices, cx, cy, radius, angle, mirrored, holes, ox, oy, sheet,
                       part, sheet_data, part_data);
    t_read_hole hole;
    read_hole(c, 0, j, 0, hole);
    g_ring->hole_data.push_back(hole.hole_data);
    g_ring->hole_dx.push_back(hole.cx - cx);
    g_ring->hole_dy.push_back(hole.cy - cy);
    g_ring->angle.push_back(angle);
  }
}

TEST(NestingResultShapes, RingsKeepTheirOwnHoleDataAndTurnAsRead) {
  // All eight corner and direction pairs are run, with and without a mirror.
  for (uint8_t corner = 0; corner < 4; corner++) {
    for (uint8_t direction = 0; direction < 2; direction++) {
      SCOPED_TRACE(corner * 10 + direction);
      t_true_shape_component component;
      t_ring_read read;
      g_component = &component;
      g_ring = &read;
      component.on_finish = {read_rings, nullptr};
      component.set_starting_corner(corner);
      component.set_starting_direction(direction);
      component.set_number_of_parts(3);
      for (int32_t i = 0; i < 3; i++) {
        // Only a quarter turn is allowed: the hole 2 right of the centre goes 2 above it.
        component.set_part_with_rotations(i, 1, 0, 1, 1, 0, 40 + i, 10, 10, 6, 0, 0);
        // The only candidate angle is 90.
        component.set_part_rotation(i, 0, 90);
        // The hole sits at (12, 10), 2 right of the centre (10, 10), with user data 500 + i, so
        // each piece's data is distinct.
        component.set_part_hole(i, 0, 1, 0, 0, 12, 10, 2, 500 + i);
      }
      component.set_number_of_sheets(1);
      component.set_sheet(0, 0, 4, 0, 0, 77, 0, 0, 0, 0);
      const double sheet[4][2] = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
      for (int32_t k = 0; k < 4; k++) {
        component.set_sheet_vertex(0, k, k, sheet[k][0], sheet[k][1]);
      }
      component.optimize(nullptr, nullptr);
      ASSERT_EQ(read.pieces, 3);
      std::vector<int64_t> data = read.hole_data;
      std::sort(data.begin(), data.end());
      // The data are sorted because pieces may come back in any order; each part's value must
      // still appear exactly once.
      EXPECT_EQ(data, (std::vector<int64_t>{500, 501, 502}));
      for (int32_t j = 0; j < 3; j++) {
        // Under every corner the angle reads 90, and the hole sits (0, 2) from the centre, which
        // is where a 90-degree turn of (2, 0) puts it.
        EXPECT_NEAR(read.angle[j], 90, 1e-9);
        EXPECT_NEAR(read.hole_dx[j], 0, 1e-6);
        EXPECT_NEAR(read.hole_dy[j], 2, 1e-6);
      }
    }
  }
}

}  // namespace
