// The part record and the parts list: copying, comparison, the XML rows of the three
// writers and the one reader, the kind tests, the list operations and the sorts.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <climits>
#include <string>
#include <vector>

#include "data/parts.h"
#include "tests/data/parts_stock_test_values.h"

namespace {

// Reads one `row` given as XML text into a fresh part.
t_part read_row(const char* row_xml) {
  // Builds a throwaway document from the text; a parse failure is reported together with the
  // offending row, so a bad case in a table is easy to find.
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(row_xml)) << row_xml;
  t_part part;
  // The part starts at its defaults, so every field the row leaves out shows what the reader does
  // with a missing key.
  part.load_xml(document.child("row"));
  return part;
}

// Flattens a row into `name=text|` for each direct child in document order, so one string
// comparison checks both the keys a writer emits and their order. Only a child's own text is
// taken. This is why children that hold nested elements, such as edge_band and grinding in the
// writer test, show nothing after the `=`.
std::string children(pugi::xml_node row) {
  std::string text;
  for (pugi::xml_node child = row.first_child(); child; child = child.next_sibling()) {
    text += child.name();
    text += "=";
    text += child.text().get();
    text += "|";
  }
  return text;
}

// equals ignores quantity, id and utilized_in_optimization, so those are compared separately. The
// sizes are compared as text so that the stored form, such as `1200 3/16` against a decimal, must
// match as well.
void expect_same_fields(const t_part& a, const t_part& b) {
  EXPECT_TRUE(a.equals(b));
  EXPECT_EQ(a.quantity, b.quantity);
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.utilized_in_optimization, b.utilized_in_optimization);
  EXPECT_EQ(text_of(a.length), text_of(b.length));
  EXPECT_EQ(text_of(a.width), text_of(b.width));
}

}  // namespace

TEST(Part, DefaultIsLinearAndLinearWriterGivesTheDefaults) {
  const t_part part;
  // A fresh part has kind 2 and has grain, allow_rotation and row_index at -1. With length and
  // width both 0 it counts as linear.
  EXPECT_EQ(part.kind, 2);
  EXPECT_EQ(part.grain, -1);
  EXPECT_EQ(part.allow_rotation, -1);
  EXPECT_EQ(part.row_index, -1);
  EXPECT_EQ(part.length_form, k_size_form_integer);
  EXPECT_TRUE(part.is_linear());
  pugi::xml_document document;
  // The linear writer emits all twelve of its keys even when every value is a default. Reals come
  // out with six decimals, so 90 reads `90.000000`.
  part.save_linear_xml(document.append_child("row"));
  EXPECT_EQ(children(document.child("row")),
            "length=0|width=0|quantity=1|label=|material=|customer=|angle_1=90.000000|"
            "angle_2=90.000000|color=16777215|id=-1|use_it=1|utilized_in_optimization=0|");
}

TEST(Part, WritersPutTheirKeysInOrder) {
  const t_part part = rich_part();
  pugi::xml_document document;
  // The rectangular writer emits fourteen keys. The colour 0x12AB34 is written in decimal as
  // 1223476.
  part.save_rectangular_xml(document.append_child("row"));
  EXPECT_EQ(children(document.child("row")),
            "length=1200 3/16|width=35.5|quantity=7|grain=1|allow_rotation=0|label=Rail A|"
            "material=Alu 40x40|customer=Ødegaard & Co|edge_band=|grinding=|color=1223476|"
            "id=42|use_it=0|utilized_in_optimization=1|");
  pugi::xml_document shaped;
  // The true-shape writer drops grain, allow_rotation, edge_band and grinding and adds
  // allow_mirror, rotation_step and rotation_table. The step is written with six decimals. Each
  // table entry is written in its shortest form followed by one space, including a trailing space
  // after the last entry.
  part.save_true_shape_xml(shaped.append_child("row"));
  EXPECT_EQ(children(shaped.child("row")),
            "length=1200 3/16|width=35.5|quantity=7|label=Rail A|material=Alu 40x40|"
            "allow_mirror=1|rotation_step=22.500000|rotation_table=0 90 180.5 270 |"
            "customer=Ødegaard & Co|color=1223476|id=42|use_it=0|utilized_in_optimization=1|");
}

TEST(Part, EveryWriterRoundTripsItsFields) {
  t_part part = rich_part();
  // A 1200.1875 by 35.5 rectangle, the same size as the part's fields, gives the true-shape writer
  // a shape to write and the reader one to rebuild.
  part.shape_reference.shape = make_rectangle_shape(1200.1875, 35.5);
  part.shape_reference.filename = "rail.dxf";
  struct Writer {
    const char* name;
    // A pointer to a const member writer, so all three writers run through one loop body.
    bool (t_part::*save)(pugi::xml_node) const;
  };
  const Writer writers[] = {{"rectangular", &t_part::save_rectangular_xml},
                            {"true shape", &t_part::save_true_shape_xml},
                            {"linear", &t_part::save_linear_xml}};
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    pugi::xml_document document;
    (part.*w.save)(document.append_child("row"));
    t_part back;
    back.load_xml(document.child("row"));
    EXPECT_EQ(back.quantity, 7);
    EXPECT_EQ(back.id, 42);
    EXPECT_EQ(back.use_it, 0);
    EXPECT_EQ(back.utilized_in_optimization, 1);
    EXPECT_EQ(back.label == "Rail A", true);
    EXPECT_EQ(back.material == "Alu 40x40", true);
    EXPECT_STREQ(back.customer.c_str(), "Ødegaard & Co");
    EXPECT_EQ(back.color, 0x12AB34);
    // No writer emits kind or row_index. The reader therefore leaves kind at 2 and row_index at
    // -1, even though rich_part has row_index 4.
    EXPECT_EQ(back.kind, 2);
    EXPECT_EQ(back.row_index, -1);
  }

  // Per writer, the fields it carries come back exactly.
  pugi::xml_document rectangular;
  part.save_rectangular_xml(rectangular.append_child("row"));
  t_part r;
  r.load_xml(rectangular.child("row"));
  EXPECT_EQ(text_of(r.length), "1200 3/16");
  EXPECT_EQ(text_of(r.width), "35.5");
  EXPECT_EQ(r.grain, 1);
  EXPECT_EQ(r.allow_rotation, -1);  // a row with `grain` unsets the rotation
  EXPECT_TRUE(r.edge_band == part.edge_band);
  // Checked on its own because a change of band thickness alone leaves two parts equal, as the
  // equality test shows.
  EXPECT_TRUE(r.edge_band.top_thick == part.edge_band.top_thick);
  EXPECT_TRUE(r.grinding == part.grinding);

  pugi::xml_document shaped;
  part.save_true_shape_xml(shaped.append_child("row"));
  t_part s;
  s.load_xml(shaped.child("row"));
  // The shape comes back as a four-corner polygon together with its file name.
  ASSERT_TRUE(s.has_shape());
  ASSERT_NE(s.shape_reference.shape->main_shape, nullptr);
  ASSERT_NE(s.shape_reference.shape->main_shape->polygon, nullptr);
  EXPECT_EQ(s.shape_reference.shape->main_shape->polygon->count, 4);
  EXPECT_STREQ(s.shape_reference.filename.c_str(), "rail.dxf");
  EXPECT_DOUBLE_EQ(s.length.to_double(), 1200.1875);  // from the shape's box
  EXPECT_DOUBLE_EQ(s.width.to_double(), 35.5);
  EXPECT_DOUBLE_EQ(s.rotation_step, 22.5);
  // All four table entries come back with 180.5 intact, so entries are read as reals.
  ASSERT_EQ(s.rotation_count, 4);
  EXPECT_DOUBLE_EQ(s.rotation_table[2], 180.5);
  EXPECT_EQ(s.allow_mirror, 1);

  pugi::xml_document linear;
  part.save_linear_xml(linear.append_child("row"));
  t_part l;
  l.load_xml(linear.child("row"));
  EXPECT_EQ(text_of(l.length), "1200 3/16");
  EXPECT_DOUBLE_EQ(l.angle_1, 45);
  EXPECT_DOUBLE_EQ(l.angle_2, 67.5);
  // The linear writer carries neither grain nor allow_rotation. A row missing both is read with
  // allow_rotation 1 rather than the record default of -1.
  EXPECT_EQ(l.allow_rotation, 1);
}

TEST(Part, RowReaderFollowsTheMissingAndOldKeys) {
  // Each case gives a row and the fields expected after reading it. No row holds angle_1 or a
  // shape, which the loop checks as 90 and none.
  struct Case {
    const char* row;
    const char* length;
    const char* width;
    int quantity;
    int grain;
    int allow_rotation;
    int use_it;
    int utilized;
    int allow_mirror;
    int id;
    int color;
  };
  const Case cases[] = {
      // Older files: `height` is the width and `width` the length.
      {"<row><height>300</height><width>2000</width></row>", "2000", "300", 1, -1, 1, 1, 0, 0, -1,
       16777215},
      {"<row><height>300</height></row>", "0", "300", 1, -1, 1, 1, 0, 0, -1, 16777215},
      {"<row><useit>0</useit></row>", "0", "0", 1, -1, 1, 0, 0, 0, -1, 16777215},
      {"<row><use_it>1</use_it><useit>0</useit></row>", "0", "0", 1, -1, 1, 1, 0, 0, -1, 16777215},
      {"<row><grain>-1</grain><allow_rotation>1</allow_rotation></row>", "0", "0", 1, -1, -1, 1, 0,
       0, -1, 16777215},
      {"<row><grain></grain></row>", "0", "0", 1, -1, -1, 1, 0, 0, -1, 16777215},
      {"<row><allow_rotation>0</allow_rotation></row>", "0", "0", 1, -1, 0, 1, 0, 0, -1, 16777215},
      {"<row><allow_rotation></allow_rotation></row>", "0", "0", 1, -1, 1, 1, 0, 0, -1, 16777215},
      // One-digit flags count once whatever they hold.
      {"<row><use_it>2</use_it><utilized_in_optimization>7</utilized_in_optimization>"
       "<allow_mirror>true</allow_mirror></row>",
       "0", "0", 1, -1, 1, 1, 1, 1, -1, 16777215},
      {"<row><use_it>true</use_it></row>", "0", "0", 1, -1, 1, 1, 0, 0, -1, 16777215},
      {"<row><use_it>-1</use_it><allow_mirror>0</allow_mirror></row>", "0", "0", 1, -1, 1, 0, 0, 0,
       -1, 16777215},
      {"<row><use_it></use_it><utilized_in_optimization></utilized_in_optimization></row>", "0",
       "0", 1, -1, 1, 1, 0, 0, -1, 16777215},
      // Unreadable and absurd numbers.
      {"<row><length>abc</length><width>12 3/0</width><quantity>many</quantity>"
       "<id>99999999999</id><color>-5</color></row>",
       "0", "0", 0, -1, 1, 1, 0, 0, INT_MAX, -5},
      {"<row><quantity>-99999999999</quantity><grain>300</grain></row>", "0", "0", INT_MIN, 127, -1,
       1, 0, 0, -1, 16777215},
      {"<row><length> 12 3/16 </length><width>2/4</width></row>", "12 3/16", "0 2/4", 1, -1, 1, 1,
       0, 0, -1, 16777215},
  };
  // Traced from the table: when `height` is present it gives the width and `width` gives the
  // length. `useit` is read only when `use_it` is absent. Any `grain` key, even an empty one or
  // -1, sets allow_rotation to -1 and outweighs `allow_rotation`. An empty `allow_rotation` leaves
  // 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const t_part part = read_row(c.row);
    // Sizes are read after trimming spaces, so ` 12 3/16 ` gives `12 3/16`. `2/4` keeps its
    // unreduced fraction and prints as `0 2/4`.
    EXPECT_EQ(text_of(part.length), c.length);
    EXPECT_EQ(text_of(part.width), c.width);
    // Unreadable text gives 0 for sizes and for quantity, not quantity's default of 1. A width
    // with denominator 0 also reads as 0. Out-of-range integers are clamped: 99999999999 becomes
    // INT_MAX, -99999999999 becomes INT_MIN and grain 300 becomes 127. A colour of -5 is kept as
    // it stands.
    EXPECT_EQ(part.quantity, c.quantity);
    EXPECT_EQ(part.grain, c.grain);
    EXPECT_EQ(part.allow_rotation, c.allow_rotation);
    // For flags, 2, 7 and `true` read as 1, while -1 and 0 read as 0. An empty flag keeps the
    // default, which is 1 for use_it and 0 for utilized_in_optimization.
    EXPECT_EQ(part.use_it, c.use_it);
    EXPECT_EQ(part.utilized_in_optimization, c.utilized);
    EXPECT_EQ(part.allow_mirror, c.allow_mirror);
    EXPECT_EQ(part.id, c.id);
    EXPECT_EQ(part.color, c.color);
    EXPECT_DOUBLE_EQ(part.angle_1, 90);
    EXPECT_FALSE(part.has_shape());
  }
}

TEST(Part, RotationStepAndTable) {
  struct Case {
    const char* row;
    double step;
    int allow_rotation;
    std::vector<double> table;
  };
  const Case cases[] = {
      {"<row><rotation_step>90.000000</rotation_step></row>", 90, 1, {}},
      {"<row><grain>0</grain><rotation_step>45.000000</rotation_step></row>", 45, -1, {}},
      // Read as a real: 22.5 stays 22.5 rather than 22.
      {"<row><grain>0</grain><rotation_step>22.500000</rotation_step></row>", 22.5, -1, {}},
      {"<row><grain>0</grain><rotation_step>90</rotation_step></row>", 90, 1, {}},
      {"<row><rotation_step>nan</rotation_step></row>", 0, 1, {}},
      {"<row><rotation_table>0 90 180 270 </rotation_table></row>", 0, 1, {0, 90, 180, 270}},
      {"<row><rotation_table>  12.5  x 7</rotation_table></row>", 0, 1, {12.5, 0, 7}},
      {"<row><rotation_table></rotation_table></row>", 0, 1, {}},
  };
  // The step is read as a real, and `nan` gives 0. Without grain, a step leaves allow_rotation at
  // 1. With grain 0, a step of 45 or 22.5 gives -1 while `90` gives 1. The table splits on spaces
  // and skips leading ones. An unreadable token such as `x` reads as 0, and an empty table leaves
  // count 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const t_part part = read_row(c.row);
    EXPECT_DOUBLE_EQ(part.rotation_step, c.step);
    EXPECT_EQ(part.allow_rotation, c.allow_rotation);
    // ASSERT stops the case before the loop indexes past a shorter table.
    ASSERT_EQ(part.rotation_count, static_cast<int>(c.table.size()));
    for (size_t i = 0; i < c.table.size(); ++i)
      EXPECT_DOUBLE_EQ(part.rotation_table[i], c.table[i]);
  }
}

TEST(Part, ShapeRowTakesItsSizesFromTheBox) {
  t_part part;
  // The corners span x 10 to 110 and y 20 to 70, so the box is 100 by 50 even though the corners
  // are away from the origin.
  part.shape_reference.shape = make_quad_shape(10, 20, 110, 20, 110, 70, 10, 70);
  pugi::xml_document document;
  pugi::xml_node row = document.append_child("row");
  part.save_true_shape_xml(row);
  // Size keys of the row are ignored once a shape is read.
  row.child("length").text().set("5");
  t_part back;
  back.load_xml(row);
  // Length 100 and width 50 come from the box, not from the overwritten `5`.
  EXPECT_DOUBLE_EQ(back.length.to_double(), 100);
  EXPECT_DOUBLE_EQ(back.width.to_double(), 50);
  // Reading a row without a shape drops a shape held before.
  pugi::xml_document plain;
  plain.load_string("<row><length>7</length></row>");
  // Reading into the same part, rather than a fresh one, shows that the reader replaces state left
  // from the previous row.
  back.load_xml(plain.child("row"));
  EXPECT_FALSE(back.has_shape());
  EXPECT_EQ(text_of(back.length), "7");
}

TEST(Part, CopiesAreDeep) {
  t_part part = rich_part();
  part.shape_reference.shape = make_rectangle_shape(10, 5);
  // The copy must own a new shape and rotation table. Shared pointers would let a later edit or
  // free of one part reach the other.
  t_part copy(part);
  EXPECT_NE(copy.shape_reference.shape, part.shape_reference.shape);
  EXPECT_NE(copy.rotation_table, part.rotation_table);
  expect_same_fields(copy, part);
  EXPECT_EQ(copy.row_index, 4);
  t_part assigned;
  assigned = part;
  assigned = assigned;  // self-assignment keeps everything
  expect_same_fields(assigned, part);
  // Changing the original's table after the copy leaves the copy's first entry at 0, so the table
  // was duplicated.
  part.rotation_table[0] = 5;
  EXPECT_DOUBLE_EQ(copy.rotation_table[0], 0);
}

TEST(Part, EqualsIgnoresOnlyCountsAndIdentity) {
  struct Case {
    const char* change;
    void (*apply)(t_part&);
    bool equal;
  };
  const Case cases[] = {
      {"nothing", [](t_part&) {}, true},
      {"kind", [](t_part& p) { p.kind = 1; }, true},
      {"quantity", [](t_part& p) { p.quantity = 99; }, true},
      {"row and id",
       [](t_part& p) {
         p.row_index = 8;
         p.id = 3;
       },
       true},
      {"utilized", [](t_part& p) { p.utilized_in_optimization = 0; }, true},
      {"material case", [](t_part& p) { p.material = "ALU 40X40"; }, true},
      {"length within 1e-6", [](t_part& p) { p.length = 1200.1875 + 5e-7; }, true},
      {"band thickness", [](t_part& p) { p.edge_band.top_thick = 9; }, true},
      {"file name", [](t_part& p) { p.shape_reference.filename = "other"; }, true},
      {"length", [](t_part& p) { p.length = 1200.19; }, false},
      {"label", [](t_part& p) { p.label = "Rail B"; }, false},
      {"customer", [](t_part& p) { p.customer = ""; }, false},
      {"band name", [](t_part& p) { p.edge_band.left_name = "ABS"; }, false},
      {"grinding", [](t_part& p) { p.grinding.left_thick = 1; }, false},
      {"angle", [](t_part& p) { p.angle_2 = 67.51; }, false},
      {"grain", [](t_part& p) { p.grain = -1; }, false},
      {"use_it", [](t_part& p) { p.use_it = 1; }, false},
      {"colour", [](t_part& p) { p.color = 0; }, false},
      {"length form", [](t_part& p) { p.length_form = k_size_form_fraction; }, false},
      {"table count", [](t_part& p) { p.set_rotation_table(p.rotation_table, 3); }, false},
      {"table value", [](t_part& p) { p.rotation_table[3] = 271; }, false},
      {"shape", [](t_part& p) { p.shape_reference.shape = make_circle_shape(2); }, false},
  };
  // Each case changes one field of a second rich_part. Equality ignores kind, quantity, row_index,
  // id, utilized_in_optimization, the letter case of material, a length shift of 5e-7, band
  // thickness and the shape file name. A length of 1200.19 against 1200.1875, a gap of 0.0025,
  // does count as a difference.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const t_part part = rich_part();
    t_part other = rich_part();
    c.apply(other);
    EXPECT_EQ(part.equals(other), c.equal);
    // Both directions are checked, so equals must give the same answer either way for every case.
    EXPECT_EQ(other.equals(part), c.equal);
  }
}

TEST(Part, KindTests) {
  // Each bit marks one predicate expected true. is_nestable is expected exactly when rectangular
  // or true_shape is set.
  enum { linear = 1, rectangular = 2, true_shape = 4, outline = 8 };
  struct Case {
    const char* what;
    void (*apply)(t_part&);
    int kinds;
  };
  // From the cases: kind 1 makes a part linear even with a shape or both sizes. With kind 2, both
  // sizes make it rectangular, a rotation step of 270 keeps that, and a step of 45 makes it true
  // shape while keeping the rectangular outline. A rectangle shape in either corner order is
  // rectangular, but step 10 makes it true shape without the outline. An arc edge, a hole, a
  // slanted corner or a circle each give true shape.
  const Case cases[] = {
      {"default", [](t_part&) {}, linear},
      {"length 0, width 5", [](t_part& p) { p.width = 5; }, linear},
      {"kind 1 with a shape",
       [](t_part& p) {
         p.kind = 1;
         p.shape_reference.shape = make_rectangle_shape(5, 5);
       },
       linear},
      {"kind 1 with both sizes",
       [](t_part& p) {
         p.kind = 1;
         p.length = 5;
         p.width = 5;
       },
       linear},
      {"sheet",
       [](t_part& p) {
         p.length = 5;
         p.width = 3;
       },
       rectangular | outline},
      {"sheet, step 270",
       [](t_part& p) {
         p.length = 5;
         p.width = 3;
         p.rotation_step = 270;
       },
       rectangular | outline},
      {"sheet, step 45",
       [](t_part& p) {
         p.length = 5;
         p.width = 3;
         p.rotation_step = 45;
       },
       true_shape | outline},
      {"tiny width",
       [](t_part& p) {
         p.length = 5;
         // A width of 1e-7 gives true shape without a rectangular outline, unlike the 5 by 3
         // sheet.
         p.width = 1e-7;
       },
       true_shape},
      {"rectangle shape", [](t_part& p) { p.shape_reference.shape = make_rectangle_shape(5, 3); },
       rectangular | outline},
      {"rectangle shape in the other order",
       [](t_part& p) { p.shape_reference.shape = make_quad_shape(0, 0, 0, 3, 5, 3, 5, 0); },
       rectangular | outline},
      {"rectangle shape, step 10",
       [](t_part& p) {
         p.shape_reference.shape = make_rectangle_shape(5, 3);
         p.rotation_step = 10;
       },
       true_shape},
      {"rectangle with an arc edge",
       [](t_part& p) { p.shape_reference.shape = make_quad_shape(0, 0, 5, 0, 5, 3, 0, 3, true); },
       true_shape},
      {"rectangle with a hole",
       [](t_part& p) {
         p.shape_reference.shape = make_quad_shape(0, 0, 5, 0, 5, 3, 0, 3, false, true);
       },
       true_shape},
      {"slanted quad",
       [](t_part& p) { p.shape_reference.shape = make_quad_shape(0, 0, 5, 1, 5, 3, 0, 3); },
       true_shape},
      {"circle", [](t_part& p) { p.shape_reference.shape = make_circle_shape(2); }, true_shape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t_part part;
    c.apply(part);
    EXPECT_EQ(part.is_linear(), (c.kinds & linear) != 0);
    EXPECT_EQ(part.is_rectangular(), (c.kinds & rectangular) != 0);
    EXPECT_EQ(part.is_true_shape(), (c.kinds & true_shape) != 0);
    EXPECT_EQ(part.is_nestable(), (c.kinds & (rectangular | true_shape)) != 0);
    EXPECT_EQ(part.has_rectangular_outline(), (c.kinds & outline) != 0);
  }
}

TEST(Part, RoundingUntilFalseRoundsEveryValueAndStops) {
  t_part part;
  part.length = size_of("3/32");
  part.width = size_of("1/4");  // already on the grid: not a change
  part.grinding = t_grinding(size_of("7/32"), size_of("5 1/32"), size_of("2/4"), size_of("1.3"));
  // round_to_fractions(16) is called until it reports no change. The cap of 20 turns a call that
  // always reports a change into a failed count instead of an endless loop. Three calls report a
  // change, matching the three values that move.
  int steps = 0;
  while (part.round_to_fractions(16) && steps < 20) ++steps;
  EXPECT_EQ(steps, 3);
  // On the sixteenths grid, 3/32 becomes 1/8, 7/32 becomes 3/16 and 5 1/32 becomes 5.
  EXPECT_EQ(text_of(part.length), "0 1/8");
  EXPECT_EQ(text_of(part.width), "0 1/4");
  EXPECT_EQ(text_of(part.grinding.top_thick), "0 3/16");
  EXPECT_EQ(text_of(part.grinding.left_thick), "5");
  EXPECT_DOUBLE_EQ(part.grinding.right_thick.to_double(), 1.3);  // a decimal stays

  t_parts parts;
  parts.append_item(t_part());
  parts.append_item(part);
  // Item 1 is a copy of the already rounded part, so 31/32 is the only value left to round, and it
  // becomes 1.
  parts.items[1].length = size_of("31/32");
  parts.clean = 1;
  EXPECT_TRUE(parts.round_to_fractions(16));
  // A change clears clean. A second call finds nothing to round, returns false and leaves clean at
  // 1.
  EXPECT_EQ(parts.clean, 0);
  EXPECT_EQ(text_of(parts.items[1].length), "1");
  parts.clean = 1;
  EXPECT_FALSE(parts.round_to_fractions(16));
  EXPECT_EQ(parts.clean, 1);
}

TEST(Parts, AddMergesEqualPartsAndAppendsNewOnes) {
  t_parts parts;
  t_part a = rich_part();
  // add returns the index of the item the part landed in, and a new item takes the quantity
  // argument.
  EXPECT_EQ(parts.add(a, 3), 0);
  EXPECT_EQ(parts.items[0].quantity, 3);  // the given quantity, not the part's
  t_part same = a;
  same.quantity = 50;
  same.id = 1;
  same.row_index = 9;
  parts.clean = 1;
  // same differs only in quantity, id and row_index, which equals ignores, so it merges into item
  // 0. 3 plus 4 gives 7, the part's own 50 is not used, and the list is marked not clean.
  EXPECT_EQ(parts.add(same, 4), 0);
  EXPECT_EQ(parts.count, 1);
  EXPECT_EQ(parts.items[0].quantity, 7);
  EXPECT_EQ(parts.clean, 0);
  t_part other = a;
  other.label = "other";
  EXPECT_EQ(parts.add(other, 2), 1);
  EXPECT_EQ(parts.count, 2);
  // Adding a part of the list to the list itself.
  EXPECT_EQ(parts.add(parts.items[1], 1), 1);
  // Merging an item into itself adds the argument quantity, so 2 plus 1 gives 3. add must
  // therefore read the reference before changing the list.
  EXPECT_EQ(parts.items[1].quantity, 3);
  t_part third = a;
  third.label = "third";
  parts.append_item(third);
  // Appending an element of the list to the list itself. The copy must survive the array growing,
  // and items[3] ends up as `third`.
  parts.append_item(parts.items[2]);
  EXPECT_EQ(parts.count, 4);
  EXPECT_STREQ(parts.items[3].label.c_str(), "third");
}

TEST(Parts, RemoveAt) {
  t_parts parts;
  for (const char* label : {"a", "b", "c"}) {
    t_part part;
    part.label = label;
    parts.append_item(part);
  }
  parts.clean = 1;
  // Indexes below 0 or at count are ignored and leave clean unchanged.
  parts.remove_at(-1);
  parts.remove_at(3);
  EXPECT_EQ(parts.count, 3);
  EXPECT_EQ(parts.clean, 1);
  parts.remove_at(2);
  EXPECT_EQ(parts.count, 2);
  EXPECT_EQ(parts.capacity, 3);  // the last one goes without a new array
  EXPECT_EQ(parts.clean, 0);
  // Removing the first item rebuilds the array at the new count: capacity drops from 3 to 1 and
  // `b` moves to the front.
  parts.remove_at(0);
  ASSERT_EQ(parts.count, 1);
  EXPECT_STREQ(parts.items[0].label.c_str(), "b");
  EXPECT_EQ(parts.capacity, 1);
}

TEST(Parts, MergeEqualAppendReserveAndClear) {
  t_parts parts;
  const char* labels[] = {"a", "b", "A", "c", "b"};
  for (const char* label : labels) {
    t_part part;
    part.label = label;
    part.quantity = 2;
    parts.append_item(part);
  }
  // Labels compare without letter case here, so `A` merges into the first `a`. Each merged item
  // keeps the first position and label and sums the quantities, so 2 plus 2 gives 4.
  EXPECT_TRUE(parts.merge_equal());
  ASSERT_EQ(parts.count, 3);
  EXPECT_STREQ(parts.items[0].label.c_str(), "a");
  EXPECT_EQ(parts.items[0].quantity, 4);
  EXPECT_STREQ(parts.items[1].label.c_str(), "b");
  EXPECT_EQ(parts.items[1].quantity, 4);
  EXPECT_STREQ(parts.items[2].label.c_str(), "c");

  t_parts empty;
  parts.clean = 1;
  // Appending an empty list returns 0 and leaves clean alone.
  EXPECT_EQ(parts.append(empty), 0);
  EXPECT_EQ(parts.clean, 1);
  EXPECT_EQ(parts.append(parts), 6);  // a list appended to itself
  // The copy reads from the source while the source grows, so the sixth item repeats the third,
  // `c`.
  EXPECT_STREQ(parts.items[5].label.c_str(), "c");

  // reserve refuses 0, negative counts and INT_MAX, leaving capacity at 6.
  EXPECT_FALSE(parts.reserve(0));
  EXPECT_FALSE(parts.reserve(-3));
  EXPECT_FALSE(parts.reserve(INT_MAX));
  EXPECT_EQ(parts.capacity, 6);
  // reserve(2) asks for room for two more items. Capacity goes from 6 to 8 while count stays 6,
  // and the new slots hold default parts.
  EXPECT_TRUE(parts.reserve(2));
  EXPECT_EQ(parts.count, 6);
  EXPECT_EQ(parts.capacity, 8);
  EXPECT_EQ(parts.items[7].quantity, 1);  // default parts behind the list

  // A copy sizes its array to the count, 6, not to the source capacity of 8.
  t_parts copy(parts);
  EXPECT_EQ(copy.count, 6);
  EXPECT_EQ(copy.capacity, 6);
  // clear empties the list without marking it clean. A fresh list stays clean at 1.
  parts.clear();
  EXPECT_EQ(parts.count, 0);
  EXPECT_EQ(parts.clean, 0);
  parts.clear();
  EXPECT_EQ(parts.clean, 0);  // cleared once more, it was not clean
  t_parts fresh;
  fresh.clear();
  EXPECT_EQ(fresh.clean, 1);
}

TEST(Parts, SetItemsTakesOverAGridArray) {
  t_parts parts;
  parts.append_item(t_part());
  // The array comes from new[] and is not deleted here, so set_items takes it over in place of the
  // one item held before. Count and capacity both become 3.
  t_part* array = new t_part[3];
  array[2].label = "last";
  parts.set_items(array, 3);
  EXPECT_EQ(parts.count, 3);
  EXPECT_EQ(parts.capacity, 3);
  EXPECT_STREQ(parts.items[2].label.c_str(), "last");
  // A null array with count 0 leaves the list empty.
  parts.set_items(nullptr, 0);
  EXPECT_EQ(parts.count, 0);
}

TEST(Parts, RowsRoundTripWithPositions) {
  t_parts parts;
  parts.append_item(rich_part());
  parts.append_item(t_part());
  pugi::xml_document document;
  pugi::xml_node rows = document.append_child("parts");
  // One row per item goes under `parts`, each in the linear writer's form.
  parts.save_linear_rows(rows);
  t_parts back;
  back.clean = 0;
  back.append_item(t_part());
  // load_rows replaces the one item that back already held with the two rows. It sets row_index to
  // each row's position, 0 and 1.
  back.load_rows(rows);
  ASSERT_EQ(back.count, 2);
  EXPECT_EQ(back.clean, 0);  // not touched by the row reader
  EXPECT_EQ(back.items[0].row_index, 0);
  EXPECT_EQ(back.items[1].row_index, 1);
  EXPECT_EQ(text_of(back.items[0].length), "1200 3/16");
  EXPECT_DOUBLE_EQ(back.items[0].angle_2, 67.5);
}

TEST(Parts, TrueShapeQueriesAndPieceCounts) {
  t_parts parts;
  t_part bar;
  bar.length = 100;
  bar.quantity = 3;
  parts.append_item(bar);
  t_part sheet;
  sheet.length = 10;
  sheet.width = 5;
  sheet.quantity = 4;
  parts.append_item(sheet);
  t_part unused_bar = bar;
  unused_bar.use_it = 0;
  parts.append_item(unused_bar);
  t_part circle;
  circle.material = "Plate";
  circle.shape_reference.shape = make_circle_shape(3);
  circle.use_it = 0;
  parts.append_item(circle);
  // Piece counts sum the quantities of items in use. The bar gives 3 while its unused copy is
  // skipped, and the sheet gives 4.
  EXPECT_EQ(parts.count_linear_pieces(), 3);
  EXPECT_EQ(parts.count_rectangular_pieces(), 4);
  // has_true_shape sees the circle even though it is not in use. has_true_shape_material needs
  // use_it and compares the material without letter case.
  EXPECT_TRUE(parts.has_true_shape());
  EXPECT_FALSE(parts.has_true_shape_material("plate"));  // not in use
  parts.items[3].use_it = 1;
  EXPECT_TRUE(parts.has_true_shape_material("PLATE"));
  EXPECT_FALSE(parts.has_true_shape_material("Steel"));
}

TEST(Parts, SortsOrderByTheirKeyStablyAndMarkChanges) {
  struct Case {
    const char* sort;
    void (t_parts::*apply)();
    const char* order;  // labels after sorting
  };
  // Labels name the parts; the keys below are set per label.
  const Case cases[] = {
      {"length asc", &t_parts::sort_by_length_asc, "cadbe"},
      {"length desc", &t_parts::sort_by_length_desc, "ebdac"},
      {"width asc", &t_parts::sort_by_width_asc, "abcde"},
      {"quantity desc", &t_parts::sort_by_quantity_desc, "dabce"},
      {"material asc", &t_parts::sort_by_material_asc, "bcade"},
      {"material desc", &t_parts::sort_by_material_desc, "adebc"},
      {"label desc", &t_parts::sort_by_label_desc, "edcba"},
      {"customer asc", &t_parts::sort_by_customer_asc, "eabcd"},
      {"grain asc", &t_parts::sort_by_grain_asc, "cabde"},
      {"allow_rotation desc", &t_parts::sort_by_allow_rotation_desc, "bacde"},
      {"top name asc", &t_parts::sort_by_top_name_asc, "acdeb"},
      {"right grinding desc", &t_parts::sort_by_right_grinding_desc, "dabce"},
      {"area asc", &t_parts::sort_by_area_asc, "cadbe"},
      {"area desc", &t_parts::sort_by_area_desc, "ebdac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    t_parts parts;
    struct Row {
      const char* label;
      const char* length;
      int quantity;
      const char* material;
      const char* customer;
      int grain;
      int rotation;
      const char* top;
      const char* right_grinding;
    };
    // The keys are chosen so that ties show stability. b is 30.000001 and d is 30, so the length
    // sorts tell them apart. All widths are 0, so the width sort keeps abcde and the area sorts
    // follow length. Material sorts put `Pipe` before `pipe`, and within a key the original order
    // holds in both directions, as in adebc.
    const Row rows[] = {
        {"a", "20", 2, "pipe", "x", 1, 0, "", "1"},
        {"b", "30.000001", 2, "Pipe", "y", 1, 1, "b", "1"},
        {"c", "10", 2, "Pipe", "z", -1, 0, "", "1"},
        {"d", "30", 9, "pipe", "zz", 2, 0, "", "1/2 "},
        {"e", "40", 1, "pipe", "", 3, 0, "", "0"},
    };
    for (const Row& r : rows) {
      t_part part;
      part.label = r.label;
      part.length = size_of(r.length);
      part.quantity = r.quantity;
      part.material = r.material;
      part.customer = r.customer;
      part.grain = static_cast<int8_t>(r.grain);
      part.allow_rotation = static_cast<int8_t>(r.rotation);
      part.edge_band.top_name = r.top;
      part.grinding.right_thick = size_of(r.right_grinding);
      parts.append_item(part);
    }
    // Overrides d's right grinding from 1/2 to 2. This makes d the largest key for the grinding
    // sort, followed by a, b and c at 1 and e at 0.
    parts.items[3].grinding.right_thick = 2;
    parts.items[0].edge_band.rotated = 1;  // turned bands stay turned through a sort
    parts.items[0].grinding.rotated = 1;
    parts.clean = 1;
    (parts.*c.apply)();
    std::string order;
    for (int i = 0; i < parts.count; ++i) order += parts.items[i].label.c_str();
    EXPECT_EQ(order, c.order);
    // clean stays 1 only when the order did not change, as with the width sort.
    EXPECT_EQ(parts.clean, order == "abcde" ? 1 : 0);
    for (int i = 0; i < parts.count; ++i) {
      // Only a was turned, so the flags must move with it to wherever it lands.
      const int turned = parts.items[i].label == "a" ? 1 : 0;
      EXPECT_EQ(parts.items[i].edge_band.rotated, turned);
      EXPECT_EQ(parts.items[i].grinding.rotated, turned);
    }
  }
}

TEST(Parts, AreaKeyTakesWhicheverSizeIsThere) {
  // area_key multiplies when both sizes are non-zero, so 3 times 1/2 gives 1.5. It takes the
  // non-zero size when the other is 0, and gives 0 when both are 0.
  EXPECT_DOUBLE_EQ(area_key(size_of("3"), size_of("1/2")).to_double(), 1.5);
  EXPECT_DOUBLE_EQ(area_key(size_of("3"), size_of("0")).to_double(), 3);
  EXPECT_DOUBLE_EQ(area_key(size_of("0"), size_of("4")).to_double(), 4);
  EXPECT_DOUBLE_EQ(area_key(size_of("0"), size_of("0")).to_double(), 0);
}
