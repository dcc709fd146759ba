// The true-shape pass: which materials are nested, how parts and sheets reach the nesting
// component, the parameters, the status codes, the progress and stop paths, and the
// names given to the sheets.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "runs/project.h"
#include "tests/runs/nesting_test_items.h"
#include "tests/runs/project_test_values.h"

namespace {

bool summaries_empty(const t_project& p) {
  return p.true_shape_used_stock.count == 0 && p.true_shape_cut_parts.count == 0 &&
         p.true_shape_material_statistics.count == 0;
}

// Runs only the true-shape pass, with no_progress as its progress function. It clears stopped
// first so the pass is not cut short, and sets it back to 1 afterwards to leave the project as it
// is after a run.
t_run_status run_pass(t_project& project) {
  project.stopped = 0;  // as inside a run
  const t_run_status status = project.optimize_true_shape(no_progress);
  project.stopped = 1;
  return status;
}

// Corners counterclockwise from the origin, in the order the tests expect a rectangle to be sent.
// For example, (30, 10) gives (0,0), (30,0), (30,10), (0,10).
std::vector<std::pair<double, double>> rectangle_corners(double length, double width) {
  return {{0, 0}, {length, 0}, {length, width}, {0, width}};
}

// Projects with no free shape anywhere: the empty one and the linear, mixed and rectangular
// samples. The pass must still report k_run_ok, never start the component, hand it no parts, make
// no sheets and build no summaries.
TEST(TrueShapePass, DataWithoutShapesRunsNoNesting) {
  // Pairs a trace name with a filler. The captureless lambdas below convert to the plain function
  // pointer.
  struct Case {
    const char* name;
    void (*fill)(t_project&);
  };
  const Case cases[] = {
      {"empty", [](t_project&) {}},
      {"linear grid data", [](t_project& p) { p.load_sample_linear_project(); }},
      {"rectangles and bars", [](t_project& p) { p.load_sample_mixed_project(); }},
      {"rectangles", [](t_project& p) { p.load_sample_rectangular_project(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_project project;
    c.fill(project);
    // The recorder is built before the pass so it catches every run of the component. runs counts
    // the nestings, and parts[r] and sheets[r] hold what run r received.
    InputRecorder recorder(project);
    const t_run_status status = run_pass(project);
    EXPECT_EQ(status.code, k_run_ok);
    EXPECT_EQ(recorder.input.runs, 0);
    // Starts at -1 so the check fails if the getter leaves it untouched.
    int32_t given = -1;
    project.true_shape_engine->get_number_of_parts(given);
    EXPECT_EQ(given, 0);
    EXPECT_EQ(project.true_shape_sheets->count, 0);
    EXPECT_TRUE(summaries_empty(project));
  }
}

// One free shape makes its material a nesting material: its rectangles and rectangular
// sheets go along as rectangles of their length and width; other materials stay out.
TEST(TrueShapePass, RectanglesOfAFreeShapeMaterialGoAsRectangles) {
  // Only the metal rows can be nested. The slab row gives length 30 and width 10, and the wood
  // board has no free shape anywhere in its material.
  t_project project;
  set_parts(project, {{"20", 1, "metal", "L"},
                      {"30", 1, "metal", "slab", 90, 90, 1, "10"},
                      {"500", 2, "metal", "bar"},
                      {"40", 1, "wood", "board", 90, 90, 1, "40"}});
  // This single free shape is what turns metal into a nesting material. The slab beside it then
  // goes along as a plain rectangle.
  shape_item(project.parts->items[0], l_contour());
  // Stock rows 0 and 2 are 100 by 50 metal sheets. Row 1 gives no sheet to the run, and row 3 is
  // wood, so it stays out.
  set_stock(project, {{"100", 1, "metal", 0, 0, "plain", 1, "50"},
                      {"3000", 4, "metal"},
                      {"100", 1, "metal", 0, 0, "drawn", 1, "50"},
                      {"200", 1, "wood", 0, 0, "", 1, "200"}});
  // A rectangle drawn away from the origin still goes as length by width.
  shape_item(project.stock->items[2], polygon_contour({{5, 5}, {105, 5}, {105, 55}, {5, 55}}));
  InputRecorder recorder(project);
  EXPECT_EQ(run_pass(project).code, k_run_ok);

  // Exactly one run, since only metal has a free shape.
  ASSERT_EQ(recorder.input.runs, 1);
  const std::vector<NestedPart>& parts = recorder.input.parts[0];
  ASSERT_EQ(parts.size(), 2u);
  // The L outline keeps its six vertices. Its user data is its part row, 0.
  EXPECT_EQ(parts[0].contour.vertex_count, 6);
  EXPECT_EQ(parts[0].contour.user_data, 0);
  // The slab row, row 1, goes as a polygon (type 0) without holes and with four straight edges.
  const NestedContour& slab = parts[1].contour;
  EXPECT_EQ(slab.type, 0);
  EXPECT_EQ(slab.user_data, 1);
  EXPECT_EQ(slab.hole_count, 0);
  EXPECT_EQ(slab.vertices, rectangle_corners(30, 10));
  EXPECT_EQ(slab.vertex_data, (std::vector<int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(slab.arcs, (std::vector<uint8_t>{0, 0, 0, 0}));

  // Row 2's rectangle drawn at (5,5) arrives at the origin, like row 0's. Both sheets carry their
  // stock row as user data, 0 and 2, which skips the bar row in between.
  const std::vector<NestedContour>& sheets = recorder.input.sheets[0];
  ASSERT_EQ(sheets.size(), 2u);
  for (size_t s = 0; s < 2; ++s) {
    EXPECT_EQ(sheets[s].type, 0);
    EXPECT_EQ(sheets[s].vertices, rectangle_corners(100, 50));
    EXPECT_EQ(sheets[s].vertex_data, (std::vector<int64_t>{0, 1, 2, 3}));
  }
  EXPECT_EQ(sheets[0].user_data, 0);
  EXPECT_EQ(sheets[1].user_data, 2);
}

// Every unit of a part is the same part: shape, holes, rotations and the part's row.
TEST(TrueShapePass, EveryUnitOfAPartCarriesTheSamePart) {
  t_project project;
  // Row 0 is set up so that it does not reach the component. Only the three units of row 1 are
  // sent.
  set_parts(project, {{"20", 1, "metal", "off", 90, 90, 0}, {"20", 3, "metal", "framed"}});
  shape_item(project.parts->items[0], l_contour());
  // A 40 by 40 square with one arc entry and a 10 by 10 square hole. The arc flag shows up at
  // vertex 1 in the arcs checked below.
  shape_item(project.parts->items[1],
             polygon_contour({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {{1, 40, 20, 0}}),
             {polygon_contour({{10, 10}, {20, 10}, {20, 20}, {10, 20}})});
  // Both a rotation table and a rotation step are set, to show which of the two the pass sends.
  const double angles[] = {30, 120};
  project.parts->items[1].set_rotation_table(angles, 2);
  project.parts->items[1].rotation_step = 45;
  project.parts->items[1].allow_mirror = 1;
  set_stock(project, {{"200", 1, "metal", 0, 0, "", 1, "200"}});
  InputRecorder recorder(project);
  EXPECT_EQ(run_pass(project).code, k_run_ok);

  ASSERT_EQ(recorder.input.runs, 1);
  const std::vector<NestedPart>& parts = recorder.input.parts[0];
  ASSERT_EQ(parts.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const NestedPart& p = parts[k];
    EXPECT_EQ(p.contour.user_data, 1) << "the part's row, not its place in the group";
    EXPECT_EQ(p.contour.vertex_count, 4);
    EXPECT_EQ(p.contour.arcs, (std::vector<uint8_t>{0, 1, 0, 0}));
    // Each unit shares the first unit's vertices, so no unit is moved or rotated before nesting.
    EXPECT_EQ(p.contour.vertices, parts[0].contour.vertices);
    EXPECT_EQ(p.contour.vertex_data, (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(p.allow_mirror, 1);
    // Exactly the table's two angles; the rotation step is not passed.
    EXPECT_EQ(p.angles, (std::vector<double>{30, 120, 0, 0}));
    EXPECT_EQ(p.rotation_step, 0);
    ASSERT_EQ(p.holes.size(), 1u);
    EXPECT_EQ(p.holes[0].is_circle, 0);
    EXPECT_EQ(p.holes[0].vertex_count, 4);
    EXPECT_EQ(p.holes[0].user_data, 0);
  }
}

// Run once with allow_part_in_part off and once with it on. The hole's allow_fill must follow that
// setting each time.
TEST(TrueShapePass, CircularPartWithCircularHole) {
  for (uint8_t allow : {0, 1}) {
    SCOPED_TRACE(allow);
    t_project project;
    project.technical_parameters->true_shape.allow_part_in_part = allow;
    set_parts(project, {{"40", 1, "metal", "ring"}});
    // The ring and its hole are circles. They go by centre and radius, with type 1 and no
    // vertices.
    shape_item(project.parts->items[0], circle_contour(50, 60, 20), {circle_contour(52, 61, 5)});
    project.parts->items[0].rotation_step = 90;
    set_stock(project, {{"100", 1, "metal", 0, 0, "", 1, "100"}});
    InputRecorder recorder(project);
    EXPECT_EQ(run_pass(project).code, k_run_ok);

    ASSERT_EQ(recorder.input.runs, 1);
    ASSERT_EQ(recorder.input.parts[0].size(), 1u);
    const NestedPart& ring = recorder.input.parts[0][0];
    EXPECT_EQ(ring.contour.type, 1);
    EXPECT_EQ(ring.contour.vertex_count, 0);
    EXPECT_EQ(ring.contour.center_x, 50);
    EXPECT_EQ(ring.contour.center_y, 60);
    EXPECT_EQ(ring.contour.radius, 20);
    // Without a rotation table the step goes through, here 90. With a table, as in the previous
    // test, it is sent as 0.
    EXPECT_EQ(ring.rotation_step, 90);
    ASSERT_EQ(ring.holes.size(), 1u);
    const NestedHole& hole = ring.holes[0];
    EXPECT_EQ(hole.is_circle, 1);
    EXPECT_EQ(hole.vertex_count, 0);
    EXPECT_EQ(hole.center_x, 52);
    EXPECT_EQ(hole.center_y, 61);
    EXPECT_EQ(hole.radius, 5);
    EXPECT_EQ(hole.allow_fill, allow);
  }
}

// Free-shape sheets keep their outline, arcs and holes; their vertices carry the unit's
// number and their holes the item's place among the material's sheets.
TEST(TrueShapePass, FreeShapeSheetsGoWithTheirShape) {
  t_project project;
  // The L part only makes metal a nesting material. The checks below are about the sheets.
  set_parts(project, {{"20", 1, "metal"}});
  shape_item(project.parts->items[0], l_contour());
  // Row 0 is a plain 100 by 100 sheet. Row 1, two units, is replaced by a five-corner outline with
  // a round hole.
  set_stock(project,
            {{"100", 1, "metal", 0, 0, "", 1, "100"}, {"100", 2, "metal", 0, 0, "", 1, "100"}});
  shape_item(project.stock->items[1],
             polygon_contour({{0, 0}, {100, 0}, {100, 100}, {50, 150}, {0, 100}}),
             {circle_contour(50, 50, 10)});
  InputRecorder recorder(project);
  EXPECT_EQ(run_pass(project).code, k_run_ok);
  ASSERT_EQ(recorder.input.runs, 1);
  const std::vector<NestedContour>& sheets = recorder.input.sheets[0];
  // Three sheets: row 0's single unit first, then the two units of row 1 at places 1 and 2.
  ASSERT_EQ(sheets.size(), 3u);
  for (int k = 1; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(sheets[k].user_data, 1);
    EXPECT_EQ(sheets[k].vertex_count, 5);
    EXPECT_EQ(sheets[k].hole_count, 1);
    // Every vertex of unit k carries k, its place among the material's sheets, so k is 1 and then
    // 2.
    EXPECT_EQ(sheets[k].vertex_data, std::vector<int64_t>(5, k));
  }
}

// Metal's stock offers nothing the pass can nest on. Metal is reported with k_run_not_all_placed,
// yet steel still gets its own run, places both its units and yields the only sheet.
TEST(TrueShapePass, MaterialWithoutNestableStockGivesCodeNineAndTheNextIsNested) {
  t_project project;
  set_parts(project, {{"20", 1, "metal"}, {"20", 2, "steel"}});
  shape_item(project.parts->items[0], l_contour());
  shape_item(project.parts->items[1], l_contour());
  set_stock(project, {{"3000", 5, "metal"},
                      {"100", 1, "metal", 0, 0, "", 0, "100"},
                      {"100", 1, "steel", 0, 0, "", 1, "100"}});
  InputRecorder recorder(project);
  EXPECT_EQ(run_pass(project).code, k_run_not_all_placed);
  EXPECT_EQ(recorder.input.runs, 1);
  EXPECT_EQ(project.true_shape_placed_count, 2);
  ASSERT_EQ(project.true_shape_sheets->count, 1);
  EXPECT_STREQ(
      static_cast<t_true_shape_sheet*>(project.true_shape_sheets->first_item())->material.c_str(),
      "steel");
}

// The demand and the supply are counted in 64 bits; a material whose count the component
// cannot take is not nested and reported, the next one still is.
TEST(TrueShapePass, CountsBeyondTheComponentGiveCodeNine) {
  // Either the two part rows or the two stock rows of metal hold INT_MAX units each. Summed in 64
  // bits that is 2 × 2147483647 = 4294967294, which the component's count cannot hold.
  struct Case {
    const char* name;
    int part_quantity;
    int stock_quantity;
  };
  const Case cases[] = {{"demand", INT_MAX, 1}, {"supply", 1, INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_project project;
    set_parts(
        project,
        {{"20", c.part_quantity, "metal"}, {"20", c.part_quantity, "metal"}, {"20", 1, "steel"}});
    // All three rows get a free shape, so both materials are nesting materials.
    for (int i = 0; i < 3; ++i) shape_item(project.parts->items[i], l_contour());
    set_stock(project, {{"100", c.stock_quantity, "metal", 0, 0, "", 1, "100"},
                        {"100", c.stock_quantity, "metal", 0, 0, "", 1, "100"},
                        {"100", 1, "steel", 0, 0, "", 1, "100"}});
    InputRecorder recorder(project);
    EXPECT_EQ(run_pass(project).code, k_run_not_all_placed);
    // Only steel's run reaches the component. Metal is dropped before nesting.
    EXPECT_EQ(recorder.input.runs, 1);
    ASSERT_EQ(project.true_shape_sheets->count, 1);
    EXPECT_STREQ(
        static_cast<t_true_shape_sheet*>(project.true_shape_sheets->first_item())->material.c_str(),
        "steel");
  }
}

// Each field of the true-shape section gets a distinct value. set_true_shape_parameters copies
// them into the component, and each getter reads its value back.
TEST(TrueShapePass, SettersCarryTheTrueShapeSection) {
  t_project project;
  t_true_shape_technical_parameters& p = project.technical_parameters->true_shape;
  p.cutter_diameter = 1.5;
  p.cutter_type = 1;
  p.optimization_level = 7;
  p.starting_corner = 2;
  p.starting_direction = 1;
  p.precision = 1e-4;
  p.random_seed = 1234;
  p.resolution = 0.5;
  p.rotation_center = 0;
  p.num_threads = 5;
  project.set_true_shape_parameters();

  const t_true_shape_component& c = *project.true_shape_engine;
  double real = 0;
  int32_t whole = 0;
  // Starts at -1 so an untouched flag cannot pass as one of the expected values.
  int8_t flag = -1;
  c.get_cutter_diameter(real);
  EXPECT_EQ(real, 1.5);
  c.get_cutter_type(flag);
  EXPECT_EQ(flag, 1);
  c.get_optimization_level(whole);
  EXPECT_EQ(whole, 7);
  c.get_starting_corner(flag);
  EXPECT_EQ(flag, 2);
  c.get_starting_direction(flag);
  EXPECT_EQ(flag, 1);
  c.get_precision(real);
  EXPECT_EQ(real, 1e-4);
  c.get_random_seed(whole);
  EXPECT_EQ(whole, 1234);
  c.get_resolution(real);
  EXPECT_EQ(real, 0.5);
  c.get_rotation_center(flag);
  EXPECT_EQ(flag, 0);
  c.get_num_threads(whole);
  EXPECT_EQ(whole, 5);
}

// The progress function of the nesting gets no user data; it reaches the running project
// only while its nesting runs.
int g_calls = 0;
// The nesting's progress function takes no arguments, so the count lives in a global.
void count_calls() { ++g_calls; }

TEST(TrueShapePass, NestingProgressReachesTheRunningProjectOnly) {
  t_project project;
  set_parts(project, {{"20", 4, "metal"}});
  shape_item(project.parts->items[0], l_contour());
  set_stock(project, {{"100", 1, "metal", 0, 0, "", 1, "100"}});
  // Reset here because the global outlives earlier tests.
  g_calls = 0;
  // The pass is called directly, not through run_pass, so that count_calls is its progress
  // function. stopped is cleared first, as a run would clear it.
  project.stopped = 0;
  EXPECT_EQ(project.optimize_true_shape(count_calls).code, k_run_ok);
  // Once before the material, once after the pass, and from inside the nesting.
  EXPECT_GT(g_calls, 2);
  const int after_run = g_calls;
  // Called after the run, the project's static progress hook no longer reaches count_calls, so the
  // count stays the same.
  t_project::on_true_shape_run_progress();
  EXPECT_EQ(g_calls, after_run);
}

// A stop asked for during the nesting ends the pass before the next material; what was
// found is kept and summarised.
t_project* g_stopping = nullptr;
// Asks for a stop once the component holds at least one result layout. Before that it does
// nothing, so some pieces are surely placed. It reaches the project through g_stopping because the
// callback gets no user data.
void stop_after_first_layout() {
  int32_t layouts = 0;
  g_stopping->true_shape_engine->get_number_of_result_sheets(layouts);
  if (layouts > 0) g_stopping->stop();
}

TEST(TrueShapePass, StopDuringTheNestingKeepsWhatWasFound) {
  t_project project;
  // Thirty 10 by 5 metal tiles on three metal sheets, plus one steel L part. Steel comes after
  // metal, so a stop during metal's nesting must keep steel from ever being nested.
  set_parts(project, {{"10", 30, "metal", "", 90, 90, 1, "5"}, {"20", 1, "steel"}});
  shape_item(project.parts->items[0], polygon_contour({{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
  project.parts->items[0].rotation_step = 45;  // free shape by its rotations
  shape_item(project.parts->items[1], l_contour());
  set_stock(project, {{"30", 1, "metal", 0, 0, "a", 1, "20"},
                      {"31", 1, "metal", 0, 0, "b", 1, "20"},
                      {"32", 1, "metal", 0, 0, "c", 1, "20"},
                      {"100", 1, "steel", 0, 0, "", 1, "100"}});
  // Set only for this call and cleared right after, since project is local to the test.
  g_stopping = &project;
  project.stopped = 0;
  const t_run_status status = project.optimize_true_shape(stop_after_first_layout);
  g_stopping = nullptr;
  EXPECT_EQ(status.code, k_run_not_all_placed);
  // At least one layout was kept, fewer than the thirty tiles were placed, and no sheet is steel.
  EXPECT_GE(project.true_shape_sheets->count, 1);
  EXPECT_LT(project.true_shape_placed_count, 30);
  for (t_list_node* n = project.true_shape_sheets->head; n; n = n->next)
    EXPECT_STREQ(static_cast<t_true_shape_sheet*>(n->item)->material.c_str(), "metal");
  EXPECT_GT(project.true_shape_used_stock.count, 0);
  // Summaries are still built from what was found, and only metal has statistics.
  EXPECT_EQ(project.true_shape_material_statistics.count, 1);
}

// The sheets of each material get its name and their stock row's label once that
// material's nesting is done.
TEST(TrueShapePass, SheetsAreNamedAfterEachMaterial) {
  t_project project;
  // Three parts spelled Metal, steel and metal, and stock spelled steel and METAL. Materials match
  // whatever the case of their spelling.
  set_parts(project, {{"20", 1, "Metal"}, {"20", 1, "steel"}, {"20", 1, "metal"}});
  for (int i = 0; i < 3; ++i) shape_item(project.parts->items[i], l_contour());
  set_stock(project,
            {{"100", 1, "steel", 0, 0, "st", 1, "100"}, {"100", 1, "METAL", 0, 0, "me", 1, "100"}});
  EXPECT_EQ(run_pass(project).code, k_run_ok);
  ASSERT_EQ(project.true_shape_sheets->count, 2);
  const t_true_shape_sheet* first =
      static_cast<t_true_shape_sheet*>(project.true_shape_sheets->head->item);
  const t_true_shape_sheet* second =
      static_cast<t_true_shape_sheet*>(project.true_shape_sheets->head->next->item);
  // The metal sheet comes first even though steel's stock row is listed first. It is named with
  // the first part's spelling, Metal, not the stock's METAL, and takes label and index from stock
  // row 1. It holds both metal pieces.
  EXPECT_STREQ(first->material.c_str(), "Metal");
  EXPECT_STREQ(first->label.c_str(), "me");
  EXPECT_EQ(first->index, 1);
  EXPECT_EQ(first->num_pieces, 2);
  EXPECT_STREQ(second->material.c_str(), "steel");
  EXPECT_STREQ(second->label.c_str(), "st");
  EXPECT_EQ(second->index, 0);
  EXPECT_EQ(project.true_shape_placed_count, 3) << "the pieces of every material";
}

}  // namespace
