// Sheet layout records: copies, the output cuts relative to the preceding parallel cut,
// and the debug printers.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "engines/rectangular/sheet_layout.h"
#include "tests/support/printed_text.h"

namespace {

// One cut of a test case, given only by its axis, its position across that axis and its stage
// level; make_cut fills in the rest.
struct t_cut_row {
  char axis;  // 'x' vertical at that x, 'y' horizontal at that y
  int32_t position;
  int32_t level;
};

// Every cut built here spans the whole test extent (y 0 to 1000 for a vertical cut, x 0 to 2000
// for a horizontal one) with a kerf of 4, so the cases differ only in axis, position and level.
t_rect_cut make_cut(const t_cut_row& row) {
  t_rect_cut cut;
  if (row.axis == 'x') {
    cut.x1 = cut.x2 = row.position;
    cut.y1 = 0;
    cut.y2 = 1000;
  } else {
    cut.y1 = cut.y2 = row.position;
    cut.x1 = 0;
    cut.x2 = 2000;
  }
  cut.thickness = 4;
  cut.level = row.level;
  return cut;
}

// Frees the layout's current cuts with delete[] before replacing them, so the layout's cuts must
// hold either null or an array from new[]. An empty row list leaves num_cuts 0 and cuts null.
void set_cuts(t_sheet_layout& layout, const std::vector<t_cut_row>& rows) {
  delete[] layout.cuts;
  layout.num_cuts = static_cast<int32_t>(rows.size());
  layout.cuts = rows.empty() ? nullptr : new t_rect_cut[rows.size()];
  for (size_t i = 0; i < rows.size(); i++) layout.cuts[i] = make_cut(rows[i]);
}

// Takes the orientation from the absolute cut k and reads the output cut's position across it: y1
// for a horizontal cut, x1 for a vertical one.
int32_t output_position(const t_sheet_layout& layout, int32_t k) {
  const t_rect_cut& cut = layout.output_cuts[k];
  return layout.cuts[k].is_horizontal() ? cut.y1 : cut.x1;
}

// Runs a printer against a FILE through printed_text and returns everything it wrote as one
// string.
std::string printed(void (*print)(const t_sheet_layout&, FILE*), const t_sheet_layout& layout) {
  return printed_text([print, &layout](FILE* file) { print(layout, file); });
}

// Wraps print_sheet_layout in a plain function with the exact signature that printed takes.
void print_plain(const t_sheet_layout& layout, FILE* file) { print_sheet_layout(layout, file); }

}  // namespace

// The case table fixes the expected output positions. For example, first-stage cuts at 100, 200
// and 300 each come out as 100, while a cut repeating an earlier position of 300 comes out as 300,
// not 0.
TEST(SheetLayout, OutputCutsCountFromThePrecedingParallelCut) {
  struct Case {
    const char* name;
    std::vector<t_cut_row> cuts;
    std::vector<int32_t> outputs;
  };
  const Case cases[] = {
      {"three first-stage cuts", {{'x', 100, 0}, {'x', 200, 0}, {'x', 300, 0}}, {100, 100, 100}},
      {"stage chains",
       {{'x', 500, 0}, {'y', 100, 1}, {'x', 150, 2}, {'y', 200, 1}, {'x', 1000, 0}, {'x', 700, 2}},
       {500, 100, 150, 100, 500, 200}},
      {"same position as an earlier parallel cut", {{'x', 300, 0}, {'x', 300, 0}}, {300, 300}},
      {"a lower stage ends the chain",
       {{'y', 100, 1}, {'x', 50, 0}, {'y', 300, 1}},
       {100, 50, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_sheet_layout layout;
    set_cuts(layout, c.cuts);
    layout.build_output_cuts();
    // Asserted rather than expected, so the loop below never indexes past the output cuts.
    ASSERT_EQ(layout.num_output_cuts, static_cast<int32_t>(c.outputs.size()));
    for (size_t k = 0; k < c.outputs.size(); k++) {
      SCOPED_TRACE(k);
      EXPECT_EQ(output_position(layout, static_cast<int32_t>(k)), c.outputs[k]);
      // Both ends move alike, and the extent across the cut stays absolute.
      const t_rect_cut& out = layout.output_cuts[k];
      // The absolute cut k serves as the reference for the parts of output cut k that must not
      // move.
      const t_rect_cut& cut = layout.cuts[k];
      if (cut.is_horizontal()) {
        EXPECT_EQ(out.y2, out.y1);
        EXPECT_EQ(out.x1, cut.x1);
        EXPECT_EQ(out.x2, cut.x2);
      } else {
        EXPECT_EQ(out.x2, out.x1);
        EXPECT_EQ(out.y2, cut.y2);
      }
      EXPECT_EQ(out.level, cut.level);
      EXPECT_EQ(out.thickness, cut.thickness);
    }
    // The cuts themselves keep their absolute positions.
    for (size_t k = 0; k < c.cuts.size(); k++) EXPECT_EQ(layout.cuts[k], make_cut(c.cuts[k]));
  }
}

// Rebuilding with no cuts leaves the output cuts of the earlier build in place: the second one
// still reads 250 - 100 = 150.
TEST(SheetLayout, NoCutsKeepsTheEarlierOutputCuts) {
  t_sheet_layout layout;
  set_cuts(layout, {{'x', 100, 0}, {'x', 250, 0}});
  layout.build_output_cuts();
  set_cuts(layout, {});
  layout.build_output_cuts();
  ASSERT_EQ(layout.num_output_cuts, 2);
  EXPECT_EQ(layout.output_cuts[1].x1, 150);
}

// assign must copy contents, not pointers. The cuts arrays differ, equality holds, and changing a
// waste in the copy alone breaks equality, which shows the wastes are separate storage that ==
// compares.
TEST(SheetLayout, AssignCopiesEveryArrayAndStatistic) {
  t_sheet_layout source;
  source.L = 2000;
  source.W = 1000;
  source.num_parts = 3;
  set_cuts(source, {{'x', 100, 0}, {'y', 40, 1}});
  source.build_output_cuts();
  source.num_pieces = 1;
  source.pieces = new t_rect_piece[1];
  source.pieces[0].x2 = 100;
  source.pieces[0].user_id = 77;
  source.num_wastes = 1;
  source.wastes = new t_rect_waste[1];
  source.wastes[0].x1 = 104;
  source.last_x = 100;
  source.covered_area_by_parts_full = 5000;
  source.cut_length = 3000;
  source.index_repository = 2;

  t_sheet_layout copy;
  copy.assign(source);
  EXPECT_TRUE(copy == source);
  EXPECT_NE(copy.cuts, source.cuts);
  EXPECT_EQ(copy.num_parts, 3);
  EXPECT_EQ(copy.pieces[0].user_id, 77);
  ASSERT_EQ(copy.num_output_cuts, 2);
  EXPECT_EQ(copy.output_cuts[1].y1, 40);
  EXPECT_EQ(copy.last_x, 100);
  EXPECT_EQ(copy.covered_area_by_parts_full, 5000);
  EXPECT_EQ(copy.cut_length, 3000);
  EXPECT_EQ(copy.index_repository, 2);
  copy.wastes[0].x1 = 5;
  EXPECT_FALSE(copy == source);

  // Assigning a layout to itself must leave its cuts intact.
  copy.assign(copy);
  EXPECT_EQ(copy.num_cuts, 2);
}

// A horizontal cut at y = 50 running from x 0 to 100; lies_in takes the bounds inclusively, so x2
// = 100 fails against a right edge of 99.
TEST(SheetLayout, ElementPredicates) {
  t_rect_cut cut;
  cut.x1 = 0;
  cut.x2 = 100;
  cut.y1 = cut.y2 = 50;
  EXPECT_TRUE(cut.is_horizontal());
  EXPECT_FALSE(cut.is_vertical());
  EXPECT_TRUE(cut.lies_in(0, 0, 100, 50));
  EXPECT_FALSE(cut.lies_in(0, 0, 99, 100));
  // Within along x, strictly inside along y.
  EXPECT_TRUE(cut.crosses_inside(0, 0, 100, 100));
  // On the rectangle's edge along y and not strictly inside along x.
  EXPECT_FALSE(cut.crosses_inside(0, 50, 100, 100));
  // Strictly inside along x is enough, even with the cut lying on the rectangle's edge along y.
  EXPECT_TRUE(cut.crosses_inside(-1, 50, 101, 100));
}

// The plain printer writes the header, the piece count only, each cut as its two ends and its kerf
// (the full-span cut at y = 200 from make_cut), and the waste count.
TEST(SheetLayout, PrintsCutsAndWastesButNoPieces) {
  t_sheet_layout layout;
  layout.L = 1000;
  layout.W = 500;
  set_cuts(layout, {{'y', 200, 0}});
  layout.num_pieces = 2;
  EXPECT_EQ(printed(print_plain, layout),
            "L = 1000 W = 500\n"
            "num pieces = 2\n"
            "num cuts = 1\n"
            "topX = 0 topY = 200 BottomX = 2000 BottomY = 200 thick = 4\n"
            "num wastes = 0\n");

  // The statistics printer is checked with find, so only these fragments are pinned, including its
  // double space before '=' and its six-decimal doubles.
  layout.num_wastes = 1;
  layout.wastes = new t_rect_waste[1];
  t_rect_waste& waste = layout.wastes[0];
  waste.x1 = 10;
  waste.y1 = 20;
  waste.x2 = 40;
  waste.y2 = 80;
  waste.length = 30;
  waste.width = 60;
  layout.index_repository = 3;
  const std::string statistics = printed(print_layout_statistics, layout);
  EXPECT_NE(statistics.find("num wastes = 1\ntopX = 10 topY = 20 BottomX = 40 BottomY = 80 "
                            "W = 30 H = 60\nlast_x = 0\n"),
            std::string::npos);
  EXPECT_NE(statistics.find("covered_area_by_parts_full  = 0.000000\n"), std::string::npos);
  EXPECT_NE(statistics.find("cut_length = 0.000000\nindex_repository = 3\n"), std::string::npos);
}

TEST(SheetLayout, PieceAndWasteXmlRows) {
  pugi::xml_document document;
  pugi::xml_node row = document.append_child("row");
  t_rect_piece piece;
  piece.x1 = 10;
  piece.y1 = 20;
  piece.x2 = 110;
  piece.y2 = 70;
  piece.length = 100;
  piece.width = 50;
  piece.rotated = 1;
  // An id above 32 bits, (1 << 32) + 7, so the written text "7" shows that only the low 32 bits
  // are kept.
  piece.user_id = (int64_t{1} << 32) + 7;
  ASSERT_TRUE(piece.write_xml(row));
  const char* keys[] = {"length",   "width",    "top_x",   "top_y",
                        "bottom_x", "bottom_y", "rotated", "id"};
  const char* texts[] = {"100", "50", "10", "20", "110", "70", "1", "7"};
  pugi::xml_node child = row.first_child();
  // The child is advanced in the loop header, so the children are checked in the order they were
  // written.
  for (int i = 0; i < 8; i++, child = child.next_sibling()) {
    EXPECT_STREQ(child.name(), keys[i]);
    EXPECT_STREQ(child.text().get(), texts[i]);
  }
  t_rect_piece back;
  ASSERT_TRUE(back.read_xml(row));
  EXPECT_EQ(back.x2, 110);
  EXPECT_EQ(back.width, 50);
  EXPECT_EQ(back.rotated, 1);
  EXPECT_EQ(back.user_id, 7) << "the low 32 bits";

  // Reading a row with no children still succeeds and resets each field set by the earlier read:
  // coordinates 0, rotated 0, id -1.
  pugi::xml_node empty = document.append_child("empty");
  ASSERT_TRUE(back.read_xml(empty));
  EXPECT_EQ(back.x2, 0);
  EXPECT_EQ(back.rotated, 0);
  EXPECT_EQ(back.user_id, -1);

  pugi::xml_node waste_row = document.append_child("waste");
  t_rect_waste waste;
  waste.x1 = 3;
  waste.length = 9;
  ASSERT_TRUE(waste.write_xml(waste_row));
  EXPECT_STREQ(waste_row.first_child().name(), "length");
  EXPECT_STREQ(waste_row.child("top_x").text().get(), "3");
  // A waste row starts with its length and carries no rotated element.
  EXPECT_FALSE(waste_row.child("rotated"));
}
