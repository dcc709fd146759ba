// Shape elements, holes, shapes with holes, shape references and contour sets: copies,
// comparisons, offsets, and the XML and text forms with malformed input.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <sstream>
#include <string>

#include "core/c_numeric_locale.h"
#include "core/contour_set.h"
#include "core/hole.h"
#include "core/shape.h"
#include "tests/support/locale_guard.h"
#include "tests/support/printed_text.h"

namespace {

const double kEps = 1e-6;

std::string fixture(const char* name) {
  return std::string(TARNWELL_TEST_DIR) + "/fixtures/" + name;
}

// Vertices run counter-clockwise from the lower left corner (x, y), so the edge from vertex 2 to
// vertex 3 is the top edge that sample_shape turns into an arc. The area is computed here because
// shape equality depends on it: a shape read back compares unequal until its areas are computed.
t_polygon* square(double x, double y, double side) {
  t_polygon* p = new t_polygon(4);
  p->vertices[0] = t_vertex(x, y, 0);
  p->vertices[1] = t_vertex(x + side, y, 0);
  p->vertices[2] = t_vertex(x + side, y + side, 0);
  p->vertices[3] = t_vertex(x, y + side, 0);
  p->compute_area();
  return p;
}

// The box is refreshed right away so tests can read it at once. For example, circle (1, 2, 3)
// gives min x -2 and max y 5, as CopiesAreDeep checks.
t_simple_shape* circle_element(double x, double y, double r) {
  t_simple_shape* e = new t_simple_shape(new t_circle(x, y, r));
  e->update_bounding_box();
  return e;
}

// As with circles, the box is set at once: square_element(0, 0, 2) spans (0, 0) to (2, 2).
t_simple_shape* square_element(double x, double y, double side) {
  t_simple_shape* e = new t_simple_shape(square(x, y, side));
  e->update_bounding_box();
  return e;
}

// A 10 x 10 square with an arc on its top edge, a circular hole and a square hole.
t_shape sample_shape() {
  // A default t_shape already holds a main shape. It is deleted before being replaced so that it
  // does not leak.
  t_shape s;
  delete s.main_shape;
  s.main_shape = square_element(0, 0, 10);
  t_polygon& outline = *s.main_shape->polygon;
  // The top edge runs from vertex 2 at (10, 10) to vertex 3 at (0, 10) about (5, 10). It becomes
  // an arc that reaches y = 15, the box maximum that the XML and contour set tests expect.
  outline.arcs[2].set_from_points(0, t_point(5, 10), outline.vertices[2].point(),
                                  outline.vertices[3].point(), 0, kEps);
  // Area and box are recomputed after the arc changes the outline, so this shape equals copies
  // whose areas are computed afresh.
  outline.compute_area();
  s.main_shape->update_bounding_box();
  // Holes are a circle of radius 1 at (3, 3) and a 2 x 2 square from (6, 6). The hit tests and the
  // hole swap below rely on these positions and this order.
  s.append_hole(circle_element(3, 3, 1));
  s.append_hole(square_element(6, 6, 2));
  return s;
}

// Casts whatever item_at returns to the element type that append_hole was given, so callers can
// reach circle, polygon and box.
t_simple_shape* hole_at(const t_shape& s, int i) {
  return static_cast<t_simple_shape*>(s.holes->item_at(i));
}

// Areas are not stored in files; a shape read back has them computed before comparing.
void compute_areas(t_shape* s) {
  // Only polygons get an area. Circle elements and a missing main shape are skipped, so the helper
  // works on any shape read back.
  if (s->main_shape && s->main_shape->polygon) s->main_shape->polygon->compute_area();
  for (int i = 0; i < s->hole_count(); ++i) {
    if (hole_at(*s, i)->polygon) hole_at(*s, i)->polygon->compute_area();
  }
}

// The copy holds its own circle, not the original's pointer, yet compares equal and keeps the box.
// It stays valid after the original is deleted.
TEST(SimpleShape, CopiesAreDeep) {
  t_simple_shape* c = circle_element(1, 2, 3);
  t_simple_shape copy(*c);
  ASSERT_NE(copy.circle, nullptr);
  EXPECT_NE(copy.circle, c->circle);
  EXPECT_TRUE(copy.circle->equals(*c->circle, kEps));
  EXPECT_DOUBLE_EQ(copy.box.min.x, -2);
  EXPECT_DOUBLE_EQ(copy.box.max.y, 5);
  delete c;
  t_simple_shape empty;
  t_simple_shape empty_copy(empty);
  EXPECT_EQ(empty_copy.polygon, nullptr);
  EXPECT_EQ(empty_copy.circle, nullptr);
  // Self-assignment must not release the circle before copying from it.
  copy = copy;
  EXPECT_NE(copy.circle, nullptr);
}

// Equality first needs both sides to hold the same kind of contour: a square never equals a
// circle, in either direction.
TEST(SimpleShape, EqualityNeedsTheSameKind) {
  t_simple_shape* p = square_element(0, 0, 2);
  t_simple_shape* q = square_element(0, 0, 2);
  t_simple_shape* c = circle_element(1, 1, 1);
  EXPECT_TRUE(p->equals(*q, kEps));
  EXPECT_FALSE(p->equals(*c, kEps));
  EXPECT_FALSE(c->equals(*p, kEps));
  t_simple_shape e1, e2;
  // Two elements holding neither contour do not compare equal. Because of this, a shape holding
  // such an element differs even from its own copy.
  EXPECT_FALSE(e1.equals(e2, kEps));
  const t_simple_shape around(new t_circle(1, 1, 5));
  // A unit circle at (1, 1) lies inside a circle of radius 5 about the same centre.
  EXPECT_TRUE(c->circle_inside(around, kEps));
  // When one side is a polygon, the circle helpers report no overlap and a gap of 0.
  EXPECT_FALSE(p->circles_overlap(*c, kEps));
  EXPECT_EQ(p->circle_gap(*c), 0);
  delete p;
  delete q;
  delete c;
}

// Each transform moves both the contour and the box. Translating circle (1, 1, 1) by (2, 3) puts
// the centre at (3, 4), so box min y is 4 - 1 = 3.
TEST(SimpleShape, TransformsMoveTheContourAndTheBox) {
  t_simple_shape* c = circle_element(1, 1, 1);
  c->translate(2, 3);
  EXPECT_DOUBLE_EQ(c->circle->center.x, 3);
  EXPECT_DOUBLE_EQ(c->box.min.y, 3);
  EXPECT_DOUBLE_EQ(c->center().y, 4);
  // A half turn about the origin maps centre x 3 to -3. mirror_x then negates x back to 3.
  c->rotate(t_point(0, 0), 180);
  EXPECT_NEAR(c->circle->center.x, -3, 1e-12);
  c->mirror_x();
  EXPECT_NEAR(c->circle->center.x, 3, 1e-12);
  delete c;
  t_simple_shape* p = square_element(0, 0, 2);
  p->translate(1, 0);
  EXPECT_DOUBLE_EQ(p->polygon->vertices[0].x, 1);
  EXPECT_DOUBLE_EQ(p->box.max.x, 3);
  EXPECT_DOUBLE_EQ(p->center().x, 2);
  // mirror_y negates y: vertex 2, at (3, 2) after the shift, moves to y = -2.
  p->mirror_y();
  EXPECT_DOUBLE_EQ(p->polygon->vertices[2].y, -2);
  delete p;
  // An element with no contour reports its centre as the origin.
  EXPECT_DOUBLE_EQ(t_simple_shape().center().x, 0);
}

TEST(SimpleShape, CircleOffsets) {
  t_simple_shape* c = circle_element(0, 0, 2);
  t_simple_shape* grown = nullptr;
  // The outward offset builds a new element through the out pointer and leaves the source alone:
  // radius 2 + 1.5 = 3.5.
  c->offset_outward(&grown, false, 1.5, kEps, 0.1);
  ASSERT_NE(grown->circle, nullptr);
  EXPECT_DOUBLE_EQ(grown->circle->radius, 3.5);
  EXPECT_DOUBLE_EQ(c->circle->radius, 2);  // unchanged
  t_simple_shape* shrunk = nullptr;
  // Shrinking radius 2 by 5 stops at 0 rather than reaching -3. Unlike the outward offset, it also
  // shrinks the source element itself.
  c->offset_inward(&shrunk, 5, kEps, 0.1);
  EXPECT_EQ(shrunk->circle->radius, 0);
  EXPECT_EQ(c->circle->radius, 0);  // the element itself shrinks too
  delete grown;
  delete shrunk;
  delete c;
}

TEST(SimpleShape, PolygonOffsets) {
  t_simple_shape* p = square_element(0, 0, 10);
  t_simple_shape* grown = nullptr;
  // Offsets do not refresh the box, hence the update_bounding_box call before each box check. A 10
  // square grown by 1 spans 12 starting at -1, while the source keeps its 4 vertices.
  p->offset_outward(&grown, false, 1, kEps, 0.1);
  ASSERT_NE(grown->polygon, nullptr);
  grown->update_bounding_box();
  EXPECT_NEAR(grown->box.L, 12, 1e-9);
  EXPECT_NEAR(grown->box.min.x, -1, 1e-9);
  EXPECT_EQ(p->polygon->count, 4);
  t_simple_shape* shrunk = nullptr;
  // The inward offset changes p as well: both p and the result end up 8 wide, starting at 1.
  p->offset_inward(&shrunk, 1, kEps, 0.1);
  ASSERT_NE(shrunk->polygon, nullptr);
  p->update_bounding_box();
  EXPECT_NEAR(p->box.L, 8, 1e-9);
  EXPECT_NEAR(p->box.min.y, 1, 1e-9);
  shrunk->update_bounding_box();
  EXPECT_NEAR(shrunk->box.W, 8, 1e-9);
  delete grown;
  delete shrunk;
  delete p;
  t_simple_shape empty;
  t_simple_shape* nothing = nullptr;
  // Even with no contour to offset, a new element is allocated, holding neither kind. It must
  // still be deleted.
  empty.offset_outward(&nothing, false, 1, kEps, 0.1);
  EXPECT_EQ(nothing->polygon, nullptr);
  EXPECT_EQ(nothing->circle, nullptr);
  delete nothing;
}

// read_xml sets the box itself: centre (1, 2) and radius 3 give x from -2 to 4 and y from -1 to 5.
TEST(SimpleShape, ReadsACircleAndSetsItsBox) {
  pugi::xml_document doc;
  doc.load_string(
      "<e><circle><center_x>1</center_x><center_y>2</center_y><radius>3</radius></circle></e>");
  t_simple_shape e;
  EXPECT_TRUE(e.read_xml(doc.child("e")));
  ASSERT_NE(e.circle, nullptr);
  EXPECT_DOUBLE_EQ(e.box.min.x, -2);
  EXPECT_DOUBLE_EQ(e.box.min.y, -1);
  EXPECT_DOUBLE_EQ(e.box.max.x, 4);
  EXPECT_DOUBLE_EQ(e.box.max.y, 5);
}

TEST(SimpleShape, TextForms) {
  t_simple_shape* c = circle_element(1, 2, 3);
  // print writes centre x, centre y and radius with six decimals. print_debug adds labels and the
  // box, whose L and W are both 2 x 3 = 6.
  EXPECT_EQ(printed_text([&](FILE* f) { c->print(f); }), "1.000000 2.000000 3.000000\n");
  EXPECT_EQ(printed_text([&](FILE* f) { c->print_debug(f); }),
            "CIRCLE=\n1.000000 2.000000 3.000000\nBOUNDING BOX=\nmin_x=-2.000000\nmin_y=-1.000000\n"
            "max_x=4.000000\nmax_y=5.000000\nL=6.000000\nW=6.000000\n");
  delete c;
  // A fresh element always reads a circle; one holding a polygon reads a polygon.
  const char text[] = "4 5 6\n3\n0 0 0\n1 0 0\n0 1 0\n";
  // The length leaves out the terminating zero, so the reader meets end of file right after the
  // last line. The kind already held decides the format: "4 5 6" is read as a circle, then the
  // count 3 and three lines of three numbers as a polygon.
  FILE* file = fmemopen(const_cast<char*>(text), sizeof text - 1, "r");
  t_simple_shape fresh;
  EXPECT_TRUE(fresh.read_text(file));
  ASSERT_NE(fresh.circle, nullptr);
  EXPECT_EQ(fresh.circle->radius, 6);
  t_simple_shape* p = square_element(0, 0, 1);
  EXPECT_TRUE(p->read_text(file));
  EXPECT_EQ(p->polygon->count, 3);
  // A read at end of file returns false.
  EXPECT_FALSE(p->read_text(file));  // nothing left
  std::fclose(file);
  delete p;
}

TEST(Hole, DefaultsPrintAndEquality) {
  t_hole hole;
  // rfind with position 0 only tests the prefix, so the box numbers after "min_x=" are left
  // unchecked. Defaults print both flags as 0, user data as -1 and trim as 0.
  const std::string text = printed_text([&](FILE* f) { hole.print(f); });
  EXPECT_EQ(text.rfind("AllowFillHole=0\n_AllowFillHole=0\n,UserDefinedData=-1\ntrim=0.000000\n"
                       "SHAPE=\nBOUNDING BOX=\nmin_x=",
                       0),
            0u)
      << text;
  t_hole a, b;
  a.shape = t_simple_shape(new t_circle(1, 1, 1));
  b = a;
  b.trim = 3;
  b.UserDefinedData = 9;
  b._AllowFillHole = 1;
  // Only AllowFillHole and the shape take part in hole equality. A circle hole and a square hole
  // also differ.
  EXPECT_TRUE(a.equals(b, kEps));  // trim, user data and the second flag are not compared
  b.AllowFillHole = 1;
  EXPECT_FALSE(a.equals(b, kEps));
  t_hole c;
  c.shape = t_simple_shape(square(0, 0, 1));
  EXPECT_FALSE(a.equals(c, kEps));
  // A copied hole keeps trim 3 and holds its own circle. A quarter turn about the origin maps
  // centre (1, 1) to (-1, 1).
  t_hole copy(b);
  EXPECT_EQ(copy.trim, 3);
  EXPECT_NE(copy.shape.circle, b.shape.circle);
  copy.rotate(t_point(0, 0), 90);
  EXPECT_NEAR(copy.shape.circle->center.x, -1, 1e-12);
}

// The array is filled by hand. print heads the output with the count and numbers the holes from 0,
// each followed by its own fields.
TEST(Hole, ArrayPrintsEachHole) {
  t_hole_array holes;
  holes.holes = new t_hole[2];
  holes.count = 2;
  holes.holes[1].AllowFillHole = 1;
  const std::string text = printed_text([&](FILE* f) { holes.print(f); });
  EXPECT_EQ(text.rfind("HOLE COUNT = 2\nHOLE #0\nAllowFillHole=0\n", 0), 0u);
  EXPECT_NE(text.find("HOLE #1\nAllowFillHole=1\n"), std::string::npos);
}

TEST(Shape, XmlRoundTripKeepsMainShapeAndHoles) {
  // The test stops if the decimal comma locale is missing. Writing and reading happen inside
  // t_c_numeric_locale scopes, so numbers go out with points even though the comma locale is
  // active.
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  const t_shape shape = sample_shape();
  pugi::xml_document doc;
  {
    t_c_numeric_locale c_locale;
    shape.write_xml(doc.append_child("shape"));
  }
  std::string text;
  {
    std::ostringstream out;
    doc.print(out);
    text = out.str();
  }
  // A comma anywhere in the text would mean that a number was written under the comma locale.
  EXPECT_EQ(text.find(','), std::string::npos);
  t_shape back;
  {
    t_c_numeric_locale c_locale;
    ASSERT_TRUE(back.read_xml(doc.child("shape")));
  }
  // Equality compares polygon areas, and the reader does not compute them. After compute_areas the
  // shapes match.
  EXPECT_FALSE(back.equals(shape));  // the read polygons have no area yet
  compute_areas(&back);
  EXPECT_TRUE(back.equals(shape));
  ASSERT_EQ(back.hole_count(), 2);
  EXPECT_NE(hole_at(back, 0)->circle, nullptr);
  // The circle hole (3, 3, 1) has box max x 3 + 1 = 4 without any update call.
  EXPECT_DOUBLE_EQ(hole_at(back, 0)->box.max.x, 4);  // boxes are refreshed on reading
  EXPECT_EQ(back.main_shape->polygon->arcs[2].is_arc, 1);
  // The arc flag survives the round trip, and the box reaches the arc top at y = 15.
  EXPECT_NEAR(back.main_shape->box.max.y, 15, 1e-6);
}

// With no hole list, the writer leaves out the holes node. Reading back, copying and comparing all
// keep the list null.
TEST(Shape, WithoutHolesWritesOnlyTheMainShape) {
  t_shape s;
  delete s.main_shape;
  s.main_shape = circle_element(0, 0, 1);
  pugi::xml_document doc;
  s.write_xml(doc.append_child("shape"));
  EXPECT_TRUE(doc.child("shape").child("main_shape"));
  EXPECT_FALSE(doc.child("shape").child("holes"));
  t_shape back;
  back.read_xml(doc.child("shape"));
  EXPECT_EQ(back.holes, nullptr);
  EXPECT_FALSE(back.has_holes());
  const t_shape copy(back);
  EXPECT_EQ(copy.holes, nullptr);
  EXPECT_TRUE(copy.equals(back));
}

TEST(Shape, Equality) {
  const t_shape a = sample_shape();
  t_shape b = sample_shape();
  EXPECT_TRUE(a.equals(b));
  hole_at(b, 1)->translate(0.5, 0);
  // The area is recomputed after the move, so the comparison turns only on the shifted position.
  hole_at(b, 1)->polygon->compute_area();
  EXPECT_FALSE(a.equals(b));  // same count, a different hole
  // The same holes listed the other way round.
  t_shape swapped = sample_shape();
  t_simple_shape* first = hole_at(swapped, 0);
  // Swapping the two pointers keeps each hole in the list exactly once. Equality compares holes by
  // position in the list, so the swapped order makes the shapes unequal.
  swapped.holes->set_item_at(0, hole_at(swapped, 1));
  swapped.holes->set_item_at(1, first);
  EXPECT_FALSE(a.equals(swapped));
  // Without main shapes, shapes are equal whatever their holes.
  t_shape none1 = sample_shape(), none2;
  delete none1.main_shape;
  none1.main_shape = nullptr;
  delete none2.main_shape;
  none2.main_shape = nullptr;
  // With both main shapes null, holes are not compared. A null main shape still differs from a
  // present one.
  EXPECT_TRUE(none1.equals(none2));
  EXPECT_FALSE(none1.equals(a));
  t_shape no_list = sample_shape();
  no_list.clear();
  // After clear, each shape gets the same main shape. The two then differ only in a null hole list
  // versus an empty one.
  no_list.main_shape = new t_simple_shape(*a.main_shape);
  t_shape empty_list = sample_shape();
  empty_list.clear();
  empty_list.main_shape = new t_simple_shape(*a.main_shape);
  empty_list.holes = new t_list();
  EXPECT_FALSE(no_list.equals(empty_list));  // a missing list only equals a missing list
}

TEST(Shape, TextRoundTripAndAnAbsurdHoleCount) {
  t_shape s;
  delete s.main_shape;
  s.main_shape = circle_element(5, 5, 5);
  s.append_hole(circle_element(4, 4, 1));
  // The text form is the main circle, the hole count, then each hole, with no box.
  const std::string text = printed_text([&](FILE* f) { s.print(f); });
  EXPECT_EQ(text, "5.000000 5.000000 5.000000\n1\n4.000000 4.000000 1.000000\n");
  FILE* file = fmemopen(const_cast<char*>(text.c_str()), text.size(), "r");
  t_shape back;
  EXPECT_TRUE(back.read_text(file));
  std::fclose(file);
  EXPECT_EQ(back.hole_count(), 1);
  // Boxes are refreshed before comparing with the original.
  back.update_bounding_boxes();
  EXPECT_TRUE(back.equals(s));
  // The count claims two billion holes while the data holds one. Reading fails but keeps the hole
  // it did read.
  const char absurd[] = "5 5 5\n2000000000\n4 4 1\n";
  file = fmemopen(const_cast<char*>(absurd), sizeof absurd - 1, "r");
  t_shape cut;
  EXPECT_FALSE(cut.read_text(file));
  std::fclose(file);
  EXPECT_EQ(cut.hole_count(), 1);  // only the holes the file holds
}

// from_contours picks the 10 square, which encloses both circles, as the main shape. The circles
// become holes in their input order, whatever their place in the list.
TEST(Shape, FromContours) {
  t_contour_set set;
  set.items.append(new t_contour_set_item(circle_element(2, 2, 1)));
  set.items.append(new t_contour_set_item(square_element(0, 0, 10)));
  set.items.append(new t_contour_set_item(circle_element(7, 7, 1)));
  t_shape* shape = nullptr;
  EXPECT_TRUE(t_shape::from_contours(set.items, &shape));
  ASSERT_NE(shape, nullptr);
  EXPECT_NE(shape->main_shape->polygon, nullptr);
  ASSERT_EQ(shape->hole_count(), 2);
  EXPECT_DOUBLE_EQ(hole_at(*shape, 0)->circle->center.x, 2);
  EXPECT_DOUBLE_EQ(hole_at(*shape, 1)->circle->center.x, 7);
  delete shape;
  t_contour_set flat;
  // A zero-radius circle and an item with no contour still count as success, but no shape is
  // produced and the out pointer is set to null.
  flat.items.append(new t_contour_set_item(circle_element(0, 0, 0)));
  flat.items.append(new t_contour_set_item());
  EXPECT_TRUE(t_shape::from_contours(flat.items, &shape));
  EXPECT_EQ(shape, nullptr);
}

// A row with no shape makes read_xml return false. It also drops the shape held before and empties
// the file name, so writing then adds no child node.
TEST(ShapeReference, RowWithoutShapeWritesNothingBack) {
  pugi::xml_document doc;
  doc.load_string("<row><length>5</length></row>");
  t_shape_reference ref;
  ref.filename = "old";
  ref.shape = new t_shape();
  EXPECT_FALSE(ref.read_xml(doc.child("row")));
  EXPECT_EQ(ref.shape, nullptr);
  EXPECT_STREQ(ref.filename.c_str(), "");
  pugi::xml_document out;
  ref.write_xml(out.append_child("row"));
  EXPECT_FALSE(out.child("row").first_child());
}

TEST(ShapeReference, CopyCompareAndRoundTrip) {
  t_shape_reference ref;
  ref.filename = "washer.dxf";
  // The reference holds its own heap copy of the sample shape.
  ref.shape = new t_shape(sample_shape());
  t_shape_reference copy(ref);
  // Copies are deep, and == compares shapes only: a different file name still compares equal.
  EXPECT_NE(copy.shape, ref.shape);
  EXPECT_TRUE(copy == ref);
  copy.filename = "other.dxf";
  EXPECT_TRUE(copy == ref);  // the file name is not compared
  t_shape_reference none;
  EXPECT_TRUE(none != ref);
  // Two references without shapes are equal.
  EXPECT_TRUE(none == t_shape_reference());
  none = ref;
  EXPECT_TRUE(none == ref);
  none = none;
  EXPECT_NE(none.shape, nullptr);

  pugi::xml_document doc;
  pugi::xml_node row = doc.append_child("row");
  ref.write_xml(row);
  // The file name is written as the first child, ahead of the shape.
  EXPECT_STREQ(row.first_child().name(), "filename");
  EXPECT_STREQ(row.child("filename").text().get(), "washer.dxf");
  t_shape_reference back;
  EXPECT_TRUE(back.read_xml(row));
  // Areas are computed before comparing, since the reader leaves them unset.
  compute_areas(back.shape);
  EXPECT_TRUE(back == ref);
  EXPECT_STREQ(back.filename.c_str(), "washer.dxf");
}

// Each entry gives what reading the data/row element of one fixture must yield.
struct ShapeFixture {
  const char* file;
  bool parses;
  bool has_shape;
  const char* main;  // "polygon", "circle", "empty" or "none"
  int holes;         // -1: no hole list
  // Empty contours never compare equal, so a shape holding one differs even from its copy.
  bool equals_its_copy;
};
// The truncated file does not parse at all. The fixtures with an absurd count and with empty
// elements hold contours that make a copy differ from itself.
const ShapeFixture kShapeFixtures[] = {
    {"shape_circle_with_polygon_hole.xml", true, true, "circle", 1, true},
    {"shape_row_without_shape.xml", true, false, "none", -1, true},
    {"shape_truncated.xml", false, false, "none", -1, true},
    {"shape_both_contours.xml", true, true, "polygon", -1, true},
    {"shape_hole_with_absurd_count.xml", true, true, "polygon", 2, false},
    {"shape_empty_elements.xml", true, true, "empty", 2, false},
    {"shape_without_main_shape.xml", true, true, "none", 1, true},
};

TEST(ShapeReference, MalformedRowsAreReadAsDocumented) {
  for (const auto& c : kShapeFixtures) {
    SCOPED_TRACE(c.file);
    pugi::xml_document doc;
    ASSERT_EQ(static_cast<bool>(doc.load_file(fixture(c.file).c_str())), c.parses);
    // When the file fails to parse, nothing is read from it.
    if (!c.parses) continue;  // a reader refuses the whole file
    t_shape_reference ref;
    EXPECT_EQ(ref.read_xml(doc.child("data").child("row")), c.has_shape);
    ASSERT_EQ(ref.shape != nullptr, c.has_shape);
    if (!ref.shape) continue;
    const t_simple_shape* main = ref.shape->main_shape;
    // The polygon is tested before the circle, so an element holding both reports "polygon", as
    // shape_both_contours expects.
    const std::string kind = !main           ? "none"
                             : main->polygon ? "polygon"
                             : main->circle  ? "circle"
                                             : "empty";
    EXPECT_EQ(kind, c.main);
    EXPECT_EQ(ref.shape->holes ? ref.shape->holes->count : -1, c.holes);
    // Whatever was read can be written, copied and compared.
    pugi::xml_document out;
    ref.write_xml(out.append_child("row"));
    t_shape_reference again;
    again.read_xml(out.child("row"));
    const t_shape_reference copy(again);
    EXPECT_EQ(copy == again, c.equals_its_copy);
  }
}

TEST(ShapeReference, FixtureValuesAreRead) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(fixture("shape_circle_with_polygon_hole.xml").c_str()));
  t_shape_reference ref;
  ASSERT_TRUE(ref.read_xml(doc.child("data").child("row")));
  EXPECT_STREQ(ref.filename.c_str(), "washer.dxf");
  // The main circle's box min x is -2 straight after reading, and the triangle hole reaches y =
  // 2.5.
  EXPECT_DOUBLE_EQ(ref.shape->main_shape->box.min.x, -2);
  const t_simple_shape* hole = hole_at(*ref.shape, 0);
  EXPECT_EQ(hole->polygon->count, 3);
  EXPECT_DOUBLE_EQ(hole->box.max.y, 2.5);
  // The absurd count leaves that hole with an empty polygon, not a huge one.
  ASSERT_TRUE(doc.load_file(fixture("shape_hole_with_absurd_count.xml").c_str()));
  ASSERT_TRUE(ref.read_xml(doc.child("data").child("row")));
  // The hole with the absurd vertex count is kept with no vertices. The hole after it is still
  // read, with radius 0.5.
  EXPECT_EQ(hole_at(*ref.shape, 0)->polygon->count, 0);
  EXPECT_DOUBLE_EQ(hole_at(*ref.shape, 1)->circle->radius, 0.5);
}

// print writes the count of visible items, then each visible contour. The hidden circle (2, 2, 2)
// appears nowhere, and the copy built by assignment leaves it out too.
TEST(ContourSet, PrintSkipsHiddenItems) {
  t_contour_set set;
  set.items.append(new t_contour_set_item(circle_element(1, 1, 1)));
  t_contour_set_item* hidden = new t_contour_set_item(circle_element(2, 2, 2));
  hidden->hidden = 1;
  set.items.append(hidden);
  set.items.append(new t_contour_set_item(circle_element(3, 3, 3)));
  EXPECT_EQ(printed_text([&](FILE* f) { set.print(f); }),
            "2\n1.000000 1.000000 1.000000\n3.000000 3.000000 3.000000\n");
  t_contour_set copy;
  copy = set;
  EXPECT_EQ(copy.items.count, 2);
}

TEST(ContourSet, SelectionHitTestAndShapes) {
  t_contour_set set;
  // from_shape yields three items: the outline first, then the holes in order. The box takes its
  // top, 15, from the arc.
  EXPECT_TRUE(set.from_shape(sample_shape()));
  ASSERT_EQ(set.items.count, 3);
  set.bounding_box();
  EXPECT_NEAR(set.box.max.y, 15, 1e-6);
  EXPECT_DOUBLE_EQ(set.box.min.x, 0);
  // A point near the circular hole hits it; one near the arc hits the outline.
  t_contour_set_item* near_hole = set.hit_test(t_point(3, 4.05), 0.1, kEps);
  EXPECT_EQ(near_hole, set.items.item_at(1));
  EXPECT_EQ(set.hit_test(t_point(5, 15.05), 0.1, kEps), set.items.item_at(0));
  EXPECT_EQ(set.hit_test(t_point(5, 12), 0.1, kEps), nullptr);
  set.toggle_selected(near_hole);
  // A null item is ignored by the selection.
  set.toggle_selected(nullptr);
  EXPECT_NE(set.find_selected(near_hole), nullptr);
  // Only selected items move: the hole centre goes from 3 to 4.
  set.translate_selected(1, 0);
  EXPECT_DOUBLE_EQ(near_hole->contour->circle->center.x, 4);
  set.toggle_selected(near_hole);
  EXPECT_EQ(set.find_selected(near_hole), nullptr);
  // Item 2 is the square hole. Deleting it removes it from the items and from the selection,
  // leaving one hole for from_contours.
  set.toggle_selected(static_cast<t_contour_set_item*>(set.items.item_at(2)));
  set.delete_selected();
  EXPECT_EQ(set.items.count, 2);
  EXPECT_EQ(set.selection->count, 0);
  t_shape* shape = nullptr;
  t_shape::from_contours(set.items, &shape);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->hole_count(), 1);
  delete shape;
  // After clear, the box of the empty set is zero.
  set.clear();
  set.bounding_box();
  EXPECT_EQ(set.box.max.x, 0);
}

TEST(ContourSet, TextReadStopsWhereTheFileEnds) {
  // The count promises a billion items, but only two lines follow. Reading fails and keeps the two
  // items built before the data ran out.
  const char text[] = "1000000000\n7\n8\n";
  FILE* file = fmemopen(const_cast<char*>(text), sizeof text - 1, "r");
  t_contour_set set;
  EXPECT_FALSE(set.read_text(file));
  std::fclose(file);
  EXPECT_EQ(set.items.count, 2);
}

}  // namespace
