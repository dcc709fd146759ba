// Edge bands, grinding and trims: quarter turns, comparisons and their XML forms.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "data/edge_bands.h"

namespace {

// Parses a fraction from text and records a test failure if from_text refuses it, so a case built
// on a mistyped size fails at once instead of running with whatever from_text left behind.
t_fraction size(const char* text) {
  t_fraction value;
  EXPECT_TRUE(value.from_text(text)) << text;
  return value;
}

// Joins the four names with commas; the thickness check further down reads them in the order top,
// left, bottom, right.
std::string names(const t_edge_band_sides& bands) {
  return std::string(bands.names_text(',').c_str());
}

std::string thicknesses(const t_grinding& g) {
  // One buffer per side, filled in the same top, left, bottom, right order as names(), so the two
  // strings can be read side by side.
  char text[4][k_fraction_text_size];
  g.top_thick.write_text(text[0]);
  g.left_thick.write_text(text[1]);
  g.bottom_thick.write_text(text[2]);
  g.right_thick.write_text(text[3]);
  return std::string(text[0]) + "," + text[1] + "," + text[2] + "," + text[3];
}

}  // namespace

TEST(EdgeBandSides, QuarterTurnsMoveNamesAndThicknessesTogether) {
  struct Case {
    const char* what;
    void (*turn)(t_edge_band_sides&);
    const char* names;
    int rotated;
  };
  // The expected strings show the two directions: set_rotated(true) gives top the old right name
  // ("D,A,B,C"), turn_clockwise(true) gives top the old left name ("B,C,D,A"), and
  // set_rotated(true) on sides already turned changes nothing.
  const Case cases[] = {
      {"set_rotated(1)", [](t_edge_band_sides& b) { b.set_rotated(true); }, "D,A,B,C", 1},
      {"set_rotated(1) twice turns once",
       [](t_edge_band_sides& b) {
         b.set_rotated(true);
         b.set_rotated(true);
       },
       "D,A,B,C", 1},
      {"set_rotated(1) then (0) turns back",
       [](t_edge_band_sides& b) {
         b.set_rotated(true);
         b.set_rotated(false);
       },
       "A,B,C,D", 0},
      {"set_rotated(0) on unturned does nothing",
       [](t_edge_band_sides& b) { b.set_rotated(false); }, "A,B,C,D", 0},
      {"turn_clockwise(1)", [](t_edge_band_sides& b) { b.turn_clockwise(true); }, "B,C,D,A", 1},
      {"turn_clockwise(0) only clears the flag",
       [](t_edge_band_sides& b) {
         // The flag is set by hand without moving the names, so the case shows that
         // turn_clockwise(false) clears the flag and leaves every side where it is.
         b.rotated = 1;
         b.turn_clockwise(false);
       },
       "A,B,C,D", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t_edge_band_sides bands("A", "B", "C", "D");
    // Thickness 1 to 4 goes with the letters A to D, so after any turn each side's thickness must
    // still equal its letter's place in the alphabet.
    bands.top_thick = 1;
    bands.left_thick = 2;
    bands.bottom_thick = 3;
    bands.right_thick = 4;
    c.turn(bands);
    EXPECT_EQ(names(bands), c.names);
    EXPECT_EQ(bands.rotated, c.rotated);
    // The thickness stays with its name.
    const t_fraction* thick[] = {&bands.top_thick, &bands.left_thick, &bands.bottom_thick,
                                 &bands.right_thick};
    // names[side * 2] skips the commas: for "D,A,B,C" the top letter is 'D', and 'D' - 'A' + 1 =
    // 4, so the top thickness after set_rotated(true) must be 4.
    for (int side = 0; side < 4; ++side)
      EXPECT_EQ(thick[side]->to_double(), c.names[side * 2] - 'A' + 1) << side;
  }
}

TEST(EdgeBandSides, CopyWithTurnFlag) {
  t_edge_band_sides bands("A", "B", "C", "D");
  bands.rotated = 1;
  // The one-argument copy gives the unturned names and a flag of 0 even though the source is
  // flagged; with true the copy turns once and is flagged; plain assignment keeps the flag of 1.
  const t_edge_band_sides plain(bands);
  EXPECT_EQ(names(plain), "A,B,C,D");
  EXPECT_EQ(plain.rotated, 0);
  const t_edge_band_sides turned(bands, true);
  EXPECT_EQ(names(turned), "D,A,B,C");
  EXPECT_EQ(turned.rotated, 1);
  t_edge_band_sides assigned;
  assigned = bands;
  EXPECT_EQ(assigned.rotated, 1);
}

TEST(EdgeBandSides, EqualByNamesIgnoringCaseOnly) {
  t_edge_band_sides a("ABS", "", "PVC", "");
  t_edge_band_sides b("abs", "", "pvc", "");
  // Thicknesses and the turn flag differ between a and b, yet they compare equal: only the names
  // count, and their case does not.
  a.top_thick = 2;
  b.top_thick = 1;
  b.rotated = 1;
  EXPECT_TRUE(a == b);
  b.left_name = "x";
  EXPECT_TRUE(a != b);
  // One name is enough to make the sides non-empty; four null names give empty sides.
  EXPECT_FALSE(t_edge_band_sides("A", nullptr, nullptr, nullptr).is_empty());
  EXPECT_TRUE(t_edge_band_sides(nullptr, nullptr, nullptr, nullptr).is_empty());
}

TEST(EdgeBandSides, XmlRoundTripAndMissingKeys) {
  // Names with a space, a letter outside ASCII and a semicolon check that the XML form carries
  // them unchanged.
  t_edge_band_sides bands("ABS 2", "Ä;b", "", "PVC");
  bands.top_thick = size("0 3/16");
  bands.right_thick = size("1.5");
  pugi::xml_document document;
  bands.save_xml(document.append_child("edge_band"));
  t_edge_band_sides back;
  back.load_xml(document.child("edge_band"));
  EXPECT_EQ(names(back), names(bands));
  EXPECT_TRUE(back.top_thick == bands.top_thick);
  // The numerator of 3 read back shows the fraction form of "0 3/16" survives the round trip, not
  // only its value.
  EXPECT_EQ(back.top_thick.numerator, 3);
  EXPECT_TRUE(back.right_thick == bands.right_thick);

  // Only `left_name`: the left name is set, the other names kept, every thickness 0.
  pugi::xml_document partial;
  partial.load_string("<edge_band><left_name>L</left_name></edge_band>");
  t_edge_band_sides held("T", "x", "B", "R");
  // A thickness of 5 before the read shows that a missing thickness key gives 0, unlike a missing
  // name, which is kept.
  held.top_thick = 5;
  held.load_xml(partial.child("edge_band"));
  EXPECT_EQ(names(held), "T,L,B,R");
  EXPECT_TRUE(held.top_thick == t_fraction(0));
}

TEST(Grinding, SetRotatedTurnsEveryTimeAndNeverBack) {
  // Unlike the edge band sides, grinding turns on every set_rotated(true): "1,2,3,4" gives
  // "4,1,2,3", then "3,4,1,2"; set_rotated(false) only clears the flag.
  t_grinding g(size("1"), size("2"), size("3"), size("4"));
  g.set_rotated(true);
  EXPECT_EQ(thicknesses(g), "4,1,2,3");
  g.set_rotated(true);
  EXPECT_EQ(thicknesses(g), "3,4,1,2");
  g.set_rotated(false);
  EXPECT_EQ(thicknesses(g), "3,4,1,2");
  EXPECT_EQ(g.rotated, 0);
  // turn_clockwise(true) turns the other way: "3,4,1,2" becomes "4,1,2,3", and the flag is set.
  g.turn_clockwise(true);
  EXPECT_EQ(thicknesses(g), "4,1,2,3");
  EXPECT_EQ(g.rotated, 1);
  const t_grinding turned(t_grinding("1", "2", "3", "4"), true);
  EXPECT_EQ(thicknesses(turned), "4,1,2,3");
  EXPECT_EQ(turned.rotated, 1);
}

TEST(GrindingAndTrim, CompareWithinTheTolerance) {
  struct Case {
    double delta;
    bool equal;
  };
  // The tolerance lies between 9e-7 and 2e-6 on either sign, so 0 and ±9e-7 compare equal and 2e-6
  // and 0.5 do not.
  const Case cases[] = {{0, true}, {9e-7, true}, {-9e-7, true}, {2e-6, false}, {0.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    t_grinding a(size("1"), size("2"), size("3"), size("4"));
    t_grinding b = a;
    b.rotated = 1;  // not compared
    b.bottom_thick = 3 + c.delta;
    EXPECT_EQ(a == b, c.equal);
    t_trim ta(size("1"), size("2"), size("3"), size("4"));
    t_trim tb = ta;
    tb.left_thick = 2 + c.delta;
    EXPECT_EQ(ta == tb, c.equal);
  }
}

TEST(GrindingAndTrim, IsZeroHasNoTolerance) {
  // is_zero tests for exact zeros while == keeps its tolerance, so a trim with one side of 1e-7 is
  // not zero yet still equals the zero trim.
  t_trim trim;
  EXPECT_TRUE(trim.is_zero());
  t_trim tiny;
  tiny.right_thick = 1e-7;
  EXPECT_FALSE(tiny.is_zero());
  EXPECT_TRUE(tiny == trim);
  t_grinding ground;
  EXPECT_TRUE(ground.is_zero());
  ground.top_thick = 1e-7;
  EXPECT_FALSE(ground.is_zero());
}

TEST(GrindingAndTrim, TextConstructorsAndSetAll) {
  // An empty text and one that does not parse both leave that side at 0.
  const t_trim trim("1/2", "", "abc", "3");
  EXPECT_DOUBLE_EQ(trim.top_thick.to_double(), 0.5);
  EXPECT_DOUBLE_EQ(trim.left_thick.to_double(), 0);
  EXPECT_DOUBLE_EQ(trim.bottom_thick.to_double(), 0);  // does not parse
  EXPECT_DOUBLE_EQ(trim.right_thick.to_double(), 3);
  t_trim all;
  // set_all gives all four sides the one value; "0 1/8" and "1/8" are the same fraction.
  all.set_all(size("0 1/8"));
  EXPECT_EQ(all, t_trim("1/8", "1/8", "1/8", "1/8"));
}

TEST(GrindingAndTrim, XmlRoundTripAndMissingKeys) {
  pugi::xml_document document;
  const t_trim trim(size("1 1/16"), size("2.25"), size("0"), size("7"));
  trim.save_xml(document.append_child("trim"));
  t_trim back;
  back.load_xml(document.child("trim"));
  EXPECT_EQ(back, trim);
  // A denominator of 16 read back shows "1 1/16" keeps its fraction form through the XML.
  EXPECT_EQ(back.top_thick.denominator, 16);

  pugi::xml_document partial;
  partial.load_string("<grinding><right_thick>2</right_thick><top_thick>x</top_thick></grinding>");
  // Starting every side at 5 tells a kept value apart from a zeroed one; the output order is top,
  // left, bottom, right.
  t_grinding held(size("5"), size("5"), size("5"), size("5"));
  held.load_xml(partial.child("grinding"));
  // A text that does not parse keeps the value; a missing key gives 0.
  EXPECT_EQ(thicknesses(held), "5,0,0,2");
}
