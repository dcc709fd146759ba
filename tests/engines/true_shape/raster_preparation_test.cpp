// The rasters a run's preparation builds: the x scale, one raster per run of identical
// sheets, shared part rasters, derived mirror images, stops between two rasters, the
// debug dump, and input that cannot be rasterised.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engines/true_shape/raster_shape.h"
#include "engines/true_shape/true_shape_component.h"
#include "engines/true_shape/true_shape_optimizer.h"
#include "nesting_test_shapes.h"
#include "tests/support/temp_tmpdir.h"

namespace {

using t_spans = std::vector<std::pair<int32_t, int32_t>>;

// Lists each interval of a band as (start, end), following next from head.
t_spans spans_of(const t_interval_list& list) {
  t_spans out;
  for (const t_interval* v = list.head; v; v = v->next) out.push_back({v->start, v->end});
  return out;
}

// Clears both stop flags so prepare does not treat the run as stopped before it starts.
void start(t_true_shape_optimizer& optimizer) {
  optimizer.stop_requested = 0;
  optimizer.stopped = 0;
}

// Resizes both lists and gives each record its position as its index.
void set_sizes(t_true_shape_optimizer& optimizer, int32_t parts, int32_t sheets) {
  optimizer.parts.resize(parts);
  optimizer.sheets.resize(sheets);
  for (int32_t i = 0; i < parts; i++) optimizer.parts.parts[i].index = i;
  for (int32_t i = 0; i < sheets; i++) optimizer.sheets.sheets[i].index = i;
}

// The sheet's length along the placement direction maps to L = 1e8 raster units: direction 0 keeps
// x at 2000, so scale is 1e8 / 2000 = 50000; direction 1 exchanges the axes, leaving 1000 and
// 100000. At band height 1 the other extent gives 1000 or 2000 bands.
TEST(RasterPreparation, ScaleFollowsTheLongestSheetExtent) {
  for (int direction : {0, 1}) {
    SCOPED_TRACE(direction);
    t_true_shape_optimizer optimizer;
    optimizer.parameters = test_parameters(0, direction);
    set_sizes(optimizer, 1, 1);
    describe_polygon_part(optimizer.parts.parts[0], rectangle_points(0, 0, 10, 10), 0);
    describe_polygon_sheet(optimizer.sheets.sheets[0], rectangle_points(0, 0, 2000, 1000));
    start(optimizer);
    optimizer.prepare(nullptr);
    EXPECT_DOUBLE_EQ(optimizer.scale, direction == 0 ? 50000 : 100000);
    ASSERT_EQ(optimizer.sheet_rasters.count, 1);
    const t_raster_shape& sheet = optimizer.sheet_rasters.rasters[0];
    EXPECT_EQ(sheet.L, 100000000);
    EXPECT_EQ(sheet.num_rows, direction == 0 ? 1000 : 2000);
    // A sheet band blocks only zero-length ranges at both ends, leaving 0..1e8 free.
    EXPECT_EQ(spans_of(sheet.rows[0]), (t_spans{{0, 0}, {100000000, 100000000}}));
  }
}

// Two equal rectangle parts, a mirrorable triangle and three sheets, the first two equal: equal
// shapes share one raster, and the mirror image is derived from an existing raster rather than
// from the outline.
TEST(RasterPreparation, IdenticalShapesShareRastersAndMirrorsAreDerived) {
  for (int direction : {0, 1}) {
    SCOPED_TRACE(direction);
    t_true_shape_optimizer optimizer;
    optimizer.parameters = test_parameters(0, direction);
    set_sizes(optimizer, 3, 3);
    // Two identical rectangles (kept at 0 and 90 degrees), then a triangle that may be
    // mirrored.
    describe_polygon_part(optimizer.parts.parts[0], rectangle_points(0, 0, 10, 5), 90);
    describe_polygon_part(optimizer.parts.parts[1], rectangle_points(0, 0, 10, 5), 90);
    describe_polygon_part(optimizer.parts.parts[2], {{0, 0}, {8, 0}, {0, 3}}, 0, 0, 1);
    describe_polygon_sheet(optimizer.sheets.sheets[0], rectangle_points(0, 0, 200, 100));
    describe_polygon_sheet(optimizer.sheets.sheets[1], rectangle_points(0, 0, 200, 100));
    describe_polygon_sheet(optimizer.sheets.sheets[2], rectangle_points(0, 0, 100, 50));
    start(optimizer);
    optimizer.prepare(nullptr);
    // Sheets 0 and 1 share sheet raster 0; sheet 2, half the size, gets raster 1.
    ASSERT_EQ(optimizer.sheet_rasters.count, 2);
    EXPECT_EQ(optimizer.sheets.sheets[0].index_grid, 0);
    EXPECT_EQ(optimizer.sheets.sheets[1].index_grid, 0);
    EXPECT_EQ(optimizer.sheets.sheets[2].index_grid, 1);

    // 2 rectangle rotations, the triangle and its mirror image: 4 offset rasters.
    ASSERT_EQ(optimizer.offset_bank.slots[0].count, 4);
    EXPECT_EQ(optimizer.offset_bank.slots[1].count, 0) << "no pair rasters during a run";
    EXPECT_EQ(optimizer.contour_bank.slots[0].count, 0) << "cutter type 0";
    const t_nesting_part& a = optimizer.parts.parts[0];
    const t_nesting_part& twin = optimizer.parts.parts[1];
    const t_nesting_part& triangle = optimizer.parts.parts[2];
    // Of the four 90-degree candidates the rectangle keeps two, using raster j for relative
    // rotation j, and the twin points at the same rasters.
    ASSERT_EQ(a.num_positions_1x, 2);
    ASSERT_EQ(twin.num_positions_1x, 2);
    for (int32_t j = 0; j < 2; j++) {
      EXPECT_EQ(a.index_grid[j].grid_index, j);
      EXPECT_EQ(a.index_grid[j].relative_rotation_index, j);
      EXPECT_EQ(twin.index_grid[j].grid_index, a.index_grid[j].grid_index);
    }
    ASSERT_EQ(triangle.num_positions_1x, 2);
    EXPECT_EQ(triangle.index_grid[0].grid_index, 2);
    EXPECT_EQ(triangle.index_grid[0].mirrored, 0);
    // The mirrored position uses raster 3 at relative rotation 0 with the mirrored flag set.
    EXPECT_EQ(triangle.index_grid[1].grid_index, 3);
    EXPECT_EQ(triangle.index_grid[1].relative_rotation_index, 0);
    EXPECT_EQ(triangle.index_grid[1].mirrored, 1);
    // The expected mirror is built independently from raster 2: across rows when the axes are
    // exchanged, across columns otherwise.
    t_raster_shape expected;
    if (direction == 1) {
      expected.mirror_rows(optimizer.offset_bank.slots[0].rasters[2]);
    } else {
      expected.mirror_columns(optimizer.offset_bank.slots[0].rasters[2]);
    }
    const t_raster_shape& mirror = optimizer.offset_bank.slots[0].rasters[3];
    ASSERT_EQ(mirror.num_rows, expected.num_rows);
    for (int32_t i = 0; i < mirror.num_rows; i++) {
      EXPECT_EQ(spans_of(mirror.rows[i]), spans_of(expected.rows[i]));
    }
  }
}

// Cutter type 1 keeps a plain contour raster besides the grown one. The sheet is 100 long, so
// scale is 1e8 / 100 = 1e6 and the 16-long grown part spans 16000000 units; at band height 1.5 the
// plain 6 gives 4 bands and the grown 12 gives 8.
TEST(RasterPreparation, CutterTypeOneAlsoRasterisesThePlainContours) {
  t_true_shape_optimizer optimizer;
  optimizer.parameters = test_parameters();
  optimizer.parameters.cutter_type = 1;
  optimizer.parameters.cutter_diameter = 2;
  optimizer.parameters.resolution = 1.5;
  set_sizes(optimizer, 1, 1);
  describe_polygon_part(optimizer.parts.parts[0], rectangle_points(0, 0, 10, 6), 0);
  describe_polygon_sheet(optimizer.sheets.sheets[0], rectangle_points(0, 0, 100, 100));
  start(optimizer);
  optimizer.prepare(nullptr);
  ASSERT_EQ(optimizer.contour_bank.slots[0].count, 1);
  ASSERT_EQ(optimizer.offset_bank.slots[0].count, 1);
  const t_raster_shape& plain = optimizer.contour_bank.slots[0].rasters[0];
  const t_raster_shape& grown = optimizer.offset_bank.slots[0].rasters[0];
  EXPECT_EQ(plain.num_rows, 4);  // 6 / 1.5
  // Grown by 2 x 1.5 on every side: 16 x 12, 8 bands.
  EXPECT_EQ(grown.num_rows, 8);
  EXPECT_EQ(grown.L, 16000000);
}

// prepare takes a bare function pointer, so the probe's state is static and must be set before the
// run. On the first progress call that finds raster 0 built while raster 1 exists, it notes
// whether raster 1 is still empty and requests a stop.
struct t_stop_when_built {
  static t_true_shape_optimizer* optimizer;
  static bool seen;
  static bool second_unbuilt;
  static void progress() {
    const t_raster_array& slot = optimizer->offset_bank.slots[0];
    // seen makes the check fire only once.
    if (!seen && slot.count > 1 && slot.rasters[0].num_rows > 0) {
      seen = true;
      second_unbuilt = slot.rasters[1].num_rows == 0;
      optimizer->stop_requested = 1;
    }
  }
};
t_true_shape_optimizer* t_stop_when_built::optimizer = nullptr;
bool t_stop_when_built::seen = false;
bool t_stop_when_built::second_unbuilt = false;

// A stop requested between the first and second raster ends preparation as stopped and empties
// parts, sheets, rasters and the part order.
TEST(RasterPreparation, AStopBetweenTwoRastersAbortsAndFreesTheInput) {
  t_true_shape_optimizer optimizer;
  optimizer.parameters = test_parameters();
  set_sizes(optimizer, 1, 1);
  describe_polygon_part(optimizer.parts.parts[0], rectangle_points(0, 0, 10, 5), 90);
  describe_polygon_sheet(optimizer.sheets.sheets[0], rectangle_points(0, 0, 200, 100));
  t_stop_when_built::optimizer = &optimizer;
  start(optimizer);
  optimizer.prepare(t_stop_when_built::progress);
  EXPECT_TRUE(t_stop_when_built::seen);
  EXPECT_TRUE(t_stop_when_built::second_unbuilt);
  EXPECT_EQ(optimizer.stopped, 1);
  EXPECT_EQ(optimizer.parts.count, 0);
  EXPECT_EQ(optimizer.sheets.count, 0);
  EXPECT_EQ(optimizer.offset_bank.slots[0].count, 0);
  EXPECT_EQ(optimizer.sheet_rasters.count, 0);
  EXPECT_EQ(optimizer.part_order, nullptr);
}

// A part far wider than the sheet is marked unplaceable with no rows while the other part is still
// rasterised; a band height too fine for the sheet refuses the sheet itself.
TEST(RasterPreparation, ShapesThatCannotBeRasterisedAreRefused) {
  {
    // A part 30 times wider than the only sheet.
    t_true_shape_optimizer optimizer;
    optimizer.parameters = test_parameters();
    set_sizes(optimizer, 2, 1);
    // Against the 100-long sheet the scale is 1e6, so this part would be 3e9 raster units long.
    describe_polygon_part(optimizer.parts.parts[0], rectangle_points(0, 0, 3000, 10), 0);
    describe_polygon_part(optimizer.parts.parts[1], rectangle_points(0, 0, 10, 10), 0);
    describe_polygon_sheet(optimizer.sheets.sheets[0], rectangle_points(0, 0, 100, 100));
    start(optimizer);
    optimizer.prepare(nullptr);
    ASSERT_EQ(optimizer.offset_bank.slots[0].count, 2);
    const t_raster_shape& wide = optimizer.offset_bank.slots[0].rasters[0];
    EXPECT_TRUE(wide.unplaceable);
    EXPECT_EQ(wide.num_rows, 0);
    EXPECT_FALSE(optimizer.offset_bank.slots[0].rasters[1].unplaceable);
  }
  {
    // A band height of 1e-9 would ask for 1e11 bands: the sheet is refused, and with it
    // the only sheet, so the run has nothing to fill.
    t_true_shape_optimizer optimizer;
    optimizer.parameters = test_parameters();
    optimizer.parameters.resolution = 1e-9;
    set_sizes(optimizer, 1, 1);
    describe_polygon_part(optimizer.parts.parts[0], rectangle_points(0, 0, 10, 10), 0);
    describe_polygon_sheet(optimizer.sheets.sheets[0], rectangle_points(0, 0, 100, 100));
    start(optimizer);
    optimizer.prepare(nullptr);
    ASSERT_EQ(optimizer.sheet_rasters.count, 1);
    EXPECT_TRUE(optimizer.sheet_rasters.rasters[0].unplaceable);
    // The refused sheet is also marked unusable, and no part rasters are built.
    EXPECT_EQ(optimizer.sheets.sheets[0].unusable, 1);
    EXPECT_EQ(optimizer.offset_bank.slots[0].count, 0);
  }
}

// Through the component: a run whose only sheet is unusable reports preparation done but not
// finish, keeps the input as set, and accepts setters again afterwards.
TEST(RasterPreparation, ARunWithoutAUsableSheetEndsLikeOneWithoutSheets) {
  struct t_case {
    const char* name;
    double radius;
    double trim;
    double resolution;
  };
  // A circle trimmed away entirely; a sheet too fine to rasterise.
  for (const t_case& c : {t_case{"trimmed away", 10, 12, 1}, t_case{"too fine", 50, 0, 1e-9}}) {
    SCOPED_TRACE(c.name);
    t_true_shape_component component;
    int finished = 0;
    double seconds = -1;
    // Each callback is a function plus a data pointer handed back to it; finished counts finish
    // calls.
    component.on_finish = {[](void* d) { ++*static_cast<int*>(d); }, &finished};
    component.on_preparation_done = {[](void* d, double s) { *static_cast<double*>(d) = s; },
                                     &seconds};
    component.set_resolution(c.resolution);
    component.set_number_of_parts(1);
    component.set_part(0, 1, 0, 0, 0, 5, 3, 3, 3, 0, 0, 0);
    component.set_number_of_sheets(1);
    // The last two arguments take the case's radius and trim.
    component.set_sheet(0, 1, 0, 0, 0, 1, 50, 50, c.radius, c.trim);
    component.optimize(nullptr, nullptr);
    EXPECT_EQ(finished, 0);
    EXPECT_GE(seconds, 0);
    int32_t parts = -1, sheets = -1;
    component.get_number_of_parts(parts);
    component.get_number_of_sheets(sheets);
    EXPECT_EQ(parts, 1) << "the input stays as set";
    EXPECT_EQ(sheets, 1);
    component.set_cutter_diameter(3);
    double diameter = 0;
    component.get_cutter_diameter(diameter);
    // The cutter diameter set after the run reads back, which the test takes as the component
    // being idle.
    EXPECT_EQ(diameter, 3) << "idle again";
  }
}

// The outline passes through (4, 2) twice; every band of every part raster must still keep start
// <= end <= L.
TEST(RasterPreparation, AnOpenSelfTouchingOutlineIsRasterisedSafely) {
  t_true_shape_optimizer optimizer;
  optimizer.parameters = test_parameters();
  set_sizes(optimizer, 1, 1);
  // Two triangles meeting in one point, given as one outline.
  describe_polygon_part(optimizer.parts.parts[0], {{0, 0}, {4, 2}, {8, 0}, {8, 4}, {4, 2}, {0, 4}},
                        90);
  describe_polygon_sheet(optimizer.sheets.sheets[0], rectangle_points(0, 0, 100, 100));
  start(optimizer);
  optimizer.prepare(nullptr);
  const t_raster_array& slot = optimizer.offset_bank.slots[0];
  for (int32_t k = 0; k < slot.count; k++) {
    const t_raster_shape& r = slot.rasters[k];
    for (int32_t i = 0; i < r.num_rows; i++) {
      for (const t_interval* v = r.rows[i].head; v; v = v->next) {
        EXPECT_LE(v->start, v->end);
        EXPECT_LE(v->end, r.L);
      }
    }
  }
}

// Called from on_preparation_done while the rasters still exist: it reads the offset part raster
// and sheet raster through the accessors, checks that indices 1 and -1 give null, and writes a
// debug dump with every flag set.
struct t_dump_probe {
  t_true_shape_component* component;
  std::string path;
  bool saved = false;
  int32_t part_rows = -1;
  int32_t sheet_rows = -1;
  bool beyond_is_null = false;
  static void on_preparation_done(void* data, double) {
    t_dump_probe& probe = *static_cast<t_dump_probe*>(data);
    const t_true_shape_component& c = *probe.component;
    if (c.get_offset_part_raster(0)) probe.part_rows = c.get_offset_part_raster(0)->num_rows;
    if (c.get_sheet_raster(0)) probe.sheet_rows = c.get_sheet_raster(0)->num_rows;
    probe.beyond_is_null = !c.get_offset_part_raster(1) && !c.get_sheet_raster(-1);
    t_true_shape_component::t_debug_dump_flags flags;
    flags.part_rasters = flags.offset_part_rasters = flags.sheet_rasters = true;
    flags.parts = flags.sheets = flags.parameters = flags.solution = true;
    flags.every_part = flags.every_sheet = true;
    probe.saved = probe.component->save_debug_dump(probe.path.c_str(), flags);
  }
};

// A 10 x 3 part on a 30 x 6 sheet at band height 1, so 3 part bands and 6 sheet bands; the dump
// must hold the listed pieces in this order.
TEST(RasterPreparation, DebugDumpAfterThePreparation) {
  const t_temp_tmpdir tmpdir;
  t_true_shape_component component;
  t_dump_probe probe{&component, tmpdir.path() + "/dump.txt"};
  component.on_preparation_done = {t_dump_probe::on_preparation_done, &probe};
  component.set_random_seed(17);
  component.set_number_of_parts(1);
  // 5000000000 needs more than 32 bits and is looked for in the dump in full.
  component.set_part(0, 0, 4, 0, 0, 5000000000LL, 0, 0, 0, 0, 0, 0);
  const double xy[4][2] = {{0, 0}, {10, 0}, {10, 3}, {0, 3}};
  for (int32_t k = 0; k < 4; k++) component.set_part_vertex(0, k, k, xy[k][0], xy[k][1]);
  component.set_number_of_sheets(1);
  component.set_sheet(0, 0, 4, 0, 0, 9, 0, 0, 0, 0);
  const double sxy[4][2] = {{0, 0}, {30, 0}, {30, 6}, {0, 6}};
  for (int32_t k = 0; k < 4; k++) component.set_sheet_vertex(0, k, k, sxy[k][0], sxy[k][1]);
  component.optimize(nullptr, nullptr);
  ASSERT_TRUE(probe.saved);
  EXPECT_EQ(probe.part_rows, 3);
  EXPECT_EQ(probe.sheet_rows, 6);
  EXPECT_TRUE(probe.beyond_is_null);
  std::ifstream in(probe.path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string dump = text.str();
  // Section rules are 63 dashes.
  const std::string dashes(63, '-');
  const std::vector<std::string> in_order = {
      "2020.10.30.0\n",
      "PARTS" + dashes + "\n",
      "optimizer.parts count=1\n",
      "PART #0\n",
      "STOCKS" + dashes + "\n",
      "optimizer.stock count=1\n",
      "STOCK #0\nSTOCK #0\n",
      "num_part_grids 1\n",
      "PART GRID WITH OFFSET #0\n",
      "num rows = 3: 0: (0 33333333)\n",
      "polygon nodes = 4=\n",
      "L = 33333333\n",  // the part is 10 long and the sheet 30: scale 1e8 / 30
      "num_stock_grids 1\n",
      "STOCK GRID #0\n",
      "num rows = 6: 0: (0 0)(100000000 100000000)\n",
      "LowerBoundX = -1\nLowerBoundY = -1\n",
      "step = 1.000000\n",
      "  CutterDiameter=0.000000000000000\n",
      "  Resolution=1.000000000000000\n",
      "  Precision=0.000001000000000\n",
      "  RotationCenter=",
      "  CutterType=0\n",
      "  RandomSeed=17\n",
      "  OptimizationLevel=",
      "  OptimizationStartingDirection=0\n  OptimizationStartingDirection=0\n",
      dashes + "\nSOLUTION\n" + dashes + "\n",
  };
  // Each search starts after the previous match, so the pieces must appear in the listed order and
  // not merely somewhere.
  size_t at = 0;
  for (const std::string& line : in_order) {
    const size_t found = dump.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << dump;
    at = found + line.size();
  }
  // With cutter type 0 only offset rasters are written, with no plain "PART GRID #" sections.
  EXPECT_EQ(dump.find("PART GRID #"), std::string::npos) << "no contour rasters for cutter 0";
  EXPECT_NE(dump.find("UserDefinedData = 5000000000d "), std::string::npos)
      << "64-bit user data in full";
}

}  // namespace
