// True-shape results: the XML forms of placed pieces and sheets (holes read no further
// than they are present), the layout comparison, pieces lying in other pieces' holes, and
// the look-ups of the parts and stock behind a result.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/c_numeric_locale.h"
#include "data/parts.h"
#include "data/results_true_shape.h"
#include "data/stock.h"
#include "tests/data/results_test_values.h"

namespace {
// Builds an axis-aligned rectangle as a four-vertex polygon, going (x0,y0), (x1,y0), (x1,y1),
// (x0,y1), with every z set to 0.
t_simple_shape rectangle(double x0, double y0, double x1, double y1) {
  t_simple_shape shape(new t_polygon(t_vertex(x0, y0, 0), t_vertex(x1, y0, 0), t_vertex(x1, y1, 0),
                                     t_vertex(x0, y1, 0)));
  // The polygon reader leaves the area cache alone, so the written one is not filled
  // either: the round trips compare outlines, not caches.
  shape.update_bounding_box();
  return shape;
}

// Builds a circle shape and refreshes its bounding box, the same way rectangle() does.
t_simple_shape circle(double x, double y, double r) {
  t_simple_shape shape(new t_circle(x, y, r));
  shape.update_bounding_box();
  return shape;
}

// Replaces the piece's hole array with one hole per given shape, in list order. The old array is
// released with delete[], so the piece must own it or hold null. Each hole's other fields keep
// what t_hole's default constructor gives them.
void set_holes(t_true_shape_piece& piece, std::initializer_list<t_simple_shape> shapes) {
  delete[] piece.holes;
  piece.holes = new t_hole[shapes.size()];
  piece.num_holes = static_cast<int32_t>(shapes.size());
  int i = 0;
  for (const t_simple_shape& s : shapes) piece.holes[i++].shape = s;
}

// Sets every field to a value that differs from the default. A round trip or a missing-key read
// can then tell a value that was read from one that was kept or defaulted. Hole 0 also gets a fill
// flag and a trim, so the tests can show that these are not saved.
t_true_shape_piece sample_piece() {
  t_true_shape_piece piece;
  piece.main_shape = rectangle(0, 0, 100, 50);
  set_holes(piece, {circle(20, 20, 5), rectangle(60, 10, 80, 30)});
  piece.holes[0].AllowFillHole = 1;
  piece.holes[0].trim = 2;
  piece.rotated_angle = 90;
  piece.mirrored = 0;
  piece.label = "Flange";
  piece.customer = "Ann";
  piece.rotation_step = 45;
  piece.color = 0x336699;
  piece.inside_other_part = 2;
  piece.offset_x = 12.5;
  piece.offset_y = -3;
  piece.index = 4;
  return piece;
}
}  // namespace

TEST(TrueShapeResults, PieceXmlRoundTrip) {
  t_c_numeric_locale c_locale;
  const t_true_shape_piece written = sample_piece();
  pugi::xml_document document;
  ASSERT_TRUE(written.save_xml(document.append_child("piece")));
  // The expected text is the writer's key order. rotation_step and inside_other_part are absent,
  // so reading cannot restore them.
  EXPECT_EQ(child_names(document.child("piece")),
            "main_shape offset_x offset_y rotated_angle mirrored label customer index color holes");
  // The holes element carries a count and then one hole element per hole.
  EXPECT_EQ(child_names(document.child("piece").child("holes")), "count hole hole");

  // Loading goes into a default piece, so each value checked below must come from the XML.
  t_true_shape_piece read;
  ASSERT_TRUE(read.load_xml(document.child("piece")));
  EXPECT_TRUE(read.main_shape.equals(written.main_shape, 1e-6));
  ASSERT_EQ(read.num_holes, 2);
  EXPECT_TRUE(read.holes[0].shape.equals(written.holes[0].shape, 1e-6));
  EXPECT_TRUE(read.holes[1].shape.equals(written.holes[1].shape, 1e-6));
  // The holes' flags and trims are not part of the file.
  EXPECT_EQ(read.holes[0].AllowFillHole, 0);
  EXPECT_DOUBLE_EQ(read.holes[0].trim, 0);
  EXPECT_DOUBLE_EQ(read.offset_x, 12.5);
  EXPECT_DOUBLE_EQ(read.offset_y, -3);
  EXPECT_DOUBLE_EQ(read.rotated_angle, 90);
  EXPECT_EQ(read.mirrored, 0);
  EXPECT_STREQ(read.label.c_str(), "Flange");
  EXPECT_STREQ(read.customer.c_str(), "Ann");
  EXPECT_EQ(read.color, 0x336699);
  EXPECT_EQ(read.index, 4);
  // Neither key was written, so both keep a default piece's 0 rather than the sample's 45 and 2.
  EXPECT_DOUBLE_EQ(read.rotation_step, 0);
  EXPECT_EQ(read.inside_other_part, 0);
}

// One hole-reading case: the XML of a piece and the number of holes it must hold after loading.
struct HoleCase {
  const char* name;
  const char* xml;
  int holes;
};

// The reader takes the smaller of the count and the number of hole elements present. A third hole
// beyond a count of 2 is ignored, and a count of 2000000000 with one hole reads 1. A missing,
// negative or non-numeric count reads no holes.
const HoleCase kHoles[] = {
    {"count and two holes", "<p><holes><count>2</count><hole/><hole/></holes></p>", 2},
    {"a third hole beyond the count", "<p><holes><count>2</count><hole/><hole/><hole/></holes></p>",
     2},
    {"no count", "<p><holes><hole/><hole/></holes></p>", 0},
    {"count beyond the holes present", "<p><holes><count>5</count><hole/></holes></p>", 1},
    {"absurd count", "<p><holes><count>2000000000</count><hole/></holes></p>", 1},
    {"negative count", "<p><holes><count>-3</count><hole/></holes></p>", 0},
    {"count that is no number", "<p><holes><count>many</count><hole/></holes></p>", 0},
};

TEST(TrueShapeResults, HolesAreReadNoFurtherThanPresentAndCounted) {
  t_c_numeric_locale c_locale;
  for (const HoleCase& c : kHoles) {
    SCOPED_TRACE(c.name);
    const pugi::xml_document document = parse_xml(c.xml);
    // Each case starts from two existing holes, so the expected numbers also show that a holes
    // element replaces them rather than adding to them.
    t_true_shape_piece piece = sample_piece();
    piece.load_xml(document.child("p"));
    EXPECT_EQ(piece.num_holes, c.holes);
    // The array is null exactly when no hole was read.
    EXPECT_EQ(piece.holes == nullptr, c.holes == 0);
  }
}

// On an empty element the numeric keys take reader defaults instead of keeping the sample's
// values: mirrored 0, color 0xffffff, index -1, offset 0. Texts and holes are kept. A default
// piece has mirrored 1, so a missing key does not restore the constructor's value.
TEST(TrueShapeResults, MissingPieceKeys) {
  t_c_numeric_locale c_locale;
  const pugi::xml_document document = parse_xml("<p/>");
  t_true_shape_piece fresh;
  EXPECT_EQ(fresh.mirrored, 1);
  t_true_shape_piece piece = sample_piece();
  piece.load_xml(document.child("p"));
  EXPECT_EQ(piece.mirrored, 0);
  EXPECT_EQ(piece.color, 0xffffff);
  EXPECT_EQ(piece.index, -1);
  EXPECT_DOUBLE_EQ(piece.offset_x, 0);
  EXPECT_STREQ(piece.label.c_str(), "Flange");  // texts keep their values
  EXPECT_EQ(piece.num_holes, 2);                // no `holes`: the holes stay
  EXPECT_TRUE(piece.main_shape.polygon != nullptr);
}

TEST(TrueShapeResults, SheetXmlRoundTrip) {
  t_c_numeric_locale c_locale;
  t_true_shape_sheet written;
  written.main_shape = rectangle(0, 0, 2000, 1000);
  written.holes = new t_hole[1];
  written.num_holes = 1;
  written.holes[0].shape = circle(1500, 500, 50);
  written.pieces = new t_true_shape_piece[2];
  written.num_pieces = 2;
  written.pieces[0] = sample_piece();
  written.pieces[1] = sample_piece();
  written.pieces[1].label = "Second";
  // What the file does not carry would tell the two apart.
  for (int i = 0; i < 2; ++i) {
    written.pieces[i].rotation_step = 0;
    written.pieces[i].holes[0].AllowFillHole = 0;
  }
  written.trim = 5;
  written.area_covered = 0.75;
  written.quantity = 2;
  written.material = "Steel";
  written.label = "Sheet 1";
  written.priority = 3;
  written.solution_cost = 99.5;
  written.index = 1;

  pugi::xml_document document;
  ASSERT_TRUE(written.save_xml(document.append_child("sheet_true_shape")));
  // Writer order of the sheet's keys; the holes and pieces are written before the sheet's own
  // scalar fields.
  EXPECT_EQ(child_names(document.child("sheet_true_shape")),
            "main_shape holes trim num_pieces pieces area_covered quantity material label "
            "priority solution_cost index");
  t_true_shape_sheet read;
  read.load_xml(document.child("sheet_true_shape"));
  // same_layout checks the outlines and the placed pieces within the tolerance. The other scalar
  // fields are checked one by one below.
  EXPECT_TRUE(read.same_layout(written, 1e-6));
  EXPECT_DOUBLE_EQ(read.area_covered, 0.75);
  EXPECT_EQ(read.quantity, 2);
  EXPECT_EQ(read.index, 1);
  EXPECT_STREQ(read.pieces[1].label.c_str(), "Second");
}

// Pieces are compared pairwise by position, so the same two pieces in swapped order do not match.
TEST(TrueShapeResults, SameLayoutRespectsThePieceOrder) {
  t_true_shape_sheet a;
  t_true_shape_sheet b;
  for (t_true_shape_sheet* sheet : {&a, &b}) {
    sheet->main_shape = rectangle(0, 0, 2000, 1000);
    sheet->pieces = new t_true_shape_piece[2];
    sheet->num_pieces = 2;
  }
  a.pieces[0] = sample_piece();
  a.pieces[1].main_shape = circle(500, 500, 40);
  b.pieces[0].main_shape = circle(500, 500, 40);
  b.pieces[1] = sample_piece();
  EXPECT_FALSE(a.same_layout(b, 1e-6));
  b.pieces[0] = sample_piece();
  // A default piece that has only the circle set equals a.pieces[1], which was built the same way.
  // Changing its rotation alone then breaks the match.
  b.pieces[1] = t_true_shape_piece();
  b.pieces[1].main_shape = circle(500, 500, 40);
  EXPECT_TRUE(a.same_layout(b, 1e-6));
  b.pieces[1].rotated_angle = 1;
  EXPECT_FALSE(a.same_layout(b, 1e-6));
}

// count_parts_inside_holes overwrites each piece's inside_other_part with the number of other
// pieces in whose holes it lies. C's old 7 becomes 2. A lies in no hole, so it gets 0. A's second
// hole holds nothing and adds nothing.
TEST(TrueShapeResults, CountsThePiecesWhoseHolesHoldAPiece) {
  // B lies in a hole of A; C lies in holes of both A and B.
  t_true_shape_sheet sheet;
  sheet.pieces = new t_true_shape_piece[3];
  sheet.num_pieces = 3;
  t_true_shape_piece& a = sheet.pieces[0];
  t_true_shape_piece& b = sheet.pieces[1];
  t_true_shape_piece& c = sheet.pieces[2];
  a.main_shape = rectangle(0, 0, 1000, 1000);
  // A's first hole (100..900) encloses B (200..800) and C (400..500).
  set_holes(a, {rectangle(100, 100, 900, 900), rectangle(950, 950, 990, 990)});
  b.main_shape = rectangle(200, 200, 800, 800);
  // B's hole (300..700) encloses C but not B itself.
  set_holes(b, {rectangle(300, 300, 700, 700)});
  c.main_shape = rectangle(400, 400, 500, 500);
  c.inside_other_part = 7;
  sheet.count_parts_inside_holes(1e-6);
  EXPECT_EQ(a.inside_other_part, 0);
  EXPECT_EQ(b.inside_other_part, 1);
  EXPECT_EQ(c.inside_other_part, 2);
}

TEST(TrueShapeResults, PartAndStockLookUpsStayInsideTheLists) {
  t_parts parts;
  t_part part;
  part.label = "Wanted";
  parts.append_item(part);
  t_true_shape_piece piece;
  t_part out;
  out.label = "untouched";
  // Both -1 and 1 fall outside the one-part list, so both look-ups fail and leave out as it was.
  for (int index : {-1, 1}) {
    piece.index = index;
    EXPECT_FALSE(piece.get_part(out, parts));
    EXPECT_FALSE(piece.comes_from_part(part, parts));
  }
  EXPECT_STREQ(out.label.c_str(), "untouched");
  piece.index = 0;
  EXPECT_TRUE(piece.get_part(out, parts));
  EXPECT_STREQ(out.label.c_str(), "Wanted");
  // With index 0 the piece points at the only part, which is the one compared here.
  EXPECT_TRUE(piece.comes_from_part(part, parts));

  t_stock stock;
  t_stock_item item;
  item.label = "Sheet";
  stock.append_item(item);
  t_true_shape_sheet sheet;
  t_stock_item got;
  // Index 1 lies past the single stock item.
  sheet.index = 1;
  EXPECT_FALSE(sheet.get_stock_item(got, stock));
  sheet.index = 0;
  EXPECT_TRUE(sheet.get_stock_item(got, stock));
  EXPECT_STREQ(got.label.c_str(), "Sheet");
}

TEST(TrueShapeResults, OutlineFromContoursAndMoves) {
  t_simple_shape* small = new t_simple_shape(circle(10, 10, 2));
  t_simple_shape* large = new t_simple_shape(rectangle(0, 0, 100, 100));
  t_simple_shape* other = new t_simple_shape(circle(50, 50, 3));
  t_list contours;
  contours.append(small);
  contours.append(large);
  contours.append(other);
  t_true_shape_piece piece;
  // The rectangle becomes the outline, and the two circles become holes in the order the list
  // holds them.
  EXPECT_TRUE(piece.set_from_contours(contours));
  ASSERT_NE(piece.main_shape.polygon, nullptr);
  ASSERT_EQ(piece.num_holes, 2);
  EXPECT_TRUE(piece.holes[0].shape.equals(*small, 1e-6));
  EXPECT_TRUE(piece.holes[1].shape.equals(*other, 1e-6));

  // translate moves the shapes themselves: hole 0's center goes from 10 to 15, while offset_x
  // stays 0.
  piece.translate(5, 0);
  EXPECT_DOUBLE_EQ(piece.holes[0].shape.circle->center.x, 15);
  EXPECT_DOUBLE_EQ(piece.offset_x, 0);
  // The list was given raw pointers to heap shapes, and the test frees them here.
  delete small;
  delete large;
  delete other;

  // A list holding one empty shape still succeeds, but it leaves the outline without a polygon or
  // a circle.
  t_list flat;
  t_simple_shape empty;
  flat.append(&empty);
  t_true_shape_piece untouched;
  EXPECT_TRUE(untouched.set_from_contours(flat));
  EXPECT_EQ(untouched.main_shape.polygon, nullptr);
  EXPECT_EQ(untouched.main_shape.circle, nullptr);
}

// The count of 3 exceeds the capacity of 2. After the reset the count must fit in the array,
// quantity is 1, and the kept pieces carry index -1.
TEST(TrueShapeResults, ResetPiecesKeepsTheCountWithinTheArray) {
  t_true_shape_sheet sheet;
  sheet.pieces = new t_true_shape_piece[3];
  sheet.num_pieces = 3;
  sheet.piece_capacity = 2;
  sheet.reset_pieces();
  EXPECT_EQ(sheet.quantity, 1);
  EXPECT_LE(sheet.num_pieces, sheet.piece_capacity);
  ASSERT_NE(sheet.pieces, nullptr);
  EXPECT_EQ(sheet.pieces[1].index, -1);
}
