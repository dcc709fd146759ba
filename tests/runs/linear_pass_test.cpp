// The linear pass with the real engine: grouping by material (ignoring case) and exact
// width, what the engine is given (lengths with trims and grindings, units, priorities,
// angles, rotation flags) and the codes 8 and 9.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "runs/project.h"
#include "tests/runs/project_test_values.h"

namespace {
std::string materials_of_bars(const t_project& project) {
  std::string text;
  for (const t_bar* bar : result_bars(project)) {
    text += bar->material.c_str();
    text += ";";
  }
  return text;
}

TEST(LinearPass, MaterialsDifferingInCaseFormOneGroup) {
  t_project project;
  set_job(project, {{"1000", 1, "pipe"}, {"1000", 1, "Pipe"}}, {{"3000", 1, "PIPE"}});
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  ASSERT_EQ(project.bars->count, 1);
  const t_bar* bar = result_bars(project)[0];
  EXPECT_EQ(bar->num_pieces, 2);
  EXPECT_STREQ(bar->material.c_str(), "pipe");  // the key as the first part writes it
}

TEST(LinearPass, WidthsAreComparedExactly) {
  t_project project;
  set_parts(project, {{"1000", 1, "pipe", "", 90, 90, 1, "0"},
                      {"1000", 1, "pipe", "", 90, 90, 1, "0.0000001"}});
  set_stock(project,
            {{"3000", 1, "pipe", 0, 0, "", 1, "0"}, {"3000", 1, "pipe", 0, 0, "", 1, "0.0000001"}});
  // A width that is not exactly zero only stays linear when the item says so.
  project.parts->items[1].kind = 1;
  project.stock->items[1].kind = 1;
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  ASSERT_EQ(project.bars->count, 2);
  EXPECT_EQ(result_bars(project)[0]->stock_row_index, 0);
  EXPECT_EQ(result_bars(project)[1]->stock_row_index, 1);
}

TEST(LinearPass, GroupsFollowTheFirstPartOfTheirKeyEvenWhenDisabled) {
  t_project project;
  set_job(project, {{"500", 1, "steel", "", 90, 90, 0}, {"400", 1, "alu"}, {"600", 1, "steel"}},
          {{"3000", 1, "alu"}, {"3000", 1, "steel"}});
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  EXPECT_EQ(materials_of_bars(project), "steel;alu;");
  EXPECT_EQ(result_bars(project)[0]->num_pieces, 1);  // the disabled part is not cut
}

TEST(LinearPass, GroupWithoutDemandRunsNothing) {
  t_project project;
  set_job(project, {{"500", 0, "steel"}, {"500", -2, "steel"}}, {{"3000", 1, "steel"}});
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  EXPECT_EQ(project.bars->count, 0);
}

// What the engine holds after the run, read back through its getters.
struct EngineInput {
  int demand_pieces = 0;
  int repository_pieces = 0;
  int first_demand_length = 0;
  double angle_1 = 0;
  double angle_2 = 0;
  int first_repository_length = 0;
  double cost = 0;
  int priority = 0;
};

EngineInput engine_input(const t_project& project) {
  EngineInput in;
  TStrandex& engine = *project.linear_engine;
  engine.get_NumberOfDemandPieces(&in.demand_pieces);
  engine.get_NumberOfRepositoryPieces(&in.repository_pieces);
  int64_t user_data = 0;
  engine.GetDemandPiece(0, &in.first_demand_length, &in.angle_1, &in.angle_2, &user_data);
  engine.GetRepositoryPiece2(0, &in.first_repository_length, &in.cost, &in.priority, &user_data);
  return in;
}

struct InputCase {
  const char* name;
  const char* grinding_left;
  const char* grinding_right;
  bool add_grinding;
  int demand_length;
};

const InputCase kGrindings[] = {
    {"grinding added", "1", "1", true, 622},
    {"grinding flag clear", "1", "1", false, 620},
    // Grindings are outside the scale search, so a quarter rounds half up at scale 1.
    {"quarter grindings round", "0.25", "0.25", true, 621},
};

TEST(LinearPass, DemandLengthsIncludeGrindingsOnlyUnderTheFlag) {
  for (const InputCase& c : kGrindings) {
    SCOPED_TRACE(c.name);
    t_project project;
    set_job(project, {{"620"}}, {{"3000"}});
    project.parts->items[0].grinding.left_thick = size_of(c.grinding_left);
    project.parts->items[0].grinding.right_thick = size_of(c.grinding_right);
    project.technical_parameters->linear.add_grinding_thickness_to_part_size = c.add_grinding;
    EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
    EXPECT_EQ(project.linear_scale, 1);
    EXPECT_EQ(engine_input(project).first_demand_length, c.demand_length);
    // The piece shows the part's own length.
    EXPECT_EQ(text_of(result_bars(project)[0]->pieces[0].length), "620");
  }
}

TEST(LinearPass, TrimsComeOffTheRepositoryAndBackOnTheBar) {
  t_project project;
  set_job(project, {{"1000", 2}}, {{"3000"}});
  project.stock->items[0].trim.left_thick = size_of("5");
  project.stock->items[0].trim.right_thick = size_of("5");
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  EXPECT_EQ(engine_input(project).first_repository_length, 2990);
  ASSERT_EQ(project.bars->count, 1);
  const t_bar* bar = result_bars(project)[0];
  EXPECT_EQ(text_of(bar->length), "3000");
  EXPECT_EQ(text_of(bar->trim.left_thick), "5");
  EXPECT_EQ(text_of(bar->waste), "990");
}

// One engine unit per unit of quantity, but never more units of a stock row than the
// group has pieces, unless rows of one length make the engine's order depend on them.
TEST(LinearPass, OneEngineUnitPerUnitOfQuantityUpToTheDemand) {
  struct Case {
    std::vector<StockRow> stock;
    int repository_pieces;
  };
  const Case cases[] = {
      {{{"3000", 10}}, 3},
      {{{"3000", 2}}, 2},
      {{{"3000", 10}, {"2000", 1}, {"2500", 7}}, 7},
      {{{"3000", 10}, {"3000", 4}}, 14},
      {{{"3000", INT32_MAX}}, 3},
      {{{"3000", INT32_MAX}, {"2000", INT32_MAX}}, 6},
      {{{"3000", 20000000}, {"3000", 1}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repository_pieces);
    t_project project;
    EXPECT_EQ(run_job(project, {{"100", 3}}, c.stock).code, k_run_ok);
    const EngineInput in = engine_input(project);
    EXPECT_EQ(in.demand_pieces, 3);
    EXPECT_EQ(in.repository_pieces, c.repository_pieces);
    ASSERT_EQ(project.bars->count, 1);
    EXPECT_EQ(result_bars(project)[0]->num_pieces, 3);
  }
}

// The setters take (index, length, angle 1, angle 2, value, priority, user data) and
// (index, length, cost, priority, user data): a swapped order would show here.
TEST(LinearPass, PriorityCostAndAnglesReachTheEngineInTheirPlaces) {
  t_project project;
  set_job(project, {{"1000", 1, "pipe", "", 45, 90}}, {{"3000", 1, "pipe", 12.5, 7}});
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  const EngineInput in = engine_input(project);
  EXPECT_EQ(in.first_demand_length, 1000);
  EXPECT_DOUBLE_EQ(in.angle_1, 45);
  EXPECT_DOUBLE_EQ(in.angle_2, 90);
  EXPECT_EQ(in.first_repository_length, 3000);
  EXPECT_DOUBLE_EQ(in.cost, 12.5);
  EXPECT_EQ(in.priority, 7);
  const t_bar* bar = result_bars(project)[0];
  EXPECT_EQ(bar->priority, 7);
  EXPECT_DOUBLE_EQ(bar->bar_price, 12.5);
  EXPECT_DOUBLE_EQ(bar->pieces[0].original_a1, 45);
}

TEST(LinearPass, AnglesOutsideTheOpenRangeBecomeStraightCuts) {
  t_project project;
  EXPECT_EQ(run_job(project, {{"1000", 1, "pipe", "", 0, 45}}, {{"3000"}}).code, k_run_ok);
  const t_piece_1d& piece = result_bars(project)[0]->pieces[0];
  EXPECT_DOUBLE_EQ(piece.original_a1, 90);
  EXPECT_DOUBLE_EQ(piece.original_a2, 90);
  EXPECT_DOUBLE_EQ(piece.a1, 90);
  EXPECT_DOUBLE_EQ(piece.a2, 90);
}

struct RotationCase {
  const char* name;
  bool global;
  int global_flag;
  bool with_material;
  int ox, oy, oz;
};

const RotationCase kRotations[] = {
    {"no list allows all, whatever the global flags say", false, 0, false, 1, 1, 1},
    {"the global flags when chosen", true, 0, false, 0, 0, 0},
    {"the material's own flags", false, 0, true, 0, 1, 0},
};

TEST(LinearPass, RotationFlagsComeFromTheGlobalSettingOrTheMaterial) {
  for (const RotationCase& c : kRotations) {
    SCOPED_TRACE(c.name);
    t_project project;
    set_job(project, {{"1000", 1, "Steel"}}, {{"3000", 1, "Steel"}});
    t_linear_parameters& p = project.technical_parameters->linear;
    p.use_global_rotation_for_all_materials = c.global;
    p.ox_rotation_allowed = p.oy_rotation_allowed = p.oz_rotation_allowed = c.global_flag;
    t_linear_materials materials;
    t_linear_material other;
    other.name = "alu";
    materials.append(other);
    t_linear_material steel;
    steel.name = "STEEL";
    steel.ox_rotation_allowed = 0;
    steel.oy_rotation_allowed = 1;
    steel.oz_rotation_allowed = 0;
    materials.append(steel);
    if (c.with_material) project.linear_materials = &materials;
    EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
    int ox = -1, oy = -1, oz = -1;
    project.linear_engine->get_OxRotationAllowed(&ox);
    project.linear_engine->get_OyRotationAllowed(&oy);
    project.linear_engine->get_OzRotationAllowed(&oz);
    EXPECT_EQ(ox, c.ox);
    EXPECT_EQ(oy, c.oy);
    EXPECT_EQ(oz, c.oz);
    project.linear_materials = nullptr;
  }
}

TEST(LinearPass, ParametersAreScaledWithTheGroup) {
  t_project project;
  set_job(project, {{"1000.5"}}, {{"3000"}});
  t_linear_parameters& p = project.technical_parameters->linear;
  p.cutter_thickness = size_of("3");
  p.waste_greater_equal_to = size_of("20");
  p.waste_less_equal_to = size_of("0");
  p.max_pieces_per_bar = 4;
  p.optimization_level = 7;
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  EXPECT_EQ(project.linear_scale, 10);
  int value = 0;
  project.linear_engine->get_BladeWidth(&value);
  EXPECT_EQ(value, 30);
  project.linear_engine->get_MinReusedWaste(&value);
  EXPECT_EQ(value, 200);
  project.linear_engine->get_MaxPiecesPerBar(&value);
  EXPECT_EQ(value, 4);
  project.linear_engine->get_OptimizationLevel(&value);
  EXPECT_EQ(value, 7);
}

struct CodeCase {
  const char* name;
  std::vector<PartRow> parts;
  std::vector<StockRow> stock;
  int code;
  const char* size;  // first size of the status for code 8
  int bars;
};

const CodeCase kCodes[] = {
    {"a group without stock",
     {{"1000", 1, "alu"}, {"1000", 1, "steel"}},
     {{"3000", 1, "steel"}},
     k_run_not_all_placed,
     "",
     1},
    {"disabled stock is no stock",
     {{"1000", 1, "steel"}},
     {{"3000", 1, "steel", 0, 0, "", 0}},
     k_run_not_all_placed,
     "",
     0},
    {"stock of another width is no stock",
     {{"1000", 1, "steel"}},
     {{"3000", 1, "steel", 0, 0, "", 1, "40"}},
     k_run_not_all_placed,
     "",
     0},
    {"pieces left over", {{"1000", 3}}, {{"2500"}}, k_run_not_all_placed, "", 1},
    {"a piece longer than the stock", {{"4000"}}, {{"3000"}}, k_run_not_all_placed, "", 0},
    {"a group that cannot be scaled",
     {{"1/3", 1, "alu"}, {"100", 1, "steel"}},
     {{"3000", 1, "alu"}, {"3000", 1, "steel"}},
     k_run_size_not_scalable,
     "0 1/3",
     1},
    {"a size whose scaled value passes the limit",
     {{"30000000.5"}},
     {{"40000000"}},
     k_run_size_not_scalable,
     "30000000.5",
     0},
    {"a later missing stock replaces an earlier 8",
     {{"1/3", 1, "alu"}, {"100", 1, "steel"}},
     {{"3000", 1, "alu"}},
     k_run_not_all_placed,
     "0 1/3",
     0},
    {"a later 8 replaces an earlier missing stock",
     {{"100", 1, "steel"}, {"1/3", 1, "alu"}},
     {{"3000", 1, "alu"}},
     k_run_size_not_scalable,
     "0 1/3",
     0},
    {"unplaced pieces do not replace an 8",
     {{"1/3", 1, "alu"}, {"4000", 1, "steel"}},
     {{"3000", 1, "alu"}, {"3000", 1, "steel"}},
     k_run_size_not_scalable,
     "0 1/3",
     0},
};

TEST(LinearPass, ReportsUnscalableGroupsAndUnplacedPieces) {
  for (const CodeCase& c : kCodes) {
    SCOPED_TRACE(c.name);
    t_project project;
    const t_run_status status = run_job(project, c.parts, c.stock);
    EXPECT_EQ(status.code, c.code);
    if (*c.size) {
      EXPECT_EQ(text_of(status.sizes[0]), c.size);
    }
    EXPECT_EQ(project.bars->count, c.bars);
  }
}

TEST(LinearPass, EngineReportingNoBarLeavesBarsEmptyAndSetsTheCounts) {
  t_project project;
  set_job(project, {{"4000"}}, {{"3000"}});
  project.linear_bar_count = 5;
  project.linear_placed_count = 5;
  project.stopped = 0;  // as during a run
  EXPECT_EQ(project.optimize_linear(no_progress).code, k_run_not_all_placed);
  EXPECT_EQ(project.linear_bar_count, 0);
  EXPECT_EQ(project.linear_placed_count, 0);
  EXPECT_EQ(project.bars->count, 0);
}

// A grinding is not searched for the scale; one that would leave the engine's integer
// range makes the group unscalable instead of wrapping around.
TEST(LinearPass, LengthsBeyondTheEngineRangeGiveCodeEight) {
  t_project project;
  set_job(project, {{"1000"}}, {{"3000"}});
  project.parts->items[0].grinding.left_thick = size_of("3000000000");
  project.technical_parameters->linear.add_grinding_thickness_to_part_size = 1;
  const t_run_status status = project.optimize(no_progress);
  EXPECT_EQ(status.code, k_run_size_not_scalable);
  EXPECT_EQ(text_of(status.sizes[0]), "3000001000");
}

// Quantities whose sum passes 2^31 cannot be given to the engine; their sum must not
// wrap around to a small number (here exactly 2^32, which would read as no demand).
TEST(LinearPass, DemandBeyondTheEngineRangeIsNotPlacedRatherThanLost) {
  t_project project;
  const t_run_status status =
      run_job(project, {{"100", INT32_MAX}, {"100", INT32_MAX}, {"100", 2}}, {{"3000"}});
  EXPECT_EQ(status.code, k_run_job_too_large);
  EXPECT_EQ(status.items[0], 0);
  EXPECT_EQ(project.bars->count, 0);
}

// A group with more pieces on one side than a run can hold is refused before anything
// is handed to the engine (a request for that much memory would end the program under
// AddressSanitizer), and the run says so, naming the row with the most units. The other
// groups still run.
struct TooLargeCase {
  const char* name;
  std::vector<PartRow> parts;
  std::vector<StockRow> stock;
  int32_t item;  // the row named: parts first, then stock items
  int32_t quantity;
};

const TooLargeCase kTooLarge[] = {
    {"a part quantity of 2^31 - 1",
     {{"100", 3, "alu"}, {"100", INT32_MAX}, {"200", 7}},
     {{"3000", 1, "alu"}, {"3000", 4}},
     1,
     INT32_MAX},
    {"parts that together pass the limit",
     {{"100", k_max_pieces_held / 2 + 1}, {"200", k_max_pieces_held / 2}, {"300", 3, "alu"}},
     {{"3000", 1, "alu"}, {"3000", 4}},
     0,
     k_max_pieces_held / 2 + 1},
    // Stock rows of one length are handed over as many times as there are pieces each,
    // and three of them pass the limit.
    {"stock rows of one length",
     {{"100", k_max_pieces_held / 2}, {"100", 1, "alu"}},
     {{"3000", 1, "alu"}, {"3000", 5}, {"3000", INT32_MAX}, {"3000", INT32_MAX - 1}},
     2 + 2,
     INT32_MAX},
};

TEST(LinearPass, GroupTooLargeToHoldIsRefusedNamingTheRow) {
  for (const TooLargeCase& c : kTooLarge) {
    SCOPED_TRACE(c.name);
    t_project project;
    const t_run_status status = run_job(project, c.parts, c.stock);
    EXPECT_EQ(status.code, k_run_job_too_large);
    EXPECT_EQ(status.items[0], c.item);
    EXPECT_EQ(status.numbers[0], c.quantity);
    // The alu group ran all the same, and the engine was never given the large one.
    ASSERT_EQ(project.bars->count, 1);
    EXPECT_STREQ(result_bars(project)[0]->material.c_str(), "alu");
    int held = -1;
    project.linear_engine->get_NumberOfDemandPieces(&held);
    EXPECT_LE(held, 3);
  }
}

t_project* g_stopping_project = nullptr;
int g_progress_calls = 0;
void stop_at_once() {
  ++g_progress_calls;
  g_stopping_project->stop();
}

TEST(LinearPass, StopRequestStartsNoFurtherGroup) {
  t_project project;
  set_job(project, {{"1000", 1, "alu"}, {"1000", 1, "steel"}},
          {{"3000", 1, "alu"}, {"3000", 1, "steel"}});
  g_stopping_project = &project;
  g_progress_calls = 0;
  project.stopped = 0;
  const t_run_status status = project.optimize_linear(stop_at_once);
  EXPECT_EQ(status.code, k_run_ok);
  EXPECT_EQ(project.bars->count, 0);
  EXPECT_EQ(g_progress_calls, 2);  // before the first group, and once at the end
  g_stopping_project = nullptr;
}

TEST(LinearPass, SheetPassesFindNothingInGridData) {
  t_project project;
  set_job(project, {{"1000"}}, {{"3000"}});
  project.stopped = 0;  // as during a run
  EXPECT_EQ(project.optimize_rectangular(no_progress).code, k_run_ok);
  EXPECT_EQ(project.optimize_true_shape(no_progress).code, k_run_ok);
  EXPECT_EQ(project.boards->count, 0);
  EXPECT_EQ(project.true_shape_sheets->count, 0);
}

// The sheet items of mixed data go to the rectangular pass; the linear pass cuts the rest.
TEST(LinearPass, SheetItemsAreLeftToTheRectangularPass) {
  t_project project;
  project.load_sample_mixed_project();
  project.technical_parameters->rectangular.optimization_level = 1;
  const t_run_status status = project.optimize(no_progress);
  EXPECT_EQ(status.code, k_run_ok);
  EXPECT_EQ(placed_pieces(project), 30);
  EXPECT_GT(project.boards->count, 0);

  t_project shapes;
  shapes.load_sample_true_shape_project();
  shapes.stopped = 0;
  EXPECT_EQ(shapes.optimize_rectangular(no_progress).code, k_run_ok);
}
}  // namespace
