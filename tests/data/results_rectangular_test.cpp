// Rectangular results: XML forms of boards, sheets, pieces, cuts and wastes with their
// older spellings, the layout comparison that merges boards, grouping, the conversions into
// summary records and the board block of the results CSV.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <clocale>
#include <cstdio>
#include <string>

#include "core/c_numeric_locale.h"
#include "data/parts.h"
#include "data/results_rectangular.h"
#include "data/stock.h"
#include "tests/data/results_test_values.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "texts/ui_texts.h"

namespace {
// Parses each coordinate with size_of, so whole-plus-fraction texts such as "1503 1/4" are
// accepted; the translate test reads that value back as 1503.25 before the 10 is added.
t_fraction_point point(const char* x, const char* y) {
  t_fraction_point p;
  p.x = size_of(x);
  p.y = size_of(y);
  return p;
}

// Length and width come from the corner difference, so piece B from x 1003 to 1503 1/4 gets length
// 500 1/4, the value its CSV row expects.
t_piece_2d placed(const char* x0, const char* y0, const char* x1, const char* y1,
                  const char* label = "P") {
  t_piece_2d piece;
  piece.top = point(x0, y0);
  piece.bottom = point(x1, y1);
  piece.length = piece.bottom.x - piece.top.x;
  piece.width = piece.bottom.y - piece.top.y;
  piece.label = label;
  return piece;
}

// Every cut built here is 3 thick, which is the last column of each cut row in the CSV test.
t_cut cut(const char* x0, const char* y0, const char* x1, const char* y1) {
  t_cut c;
  c.top = point(x0, y0);
  c.bottom = point(x1, y1);
  c.thickness = size_of("3");
  return c;
}

// A 2800 x 2070 sheet with two pieces, two cuts and one waste rectangle.
t_board sample_board() {
  t_board board;
  board.sheet.length = size_of("2800");
  board.sheet.width = size_of("2070");
  board.sheet.bottom = point("2800", "2070");
  board.sheet.sheet_price = 45.5;
  board.sheet.grain = 1;
  // The top and left trims are distinct non-zero values, one of them fractional, so a trim that is
  // read back wrong cannot pass by accident.
  board.sheet.trim = t_trim(size_of("10"), size_of("10 1/2"), size_of("0"), size_of("5"));
  board.sheet.priority = 2;
  board.sheet.label = "Board";
  board.sheet.material = "MDF";
  // A non-negative row index is set on purpose: the round trip expects -1 back, which shows this
  // index is not written to XML.
  board.sheet.stock_row_index = 4;
  board.sheet.id = 12;
  board.resize_pieces(2);
  board.pieces[0] = placed("0", "0", "1000", "500", "A");
  board.pieces[0].edge_band = t_edge_band_sides("ABS", "", "", "PVC");
  board.pieces[0].grinding.left_thick = size_of("0 1/8");
  board.pieces[0].row_index = 0;
  board.pieces[1] = placed("1003", "0", "1503 1/4", "700", "B");
  board.pieces[1].rotated = 1;
  board.pieces[1].customer = "Ann";
  board.pieces[1].row_index = 1;
  board.resize_cuts(2);
  board.cuts[0] = cut("1000", "0", "1000", "2070");
  board.cuts[1] = cut("0", "500", "1000", "500");
  board.cuts[1].level = 1;
  board.resize_wastes(1);
  board.wastes[0].top = point("1503 1/4", "0");
  board.wastes[0].bottom = point("2800", "2070");
  board.wastes[0].length = size_of("1296 3/4");
  board.wastes[0].width = size_of("2070");
  // Area of the two pieces: 1000 x 500 + 500 1/4 x 700 = 500000 + 350175 = 850175.
  board.area_covered = size_of("850175");
  board.quantity = 3;
  board.solution_cost = 12.25;
  board.garbage_waste = size_of("12");
  // Sheet area minus the covered area: 2800 x 2070 = 5796000, and 5796000 - 850175 = 4945825.
  board.waste_surface = size_of("4945825");
  // Length of both cuts: the vertical one is 2070 long and the horizontal one 1000, so 3070.
  board.cut_length = size_of("3070");
  board.cut_waste = size_of("9");
  return board;
}

// Compares field by field instead of comparing whole boards, so a failure names the piece or the
// field that differs.
void expect_same_board(const t_board& read, const t_board& written) {
  EXPECT_TRUE(read.sheet.equals(written.sheet, 1e-6));
  EXPECT_EQ(read.sheet.id, written.sheet.id);
  EXPECT_EQ(read.sheet.stock_row_index, -1);  // memory only
  // The saved board element has no corner keys, so this bottom corner must be rebuilt from length
  // and width when the sheet is loaded.
  EXPECT_TRUE(read.sheet.bottom == point("2800", "2070"));
  ASSERT_EQ(read.num_pieces, written.num_pieces);
  ASSERT_EQ(read.num_cuts, written.num_cuts);
  ASSERT_EQ(read.num_wastes, written.num_wastes);
  for (int i = 0; i < read.num_pieces; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(read.pieces[i] == written.pieces[i]);
    EXPECT_EQ(read.pieces[i].rotated, written.pieces[i].rotated);
    EXPECT_STREQ(read.pieces[i].label.c_str(), written.pieces[i].label.c_str());
    EXPECT_STREQ(read.pieces[i].customer.c_str(), written.pieces[i].customer.c_str());
    EXPECT_EQ(read.pieces[i].row_index, written.pieces[i].row_index);
    EXPECT_TRUE(read.pieces[i].edge_band == written.pieces[i].edge_band);
  }
  for (int i = 0; i < read.num_cuts; ++i) {
    EXPECT_TRUE(read.cuts[i].top == written.cuts[i].top);
    EXPECT_TRUE(read.cuts[i].bottom == written.cuts[i].bottom);
    EXPECT_EQ(read.cuts[i].thickness, written.cuts[i].thickness);
    EXPECT_EQ(read.cuts[i].level, written.cuts[i].level);
  }
  // Only one waste is compared, because sample_board has exactly one.
  EXPECT_TRUE(read.wastes[0] == written.wastes[0]);
  EXPECT_EQ(text_of(read.area_covered), text_of(written.area_covered));
  EXPECT_EQ(read.quantity, written.quantity);
  EXPECT_DOUBLE_EQ(read.solution_cost, written.solution_cost);
  EXPECT_EQ(read.garbage_waste, written.garbage_waste);
  EXPECT_EQ(read.waste_surface, written.waste_surface);
  EXPECT_EQ(read.cut_length, written.cut_length);
  EXPECT_EQ(read.cut_waste, written.cut_waste);
}
}  // namespace

// Fixes the exact child element names that save_xml writes for the board, its sheet and a piece,
// so renaming a key breaks this test as well as any file on disk.
TEST(RectangularResults, BoardXmlRoundTrip) {
  t_c_numeric_locale c_locale;
  const t_board written = sample_board();
  pugi::xml_document document;
  ASSERT_TRUE(written.save_xml(document.append_child("sheet")));
  EXPECT_EQ(child_names(document.child("sheet")),
            "board num_pieces pieces num_cuts cuts num_wastes wastes area_covered quantity "
            "garbage_waste waste_surface cut_length cut_waste solution_cost");
  EXPECT_EQ(child_names(document.child("sheet").child("board")),
            "length width trim grain material label priority id sheet_price");
  EXPECT_EQ(child_names(document.child("sheet").child("pieces").child("piece")),
            "length width top_x top_y bottom_x bottom_y grain allow_rotation rotated "
            "manually_rotated label customer edge_band grinding color row_index");
  t_board read;
  ASSERT_TRUE(read.load_xml(document.child("sheet")));
  expect_same_board(read, written);
  // Grinding is checked here on its own, since expect_same_board never looks at it.
  EXPECT_EQ(read.pieces[0].grinding.left_thick, size_of("0 1/8"));
}

// The short form leaves out grain, manual rotation, edge bands and grinding, so after loading it
// those fields must hold their defaults.
TEST(RectangularResults, ShortPieceFormReadsBackWithDefaults) {
  t_c_numeric_locale c_locale;
  t_board written = sample_board();
  // Non-default grain and manual rotation are set first, so reading back 0 proves the values were
  // dropped and not kept.
  written.pieces[0].grain = 2;
  written.pieces[0].manually_rotated = 1;
  pugi::xml_document document;
  ASSERT_TRUE(written.save_xml_short(document.append_child("sheet")));
  EXPECT_EQ(child_names(document.child("sheet").child("pieces").child("piece")),
            "length width top_x top_y bottom_x bottom_y allow_rotation rotated label customer "
            "color row_index");
  t_board read;
  // The return value is not checked here; only the piece fields that were read back matter.
  read.load_xml(document.child("sheet"));
  ASSERT_EQ(read.num_pieces, 2);
  EXPECT_EQ(read.pieces[0].grain, 0);
  EXPECT_EQ(read.pieces[0].manually_rotated, 0);
  EXPECT_TRUE(read.pieces[0].edge_band.is_empty());
  EXPECT_TRUE(read.pieces[0].grinding.is_zero());
  EXPECT_EQ(read.pieces[1].rotated, 1);
}

struct SheetPlaceCase {
  const char* name;
  const char* xml;
};

// Sheet fields can sit under a board child, under a nested sheet child or directly in the element,
// and all three places must give the same sheet.
const SheetPlaceCase kSheetPlaces[] = {
    {"under board",
     "<sheet><board><length>2800</length><width>2070</width><label>S</label></board></sheet>"},
    {"under sheet",
     "<sheet><sheet><length>2800</length><width>2070</width><label>S</label></sheet></sheet>"},
    {"in the element itself",
     "<sheet><length>2800</length><width>2070</width><label>S</label></sheet>"},
};

TEST(RectangularResults, SheetIsFoundWhereverOlderFilesPutIt) {
  t_c_numeric_locale c_locale;
  for (const SheetPlaceCase& c : kSheetPlaces) {
    SCOPED_TRACE(c.name);
    const pugi::xml_document document = parse_xml(c.xml);
    t_board board;
    // Seeded with a wrong corner, so the test shows that loading puts top at the origin and
    // recomputes bottom from length and width.
    board.sheet.bottom = point("1", "1");
    board.load_xml(document.child("sheet"));
    EXPECT_EQ(text_of(board.sheet.length), "2800");
    EXPECT_EQ(text_of(board.sheet.width), "2070");
    EXPECT_STREQ(board.sheet.label.c_str(), "S");
    EXPECT_TRUE(board.sheet.top == point("0", "0"));
    EXPECT_TRUE(board.sheet.bottom == point("2800", "2070"));
  }
}

struct SheetKeyCase {
  const char* name;
  const char* xml;
  int grain;
  const char* trim_top;
  const char* trim_left;
};

// An empty or missing grain reads as -1, the same as an explicit -1. The old trim_top key is read
// only when there is no trim element.
const SheetKeyCase kSheetKeys[] = {
    {"grain -1", "<s><grain>-1</grain></s>", -1, "0", "0"},
    {"empty grain", "<s><grain/></s>", -1, "0", "0"},
    {"missing grain", "<s/>", -1, "0", "0"},
    {"grain 2", "<s><grain>2</grain></s>", 2, "0", "0"},
    {"old trim key", "<s><trim_top>5</trim_top></s>", -1, "5", "0"},
    {"trim element wins",
     "<s><trim><top_thick>1</top_thick><left_thick>2</left_thick></trim><trim_top>5</trim_top></s>",
     -1, "1", "2"},
};

TEST(RectangularResults, SheetKeysAndTheirMissingValues) {
  t_c_numeric_locale c_locale;
  for (const SheetKeyCase& c : kSheetKeys) {
    SCOPED_TRACE(c.name);
    const pugi::xml_document document = parse_xml(c.xml);
    t_board_sheet sheet;
    // Non-default values are seeded first: grain is overwritten even when its key is missing, the
    // label stays because no label key is present, and id always ends at -1.
    sheet.grain = 5;
    sheet.label = "kept";
    sheet.sheet_price = 3;
    sheet.load_xml(document.child("s"));
    EXPECT_EQ(sheet.grain, c.grain);
    EXPECT_EQ(text_of(sheet.trim.top_thick), c.trim_top);
    EXPECT_EQ(text_of(sheet.trim.left_thick), c.trim_left);
    EXPECT_STREQ(sheet.label.c_str(), "kept");
    EXPECT_EQ(sheet.id, -1);
  }
  // A -1 grain must be written out as "-1" and not dropped, so it reads back the same.
  t_board_sheet sheet;
  sheet.grain = -1;
  pugi::xml_document document;
  sheet.save_xml(document.append_child("s"));
  EXPECT_STREQ(document.child("s").child_value("grain"), "-1");
}

// The stored num_pieces of 7 is ignored: the count comes from the two piece elements. A missing
// quantity resets the seeded 4 to 0.
TEST(RectangularResults, MissingPieceCutAndWasteKeys) {
  t_c_numeric_locale c_locale;
  const pugi::xml_document document = parse_xml(
      "<sheet><num_pieces>7</num_pieces><pieces><piece/><piece><allow_rotation/><grain/></piece></"
      "pieces>"
      "<cuts><cut/></cuts></sheet>");
  t_board board;
  board.quantity = 4;
  board.load_xml(document.child("sheet"));
  EXPECT_EQ(board.quantity, 0);
  ASSERT_EQ(board.num_pieces, 2);
  // A piece without a grain element gets 0, but the second piece's empty grain element gives -1,
  // so missing and empty are handled differently.
  EXPECT_EQ(board.pieces[0].grain, 0);
  EXPECT_EQ(board.pieces[0].allow_rotation, -1);
  EXPECT_EQ(board.pieces[0].color, 0xffffff);
  EXPECT_EQ(board.pieces[0].row_index, -1);
  EXPECT_EQ(board.pieces[1].grain, -1);
  EXPECT_EQ(board.pieces[1].allow_rotation, -1);
  ASSERT_EQ(board.num_cuts, 1);
  EXPECT_EQ(board.cuts[0].level, 0);
  EXPECT_EQ(board.num_wastes, 0);
  // With no wastes element the array stays unallocated and the count stays 0.
  EXPECT_EQ(board.wastes, nullptr);
}

namespace {
enum class BoardChange {
  none,
  pieces_reordered,
  cuts_reordered,
  other_wastes,
  sheet_price,
  piece_moved,
  piece_label,
  cut_moved,
  piece_row,
  piece_customer,
  sheet_grain
};

struct BoardLayoutCase {
  BoardChange change;
  bool same;
};

// The true rows are edits that same_layout ignores: the order of pieces or cuts and the number of
// waste rectangles. Every false row changes a price, a position, a label, a row, a customer or a
// grain.
const BoardLayoutCase kBoardLayouts[] = {
    {BoardChange::none, true},           {BoardChange::pieces_reordered, true},
    {BoardChange::cuts_reordered, true}, {BoardChange::other_wastes, true},
    {BoardChange::sheet_price, false},   {BoardChange::piece_moved, false},
    {BoardChange::piece_label, false},   {BoardChange::cut_moved, false},
    {BoardChange::piece_row, false},     {BoardChange::piece_customer, false},
    {BoardChange::sheet_grain, false},
};

// Each change edits only one field of a copy of sample_board, so a false result can be traced to
// that field.
void apply(BoardChange change, t_board& board) {
  switch (change) {
    case BoardChange::none:
      break;
    case BoardChange::pieces_reordered: {
      t_piece_2d first = board.pieces[0];
      board.pieces[0] = board.pieces[1];
      board.pieces[1] = first;
      break;
    }
    case BoardChange::cuts_reordered: {
      t_cut first = board.cuts[0];
      board.cuts[0] = board.cuts[1];
      board.cuts[1] = first;
      break;
    }
    case BoardChange::other_wastes:
      // Grows the waste array from 1 to 3, so the two boards differ only in how many wastes they
      // hold.
      board.resize_wastes(3);
      break;
    case BoardChange::sheet_price:
      board.sheet.sheet_price += 1;
      break;
    case BoardChange::piece_moved:
      board.pieces[1].top.y = size_of("1");
      break;
    case BoardChange::piece_label:
      board.pieces[0].label = "Z";
      break;
    case BoardChange::cut_moved:
      board.cuts[1].bottom.x = size_of("999");
      break;
    case BoardChange::piece_row:
      board.pieces[0].row_index = 9;
      break;
    case BoardChange::piece_customer:
      board.pieces[1].customer = "Bob";
      break;
    case BoardChange::sheet_grain:
      board.sheet.grain = 0;
      break;
  }
}
}  // namespace

TEST(RectangularResults, SameLayoutPairsPiecesAndCutsInAnyOrder) {
  for (const BoardLayoutCase& c : kBoardLayouts) {
    SCOPED_TRACE(static_cast<int>(c.change));
    const t_board listed = sample_board();
    t_board fresh = sample_board();
    // Only the fresh board is edited; the listed board stays equal to sample_board.
    apply(c.change, fresh);
    EXPECT_EQ(listed.same_layout(fresh, 1e-6), c.same);
  }
}

TEST(RectangularResults, SameLayoutNeedsDistinctPartners) {
  // Two equal pieces in the new board may not both pair with one listed piece.
  t_board listed = sample_board();
  t_board fresh = sample_board();
  // Both fresh pieces are now copies of A, so A would match twice and B would have no partner.
  // Pairing must be one to one, so the layouts differ.
  fresh.pieces[1] = fresh.pieces[0];
  EXPECT_FALSE(listed.same_layout(fresh, 1e-6));
}

// a and b differ only in piece order, so they merge; c differs in its sheet label and stays
// separate.
TEST(RectangularResults, GroupAndUngroupBoards) {
  t_board_list boards;
  t_board* a = new t_board(sample_board());
  a->quantity = 1;
  t_board* b = new t_board(sample_board());
  b->quantity = 1;
  apply(BoardChange::pieces_reordered, *b);
  t_board* c = new t_board(sample_board());
  c->quantity = 1;
  c->sheet.label = "Other";
  boards.append(a);
  boards.append(b);
  boards.append(c);

  group_boards(boards);
  // grouped reports whether this call merged anything. The merged board keeps slot 0 with the
  // quantities added (1 + 1 = 2), and c is the same pointer, now in slot 1.
  EXPECT_EQ(boards.grouped, 1);
  ASSERT_EQ(boards.count, 2);
  EXPECT_EQ(static_cast<t_board*>(boards.item_at(0))->quantity, 2);
  EXPECT_EQ(static_cast<t_board*>(boards.item_at(1)), c);

  group_boards(boards);
  EXPECT_EQ(boards.grouped, 0);  // nothing left to merge

  // Ungrouping splits the quantity-2 board back into two boards of quantity 1 ahead of c, so the
  // list again holds three boards with c last.
  ungroup_boards(boards);
  EXPECT_EQ(boards.grouped, 0);
  ASSERT_EQ(boards.count, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<t_board*>(boards.item_at(i))->quantity, 1);
  EXPECT_STREQ(static_cast<t_board*>(boards.item_at(1))->sheet.label.c_str(), "Board");
  EXPECT_STREQ(static_cast<t_board*>(boards.item_at(2))->sheet.label.c_str(), "Other");

  // The list holds raw pointers to boards this test allocated, so the test deletes each board
  // before clearing the list.
  for (t_list_node* node = boards.head; node; node = node->next)
    delete static_cast<t_board*>(t_list::item(node));
  boards.clear();
}

TEST(RectangularResults, CopiesResizeTranslateAndReset) {
  const t_board original = sample_board();
  // The copy's pieces are separate storage: relabelling a piece of the copy leaves the original's
  // "A" alone.
  t_board* copy = original.copy_from();
  ASSERT_EQ(copy->num_pieces, 2);
  copy->pieces[0].label = "changed";
  EXPECT_STREQ(original.pieces[0].label.c_str(), "A");

  // Growing keeps the existing pieces and gives the new slot a row index of -1. Shrinking to 1
  // then drops B.
  copy->resize_pieces(3);
  ASSERT_EQ(copy->num_pieces, 3);
  EXPECT_STREQ(copy->pieces[1].label.c_str(), "B");
  EXPECT_EQ(copy->pieces[2].row_index, -1);
  copy->resize_pieces(1);
  EXPECT_EQ(copy->num_pieces, 1);

  // Shifts every corner by (10, 0.5): piece top x 0 becomes 10, cut bottom y 500 becomes 500.5,
  // waste top x 1503 1/4 becomes 1513.25 and sheet bottom x 2800 becomes 2810.
  copy->translate(10, 0.5);
  EXPECT_DOUBLE_EQ(copy->pieces[0].top.x.to_double(), 10);
  EXPECT_DOUBLE_EQ(copy->cuts[1].bottom.y.to_double(), 500.5);
  EXPECT_DOUBLE_EQ(copy->wastes[0].top.x.to_double(), 1513.25);
  EXPECT_EQ(copy->wastes[0].top.x.numerator, 0);  // moved corners are plain decimals
  EXPECT_DOUBLE_EQ(copy->sheet.bottom.x.to_double(), 2810);

  // reset_arrays keeps the cut and waste counts but clears each entry, so the level of the second
  // cut, set to 1 in sample_board, reads 0.
  copy->reset_arrays();
  EXPECT_EQ(copy->num_cuts, 2);
  EXPECT_EQ(copy->num_wastes, 1);
  EXPECT_EQ(copy->cuts[1].level, 0);
  delete copy;

  t_board cleared = sample_board();
  // clear_arrays empties all three arrays and also zeroes totals such as cost and covered area.
  cleared.clear_arrays();
  EXPECT_EQ(cleared.num_pieces + cleared.num_cuts + cleared.num_wastes, 0);
  EXPECT_DOUBLE_EQ(cleared.solution_cost, 0);
  EXPECT_EQ(cleared.area_covered, 0.0);
}

TEST(RectangularResults, PieceToPartAndMatchesPartInBothOrientations) {
  // The piece is placed turned, so a 700 x 300 placement stands for a 300 x 700 part.
  t_piece_2d piece = placed("0", "0", "700", "300", "Door");
  piece.rotated = 1;
  piece.grain = 1;
  piece.allow_rotation = 1;
  piece.customer = "Ann";
  piece.color = 0x0000ff;
  // As placed (turned): top A, left B, bottom C, right D.
  piece.edge_band = t_edge_band_sides("A", "B", "C", "D");
  piece.edge_band.left_thick = size_of("2");
  piece.edge_band.top_thick = size_of("1");
  piece.grinding.right_thick = size_of("0 1/2");

  t_part part;
  // Turning back gives length 300 and width 700, angle 90, quantity 1 and kind 2. The piece's
  // right grinding ends on the part's bottom edge.
  piece.to_part(part, false, false);
  EXPECT_EQ(text_of(part.length), "300");
  EXPECT_EQ(text_of(part.width), "700");
  EXPECT_EQ(part.quantity, 1);
  EXPECT_EQ(part.kind, 2);
  EXPECT_EQ(part.row_index, -1);
  EXPECT_DOUBLE_EQ(part.angle_1, 90);
  // Turned back a quarter: new top = old left, left = old bottom, ...
  EXPECT_STREQ(part.edge_band.top_name.c_str(), "B");
  EXPECT_STREQ(part.edge_band.left_name.c_str(), "C");
  EXPECT_STREQ(part.edge_band.bottom_name.c_str(), "D");
  EXPECT_STREQ(part.edge_band.right_name.c_str(), "A");
  EXPECT_EQ(part.grinding.bottom_thick, size_of("0 1/2"));
  EXPECT_TRUE(piece.matches_part(part));

  t_part with_bands;
  // Both flags are set here, so this call adds the edge band thicknesses and takes off the
  // grinding, which the call above did not do.
  piece.to_part(with_bands, true, true);
  // In the part's orientation the length grows by the left (0) and right (1) bands and
  // the width by the top (2) and bottom (0) ones; the width shrinks by the grinding (1/2).
  EXPECT_EQ(text_of(with_bands.length), "301");
  EXPECT_EQ(text_of(with_bands.width), "701 1/2");

  // Unturned, the part keeps the placed 700 x 300, and a piece only matches a part in its own
  // orientation. A grain that differs also breaks the match.
  piece.rotated = 0;
  t_part straight;
  piece.to_part(straight, false, false);
  EXPECT_EQ(text_of(straight.length), "700");
  EXPECT_TRUE(piece.matches_part(straight));
  EXPECT_FALSE(piece.matches_part(part));
  straight.grain = 0;
  EXPECT_FALSE(piece.matches_part(straight));
}

TEST(RectangularResults, SheetToStockItem) {
  const t_board board = sample_board();
  t_stock_item item;
  // Size, grain, id, price and trim are carried over. Quantity is 1, kind is 2, and the row index
  // is -1 even though the sheet holds 4.
  board.sheet.to_stock_item(item);
  EXPECT_EQ(text_of(item.length), "2800");
  EXPECT_EQ(text_of(item.width), "2070");
  EXPECT_EQ(item.grain, 1);
  EXPECT_EQ(item.row_index, -1);
  EXPECT_EQ(item.id, 12);
  EXPECT_DOUBLE_EQ(item.price, 45.5);
  EXPECT_EQ(item.quantity, 1);
  EXPECT_EQ(item.kind, 2);
  EXPECT_TRUE(item.trim == board.sheet.trim);
}

namespace {
// Writes the board to a file in the temporary folder and returns its bytes. The three counts
// choose which sections export_csv writes.
std::string export_block(const t_board& board, int pieces, int wastes, int cuts,
                         const t_temp_dir& dir) {
  const std::string path = dir.file("board.csv");
  FILE* file = fopen(path.c_str(), "w");
  EXPECT_NE(file, nullptr);
  board.export_csv(file, pieces, wastes, cuts);
  fclose(file);
  return read_file_bytes(path);
}
}  // namespace

TEST(RectangularResults, CsvBlockOfABoard) {
  // The CSV headings come from the UI texts, so the English set is filled in before comparing with
  // the English headings below.
  fill_ui_texts_english();
  t_temp_dir dir;
  const t_board board = sample_board();
  // All three sections are requested. Piece B's row shows its derived length 500 1/4 and rotation
  // 1, and the color 16777215 is the default 0xffffff in decimal.
  const std::string block = export_block(board, 1, 1, 1, dir);
  const std::string expected =
      "Length;Width;Quantity;Label;Priority;\n"
      "2800;2070;3;Board;2;\n"
      "Pieces;2;\n"
      "Length;Width;Top X;Top Y;Bottom X;Bottom Y;Texture "
      "direction;Rotation;Label;Customer;Color;\n"
      "1000;500;0;0;1000;500;0;0;A;;16777215;\n"
      "500 1/4;700;1003;0;1503 1/4;700;0;1;B;Ann;16777215;\n"
      "\n"
      "Waste;1;\n"
      "Length;Width;Top X;Top Y;Bottom X;Bottom Y;\n"
      "1296 3/4;2070;1503 1/4;0;2800;2070;\n"
      "\n"
      "Cuts;2;\n"
      "Top X;Top Y;Bottom X;Bottom Y;Thickness\n"
      "1000;0;1000;2070;3;\n"
      "0;500;1000;500;3;\n"
      "\n";
  EXPECT_EQ(block, expected);

  // A default board with only pieces requested still writes the sheet header, zero values,
  // "Pieces;0" and the piece header row, followed by a blank line.
  t_board empty;
  EXPECT_EQ(export_block(empty, 1, 0, 0, dir),
            "Length;Width;Quantity;Label;Priority;\n0;0;0;;0;\nPieces;0;\n"
            "Length;Width;Top X;Top Y;Bottom X;Bottom Y;Texture "
            "direction;Rotation;Label;Customer;Color;\n\n");
}

TEST(RectangularResults, CsvBlockPutsTheNumericLocaleBack) {
  // The block follows the environment's locale and must not leave it switched.
  t_temp_dir dir;
  std::setlocale(LC_NUMERIC, "C");
  const t_board board = sample_board();
  // The text is not compared here; the test only checks that the numeric locale is still "C" after
  // the export.
  export_block(board, 0, 0, 0, dir);
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}
