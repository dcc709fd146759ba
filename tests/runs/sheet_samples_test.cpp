// The rectangular and mixed samples run from end to end: every sheet piece is laid out,
// and every board reads its texts, ids and colours from the rows the engine named. The
// rectangular sample leaves its rows unnumbered, as a list not built by the grids does.
#include <gtest/gtest.h>

#include <vector>

#include "tests/runs/sheet_test_items.h"

namespace {
void expect_every_sheet_piece_laid_out(const t_project& project) {
  std::vector<long long> pieces(static_cast<size_t>(project.parts->count), 0);
  for (const t_board* board : result_boards(project)) {
    const t_board_sheet& sheet = board->sheet;
    ASSERT_GE(sheet.stock_row_index, 0);
    ASSERT_LT(sheet.stock_row_index, project.stock->count);
    const t_stock_item& item = project.stock->items[sheet.stock_row_index];
    EXPECT_TRUE(item.is_rectangular());
    EXPECT_STREQ(sheet.label.c_str(), item.label.c_str());
    EXPECT_EQ(sheet.id, item.id);
    EXPECT_EQ(sheet.grain, item.grain);
    EXPECT_EQ(sheet.length, item.length);
    EXPECT_EQ(sheet.width, item.width);
    EXPECT_STREQ(sheet.material.c_str(), "wood");
    for (int k = 0; k < board->num_pieces; ++k) {
      const t_piece_2d& piece = board->pieces[k];
      ASSERT_GE(piece.row_index, 0);
      ASSERT_LT(piece.row_index, project.parts->count);
      const t_part& part = project.parts->items[piece.row_index];
      EXPECT_STREQ(piece.label.c_str(), part.label.c_str());
      EXPECT_EQ(piece.color, part.color);
      EXPECT_EQ(piece.grain, part.grain);
      EXPECT_TRUE(piece.rotated ? piece.length == part.width && piece.width == part.length
                                : piece.length == part.length && piece.width == part.width);
      pieces[piece.row_index] += board->quantity;
    }
  }
  for (int i = 0; i < project.parts->count; ++i) {
    const t_part& part = project.parts->items[i];
    if (part.is_rectangular()) {
      EXPECT_EQ(pieces[i], part.quantity) << part.label.c_str();
    }
  }
}

TEST(SheetSamples, RectangularSampleIsLaidOut) {
  t_project project;
  project.load_sample_rectangular_project();
  use_quick_search(project);
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  EXPECT_GE(project.boards->count, 1);
  expect_every_sheet_piece_laid_out(project);
  EXPECT_EQ(project.bars->count, 0);
  EXPECT_EQ(project.rectangular_material_statistics.count, 1);
}

TEST(SheetSamples, MixedSampleLaysOutItsSheetsAndCutsItsBars) {
  t_project project;
  project.load_sample_mixed_project();
  use_quick_search(project);
  EXPECT_EQ(project.optimize(no_progress).code, k_run_ok);
  EXPECT_GE(project.boards->count, 1);
  expect_every_sheet_piece_laid_out(project);
  EXPECT_EQ(placed_pieces(project), 30);
  for (const t_board* board : result_boards(project))
    EXPECT_STREQ(board->sheet.label.c_str(), "2D");
}

// The samples as they come, with the default search, give the same answer every time.
TEST(SheetSamples, RunsAreRepeatable) {
  t_project first;
  first.load_sample_mixed_project();
  first.optimize(no_progress);
  t_project second;
  second.load_sample_mixed_project();
  second.optimize(no_progress);
  const std::vector<t_board*> a = result_boards(first);
  const std::vector<t_board*> b = result_boards(second);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->quantity, b[i]->quantity);
    EXPECT_TRUE(a[i]->same_layout(*b[i], 1e-6));
  }
  expect_every_sheet_piece_laid_out(first);
}
}  // namespace
