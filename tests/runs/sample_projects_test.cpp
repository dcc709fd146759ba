// The sample projects, and the linear one optimised end to end with the real engine:
// every piece placed, and the summaries agreeing with the result bars.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "runs/project.h"
#include "tests/runs/project_test_values.h"

namespace {
// One row per item: the fields a sample sets; every other field keeps its default.
struct SamplePart {
  // Lengths and widths are held as the text that text_of gives for the part's values, so a linear
  // part's width is compared as the string "0" rather than as a number.
  const char* material;
  const char* length;
  const char* width;
  int quantity;
  const char* label;  // null: a sample first name
  int grain;
  int allow_rotation;
  int row_index;
};

// Same shape as SamplePart but for stock rows; label is never null here, so an empty label is
// compared as the empty string and no generated-name check applies.
struct SampleStock {
  const char* material;
  const char* length;
  const char* width;
  int quantity;
  const char* label;
  int grain;
  int id;
  int row_index;
};

// Rows are matched in order against parts.items. The count is asserted first so that a short list
// stops the test before items is read past its end. Fields a sample does not set are compared with
// a default-constructed t_part or with fixed values: use_it 1, both angles 90, no customer and no
// shape.
void expect_parts(const t_parts& parts, const std::vector<SamplePart>& rows) {
  ASSERT_EQ(parts.count, static_cast<int>(rows.size()));
  std::set<std::string> names;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const SamplePart& row = rows[i];
    const t_part& part = parts.items[i];
    EXPECT_STREQ(part.material.c_str(), row.material);
    EXPECT_EQ(text_of(part.length), row.length);
    EXPECT_EQ(text_of(part.width), row.width);
    EXPECT_EQ(part.quantity, row.quantity);
    // A labelled row must match exactly. An unlabelled row only needs a non-empty, all-lowercase
    // ASCII name, and that name is collected so repeats can be detected afterwards.
    if (row.label) {
      EXPECT_STREQ(part.label.c_str(), row.label);
    } else {
      const std::string name = part.label.c_str();
      EXPECT_FALSE(name.empty());
      for (char c : name) EXPECT_TRUE(c >= 'a' && c <= 'z') << name;
      names.insert(name);
    }
    EXPECT_EQ(part.grain, row.grain);
    EXPECT_EQ(part.allow_rotation, row.allow_rotation);
    EXPECT_EQ(part.row_index, row.row_index);
    // The default object is built for each row, so every unset field is checked against whatever
    // t_part's constructor gives rather than against a copied constant.
    const t_part defaults;
    EXPECT_EQ(part.kind, defaults.kind);
    EXPECT_EQ(part.id, defaults.id);
    EXPECT_EQ(part.use_it, 1);
    EXPECT_EQ(part.angle_1, 90);
    EXPECT_EQ(part.angle_2, 90);
    EXPECT_EQ(part.color, defaults.color);
    EXPECT_EQ(part.customer.is_empty(), true);
    EXPECT_EQ(part.shape_reference.shape, nullptr);
  }
  // This counts the null-label rows. If two generated names coincided, the set would be smaller
  // than this count; for example, five unnamed rows with one repeat give only four names.
  size_t named = 0;
  for (const SamplePart& row : rows) named += row.label ? 0 : 1;
  EXPECT_EQ(names.size(), named);  // the first names differ from each other
}

// Follows the same pattern as expect_parts: the count is asserted first, then the row's fields are
// checked, then the untouched fields are compared with a default t_stock_item, with zero price and
// priority.
void expect_stock(const t_stock& stock, const std::vector<SampleStock>& rows) {
  ASSERT_EQ(stock.count, static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const SampleStock& row = rows[i];
    const t_stock_item& item = stock.items[i];
    EXPECT_STREQ(item.material.c_str(), row.material);
    EXPECT_EQ(text_of(item.length), row.length);
    EXPECT_EQ(text_of(item.width), row.width);
    EXPECT_EQ(item.quantity, row.quantity);
    EXPECT_STREQ(item.label.c_str(), row.label);
    EXPECT_EQ(item.grain, row.grain);
    EXPECT_EQ(item.id, row.id);
    EXPECT_EQ(item.row_index, row.row_index);
    const t_stock_item defaults;
    EXPECT_EQ(item.kind, defaults.kind);
    EXPECT_EQ(item.use_it, 1);
    EXPECT_EQ(item.price, 0);
    EXPECT_EQ(item.priority, 0);
    EXPECT_EQ(item.shape_reference.shape, nullptr);
  }
}

TEST(SampleProjects, LinearSampleHoldsTheJob) {
  t_project project;
  project.load_sample_linear_project();
  // Row indices stay at their default: the grids number the rows when they rebuild the
  // lists for a run.
  expect_parts(*project.parts, {
                                   {"pipe", "620", "0", 3, nullptr, -1, 1, -1},
                                   {"pipe", "600", "0", 5, nullptr, 0, -1, -1},
                                   {"pipe", "650", "0", 7, nullptr, 1, -1, -1},
                                   {"pipe", "890", "0", 6, nullptr, 1, -1, -1},
                                   {"pipe", "740", "0", 3, nullptr, 1, -1, -1},
                                   {"pipe", "457", "0", 30, "1D", 1, -1, -1},
                               });
  expect_stock(*project.stock, {
                                   {"pipe", "3000", "0", 10, "", 0, -1, -1},
                                   {"pipe", "2800", "0", 100, "", 0, -1, -1},
                               });
  // Besides holding the values above, every item of this sample must report itself as linear,
  // which fits the width "0" on every row.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(project.parts->items[i].is_linear());
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(project.stock->items[i].is_linear());
  // After the linear sample loads, both lists count as modified, unlike the rectangular sample,
  // whose parts stay at clean 1.
  EXPECT_EQ(project.parts->clean, 0);
  EXPECT_EQ(project.stock->clean, 0);
}

TEST(SampleProjects, RectangularAndMixedSamplesHoldTheirValues) {
  t_project project;
  project.load_sample_rectangular_project();
  expect_parts(*project.parts, {
                                   {"wood", "500", "800", 10, nullptr, 1, -1, -1},
                                   {"wood", "300", "700", 5, nullptr, 1, -1, -1},
                                   {"wood", "800", "700", 2, nullptr, 1, -1, -1},
                               });
  expect_stock(*project.stock, {
                                   {"wood", "1000", "2000", 10, "window", 2, -1, -1},
                                   {"wood", "2000", "1500", 7, "window", 2, -1, -1},
                               });
  EXPECT_EQ(project.parts->clean, 1);  // the parts stay marked as not modified

  // Loading into the same project replaces the rectangular lists. Here the rows are numbered 0 to
  // 5 and 0 to 1, and each stock id equals its row index.
  project.load_sample_mixed_project();
  expect_parts(*project.parts, {
                                   {"wood", "620", "570", 3, nullptr, -1, -1, 0},
                                   {"wood", "600", "500", 5, nullptr, -1, -1, 1},
                                   {"wood", "650", "540", 7, nullptr, -1, -1, 2},
                                   {"wood", "890", "510", 6, nullptr, -1, -1, 3},
                                   {"wood", "740", "680", 3, nullptr, -1, -1, 4},
                                   {"pipe", "457", "0", 30, "1D", -1, -1, 5},
                               });
  expect_stock(*project.stock, {
                                   {"wood", "3000", "2000", 10, "2D", 2, 0, 0},
                                   {"pipe", "2800", "0", 100, "1D", -1, 1, 1},
                               });
}

// Runs the real engine on the linear sample and cross-checks the result lists against each other:
// bars, cut parts, used stock, material totals and waste rows.
TEST(SampleProjects, LinearSampleIsOptimisedCompletely) {
  t_project project;
  project.load_sample_linear_project();
  const t_run_status status = project.optimize(no_progress);
  EXPECT_EQ(status.code, k_run_ok);
  EXPECT_EQ(project.linear_scale, 1);
  // 54 is the sum of the demanded quantities: 3 + 5 + 7 + 6 + 3 + 30.
  EXPECT_EQ(placed_pieces(project), 54);
  EXPECT_EQ(project.stopped, 1);

  // Each bar: its pieces, then the waste, fill the bar (the sample's cutter is 0).
  long long bars_used = 0;
  // Bar counts are keyed by the stock row each bar came from. They are compared later with the
  // sample's quantities (10 and 100) and with linear_used_stock.
  std::map<int, long long> used_per_stock;
  for (const t_bar* bar : result_bars(project)) {
    EXPECT_STREQ(bar->material.c_str(), "pipe");
    EXPECT_NEAR(bar->utilized_length.to_double() + bar->waste.to_double(), bar->length.to_double(),
                1e-6);
    bars_used += bar->quantity;
    used_per_stock[bar->stock_row_index] += bar->quantity;
  }
  // One bar result can stand for several identical bars, so quantities are summed; neither stock
  // row may be drawn beyond what the sample holds.
  EXPECT_LE(used_per_stock[0], 10);
  EXPECT_LE(used_per_stock[1], 100);

  // Parts cut: every part exactly as often as demanded.
  std::map<std::string, long long> cut;
  // Cut parts are keyed by their length text, which works because every sample length differs. The
  // summed quantity must equal each part's demand, for example 30 for the 457 piece.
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
    // Each used-stock entry must carry exactly the bar count gathered for its row index, and the
    // entries together must account for every bar.
    EXPECT_EQ(item.quantity, used_per_stock[item.row_index]);
  }
  EXPECT_EQ(stock_entries, bars_used);

  // Material totals: one entry for the one group, its figures those of the bars.
  ASSERT_EQ(project.linear_material_statistics.count, 1);
  const t_material_statistics* totals =
      t_material_statistics_list::item(project.linear_material_statistics.head);
  EXPECT_STREQ(totals->material.c_str(), "pipe");
  EXPECT_EQ(totals->num_pieces, 54);
  // 30680 is the total demanded length: 620×3 + 600×5 + 650×7 + 890×6 + 740×3 + 457×30 = 1860 +
  // 3000 + 4550 + 5340 + 2220 + 13710.
  EXPECT_EQ(text_of(totals->utilized), "30680");
  double bar_length = 0;
  double waste = 0;
  for (const t_bar* bar : result_bars(project)) {
    bar_length += bar->length.to_double() * bar->quantity;
    waste += bar->waste.to_double() * bar->quantity;
  }
  // Stock used is each bar's length times its quantity. Reused and garbage waste together must
  // equal the bars' waste, and utilized plus waste must fill the stock used.
  EXPECT_NEAR(totals->stock_used.to_double(), bar_length, 1e-6);
  EXPECT_NEAR((totals->reused_waste + totals->garbage_waste).to_double(), waste, 1e-6);
  EXPECT_NEAR(totals->utilized.to_double() + waste, bar_length, 1e-6);

  // Waste rows: every waste of the default minimal useful size 0 is reusable.
  double listed_waste = 0;
  // Each waste row stands for count pieces of one length, so the listed total is length times
  // count, summed over the rows.
  for (t_list_node* node = project.linear_reused_waste.head; node; node = node->next) {
    const t_waste_summary_row* row = t_waste_summary_list::item(node);
    listed_waste += row->length.to_double() * row->count;
  }
  EXPECT_NEAR(listed_waste, waste, 1e-6);
  // Because every waste counts as reusable, the garbage list must be empty.
  EXPECT_EQ(project.linear_garbage_waste.count, 0);
}

// Two independent projects load the same sample with the same default settings. Their bar lists
// must match element by element in order, quantity and layout.
TEST(SampleProjects, SampleRunIsRepeatable) {
  t_project first;
  first.load_sample_linear_project();
  first.optimize(no_progress);
  t_project second;
  second.load_sample_linear_project();
  second.optimize(no_progress);
  ASSERT_EQ(first.bars->count, second.bars->count);
  // The bound comes from first's bars; the count assertion above ensures second has as many, so
  // indexing second stays in range.
  for (size_t i = 0; i < result_bars(first).size(); ++i) {
    EXPECT_EQ(result_bars(first)[i]->quantity, result_bars(second)[i]->quantity);
    EXPECT_TRUE(result_bars(first)[i]->same_layout(*result_bars(second)[i]));
  }
}

// Loading each sample replaces the previous lists, so every count and kind checked below belongs
// only to the latest sample.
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
  // The true-shape sample's parts use the material "METAL". Part 1 and stock item 1 each carry a
  // shape with one hole, and all three stock items must be nestable.
  EXPECT_TRUE(project.parts->has_true_shape_material(t_string("METAL")));
  EXPECT_EQ(project.parts->items[1].shape_reference.shape->hole_count(), 1);
  EXPECT_EQ(project.parts->items[5].quantity, 50);
  EXPECT_EQ(project.stock->items[1].shape_reference.shape->hole_count(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(project.stock->items[i].is_nestable());
}
}  // namespace
