// Complete nesting runs through the component: results read inside on_finish, layouts
// copied onto identical sheets, the used area, and equal results for equal input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engines/true_shape/true_shape_component.h"
#include "engines/true_shape/true_shape_optimizer.h"
#include "tests/engines/true_shape/nesting_test_shapes.h"

namespace {

// Runs whole nesting jobs through t_true_shape_component and reads every result inside the
// on_finish callback. That callback is registered with a null context, so it reaches the component
// and a t_result through two globals, which each helper sets before optimize. Helpers place 10 x 5
// rectangles on identical or chosen sheets. The tests check sheet and part counts, used area, how
// often the driver takes up sheets, repeatability within a process and across processes, the
// random sequence, the mapping back from the starting corner and the raster scale.
struct t_result {
  int32_t sheets = -1;
  int32_t placed = -1;
  double used_area = -1;
  double usage_sum = 0;
  std::vector<double> numbers;  // every piece's getter outputs, in reading order
  std::vector<int32_t> part_layouts;
};

// These must point at the running component and its result whenever a callback fires.
t_true_shape_component* g_component = nullptr;
t_result* g_result = nullptr;

// Reads the sheet count first so that it bounds the sheet loop. Each piece adds five numbers to
// numbers (sheet index, part, angle, x and y offset), and each part adds the layout it reports;
// the tests expect an unplaced part to report the sheet count.
void read_results(void*) {
  t_true_shape_component& c = *g_component;
  t_result& r = *g_result;
  c.get_number_of_result_sheets(r.sheets);
  c.get_number_of_placed_parts(r.placed);
  c.get_used_area(r.used_area);
  for (int32_t i = 0; i < r.sheets; i++) {
    int32_t count = 0, sheet = 0;
    int64_t data = 0;
    // sheet and data are outputs that the usage call fills again and that are not kept.
    c.get_result_sheet_pieces(i, count, sheet, data);
    double usage = 0;
    c.get_result_sheet_usage(i, usage, sheet, data);
    r.usage_sum += usage;
    for (int32_t j = 0; j < count; j++) {
      uint8_t type = 0, mirrored = 0;
      int32_t vertices = 0, holes = 0, sheet_index = 0, part = 0;
      double cx = 0, cy = 0, radius = 0, angle = 0, ox = 0, oy = 0;
      int64_t sheet_data = 0, part_data = 0;
      c.get_result_piece(i, j, type, vertices, cx, cy, radius, angle, mirrored, holes, ox, oy,
                         sheet_index, part, sheet_data, part_data);
      r.numbers.insert(r.numbers.end(), {double(sheet_index), double(part), angle, ox, oy});
    }
  }
  int32_t parts = 0;
  c.get_number_of_parts(parts);
  for (int32_t k = 0; k < parts; k++) {
    uint8_t type = 0;
    int32_t layout = -1, sheet = -1;
    int64_t part_data = 0, sheet_data = 0;
    c.get_part_placement(k, type, layout, sheet, part_data, sheet_data);
    r.part_layouts.push_back(layout);
  }
}

// n rectangles 10 x 5 (right angles allowed) on `sheets` identical 30 x 20 sheets.
t_result run_rectangles(int32_t n, int32_t sheets, int32_t seed = 3, int8_t corner = 0,
                        int8_t direction = 0) {
  t_true_shape_component component;
  t_result result;
  g_component = &component;
  g_result = &result;
  // on_finish gets a null context, and read_results finds its targets through the globals set just
  // above.
  component.on_finish = {read_results, nullptr};
  component.set_random_seed(seed);
  component.set_starting_corner(corner);
  component.set_starting_direction(direction);
  component.set_number_of_parts(n);
  for (int32_t i = 0; i < n; i++) {
    component.set_part(i, 0, 4, 0, 0, 100 + i, 0, 0, 0, 90, 0, 0);
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    for (int32_t k = 0; k < 4; k++) component.set_part_vertex(i, k, k, xy[k][0], xy[k][1]);
  }
  component.set_number_of_sheets(sheets);
  for (int32_t i = 0; i < sheets; i++) {
    component.set_sheet(i, 0, 4, 0, 0, 200 + i, 0, 0, 0, 0);
    const double xy[4][2] = {{0, 0}, {30, 0}, {30, 20}, {0, 20}};
    for (int32_t k = 0; k < 4; k++) component.set_sheet_vertex(i, k, k, xy[k][0], xy[k][1]);
  }
  // The tests rely on on_finish having filled result by the time optimize returns.
  component.optimize(nullptr, nullptr);
  return result;
}

TEST(NestingRun, FillsSheetsAndCopiesLayoutsOntoIdenticalSheets) {
  // Twelve parts fill a sheet exactly: 120 parts need all ten sheets.
  const t_result all = run_rectangles(120, 10);
  EXPECT_EQ(all.sheets, 10);
  EXPECT_EQ(all.placed, 120);
  EXPECT_NEAR(all.used_area, 120 * 50.0, 1e-6);
  // A 30 x 20 sheet has area 600, which is exactly 12 parts of 50; each full sheet reports usage
  // 1, so ten sheets add up to 10.
  EXPECT_NEAR(all.usage_sum, 10.0, 1e-9);
  // Every part must name one of the layouts 0 to 9.
  for (int32_t layout : all.part_layouts) EXPECT_LT(layout, 10);
  // Parts for three sheets only: the run stops when every part is placed.
  const t_result three = run_rectangles(36, 10);
  EXPECT_EQ(three.sheets, 3);
  EXPECT_EQ(three.placed, 36);
  // More parts than sheets can take: the rest stay unplaced.
  const t_result over = run_rectangles(30, 2);
  EXPECT_EQ(over.sheets, 2);
  EXPECT_EQ(over.placed, 24);
  int32_t unplaced = 0;
  // 30 parts on 2 sheets of 12 give 24 placed and 6 unplaced, and each unplaced part reports
  // layout 2.
  for (int32_t layout : over.part_layouts) unplaced += layout == 2;
  EXPECT_EQ(unplaced, 6) << "unplaced parts read the sheet count";
}

TEST(NestingRun, EqualInputAndSeedGiveEqualResults) {
  // Covers all eight corner and direction pairs; the trace value is corner * 10 + direction, for
  // example 31 for corner 3 and direction 1.
  for (int8_t corner = 0; corner < 4; corner++) {
    for (int8_t direction = 0; direction < 2; direction++) {
      SCOPED_TRACE(corner * 10 + direction);
      const t_result a = run_rectangles(17, 2, 11, corner, direction);
      const t_result b = run_rectangles(17, 2, 11, corner, direction);
      EXPECT_GT(a.placed, 0);
      // Vectors of doubles are compared with ==, so every angle and offset must match exactly.
      EXPECT_EQ(a.numbers, b.numbers);
      EXPECT_EQ(a.part_layouts, b.part_layouts);
      // The used area is the placed count times the 50 of each rectangle.
      EXPECT_NEAR(a.used_area, a.placed * 50.0, 1e-6);
    }
  }
}

// The progress calls of a run: 'P' the run's progress function, 'O' the on_progress slot,
// 'D' on_preparation_done. The driver calls the function alone before every sheet it
// takes up; the search calls the slot and then the function.
std::string g_events;

void record_progress() { g_events += 'P'; }
void record_on_progress(void*) { g_events += 'O'; }
void record_preparation(void*, double) { g_events += 'D'; }

// Sheets the driver took up: bare progress calls after the preparation's last one.
int sheets_taken_up() {
  // Starts two past the 'D' so that the event right after it, the preparation's last progress
  // call, is skipped and k - 1 never falls before the 'D'. A 'P' not preceded by 'O' counts as a
  // driver call. For example "PPDPOPOPP" counts only the final 'P' and returns 1.
  const size_t done = g_events.find('D');
  int bare = 0;
  for (size_t k = done + 2; k < g_events.size(); k++) {
    bare += g_events[k] == 'P' && g_events[k - 1] != 'O';
  }
  return bare;
}

// length runs along x and width along y in the outline that run_on_sheets builds.
struct t_sheet_size {
  double length, width;
};

t_result run_on_sheets(int32_t n, const std::vector<t_sheet_size>& sheets) {
  t_true_shape_component component;
  t_result result;
  g_component = &component;
  g_result = &result;
  // Cleared for each run so that sheets_taken_up sees only this run's events.
  g_events.clear();
  component.on_finish = {read_results, nullptr};
  component.on_progress = {record_on_progress, nullptr};
  component.on_preparation_done = {record_preparation, nullptr};
  component.set_number_of_parts(n);
  for (int32_t i = 0; i < n; i++) {
    component.set_part(i, 0, 4, 0, 0, 100 + i, 0, 0, 0, 90, 0, 0);
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    for (int32_t k = 0; k < 4; k++) component.set_part_vertex(i, k, k, xy[k][0], xy[k][1]);
  }
  component.set_number_of_sheets(static_cast<int32_t>(sheets.size()));
  for (size_t i = 0; i < sheets.size(); i++) {
    const int32_t s = static_cast<int32_t>(i);
    component.set_sheet(s, 0, 4, 0, 0, 200 + s, 0, 0, 0, 0);
    const double l = sheets[i].length, w = sheets[i].width;
    const double xy[4][2] = {{0, 0}, {l, 0}, {l, w}, {0, w}};
    for (int32_t k = 0; k < 4; k++) component.set_sheet_vertex(s, k, k, xy[k][0], xy[k][1]);
  }
  // record_progress is the run's progress function, which produces the 'P' events.
  component.optimize(record_progress, nullptr);
  return result;
}

TEST(NestingRun, SearchesOnceForEachRunOfIdenticalSheets) {
  struct Case {
    const char* name;
    int32_t parts;
    std::vector<t_sheet_size> sheets;
    int taken_up;
    int32_t layouts;
  };
  const std::vector<t_sheet_size> ten(10, {30, 20});
  // In the third case no 10 x 5 part fits a 5 x 5 sheet in either orientation. The three equal
  // small sheets count as one take-up and the 30 x 20 sheet as another, giving 2, and that sheet's
  // single layout holds all four parts.
  const Case cases[] = {
      {"ten identical sheets, parts for all: one search, nine copies", 120, ten, 1, 10},
      {"parts for three sheets: one search, two copies, then every part is placed", 36, ten, 1, 3},
      {"three sheets nothing fits on, then another: one selection for the three",
       4,
       {{5, 5}, {5, 5}, {5, 5}, {30, 20}},
       2,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const t_result r = run_on_sheets(c.parts, c.sheets);
    EXPECT_EQ(sheets_taken_up(), c.taken_up) << g_events;
    EXPECT_EQ(r.sheets, c.layouts);
  }
  const t_result skipped = run_on_sheets(4, {{5, 5}, {5, 5}, {5, 5}, {30, 20}});
  // The fourth sheet's layout is the only one, so every part reports layout 0.
  EXPECT_EQ(skipped.part_layouts, (std::vector<int32_t>{0, 0, 0, 0})) << "all on the fourth";
}

// Pieces are mapped back about the origin: corner 2 turns them by -180 degrees, corner 1
// with direction 1 by +90; neither mirrors.
TEST(NestingRun, RestoresPiecesToTheCallersCorner) {
  struct Case {
    int8_t corner;
    int8_t direction;
    double x, y;
  };  // where (3, 1) goes
  // Corner 1 with direction 0 sends (3, 1) to (-3, 1), which negates x only, and corner 0 leaves
  // the point in place.
  const Case cases[] = {{2, 0, -3, -1}, {1, 1, -1, 3}, {0, 0, 3, 1}, {1, 0, -3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner * 10 + c.direction);
    t_true_shape_optimizer optimizer;
    optimizer.parameters.starting_corner = c.corner;
    optimizer.parameters.starting_direction = c.direction;
    auto* layout = new t_nesting_layout();
    layout->piece_count = 1;
    layout->allocate_pieces();
    t_nesting_piece& piece = layout->pieces[0];
    piece.type = kNestingPolygon;
    piece.polygon = test_polygon(rectangle_points(3, 1, 7, 2));
    piece.num_holes = 1;
    piece.holes = new t_hole[1];
    set_circle_hole(piece.holes[0], 3, 1, 0.5);
    piece.offset_x = 3;
    piece.offset_y = 1;
    // The layout goes straight into solution.layouts, and restore_orientation changes its piece in
    // place, so the piece reference shows the result.
    optimizer.solution.layouts.append(layout);
    optimizer.restore_orientation();
    // The shape, the hole centre and the offset must all reach the case's point.
    EXPECT_NEAR(piece.polygon->vertices[0].x, c.x, 1e-9);
    EXPECT_NEAR(piece.polygon->vertices[0].y, c.y, 1e-9);
    EXPECT_NEAR(piece.holes[0].shape.circle->center.x, c.x, 1e-9);
    EXPECT_NEAR(piece.holes[0].shape.circle->center.y, c.y, 1e-9);
    EXPECT_NEAR(piece.offset_x, c.x, 1e-9);
    EXPECT_NEAR(piece.offset_y, c.y, 1e-9);
  }
}

// Reading layouts out of order through the cursor gives what reading them in order gives.
void read_out_of_order(void*) {
  // Goes back and forth over layouts 0 to 2 through the const component and records the sheet that
  // each read reports.
  const t_true_shape_component& c = *g_component;
  for (int32_t i : {0, 1, 2, 0, 2, 1, 1, 0}) {
    uint8_t type = 0;
    int32_t sheet = -1;
    int64_t data = 0;
    c.get_result_sheet(i, type, sheet, data);
    g_result->part_layouts.push_back(sheet);
  }
}

TEST(NestingRun, LayoutsReadInAnyOrderThroughTheCursor) {
  t_true_shape_component component;
  t_result result;
  g_component = &component;
  g_result = &result;
  component.on_finish = {read_out_of_order, nullptr};
  component.set_number_of_parts(36);
  for (int32_t i = 0; i < 36; i++) {
    component.set_part(i, 0, 4, 0, 0, i, 0, 0, 0, 90, 0, 0);
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    for (int32_t k = 0; k < 4; k++) component.set_part_vertex(i, k, k, xy[k][0], xy[k][1]);
  }
  // Three different sheets, so that every layout names its own.
  component.set_number_of_sheets(3);
  for (int32_t s = 0; s < 3; s++) {
    component.set_sheet(s, 0, 4, 0, 0, s, 0, 0, 0, 0);
    // Lengths 30, 31 and 32 keep the sheets apart, so no layout is copied and the 36 parts are
    // expected to give one layout per sheet.
    const double l = 30 + s, w = 20;
    const double xy[4][2] = {{0, 0}, {l, 0}, {l, w}, {0, w}};
    for (int32_t k = 0; k < 4; k++) component.set_sheet_vertex(s, k, k, xy[k][0], xy[k][1]);
  }
  component.optimize(nullptr, nullptr);
  // The output equals the request order, so each read returns layout i's own sheet whatever was
  // read before it.
  EXPECT_EQ(result.part_layouts, (std::vector<int32_t>{0, 1, 2, 0, 2, 1, 1, 0}));
}

// The getter outputs of a fixed job as text, every number written exactly.
std::string digest() {
  // The job is fixed: 17 parts, 2 sheets, seed 11, corner 3 and direction 1.
  const t_result r = run_rectangles(17, 2, 11, 3, 1);
  std::ostringstream out;
  // Seventeen significant digits write each double so that it reads back as the same value, which
  // makes the text comparison exact.
  out.precision(17);
  out << r.sheets << ' ' << r.placed << ' ' << r.used_area;
  for (double v : r.numbers) out << ' ' << v;
  for (int32_t v : r.part_layouts) out << ' ' << v;
  return out.str();
}

// Run by the test below in a second process.
TEST(NestingRun, PrintsTheDigestForASecondProcess) {
  // Without the variable this test returns at once and passes.
  if (!std::getenv("TARNWELL_NESTING_DIGEST")) return;  // only in the second process
  std::printf("digest:%s\n", digest().c_str());
}

TEST(NestingRun, ASecondProcessGetsTheSameResults) {
  const std::string here = digest();
  // /proc/self/exe names this test binary on Linux; the child runs it with the variable set and
  // only the printing test selected.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "TARNWELL_NESTING_DIGEST=1 '" + self +
                              "' --gtest_filter=NestingRun.PrintsTheDigestForASecondProcess";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // pclose returns the child's exit status, which is zero when every selected test passed.
  EXPECT_EQ(pclose(pipe), 0);
  const size_t at = output.find("digest:");
  ASSERT_NE(at, std::string::npos) << output;
  const size_t end = output.find('\n', at);
  // 7 is the length of "digest:"; the text from there up to the newline must equal this process's
  // digest.
  EXPECT_EQ(output.substr(at + 7, end - at - 7), here);
}

// The engine's generator gives the reference sequence (the GNU C library's srand/rand)
// that the linear engine's generator reproduces.
TEST(NestingRun, DrawsTheReferenceSequence) {
  t_true_shape_optimizer optimizer;
  optimizer.random.seed(1);
  const int first[] = {1804289383, 846930886, 1681692777, 1714636915, 1957747793};
  // The first five draws after seed 1 must be these fixed values.
  for (int expected : first) EXPECT_EQ(optimizer.random.next(), expected);
  for (unsigned seed : {0u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    optimizer.random.seed(seed);
    t_linear_random linear;
    linear.seed(seed);
    // For each seed the two generators must agree over twenty draws.
    for (int k = 0; k < 20; k++) EXPECT_EQ(optimizer.random.next(), linear.next());
  }
}

// The raster x axis: the longest sheet extent along x (after the starting-corner
// transform) spans 1e8 units.
double g_scale = 0;

// Runs when preparation is done and records sheet 0's raster scale, or -1 when no raster is
// returned.
void read_scale(void*, double) {
  const t_raster_shape* raster = g_component->get_sheet_raster(0);
  g_scale = raster ? raster->scale : -1;
}

TEST(NestingRun, RasterScaleSpansTheLongestSheetExtent) {
  struct Case {
    int8_t direction;
    double scale;
  };
  // The sheet is 2000 by 1000: direction 0 gives 1e8 / 2000 = 50000, and direction 1 gives 1e8 /
  // 1000 = 100000, so direction 1 puts the 1000 side along x.
  const Case cases[] = {{0, 50000}, {1, 100000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    t_true_shape_component component;
    g_component = &component;
    g_scale = 0;
    component.on_preparation_done = {read_scale, nullptr};
    component.set_starting_direction(c.direction);
    component.set_number_of_parts(1);
    component.set_part(0, 1, 0, 0, 0, 0, 50, 50, 10, 0, 0, 0);
    component.set_number_of_sheets(1);
    component.set_sheet(0, 0, 4, 0, 0, 0, 0, 0, 0, 0);
    const double xy[4][2] = {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}};
    for (int32_t k = 0; k < 4; k++) component.set_sheet_vertex(0, k, k, xy[k][0], xy[k][1]);
    component.optimize(nullptr, nullptr);
    EXPECT_NEAR(g_scale, c.scale, 1e-6);
  }
}

}  // namespace
