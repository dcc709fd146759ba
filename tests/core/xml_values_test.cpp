// The single-value XML helpers every file format shares: the reading rules of the old
// codes and flags side by side, the clamping of long numbers, what a missing or empty
// element gives, round trips of the writers, and the file loader's refusals.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <limits>
#include <string>

#include "core/c_numeric_locale.h"
#include "core/fraction.h"
#include "core/text.h"
#include "core/xml_values.h"
#include "tests/support/temp_home.h"

namespace {

// A row element holding <v>text</v>, or no <v> at all for a null text.
struct t_row {
  pugi::xml_document document;
  pugi::xml_node row;
  explicit t_row(const char* text) {
    row = document.append_child("row");
    if (text) row.append_child("v").text().set(text);
  }
};

TEST(XmlValues, IntegersAreHeldAtTheEndsOfTheRange) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case kCases[] = {
      {"42", 42},
      {"  -7 mm", -7},
      {"", 0},
      {"abc", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"4294967297", INT32_MAX},
      {"-99999999999999999999", INT32_MIN},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(int_from_text(c.text), c.value);
    t_row r(c.text);
    EXPECT_EQ(read_int_value(r.row, "v", -5), c.value);
  }
  EXPECT_EQ(int_from_text(nullptr), 0);
  EXPECT_EQ(read_int_value(t_row(nullptr).row, "v", -5), -5);
}

// One text read by every rule: the rules differ, and callers depend on each difference.
TEST(XmlValues, EachRuleReadsTheSameTextItsOwnWay) {
  struct Case {
    const char* text;       // null: no element
    bool flag;              // read_flag_value, missing gives true here
    uint8_t digit_flag;     // read_digit_flag_value, empty 7, missing 9
    int32_t leading_digit;  // read_leading_digit_value, empty 70, missing 90
    int8_t signed_byte;     // read_signed_byte_value, empty -70, missing -90
  };
  const Case kCases[] = {
      {"1", true, 1, 1, 1},
      {"2", true, 1, 2, 2},
      {"12", true, 1, 1, 12},
      {"0", false, 0, 0, 0},
      {"-1", false, 0, '-' - '0', -1},
      {"true", false, 1, 't' - '0', 0},
      {"300", true, 1, 3, 127},
      {"-300", false, 0, '-' - '0', -128},
      {"", false, 7, 70, -70},
      {nullptr, true, 9, 90, -90},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text ? c.text : "(missing)");
    t_row r(c.text);
    EXPECT_EQ(read_flag_value(r.row, "v", true), c.flag);
    EXPECT_EQ(read_digit_flag_value(r.row, "v", 7, 9), c.digit_flag);
    EXPECT_EQ(read_leading_digit_value(r.row, "v", 70, 90), c.leading_digit);
    EXPECT_EQ(read_signed_byte_value(r.row, "v", -70, -90), c.signed_byte);
  }
}

TEST(XmlValues, TextsKeepOrEmptyWhatAMissingElementLeaves) {
  struct Case {
    const char* text;
    const char* if_present;
    const char* or_empty;
  };
  const Case kCases[] = {
      {"Oak", "Oak", "Oak"},
      {"", "", ""},
      {nullptr, "held", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text ? c.text : "(missing)");
    t_row r(c.text);
    t_string kept("held");
    read_text_if_present(r.row, "v", kept);
    EXPECT_STREQ(kept.c_str(), c.if_present);
    t_string emptied("held");
    read_text_or_empty(r.row, "v", emptied);
    EXPECT_STREQ(emptied.c_str(), c.or_empty);
    EXPECT_EQ(read_text_value(r.row, "v") == nullptr, c.text == nullptr);
  }
}

TEST(XmlValues, DecimalsAndFractions) {
  t_c_numeric_locale c_locale;
  double value = -1;
  EXPECT_FALSE(read_double_if_present(t_row(nullptr).row, "v", value));
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(read_double_if_present(t_row("2.5").row, "v", value));
  EXPECT_EQ(value, 2.5);
  EXPECT_TRUE(read_double_if_present(t_row("x").row, "v", value));
  EXPECT_EQ(value, 0);
  EXPECT_EQ(read_double_value(t_row(nullptr).row, "v", 90.0), 90.0);

  const t_fraction missing(7);
  t_fraction size(3);
  EXPECT_TRUE(read_fraction_value(t_row("12 1/2").row, "v", size, missing));
  EXPECT_EQ(size.to_double(), 12.5);
  // A text that does not parse keeps the size held.
  EXPECT_TRUE(read_fraction_value(t_row("abc").row, "v", size, missing));
  EXPECT_EQ(size.to_double(), 12.5);
  EXPECT_FALSE(read_fraction_value(t_row(nullptr).row, "v", size, missing));
  EXPECT_EQ(size.to_double(), 7);
}

TEST(XmlValues, WrittenValuesReadBack) {
  t_c_numeric_locale c_locale;
  pugi::xml_document document;
  pugi::xml_node row = document.append_child("row");
  t_fraction size;
  ASSERT_TRUE(size.from_text("2 3/8"));
  EXPECT_TRUE(append_int_value(row, "int", INT32_MIN));
  EXPECT_TRUE(append_flag_value(row, "flag", true));
  EXPECT_TRUE(append_double_value(row, "huge", 1e300));
  EXPECT_TRUE(append_double_value(row, "real", -0.25));
  EXPECT_TRUE(append_text_value(row, "empty", ""));
  EXPECT_TRUE(append_text_value(row, "text", "a < b"));
  EXPECT_TRUE(append_fraction_value(row, "size", size));

  EXPECT_STREQ(row.child_value("int"), "-2147483648");
  EXPECT_STREQ(row.child_value("flag"), "1");
  EXPECT_STREQ(row.child_value("real"), "-0.250000");
  EXPECT_EQ(read_int_value(row, "int", 0), INT32_MIN);
  EXPECT_TRUE(read_flag_value(row, "flag", false));
  EXPECT_EQ(read_double_value(row, "huge", 0), 1e300);
  EXPECT_STREQ(read_text_value(row, "empty"), "");
  EXPECT_STREQ(read_text_value(row, "text"), "a < b");
  t_fraction back;
  read_fraction_value(row, "size", back, t_fraction());
  EXPECT_EQ(back.to_double(), 2.375);

  // Nothing can be appended to a null node; the writers say so.
  EXPECT_FALSE(append_int_value(pugi::xml_node(), "int", 1));
  EXPECT_FALSE(append_text_value(pugi::xml_node(), "text", ""));
}

// What a dialog may take: exactly the reals that come back from the file unchanged.
TEST(XmlValues, KeptRealsAreThoseThatReadBackUnchanged) {
  const struct {
    double value;
    bool kept;
  } cases[] = {
      {0.001, true},      {1e-4, true},     {0.000001, true},   {12.75, true},
      {0, true},          {1e300, true},    {-0.25, true},      {1e-7, false},
      {0.0000015, false}, {1.0 / 3, false}, {0.1234567, false}, {1e-300, false},
  };
  t_c_numeric_locale c_locale;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    pugi::xml_document document;
    pugi::xml_node row = document.append_child("row");
    ASSERT_TRUE(append_double_value(row, "v", c.value));
    EXPECT_EQ(read_double_value(row, "v", -1) == c.value, c.kept) << row.child_value("v");
    EXPECT_EQ(xml_keeps_double(c.value), c.kept);
  }
  EXPECT_FALSE(xml_keeps_double(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(xml_keeps_double(std::numeric_limits<double>::quiet_NaN()));
}

TEST(XmlValues, LoaderRefusesWhatIsNotAReadableFile) {
  t_temp_dir dir;
  ASSERT_TRUE(write_file_bytes(dir.file("good.xml"), "<data><v>1</v></data>"));
  ASSERT_TRUE(write_file_bytes(dir.file("bad.xml"), "<data><v>1</data>"));
  struct Case {
    const char* name;
    std::string path;
    bool loads;
  };
  const Case kCases[] = {
      {"a well-formed file", dir.file("good.xml"), true},
      {"a broken file", dir.file("bad.xml"), false},
      {"a missing file", dir.file("missing.xml"), false},
      {"a folder", dir.path(), false},
      {"an empty path", "", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document document;
    EXPECT_EQ(load_xml_file(document, c.path.c_str()), c.loads);
  }
  pugi::xml_document document;
  EXPECT_FALSE(load_xml_file(document, nullptr));
}

// A value's text in pieces, around a comment or partly in CDATA, is read whole; an element
// that holds elements keeps its children as they are.
TEST(XmlValues, LoaderJoinsTheTextOfAValueThatComesInPieces) {
  t_temp_dir dir;
  const std::string path = dir.file("split.xml");
  ASSERT_TRUE(write_file_bytes(
      path,
      "<data><label>Door<!-- x --> left</label><material>A<![CDATA[ & ]]>B</material>"
      "<plain>one</plain><group>text<inner>v</inner>more</group><empty/></data>"));
  pugi::xml_document document;
  ASSERT_TRUE(load_xml_file(document, path.c_str()));
  const pugi::xml_node data = document.child("data");
  EXPECT_STREQ(read_text_value(data, "label"), "Door left");
  EXPECT_STREQ(read_text_value(data, "material"), "A & B");
  EXPECT_STREQ(read_text_value(data, "plain"), "one");
  EXPECT_STREQ(read_text_value(data, "empty"), "");
  EXPECT_STREQ(read_text_value(data.child("group"), "inner"), "v");
  EXPECT_STREQ(data.child("group").first_child().value(), "text");

  pugi::xml_document whole;
  ASSERT_TRUE(load_whole_xml_file(whole, path.c_str()));
  EXPECT_EQ(whole.child("data").child("label").first_child().next_sibling().type(),
            pugi::node_comment)
      << "the whole file keeps its comments where they are";
}

}  // namespace
