// The sample projects, and the linear one optimised end to end with the real engine:
// every piece placed, and the summaries agreeing with the result bars.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runs/project.h"
#include "tests/runs/project_test_values.h"

namespace {
TEST(SampleProjects, LinearSampleHoldsTheJob) {
  t_project project;
  project.load_sample_linear_project();
  ASSERT_EQ(project.parts->count, 6);
  ASSERT_EQ(project.stock->count, 2);
  const char* lengths[] = {"620", "600", "650", "890", "740", "457"};
  const int quantities[] = {3, 5, 7, 6, 3, 30};
  for (int i = 0; i < 6; ++i) {
    const t_part& part = project.parts->items[i];
    EXPECT_EQ(text_of(part.length), lengths[i]);
    EXPECT_EQ(part.quantity, quantities[i]);
    EXPECT_STREQ(part.material.c_str(), "pipe");
    EXPECT_TRUE(part.is_linear());
    EXPECT_EQ(part.row_index, i);
    EXPECT_FALSE(part.label.is_empty());
  }
  EXPECT_STREQ(project.parts->items[5].label.c_str(), "1D");
  EXPECT_EQ(project.parts->items[0].allow_rotation, 1);
  EXPECT_EQ(text_of(project.stock->items[0].length), "3000");
  EXPECT_EQ(project.stock->items[0].quantity, 10);
  EXPECT_EQ(project.stock->items[1].quantity, 100);
  EXPECT_EQ(project.parts->clean, 0);
  EXPECT_EQ(project.stock->clean, 0);
}

TEST(SampleProjects, LinearSampleIsOptimisedCompletely) {
  t_project project;
  project.load_sample_linear_project();
  const t_run_status status = project.optimize(no_progress);
  EXPECT_EQ(status.code, k_run_ok);
  EXPECT_EQ(project.linear_scale, 1);
  EXPECT_EQ(placed_pieces(project), 54);
  EXPECT_EQ(project.stopped, 1);

  // Each bar: its pieces, then the waste, fill the bar (the sample's cutter is 0).
  long long bars_used = 0;
  std::map<int, long long> used_per_stock;
  for (const t_bar* bar : result_bars(project)) {
    EXPECT_STREQ(bar->material.c_str(), "pipe");
    EXPECT_NEAR(bar->utilized_length.to_double() + bar->waste.to_double(),
                bar->length.to_double(), 1e-6);
    bars_used += bar->quantity;
    used_per_stock[bar->stock_row_index] += bar->quantity;
  }
  EXPECT_LE(used_per_stock[0], 10);
  EXPECT_LE(used_per_stock[1], 100);

  // Parts cut: every part exactly as often as demanded.
  std::map<std::string, long long> cut;
  for (int i = 0; i < project.linear_cut_parts.count; ++i) {
    const t_part& part = project.linear_cut_parts.items[i];
    cut[text_of(part.length)] += part.quantity;
  }
  for (int i = 0; i < project.parts->count; ++i) {
    const t_part& part = project.parts->items[i];
    EXPECT_EQ(cut[text_of(part.length)], part.quantity) << text_of(part.length);
    EXPECT_EQ(part.utilized_in_optimization, 1);
  }

  // Stock used: the bars counted by their source.
  long long stock_entries = 0;
  for (int i = 0; i < project.linear_used_stock.count; ++i) {
    const t_stock_item& item = project.linear_used_stock.items[i];
    stock_entries += item.quantity;
    EXPECT_EQ(item.quantity, used_per_stock[item.row_index]);
  }
  EXPECT_EQ(stock_entries, bars_used);

  // Material totals: one entry for the one group, its figures those of the bars.
  ASSERT_EQ(project.linear_material_statistics.count, 1);
  const t_material_statistics* totals =
      t_material_statistics_list::item(project.linear_material_statistics.head);
  EXPECT_STREQ(totals->material.c_str(), "pipe");
  EXPECT_EQ(totals->num_pieces, 54);
  EXPECT_EQ(text_of(totals->utilized), "30680");
  double bar_length = 0;
  double waste = 0;
  for (const t_bar* bar : result_bars(project)) {
    bar_length += bar->length.to_double() * bar->quantity;
    waste += bar->waste.to_double() * bar->quantity;
  }
  EXPECT_NEAR(totals->stock_used.to_double(), bar_length, 1e-6);
  EXPECT_NEAR((totals->reused_waste + totals->garbage_waste).to_double(), waste, 1e-6);
  EXPECT_NEAR(totals->utilized.to_double() + waste, bar_length, 1e-6);

  // Waste rows: every waste of the default minimal useful size 0 is reusable.
  double listed_waste = 0;
  for (t_list_node* node = project.linear_reused_waste.head; node; node = node->next) {
    const t_waste_summary_row* row = t_waste_summary_list::item(node);
    listed_waste += row->length.to_double() * row->count;
  }
  EXPECT_NEAR(listed_waste, waste, 1e-6);
  EXPECT_EQ(project.linear_garbage_waste.count, 0);
}

TEST(SampleProjects, SampleRunIsRepeatable) {
  t_project first;
  first.load_sample_linear_project();
  first.optimize(no_progress);
  t_project second;
  second.load_sample_linear_project();
  second.optimize(no_progress);
  ASSERT_EQ(first.bars->count, second.bars->count);
  for (size_t i = 0; i < result_bars(first).size(); ++i) {
    EXPECT_EQ(result_bars(first)[i]->quantity, result_bars(second)[i]->quantity);
    EXPECT_TRUE(result_bars(first)[i]->same_layout(*result_bars(second)[i]));
  }
}

TEST(SampleProjects, OtherSamplesHoldTheirKindsOfItems) {
  t_project project;
  project.load_sample_rectangular_project();
  ASSERT_EQ(project.parts->count, 3);
  EXPECT_TRUE(project.parts->items[0].is_rectangular());
  EXPECT_EQ(project.parts->clean, 1);
  EXPECT_STREQ(project.stock->items[1].label.c_str(), "window");

  project.load_sample_mixed_project();
  ASSERT_EQ(project.parts->count, 6);
  EXPECT_TRUE(project.parts->items[4].is_rectangular());
  EXPECT_TRUE(project.parts->items[5].is_linear());
  EXPECT_EQ(project.stock->items[1].id, 1);
  EXPECT_TRUE(project.stock->items[1].is_linear());

  project.load_sample_true_shape_project();
  ASSERT_EQ(project.parts->count, 6);
  ASSERT_EQ(project.stock->count, 3);
  EXPECT_TRUE(project.parts->has_true_shape_material(t_string("METAL")));
  EXPECT_EQ(project.parts->items[1].shape_reference.shape->hole_count(), 1);
  EXPECT_EQ(project.parts->items[5].quantity, 50);
  EXPECT_EQ(project.stock->items[1].shape_reference.shape->hole_count(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(project.stock->items[i].is_nestable());
}
}  // namespace
