// The true-shape settings record: defaults, the fixed key order of its XML form and the
// per-key rules for missing, empty and hand-edited values.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>

#include "core/c_numeric_locale.h"
#include "engines/true_shape/true_shape_technical_parameters.h"
#include "tests/support/locale_guard.h"

namespace {

// Integer fields and the resolution are compared exactly, and the other real defaults with
// DOUBLE_EQ. cleaning_tolerance is among the defaults, but it is not one of the eleven keys
// written below.
void expect_defaults(const t_true_shape_technical_parameters& p) {
  EXPECT_EQ(p.optimization_level, 1);
  EXPECT_DOUBLE_EQ(p.precision, 1e-6);
  EXPECT_DOUBLE_EQ(p.cleaning_tolerance, 0.1);
  EXPECT_EQ(p.cutter_diameter, 0);
  EXPECT_EQ(p.rotation_center, 1);
  EXPECT_EQ(p.resolution, 1.0);
  EXPECT_EQ(p.starting_corner, 0);
  EXPECT_EQ(p.starting_direction, 0);
  EXPECT_EQ(p.cutter_type, 0);
  EXPECT_EQ(p.random_seed, 0);
  EXPECT_EQ(p.allow_part_in_part, 1);
  EXPECT_EQ(p.num_threads, 2);
}

// Both the parse and read_xml are expected to report success, and the filled record is returned by
// value.
t_true_shape_technical_parameters read_from(const char* xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml));
  t_true_shape_technical_parameters p;
  EXPECT_TRUE(p.read_xml(doc.child("true_shape")));
  return p;
}

TEST(TrueShapeTechnicalParameters, DefaultsAndReset) {
  t_true_shape_technical_parameters p;
  expect_defaults(p);
  p.num_threads = 8;
  p.cutter_type = 1;
  p.cleaning_tolerance = 3;
  // set_defaults returns true and undoes every changed field, including the unwritten
  // cleaning_tolerance.
  EXPECT_TRUE(p.set_defaults());
  expect_defaults(p);
}

TEST(TrueShapeTechnicalParameters, WritesElevenKeysInOrder) {
  // Switches the numeric locale to a decimal comma. The inner C-locale scopes then show that
  // writing and reading under them still use a dot.
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  t_true_shape_technical_parameters p;
  p.optimization_level = 3;
  p.rotation_center = 0;
  p.starting_corner = 2;
  p.starting_direction = 1;
  p.cutter_type = -1;
  p.resolution = 0.5;
  p.cutter_diameter = 2.25;
  p.random_seed = 77;
  p.allow_part_in_part = 0;
  p.num_threads = 4;
  pugi::xml_document doc;
  {
    // Scoped so that the C numeric locale holds only for the write and the comma locale returns
    // afterwards.
    t_c_numeric_locale c_locale;
    EXPECT_TRUE(p.write_xml(doc.append_child("true_shape")));
  }
  std::ostringstream out;
  doc.child("true_shape").print(out, "\t", pugi::format_indent);
  EXPECT_EQ(out.str(),
            "<true_shape>\n"
            "\t<optimization_level>3</optimization_level>\n"
            "\t<rotation_center>0</rotation_center>\n"
            "\t<starting_corner>2</starting_corner>\n"
            "\t<starting_direction>1</starting_direction>\n"
            "\t<cutter_type>-1</cutter_type>\n"
            "\t<precision>0.000001</precision>\n"
            "\t<resolution>0.500000</resolution>\n"
            "\t<cutter_diameter>2.250000</cutter_diameter>\n"
            "\t<random_seed>77</random_seed>\n"
            "\t<allow_part_in_part>0</allow_part_in_part>\n"
            "\t<num_threads>4</num_threads>\n"
            "</true_shape>\n");
  t_true_shape_technical_parameters back;
  {
    t_c_numeric_locale c_locale;
    back.read_xml(doc.child("true_shape"));
  }
  EXPECT_EQ(back.optimization_level, 3);
  EXPECT_EQ(back.rotation_center, 0);
  EXPECT_EQ(back.starting_corner, 2);
  EXPECT_EQ(back.starting_direction, 1);
  // cutter_type is read from a single character, so it cannot round-trip the -1 that was written.
  EXPECT_EQ(back.cutter_type, -3);  // the first character, '-', minus '0'
  EXPECT_DOUBLE_EQ(back.precision, 1e-6);
  EXPECT_DOUBLE_EQ(back.resolution, 0.5);
  EXPECT_DOUBLE_EQ(back.cutter_diameter, 2.25);
  EXPECT_EQ(back.random_seed, 77);
  EXPECT_EQ(back.allow_part_in_part, 0);
  EXPECT_EQ(back.num_threads, 4);
}

TEST(TrueShapeTechnicalParameters, EmptySectionGivesTheDefaults) {
  // A section without keys yields every default.
  t_true_shape_technical_parameters p = read_from("<true_shape/>");
  expect_defaults(p);
  // Missing keys reset even values that were changed before.
  pugi::xml_document doc;
  // Only num_threads is present, so the other keys revert to their defaults.
  doc.load_string("<true_shape><num_threads>6</num_threads></true_shape>");
  p.allow_part_in_part = 0;
  p.rotation_center = 0;
  p.read_xml(doc.child("true_shape"));
  EXPECT_EQ(p.num_threads, 6);
  EXPECT_EQ(p.allow_part_in_part, 1);
  EXPECT_EQ(p.rotation_center, 1);
}

// One row per XML snippet, read into a fresh record. Fields the snippet lacks keep their defaults
// (corner 0, cutter type 0, part-in-part 1, level 1, precision 1e-6).
struct KeyCase {
  const char* xml;
  int starting_corner, cutter_type, allow_part_in_part, optimization_level;
  double precision;
};
const KeyCase kKeys[] = {
    {"<true_shape><starting_corner>3</starting_corner></true_shape>", 3, 0, 1, 1, 1e-6},
    {"<true_shape><starting_corner>12</starting_corner></true_shape>", 1, 0, 1, 1, 1e-6},
    {"<true_shape><allow_part_in_part>0</allow_part_in_part></true_shape>", 0, 0, 0, 1, 1e-6},
    {"<true_shape><allow_part_in_part>-1</allow_part_in_part></true_shape>", 0, 0, 0, 1, 1e-6},
    {"<true_shape><allow_part_in_part>5</allow_part_in_part></true_shape>", 0, 0, 1, 1, 1e-6},
    {"<true_shape><precision>0.000000</precision></true_shape>", 0, 0, 1, 1, 0},
    {"<true_shape><optimization_level></optimization_level></true_shape>", 0, 0, 1, 0, 1e-6},
    {"<true_shape><optimization_level>99999999999999</optimization_level></true_shape>", 0, 0, 1,
     2147483647, 1e-6},
    {"<true_shape><cutter_type>1</cutter_type></true_shape>", 0, 1, 1, 1, 1e-6},
};

TEST(TrueShapeTechnicalParameters, KeyByKeyReading) {
  for (const auto& c : kKeys) {
    SCOPED_TRACE(c.xml);
    const t_true_shape_technical_parameters p = read_from(c.xml);
    EXPECT_EQ(p.starting_corner, c.starting_corner);
    EXPECT_EQ(p.cutter_type, c.cutter_type);
    EXPECT_EQ(p.allow_part_in_part, c.allow_part_in_part);
    EXPECT_EQ(p.optimization_level, c.optimization_level);
    EXPECT_DOUBLE_EQ(p.precision, c.precision);
  }
}

// Single-character keys behave differently: an empty cutter_type or rotation_center keeps the
// earlier value. A missing key resets to the default, and an empty optimization_level gives 0.
TEST(TrueShapeTechnicalParameters, EmptyDigitKeyKeepsTheValue) {
  pugi::xml_document doc;
  doc.load_string("<true_shape><cutter_type></cutter_type><rotation_center/></true_shape>");
  t_true_shape_technical_parameters p;
  p.cutter_type = 1;
  p.rotation_center = 0;
  p.read_xml(doc.child("true_shape"));
  EXPECT_EQ(p.cutter_type, 1);
  EXPECT_EQ(p.rotation_center, 0);
}

// 1e-7 at six decimals prints as 0.000000 and reads back as 0, so a precision this fine is lost on
// a round trip.
TEST(TrueShapeTechnicalParameters, TooFinePrecisionIsWrittenAsZero) {
  t_c_numeric_locale c_locale;
  t_true_shape_technical_parameters p;
  p.precision = 1e-7;
  pugi::xml_document doc;
  p.write_xml(doc.append_child("true_shape"));
  EXPECT_STREQ(doc.child("true_shape").child("precision").text().get(), "0.000000");
  t_true_shape_technical_parameters back;
  back.read_xml(doc.child("true_shape"));
  EXPECT_EQ(back.precision, 0);
}

}  // namespace
