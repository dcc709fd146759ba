// The part model's preparation: which rotations are kept, the engine's frame under every
// starting corner, the cutter-grown outlines and circles with their holes and inflated
// boxes, shared preparation of identical parts, and the invariants of every prepared
// rotation for random parts with arcs and holes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engines/true_shape/nesting_part.h"
#include "engines/true_shape/starting_corner_transform.h"
#include "engines/true_shape/true_shape_optimizer.h"
#include "nesting_test_shapes.h"
#include "tests/support/printed_text.h"

namespace {

// Tolerance for values the preparation should reproduce almost exactly, such as kept angles and
// inflated box corners; looser checks use 1e-6.
constexpr double kEps = 1e-9;

// Prepares one part the way these tests need: normalize with the parameters' precision first, then
// branch on the part type. Only the polygon branch takes the mirrors mask. The circle branch gets
// just the parameters, so a mirroring starting corner reaches it through
// parameters.starting_corner.
void prepare(t_nesting_part& part, const t_true_shape_technical_parameters& parameters,
             uint8_t mirrors = 0) {
  part.normalize(parameters.precision);
  if (part.type == kNestingCircle) {
    part.prepare_circle(parameters);
  } else {
    part.prepare_polygon(parameters, mirrors, false);
  }
}

// Candidates are multiples of the step, and a rotation is dropped when its outline repeats an
// earlier kept one. A 10 x 10 square at step 90 repeats at every quarter turn, so only 0 stays. A
// 20 x 10 rectangle repeats after 180, so step 90 keeps 0 and 90 and step 45 keeps 0, 45, 90 and
// 135. The equilateral triangle at 120 keeps 0. The L has no symmetry, so it keeps all four. Step
// 0 gives the single angle 0.
TEST(NestingPartPreparation, KeepsEachDistinctRotationOnce) {
  // Each case gives a trace name, the outline, the step in degrees, and the angles expected in
  // absolute_rotation_index, in order.
  struct Case {
    const char* name;
    std::vector<t_test_point> outline;
    double step;
    std::vector<double> kept;
  };
  const Case cases[] = {
      {"square, step 90", rectangle_points(0, 0, 10, 10), 90, {0}},
      {"rectangle, step 90", rectangle_points(0, 0, 20, 10), 90, {0, 90}},
      {"rectangle, step 45", rectangle_points(0, 0, 20, 10), 45, {0, 45, 90, 135}},
      {"triangle, step 120", {{0, 0}, {10, 0}, {5, 8.660254037844386}}, 120, {0}},
      {"L shape, step 90",
       {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}},
       90,
       {0, 90, 180, 270}},
      {"step 0", rectangle_points(0, 0, 20, 10), 0, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_nesting_part part;
    describe_polygon_part(part, c.outline, c.step);
    prepare(part, test_parameters());
    // The count must match before the angles are read, because absolute_rotation_index holds only
    // num_rotations entries.
    ASSERT_EQ(part.num_rotations, static_cast<int32_t>(c.kept.size()));
    for (size_t k = 0; k < c.kept.size(); k++) {
      EXPECT_NEAR(part.absolute_rotation_index[k], c.kept[k], kEps) << k;
    }
  }
}

// The outline as the engine should see it: transformed, made counter-clockwise, turned
// by the angle and moved to the origin.
t_polygon expected_rotation(const std::vector<t_test_point>& outline, int corner, int direction,
                            double angle) {
  // test_polygon returns a heap polygon, so it is copied into a local and freed; the function then
  // returns by value.
  t_polygon* made = test_polygon(outline);
  t_polygon polygon(*made);
  delete made;
  // This is the same frame change the engine applies for the starting corner and direction. A
  // mirroring frame reverses the winding, which is why the counter-clockwise step comes after it.
  transform_for_starting_corner(polygon, corner, direction,
                                t_corner_transform_way::into_engine_frame);
  polygon.make_counter_clockwise(1e-9);
  polygon.compute_area();
  // The turn is about the origin. Where the turned shape lands does not matter, because the
  // translate below moves its box corner to (0, 0).
  polygon.rotate(t_point(), angle);
  polygon.update_bounding_box();
  // The lower-left box corner is moved to the origin, which matches the normalized box the engine
  // stores.
  polygon.translate(-polygon.box.min.x, -polygon.box.min.y);
  return polygon;
}

// For each corner and direction, prepared rotation k must equal the caller's outline taken into
// the engine frame, wound counter-clockwise and turned by 90k, or by -90k when set_mirror_flags
// reports a mirror.
TEST(NestingPartPreparation, EveryRotationRunsCounterClockwiseInTheEngineFrame) {
  // An L given clockwise, so that no rotation equals another and a mirror shows.
  const std::vector<t_test_point> outline =
      clockwise({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});
  struct Case {
    int corner;
    int direction;
  };
  // The table mixes corners and directions. Whether a pair mirrors comes from set_mirror_flags,
  // not from this table, so the expectation below branches on the mask.
  const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "corner " << c.corner << " direction " << c.direction);
    t_true_shape_optimizer optimizer;
    optimizer.parameters.starting_corner = static_cast<int8_t>(c.corner);
    optimizer.parameters.starting_direction = static_cast<int8_t>(c.direction);
    // This derives transform_mirrors from the corner and direction, so it must run after both are
    // assigned.
    optimizer.set_mirror_flags();
    const uint8_t mirrors = optimizer.transform_mirrors;

    t_nesting_part part;
    describe_polygon_part(part, outline, 90);
    prepare(part, optimizer.parameters, mirrors);
    // The clockwise L has no symmetry, so all four 90-degree candidates survive in every frame.
    ASSERT_EQ(part.num_rotations, 4);
    for (int k = 0; k < 4; k++) {
      SCOPED_TRACE(k);
      // absolute_rotation_index keeps the caller's positive angles 0, 90, 180, 270, even when the
      // engine turned the part the other way.
      EXPECT_EQ(part.absolute_rotation_index[k], 90 * k) << "the candidate angles, positive";
      EXPECT_FALSE(part.normalized_polygons[k].is_clockwise(1e-6));
      // Under a mirror the part is turned the other way, so that the way back shows the
      // caller the positive angle.
      const t_polygon expected =
          expected_rotation(outline, c.corner, c.direction, mirrors ? -90.0 * k : 90.0 * k);
      EXPECT_TRUE(part.normalized_polygons[k].equals(expected, 1e-6));
    }
  }
}

// The offset outline grows by the cutter diameter on each side. With cutter_type 1 the diameter is
// first raised to a multiple of the resolution: 2 with resolution 1.5 becomes 3, while 3 is
// already 2 x 1.5 and stays. With cutter_type 0 the diameter 2 is used as it is.
TEST(NestingPartPreparation, GrowsPolygonsByTheCutter) {
  struct Case {
    const char* name;
    double diameter;
    int8_t cutter_type;
    double resolution;
    double grown;  // the offset amount
  };
  const Case cases[] = {
      {"no cutter", 0, 0, 1, 0},
      {"diameter 2", 2, 0, 1.5, 2},
      {"raised to a multiple of the resolution", 2, 1, 1.5, 3},
      {"already a multiple", 3, 1, 1.5, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_true_shape_technical_parameters parameters = test_parameters();
    parameters.cutter_diameter = c.diameter;
    parameters.cutter_type = c.cutter_type;
    parameters.resolution = c.resolution;
    t_nesting_part part;
    // The trailing 1 matches the one hole that is set on the next line.
    describe_polygon_part(part, rectangle_points(0, 0, 20, 10), 90, 1);
    set_polygon_hole(part.initial_holes[0], rectangle_points(8, 3, 12, 7));  // centred
    prepare(part, parameters);
    ASSERT_EQ(part.num_rotations, 2);
    for (int k = 0; k < 2; k++) {
      SCOPED_TRACE(k);
      // Rotation 0 keeps the 20 x 10 box, and rotation 1 turns it to 10 x 20.
      const double length = k == 0 ? 20 : 10, width = k == 0 ? 10 : 20;
      const t_offset_polygon& grown = part.offsetted_polygons[k];
      EXPECT_NEAR(grown.box.min.x, 0, kEps);
      // A rectangle grown by g on each side and moved to the origin spans length + 2g. In the
      // raised case rotation 0 reaches 20 + 6 = 26 in x and 10 + 6 = 16 in y.
      EXPECT_NEAR(grown.box.max.x, length + 2 * c.grown, 1e-6);
      EXPECT_NEAR(grown.box.max.y, width + 2 * c.grown, 1e-6);
      // The inflated box widens the normalised box by the diameter as set.
      EXPECT_NEAR(grown.inflated_min.x, -c.diameter, kEps);
      EXPECT_NEAR(grown.inflated_min.y, -c.diameter, kEps);
      // The inflated box uses the diameter as set, not the raised one. In the raised case it ends
      // at 20 + 2 = 22 while the grown outline ends at 26.
      EXPECT_NEAR(grown.inflated_max.x, length + c.diameter, kEps);
      EXPECT_NEAR(grown.inflated_max.y, width + c.diameter, kEps);
      // Holes of the grown frame move by what the outline grew, so that they keep their
      // place inside it also when the diameter is raised to whole bands.
      const t_bounding_box& hole = part.normalized_holes[k].holes[0].shape.box;
      const t_bounding_box& moved = part.offsetted_holes[k].holes[0].shape.box;
      // In the raised case, the hole of rotation 0 starts at (8, 3) in the normalized frame and at
      // (11, 6) in the grown frame.
      EXPECT_NEAR(moved.min.x - hole.min.x, c.grown, kEps);
      EXPECT_NEAR(moved.min.y - hole.min.y, c.grown, kEps);
    }
  }
}

TEST(NestingPartPreparation, GrowsCirclesByTheCutter) {
  t_true_shape_technical_parameters parameters = test_parameters();
  parameters.cutter_diameter = 1;
  t_nesting_part part;
  describe_circle_part(part, 20, 30, 5, 90, 1);
  set_circle_hole(part.initial_holes[0], 22, 30, 1);
  prepare(part, parameters);
  // The area is the disc minus the hole, 25 pi - 1 pi = 24 pi. The perimeter counts only the outer
  // circle, 2 pi x 5 = 10 pi.
  EXPECT_NEAR(part.area, k_pi * 24, 1e-9);
  EXPECT_NEAR(part.perimeter, 2 * k_pi * 5, 1e-9);
  ASSERT_EQ(part.num_rotations, 4) << "a circle with an off-centre hole turns";
  // Normalizing puts the circle's box corner at the origin, so the radius 5 circle is centred at x
  // 5.
  EXPECT_NEAR(part.normalized_circle->center.x, 5, kEps);
  const t_inflated_circle& grown = *part.offsetted_circle;
  // The grown radius is 5 + 1 = 6, with centre (6, 6), so its box still starts at the origin. The
  // inflated box is the normalized 0..10 widened by the diameter 1, giving -1..11.
  EXPECT_NEAR(grown.radius, 6, kEps);
  EXPECT_NEAR(grown.center.x, 6, kEps);
  EXPECT_NEAR(grown.center.y, 6, kEps);
  EXPECT_NEAR(grown.inflated_min_x, -1, kEps);
  EXPECT_NEAR(grown.inflated_min_y, -1, kEps);
  EXPECT_NEAR(grown.inflated_max_x, 11, kEps);
  EXPECT_NEAR(grown.inflated_max_y, 11, kEps);
  for (int k = 0; k < 4; k++) {
    SCOPED_TRACE(k);
    const t_circle& hole = *part.normalized_holes[k].holes[0].shape.circle;
    const t_circle& moved = *part.offsetted_holes[k].holes[0].shape.circle;
    // Every rotation's hole shifts by the same 1 that the outer centre moved from (5, 5) to (6,
    // 6).
    EXPECT_NEAR(moved.center.x - hole.center.x, 1, kEps);
    EXPECT_NEAR(moved.center.y - hole.center.y, 1, kEps);
  }
  // Turned about the centre: rotation 1 has the hole above it.
  EXPECT_NEAR(part.normalized_holes[1].holes[0].shape.circle->center.x, 5, kEps);
  // The hole sits (2, 0) from the centre (5, 5) at rotation 0; a 90-degree turn makes that (0, 2),
  // giving (5, 7).
  EXPECT_NEAR(part.normalized_holes[1].holes[0].shape.circle->center.y, 7, kEps);

  // Under a mirroring starting corner (1, direction 0) the hole lies left of the centre in
  // the engine's frame; it turns the other way there, so that it ends up above the centre
  // in the caller's frame after a turn by 90, as it would without the mirror.
  parameters.starting_corner = 1;
  t_nesting_part mirrored;
  describe_circle_part(mirrored, 20, 30, 5, 90, 1);
  set_circle_hole(mirrored.initial_holes[0], 22, 30, 1);
  prepare(mirrored, parameters);
  ASSERT_EQ(mirrored.num_rotations, 4);
  EXPECT_NEAR(mirrored.normalized_holes[1].holes[0].shape.circle->center.x, 5, kEps);
  EXPECT_NEAR(mirrored.normalized_holes[1].holes[0].shape.circle->center.y, 7, kEps);
  // The corner is reset so that the plain circle below is prepared without a mirror.
  parameters.starting_corner = 0;

  t_nesting_part plain;
  describe_circle_part(plain, 0, 0, 5, 0);
  prepare(plain, parameters);
  // A circle with no hole and step 0 keeps a single rotation.
  EXPECT_EQ(plain.num_rotations, 1);
}

TEST(NestingPartPreparation, IdenticalNeighboursShareThePreparation) {
  const std::vector<t_test_point> l_shape = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
  struct Case {
    const char* name;
    std::vector<t_test_point> outline;
    double second_step;
    bool shared;
  };
  // The square keeps one rotation after dropping duplicates, and this case expects no sharing. The
  // step-180 L has different candidate angles from the first part, so it is not shared either.
  const Case cases[] = {
      {"every candidate kept", l_shape, 90, true},
      {"the first dropped duplicates, so the counts differ", rectangle_points(0, 0, 10, 10), 90,
       false},
      {"other candidates", l_shape, 180, false},
  };
  // Told apart by the vertex user data: a shared preparation takes the first part's
  // outline with it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_true_shape_optimizer optimizer;
    optimizer.parts.resize(2);
    for (int i = 0; i < 2; i++) {
      t_nesting_part& part = optimizer.parts.parts[i];
      // The first part always uses step 90, so each case differs only in the second part's outline
      // and step.
      describe_polygon_part(part, c.outline, i == 0 ? 90 : c.second_step);
      part.index = i;
      for (int32_t k = 0; k < part.initial_polygon->count; k++) {
        // Each vertex is tagged 10 * i + k, so the second part's vertex 0 reads 0 only when its
        // outline came from the first part.
        part.initial_polygon->vertices[k].user_data = 10 * i + k;
      }
      // Each part is normalized before prepare_parts, as prepare() above does before its own
      // preparation.
      part.normalize(1e-6);
    }
    // Both parts are prepared in one call, which is where a part matching its neighbour can take
    // over that neighbour's preparation.
    ASSERT_TRUE(optimizer.prepare_parts(nullptr, true, false));
    const t_nesting_part& first = optimizer.parts.parts[0];
    const t_nesting_part& second = optimizer.parts.parts[1];
    EXPECT_EQ(second.initial_polygon->vertices[0].user_data == 0, c.shared);
    // The second part gets grid positions either way, and they start unset at -1.
    ASSERT_NE(second.index_grid, nullptr);
    EXPECT_EQ(second.index_grid[0].grid_index, -1);
    // Rotation 0 matches in every case, shared or not, because both parts have the same outline at
    // angle 0.
    EXPECT_TRUE(second.normalized_polygons[0].equals(first.normalized_polygons[0], 1e-9));
    if (c.shared) {
      EXPECT_EQ(second.num_rotations, first.num_rotations);
      // The pointers differ, so the second part holds its own arrays rather than aliasing the
      // first part's.
      EXPECT_NE(second.normalized_polygons, first.normalized_polygons) << "copies, not shared";
    }
  }
}

TEST(NestingPartPreparation, SameShapeIgnoresTheGivenCentreInBoxCentreMode) {
  t_nesting_part a, b;
  describe_polygon_part(a, rectangle_points(0, 0, 20, 10), 90);
  describe_polygon_part(b, rectangle_points(0, 0, 20, 10), 90);
  b.rot_center.set(3, 4);
  // With mode 1 the rotation centre is ignored, so (3, 4) against the default still matches; with
  // mode 0 it counts. A differing allow_mirror breaks the match even in mode 1.
  EXPECT_TRUE(a.same_shape(b, 1, 1e-6));
  EXPECT_FALSE(a.same_shape(b, 0, 1e-6));
  b.rot_center = a.rot_center;
  b.allow_mirror = 1;
  EXPECT_FALSE(a.same_shape(b, 1, 1e-6));

  t_nesting_part undescribed_a, undescribed_b;
  undescribed_a.type = undescribed_b.type = kNestingPolygon;
  // Two polygon-typed parts with no outline never compare as the same shape.
  EXPECT_FALSE(undescribed_a.same_shape(undescribed_b, 1, 1e-6));
}

// A star-shaped outline about (cx, cy) with some edges bulging out as arcs, and a
// rectangular hole near its centre.
void describe_random_part(t_nesting_part& part, unsigned& seed) {
  // The outline has 5 to 10 vertices, centred anywhere in -100..99 on each axis.
  const int n = 5 + rand_r(&seed) % 6;
  const double cx = (rand_r(&seed) % 200) - 100, cy = (rand_r(&seed) % 200) - 100;
  std::vector<t_test_point> outline;
  for (int i = 0; i < n; i++) {
    // Vertex i sits at angle (i + jitter) / n of a full turn, with jitter under 0.3. The vertices
    // therefore stay in angular order and the star outline never crosses itself.
    const double a = 2 * k_pi * (i + 0.3 * (rand_r(&seed) % 100) / 100.0) / n;
    // The radius runs from 20 to 49, so the centre stays well clear of every vertex.
    const double r = 20 + rand_r(&seed) % 30;
    outline.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  const double steps[] = {0, 30, 45, 90, 120, 180};
  // Half the parts are given clockwise, which exercises the reorientation during preparation.
  const bool given_clockwise = rand_r(&seed) % 2;
  describe_polygon_part(part, given_clockwise ? clockwise(outline) : outline,
                        steps[rand_r(&seed) % 6], 1, static_cast<uint8_t>(rand_r(&seed) % 2));
  for (int i = 0; i < n; i++) {
    // About one edge in three becomes an arc.
    if (rand_r(&seed) % 3) continue;
    // A flat arc: its centre lies far inside, on the perpendicular bisector of the edge.
    const t_vertex& p = part.initial_polygon->vertices[i];
    const t_vertex& q = part.initial_polygon->vertices[(i + 1) % n];
    const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    double nx = -(q.y - p.y) / length, ny = (q.x - p.x) / length;  // left of the edge
    if (given_clockwise) nx = -nx, ny = -ny;                       // inwards either way
    t_arc& arc = part.initial_polygon->arcs[i];
    arc.is_arc = 1;
    // The direction follows the given winding, just as the centre's side was flipped to stay
    // inside.
    arc.direction = given_clockwise ? 1 : 0;
    // The centre lies 2 lengths along the inward normal, so the radius is sqrt(4 + 0.25), about
    // 2.06 lengths. The arc then bulges only about 0.06 lengths beyond its chord.
    arc.center.set(mx + 2 * length * nx, my + 2 * length * ny);
  }
  // A 6 x 4 rectangular hole is placed about the star's centre.
  set_polygon_hole(part.initial_holes[0], rectangle_points(cx - 3, cy - 2, cx + 3, cy + 2));
}

TEST(NestingPartPreparation, EveryKeptRotationHoldsTheInvariants) {
  // The seed comes from the clock and is printed and traced, so a failing run can be repeated by
  // fixing the seed.
  unsigned seed = static_cast<unsigned>(std::time(nullptr));
  std::printf("random parts seed %u\n", seed);
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  for (int round = 0; round < 40; round++) {
    SCOPED_TRACE(round);
    t_true_shape_optimizer optimizer;
    optimizer.parameters.starting_corner = static_cast<int8_t>(rand_r(&seed) % 4);
    optimizer.parameters.starting_direction = static_cast<int8_t>(rand_r(&seed) % 2);
    // The diameter is 0, 0.5, 1, 1.5 or 2 with resolution 0.75. With cutter_type 1, the values 0.5
    // and 1 get raised, while 1.5 is already a multiple of 0.75.
    optimizer.parameters.cutter_diameter = (rand_r(&seed) % 5) * 0.5;
    optimizer.parameters.cutter_type = static_cast<int8_t>(rand_r(&seed) % 2);
    optimizer.parameters.resolution = 0.75;
    optimizer.set_mirror_flags();
    t_nesting_part part;
    describe_random_part(part, seed);
    // The first candidate is read before preparing, because the kept list must start with it.
    const double first_candidate = part.rotation_angles[0];
    prepare(part, optimizer.parameters, optimizer.transform_mirrors);
    ASSERT_EQ(part.unplaceable, 0);
    ASSERT_GE(part.num_rotations, 1);
    EXPECT_EQ(part.absolute_rotation_index[0], first_candidate);
    const double d = optimizer.parameters.cutter_diameter;
    for (int32_t k = 0; k < part.num_rotations; k++) {
      SCOPED_TRACE(k);
      // The polygon is copied so that recomputing its box below leaves the part's stored box
      // alone.
      t_polygon normalized = part.normalized_polygons[k];
      const double length = normalized.box.L, width = normalized.box.W;
      // These checks are exact: the stored box must sit at the origin and end at its own L and W.
      EXPECT_EQ(normalized.box.min.x, 0);
      EXPECT_EQ(normalized.box.min.y, 0);
      EXPECT_EQ(normalized.box.max.x, length);
      EXPECT_EQ(normalized.box.max.y, width);
      EXPECT_FALSE(normalized.is_clockwise(1e-6));
      normalized.update_bounding_box();  // the stored box is the real one
      EXPECT_NEAR(normalized.box.min.x, 0, 1e-6);
      EXPECT_NEAR(normalized.box.min.y, 0, 1e-6);
      EXPECT_NEAR(normalized.box.max.x, length, 1e-6);
      EXPECT_NEAR(normalized.box.max.y, width, 1e-6);

      t_offset_polygon grown = part.offsetted_polygons[k];
      // As in the fixed-shape test, the inflated box is the normalized box widened by the diameter
      // as set.
      EXPECT_NEAR(grown.inflated_min.x, -d, 1e-9);
      EXPECT_NEAR(grown.inflated_min.y, -d, 1e-9);
      EXPECT_NEAR(grown.inflated_max.x, length + d, 1e-9);
      EXPECT_NEAR(grown.inflated_max.y, width + d, 1e-9);
      grown.update_bounding_box();
      EXPECT_NEAR(grown.box.min.x, 0, 1e-6);
      EXPECT_NEAR(grown.box.min.y, 0, 1e-6);
      // Only a lower bound is checked for the length, since a raised diameter can grow it by more
      // than d.
      EXPECT_GE(grown.box.L, length - 1e-6);

      EXPECT_EQ(part.normalized_holes[k].count, 1);
      EXPECT_EQ(part.offsetted_holes[k].count, 1);
    }
  }
}

TEST(NestingPartPreparation, AnswersBoxAndOppositeRotationQueries) {
  t_true_shape_technical_parameters parameters = test_parameters();
  parameters.cutter_diameter = 1;
  t_nesting_part part;
  describe_polygon_part(part, {{0, 0}, {20, 0}, {20, 4}, {4, 4}, {4, 10}, {0, 10}}, 90, 0, 1);
  prepare(part, parameters);
  ASSERT_EQ(part.num_rotations, 4);
  // init_grid_positions allocates index_grid. The loop then fills 8 entries, one per rotation and
  // one per mirror image, in the order the rasteriser would.
  part.init_grid_positions();
  // As the rasteriser fills them: each rotation followed by its mirror image.
  for (int32_t k = 0; k < 4; k++) {
    part.index_grid[2 * k].relative_rotation_index = k;
    part.index_grid[2 * k + 1].relative_rotation_index = k;
    part.index_grid[2 * k + 1].mirrored = 1;
  }
  struct OppositeCase {
    int32_t rotation;
    bool found;
    int32_t position;
  };
  // Only rotations 2 and 3 find an opposite. For 180 it is rotation 0 at grid position 0; for 270
  // it is rotation 1 at position 2, its unmirrored entry. Rotations 0 and 1 find none and leave
  // position at -1.
  const OppositeCase opposites[] = {{2, true, 0}, {3, true, 2}, {0, false, -1}, {1, false, -1}};
  for (const auto& c : opposites) {
    SCOPED_TRACE(c.rotation);
    int32_t position = -1;
    // The search covers the 8 filled grid entries.
    EXPECT_EQ(part.find_opposite_rotation(c.rotation, 8, &position, 1e-6), c.found);
    EXPECT_EQ(position, c.position);
  }

  struct FitCase {
    double x, y;
    int32_t rotation;
    bool offset;
    bool fits;
  };
  // Unoffset rotation 0 needs 20 x 10, so 19.5 fails, and rotation 1 needs 10 x 20. The offset
  // outline with diameter 1 needs 22 x 12, so 20 x 10 fails there and 22 x 12 fits. Rotation 4
  // lies past the four kept ones and never fits.
  const FitCase fits[] = {
      {20, 10, 0, false, true}, {19.5, 10, 0, false, false}, {10, 20, 1, false, true},
      {20, 10, 0, true, false}, {22, 12, 0, true, true},     {22, 12, 4, true, false},
  };
  for (const auto& c : fits) {
    SCOPED_TRACE(testing::Message() << c.x << " x " << c.y << " rotation " << c.rotation);
    EXPECT_EQ(part.box_fits(t_point(c.x, c.y), c.rotation, c.offset), c.fits);
  }
}

std::string printed(const t_nesting_part& part) {
  // print_debug writes to a FILE, and printed_text collects that output as a string.
  return printed_text([&part](FILE* file) { part.print_debug(file); });
}

TEST(NestingPartPreparation, DebugDumpCarriesTheFullUserData) {
  t_nesting_part part;
  describe_polygon_part(part, rectangle_points(0, 0, 20, 10), 90);
  part.UserDefinedData = 1099511627776LL * 3 + 5;  // beyond 32 bits
  prepare(part, test_parameters());
  part.init_grid_positions();
  const std::string text = printed(part);
  // rfind at position 0 checks that the dump starts with the type line and the initial polygon
  // header.
  EXPECT_EQ(text.rfind("type=0\nINITIAL POLYGON=\n", 0), 0u) << text;
  // The rectangle keeps two rotations. init_grid_positions leaves the position counts at their
  // constructed 0 and 1.
  EXPECT_NE(text.find("num_rotations=2\nnum_positions_1x=0\nnum_positions_2x=1\n"),
            std::string::npos);
  EXPECT_NE(text.find(std::string(52, '-') + "done initial shapes\n"), std::string::npos);
  EXPECT_NE(text.find(" ROTATION #  1 = \n  NORMALIZED POLYGON = \n "), std::string::npos);
  // 3 * 2^40 + 5 is printed whole, which a 32-bit format could not hold.
  EXPECT_NE(text.find(" UserDefinedData = 3298534883333d \n "), std::string::npos) << text;
  EXPECT_NE(text.find(" absolute_rotation_index =  0.000000  90.000000 "), std::string::npos);
  // Grid positions print unset, because nothing filled them after init_grid_positions.
  EXPECT_NE(text.find("relative_rotation_index=-1 grid_index=-1 mirrored=0\n"), std::string::npos);
  // The area is 20 x 10 = 200.
  EXPECT_NE(text.find(" area =  200.000000 \n "), std::string::npos) << text;
}

}  // namespace
