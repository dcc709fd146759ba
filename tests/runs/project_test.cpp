// The project controller's record: construction, clearing results and the getters.
#include <gtest/gtest.h>

#include "runs/project.h"
#include "tests/runs/project_test_values.h"

namespace {
// A new project has empty lists, is stopped, marks no input index, uses a linear scale of 1 and
// has no applied solution.
TEST(Project, StartsEmptyAndIdle) {
  t_project project;
  EXPECT_EQ(project.parts->count, 0);
  EXPECT_EQ(project.stock->count, 0);
  EXPECT_EQ(project.bars->count, 0);
  EXPECT_EQ(project.boards->count, 0);
  EXPECT_EQ(project.true_shape_sheets->count, 0);
  EXPECT_EQ(project.stopped, 1);
  EXPECT_EQ(project.fraction_input_index, k_no_item);
  EXPECT_EQ(project.non_integer_input_index, k_no_item);
  EXPECT_EQ(project.get_last_run_status().code, 0);
  EXPECT_EQ(project.linear_scale, 1);
  EXPECT_EQ(project.linear_materials, nullptr);
  EXPECT_FALSE(project.is_solution_applied());
  EXPECT_STREQ(project.get_version(), "2021.01.24.0");
  EXPECT_STREQ(project.get_linear_engine_version(), "3.9.7.5");
  EXPECT_STREQ(project.get_rectangular_engine_version(), "4.7.3.4");
  EXPECT_STREQ(project.get_true_shape_engine_version(), "2020.10.30.0");
}

TEST(Project, ClearingResultsLeavesEverythingElse) {
  t_project project;
  // Clearing a project that has no results yet must not fail.
  project.clear_results();
  project.load_sample_linear_project();
  ASSERT_EQ(project.optimize(no_progress).code, k_run_ok);
  ASSERT_GT(project.bars->count, 0);
  ASSERT_GT(project.linear_cut_parts.count, 0);
  // A run rebuilds the band use from its boards; clearing the results keeps it.
  project.edge_band_usage.append(t_string("oak"), t_fraction(5));
  const double seconds = project.linear_seconds;
  project.clear_results();
  // The bar list stays allocated and is only emptied.
  ASSERT_NE(project.bars, nullptr);
  EXPECT_EQ(project.bars->count, 0);
  EXPECT_EQ(project.linear_used_stock.count, 0);
  EXPECT_EQ(project.linear_cut_parts.count, 0);
  EXPECT_EQ(project.linear_reused_waste.count, 0);
  EXPECT_EQ(project.linear_material_statistics.count, 0);
  EXPECT_EQ(project.edge_band_usage.count, 1);
  EXPECT_EQ(project.linear_seconds, seconds);
  // The sample's six part rows survive the clearing.
  EXPECT_EQ(project.parts->count, 6);
}

// Deleting a project that holds results of every kind frees each exactly once (the
// sanitizer build checks it).
TEST(Project, DeletesResultsOfEveryKind) {
  t_project* project = new t_project();
  project->load_sample_linear_project();
  project->optimize(no_progress);
  // A board and a sheet are added by hand so that results of every kind are present when the
  // project is deleted.
  project->boards->append(new t_board());
  project->true_shape_sheets->append(new t_true_shape_sheet());
  project->apply_layouts();
  delete project;
}

// The progress callback takes no arguments, so the project it stops is reached through this
// global.
t_project* g_project = nullptr;
void stop_the_run() { g_project->stop(); }

// Stopping from the progress callback still returns an ok status, but it leaves no bars and the
// project stopped.
TEST(Project, StopDuringTheFirstPassSkipsTheOthers) {
  t_project project;
  project.load_sample_linear_project();
  g_project = &project;
  const t_run_status status = project.optimize(stop_the_run);
  EXPECT_EQ(status.code, k_run_ok);
  EXPECT_EQ(project.bars->count, 0);
  EXPECT_EQ(project.stopped, 1);
  g_project = nullptr;
}
}  // namespace
