// Adhesive-label settings: XML round trip, the values of missing keys, and rows and
// columns that the printout can divide the page by.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "core/c_numeric_locale.h"
#include "data/label_print_settings.h"
#include "tests/data/interface_test_values.h"

using namespace interface_test;

namespace {
// Returns the document even when parsing fails; the failure is reported with the input text, and
// the test then goes on with an empty tree.
pugi::xml_document parse(const std::string& text) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(text.c_str())) << text;
  return document;
}
}  // namespace

TEST(LabelPrintSettings, DefaultsAfterConstruction) {
  t_label_print_settings l;
  EXPECT_FALSE(l.print_1d);
  EXPECT_TRUE(l.print_2d);
  EXPECT_EQ(l.num_rows, 8);
  EXPECT_EQ(l.num_cols, 3);
  // Construction gives 10 rows apart, while an element without the key loads 0 (see
  // EmptyElementGivesTheMissingValues), so the default and the missing value are not the same.
  EXPECT_EQ(l.distance_between_rows, 10);
  EXPECT_DOUBLE_EQ(l.paper_top_margin_percent, 1.0);
  EXPECT_DOUBLE_EQ(l.paper_bottom_margin, 1.0);
  EXPECT_DOUBLE_EQ(l.label_margin, 0.1);
  EXPECT_TRUE(l.show_company);
  EXPECT_TRUE(l.show_custom_text1);
  EXPECT_TRUE(l.print_all_parts);
  EXPECT_STREQ(l.text1.c_str(), "");
  EXPECT_STREQ(l.font.face(), "Times New Roman");
  EXPECT_EQ(l.font.size, 12);
}

// The numeric locale object lives for the whole loop, so every save and load runs under it. Two
// seeds fill the fields with two sets of values, so a load that kept a stale or constructed value
// is less likely to match by chance.
TEST(LabelPrintSettings, RoundTripKeepsEveryField) {
  t_c_numeric_locale c_locale;
  for (int seed : {0, 1}) {
    SCOPED_TRACE(seed);
    t_label_print_settings written;
    fill_label_settings(written, seed);
    pugi::xml_document document;
    ASSERT_TRUE(written.save_xml(document.append_child("demand_labels")));
    t_label_print_settings read;
    ASSERT_TRUE(read.load_xml(document.child("demand_labels")));
    expect_same_label_settings(read, written);
  }
}

TEST(LabelPrintSettings, WritesTheKeysInTheFileOrder) {
  t_c_numeric_locale c_locale;
  t_label_print_settings l;
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("demand_labels");
  l.save_xml(node);
  std::string keys;
  // Every child name is followed by one space, so the expected string ends with a space too.
  for (pugi::xml_node child : node.children()) keys += std::string(child.name()) + " ";
  EXPECT_EQ(
      keys,
      "font paper_top_margin_percent paper_left_margin_percent paper_bottom_margin_percent "
      "paper_right_margin_percent label_margin_percent paper_top_margin paper_left_margin "
      "paper_bottom_margin paper_right_margin label_margin num_rows num_cols show_company "
      "show_customer show_label show_size show_edge_band show_material show_date show_custom_text1 "
      "print_1d print_2d text1 print_all_parts distance_between_rows ");
  // Doubles are written with six decimals, as printf's %f writes them: 0.1 becomes "0.100000".
  EXPECT_STREQ(node.child_value("label_margin"), "0.100000");
  EXPECT_STREQ(node.child_value("paper_top_margin"), "1.000000");
  // The font is written as a nested element with its own size child, not as a flat key.
  EXPECT_STREQ(node.child("font").child_value("size"), "12");
}

TEST(LabelPrintSettings, EmptyElementGivesTheMissingValues) {
  t_label_print_settings l;
  // The settings are pre-filled with seed 0 so that each check below shows whether load_xml
  // overwrote the field or left it alone.
  fill_label_settings(l, 0);
  // print_2d is forced true, so reading false afterwards proves that a missing key clears it.
  l.print_2d = true;
  pugi::xml_document document = parse("<demand_labels/>");
  ASSERT_TRUE(l.load_xml(document.child("demand_labels")));
  EXPECT_EQ(l.num_rows, 8);
  EXPECT_EQ(l.num_cols, 3);
  EXPECT_EQ(l.distance_between_rows, 0);  // not the default 10
  for (double margin :
       {l.paper_top_margin_percent, l.paper_left_margin_percent, l.paper_right_margin_percent,
        l.paper_bottom_margin_percent, l.label_margin_percent, l.paper_top_margin,
        l.paper_left_margin, l.paper_right_margin, l.paper_bottom_margin, l.label_margin}) {
    EXPECT_EQ(margin, 0.0);
  }
  EXPECT_FALSE(l.print_1d);
  EXPECT_FALSE(l.print_2d);
  for (bool flag : {l.show_company, l.show_customer, l.show_label, l.show_size, l.show_edge_band,
                    l.show_material, l.show_date, l.show_custom_text1, l.print_all_parts}) {
    EXPECT_TRUE(flag);
  }
  EXPECT_STREQ(l.text1.c_str(), "");
  // The font keeps what it held.
  EXPECT_STREQ(l.font.face(), "DejaVu Serif");
  EXPECT_EQ(l.font.size, 8);
  EXPECT_TRUE(l.font.bold);
}

TEST(LabelPrintSettings, RowsAndColumnsAreAlwaysAtLeastOne) {
  struct CountCase {
    const char* text;
    int32_t count;
  };
  // Only a positive count is kept. Zero, negatives, INT32_MIN, non-numeric text and an empty
  // element all give 1. For example, "-3" reads as 1 for both rows and columns.
  const CountCase kCases[] = {
      {"5", 5}, {"1", 1}, {"0", 1}, {"-3", 1}, {"abc", 1}, {"", 1}, {"-2147483648", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    pugi::xml_document document = parse(std::string("<l><num_rows>") + c.text +
                                        "</num_rows><num_cols>" + c.text + "</num_cols></l>");
    t_label_print_settings l;
    // The return value is ignored here; only the loaded counts matter.
    l.load_xml(document.child("l"));
    EXPECT_EQ(l.num_rows, c.count);
    EXPECT_EQ(l.num_cols, c.count);
  }
}

TEST(LabelPrintSettings, MarginsReadWithADecimalPoint) {
  t_c_numeric_locale c_locale;
  struct MarginCase {
    const char* text;
    double value;
  };
  // Unlike rows and columns, margins are not clamped: "-1.25" stays negative and "abc" reads as
  // 0.0. Every expected value is the same double that parsing its text gives, so EXPECT_EQ can
  // compare them exactly.
  const MarginCase kCases[] = {
      {"1.000000", 1.0}, {"0.100000", 0.1}, {"2.5", 2.5}, {"abc", 0.0}, {"-1.25", -1.25},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    pugi::xml_document document =
        parse(std::string("<l><label_margin>") + c.text + "</label_margin></l>");
    t_label_print_settings l;
    l.load_xml(document.child("l"));
    EXPECT_EQ(l.label_margin, c.value);
  }
}
