// The sample free-shape project from Start to Accept: every unit placed, the sheets
// geometrically sound, the summaries in step with the sheets, and Accept taken back
// exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runs/project.h"
#include "tests/runs/nesting_geometry.h"
#include "tests/runs/project_test_values.h"
#include "tests/support/placement_check.h"

namespace {
using namespace nesting_geometry;

// The sheets in list order. The pointers stay owned by the project's list.
std::vector<const t_true_shape_sheet*> sheets_of(const t_project& project) {
  std::vector<const t_true_shape_sheet*> sheets;
  for (t_list_node* n = project.true_shape_sheets->head; n; n = n->next)
    sheets.push_back(static_cast<const t_true_shape_sheet*>(n->item));
  return sheets;
}

// A record's contour in the form of the independent layout check.
t_check_contour check_contour_of(const t_simple_shape& shape) {
  // A polygon gives each vertex with its arc flag, centre and direction. A circle gives centre and
  // radius. A shape with neither yields an empty contour.
  t_check_contour contour;
  if (shape.polygon) {
    const t_polygon& p = *shape.polygon;
    for (int i = 0; i < p.count; ++i) {
      t_check_vertex v;
      v.x = p.vertices[i].x;
      v.y = p.vertices[i].y;
      v.is_arc = p.arcs[i].is_arc != 0;
      v.cx = p.arcs[i].center.x;
      v.cy = p.arcs[i].center.y;
      v.direction = p.arcs[i].direction;
      contour.vertices.push_back(v);
    }
  } else if (shape.circle) {
    contour.is_circle = true;
    contour.cx = shape.circle->center.x;
    contour.cy = shape.circle->center.y;
    contour.r = shape.circle->radius;
  }
  return contour;
}

// Works for sheets and pieces alike, since both have main_shape, num_holes and holes. Every hole
// gets the same fillable flag.
template <typename t_record>
t_check_region check_region_of(const t_record& record, bool holes_fillable) {
  t_check_region region;
  region.outline = check_contour_of(record.main_shape);
  for (int h = 0; h < record.num_holes; ++h) {
    region.holes.push_back(check_contour_of(record.holes[h].shape));
    region.hole_fillable.push_back(holes_fillable);
  }
  return region;
}

// What the lists hold, item by item, for comparing them before Accept and after Undo.
std::string lists_text(const t_project& project) {
  // One line per part and stock item, holding quantity, colour or label, row index and whether a
  // shape is set. Comparing two of these strings catches any change to the lists.
  std::string text;
  for (int i = 0; i < project.parts->count; ++i) {
    const t_part& part = project.parts->items[i];
    text += "part " + std::to_string(part.quantity) + " " + std::to_string(part.color) + " " +
            std::to_string(part.row_index) + (part.has_shape() ? " shape" : "") + ";";
  }
  for (int i = 0; i < project.stock->count; ++i) {
    const t_stock_item& item = project.stock->items[i];
    text += "stock " + std::to_string(item.quantity) + " " + std::string(item.label.c_str()) +
            (item.has_shape() ? " shape" : "") + ";";
  }
  return text;
}

struct SampleCase {
  uint8_t allow_part_in_part;
  int rows_left_out;  // the first stock rows switched off
  bool plentiful;     // the stock left takes every unit
};

// The outline with a cut corner takes everything when it may; without it the plates with
// their round hole do, and the round sheets alone cannot.
class SampleTrueShapeRun : public ::testing::TestWithParam<SampleCase> {
 protected:
  // Runs the whole optimize, not only the true-shape pass, after switching off the first
  // rows_left_out stock rows. Every TEST_P below inspects this one run through project and status.
  void SetUp() override {
    project.load_sample_true_shape_project();
    project.technical_parameters->true_shape.allow_part_in_part = GetParam().allow_part_in_part;
    for (int i = 0; i < GetParam().rows_left_out; ++i) project.stock->items[i].use_it = 0;
    status = project.optimize(no_progress);
  }

  // Pieces per part row, over the sheets' quantities.
  std::vector<int> cut_per_part() const {
    // A piece counts once per unit of its sheet's quantity. Indices outside the parts list are
    // skipped.
    std::vector<int> cut(project.parts->count, 0);
    for (const t_true_shape_sheet* sheet : sheets_of(project))
      for (int j = 0; j < sheet->num_pieces; ++j)
        if (sheet->pieces[j].index >= 0 && sheet->pieces[j].index < project.parts->count)
          cut[sheet->pieces[j].index] += sheet->quantity;
    return cut;
  }

  t_project project;
  t_run_status status;
};

TEST_P(SampleTrueShapeRun, SheetsAreSoundAndAgreeWithTheCount) {
  const SampleCase& c = GetParam();
  // 155 is the full demand of the sample, as the plentiful cases show every part row cut to its
  // quantity.
  if (c.plentiful) {
    EXPECT_EQ(status.code, k_run_ok);
    EXPECT_EQ(project.true_shape_placed_count, 155);
  }
  EXPECT_EQ(status.code, project.true_shape_placed_count == 155 ? k_run_ok : k_run_not_all_placed);
  // The sample holds only free-shape work, so the other passes leave no bars or boards.
  EXPECT_EQ(project.bars->count, 0);
  EXPECT_EQ(project.boards->count, 0);

  const std::vector<const t_true_shape_sheet*> sheets = sheets_of(project);
  ASSERT_FALSE(sheets.empty());
  int placed = 0;
  std::vector<int> used_per_row(project.stock->count, 0);
  int in_holes = 0;
  for (const t_true_shape_sheet* sheet : sheets) {
    SCOPED_TRACE("sheet of row " + std::to_string(sheet->index));
    placed += sheet->quantity * sheet->num_pieces;
    // The row is checked before it indexes used_per_row.
    ASSERT_GE(sheet->index, 0);
    ASSERT_LT(sheet->index, project.stock->count);
    used_per_row[sheet->index] += sheet->quantity;
    EXPECT_GE(sheet->index, c.rows_left_out) << "a row switched off";
    EXPECT_STREQ(sheet->material.c_str(), "metal");
    EXPECT_GT(sheet->area_covered, 0);
    EXPECT_LE(sheet->area_covered, 1);

    const t_region outline = region_of(*sheet);
    std::vector<t_region> pieces;
    for (int j = 0; j < sheet->num_pieces; ++j) {
      const t_true_shape_piece& piece = sheet->pieces[j];
      ASSERT_GE(piece.index, 0);
      ASSERT_LT(piece.index, project.parts->count);
      const t_part& part = project.parts->items[piece.index];
      // Each piece must copy colour, label and hole count from its own part row.
      EXPECT_EQ(piece.color, part.color);
      EXPECT_STREQ(piece.label.c_str(), part.label.c_str());
      EXPECT_EQ(piece.num_holes, part.shape_reference.shape->hole_count());
      pieces.push_back(region_of(piece));
      EXPECT_TRUE(inside_sheet(pieces.back(), outline)) << "piece " << j;
    }
    // The independent layout check of the engine's tests agrees.
    std::vector<t_check_region> checked;
    // Piece holes are fillable only when part-in-part was allowed. The sheet's own holes never
    // are.
    for (int j = 0; j < sheet->num_pieces; ++j)
      checked.push_back(check_region_of(sheet->pieces[j], c.allow_part_in_part != 0));
    t_check_options options;
    // Placements are exact to a few hundred-millionths of the sheet's size, as the
    // engine's own property test allows.
    options.tolerance = 16 * std::fmax(sheet->main_shape.box.L, sheet->main_shape.box.W) / 1e8;
    for (const std::string& fault : check_layout(check_region_of(*sheet, false), checked, options))
      ADD_FAILURE() << fault;

    // Each piece's count of the pieces that hold it in a hole matches the geometry.
    for (size_t inner = 0; inner < pieces.size(); ++inner) {
      int holders = 0;
      for (size_t outer = 0; outer < pieces.size(); ++outer)
        if (outer != inner && in_a_hole_of(pieces[inner], pieces[outer])) ++holders;
      EXPECT_EQ(sheet->pieces[inner].inside_other_part, holders) << "piece " << inner;
    }

    // Each pair is checked once for overlap. A piece inside a hole of the other adds the sheet's
    // quantity to in_holes.
    for (size_t a = 0; a < pieces.size(); ++a) {
      for (size_t b = a + 1; b < pieces.size(); ++b) {
        EXPECT_FALSE(overlap(pieces[a], pieces[b])) << "pieces " << a << " and " << b;
        for (size_t inner : {a, b}) {
          const size_t outer = inner == a ? b : a;
          if (!in_a_hole_of(pieces[inner], pieces[outer])) continue;
          in_holes += sheet->quantity;
        }
      }
    }
  }
  EXPECT_EQ(placed, project.true_shape_placed_count);
  // The bracket's hole takes the small circles only when parts may go into holes.
  if (c.plentiful && c.allow_part_in_part) {
    EXPECT_GT(in_holes, 0);
  } else if (!c.allow_part_in_part) {
    EXPECT_EQ(in_holes, 0);
  }

  // No row gives more sheets than its quantity, and no part row is cut more than it asks. When
  // stock is plentiful, every part row is cut exactly.
  for (int i = 0; i < project.stock->count; ++i)
    EXPECT_LE(used_per_row[i], project.stock->items[i].quantity) << "stock row " << i;
  const std::vector<int> cut = cut_per_part();
  for (int i = 0; i < project.parts->count; ++i) {
    if (c.plentiful) {
      EXPECT_EQ(cut[i], project.parts->items[i].quantity) << "part row " << i;
    } else {
      EXPECT_LE(cut[i], project.parts->items[i].quantity) << "part row " << i;
    }
  }
}

TEST_P(SampleTrueShapeRun, SummariesFollowTheSheets) {
  // One entry per part row (the sample's parts differ in colour) with every piece cut.
  const std::vector<int> cut = cut_per_part();
  // Entries are matched to a part row by colour. Each row with cut pieces must have exactly one
  // entry, and that entry's quantity must equal the sheets' count.
  for (int i = 0; i < project.parts->count; ++i) {
    const t_part& part = project.parts->items[i];
    int summed = 0, entries = 0;
    for (int k = 0; k < project.true_shape_cut_parts.count; ++k) {
      if (project.true_shape_cut_parts.items[k].color != part.color) continue;
      summed += project.true_shape_cut_parts.items[k].quantity;
      ++entries;
    }
    EXPECT_EQ(summed, cut[i]) << "part row " << i;
    EXPECT_EQ(entries, cut[i] > 0 ? 1 : 0) << "part row " << i;
  }
  // The units of used stock add up to the sheets' quantities.
  int used = 0;
  for (int i = 0; i < project.true_shape_used_stock.count; ++i)
    used += project.true_shape_used_stock.items[i].quantity;
  int sheets = 0;
  for (const t_true_shape_sheet* sheet : sheets_of(project)) sheets += sheet->quantity;
  EXPECT_EQ(used, sheets);
  ASSERT_EQ(project.true_shape_material_statistics.count, 1);
  const t_material_statistics* totals =
      t_material_statistics_list::item(project.true_shape_material_statistics.head);
  EXPECT_STREQ(totals->material.c_str(), "metal");
  EXPECT_EQ(totals->num_pieces, project.true_shape_placed_count);
  // Used stock exceeds the area the pieces cover.
  EXPECT_GT(totals->stock_used.to_double(), totals->utilized.to_double());
}

TEST_P(SampleTrueShapeRun, AcceptAndUndoRestoreTheLists) {
  // Copies of both lists are taken before apply_layouts, so Undo can be checked item by item.
  const std::string before = lists_text(project);
  const t_parts parts_before(*project.parts);
  const t_stock stock_before(*project.stock);
  project.apply_layouts();
  if (GetParam().plentiful) {
    EXPECT_EQ(project.parts->count, 0) << "every part was cut";
  }
  // Each sheet used is taken off its own row.
  std::vector<int> used(stock_before.count, 0);
  // Each sheet takes its quantity off its own row. The stock left over is the old total less what
  // the sheets used.
  for (const t_true_shape_sheet* sheet : sheets_of(project)) used[sheet->index] += sheet->quantity;
  int left = 0;
  for (int i = 0; i < stock_before.count; ++i) left += stock_before.items[i].quantity - used[i];
  int held = 0;
  for (int i = 0; i < project.stock->count; ++i) held += project.stock->items[i].quantity;
  EXPECT_EQ(held, left);

  // Undo must restore the text form and every item, including each part's shape_reference.
  project.undo_apply_layouts();
  EXPECT_EQ(lists_text(project), before);
  ASSERT_EQ(project.parts->count, parts_before.count);
  for (int i = 0; i < parts_before.count; ++i) {
    EXPECT_TRUE(project.parts->items[i].equals(parts_before.items[i])) << "part " << i;
    EXPECT_TRUE(project.parts->items[i].shape_reference == parts_before.items[i].shape_reference);
  }
  ASSERT_EQ(project.stock->count, stock_before.count);
  for (int i = 0; i < stock_before.count; ++i)
    EXPECT_TRUE(project.stock->items[i].equals(stock_before.items[i])) << "stock " << i;
}

// The checks above would see the faults they look for.
TEST(NestingGeometryChecks, SeeOverlapsStrayPiecesAndHoles) {
  t_true_shape_sheet sheet;
  // A 100 by 100 plate with a round hole of radius 10 about (50,50).
  sheet.main_shape = t_simple_shape(new t_polygon(t_vertex(0, 0, 0), t_vertex(100, 0, 0),
                                                  t_vertex(100, 100, 0), t_vertex(0, 100, 0)));
  sheet.main_shape.update_bounding_box();
  sheet.holes = new t_hole[1];
  sheet.num_holes = 1;
  sheet.holes[0].shape = t_simple_shape(new t_circle(50, 50, 10));
  sheet.holes[0].shape.update_bounding_box();
  // Builds the region of a square piece with corner (x,y) and the given side.
  auto square = [](double x, double y, double size) {
    t_true_shape_piece piece;
    piece.main_shape =
        t_simple_shape(new t_polygon(t_vertex(x, y, 0), t_vertex(x + size, y, 0),
                                     t_vertex(x + size, y + size, 0), t_vertex(x, y + size, 0)));
    piece.main_shape.update_bounding_box();
    return region_of(piece);
  };
  const t_region plate = region_of(sheet);
  EXPECT_TRUE(inside_sheet(square(0, 0, 10), plate));
  EXPECT_FALSE(inside_sheet(square(95, 0, 10), plate));
  // This square spans 45 to 48 each way. Its farthest corner from (50,50) is √50 ≈ 7.07 away,
  // which is within the radius of 10.
  EXPECT_FALSE(inside_sheet(square(45, 45, 3), plate)) << "in the sheet's hole";
  EXPECT_FALSE(inside_sheet(square(30, 30, 40), plate)) << "over the sheet's hole";
  // Touching along x = 10 does not count as overlap. Sharing any area does, including one square
  // wholly inside the other.
  EXPECT_FALSE(overlap(square(0, 0, 10), square(10, 0, 10))) << "touching";
  EXPECT_TRUE(overlap(square(0, 0, 10), square(9, 9, 10)));
  EXPECT_TRUE(overlap(square(0, 0, 10), square(2, 2, 3))) << "one inside the other";
  // A sheet with a hole is a piece with a hole here.
  EXPECT_FALSE(overlap(plate, square(45, 45, 3)));
  EXPECT_TRUE(in_a_hole_of(square(45, 45, 3), plate));
  EXPECT_FALSE(in_a_hole_of(square(0, 0, 3), plate));
}

// Part-in-part on and off, with no stock row or the first row switched off. All four of those are
// plentiful. Switching off two rows with part-in-part on is not.
INSTANTIATE_TEST_SUITE_P(Stock, SampleTrueShapeRun,
                         ::testing::Values(SampleCase{1, 0, true}, SampleCase{0, 0, true},
                                           SampleCase{1, 1, true}, SampleCase{0, 1, true},
                                           SampleCase{1, 2, false}));

}  // namespace
