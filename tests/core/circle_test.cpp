// The circle contour: construction, relations, transforms and its text and XML forms.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/c_numeric_locale.h"
#include "core/circle.h"
#include "tests/support/locale_guard.h"

namespace {

// Captures what the given print function writes for c. The lambdas at the call sites choose
// between the base-class print and the derived one.
std::string printed(void (*print)(const t_inflated_circle&, FILE*), const t_inflated_circle& c) {
  char* text = nullptr;
  size_t size = 0;
  FILE* file = open_memstream(&text, &size);
  print(c, file);
  std::fclose(file);
  std::string result(text);
  free(text);
  return result;
}

// A default circle has an all-zero box, but the (x, y, r) constructor leaves its box in the empty
// state until update_bounding_box runs. For center (1, 2) and radius 3 that gives min (-2, -1) and
// L = W = 6, and the area is pi times 9.
TEST(Circle, BoxIsEmptyUntilUpdated) {
  t_circle zero;
  EXPECT_EQ(zero.box.min.x, 0);  // the default circle has an all-zero box
  t_circle c(1, 2, 3);
  EXPECT_NEAR(c.area, M_PI * 9, 1e-12);
  EXPECT_EQ(c.box.min.x, 1.79769e307);
  c.update_bounding_box();
  EXPECT_DOUBLE_EQ(c.box.min.x, -2);
  EXPECT_DOUBLE_EQ(c.box.min.y, -1);
  EXPECT_DOUBLE_EQ(c.box.L, 6);
  EXPECT_DOUBLE_EQ(c.box.W, 6);
  // The copy keeps the updated box: its max.y is 2 + 3 = 5.
  t_circle copy(c);
  EXPECT_TRUE(copy.equals(c, 1e-6));
  EXPECT_DOUBLE_EQ(copy.box.max.y, 5);
}

// gap_to subtracts both radii from the center distance: 20 - 2 - 5 = 13, and it turns negative for
// nested circles. The touching pair at distance 7 = 5 + 2 does not count as overlapping.
// distance_to_point measures from the circumference: (3, 4) lies on it and gives 0, while the
// center gives 5.
TEST(Circle, Relations) {
  const t_circle big(0, 0, 5), small(1, 0, 2), far(20, 0, 2), touching(7, 0, 2);
  EXPECT_TRUE(small.is_inside(big, 1e-6));
  EXPECT_FALSE(big.is_inside(small, 1e-6));
  EXPECT_DOUBLE_EQ(far.gap_to(big), 13);
  EXPECT_LT(small.gap_to(big), 0);
  EXPECT_FALSE(touching.overlaps(big, 1e-6));
  EXPECT_TRUE(small.overlaps(big, 1e-6));
  EXPECT_DOUBLE_EQ(big.distance_to_point(t_point(3, 4)), 0);
  EXPECT_DOUBLE_EQ(big.distance_to_point(t_point(0, 0)), 5);
  EXPECT_FALSE(big.equals(t_circle(0, 0, 5 + 2e-6), 1e-6));
}

TEST(Circle, Transforms) {
  t_circle c(2, 0, 1);
  c.update_bounding_box();
  // Rotating 90 degrees about the origin takes the center (2, 0) to (0, 2). translate then shifts
  // the box along with the center, so min.x goes from 1 to 2.
  c.rotate(t_point(0, 0), 90);
  EXPECT_NEAR(c.center.x, 0, 1e-12);
  EXPECT_NEAR(c.center.y, 2, 1e-12);
  EXPECT_DOUBLE_EQ(c.box.min.x, 1);  // the caller updates the box
  c.translate(1, 1);
  EXPECT_DOUBLE_EQ(c.box.min.x, 2);
  // mirror_x negates the center's x, and mirror_y then negates its y.
  c.mirror_x();
  EXPECT_NEAR(c.center.x, -1, 1e-12);
  c.mirror_y();
  EXPECT_NEAR(c.center.y, -3, 1e-12);
  // move_to_origin places the box at the origin, which puts the center at (radius, radius) = (1,
  // 1) and max.y at the diameter, 2.
  c.move_to_origin();
  EXPECT_DOUBLE_EQ(c.center.x, 1);
  EXPECT_DOUBLE_EQ(c.box.max.y, 2);
  // Code 0 returns the given point, and code 1 returns a point whose x is the center's x here,
  // which is 1.
  EXPECT_DOUBLE_EQ(c.reference_point(0, t_point(7, 7)).x, 7);
  EXPECT_DOUBLE_EQ(c.reference_point(1, t_point(7, 7)).x, 1);
  t_circle g(0, 0, 2);
  // Growing by -5 or shrinking by 5 on a radius of 2 stops at 0 instead of going negative.
  g.grow_radius(-5);
  EXPECT_EQ(g.radius, 0);
  g = t_circle(0, 0, 2);
  g.shrink_radius(5);
  EXPECT_EQ(g.radius, 0);
  g = t_circle(0, 0, 2);
  g.shrink_radius(0.5);
  EXPECT_DOUBLE_EQ(g.radius, 1.5);
}

TEST(Circle, TextForms) {
  t_inflated_circle c(t_circle(1.5, -2, 3));
  c.inflated_max_y = 4;
  // The base print writes "x y r" on one line. The inflated print writes the three center fields
  // with no separator between them, followed by the four inflated bounds on lines of their own.
  EXPECT_EQ(printed([](const t_inflated_circle& x, FILE* f) { x.t_circle::print(f); }, c),
            "1.500000 -2.000000 3.000000\n");
  EXPECT_EQ(printed([](const t_inflated_circle& x, FILE* f) { x.print(f); }, c),
            "center_x=1.500000center_y=-2.000000radius=3.000000\ninflated_min_x=0.000000\n"
            "inflated_max_x=0.000000\ninflated_min_y=0.000000\ninflated_max_y=4.000000\n");
  // read_text needs all three numbers: "1.5 -2 3" succeeds, while "1.5 -2" fails.
  FILE* in = fmemopen(const_cast<char*>("1.5 -2 3"), 8, "r");
  t_circle read;
  EXPECT_TRUE(read.read_text(in));
  std::fclose(in);
  EXPECT_TRUE(read.equals(c, 1e-9));
  FILE* short_file = fmemopen(const_cast<char*>("1.5 -2"), 6, "r");
  EXPECT_FALSE(read.read_text(short_file));
  std::fclose(short_file);
}

TEST(Circle, XmlRoundTripUnderDecimalCommaLocale) {
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  // The locale guard sets a decimal comma, but while this t_c_numeric_locale is alive the XML text
  // is still written with a point, as "1.250000" shows, and it reads back to the same circle.
  t_c_numeric_locale c_locale;
  pugi::xml_document doc;
  const t_circle c(1.25, -2.5, 0.125);
  c.write_xml(doc.append_child("circle"));
  EXPECT_STREQ(doc.child("circle").child("center_x").text().get(), "1.250000");
  t_circle back;
  EXPECT_TRUE(back.read_xml(doc.child("circle")));
  EXPECT_TRUE(back.equals(c, 1e-9));
}

TEST(Circle, XmlReadStopsAtTheFirstMissingChild) {
  pugi::xml_document doc;
  // center_y is missing, so reading stops after center_x. The radius that follows the gap is never
  // read.
  doc.load_string("<circle><center_x>4</center_x><radius>2</radius></circle>");
  t_circle c;
  EXPECT_FALSE(c.read_xml(doc.child("circle")));
  EXPECT_EQ(c.center.x, 4);  // read before the gap
  EXPECT_EQ(c.radius, 0);    // after it: untouched
}

}  // namespace
