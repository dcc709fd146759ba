// The true-shape component as its owner drives it: parameter clamps, parts and sheets
// kept and read back, the idle rule, and the callbacks of a run that places nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engines/true_shape/true_shape_component.h"
#include "tests/support/temp_tmpdir.h"

namespace {

// What get_part reports of one part; each field starts at a value it never reports.
struct t_part_fields {
  uint8_t type = 9, mirror = 9;
  int32_t vertices = -1, holes = -1;
  double cx = -1, cy = -1, r = -1, step = -1, rx = -1, ry = -1;
  int64_t user_data = -1;
};

// Reads all eleven outputs of get_part into one record, for tests that check only a few of them.
t_part_fields part_fields(const t_true_shape_component& c, int32_t part) {
  t_part_fields f;
  c.get_part(part, f.type, f.vertices, f.cx, f.cy, f.r, f.holes, f.step, f.rx, f.ry, f.mirror,
             f.user_data);
  return f;
}

TEST(TrueShapeComponent, StartsIdleWithTheEngineDefaults) {
  t_true_shape_component component;
  EXPECT_STREQ(component.get_version(), "2020.10.30.0");
  // Each output starts away from its expected default, so a getter that wrote nothing fails.
  int32_t level = 0, seed = -1, threads = 0, parts = -1, sheets = -1;
  component.get_optimization_level(level);
  component.get_random_seed(seed);
  component.get_num_threads(threads);
  component.get_number_of_parts(parts);
  component.get_number_of_sheets(sheets);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(seed, 0);
  EXPECT_EQ(threads, 2);
  EXPECT_EQ(parts, 0);
  EXPECT_EQ(sheets, 0);
  EXPECT_EQ(component.get_precision(), 1e-6);
  EXPECT_EQ(component.get_rotation_center(), 1);
  double resolution = 0;
  component.get_resolution(resolution);
  EXPECT_EQ(resolution, 1.0);
  // No callback slot is wired on a fresh component.
  EXPECT_EQ(component.on_finish.function, nullptr);
  EXPECT_EQ(component.on_preparation_done.function, nullptr);
}

// In one clamp case, apply calls setters on a fresh component and read returns the stored value
// widened to double, which is compared exactly with expected.
struct ParameterCase {
  const char* name;
  void (*apply)(t_true_shape_component&);
  double (*read)(const t_true_shape_component&);
  double expected;
};

// A parameter read through its getter into a value no getter gives.
template <typename Value, void (t_true_shape_component::*get)(Value&) const>
double read_parameter(const t_true_shape_component& c) {
  Value v = -9;
  (c.*get)(v);
  return v;
}
// Each instantiation fixes the value type and the getter, giving a plain function pointer that
// fits ParameterCase::read.
constexpr auto read_corner = &read_parameter<int8_t, &t_true_shape_component::get_starting_corner>;
constexpr auto read_direction =
    &read_parameter<int8_t, &t_true_shape_component::get_starting_direction>;
constexpr auto read_cutter_type = &read_parameter<int8_t, &t_true_shape_component::get_cutter_type>;
constexpr auto read_precision = &read_parameter<double, &t_true_shape_component::get_precision>;
constexpr auto read_resolution = &read_parameter<double, &t_true_shape_component::get_resolution>;
constexpr auto read_level =
    &read_parameter<int32_t, &t_true_shape_component::get_optimization_level>;
constexpr auto read_rotation_center =
    &read_parameter<int8_t, &t_true_shape_component::get_rotation_center>;
constexpr auto read_diameter =
    &read_parameter<double, &t_true_shape_component::get_cutter_diameter>;

// Out-of-range values fall back: corner 7 reads 0 and direction 5 reads 1. Precision 1e-9 and 1e-8
// read the default 1e-6, while 2e-8 is kept, and a non-finite value also reads 1e-6. Resolution
// must be a positive number, level 0 reads 1 and rotation centre 5 reads 1. The cutter diameter is
// not checked.
const ParameterCase kParameterClamps[] = {
    {"corner 7", [](t_true_shape_component& c) { c.set_starting_corner(7); }, read_corner, 0},
    {"corner 3", [](t_true_shape_component& c) { c.set_starting_corner(3); }, read_corner, 3},
    {"direction 5", [](t_true_shape_component& c) { c.set_starting_direction(5); }, read_direction,
     1},
    {"direction 0", [](t_true_shape_component& c) { c.set_starting_direction(0); }, read_direction,
     0},
    {"cutter type 2 keeps the previous value",
     [](t_true_shape_component& c) {
       // Setting 1 first shows that the rejected 2 keeps the earlier value instead of restoring
       // the default.
       c.set_cutter_type(1);
       c.set_cutter_type(2);
     },
     read_cutter_type, 1},
    {"precision 1e-9", [](t_true_shape_component& c) { c.set_precision(1e-9); }, read_precision,
     1e-6},
    {"precision 1e-8", [](t_true_shape_component& c) { c.set_precision(1e-8); }, read_precision,
     1e-6},
    {"precision 2e-8", [](t_true_shape_component& c) { c.set_precision(2e-8); }, read_precision,
     2e-8},
    {"precision not a number", [](t_true_shape_component& c) { c.set_precision(std::nan("")); },
     read_precision, 1e-6},
    {"precision infinite",
     [](t_true_shape_component& c) { c.set_precision(std::numeric_limits<double>::infinity()); },
     read_precision, 1e-6},
    {"resolution -1", [](t_true_shape_component& c) { c.set_resolution(-1); }, read_resolution,
     1.0},
    {"resolution 0", [](t_true_shape_component& c) { c.set_resolution(0); }, read_resolution, 1.0},
    {"resolution not a number", [](t_true_shape_component& c) { c.set_resolution(std::nan("")); },
     read_resolution, 1.0},
    {"resolution 0.5", [](t_true_shape_component& c) { c.set_resolution(0.5); }, read_resolution,
     0.5},
    {"level 0", [](t_true_shape_component& c) { c.set_optimization_level(0); }, read_level, 1},
    {"level 30", [](t_true_shape_component& c) { c.set_optimization_level(30); }, read_level, 30},
    {"rotation centre 5", [](t_true_shape_component& c) { c.set_rotation_center(5); },
     read_rotation_center, 1},
    {"rotation centre 0", [](t_true_shape_component& c) { c.set_rotation_center(0); },
     read_rotation_center, 0},
    {"cutter diameter negative stored as given",
     [](t_true_shape_component& c) { c.set_cutter_diameter(-2.5); }, read_diameter, -2.5},
};

TEST(TrueShapeComponent, ClampsParametersOnTheWayIn) {
  for (const auto& c : kParameterClamps) {
    SCOPED_TRACE(c.name);
    // A fresh component per case keeps one setter's effect out of the next.
    t_true_shape_component component;
    c.apply(component);
    EXPECT_EQ(c.read(component), c.expected);
  }
}

// How many rotation candidates the part has: the angles that a write sticks to.
int32_t rotation_count(t_true_shape_component& component, int32_t index) {
  // Probes slot k by writing 12345 and reading it back. A slot past the list reads 0, so the first
  // k that does not keep the write is the count. The old angle is put back each time, and 10000
  // bounds the loop.
  int32_t k = 0;
  for (; k < 10000; k++) {
    double before = 0;
    component.get_part_rotation(index, k, before);
    component.set_part_rotation(index, k, 12345);
    double after = 0;
    component.get_part_rotation(index, k, after);
    if (after != 12345) break;
    component.set_part_rotation(index, k, before);
  }
  return k;
}

TEST(TrueShapeComponent, RotationStepGivesTheCandidates) {
  struct Case {
    const char* name;
    uint8_t type;
    int32_t holes;
    double step;
    std::vector<double> angles;
  };
  // A step divides the full turn: 90 gives 360 / 90 = 4 angles, and 7 gives 51, from 0 to 350. A
  // step of 0, a negative step, one within the default precision 1e-6, and the steps 360 and 400
  // each give only 0. A plain circle has one candidate whatever the step; a circle with a hole
  // does not.
  const Case cases[] = {
      {"polygon, 90", 0, 0, 90, {0, 90, 180, 270}},
      {"polygon, 0", 0, 0, 0, {0}},
      {"polygon, negative", 0, 0, -30, {0}},
      {"polygon, within precision of 0", 0, 0, 1e-7, {0}},
      {"polygon, 7", 0, 0, 7, std::vector<double>(51)},
      {"polygon, above a full turn: the single angle 0", 0, 0, 400, {0}},
      {"polygon, a full turn", 0, 0, 360, {0}},
      {"plain circle", 1, 0, 90, {0}},
      {"circle with a hole", 1, 1, 120, {0, 120, 240}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_true_shape_component component;
    component.set_number_of_parts(1);
    component.set_part(0, c.type, 4, c.holes, 0, 7, 5, 5, 5, c.step, 0, 0);
    ASSERT_EQ(rotation_count(component, 0), static_cast<int32_t>(c.angles.size()));
    // For step 7 only the size of the vector, 51, is compared.
    if (c.step == 7) continue;
    for (size_t k = 0; k < c.angles.size(); k++) {
      // Angles are compared exactly, so 90, 180 and 270 must come out as whole numbers.
      double angle = -1;
      component.get_part_rotation(0, static_cast<int32_t>(k), angle);
      EXPECT_EQ(angle, c.angles[k]) << k;
    }
  }
}

TEST(TrueShapeComponent, RefusesAStepThatIsNotANumber) {
  t_true_shape_component component;
  component.set_number_of_parts(1);
  // The first call stores a valid triangle with step 90. The second, with a NaN step, must be
  // ignored as a whole, vertex count and user data included.
  component.set_part(0, 0, 3, 0, 0, 7, 0, 0, 0, 90, 0, 0);
  component.set_part(0, 0, 5, 0, 0, 8, 0, 0, 0, std::nan(""), 0, 0);
  const t_part_fields part = part_fields(component, 0);
  EXPECT_EQ(part.vertices, 3) << "the earlier description stays";
  EXPECT_EQ(part.user_data, 7);
  EXPECT_EQ(part.step, 90);
}

TEST(TrueShapeComponent, TinyStepsGiveAtMostOneCandidatePerTenthOfADegree) {
  // 1e-7 lies above a precision of 2e-8 and would ask for 3.6e9 candidates.
  struct Case {
    double step;
    double precision;
    int32_t count;
    double last;
  };
  // Fine steps are capped at 3600 angles 0.1 degrees apart, ending at 359.9, even for a step of
  // 0.05, which would give 7200. A step of 0.5 stays under the cap, with 360 / 0.5 = 720 angles
  // ending at 359.5.
  const Case cases[] = {{1e-7, 2e-8, 3600, 359.9},
                        {1e-5, 1e-6, 3600, 359.9},
                        {0.05, 1e-6, 3600, 359.9},
                        {0.5, 1e-6, 720, 359.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    t_true_shape_component component;
    component.set_precision(c.precision);
    component.set_number_of_parts(1);
    component.set_part(0, 0, 5, 0, 0, 8, 0, 0, 0, c.step, 0, 0);
    // The 10000 limit in rotation_count lies above the 3600 cap, so the cap is what ends the
    // count.
    ASSERT_EQ(rotation_count(component, 0), c.count);
    double angle = -1;
    component.get_part_rotation(0, c.count - 1, angle);
    EXPECT_NEAR(angle, c.last, 1e-9);
  }
}

TEST(TrueShapeComponent, ExplicitAngleListsHoldAtLeastOneAngle) {
  struct Case {
    uint8_t type;
    int32_t holes;
    int32_t asked;
    int32_t count;
  };
  // An explicit count of 3 is kept, and 0 and -2 become one angle. A plain circle gets one angle
  // whatever it asks for, and a circle with two holes keeps all 5.
  const Case cases[] = {{0, 0, 3, 3}, {0, 0, 0, 1}, {0, 0, -2, 1}, {1, 0, 5, 1}, {1, 2, 5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    t_true_shape_component component;
    component.set_number_of_parts(1);
    component.set_part_with_rotations(0, c.type, 4, c.holes, c.asked, 0, 1, 0, 0, 1, 0, 0);
    EXPECT_EQ(rotation_count(component, 0), c.count);
    // Slot 0 is writable in every case, even when the list was cut to one angle, and the part
    // reports a step of 0.
    component.set_part_rotation(0, 0, 45);
    double angle = 0;
    component.get_part_rotation(0, 0, angle);
    EXPECT_EQ(angle, 45);
    EXPECT_EQ(part_fields(component, 0).step, 0);
  }
}

TEST(TrueShapeComponent, KeepsAPolygonPartWithArcsAndHoles) {
  t_true_shape_component component;
  component.set_number_of_parts(2);
  // set_part takes part, type, vertex count, hole count, mirror permission, user data, centre x,
  // y, radius, step, rx and ry; get_part reports these in another order.
  component.set_part(1, 0, 4, 2, 5, 77, 0, 0, 0, 90, 3, 4);
  const double xy[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
  // set_part_vertex takes part, vertex, user data, x and y; here each vertex's user data is its
  // index.
  for (int32_t k = 0; k < 4; k++) component.set_part_vertex(1, k, k, xy[k][0], xy[k][1]);
  // Edge 2 becomes an arc with user data 99 and centre (5, 5); its direction argument 7 reads back
  // as 1.
  component.set_part_vertex_arc(1, 2, 7, 99, 5, 5);
  // Part holes take part, hole, circle flag, vertex count, fill flag, centre x, y, radius and user
  // data, so hole 0 is a filled triangle with user data 40.
  component.set_part_hole(1, 0, 0, 3, 1, 0, 0, 0, 40);
  component.set_part_hole_vertex(1, 0, 2, 12, 1.5, 2.5);
  component.set_part_hole_vertex_arc(1, 0, 1, 1, 13, 2, 2);
  component.set_part_hole(1, 1, 1, 0, 0, 6, 7, 0.5, 41);

  uint8_t type = 9, mirror = 9;
  int32_t vertices = -1, holes = -1;
  double cx = -1, cy = -1, r = -1, step = -1, rx = -1, ry = -1;
  int64_t user_data = -1;
  component.get_part(1, type, vertices, cx, cy, r, holes, step, rx, ry, mirror, user_data);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(vertices, 4);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(holes, 2);
  EXPECT_EQ(step, 90);
  EXPECT_EQ(rx, 3);
  EXPECT_EQ(ry, 4);
  EXPECT_EQ(mirror, 1) << "any non-zero permission is stored as 1";
  EXPECT_EQ(user_data, 77);

  double x = -1, y = -1;
  component.get_part_vertex(1, 3, x, y, user_data);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 5);
  EXPECT_EQ(user_data, 3);

  uint8_t is_arc = 9, direction = 9;
  component.get_part_vertex_arc(1, 2, is_arc, cx, cy, direction, user_data);
  EXPECT_EQ(is_arc, 1);
  EXPECT_EQ(direction, 1);
  EXPECT_EQ(cx, 5);
  EXPECT_EQ(user_data, 99);
  component.get_part_vertex_arc(1, 1, is_arc, cx, cy, direction, user_data);
  // Edge 1 was never given an arc, so it reads straight.
  EXPECT_EQ(is_arc, 0);
  // Setting the vertex again makes its edge straight.
  component.set_part_vertex(1, 2, 2, 10, 5);
  component.get_part_vertex_arc(1, 2, is_arc, cx, cy, direction, user_data);
  EXPECT_EQ(is_arc, 0);

  uint8_t is_circle = 9, fill = 9;
  component.get_part_hole(1, 0, is_circle, vertices, cx, cy, r, user_data, fill);
  EXPECT_EQ(is_circle, 0);
  EXPECT_EQ(vertices, 3);
  EXPECT_EQ(user_data, 40);
  EXPECT_EQ(fill, 1);
  component.get_part_hole_vertex(1, 0, 2, x, y, user_data);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, 2.5);
  EXPECT_EQ(user_data, 12);
  component.get_part_hole_vertex_arc(1, 0, 1, is_arc, cx, cy, direction, user_data);
  EXPECT_EQ(is_arc, 1);
  EXPECT_EQ(direction, 1);
  EXPECT_EQ(user_data, 13);
  component.get_part_hole(1, 1, is_circle, vertices, cx, cy, r, user_data, fill);
  EXPECT_EQ(is_circle, 1);
  EXPECT_EQ(vertices, 0);
  EXPECT_EQ(cx, 6);
  EXPECT_EQ(cy, 7);
  EXPECT_EQ(r, 0.5);
  EXPECT_EQ(fill, 0);

  // The other part is still as set_number_of_parts made it.
  component.get_part(0, type, vertices, cx, cy, r, holes, step, rx, ry, mirror, user_data);
  EXPECT_EQ(type, 0);
  // A fresh record reads no vertices and user data -1.
  EXPECT_EQ(vertices, 0);
  EXPECT_EQ(user_data, -1);
}

TEST(TrueShapeComponent, KeepsACirclePart) {
  t_true_shape_component component;
  component.set_number_of_parts(1);
  // A circle: the vertex count 9 is dropped and reads 0.
  component.set_part(0, 1, 9, 0, 0, 5, 20, 30, 4, 0, 0, 0);
  const t_part_fields part = part_fields(component, 0);
  EXPECT_EQ(part.type, 1);
  EXPECT_EQ(part.vertices, 0);
  EXPECT_EQ(part.cx, 20);
  EXPECT_EQ(part.cy, 30);
  EXPECT_EQ(part.r, 4);
  // A circle has no vertices to set.
  double x = -1, y = -1;
  int64_t user_data = -1;
  // Writing a vertex of a circle is ignored, so the output keeps -1.
  component.set_part_vertex(0, 0, 1, 2, 3);
  component.get_part_vertex(0, 0, x, y, user_data);
  EXPECT_EQ(x, -1);
}

TEST(TrueShapeComponent, PartOperationsIgnoreWhatIsOutOfRange) {
  t_true_shape_component component;
  component.set_part(0, 0, 4, 0, 0, 5, 0, 0, 0, 0, 0, 0);  // before any part exists
  int32_t count = -1;
  component.get_number_of_parts(count);
  EXPECT_EQ(count, 0);

  component.set_number_of_parts(2);
  // Each of these three calls is refused as a whole, so part 1 keeps the fresh user data -1.
  component.set_part(2, 0, 4, 0, 0, 5, 0, 0, 0, 0, 0, 0);   // index equal to the count
  component.set_part(1, 0, -1, 0, 0, 5, 0, 0, 0, 0, 0, 0);  // negative vertex count
  component.set_part(1, 0, 4, -1, 0, 5, 0, 0, 0, 0, 0, 0);  // negative hole count
  uint8_t type = 9, mirror = 9;
  int32_t vertices = -1, holes = -1;
  double cx, cy, r, step, rx, ry;
  int64_t user_data = -1;
  component.get_part(1, type, vertices, cx, cy, r, holes, step, rx, ry, mirror, user_data);
  EXPECT_EQ(user_data, -1);

  // A valid triangle with one hole and step 0, hence a single rotation slot. Each write below aims
  // just past what exists and must change nothing.
  component.set_part(1, 0, 3, 1, 0, 5, 0, 0, 0, 0, 0, 0);
  component.set_part_vertex(1, 3, 0, 1, 1);
  component.set_part_vertex(1, -1, 0, 1, 1);
  component.set_part_hole(1, 1, 0, 3, 0, 0, 0, 0, 0);
  component.set_part_hole_vertex(1, 0, 0, 0, 1, 1);  // the hole has no contour yet
  component.set_part_rotation(1, 1, 5);

  double x = -1, y = -1;
  component.get_part_vertex(1, 3, x, y, user_data);
  EXPECT_EQ(x, -1);
  uint8_t is_circle = 9, fill = 9;
  component.get_part_hole(1, 1, is_circle, vertices, cx, cy, r, user_data, fill);
  EXPECT_EQ(is_circle, 9);
  // Hole 0 exists but was never described, so it reads as a polygon hole with no vertices.
  component.get_part_hole(1, 0, is_circle, vertices, cx, cy, r, user_data, fill);
  EXPECT_EQ(is_circle, 0);
  EXPECT_EQ(vertices, 0);
  double angle = -1;
  component.get_part_rotation(1, 1, angle);
  EXPECT_EQ(angle, 0) << "no such angle reads 0";
  angle = -1;
  component.get_part_rotation(5, 0, angle);
  EXPECT_EQ(angle, -1) << "no such part leaves the output";
  // An unknown part has area 0, while its bounding box outputs are left as they were.
  EXPECT_EQ(component.get_part_area(7), 0);
  double min_x = -1, min_y = -1, max_x = -1, max_y = -1;
  component.get_part_bounding_box(7, min_x, min_y, max_x, max_y);
  EXPECT_EQ(min_x, -1);
}

TEST(TrueShapeComponent, CountsMakeFreshRecords) {
  struct Case {
    int32_t n;
    int32_t count;
  };
  // Resizing replaces every record, even when growing from 2 to 3, and a negative count gives
  // none.
  const Case cases[] = {{3, 3}, {0, 0}, {-4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    t_true_shape_component component;
    component.set_number_of_parts(2);
    // Sheet 1 is set first, so fresh sheet records after the resize show that the old ones were
    // not kept.
    component.set_part(0, 1, 0, 0, 0, 5, 0, 0, 1, 0, 0, 0);
    component.set_number_of_sheets(2);
    component.set_sheet(1, 1, 0, 0, 4, 5, 0, 0, 1, 0);
    component.set_number_of_parts(c.n);
    component.set_number_of_sheets(c.n);
    int32_t parts = -1, sheets = -1;
    component.get_number_of_parts(parts);
    component.get_number_of_sheets(sheets);
    EXPECT_EQ(parts, c.count);
    EXPECT_EQ(sheets, c.count);
    for (int32_t i = 0; i < c.count; i++) {
      // Outputs start at values a fresh sheet never reports; user_data starts at 0, so the -1 is
      // seen to be written.
      uint8_t type = 9;
      int32_t vertices, holes, priority = -1;
      double cx, cy, r, trim = -1;
      int64_t user_data = 0;
      component.get_sheet(i, type, vertices, cx, cy, r, holes, trim, priority, user_data);
      EXPECT_EQ(type, 0);
      EXPECT_EQ(priority, 0);
      EXPECT_EQ(user_data, -1);
      EXPECT_EQ(trim, 0);
      uint8_t sheet_type = 9;
      int32_t layout = -1;
      component.get_sheet_placement(i, sheet_type, layout, user_data);
      EXPECT_EQ(layout, c.count) << "no layout yet";
    }
  }
}

TEST(TrueShapeComponent, KeepsSheetsWithHoles) {
  t_true_shape_component component;
  component.set_number_of_sheets(2);
  // set_sheet takes sheet, type, vertex count, hole count, priority, user data, centre x, y,
  // radius and trim.
  component.set_sheet(0, 0, 4, 1, 3, 500, 0, 0, 0, 2.5);
  const double xy[4][2] = {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}};
  for (int32_t k = 0; k < 4; k++) component.set_sheet_vertex(0, k, k, xy[k][0], xy[k][1]);
  // Direction 0 with user data 21; the edge still reads as an arc.
  component.set_sheet_vertex_arc(0, 1, 0, 21, 2000, 500);
  // Sheet holes take user data where part holes take the fill flag, and they end with a trim
  // instead of user data.
  component.set_sheet_hole(0, 0, 0, 4, 31, 0, 0, 0, 1.5);
  component.set_sheet_hole_vertex(0, 0, 3, 32, 100, 200);
  component.set_sheet_hole_vertex_arc(0, 0, 3, 1, 33, 150, 150);
  component.set_sheet(1, 1, 0, 0, 1, 501, 100, 100, 100, 5);

  uint8_t type = 9;
  int32_t vertices = -1, holes = -1, priority = -1;
  double cx = -1, cy = -1, r = -1, trim = -1;
  int64_t user_data = -1;
  component.get_sheet(0, type, vertices, cx, cy, r, holes, trim, priority, user_data);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(vertices, 4);
  EXPECT_EQ(holes, 1);
  EXPECT_EQ(trim, 2.5);
  EXPECT_EQ(priority, 3);
  EXPECT_EQ(user_data, 500);
  double x = -1, y = -1;
  component.get_sheet_vertex(0, 2, x, y, user_data);
  EXPECT_EQ(x, 2000);
  EXPECT_EQ(y, 1000);
  uint8_t is_arc = 9, direction = 9;
  component.get_sheet_vertex_arc(0, 1, is_arc, cx, cy, direction, user_data);
  EXPECT_EQ(is_arc, 1);
  EXPECT_EQ(cy, 500);
  EXPECT_EQ(user_data, 21);
  uint8_t is_circle = 9;
  double hole_trim = -1;
  component.get_sheet_hole(0, 0, is_circle, vertices, cx, cy, r, user_data, hole_trim);
  EXPECT_EQ(is_circle, 0);
  EXPECT_EQ(vertices, 4);
  EXPECT_EQ(user_data, 31);
  EXPECT_EQ(hole_trim, 1.5);
  component.get_sheet_hole_vertex(0, 0, 3, x, y, user_data);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(user_data, 32);
  component.get_sheet_hole_vertex_arc(0, 0, 3, is_arc, cx, cy, direction, user_data);
  EXPECT_EQ(direction, 1);
  EXPECT_EQ(user_data, 33);

  // Sheet 1 is a circle: it reports no vertices, its radius and its own trim.
  component.get_sheet(1, type, vertices, cx, cy, r, holes, trim, priority, user_data);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(vertices, 0);
  EXPECT_EQ(r, 100);
  EXPECT_EQ(trim, 5);
  EXPECT_EQ(user_data, 501);
}

// Records every call a run makes, in order.
struct t_run_log {
  // progress and finished, which are given to optimize, take no context, so they reach the log
  // through this static. wire must run before each optimize so that it points at the live log.
  static t_run_log* current;
  t_true_shape_component* component = nullptr;
  std::vector<std::string> calls;
  // Starts at -1, so an on_preparation_done that never ran shows as a negative duration.
  double preparation_seconds = -1;
  bool stop_in_preparation = false;
  bool idle_in_finish = false;
  int32_t result_sheets = -1;
  int32_t result_sheet_index = -1;
  int32_t placement_layout = -1;
  int64_t placement_user_data = 0;

  // The slots get the log through their void pointer; on_progress and on_shapes_prepared only
  // record their names.
  void wire() {
    current = this;
    component->on_progress = {
        [](void* d) { static_cast<t_run_log*>(d)->calls.push_back("on_progress"); }, this};
    component->on_finish = {on_finish, this};
    component->on_preparation_done = {on_preparation_done, this};
    component->on_shapes_prepared = {
        [](void* d) { static_cast<t_run_log*>(d)->calls.push_back("on_shapes_prepared"); }, this};
  }
  static void on_preparation_done(void* d, double seconds) {
    t_run_log& log = *static_cast<t_run_log*>(d);
    log.calls.push_back("on_preparation_done");
    log.preparation_seconds = seconds;
    // Busy: the guarded setters are ignored, the seed is not.
    log.component->set_cutter_diameter(9);
    log.component->set_random_seed(31);
    // The stop is requested from inside the callback, while the run is busy.
    if (log.stop_in_preparation) log.component->stop_optimization();
  }
  // Reads the results from inside the callback. If the run has left its busy state, the diameter
  // write of 4 sticks, which idle_in_finish records. Part 1 is the second part, with user data
  // 101.
  static void on_finish(void* d) {
    t_run_log& log = *static_cast<t_run_log*>(d);
    log.calls.push_back("on_finish");
    t_true_shape_component& c = *log.component;
    c.get_number_of_result_sheets(log.result_sheets);
    uint8_t type = 9;
    int64_t user_data = 0;
    c.get_result_sheet(0, type, log.result_sheet_index, user_data);
    int32_t sheet_index = -1;
    c.get_part_placement(1, type, log.placement_layout, sheet_index, log.placement_user_data,
                         user_data);
    double diameter = -1;
    c.set_cutter_diameter(4);
    c.get_cutter_diameter(diameter);
    log.idle_in_finish = diameter == 4;
  }
  static void progress() { current->calls.push_back("progress"); }
  static void finished() { current->calls.push_back("finished"); }
};
t_run_log* t_run_log::current = nullptr;

// Parts are 10 by 5 rectangles with step 90 and user data 100 + i. Sheets are circles of radius 50
// centred at (50, 50), with user data 200 + i.
void describe_input(t_true_shape_component& component, int32_t parts, int32_t sheets) {
  component.set_number_of_parts(parts);
  for (int32_t i = 0; i < parts; i++) {
    component.set_part(i, 0, 4, 0, 0, 100 + i, 0, 0, 0, 90, 0, 0);
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    for (int32_t k = 0; k < 4; k++) component.set_part_vertex(i, k, k, xy[k][0], xy[k][1]);
  }
  component.set_number_of_sheets(sheets);
  for (int32_t i = 0; i < sheets; i++) component.set_sheet(i, 1, 0, 0, 0, 200 + i, 50, 50, 50, 0);
}

TEST(TrueShapeComponent, RunWithoutPartsOrSheetsReportsOnlyThePreparation) {
  struct Case {
    const char* name;
    int32_t parts;
    int32_t sheets;
  };
  const Case cases[] = {{"no sheets", 2, 0}, {"no parts", 0, 2}, {"neither", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_true_shape_component component;
    t_run_log log;
    log.component = &component;
    log.wire();
    describe_input(component, c.parts, c.sheets);
    component.optimize(t_run_log::progress, t_run_log::finished);
    // Without parts or sheets the run stops after the preparation: one on_preparation_done and one
    // progress, with no finish callbacks.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"on_preparation_done", "progress"}));
    // The preparation reports a duration of at least 0 seconds.
    EXPECT_GE(log.preparation_seconds, 0);

    // Idle again with the input as it was set.
    int32_t parts = -1, sheets = -1, seed = 0;
    component.get_number_of_parts(parts);
    component.get_number_of_sheets(sheets);
    EXPECT_EQ(parts, c.parts);
    EXPECT_EQ(sheets, c.sheets);
    // The seed set during the busy preparation still took effect.
    component.get_random_seed(seed);
    EXPECT_EQ(seed, 31);
    double diameter = -1;
    component.get_cutter_diameter(diameter);
    EXPECT_EQ(diameter, 0) << "ignored while busy";
    component.set_cutter_diameter(2);
    component.get_cutter_diameter(diameter);
    EXPECT_EQ(diameter, 2);
  }
}

TEST(TrueShapeComponent, RunWithInputFinishesOnceAndFreesTheInput) {
  // Both cases give three parts and two sheets; the second stops from inside on_preparation_done.
  struct Case {
    const char* name;
    bool stop_in_preparation;
  };
  const Case cases[] = {{"plain run", false}, {"stop requested after the preparation", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_true_shape_component component;
    t_run_log log;
    log.component = &component;
    log.stop_in_preparation = c.stop_in_preparation;
    log.wire();
    describe_input(component, 3, 2);
    component.optimize(t_run_log::progress, t_run_log::finished);
    // The preparation reports progress after every part, every sheet and every phase.
    const auto done = std::find(log.calls.begin(), log.calls.end(), "on_preparation_done");
    ASSERT_NE(done, log.calls.end());
    // prepared counts the calls before on_preparation_done, and all of them must be progress.
    const size_t prepared = static_cast<size_t>(done - log.calls.begin());
    EXPECT_EQ(std::vector<std::string>(log.calls.begin(), done),
              std::vector<std::string>(prepared, "progress"));
    EXPECT_GE(prepared, 3u + 2u) << "three parts and two sheets";
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "on_preparation_done"), 1);
    // The run ends with on_finish and then finished, in that order.
    EXPECT_EQ(std::vector<std::string>(log.calls.end() - 2, log.calls.end()),
              (std::vector<std::string>{"on_finish", "finished"}));
    EXPECT_TRUE(log.idle_in_finish);
    // Part 1's user data 101 is reported whether or not the part was placed.
    EXPECT_EQ(log.placement_user_data, 101);
    if (c.stop_in_preparation) {
      // Nothing filled, yet every getter reads the empty result safely.
      EXPECT_EQ(
          std::vector<std::string>(done, log.calls.end()),
          (std::vector<std::string>{"on_preparation_done", "progress", "on_finish", "finished"}));
      EXPECT_EQ(log.result_sheets, 0);
      EXPECT_EQ(log.result_sheet_index, 2) << "out of range: the sheet count";
      EXPECT_EQ(log.placement_layout, 2) << "unplaced: the sheet count";
    } else {
      EXPECT_EQ(log.result_sheets, 1) << "three small parts fill one sheet";
      EXPECT_EQ(log.result_sheet_index, 0);
      EXPECT_EQ(log.placement_layout, 0);
    }

    // Unlike a run that stops without input, a finished run frees the parts, sheets and results
    // and zeroes the progress counters.
    int32_t parts = -1, sheets = -1;
    component.get_number_of_parts(parts);
    component.get_number_of_sheets(sheets);
    EXPECT_EQ(parts, 0);
    EXPECT_EQ(sheets, 0);
    int32_t result_sheets = -1;
    component.get_number_of_result_sheets(result_sheets);
    EXPECT_EQ(result_sheets, 0);
    int32_t counters[3] = {-1, -1, -1};
    component.get_progress_counters(counters[0], counters[1], counters[2]);
    EXPECT_EQ(counters[0] + counters[1] + counters[2], 0);
  }
}

TEST(TrueShapeComponent, RunTakesNullFunctionsAndEmptySlots) {
  t_true_shape_component component;
  describe_input(component, 1, 1);
  // Null finish and progress functions and never-wired slots must all be tolerated; the input is
  // still freed.
  component.optimize(nullptr, nullptr);
  int32_t parts = -1;
  component.get_number_of_parts(parts);
  EXPECT_EQ(parts, 0);
}

TEST(TrueShapeComponent, ConstructedAndWiredOnlyCallsNothing) {
  std::vector<std::string> calls;
  {
    t_true_shape_component component;
    t_run_log log;
    log.component = &component;
    log.wire();
    describe_input(component, 2, 2);
    // The calls are copied while the component and log still exist, so only setup is checked:
    // wiring and describing input call nothing.
    calls = log.calls;
  }
  EXPECT_TRUE(calls.empty());
}

TEST(TrueShapeComponent, PreparingShapesNeedsPartsAndSheets) {
  const t_temp_tmpdir tmpdir;  // the preparation saves the offsetting's stage files
  struct Case {
    int32_t parts;
    int32_t sheets;
    std::vector<std::string> calls;
    int32_t left;
  };
  // With one part and no sheet there is no callback and the part stays. With two parts and one
  // sheet, on_shapes_prepared is called once and the parts are freed.
  const Case cases[] = {{1, 0, {}, 1}, {2, 1, {"on_shapes_prepared"}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheets);
    t_true_shape_component component;
    t_run_log log;
    log.component = &component;
    log.wire();
    // Corner 2 and direction 1 are set so that a completed preparation can be seen to reset them
    // to 0.
    component.set_starting_corner(2);
    component.set_starting_direction(1);
    describe_input(component, c.parts, c.sheets);
    component.prepare_shapes();
    EXPECT_EQ(log.calls, c.calls);
    int32_t parts = -1;
    component.get_number_of_parts(parts);
    EXPECT_EQ(parts, c.left);
    component.set_cutter_diameter(3);
    double diameter = 0;
    component.get_cutter_diameter(diameter);
    EXPECT_EQ(diameter, 3) << "idle afterwards";
    if (c.calls.empty()) continue;
    int8_t corner = -1, direction = -1;
    component.get_starting_corner(corner);
    component.get_starting_direction(direction);
    EXPECT_EQ(corner, 0);
    EXPECT_EQ(direction, 0);
  }
}

TEST(TrueShapeComponent, ResultGettersWithoutLayoutsFollowTheOutOfRangeRules) {
  t_true_shape_component component;
  describe_input(component, 1, 3);
  // With no layouts, every index is out of range, 0 included.
  for (int32_t i : {-1, 0, 5}) {
    SCOPED_TRACE(i);
    uint8_t type = 9;
    int32_t sheet_index = -1, count = -1;
    int64_t user_data = -7;
    component.get_result_sheet(i, type, sheet_index, user_data);
    // An out-of-range result sheet reports the sheet count 3 as its index and leaves type and user
    // data alone; pieces and usage read 0.
    EXPECT_EQ(sheet_index, 3);
    EXPECT_EQ(type, 9);
    EXPECT_EQ(user_data, -7);
    component.get_result_sheet_pieces(i, count, sheet_index, user_data);
    EXPECT_EQ(count, 0);
    double usage = -1;
    component.get_result_sheet_usage(i, usage, sheet_index, user_data);
    EXPECT_EQ(usage, 0);
  }
  double area = -1, seconds = -1;
  component.get_used_area(area);
  EXPECT_EQ(area, 0);
  component.get_optimization_time(seconds);
  EXPECT_EQ(seconds, 0);
  int32_t status = 17;
  // The status output keeps 17, since there is no result sheet 0.
  component.get_result_sheet_status(0, status);
  EXPECT_EQ(status, 17);

  uint8_t type = 9;
  int32_t layout = -1, sheet_index = -1;
  int64_t part_user_data = 0, sheet_user_data = -7;
  // An unplaced part reads type 0, with layout and sheet index both equal to the sheet count 3,
  // and its own user data 100.
  component.get_part_placement(0, type, layout, sheet_index, part_user_data, sheet_user_data);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(layout, 3);
  EXPECT_EQ(sheet_index, 3);
  EXPECT_EQ(part_user_data, 100);
  EXPECT_EQ(sheet_user_data, -7) << "no sheet for an unplaced part";

  // Nothing is prepared outside a preparation: only the user data is written.
  int32_t vertices = -1;
  double cx = -1, cy = -1, r = -1, min_x = -1, min_y = -1;
  component.get_prepared_part(0, type, vertices, cx, cy, r, min_x, min_y, part_user_data);
  EXPECT_EQ(vertices, -1);
  EXPECT_EQ(part_user_data, 100);
}

}  // namespace
