// Accept and Undo Accept: the stock and parts lists after applying the results and after
// taking them back.
#include <gtest/gtest.h>

#include <string>

#include "runs/project.h"
#include "tests/runs/project_test_values.h"

namespace {
struct BarPiece {
  const char* length;
  const char* label;
  int part_index;
};

t_bar* add_bar(t_project& project, int stock_index, int quantity, const char* waste,
               std::vector<BarPiece> pieces, const char* material = "pipe") {
  // The bar is appended to project.bars at the end and never freed here. It is returned so a
  // caller can set more fields before applying, as the price test does with the width.
  t_bar* bar = new t_bar();
  bar->material = material;
  bar->stock_row_index = stock_index;
  bar->quantity = quantity;
  bar->waste = size_of(waste);
  // Every bar gets the same length whatever stock row it names. The price tests show that a
  // leftover's price follows the stock row's size, not this one.
  bar->length = size_of("3000");
  bar->num_pieces = static_cast<int32_t>(pieces.size());
  // A bar with no pieces gets a null array and num_pieces 0.
  bar->pieces = pieces.empty() ? nullptr : new t_piece_1d[pieces.size()];
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Sizes are given as text and read by size_of, so a case can use a decimal such as "199.5" or
    // a fraction.
    bar->pieces[i].length = size_of(pieces[i].length);
    bar->pieces[i].label = pieces[i].label;
    bar->pieces[i].part_index = pieces[i].part_index;
  }
  project.bars->append(bar);
  return bar;
}

// "length x quantity" of every item, in order.
std::string stock_text(const t_stock& stock) {
  std::string text;
  for (int i = 0; i < stock.count; ++i)
    text += text_of(stock.items[i].length) + "x" + std::to_string(stock.items[i].quantity) + ";";
  return text;
}

// Writes "length label x quantity;" for each part and ignores "Use it". For example, a part of
// 1000, label "a", quantity 2 gives "1000ax2;".
std::string parts_text(const t_parts& parts) {
  std::string text;
  for (int i = 0; i < parts.count; ++i)
    text += text_of(parts.items[i].length) + std::string(parts.items[i].label.c_str()) + "x" +
            std::to_string(parts.items[i].quantity) + ";";
  return text;
}

// "length label x quantity" of every part, with " off" for a part not in use.
std::string demand_text(const t_parts& parts) {
  std::string text;
  for (int i = 0; i < parts.count; ++i) {
    const t_part& part = parts.items[i];
    // Example: a part of 500, label "a", quantity 10, not in use gives "500ax10 off;".
    text += text_of(part.length) + part.label.c_str() + "x" + std::to_string(part.quantity) +
            (part.use_it ? "" : " off") + ";";
  }
  return text;
}

// Rows 0 and 2 are equal parts of 1000 "a" in pipe. Row 3 has quantity 0. Row 4 has the same size
// and label in rod. The stock is 3000 x 10, priced 30, then 2000 x 3.
class ApplySolution : public ::testing::Test {
 protected:
  void SetUp() override {
    set_parts(project, {{"1000", 2, "pipe", "a"},
                        {"800", 4, "pipe", "b"},
                        {"1000", 5, "pipe", "a"},
                        {"500", 0, "pipe", "c"},
                        {"1000", 9, "rod", "a"}});
    set_stock(project, {{"3000", 10, "pipe", 30}, {"2000", 3, "pipe"}});
  }
  t_project project;
};

TEST_F(ApplySolution, UsedStockAndCutPartsLeaveTheLists) {
  // Three copies of the bar: two "1000 a" pieces need 6 from the "a" parts, 2 from row 0 and 4
  // from row 2 (5 leaves 1). "800 b" needs 3 of 4.
  add_bar(project, 0, 3, "200", {{"1000", "a", 0}, {"800", "b", 1}, {"1000", "a", 0}});
  project.apply_layouts();
  // Each "1000 a" piece takes 3: first from the part with 2, then from the next equal
  // part; the rod part of the same size is another material. The part of quantity 0
  // disappears as well.
  EXPECT_EQ(parts_text(*project.parts), "800bx1;1000ax1;1000ax9;");
  // The 3000 row loses the 3 bars it gave (10 becomes 7). The 200 waste of each copy comes back as
  // one new row, 200 x 3, at the end.
  EXPECT_EQ(stock_text(*project.stock), "3000x7;2000x3;200x3;");
  EXPECT_EQ(project.parts->clean, 0);
  EXPECT_EQ(project.stock->clean, 0);
  EXPECT_TRUE(project.is_solution_applied());
  // The results themselves are kept.
  EXPECT_EQ(project.bars->count, 1);
}

TEST_F(ApplySolution, LeftoverCarriesItsShareOfThePrice) {
  // The grain set on the source row must show up on the leftover.
  project.stock->items[0].grain = 2;
  add_bar(project, 0, 2, "600", {{"800", "b", 1}});
  project.apply_layouts();
  ASSERT_EQ(project.stock->count, 3);
  const t_stock_item& leftover = project.stock->items[2];
  EXPECT_EQ(text_of(leftover.length), "600");
  EXPECT_EQ(leftover.quantity, 2);
  // The leftover takes the row's price in proportion to its length: 30 * 600 / 3000 = 6. row_index
  // points back to source row 0.
  EXPECT_DOUBLE_EQ(leftover.price, 30 * 600.0 / 3000);
  EXPECT_EQ(leftover.grain, 2);
  EXPECT_EQ(leftover.row_index, 0);
  EXPECT_STREQ(leftover.material.c_str(), "pipe");
  EXPECT_STREQ(leftover.label.c_str(), "");
}

// One waste size judged against one minimal useful size. leftover says whether a new stock row
// must appear.
struct LeftoverCase {
  const char* name;
  const char* minimal_useful_size;
  const char* waste;
  bool leftover;
};

const LeftoverCase kLeftovers[] = {
    {"waste equal to the useful size", "200", "200", true},
    {"waste just below it", "200", "199.5", false},
    {"no waste", "0", "0", false},
};

TEST_F(ApplySolution, OnlyUsefulWasteBecomesStock) {
  // Each case starts again from the fixture lists. The previous case's results are cleared and
  // undone so that only this case's bar is applied.
  for (const LeftoverCase& c : kLeftovers) {
    SCOPED_TRACE(c.name);
    SetUp();
    project.clear_results();
    project.undo_apply_layouts();
    project.technical_parameters->linear.minimal_useful_size = size_of(c.minimal_useful_size);
    // The bar uses row 1 (2000). With a leftover the stock has the two fixture rows plus one, so
    // 3; without it, 2.
    add_bar(project, 1, 1, c.waste, {{"800", "b", 1}});
    project.apply_layouts();
    EXPECT_EQ(project.stock->count, c.leftover ? 3 : 2);
    project.undo_apply_layouts();
  }
}

TEST_F(ApplySolution, ExhaustedStockGoesAndEqualRowsMerge) {
  // This replaces the fixture stock: 2000 x 1, two equal 3000 rows of 4 and 6, and 500 x 1.
  set_stock(project, {{"2000", 1}, {"3000", 4}, {"3000", 6}, {"500", 1}});
  // One copy uses the only 2000 bar, so that row goes. Its 500 waste matches the existing 500 row.
  add_bar(project, 0, 1, "500", {{"800", "b", 1}});
  project.apply_layouts();
  // 2000 is used up; the two equal 3000 rows become one; the leftover 500 joins the
  // equal 500 row instead of standing apart.
  EXPECT_EQ(stock_text(*project.stock), "3000x10;500x2;");
  EXPECT_EQ(project.stock->items[0].id, 201);
}

TEST_F(ApplySolution, UndoRestoresExactlyWhatApplyFound) {
  const std::string parts_before = parts_text(*project.parts);
  const std::string stock_before = stock_text(*project.stock);
  add_bar(project, 0, 3, "200", {{"1000", "a", 0}, {"800", "b", 1}});
  project.apply_layouts();
  const std::string parts_applied = parts_text(*project.parts);
  const std::string stock_applied = stock_text(*project.stock);

  project.apply_layouts();  // a second apply changes nothing
  EXPECT_EQ(parts_text(*project.parts), parts_applied);
  EXPECT_EQ(stock_text(*project.stock), stock_applied);

  project.undo_apply_layouts();
  EXPECT_EQ(parts_text(*project.parts), parts_before);
  EXPECT_EQ(stock_text(*project.stock), stock_before);
  // Row 3 had quantity 0 and left the list on apply. Undo puts it back at its own position with
  // its row_index.
  EXPECT_EQ(project.parts->items[3].row_index, 3);
  EXPECT_EQ(project.parts->clean, 0);
  EXPECT_FALSE(project.is_solution_applied());

  project.undo_apply_layouts();  // a second undo changes nothing
  EXPECT_EQ(parts_text(*project.parts), parts_before);

  project.apply_layouts();  // apply, undo, apply ends as the first apply
  EXPECT_EQ(parts_text(*project.parts), parts_applied);
  EXPECT_EQ(stock_text(*project.stock), stock_applied);
}

// After the second optimize, undo no longer reaches back past the apply. Stock and parts stay as
// that apply left them.
TEST_F(ApplySolution, ANewRunMakesTheAppliedSolutionFinal) {
  // One part of 1000 x 2 replaces the fixture parts, so an applied run cuts it completely and the
  // parts list becomes empty.
  set_parts(project, {{"1000", 2}});
  set_stock(project, {{"3000", 2}});
  ASSERT_EQ(project.optimize(no_progress).code, k_run_ok);
  project.apply_layouts();
  const std::string stock_applied = stock_text(*project.stock);
  EXPECT_EQ(project.parts->count, 0);
  project.optimize(no_progress);
  project.undo_apply_layouts();
  EXPECT_EQ(stock_text(*project.stock), stock_applied);
  EXPECT_EQ(project.parts->count, 0);
}

// A layout whose stock position lies outside the list does not belong to these lists:
// it is left alone, and nothing is read past the end of the list.
TEST_F(ApplySolution, LayoutsOfUnknownStockAreSkipped) {
  // Stock positions 7 and -1 both lie outside the two stock rows. Only the third bar, on row 1, is
  // applied.
  add_bar(project, 7, 2, "500", {{"800", "b", 1}});
  add_bar(project, -1, 2, "500", {{"800", "b", 1}});
  add_bar(project, 1, 1, "1200", {{"800", "b", 1}});
  t_board* board = new t_board();
  // The board's stock position 9 and the sheet's index 4 both lie past the two stock rows, so
  // neither changes anything.
  board->sheet.stock_row_index = 9;
  board->quantity = 1;
  board->resize_wastes(1);
  board->wastes[0].length = size_of("500");
  board->wastes[0].width = size_of("500");
  project.boards->append(board);
  t_true_shape_sheet* sheet = new t_true_shape_sheet();
  sheet->index = 4;
  sheet->quantity = 1;
  project.true_shape_sheets->append(sheet);
  project.apply_layouts();
  EXPECT_EQ(parts_text(*project.parts), "1000ax2;800bx3;1000ax5;1000ax9;");
  // Only row 1's bar counts: 800 "b" drops from 4 to 3, 2000 from 3 to 2, and its 1200 waste
  // becomes 1200 x 1. The quantity-0 part leaves as usual.
  EXPECT_EQ(stock_text(*project.stock), "3000x10;2000x2;1200x1;");
}

TEST_F(ApplySolution, BoardWasteNeedsBothSidesUseful) {
  // A board waste needs length and width both at least 100. The first waste, 500 x 99, is dropped;
  // the second, 500 x 200, becomes stock.
  project.technical_parameters->rectangular.minimal_useful_size = size_of("100");
  set_stock(project, {{"2000", 5, "pipe", 40}});
  project.stock->items[0].width = size_of("1000");
  t_board* board = new t_board();
  board->sheet.stock_row_index = 0;
  board->sheet.material = "pipe";
  board->sheet.id = 77;
  board->quantity = 2;
  board->resize_wastes(2);
  board->wastes[0].length = size_of("500");
  board->wastes[0].width = size_of("99");
  board->wastes[1].length = size_of("500");
  board->wastes[1].width = size_of("200");
  project.boards->append(board);
  project.apply_layouts();
  ASSERT_EQ(project.stock->count, 2);
  const t_stock_item& leftover = project.stock->items[1];
  EXPECT_EQ(text_of(leftover.width), "200");
  EXPECT_EQ(leftover.quantity, 2);
  // The leftover takes the board sheet's id, 77, and the board's quantity, 2.
  EXPECT_EQ(leftover.id, 77);
  // Price by area share: 40 * (500 * 200) / (2000 * 1000) = 2. The source row gives 2 of its 5
  // boards, leaving 3.
  EXPECT_DOUBLE_EQ(leftover.price, 40 * (500.0 * 200) / (2000.0 * 1000));
  EXPECT_EQ(project.stock->items[0].quantity, 3);
}

TEST_F(ApplySolution, ExtraComponentsAndEdgeBandsAreConsumedAndRestored) {
  // Names are matched without regard to case: "SCREW" uses up "screw" and "Oak" uses up "oak".
  t_extra_component_stock_item screws;
  screws.name = "screw";
  screws.quantity = t_fraction(100);
  project.extra_component_stock->append(screws);
  t_named_quantity used;
  used.name = "SCREW";
  used.quantity = t_fraction(30);
  project.named_quantities.add(used);
  t_edge_band_stock_item band;
  band.name = "oak";
  band.quantity = t_fraction(50);
  project.edge_band_stock->append(band);
  project.edge_band_usage.append(t_string("Oak"), t_fraction(20));

  add_bar(project, 0, 1, "0", {{"800", "b", 1}});
  project.apply_layouts();
  // 100 screws less 30 used gives 70; 50 of band less 20 gives 30. The used quantities are emptied
  // on apply.
  EXPECT_EQ(text_of(project.extra_component_stock->items[0]->quantity), "70");
  EXPECT_EQ(project.named_quantities.get_count(), 0);
  EXPECT_EQ(text_of(project.edge_band_stock->items[0].quantity), "30");

  // Undo gives back both stock quantities and the used entry under its own spelling.
  project.undo_apply_layouts();
  EXPECT_EQ(text_of(project.extra_component_stock->items[0]->quantity), "100");
  ASSERT_EQ(project.named_quantities.get_count(), 1);
  EXPECT_STREQ(project.named_quantities.item(0)->name.c_str(), "SCREW");
  EXPECT_EQ(text_of(project.edge_band_stock->items[0].quantity), "50");
}

// One source stock row for a leftover. board_pair picks apply_board_layouts. price and width are
// the leftover's expected values.
struct LeftoverPriceCase {
  const char* name;
  bool board_pair;
  const char* source_length;
  const char* source_width;
  double price;
  const char* width;
};

// A bar of width 40 with 600 left over, from a stock line priced 30.
const LeftoverPriceCase kLeftoverPrices[] = {
    {"priced by length", false, "3000", "40", 30 * 600.0 / 3000, "40"},
    {"a source without length prices by width", false, "0", "40", 30 * 40.0 / 40, "40"},
    {"board pair: priced by length, no width", true, "3000", "40", 30 * 600.0 / 3000, "0"},
    {"board pair: by a width of 0, which gives 0", true, "0", "40", 0, "0"},
};

// Each case uses a new project: the stock row's length and width vary, and the bar's width is set
// to 40 after add_bar.
TEST(ApplySolutionPrices, LeftoverPriceFollowsTheSourceSize) {
  for (const LeftoverPriceCase& c : kLeftoverPrices) {
    SCOPED_TRACE(c.name);
    t_project project;
    set_parts(project, {{"800", 4, "pipe", "b"}});
    set_stock(project, {{c.source_length, 10, "pipe", 30, 0, "", 1, c.source_width}});
    // Two copies with 600 waste each. The piece is taken off part 0, the only part.
    t_bar* bar = add_bar(project, 0, 2, "600", {{"800", "b", 0}});
    bar->width = size_of("40");
    if (c.board_pair)
      project.apply_board_layouts();
    else
      project.apply_layouts();
    ASSERT_EQ(project.stock->count, 2);
    const t_stock_item& leftover = project.stock->items[1];
    EXPECT_EQ(text_of(leftover.length), "600");
    EXPECT_EQ(text_of(leftover.width), c.width);
    EXPECT_DOUBLE_EQ(leftover.price, c.price);
  }
}

TEST_F(ApplySolution, BoardPairTakesEachPieceOffItsOwnPart) {
  // Three copies of one "1000 a" piece, all charged to part 0, which holds only 2.
  add_bar(project, 0, 3, "200", {{"1000", "a", 0}});
  project.apply_board_layouts();
  // No matching and no stop at zero: the part it was cut for goes below zero.
  EXPECT_EQ(project.parts->items[0].quantity, -1);
  ASSERT_EQ(project.stock->count, 3);
  // The board-pair leftover has width 0, as in the price cases.
  EXPECT_EQ(text_of(project.stock->items[2].width), "0");
  project.undo_apply_board_layouts();
  // Undo restores all five parts, including the quantity-0 row, and both stock rows with their
  // quantities.
  EXPECT_EQ(parts_text(*project.parts), "1000ax2;800bx4;1000ax5;500cx0;1000ax9;");
  EXPECT_EQ(stock_text(*project.stock), "3000x10;2000x3;");
}

// Ways to lay out the same three "500 a" pieces: one bar with three pieces, three bar copies,
// three board copies, three true-shape sheet copies, or bar copies applied as a board pair.
enum class LayoutKind { bar_pieces, bar_copies, board, true_shape, board_pair };

struct NotInUseCase {
  const char* name;
  LayoutKind kind;
  int quantity_not_in_use;
  const char* accepted;
  const char* stock;
};

// 500 "a" not in use, then 500 x 3 "a" in use, of which the run cut all 3.
const NotInUseCase kNotInUse[] = {
    {"one bar with three pieces", LayoutKind::bar_pieces, 10, "500ax10 off;", "3000x9;"},
    {"three copies of a bar", LayoutKind::bar_copies, 10, "500ax10 off;", "3000x7;"},
    {"fewer not in use than were cut", LayoutKind::bar_pieces, 2, "500ax2 off;", "3000x9;"},
    {"three copies of a board", LayoutKind::board, 10, "500ax10 off;", "3000x7;"},
    {"three copies of a true-shape sheet", LayoutKind::true_shape, 10, "500ax10 off;", "3000x7;"},
    {"boards-and-bars pair", LayoutKind::board_pair, 10, "500ax10 off;", "3000x7;"},
};

// Each kind cuts three pieces charged to part row 1, the row in use. The board copies its size,
// label, grain and color from that part, and the sheet points to stock index 0.
void add_layout(t_project& project, LayoutKind kind) {
  // This is a reference into the parts list. It is read only here, before anything changes the
  // list.
  const t_part& planned = project.parts->items[1];
  switch (kind) {
    case LayoutKind::bar_pieces:
      add_bar(project, 0, 1, "0", {{"500", "a", 1}, {"500", "a", 1}, {"500", "a", 1}});
      break;
    case LayoutKind::bar_copies:
    case LayoutKind::board_pair:
      add_bar(project, 0, 3, "0", {{"500", "a", 1}});
      break;
    case LayoutKind::board: {
      t_board* board = new t_board();
      board->sheet.stock_row_index = 0;
      board->sheet.material = "pipe";
      board->quantity = 3;
      board->resize_pieces(1);
      t_piece_2d& piece = board->pieces[0];
      piece.length = planned.length;
      piece.width = planned.width;
      piece.label = planned.label;
      piece.grain = planned.grain;
      piece.color = planned.color;
      piece.row_index = 1;
      project.boards->append(board);
      break;
    }
    case LayoutKind::true_shape: {
      t_true_shape_sheet* sheet = new t_true_shape_sheet();
      sheet->material = "pipe";
      sheet->index = 0;
      sheet->piece_capacity = 1;
      sheet->num_pieces = 1;
      sheet->reset_pieces();
      sheet->pieces[0].index = 1;
      sheet->quantity = 3;
      project.true_shape_sheets->append(sheet);
      break;
    }
  }
}

TEST(ApplySolutionUseIt, PiecesAreTakenOnlyOffPartsInUse) {
  for (const NotInUseCase& c : kNotInUse) {
    SCOPED_TRACE(c.name);
    t_project project;
    // The first row is set up so that demand_text reports it " off". The second is 500 x 3, in
    // use.
    set_parts(project,
              {{"500", c.quantity_not_in_use, "pipe", "a", 90, 90, 0}, {"500", 3, "pipe", "a"}});
    set_stock(project, {{"3000", 10, "pipe"}});
    add_layout(project, c.kind);
    // Copies of both lists as they stood before Accept, compared field by field after undo.
    const t_parts found(*project.parts);
    const t_stock stock_found(*project.stock);

    if (c.kind == LayoutKind::board_pair)
      project.apply_board_layouts();
    else
      project.apply_layouts();
    // All three pieces come off row 1, which drops to 0 and leaves. Row 0 keeps its quantity even
    // when it holds fewer than were cut.
    EXPECT_EQ(demand_text(*project.parts), c.accepted);
    // One bar with three pieces uses one stock bar (10 becomes 9); three copies use three (10
    // becomes 7).
    EXPECT_EQ(stock_text(*project.stock), c.stock);

    // Undo gives back the very lists Accept found: every field, "Use it" too, in order.
    if (c.kind == LayoutKind::board_pair)
      project.undo_apply_board_layouts();
    else
      project.undo_apply_layouts();
    ASSERT_EQ(project.parts->count, found.count);
    for (int i = 0; i < found.count; ++i) {
      SCOPED_TRACE(i);
      const t_part& part = project.parts->items[i];
      EXPECT_TRUE(part.equals(found.items[i]));
      EXPECT_EQ(part.use_it, found.items[i].use_it);
      EXPECT_EQ(part.quantity, found.items[i].quantity);
      EXPECT_EQ(part.row_index, found.items[i].row_index);
      EXPECT_EQ(part.id, found.items[i].id);
    }
    ASSERT_EQ(project.stock->count, stock_found.count);
    EXPECT_TRUE(project.stock->items[0].equals(stock_found.items[0]));
    EXPECT_EQ(project.stock->items[0].quantity, 10);
  }
}
}  // namespace
