// The true-shape results: layouts turned into sheets and merged, the contours completed,
// rows that the lists do not hold, the summaries and the preview's sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runs/project.h"
#include "tests/runs/nesting_test_items.h"
#include "tests/runs/project_test_values.h"

namespace {

// Runs only the true-shape pass with stopped cleared, and afterwards leaves stopped at 1 as a
// finished run would.
t_run_status run_pass(t_project& project) {
  project.stopped = 0;
  const t_run_status status = project.optimize_true_shape(no_progress);
  project.stopped = 1;
  return status;
}

// Walks i nodes from the head of the sheet list, so i counts from 0.
const t_true_shape_sheet& sheet_at(const t_project& project, int i) {
  t_list_node* node = project.true_shape_sheets->head;
  while (i-- > 0 && node) node = node->next;
  EXPECT_NE(node, nullptr);
  return *static_cast<const t_true_shape_sheet*>(node->item);
}

// 24 rectangles of 10 x 5, free by their 30 degree step, fill two 30 x 20 sheets alike.
void fill_two_sheets(t_project& project, bool one_row) {
  // Area check: 24 tiles of 50 fill 1200, which is two 30 by 20 sheets of 600, so 12 tiles per
  // sheet.
  set_parts(project, {{"10", 24, "metal", "tile", 90, 90, 1, "5"}});
  project.parts->items[0].rotation_step = 30;
  // A colour is set so the pieces can be checked for copying it.
  project.parts->items[0].color = 0x00ff00;
  // one_row gives one row of two units. Otherwise two rows of one unit each, labelled first and
  // second.
  if (one_row)
    set_stock(project, {{"30", 2, "metal", 0, 0, "plate", 1, "20"}});
  else
    set_stock(project, {{"30", 1, "metal", 0, 0, "first", 1, "20"},
                        {"30", 1, "metal", 0, 0, "second", 1, "20"}});
}

// Two layouts are found, and because both come from one row they merge into one sheet of quantity
// 2. The summaries multiply through: 2 sheets × 12 pieces = 24 cut units, and 2 units of used
// stock.
TEST(TrueShapeResults, IdenticalLayoutsOfOneRowAreCountedOnce) {
  t_project project;
  fill_two_sheets(project, true);
  EXPECT_EQ(run_pass(project).code, k_run_ok);
  EXPECT_EQ(project.true_shape_layout_count, 2);
  ASSERT_EQ(project.true_shape_sheets->count, 1);
  EXPECT_EQ(project.true_shape_sheets_merged, 1);
  const t_true_shape_sheet& sheet = sheet_at(project, 0);
  EXPECT_EQ(sheet.quantity, 2);
  EXPECT_EQ(sheet.num_pieces, 12);
  EXPECT_STREQ(sheet.label.c_str(), "plate");
  ASSERT_EQ(project.true_shape_used_stock.count, 1);
  EXPECT_EQ(project.true_shape_used_stock.items[0].quantity, 2);
  ASSERT_EQ(project.true_shape_cut_parts.count, 1);
  EXPECT_EQ(project.true_shape_cut_parts.items[0].quantity, 24);
  // Every piece takes label, colour and rotation step from part row 0.
  for (int j = 0; j < sheet.num_pieces; ++j) {
    EXPECT_EQ(sheet.pieces[j].index, 0);
    EXPECT_STREQ(sheet.pieces[j].label.c_str(), "tile");
    EXPECT_EQ(sheet.pieces[j].color, 0x00ff00);
    EXPECT_EQ(sheet.pieces[j].rotation_step, 30);
  }
}

// Two rows with the same outline are two stock items: each keeps its own record, so the
// used stock charges each row what it gave.
TEST(TrueShapeResults, EqualLayoutsOnTwoRowsStayApart) {
  // The layouts match, but each stays its own sheet of quantity 1 with its own stock row. Nothing
  // is merged.
  t_project project;
  fill_two_sheets(project, false);
  EXPECT_EQ(run_pass(project).code, k_run_ok);
  ASSERT_EQ(project.true_shape_sheets->count, 2);
  EXPECT_EQ(project.true_shape_sheets_merged, 0);
  EXPECT_EQ(sheet_at(project, 0).quantity, 1);
  EXPECT_EQ(sheet_at(project, 1).quantity, 1);
  EXPECT_NE(sheet_at(project, 0).index, sheet_at(project, 1).index);
  ASSERT_EQ(project.true_shape_used_stock.count, 2);
  EXPECT_EQ(project.true_shape_used_stock.items[0].quantity, 1);
  EXPECT_EQ(project.true_shape_used_stock.items[1].quantity, 1);
  ASSERT_EQ(project.true_shape_material_statistics.count, 1);
  const t_material_statistics* totals =
      t_material_statistics_list::item(project.true_shape_material_statistics.head);
  EXPECT_EQ(totals->num_pieces, 24);
  // Each sheet is 30 × 20 = 600, so two give 1200 used. The 24 tiles of 5 × 10 cover 1200 as well.
  EXPECT_NEAR(totals->stock_used.to_double(), 2 * 600.0, 1e-6);
  EXPECT_NEAR(totals->utilized.to_double(), 24 * 50.0, 1e-6);
  EXPECT_EQ(totals->cost, 0);
}

// The nesting receives no price, so a sheet costs 0 under either price rule.
TEST(TrueShapeResults, SheetsCostNothing) {
  // Both values of price_per_what, with a price set on the row after filling. The sheet's
  // solution_cost is 0 each time.
  for (int rule : {0, 1}) {
    t_project project;
    project.technical_parameters->price_per_what = rule;
    fill_two_sheets(project, true);
    project.stock->items[0].price = 25;
    EXPECT_EQ(run_pass(project).code, k_run_ok);
    ASSERT_EQ(project.true_shape_sheets->count, 1);
    EXPECT_EQ(sheet_at(project, 0).solution_cost, 0);
  }
}

TEST(TrueShapeResults, ContoursAreCompletedFromTheComponentsVertices) {
  t_project project;
  set_parts(project, {{"10", 1, "metal"}, {"10", 1, "steel"}});
  // Two 10 by 10 triangles, one per material, so each material has a nest with one sheet.
  shape_item(project.parts->items[0], polygon_contour({{0, 0}, {10, 0}, {10, 10}}));
  shape_item(project.parts->items[1], polygon_contour({{0, 0}, {10, 0}, {10, 10}}));
  set_stock(project,
            {{"20", 1, "metal", 0, 0, "", 1, "20"}, {"100", 1, "steel", 0, 0, "", 1, "100"}});
  // Clockwise, with a notch.
  shape_item(project.stock->items[0],
             polygon_contour({{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}}));
  // The edge from the last corner back to the first bulges out as a half circle.
  shape_item(project.stock->items[1],
             polygon_contour({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{3, 0, 50, 0}}),
             {polygon_contour({{40, 40}, {60, 40}, {60, 60}, {40, 60}})});
  EXPECT_EQ(run_pass(project).code, k_run_ok);

  bool seen_notched = false, seen_arc = false;
  for (t_list_node* n = project.true_shape_sheets->head; n; n = n->next) {
    const t_true_shape_sheet& sheet = *static_cast<const t_true_shape_sheet*>(n->item);
    ASSERT_NE(sheet.main_shape.polygon, nullptr);
    const t_polygon& outline = *sheet.main_shape.polygon;
    if (sheet.index == 0) {
      seen_notched = true;
      // A 20 by 20 square less its 10 by 10 notch gives 400 − 100 = 300. The box length stays 20.
      EXPECT_NEAR(outline.area, 300, 1e-6) << "a clockwise outline gets a positive area";
      EXPECT_NEAR(sheet.main_shape.box.L, 20, 1e-9);
    } else {
      seen_arc = true;
      ASSERT_EQ(outline.count, 4);
      // The arc sits on edge 3, from (0,100) back to vertex 0. It is a half circle of radius 50
      // about (0,50), running from 90 to 270 degrees, so it reaches x = -50 and adds π·2500/2 to
      // the square's 10000.
      const t_arc& last = outline.arcs[3];
      ASSERT_TRUE(last.is_arc);
      EXPECT_EQ(last.start_point.x, 0);
      EXPECT_EQ(last.start_point.y, 100);
      EXPECT_EQ(last.end_point.x, outline.vertices[0].x);
      EXPECT_EQ(last.end_point.y, outline.vertices[0].y);
      EXPECT_NEAR(last.radius, 50, 1e-9);
      EXPECT_NEAR(last.start_angle, 90, 1e-9);
      EXPECT_NEAR(last.end_angle, 270, 1e-9);
      EXPECT_NEAR(last.sweep_angle, 180, 1e-9);
      EXPECT_NEAR(outline.area, 10000 + M_PI * 2500 / 2, 1e-6);
      EXPECT_NEAR(sheet.main_shape.box.min.x, -50, 1e-9);
      ASSERT_EQ(sheet.num_holes, 1);
      EXPECT_EQ(sheet.holes[0].UserDefinedData, 0)
          << "the item's place among its material's sheets";
      // The 20 by 20 square hole keeps its size.
      EXPECT_NEAR(sheet.holes[0].shape.box.L, 20, 1e-9);
    }
  }
  EXPECT_TRUE(seen_notched);
  EXPECT_TRUE(seen_arc);
  // The totals take the outline's area as positive too.
  ASSERT_EQ(project.true_shape_material_statistics.count, 2);
  const t_material_statistics* metal =
      t_material_statistics_list::item(project.true_shape_material_statistics.head);
  EXPECT_STREQ(metal->material.c_str(), "metal");
  EXPECT_NEAR(metal->stock_used.to_double(), 300, 1e-6);
}

// The component hands back whatever user data it was given; data that names no row of
// the lists leaves the copied fields empty and the summaries unbuilt.
TEST(TrueShapeResults, UserDataOutsideTheListsFillsNothing) {
  // The pass is bypassed and the component is filled by hand: one 10 by 10 square part and one
  // sheet with the same corners scaled by 5. Their user data names rows the lists do not have.
  t_project project;
  set_parts(project, {{"10", 1, "metal", "real", 90, 90, 1, "10"}});
  project.parts->items[0].color = 0x112233;
  set_stock(project, {{"50", 1, "metal", 0, 0, "sheet", 1, "50"}});
  t_true_shape_component& c = *project.true_shape_engine;
  c.set_number_of_parts(1);
  // 77 is the part's user data, and no part row 77 exists.
  c.set_part(0, 0, 4, 0, 0, 77, 0, 0, 0, 90, 0, 0);
  const double xy[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int k = 0; k < 4; ++k) c.set_part_vertex(0, k, k, xy[k][0], xy[k][1]);
  c.set_number_of_sheets(1);
  // The sheet's user data, 2^40, is past every stock row and past 32 bits.
  c.set_sheet(0, 0, 4, 0, 0, int64_t(1) << 40, 0, 0, 0, 0);
  for (int k = 0; k < 4; ++k) c.set_sheet_vertex(0, k, k, 5 * xy[k][0], 5 * xy[k][1]);
  // stopped is cleared only around the component's own optimize call, with no callbacks.
  project.stopped = 0;
  c.optimize(nullptr, nullptr);
  project.stopped = 1;

  ASSERT_EQ(project.true_shape_sheets->count, 1);
  const t_true_shape_sheet& sheet = sheet_at(project, 0);
  // The out-of-range sheet data ends up as index -1. The piece keeps 77, but its label stays empty
  // and its colour is 0xffffff.
  EXPECT_EQ(sheet.index, -1);
  ASSERT_EQ(sheet.num_pieces, 1);
  EXPECT_EQ(sheet.pieces[0].index, 77);
  EXPECT_STREQ(sheet.pieces[0].label.c_str(), "");
  EXPECT_EQ(sheet.pieces[0].color, 0xffffff);
  // Collecting finds rows the lists do not hold, so none of the three summaries is built.
  project.collect_true_shape_results();
  EXPECT_EQ(project.true_shape_used_stock.count, 0);
  EXPECT_EQ(project.true_shape_cut_parts.count, 0);
  EXPECT_EQ(project.true_shape_material_statistics.count, 0);
}

// A hand-made sheet: quantity 3, a circle of radius 10 about the origin as outline, and one piece
// on the given part row. The circle is copied into the sheet and the temporary is deleted.
t_true_shape_sheet* sheet_with_rows(int stock_index, int part_index) {
  t_true_shape_sheet* sheet = new t_true_shape_sheet();
  sheet->quantity = 3;
  sheet->index = stock_index;
  sheet->material = "metal";
  t_simple_shape* outline = circle_contour(0, 0, 10);
  sheet->main_shape = *outline;
  delete outline;
  sheet->pieces = new t_true_shape_piece[1];
  sheet->num_pieces = 1;
  sheet->pieces[0].index = part_index;
  return sheet;
}

TEST(TrueShapeResults, CollectingStopsAtARowTheListsDoNotHold) {
  struct Case {
    const char* name;
    int stock_index;
    int part_index;
    bool built;
  };
  // Two stock rows would be needed for row 1, and three part rows for part row 2. The lists here
  // hold one stock row and two part rows.
  const Case cases[] = {{"both rows held", 0, 1, true},
                        {"stock row beyond the list", 1, 0, false},
                        {"negative stock row", -1, 0, false},
                        {"part row beyond the list", 0, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_project project;
    set_parts(project, {{"10", 5, "metal", "a"}, {"12", 9, "metal", "b"}});
    set_stock(project, {{"100", 4, "metal", 0, 0, "s", 1, "100"}});
    // A valid sheet goes first. In the failing cases even its summaries go unbuilt, so one bad row
    // stops the whole collection.
    project.true_shape_sheets->append(sheet_with_rows(0, 0));
    project.true_shape_sheets->append(sheet_with_rows(c.stock_index, c.part_index));
    project.collect_true_shape_results();
    if (!c.built) {
      EXPECT_EQ(project.true_shape_used_stock.count, 0);
      EXPECT_EQ(project.true_shape_cut_parts.count, 0);
      EXPECT_EQ(project.true_shape_material_statistics.count, 0);
      continue;
    }
    ASSERT_EQ(project.true_shape_used_stock.count, 1);
    // Both sheets use row 0 at quantity 3, giving 3 + 3 = 6. Part row 1, labelled b, gets the
    // second sheet's 3 pieces.
    EXPECT_EQ(project.true_shape_used_stock.items[0].quantity, 6);
    ASSERT_EQ(project.true_shape_cut_parts.count, 2);
    EXPECT_STREQ(project.true_shape_cut_parts.items[1].label.c_str(), "b");
    EXPECT_EQ(project.true_shape_cut_parts.items[1].quantity, 3);
    EXPECT_EQ(project.true_shape_material_statistics.count, 1);
  }
}

TEST(TrueShapeResults, PreviewShowsThePartAndItsCutterGrownOutline) {
  t_project project;
  // A cutter diameter of 1 gives the second preview piece a grown outline.
  project.technical_parameters->true_shape.cutter_diameter = 1;
  set_parts(project, {{"5", 1, "metal", "first"}, {"20", 1, "metal", "bracket"}});
  shape_item(project.parts->items[1], l_contour());
  project.parts->items[1].color = 0x123456;
  project.parts->items[1].customer = "Halden";
  set_stock(project, {{"100", 1, "metal", 0, 0, "", 1, "100"}});

  // Previewing the same row twice appends two sheets rather than replacing or merging.
  project.preview_true_shape(1);
  project.preview_true_shape(1);
  ASSERT_EQ(project.true_shape_sheets->count, 2) << "preview sheets are never merged";
  const t_true_shape_sheet& sheet = sheet_at(project, 0);
  EXPECT_EQ(sheet.quantity, 1);
  // A preview sheet has no outline of its own and a quantity of 1.
  EXPECT_EQ(sheet.main_shape.polygon, nullptr);
  EXPECT_EQ(sheet.main_shape.circle, nullptr);
  ASSERT_EQ(sheet.num_pieces, 2);
  // Both pieces are the previewed row: part index 1 with its label, customer and colour, and no
  // holes.
  for (int j = 0; j < 2; ++j) {
    SCOPED_TRACE(j);
    const t_true_shape_piece& piece = sheet.pieces[j];
    EXPECT_EQ(piece.index, 1);
    EXPECT_STREQ(piece.label.c_str(), "bracket");
    EXPECT_STREQ(piece.customer.c_str(), "Halden");
    EXPECT_EQ(piece.color, 0x123456);
    EXPECT_EQ(piece.num_holes, 0);
    ASSERT_NE(piece.main_shape.polygon, nullptr);
  }
  // The first piece is the L as given: six vertices, a corner at (20,10) and area 300.
  const t_polygon& given = *sheet.pieces[0].main_shape.polygon;
  ASSERT_EQ(given.count, 6);
  EXPECT_EQ(given.vertices[2].x, 20);
  EXPECT_EQ(given.vertices[2].y, 10);
  EXPECT_NEAR(given.area, 300, 1e-9);
  // The second piece is the cutter-grown outline. Its box exceeds 20.5 each way, and its area
  // exceeds 300.
  const t_bounding_box& grown = sheet.pieces[1].main_shape.box;
  EXPECT_GT(grown.L, 20.5);
  EXPECT_GT(grown.W, 20.5);
  EXPECT_GT(sheet.pieces[1].main_shape.polygon->area, 300);

  // A position outside the list, or no stock, previews nothing.
  project.preview_true_shape(2);
  project.preview_true_shape(-1);
  project.stock->clear();
  project.preview_true_shape(0);
  EXPECT_EQ(project.true_shape_sheets->count, 2);
}

}  // namespace
