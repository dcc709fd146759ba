// The linear summaries rebuilt from the result bars: stock used, parts cut, reusable and
// garbage waste, and the totals per material and width.
#include <gtest/gtest.h>

#include <string>

#include "runs/project.h"
#include "tests/runs/project_test_values.h"

namespace {
struct PieceRow {
  const char* length;
  int part_index;
};

t_bar* add_bar(t_project& project, const char* material, const char* length, const char* waste,
               int quantity, int stock_index, std::vector<PieceRow> pieces, double price = 10) {
  t_bar* bar = new t_bar();
  bar->material = material;
  bar->length = size_of(length);
  bar->waste = size_of(waste);
  bar->quantity = quantity;
  bar->stock_row_index = stock_index;
  bar->bar_price = price;
  bar->solution_cost = price;
  bar->num_pieces = static_cast<int32_t>(pieces.size());
  // With no pieces the array stays null, matching num_pieces of zero.
  bar->pieces = pieces.empty() ? nullptr : new t_piece_1d[pieces.size()];
  for (size_t i = 0; i < pieces.size(); ++i) {
    bar->pieces[i].length = size_of(pieces[i].length);
    bar->pieces[i].part_index = pieces[i].part_index;
    bar->pieces[i].label = "same";
    bar->utilized_length += bar->pieces[i].length;
  }
  project.bars->append(bar);
  return bar;
}

// A waste summary's row count, read from the list's own counter.
int waste_rows(const t_waste_summary_list& list) { return list.count; }

// Part and stock rows alone yield nothing: every summary is built only from the result bars.
TEST(LinearSummaries, EmptyResultsGiveEmptySummaries) {
  t_project project;
  set_parts(project, {{"100"}});
  set_stock(project, {{"3000"}});
  project.collect_linear_results();
  EXPECT_EQ(project.linear_used_stock.count, 0);
  EXPECT_EQ(project.linear_cut_parts.count, 0);
  EXPECT_EQ(waste_rows(project.linear_reused_waste), 0);
  EXPECT_EQ(waste_rows(project.linear_garbage_waste), 0);
  EXPECT_EQ(project.linear_material_statistics.count, 0);
}

// The two 620 pieces belong to different parts but merge into one cut part. Two pieces per bar
// times a bar quantity of 3 gives 6, and the 600 piece gives 3. The merged entry takes its width
// and material from the bar, and the 620 entry comes first here.
TEST(LinearSummaries, EqualPiecesOfDifferentPartsAreCountedTogether) {
  t_project project;
  set_stock(project, {{"3000", 10}});
  t_bar* bar = add_bar(project, "pipe", "3000", "1180", 3, 0, {{"620", 0}, {"620", 1}, {"600", 2}});
  bar->width = size_of("40");
  project.collect_linear_results();
  ASSERT_EQ(project.linear_cut_parts.count, 2);
  const t_part& long_piece = project.linear_cut_parts.items[0];
  EXPECT_EQ(text_of(long_piece.length), "620");
  EXPECT_EQ(long_piece.quantity, 6);
  EXPECT_EQ(text_of(long_piece.width), "40");
  EXPECT_STREQ(long_piece.material.c_str(), "pipe");
  EXPECT_EQ(project.linear_cut_parts.items[1].quantity, 3);
}

// Both patterns point at stock row 0, so their quantities add to 2 + 3 = 5 in one entry that keeps
// row index 0.
TEST(LinearSummaries, PatternsFromOneStockLineShareTheirUsedStockEntry) {
  t_project project;
  set_stock(project, {{"3000", 10}});
  add_bar(project, "pipe", "3000", "500", 2, 0, {{"2500", 0}});
  add_bar(project, "pipe", "3000", "1000", 3, 0, {{"2000", 1}});
  project.collect_linear_results();
  ASSERT_EQ(project.linear_used_stock.count, 1);
  EXPECT_EQ(project.linear_used_stock.items[0].quantity, 5);
  EXPECT_EQ(text_of(project.linear_used_stock.items[0].length), "3000");
  EXPECT_EQ(project.linear_used_stock.items[0].row_index, 0);
}

TEST(LinearSummaries, MoreEntriesThanPartAndStockRowsAreAllKept) {
  // Bars and pieces that merge with none of the others: more used stock entries and cut
  // parts than the project has rows, each with the fields of its own bar.
  t_project project;
  set_parts(project, {{"100"}});
  set_stock(project, {{"3000"}});
  // Only this bar gets a width, so only its pieces report 40 and the others report 0.
  add_bar(project, "pipe", "3000", "100", 1, 0, {{"1000", 0}, {"900", 0}})->width = size_of("40");
  add_bar(project, "tube", "2000", "300", 2, 0, {{"800", 0}, {"900", 0}});
  add_bar(project, "rod", "1000", "300", 1, 0, {{"700", 0}});
  project.collect_linear_results();
  const struct {
    const char* length;
    const char* width;
    const char* material;
    int quantity;
  } parts[] = {{"1000", "40", "pipe", 1},
               {"900", "40", "pipe", 1},
               {"800", "0", "tube", 2},
               {"900", "0", "tube", 2},
               {"700", "0", "rod", 1}},
    stock[] = {{"3000", "0", "pipe", 1}, {"2000", "0", "tube", 2}, {"1000", "0", "rod", 1}};
  // The two 900 pieces of pipe and tube stay apart because their material and width differ. Each
  // quantity is its bar's quantity, since each piece appears once per bar.
  ASSERT_EQ(project.linear_cut_parts.count, 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const t_part& part = project.linear_cut_parts.items[i];
    EXPECT_EQ(text_of(part.length), parts[i].length);
    EXPECT_EQ(text_of(part.width), parts[i].width);
    EXPECT_STREQ(part.material.c_str(), parts[i].material);
    EXPECT_EQ(part.quantity, parts[i].quantity);
  }
  // All three bars name stock row 0, yet they differ in material and length, so each bar keeps its
  // own used-stock entry.
  ASSERT_EQ(project.linear_used_stock.count, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const t_stock_item& item = project.linear_used_stock.items[i];
    EXPECT_EQ(text_of(item.length), stock[i].length);
    EXPECT_STREQ(item.material.c_str(), stock[i].material);
    EXPECT_EQ(item.quantity, stock[i].quantity);
  }
}

// With a useful size of 300, the 250 wastes of pipe and rod go to garbage, one row per material,
// and the 500 waste is reusable. The first bar's price is 4, the factor in the expected garbage
// total.
TEST(LinearSummaries, WastesSplitByTheUsefulSizeAndMaterial) {
  t_project project;
  project.technical_parameters->linear.minimal_useful_size = size_of("300");
  add_bar(project, "pipe", "3000", "250", 2, 0, {{"2750", 0}}, 4);
  add_bar(project, "rod", "3000", "250", 1, 0, {{"2750", 0}});
  add_bar(project, "pipe", "3000", "500", 1, 0, {{"2500", 0}});
  add_bar(project, "pipe", "3000", "0.0005", 1, 0, {{"2999.9995", 0}});
  project.collect_linear_results();
  ASSERT_EQ(waste_rows(project.linear_garbage_waste), 2);
  // The first garbage row is pipe, the material of the first bar added.
  const t_waste_summary_row* first = t_waste_summary_list::item(project.linear_garbage_waste.head);
  EXPECT_STREQ(first->material.c_str(), "pipe");
  EXPECT_EQ(first->count, 2);
  EXPECT_DOUBLE_EQ(first->total, 250 * 4);
  ASSERT_EQ(waste_rows(project.linear_reused_waste), 1);
  // The waste below the precision is in no list but still in the material totals.
  ASSERT_EQ(project.linear_material_statistics.count, 2);
  const t_material_statistics* pipe =
      t_material_statistics_list::item(project.linear_material_statistics.head);
  // The pipe bars number 2 + 1 + 1 = 4, and 4 times 3000 gives 12000. Utilized length plus both
  // wastes adds up to the same total, tiny waste included.
  EXPECT_EQ(text_of(pipe->stock_used), "12000");
  EXPECT_EQ(text_of(pipe->utilized + pipe->reused_waste + pipe->garbage_waste), "12000");
  // 2 + 1 + 1 pieces, weighted by bar quantity.
  EXPECT_EQ(pipe->num_pieces, 4);
}

// With the useful size left untouched, even a waste of 1 is reusable.
TEST(LinearSummaries, WithoutUsefulSizeEveryWasteIsReusable) {
  t_project project;
  add_bar(project, "pipe", "3000", "250", 1, 0, {{"2750", 0}});
  add_bar(project, "pipe", "3000", "1", 1, 0, {{"2999", 0}});
  project.collect_linear_results();
  EXPECT_EQ(waste_rows(project.linear_reused_waste), 2);
  EXPECT_EQ(waste_rows(project.linear_garbage_waste), 0);
}

// Counts weighted by the bars' quantities pass 2^31 here; they are summed in 64 bits.
TEST(LinearSummaries, LargeQuantitiesAreSummedWithoutWrapping) {
  t_project project;
  set_stock(project, {{"3000", 10}});
  // Each bar cuts 2 pieces 600000000 times, so each material reaches 1200000000. The two together
  // pass 2^31.
  add_bar(project, "a", "3000", "0", 600000000, 0, {{"1500", 0}, {"1500", 0}});
  add_bar(project, "b", "3000", "0", 600000000, 0, {{"1500", 0}, {"1500", 0}});
  project.collect_linear_results();
  ASSERT_EQ(project.linear_cut_parts.count, 2);
  EXPECT_EQ(project.linear_cut_parts.items[0].quantity, 1200000000);
  EXPECT_EQ(project.linear_cut_parts.items[1].quantity, 1200000000);
  ASSERT_EQ(project.linear_used_stock.count, 2);
  // The used stock is split by material, each entry holding its own bar's quantity.
  EXPECT_EQ(project.linear_used_stock.items[1].quantity, 600000000);
}
}  // namespace
