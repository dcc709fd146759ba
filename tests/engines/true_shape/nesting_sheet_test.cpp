// The sheet model: areas, the starting-corner transform into the engine's frame, the
// trim margin of circle sheets, which sheets count as one shape, and the text and XML
// forms.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdio>
#include <string>

#include "engines/true_shape/nesting_sheet.h"
#include "nesting_test_shapes.h"
#include "tests/support/printed_text.h"

namespace {

// Absolute tolerance for every EXPECT_NEAR on coordinates and areas here, far tighter than the
// 1e-6 precision the sheets are normalised with.
constexpr double kEps = 1e-9;

// One 1000 x 500 rectangle sheet with a 100 x 50 hole goes through normalize and prepare_polygon
// under each starting corner and direction; only the given winding and the parameters change
// between cases.
TEST(NestingSheet, PolygonSheetsAreTransformedAndNormalised) {
  struct Case {
    const char* name;
    bool given_clockwise;
    int corner;
    int direction;
    double second_min_x, second_max_x;  // x extent after the transform
    double length, width;               // of the normalised outline
    double hole_min_x, hole_max_x;      // the hole at x 100..200, y 100..150, normalised
  };
  // Traced for corner 3, direction 1: the axes are exchanged, so the outline is 500 long and 1000
  // wide, and the hole's y range 100..150 becomes an x range measured from the far side, 500 - 150
  // = 350 to 500 - 100 = 400.
  const Case cases[] = {
      {"clockwise, corner 0", true, 0, 0, 0, 1000, 1000, 500, 100, 200},
      {"corner 1: mirrored in x", false, 1, 0, -1000, 0, 1000, 500, 800, 900},
      {"corner 0, direction 1: axes exchanged", false, 0, 1, 0, 500, 500, 1000, 100, 150},
      {"corner 2: turned half round", false, 2, 0, -1000, 0, 1000, 500, 800, 900},
      {"corner 3, direction 1", false, 3, 1, -500, 0, 500, 1000, 350, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_nesting_sheet sheet;
    const auto outline = rectangle_points(0, 0, 1000, 500);
    // One hole slot is asked for, so the hole arrays exist before set_polygon_hole fills slot 0.
    describe_polygon_sheet(sheet, c.given_clockwise ? clockwise(outline) : outline, 1);
    set_polygon_hole(sheet.initial_holes[0], clockwise(rectangle_points(100, 100, 200, 150)));
    sheet.normalize(1e-6);
    EXPECT_EQ(sheet.unusable, 0);
    // area_without_holes keeps the sign of the winding as given, so the clockwise case reads
    // -500000, while area below is positive either way.
    EXPECT_NEAR(sheet.area_without_holes, c.given_clockwise ? -500000 : 500000, kEps);
    // The outline's 500000 less the hole's 100 x 50.
    EXPECT_NEAR(sheet.area, 500000 - 5000, kEps);

    // The transform happens here, not in normalize; second_polygon carries the moved outline,
    // whose x extent goes negative when the corner mirrors or turns it.
    sheet.prepare_polygon(test_parameters(c.corner, c.direction));
    EXPECT_NEAR(sheet.second_polygon->box.min.x, c.second_min_x, kEps);
    EXPECT_NEAR(sheet.second_polygon->box.max.x, c.second_max_x, kEps);
    const t_offset_polygon& normalized = *sheet.normalized_polygon;
    EXPECT_FALSE(normalized.is_clockwise(1e-6)) << "prepared outlines run counter-clockwise";
    EXPECT_NEAR(normalized.box.min.x, 0, kEps);
    EXPECT_NEAR(normalized.box.min.y, 0, kEps);
    EXPECT_NEAR(normalized.box.max.x, c.length, kEps);
    EXPECT_NEAR(normalized.box.max.y, c.width, kEps);
    // The hole is checked in parent_normalized_holes, the frame of the normalised outline, where
    // it has also been made counter-clockwise.
    const t_polygon& hole = *sheet.parent_normalized_holes[0].shape.polygon;
    EXPECT_FALSE(hole.is_clockwise(1e-6));
    EXPECT_NEAR(sheet.parent_normalized_holes[0].shape.box.min.x, c.hole_min_x, kEps);
    EXPECT_NEAR(sheet.parent_normalized_holes[0].shape.box.max.x, c.hole_max_x, kEps);
  }
}

// A circle of radius 100 at (100, 100) with a hole of radius 5 at (130, 110); the trim margin
// shrinks the usable radius, and a trim of the whole radius or more marks the sheet unusable with
// radius 0.
TEST(NestingSheet, CircleSheetsLoseTheirTrimMarginAndKeepTheirHoles) {
  struct Case {
    const char* name;
    double trim;
    int corner, direction;
    double radius;            // normalised
    double hole_dx, hole_dy;  // hole centre relative to the normalised centre
    uint8_t unusable;
  };
  // The hole lies 30 right of and 10 above the centre as given.
  const Case cases[] = {
      {"trim 5", 5, 0, 0, 95, 30, 10, 0},
      {"corner 2, direction 1: turned 90 and mirrored in y", 0, 2, 1, 100, -10, -30, 0},
      {"corner 1: mirrored in x", 0, 1, 0, 100, -30, 10, 0},
      {"a trim beyond the radius leaves none", 120, 0, 0, 0, 0, 0, 1},
      {"a trim of the whole radius leaves none", 100, 0, 0, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_nesting_sheet sheet;
    // The fifth argument is the trim margin and the sixth the hole count.
    describe_circle_sheet(sheet, 100, 100, 100, c.trim, 1);
    set_circle_hole(sheet.initial_holes[0], 130, 110, 5);
    sheet.normalize(1e-6);
    // The area is taken before prepare_circle and ignores the trim: with trim 5 it is still pi x
    // (100² - 5²).
    EXPECT_NEAR(sheet.area, k_pi * (100 * 100 - 5 * 5), 1e-6);
    sheet.prepare_circle(test_parameters(c.corner, c.direction));
    EXPECT_EQ(sheet.unusable, c.unusable);
    const t_inflated_circle& normalized = *sheet.normalized_circle;
    // The normalised circle has its box at the origin, so its centre is (r, r); with trim 5, r =
    // 100 - 5 = 95.
    EXPECT_NEAR(normalized.radius, c.radius, kEps);
    EXPECT_NEAR(normalized.center.x, c.radius, kEps);
    EXPECT_NEAR(normalized.center.y, c.radius, kEps);
    EXPECT_NEAR(normalized.box.min.x, 0, kEps);
    EXPECT_NEAR(normalized.box.max.x, 2 * c.radius, kEps);
    // With trims of 100 and 120 the radius comes out as 0, so the box stays at 0..0 rather than
    // turning negative.
    EXPECT_GE(normalized.box.max.x, 0) << "never a negative extent";
    // The hole of an unusable sheet is not checked.
    if (c.unusable) continue;
    const t_circle& hole = *sheet.parent_normalized_holes[0].shape.circle;
    EXPECT_NEAR(hole.center.x - normalized.center.x, c.hole_dx, kEps);
    EXPECT_NEAR(hole.center.y - normalized.center.y, c.hole_dy, kEps);
  }
}

// Only circle sheets lose their trim: the 100-long rectangle is still 100 long after preparation
// and stays usable.
TEST(NestingSheet, TheTrimMarginOfAPolygonSheetIsNotApplied) {
  t_nesting_sheet sheet;
  describe_polygon_sheet(sheet, rectangle_points(0, 0, 100, 50));
  sheet.TrimMargin = 10;
  sheet.normalize(1e-6);
  sheet.prepare_polygon(test_parameters());
  EXPECT_NEAR(sheet.normalized_polygon->box.max.x, 100, kEps);
  EXPECT_EQ(sheet.unusable, 0);
}

// Priority and user data do not make two sheets differ; the trim margin beyond the 1e-6 tolerance,
// a hole's trim, the hole itself and the sheet's radius do.
TEST(NestingSheet, SameShapeComparesWhatNarrowsTheUsableArea) {
  struct Case {
    const char* name;
    void (*change)(t_nesting_sheet&);
    bool same;
  };
  const Case cases[] = {
      {"identical", [](t_nesting_sheet&) {}, true},
      {"another priority", [](t_nesting_sheet& s) { s.priority = 7; }, true},
      {"other user data", [](t_nesting_sheet& s) { s.UserDefinedData = 99; }, true},
      {"another trim margin", [](t_nesting_sheet& s) { s.TrimMargin = 20; }, false},
      {"a trim margin within the tolerance", [](t_nesting_sheet& s) { s.TrimMargin = 1e-7; }, true},
      {"another hole trim", [](t_nesting_sheet& s) { s.initial_holes[0].trim = 2; }, false},
      {"another hole", [](t_nesting_sheet& s) { s.initial_holes[0].shape.circle->radius = 6; },
       false},
      {"another radius", [](t_nesting_sheet& s) { s.initial_circle->radius = 99; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_nesting_sheet a, b;
    // Both sheets start as the same circle with one hole whose AllowFillHole is 0, so each case
    // differs from a only by its change to b.
    for (t_nesting_sheet* sheet : {&a, &b}) {
      describe_circle_sheet(*sheet, 100, 100, 100, 0, 1);
      set_circle_hole(sheet->initial_holes[0], 130, 110, 5, 0);
      sheet->priority = 1;
    }
    c.change(b);
    // Checked in both orders, so the comparison must give the same answer either way round.
    EXPECT_EQ(a.same_shape(b, 1e-6), c.same);
    EXPECT_EQ(b.same_shape(a, 1e-6), c.same);
  }
  t_nesting_sheet polygon, circle, undescribed_a, undescribed_b;
  describe_polygon_sheet(polygon, rectangle_points(0, 0, 10, 10));
  describe_circle_sheet(circle, 5, 5, 5);
  EXPECT_FALSE(polygon.same_shape(circle, 1e-6));
  EXPECT_TRUE(polygon.same_shape(polygon, 1e-6));
  // Two sheets typed as polygons but holding no outline compare unequal.
  undescribed_a.type = undescribed_b.type = kNestingPolygon;
  EXPECT_FALSE(undescribed_a.same_shape(undescribed_b, 1e-6));
}

// A four-corner axis-parallel outline is a rectangle; a triangle and a circle are not, and the
// circle's initial box reaches centre plus radius, 5 + 5 = 10.
TEST(NestingSheet, KnowsRectanglesAndItsBox) {
  t_nesting_sheet rectangle, triangle, circle;
  describe_polygon_sheet(rectangle, rectangle_points(0, 0, 20, 10));
  describe_polygon_sheet(triangle, {{0, 0}, {20, 0}, {0, 10}});
  describe_circle_sheet(circle, 5, 5, 5);
  for (t_nesting_sheet* sheet : {&rectangle, &triangle, &circle}) sheet->normalize(1e-6);
  EXPECT_TRUE(rectangle.is_rectangle(1e-6));
  EXPECT_FALSE(triangle.is_rectangle(1e-6));
  EXPECT_FALSE(circle.is_rectangle(1e-6));
  EXPECT_EQ(rectangle.initial_box().max.x, 20);
  EXPECT_EQ(circle.initial_box().max.y, 10);
}

// Captures what print writes to its FILE as a string.
std::string printed(const t_nesting_sheet& sheet) {
  return printed_text([&sheet](FILE* file) { sheet.print(file); });
}

TEST(NestingSheet, PrintsItsFieldsWithTheFullUserData) {
  t_nesting_sheet sheet;
  describe_circle_sheet(sheet, 50, 50, 50, 2);
  // 3 x 2^40 + 5 = 3298534883333, looked for in the printed text to show no high bits are dropped.
  sheet.UserDefinedData = 1099511627776LL * 3 + 5;  // beyond 32 bits
  sheet.priority = 4;
  sheet.normalize(1e-6);
  sheet.prepare_circle(test_parameters());
  const std::string text = printed(sheet);
  // rfind from position 0 can only match at 0, so this is a prefix check; the circle type prints
  // as 1.
  EXPECT_EQ(text.rfind("type=1\nINITIAL CIRCLE=\n", 0), 0u) << text;
  // The normalised centre sits at the trimmed radius, 50 - 2 = 48.
  EXPECT_NE(text.find("NORMALIZED CIRCLE=\ncenter_x=48.000000"), std::string::npos) << text;
  EXPECT_NE(text.find("UserDefinedData=3298534883333\n"), std::string::npos) << text;
  // index_grid is -1 because no sheet raster has been assigned.
  EXPECT_NE(text.find("index_grid=-1\npriority=4\nTrimMargin=2.000000\n"), std::string::npos);
}

// A 30 x 20 stock with one circular hole written as an XML row: a polygon of 4 vertices, a holes
// element, and fixed quantity, price and use_it values beside the priority.
TEST(NestingSheet, WritesAStockRow) {
  t_nesting_sheet sheet;
  describe_polygon_sheet(sheet, rectangle_points(0, 0, 30, 20), 1);
  set_circle_hole(sheet.initial_holes[0], 10, 10, 2);
  sheet.priority = 3;
  pugi::xml_document document;
  pugi::xml_node row = document.append_child("row");
  ASSERT_TRUE(sheet.write_xml(row));
  EXPECT_EQ(
      row.child("shape").child("main_shape").child("polygon").child("num_vertices").text().as_int(),
      4);
  EXPECT_TRUE(row.child("shape").child("holes").child("hole").child("circle"));
  EXPECT_STREQ(row.child_value("quantity"), "1");
  EXPECT_STREQ(row.child_value("price"), "0.000000");
  EXPECT_STREQ(row.child_value("priority"), "3");
  EXPECT_STREQ(row.child_value("use_it"), "1");

  t_nesting_sheet plain;
  describe_circle_sheet(plain, 5, 5, 5);
  pugi::xml_node plain_row = document.append_child("row");
  plain.write_xml(plain_row);
  EXPECT_TRUE(plain_row.child("shape").child("main_shape").child("circle"));
  // A sheet without holes writes no holes element at all.
  EXPECT_FALSE(plain_row.child("shape").child("holes")) << "no holes element without holes";
}

}  // namespace
