// The result records: deep copies of pieces, layouts and solutions, a layout repeated on
// identical sheets while unplaced parts of its shapes remain, and the XML forms.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <vector>

#include "engines/true_shape/nesting_layout.h"
#include "engines/true_shape/nesting_part_list.h"
#include "engines/true_shape/nesting_solution.h"
#include "nesting_test_shapes.h"

namespace {

// Tests the nesting result records with hand-built data instead of a nesting run. Helpers build a
// 10 x 5 rectangle piece, a part list whose letters choose rectangle lengths, a heap layout of
// such pieces spaced 20 apart, and a solution whose sheet 0 already holds that layout. The
// replication test asks that layout to copy itself onto the remaining sheets, then checks the
// counts, the part-to-sheet tables and every copied piece. The other tests check that copies of
// pieces, layouts and solutions duplicate each owned pointer, that self-assignment leaves an
// object intact, and the names and number formats of the XML output.
t_nesting_piece polygon_piece(int32_t part, int32_t holes) {
  t_nesting_piece piece;
  piece.type = kNestingPolygon;
  piece.polygon = test_polygon(rectangle_points(0, 0, 10, 5));
  piece.num_holes = holes;
  // With no holes the array stays null rather than being a zero-length allocation.
  piece.holes = holes > 0 ? new t_hole[holes] : nullptr;
  // Hole h is centred at x = 2 + 3h with user data 70 + h, so the second of two holes reads 71,
  // which the copy test checks.
  for (int32_t h = 0; h < holes; h++) set_circle_hole(piece.holes[h], 2 + 3 * h, 2, 1, 1, 70 + h);
  piece.index = part;
  piece.UserDefinedData = 100 + part;
  piece.rotation_index = 1;
  piece.offset_x = 4.5;
  piece.offset_y = 6;
  return piece;
}

// Parts in input order; each letter one shape, each with one hole whose user data
// tells the part apart.
void describe_parts(t_nesting_part_list& parts, const char* shapes) {
  // The string length sets the part count, and the list is resized to it before any part is
  // described.
  const int32_t n = static_cast<int32_t>(std::string(shapes).size());
  parts.resize(n);
  for (int32_t i = 0; i < n; i++) {
    t_nesting_part& part = parts.parts[i];
    // 'A' gives a rectangle 10 long and each later letter adds 5, so 'B' is 15; equal letters are
    // the identical shapes a copied layout may swap in.
    const double size = 10 + 5 * (shapes[i] - 'A');
    describe_polygon_part(part, rectangle_points(0, 0, size, 5), 90, 1);
    // Hole user data 500 + i differs from the 70 that polygon_piece gives layout pieces, so a
    // copied piece whose hole reads 500 + k got that hole from part k.
    set_circle_hole(part.initial_holes[0], 2, 2, 1, 1, 500 + i);
    part.index = i;
    part.UserDefinedData = 100 + i;
  }
}

// Piece j shows part parts_placed[j] at x offset 20 j, and used_area counts 50 per piece, the area
// of a 10 x 5 rectangle.
t_nesting_layout* layout_of(const std::vector<int32_t>& parts_placed) {
  t_nesting_layout* layout = new t_nesting_layout();
  layout->piece_count = static_cast<int32_t>(parts_placed.size());
  layout->allocate_pieces();
  for (size_t j = 0; j < parts_placed.size(); j++) {
    layout->pieces[j] = polygon_piece(parts_placed[j], 1);
    layout->pieces[j].offset_x = 20.0 * j;
  }
  layout->used_area = 50.0 * parts_placed.size();
  return layout;
}

// The solution after the layout of the sheet at order position 0 took its parts.
void start_solution(t_nesting_solution& solution, const t_nesting_part_list& parts, int32_t sheets,
                    t_nesting_layout* layout) {
  // Both counts are set before reset_for_run, which the tests expect to fill part_sheet and
  // sheet_layout with sheet_count as the value for none.
  solution.part_count = parts.count;
  solution.sheet_count = sheets;
  solution.reset_for_run();
  layout->sheet_index = 0;
  // Marks each part of the layout as placed on sheet 0, the state the replication starts from.
  for (int32_t j = 0; j < layout->piece_count; j++) {
    solution.part_sheet[layout->pieces[j].index] = 0;
  }
  solution.sheet_layout[0] = 0;
  solution.used_area = layout->used_area;
  solution.placed_count = layout->piece_count;
  solution.append_layout(layout);
}

TEST(NestingResults, ALayoutIsRepeatedWhileItsPartsLast) {
  struct Case {
    const char* name;
    const char* shapes;
    std::vector<int32_t> first_layout;
    int32_t sheets;
    int32_t done;      // r
    int32_t layouts;   // afterwards
    int32_t unplaced;  // afterwards
  };
  // Case one: 17 parts minus the 5 on sheet 0 leave 12, enough for two more copies of 5, so 3
  // layouts and 2 parts left over. Case two: the layout holds one A and one B, the only other B
  // (part 5) allows one copy, and a third copy finds no B, so 4 parts stay unplaced. Case three: 6
  // parts make exactly 3 layouts of 2.
  const Case cases[] = {
      {"5 of one shape, 12 left on 4 sheets", "AAAAAAAAAAAAAAAAA", {0, 1, 2, 3, 4}, 4, 3, 3, 2},
      {"two shapes, the second runs out", "ABAAABAA", {0, 1}, 4, 2, 2, 4},
      {"parts enough for every sheet", "AAAAAA", {0, 1}, 3, 3, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_nesting_part_list parts;
    describe_parts(parts, c.shapes);
    t_nesting_solution solution;
    t_nesting_layout* layout = layout_of(c.first_layout);
    start_solution(solution, parts, c.sheets, layout);
    std::vector<int32_t> order;
    // Sheets are taken up in plain index order.
    for (int32_t s = 0; s < c.sheets; s++) order.push_back(s);
    t_true_shape_technical_parameters parameters;

    // The 0 is the order position of the sheet the layout already occupies, as start_solution set
    // it; in every case done equals the final layout count.
    const int32_t done = layout->replicate_on_identical_sheets(parts, solution, c.sheets, 0,
                                                               parameters, order.data());
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(solution.layouts.count, c.layouts);
    EXPECT_EQ(solution.placed_count, c.layouts * layout->piece_count);
    EXPECT_DOUBLE_EQ(solution.used_area, c.layouts * layout->used_area);
    int32_t unplaced = 0;
    // An unplaced part keeps sheet_count as its sheet.
    for (int32_t k = 0; k < parts.count; k++) unplaced += solution.part_sheet[k] == c.sheets;
    EXPECT_EQ(unplaced, c.unplaced) << "an unfinished copy gives its parts back";

    for (int32_t i = 1; i < solution.layouts.count; i++) {
      SCOPED_TRACE(i);
      const t_nesting_layout& copy = *solution.layout_at(i);
      EXPECT_EQ(copy.sheet_index, i);
      EXPECT_EQ(solution.sheet_layout[i], i);
      for (int32_t j = 0; j < copy.piece_count; j++) {
        const t_nesting_piece& piece = copy.pieces[j];
        const int32_t k = piece.index;
        // A copy must use new parts of the same letter, and its user data must be that part's own
        // (100 + k, hole 500 + k) rather than the source piece's hole value 70.
        EXPECT_NE(k, layout->pieces[j].index) << "a new part";
        EXPECT_EQ(c.shapes[k], c.shapes[layout->pieces[j].index]) << "of the same shape";
        EXPECT_EQ(solution.part_sheet[k], i);
        EXPECT_EQ(piece.UserDefinedData, 100 + k);
        EXPECT_EQ(piece.holes[0].UserDefinedData, 500 + k);
        // Compared exactly: a copy reuses the source piece's position and rotation unchanged.
        EXPECT_EQ(piece.offset_x, layout->pieces[j].offset_x) << "at the same place";
        EXPECT_EQ(piece.rotation_index, layout->pieces[j].rotation_index);
      }
    }
    // Sheets past the last copy keep sheet_count as their layout.
    for (int32_t s = solution.layouts.count; s < c.sheets; s++) {
      EXPECT_EQ(solution.sheet_layout[s], c.sheets) << "sheet " << s << " got no layout";
    }
  }
}

TEST(NestingResults, CopiesAreDeepAndSelfAssignmentIsHarmless) {
  t_nesting_piece piece = polygon_piece(3, 2);
  piece.second_circle = new t_circle(1, 1, 1);
  t_nesting_piece copy(piece);
  EXPECT_NE(copy.polygon, piece.polygon);
  EXPECT_NE(copy.holes, piece.holes);
  EXPECT_EQ(copy.holes[1].UserDefinedData, 71);
  EXPECT_NE(copy.second_circle, piece.second_circle);
  // Assigning through a const reference to the same object is self-assignment; the shapes must
  // still be readable afterwards.
  const t_nesting_piece& same_piece = copy;
  copy = same_piece;
  EXPECT_EQ(copy.polygon->vertices[2].x, 10);
  t_nesting_piece circle_piece;
  circle_piece.type = kNestingCircle;
  circle_piece.circle = new t_circle(5, 5, 5);
  // Assigning a circle piece over a polygon piece with two holes must drop the polygon and the
  // holes, not only add the circle.
  copy = circle_piece;
  EXPECT_EQ(copy.polygon, nullptr) << "the old shapes are gone";
  EXPECT_EQ(copy.num_holes, 0);
  EXPECT_EQ(copy.circle->radius, 5);

  t_nesting_layout* layout = layout_of({0, 1, 2});
  layout->sheet_index = 4;
  t_nesting_layout layout_copy;
  layout_copy = *layout;
  const t_nesting_layout& same_layout = layout_copy;
  layout_copy = same_layout;
  EXPECT_EQ(layout_copy.piece_count, 3);
  EXPECT_EQ(layout_copy.sheet_index, 4);
  EXPECT_NE(layout_copy.pieces, layout->pieces);
  // Piece 2 sits at 20 * 2 = 40.
  EXPECT_EQ(layout_copy.pieces[2].offset_x, 40);

  t_nesting_solution solution;
  solution.part_count = 3;
  solution.sheet_count = 2;
  solution.reset_for_run();
  // Only part 1 is marked on sheet 0; part 2 keeps the reset value 2, the sheet count, and the
  // copy must carry that over along with sheet_layout[1].
  solution.part_sheet[1] = 0;
  solution.append_layout(layout);
  solution.placed_count = 3;
  solution.used_area = 150;
  t_nesting_solution solution_copy(solution);
  const t_nesting_solution& same_solution = solution_copy;
  solution_copy = same_solution;
  ASSERT_EQ(solution_copy.layouts.count, 1);
  EXPECT_NE(solution_copy.layout_at(0), solution.layout_at(0));
  EXPECT_EQ(solution_copy.layout_at(0)->pieces[1].index, 1);
  EXPECT_EQ(solution_copy.part_sheet[1], 0);
  EXPECT_EQ(solution_copy.part_sheet[2], 2);
  EXPECT_EQ(solution_copy.sheet_layout[1], 2);
  EXPECT_EQ(solution_copy.used_area, 150);

  // clear must leave the solution empty, with no layouts, no part table and a zero part count.
  solution.clear();
  EXPECT_EQ(solution.layouts.count, 0);
  EXPECT_EQ(solution.part_sheet, nullptr);
  EXPECT_EQ(solution.part_count, 0);
}

TEST(NestingResults, WritesLayoutsAndPieces) {
  pugi::xml_document document;
  t_nesting_solution empty;
  // An empty solution must leave this node without children.
  pugi::xml_node nothing = document.append_child("true_shape");
  empty.write_xml(nothing);
  EXPECT_FALSE(nothing.first_child()) << "a solution without layouts writes nothing";

  t_nesting_solution solution;
  t_nesting_layout* layout = new t_nesting_layout();
  layout->piece_count = 2;
  layout->allocate_pieces();
  layout->pieces[0] = polygon_piece(7, 0);
  // pieces[1] is filled in field by field on the default piece that allocate_pieces left there.
  layout->pieces[1].type = kNestingCircle;
  layout->pieces[1].circle = new t_circle(3, 4, 2);
  layout->pieces[1].index = 2;
  solution.append_layout(layout);
  pugi::xml_node results = document.append_child("true_shape");
  solution.write_xml(results);

  pugi::xml_node pieces = results.child("sheet_true_shape").child("pieces");
  pugi::xml_node first = pieces.child("piece");
  pugi::xml_node second = first.next_sibling("piece");
  EXPECT_EQ(first.child("main_shape").child("polygon").child("num_vertices").text().as_int(), 4);
  // Doubles are written with six decimals, and integers and flags as plain numbers.
  EXPECT_STREQ(first.child_value("offset_x"), "4.500000");
  EXPECT_STREQ(first.child_value("offset_y"), "6.000000");
  EXPECT_STREQ(first.child_value("rotation_index"), "1");
  EXPECT_STREQ(first.child_value("mirrored"), "0");
  EXPECT_STREQ(first.child_value("index"), "7");
  EXPECT_STREQ(first.child("holes").child_value("count"), "0") << "written also when 0";
  EXPECT_TRUE(second.child("main_shape").child("circle"));
  // A circle piece writes only its circle under main_shape.
  EXPECT_FALSE(second.child("main_shape").child("polygon"));
  EXPECT_STREQ(second.child("main_shape").child("circle").child_value("radius"), "2.000000");
}

}  // namespace
