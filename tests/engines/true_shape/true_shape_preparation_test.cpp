// The preparation as the component and the optimiser run it: shapes prepared without
// nesting and read back through the prepared-shape getters, the export document, and
// input that was never described or cannot be nested, which must be flagged, never
// followed.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "core/offset_polygon.h"
#include "engines/true_shape/true_shape_component.h"
#include "engines/true_shape/true_shape_optimizer.h"
#include "nesting_test_shapes.h"
#include "tests/support/temp_home.h"
#include "tests/support/temp_tmpdir.h"

namespace {

// Describes one 10 by 10 square part whose user data is 77 and one sheet; callers may overwrite
// either afterwards. The 90 is the part's rotation value, and the square is later expected to keep
// a single rotation.
void describe_square_and_sheet(t_true_shape_component& component) {
  component.set_number_of_parts(1);
  component.set_part(0, 0, 4, 0, 0, 77, 0, 0, 0, 90, 0, 0);
  const double xy[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int32_t k = 0; k < 4; k++) component.set_part_vertex(0, k, k, xy[k][0], xy[k][1]);
  component.set_number_of_sheets(1);
  component.set_sheet(0, 1, 0, 0, 2, 88, 100, 100, 100, 0);
}

// Records what the prepared-shape getters return during the callback. The getters are only read
// from inside on_shapes_prepared, and the input is gone afterwards. Fields start at values a
// getter would not leave behind (type 9, counts -1), so a getter that writes nothing stays
// visible. The extents start inverted so that the first vertex sets them.
struct t_prepared_view {
  t_true_shape_component* component = nullptr;
  int calls = 0;
  uint8_t type = 9;
  int32_t vertices = -1;
  double min_x = 1e9, min_y = 1e9, max_x = -1e9, max_y = -1e9;
  double inflated_min_x = 0, inflated_min_y = 0;
  int64_t user_data = 0;
  int arcs = 0;
  int32_t rotation_vertices = -1;
  int32_t missing_rotation_vertices = -1;

  // Registered with the view's own address as data, so the cast recovers the same object the test
  // inspects.
  static void on_shapes_prepared(void* data) {
    t_prepared_view& view = *static_cast<t_prepared_view*>(data);
    view.calls++;
    double cx = 0, cy = 0, r = 0;
    // cx, cy and r are scratch here. For a polygon part the call fills the vertex count, which
    // bounds the loop below.
    view.component->get_prepared_part(0, view.type, view.vertices, cx, cy, r, view.inflated_min_x,
                                      view.inflated_min_y, view.user_data);
    for (int32_t k = 0; k < view.vertices; k++) {
      uint8_t is_arc = 0, direction = 0;
      double x = 0, y = 0;
      int64_t user_data = 0;
      view.component->get_prepared_part_vertex(0, k, is_arc, x, y, cx, cy, direction, user_data);
      // is_arc is 0 or 1 per vertex, so summing it counts the arcs of the outline.
      view.arcs += is_arc;
      view.min_x = std::fmin(view.min_x, x);
      view.min_y = std::fmin(view.min_y, y);
      view.max_x = std::fmax(view.max_x, x);
      view.max_y = std::fmax(view.max_y, y);
    }
    uint8_t type = 9;
    int64_t user_data = 0;
    // Rotation 0 must exist. Rotation 1 is queried on a shape with only one rotation, and its
    // count must stay at -1.
    view.component->get_prepared_rotation(0, 0, type, view.rotation_vertices, cx, cy, r, user_data);
    view.component->get_prepared_rotation(0, 1, type, view.missing_rotation_vertices, cx, cy, r,
                                          user_data);
  }
};

TEST(TrueShapePreparation, PreparesShapesWithoutNesting) {
  // Redirects the temporary folder, so the offset stage files checked at the end land in it.
  const t_temp_tmpdir tmpdir;
  t_true_shape_component component;
  t_prepared_view view;
  view.component = &component;
  // A callback is a function plus the data pointer passed back to it.
  component.on_shapes_prepared = {t_prepared_view::on_shapes_prepared, &view};
  bool preparation_called = false;
  component.on_preparation_done = {[](void* d, double) { *static_cast<bool*>(d) = true; },
                                   &preparation_called};
  component.set_cutter_diameter(1);
  // Corner 3 and direction 1 are set on purpose: after prepare_shapes both read back as 0.
  component.set_starting_corner(3);
  component.set_starting_direction(1);
  describe_square_and_sheet(component);
  component.prepare_shapes();

  EXPECT_EQ(view.calls, 1);
  // prepare_shapes runs without nesting, so the preparation-done callback must not fire.
  EXPECT_FALSE(preparation_called);
  EXPECT_EQ(view.type, 0);
  EXPECT_EQ(view.vertices, 8) << "four sides and four corner arcs";
  EXPECT_EQ(view.arcs, 4);
  EXPECT_EQ(view.user_data, 77);
  // With cutter diameter 1, the grown 10 by 10 square spans 0 to 12 on both axes: one unit was
  // added on each side. The inflated minimum reads -1 while the returned vertices start at 0.
  EXPECT_DOUBLE_EQ(view.inflated_min_x, -1);
  EXPECT_DOUBLE_EQ(view.inflated_min_y, -1);
  EXPECT_NEAR(view.min_x, 0, 1e-9);
  EXPECT_NEAR(view.min_y, 0, 1e-9);
  EXPECT_NEAR(view.max_x, 12, 1e-9);
  EXPECT_NEAR(view.max_y, 12, 1e-9);
  EXPECT_EQ(view.rotation_vertices, 8);
  EXPECT_EQ(view.missing_rotation_vertices, -1) << "the square keeps a single rotation";

  int32_t parts = -1;
  component.get_number_of_parts(parts);
  // Parts read 0 after prepare_shapes.
  EXPECT_EQ(parts, 0) << "the input is freed";
  int8_t corner = -1, direction = -1;
  component.get_starting_corner(corner);
  component.get_starting_direction(direction);
  EXPECT_EQ(corner, 0);
  EXPECT_EQ(direction, 0);
  // The offsetting's stage files land in the temporary folder.
  EXPECT_EQ(offset_debug_folder().rfind(tmpdir.path(), 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(offset_debug_folder() + "/offset2.xml"));
}

// The same preparation for a circle part, read back as centre and radius rather than vertices.
TEST(TrueShapePreparation, PreparedCirclesReadAsGrownCircles) {
  const t_temp_tmpdir tmpdir;
  t_true_shape_component component;
  struct t_circle_view {
    t_true_shape_component* component;
    uint8_t type = 9;
    int32_t vertices = -1;
    double cx = 0, cy = 0, r = 0, min_x = 0, min_y = 0;
    int64_t user_data = 0;
  } view{&component};
  component.on_shapes_prepared = {[](void* d) {
                                    t_circle_view& v = *static_cast<t_circle_view*>(d);
                                    v.component->get_prepared_part(0, v.type, v.vertices, v.cx,
                                                                   v.cy, v.r, v.min_x, v.min_y,
                                                                   v.user_data);
                                  },
                                  &view};
  component.set_cutter_diameter(1);
  describe_square_and_sheet(component);
  // Replaces the square with a circle part whose user data is 66. Its radius 5 grows by the cutter
  // diameter 1 to 6, and the centre lands at 6,6, so the grown circle spans 0 to 12 like the
  // square.
  component.set_part(0, 1, 0, 0, 0, 66, 40, 40, 5, 0, 0, 0);
  component.prepare_shapes();
  EXPECT_EQ(view.type, 1);
  // The vertex count is left untouched at -1 for a circle.
  EXPECT_EQ(view.vertices, -1) << "a circle has no vertices to report";
  EXPECT_DOUBLE_EQ(view.r, 6);
  EXPECT_DOUBLE_EQ(view.cx, 6);
  EXPECT_DOUBLE_EQ(view.cy, 6);
  EXPECT_DOUBLE_EQ(view.min_x, -1);
  EXPECT_DOUBLE_EQ(view.min_y, -1);
  EXPECT_EQ(view.user_data, 66);
}

TEST(TrueShapePreparation, SavesTheInputAsAnExportDocument) {
  const t_temp_dir folder;
  const std::string path = folder.path() + "/nesting.xml";
  t_true_shape_component component;
  component.set_cutter_diameter(1.5);
  // Three parts with the same 10 by 5 rectangle are written as one row with quantity 3, not as
  // three rows.
  component.set_number_of_parts(3);
  for (int32_t i = 0; i < 3; i++) {
    component.set_part(i, 0, 4, 0, 0, i, 0, 0, 0, 90, 0, 0);
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    for (int32_t k = 0; k < 4; k++) component.set_part_vertex(i, k, k, xy[k][0], xy[k][1]);
  }
  component.set_number_of_sheets(2);
  // Sheet 0 is type 1 (it appears under circle) and sheet 1 is a four-vertex polygon. Their fifth
  // arguments, 4 and 6, appear as the rows' priorities.
  component.set_sheet(0, 1, 0, 0, 4, 10, 50, 50, 50, 0);
  component.set_sheet(1, 0, 4, 0, 6, 11, 0, 0, 0, 0);
  const double xy[4][2] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
  for (int32_t k = 0; k < 4; k++) component.set_sheet_vertex(1, k, k, xy[k][0], xy[k][1]);
  ASSERT_TRUE(component.save_xml(path.c_str()));

  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  pugi::xml_node data = document.child("data");
  ASSERT_TRUE(data);
  EXPECT_STREQ(data.child_value("version"), "2020.10.30.0");
  pugi::xml_node row = data.child("parts").child("row");
  EXPECT_STREQ(row.child_value("quantity"), "3") << "three parts of one shape, one row";
  EXPECT_FALSE(row.next_sibling("row"));
  pugi::xml_node stock = data.child("stock");
  pugi::xml_node circle_row = stock.child("row");
  pugi::xml_node polygon_row = circle_row.next_sibling("row");
  EXPECT_TRUE(circle_row.child("shape").child("main_shape").child("circle"));
  EXPECT_TRUE(polygon_row.child("shape").child("main_shape").child("polygon"));
  EXPECT_STREQ(circle_row.child_value("quantity"), "1");
  // Prices, like the cutter diameter below, are printed with six decimals.
  EXPECT_STREQ(circle_row.child_value("price"), "0.000000");
  EXPECT_STREQ(circle_row.child_value("priority"), "4");
  EXPECT_STREQ(polygon_row.child_value("priority"), "6");
  EXPECT_STREQ(polygon_row.child_value("use_it"), "1");
  EXPECT_STREQ(
      data.child("technical_parameters").child("true_shape").child_value("cutter_diameter"),
      "1.500000");
  // The results section exists but stays empty until a run.
  pugi::xml_node results = data.child("results").child("true_shape");
  EXPECT_TRUE(results);
  EXPECT_FALSE(results.first_child()) << "no layouts before a run";
  // The root element carries no attributes.
  EXPECT_FALSE(data.first_attribute());

  // Saving fails into a folder that does not exist, and fails for a null path.
  EXPECT_FALSE(component.save_xml((folder.path() + "/missing/nesting.xml").c_str()));
  EXPECT_FALSE(component.save_xml(nullptr));
}

// One spoiled record among good ones: two parts and two sheets, the second of each
// spoiled by the case.
struct t_spoil_case {
  const char* name;
  std::function<void(t_nesting_part&)> spoil_part;
  std::function<void(t_nesting_sheet&)> spoil_sheet;
};

const double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(TrueShapePreparation, FlagsExactlyTheRecordsThatCannotBeNested) {
  const t_spoil_case cases[] = {
      {"part never described",
       [](t_nesting_part& p) {
         // clear() followed by setting the type leaves a typed polygon with no outline.
         p.clear();
         p.type = kNestingPolygon;
       },
       nullptr},
      {"sheet never described", nullptr,
       [](t_nesting_sheet& s) {
         s.clear();
         s.type = kNestingPolygon;
       }},
      {"part of 2 vertices",
       [](t_nesting_part& p) {
         describe_polygon_part(p, {{0, 0}, {10, 0}}, 90);
       },
       nullptr},
      {"sheet of 2 vertices", nullptr,
       [](t_nesting_sheet& s) {
         describe_polygon_sheet(s, {{0, 0}, {10, 10}});
       }},
      {"part without area",
       [](t_nesting_part& p) {
         // Three collinear points enclose no area.
         describe_polygon_part(p, {{0, 0}, {5, 0}, {10, 0}}, 90);
       },
       nullptr},
      {"sheet without height", nullptr,
       [](t_nesting_sheet& s) { describe_polygon_sheet(s, rectangle_points(0, 0, 100, 0)); }},
      {"part circle of radius 0", [](t_nesting_part& p) { describe_circle_part(p, 5, 5, 0, 0); },
       nullptr},
      {"sheet circle of radius 0", nullptr,
       [](t_nesting_sheet& s) { describe_circle_sheet(s, 5, 5, 0); }},
      {"part with a NaN vertex",
       [](t_nesting_part& p) {
         describe_polygon_part(p, {{0, 0}, {10, 0}, {kNan, 5}, {0, 5}}, 90);
       },
       nullptr},
      {"sheet with an infinite arc centre", nullptr,
       [](t_nesting_sheet& s) {
         describe_polygon_sheet(s, rectangle_points(0, 0, 100, 50));
         s.initial_polygon->arcs[1].is_arc = 1;
         // HUGE_VAL makes the arc centre infinite while the vertices stay finite.
         s.initial_polygon->arcs[1].center.set(HUGE_VAL, 25);
       }},
      {"part with a hole never described",
       [](t_nesting_part& p) { describe_polygon_part(p, rectangle_points(0, 0, 20, 20), 90, 1); },
       nullptr},
      {"part with a NaN angle",
       [](t_nesting_part& p) {
         describe_polygon_part(p, rectangle_points(0, 0, 20, 10), 90);
         p.rotation_angles[2] = kNan;
       },
       nullptr},
      {"circle sheet trimmed away", nullptr,
       [](t_nesting_sheet& s) { describe_circle_sheet(s, 10, 10, 10, 12); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_true_shape_optimizer optimizer;
    // Both stop flags are cleared, so prepare() does not abort early.
    optimizer.stop_requested = optimizer.stopped = 0;
    optimizer.parts.resize(2);
    optimizer.sheets.resize(2);
    for (int32_t i = 0; i < 2; i++) {
      // Every good part is a 20 by 10 rectangle with a 90 step, and every good sheet is a circle
      // with values 100, 100, 100.
      describe_polygon_part(optimizer.parts.parts[i], rectangle_points(0, 0, 20, 10), 90);
      optimizer.parts.parts[i].index = i;
      describe_circle_sheet(optimizer.sheets.sheets[i], 100, 100, 100);
      optimizer.sheets.sheets[i].index = i;
    }
    if (c.spoil_part) c.spoil_part(optimizer.parts.parts[1]);
    if (c.spoil_sheet) c.spoil_sheet(optimizer.sheets.sheets[1]);
    // Set again after spoiling, so the part's index is 1 whichever spoiler ran.
    optimizer.parts.parts[1].index = 1;

    // Called without a progress function.
    optimizer.prepare(nullptr);
    ASSERT_EQ(optimizer.parts.count, 2);
    const t_nesting_part& good_part = optimizer.parts.parts[0];
    const t_nesting_part& bad_part = optimizer.parts.parts[1];
    EXPECT_EQ(good_part.unplaceable, 0);
    // The good rectangle ends with two rotations.
    EXPECT_EQ(good_part.num_rotations, 2);
    EXPECT_EQ(bad_part.unplaceable, c.spoil_part ? 1 : 0);
    if (c.spoil_part) {
      EXPECT_EQ(bad_part.num_rotations, 0);
      // A flagged part gets no rotations, no offset polygons and no index grid; it is flagged, not
      // half prepared.
      EXPECT_EQ(bad_part.offsetted_polygons, nullptr);
      EXPECT_EQ(bad_part.index_grid, nullptr);
    }
    EXPECT_EQ(optimizer.sheets.sheets[0].unusable, 0);
    EXPECT_EQ(optimizer.sheets.sheets[1].unusable, c.spoil_sheet ? 1 : 0);
    // A flagged sheet does not bring the longest sheet extent down to zero.
    EXPECT_GT(optimizer.sheets.longest_sheet_extent(), 0);
    // A sum of 1 is what indices 0 and 1 give in either order, so the flagged part still appears
    // in the part order.
    EXPECT_EQ(optimizer.part_order[0] + optimizer.part_order[1], 1);
  }
}

TEST(TrueShapePreparation, ARunOverUndescribedInputCompletes) {
  t_true_shape_component component;
  int finished = 0;
  component.on_finish = {[](void* d) { ++*static_cast<int*>(d); }, &finished};
  component.set_number_of_parts(3);
  // Parts 0 and 2 are never described, and part 1 is a circle with radius 0.
  component.set_part(1, 1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0);  // radius 0
  component.set_number_of_sheets(2);
  component.set_sheet(0, 1, 0, 2, 0, 1, 50, 50, 10, 12);  // holes never described
  // No progress or second callback is passed.
  component.optimize(nullptr, nullptr);
  // Neither sheet can take a part, so the run ends like one without sheets: no
  // on_finish, and the input stays as set.
  EXPECT_EQ(finished, 0);
  int32_t parts = -1;
  component.get_number_of_parts(parts);
  EXPECT_EQ(parts, 3);
}

// A progress function that asks for a stop at its n-th call.
struct t_stopping_progress {
  static t_true_shape_component* component;
  static int calls;
  static int stop_at;
  static int finished;
  static void progress() {
    // Asks for the stop exactly at the stop_at-th call. Counting continues afterwards, and the
    // test checks that count.
    if (++calls == stop_at) component->stop_optimization();
  }
  static void on_finish(void*) { finished++; }
};
t_true_shape_component* t_stopping_progress::component = nullptr;
int t_stopping_progress::calls = 0;
int t_stopping_progress::stop_at = 0;
int t_stopping_progress::finished = 0;

TEST(TrueShapePreparation, AStopDuringThePreparationFreesTheInputWithoutFinishing) {
  // Progress comes after each of the two parts, after the parts, after the sheet and
  // after the sheets.
  for (int stop_at : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(stop_at);
    t_true_shape_component component;
    t_stopping_progress::component = &component;
    t_stopping_progress::calls = 0;
    t_stopping_progress::stop_at = stop_at;
    t_stopping_progress::finished = 0;
    component.on_finish = {t_stopping_progress::on_finish, nullptr};
    double seconds = -1;
    component.on_preparation_done = {[](void* d, double s) { *static_cast<double*>(d) = s; },
                                     &seconds};
    describe_square_and_sheet(component);
    // Raises the count to two after the square was described. Both indices are then rewritten as
    // type 1 parts with user data 0 and 1.
    component.set_number_of_parts(2);
    for (int32_t i = 0; i < 2; i++) {
      component.set_part(i, 1, 0, 0, 0, i, 5, 5, 5, 0, 0, 0);
    }
    component.optimize(t_stopping_progress::progress, nullptr);
    // With stop_at 3, progress runs three times, the stop is taken, and one more call follows the
    // preparation report, giving 4.
    EXPECT_EQ(t_stopping_progress::calls, stop_at + 1) << "stopped, then once after the report";
    EXPECT_GE(seconds, 0) << "the preparation is still reported";
    EXPECT_EQ(t_stopping_progress::finished, 0);
    int32_t parts = -1, sheets = -1;
    component.get_number_of_parts(parts);
    component.get_number_of_sheets(sheets);
    EXPECT_EQ(parts, 0);
    EXPECT_EQ(sheets, 0);
    // The setter reads back 2 after the stopped run.
    component.set_cutter_diameter(2);
    double diameter = 0;
    component.get_cutter_diameter(diameter);
    EXPECT_EQ(diameter, 2) << "idle again";
  }
}

}  // namespace
