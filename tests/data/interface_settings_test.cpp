// The interface settings record and its sub-records: XML round trips, the value each key
// takes when a file does not hold it, and the font record's own XML form.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/c_numeric_locale.h"
#include "data/interface_settings.h"
#include "tests/data/interface_test_values.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"

using namespace interface_test;

namespace {
// Loads the literal into a fresh document. EXPECT_TRUE with the text streamed in reports which
// input failed to parse but lets the test go on, so a malformed literal leaves an empty document
// and the later checks fail.
pugi::xml_document parse(const char* text) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(text)) << text;
  return document;
}

// Everything a record has, changed away from the defaults and from every missing value.
void change_everything(t_interface_settings& s) {
  // The fill sets every field to a test value, and as_text is then set false. The second round
  // trip at the end of RoundTripKeepsEveryField covers the true value of as_text.
  fill_interface_settings(s);
  s.show_info_1d.as_text = false;
}
}  // namespace

// Checks a sample of the values a newly constructed record holds, then checks that reset returns a
// fully changed record to those same values.
TEST(InterfaceSettings, DefaultsAfterConstruction) {
  t_interface_settings s;
  EXPECT_STREQ(s.language.c_str(), "English");
  EXPECT_STREQ(s.font.face(), "Times New Roman");
  EXPECT_EQ(s.font.size, 12);
  EXPECT_STREQ(s.font_grid.face(), "Times New Roman");
  EXPECT_EQ(s.font_grid.size, 14);
  EXPECT_EQ(s.font_print.size, 12);
  EXPECT_FALSE(s.font_print.bold);
  EXPECT_EQ(s.line_thickness_cuts, 1);
  EXPECT_EQ(s.image_margin_1d, 20);
  EXPECT_EQ(s.cell_margin, 1);
  EXPECT_EQ(s.design_margin, 5);
  EXPECT_EQ(s.image_size_to_file, 720);
  EXPECT_TRUE(s.mirror);
  EXPECT_TRUE(s.group_similar_layout);
  EXPECT_TRUE(s.show_info_1d.as_text);
  EXPECT_TRUE(s.show_info_1d.show_part_label_1d);
  EXPECT_FALSE(s.show_info_1d.group_identical_parts_1d);
  EXPECT_TRUE(s.show_info_2d.show_edge_band);
  // With title false, the count of 10 means the other selected flags add up to ten. An empty
  // print_statistics_options_1d element later gives 11, because title is counted as well.
  EXPECT_EQ(s.print_statistics_options_1d.count_selected(), 10);
  EXPECT_FALSE(s.print_statistics_options_1d.title);
  EXPECT_DOUBLE_EQ(s.print_options.print_magnification, 100.0);
  EXPECT_EQ(s.print_options.print_margins.top_percent, 5);
  EXPECT_EQ(s.print_options.print_margins.left, 5);
  EXPECT_EQ(s.dxf_export_options.measurement_unit, 4);
  EXPECT_STREQ(s.dxf_export_options.sheet_layer_name.c_str(), "0");
  EXPECT_FALSE(s.dxf_export_options.export_customer_name);
  EXPECT_STREQ(s.my_company.city.c_str(), "");

  // reset brings every changed field back, the fonts included.
  t_interface_settings changed;
  // The record is changed in every field before reset, so a field that reset leaves alone would
  // differ from the fresh record s.
  change_everything(changed);
  changed.reset();
  expect_same_interface_settings(changed, s);
}

// Saves a fully changed record to XML, loads it into a new record and compares the two. Four
// fields are expected to come from the reader instead of the file.
TEST(InterfaceSettings, RoundTripKeepsEveryField) {
  t_interface_settings written;
  change_everything(written);
  pugi::xml_document document;
  // save_xml writes into a new child element and returns whether it succeeded. The load reads that
  // same child back.
  ASSERT_TRUE(written.save_xml(document.append_child("interface_settings")));

  t_interface_settings read;
  // fresh is copied before the load so that read_back_of can build the expected record. The fields
  // the load does not take from the file keep the reader's own prior values.
  const t_interface_settings fresh = read;
  ASSERT_TRUE(read.load_xml(document.child("interface_settings")));
  // Every field but four: the custom-text flag is not written and reads as 0; the city
  // and the cell and design margins are written but not read, so the reading record
  // keeps its own (empty, 1 and 5 after a reset).
  EXPECT_FALSE(read.show_info_2d.show_custom_text_for_parts);
  EXPECT_STREQ(read.my_company.city.c_str(), "");
  EXPECT_EQ(read.cell_margin, 1);
  EXPECT_EQ(read.design_margin, 5);
  expect_same_interface_settings(read, read_back_of(written, fresh));

  // A file that holds the three unread keys does not change them either.
  pugi::xml_document held = parse(
      "<interface_settings><my_company><city>Bergen</city></my_company>"
      "<cell_margin>4</cell_margin><design_margin>6</design_margin>"
      "<show_info_2d><show_custom_text_for_parts>1</show_custom_text_for_parts></show_info_2d>"
      "</interface_settings>");
  // keeper is given values that differ from both the defaults and the file. Finding them unchanged
  // after the load shows the keys were skipped, not reset.
  t_interface_settings keeper;
  keeper.my_company.city = "Molde";
  keeper.cell_margin = 2;
  keeper.design_margin = 3;
  // The return value is not checked here; only the fields' values matter.
  keeper.load_xml(held.child("interface_settings"));
  EXPECT_STREQ(keeper.my_company.city.c_str(), "Molde");
  EXPECT_EQ(keeper.cell_margin, 2);
  EXPECT_EQ(keeper.design_margin, 3);
  // The flag itself is read when a file holds it.
  EXPECT_TRUE(keeper.show_info_2d.show_custom_text_for_parts);

  // And once more with the one value a missing key would also give.
  written.show_info_1d.as_text = true;
  // A new document is used so the earlier save's children do not mix with this one.
  pugi::xml_document again;
  written.save_xml(again.append_child("interface_settings"));
  read.load_xml(again.child("interface_settings"));
  EXPECT_TRUE(read.show_info_1d.as_text);
}

// An interface_settings element with no children resets the top-level scalar keys to their missing
// values. The margins, fonts and sub-records keep what they held.
TEST(InterfaceSettings, EmptyElementGivesTheMissingValues) {
  t_interface_settings s;
  change_everything(s);
  // Snapshot of the fully changed record, used to tell kept fields from read ones.
  const t_interface_settings before = s;
  pugi::xml_document document = parse("<interface_settings/>");
  ASSERT_TRUE(s.load_xml(document.child("interface_settings")));

  // These missing values match the constructor defaults checked in DefaultsAfterConstruction, for
  // example mirror true, language "English" and an image size of 720.
  EXPECT_TRUE(s.mirror);
  EXPECT_TRUE(s.group_similar_layout);
  EXPECT_TRUE(s.display_the_size_for_small_waste);
  EXPECT_FALSE(s.show_edge_band_setting_in_new_window);
  EXPECT_FALSE(s.show_trim_setting_in_new_window);
  EXPECT_FALSE(s.group_parts_after_loading_from_file);
  EXPECT_FALSE(s.show_grinding_setting_in_new_window);
  EXPECT_FALSE(s.group_identical_parts_in_a_single_row);
  EXPECT_FALSE(s.same_grinding_for_all_edges);
  EXPECT_FALSE(s.same_edge_bands_for_all_edges);
  EXPECT_FALSE(s.same_trim_for_all_edges);
  EXPECT_FALSE(s.move_pieces);
  EXPECT_FALSE(s.save_all_images);
  EXPECT_STREQ(s.language.c_str(), "English");
  EXPECT_EQ(s.image_size_to_file, 720);
  EXPECT_EQ(s.save_image_filter_index, 0);
  EXPECT_EQ(s.line_thickness_cuts, 1);
  EXPECT_EQ(s.line_thickness_edge_bands, 1);

  // Kept: the image and cell margins, the fonts and every sub-record.
  EXPECT_EQ(s.image_margin_1d, before.image_margin_1d);
  EXPECT_EQ(s.image_margin_2d, before.image_margin_2d);
  EXPECT_EQ(s.cell_margin, before.cell_margin);
  EXPECT_EQ(s.design_margin, before.design_margin);
  expect_same_font(s.font, before.font);
  expect_same_font(s.font_grid, before.font_grid);
  expect_same_font(s.font_print, before.font_print);
  // Copies the loaded record and puts back every field the load is expected to change. If the
  // result equals before, no other field was touched by the empty element.
  t_interface_settings kept = s;
  kept.language = before.language;
  kept.line_thickness_cuts = before.line_thickness_cuts;
  kept.line_thickness_edge_bands = before.line_thickness_edge_bands;
  kept.mirror = before.mirror;
  kept.group_similar_layout = before.group_similar_layout;
  kept.display_the_size_for_small_waste = before.display_the_size_for_small_waste;
  kept.show_edge_band_setting_in_new_window = before.show_edge_band_setting_in_new_window;
  kept.show_trim_setting_in_new_window = before.show_trim_setting_in_new_window;
  kept.group_parts_after_loading_from_file = before.group_parts_after_loading_from_file;
  kept.show_grinding_setting_in_new_window = before.show_grinding_setting_in_new_window;
  kept.group_identical_parts_in_a_single_row = before.group_identical_parts_in_a_single_row;
  kept.same_grinding_for_all_edges = before.same_grinding_for_all_edges;
  kept.same_edge_bands_for_all_edges = before.same_edge_bands_for_all_edges;
  kept.same_trim_for_all_edges = before.same_trim_for_all_edges;
  kept.move_pieces = before.move_pieces;
  kept.save_all_images = before.save_all_images;
  kept.image_size_to_file = before.image_size_to_file;
  kept.save_image_filter_index = before.save_image_filter_index;
  expect_same_interface_settings(kept, before);
}

// Each sub-record element is present but empty, so each sub-record takes its missing values. These
// can differ from its defaults.
TEST(InterfaceSettings, EmptySubRecordsGiveTheirMissingValues) {
  t_interface_settings s;
  change_everything(s);
  // The city gets a distinct marker so the check below can show it survives the load.
  s.my_company.city = "kept?";
  pugi::xml_document document = parse(
      "<interface_settings><show_info_1d/><show_info_2d/><my_company/>"
      "<print_statistics_options_1d/><print_options/><dxf_export_options/>"
      "<font/></interface_settings>");
  s.load_xml(document.child("interface_settings"));

  // In the blocks below, a true expectation marks a key whose missing value is 1, and a false one
  // a key whose missing value is 0.
  const t_display_options_1d& d1 = s.show_info_1d;
  EXPECT_TRUE(d1.show_part_size_1d);
  EXPECT_TRUE(d1.show_part_label_1d);
  EXPECT_FALSE(d1.show_customer_name_1d);
  EXPECT_FALSE(d1.group_identical_parts_1d);
  EXPECT_FALSE(d1.show_waste_size_1d);
  EXPECT_FALSE(d1.as_text);  // not the default 1

  const t_display_options_2d& d2 = s.show_info_2d;
  EXPECT_TRUE(d2.show_part_size_2d);
  EXPECT_TRUE(d2.show_part_label_2d);
  EXPECT_TRUE(d2.show_color_pieces_2d);
  EXPECT_FALSE(d2.show_edge_band);  // not the default 1
  EXPECT_FALSE(d2.show_custom_text_for_parts);
  EXPECT_FALSE(d2.horizontal_labels_always);
  EXPECT_FALSE(d2.show_customer_name_2d);
  EXPECT_FALSE(d2.show_edge_band_color);
  EXPECT_FALSE(d2.show_piece_index);
  EXPECT_FALSE(d2.show_waste_size_2d);
  EXPECT_FALSE(d2.show_waste_label_2d);
  EXPECT_FALSE(d2.show_cut_index);
  EXPECT_FALSE(d2.show_cut_length);
  EXPECT_STREQ(d2.custom_text_for_parts.c_str(), "");

  EXPECT_STREQ(s.my_company.name.c_str(), "");
  EXPECT_STREQ(s.my_company.address_line1.c_str(), "");
  EXPECT_STREQ(s.my_company.address_line2.c_str(), "");
  EXPECT_STREQ(s.my_company.city.c_str(), "kept?");  // the city is never read
  EXPECT_STREQ(s.my_company.zip.c_str(), "");
  EXPECT_STREQ(s.my_company.email.c_str(), "");
  EXPECT_STREQ(s.my_company.phone.c_str(), "");

  // Every statistics key reads as 1, the title too.
  EXPECT_EQ(s.print_statistics_options_1d.count_selected(), 11);
  // The other statistics records had no element and keep their values.
  EXPECT_FALSE(s.print_statistics_options_2d.utilized_stock);

  const t_layout_print_options& p = s.print_options;
  EXPECT_EQ(p.sheets_per_page_horizontal, 1);
  EXPECT_EQ(p.sheets_per_page_vertical, 1);
  EXPECT_DOUBLE_EQ(p.print_magnification, 100.0);
  EXPECT_FALSE(p.print_only_usable_parts);
  EXPECT_TRUE(p.fill_wastes);
  // The 11 and 1 are the values change_everything put there. An empty print_options element does
  // not touch its absent print_margins child.
  EXPECT_EQ(p.print_margins.top, 11);  // print_margins missing: kept
  EXPECT_EQ(p.print_margins.top_percent, 1);

  const t_dxf_export_options& x = s.dxf_export_options;
  EXPECT_TRUE(x.export_sheet_size);
  EXPECT_TRUE(x.export_parts_size);
  EXPECT_TRUE(x.export_sheet_label);
  EXPECT_TRUE(x.export_sheet);
  EXPECT_TRUE(x.export_sheet_quantity);
  EXPECT_TRUE(x.export_customer_name);  // not the default 0
  EXPECT_FALSE(x.export_parts_label);
  EXPECT_FALSE(x.export_all_diagrams);
  EXPECT_FALSE(x.export_all_diagrams_in_one_file);
  EXPECT_EQ(x.measurement_unit, 4);
  EXPECT_DOUBLE_EQ(x.font_height, 50.0);
  EXPECT_STREQ(x.text_layer_name.c_str(), "0");
  EXPECT_STREQ(x.parts_layer_name.c_str(), "0");
  EXPECT_STREQ(x.sheet_layer_name.c_str(), "0");

  // A font element without children keeps the face and reads size 10, plain.
  EXPECT_STREQ(s.font.face(), "DejaVu Sans");
  EXPECT_EQ(s.font.size, 10);
  EXPECT_FALSE(s.font.bold);
  EXPECT_FALSE(s.font.italic);
}

// Numbers are read leniently. Leading blanks are skipped, parsing stops at the first non-digit,
// text without digits gives 0, and values beyond the 32-bit range clamp to INT32_MAX or INT32_MIN.
// A flag is true only for a positive number, so "-1" and "abc" read false while "3x" reads 3 and
// true.
TEST(InterfaceSettings, FlagsAndNumbersReadLeniently) {
  struct FlagCase {
    const char* text;
    bool flag;
    int32_t number;
  };
  const FlagCase kCases[] = {
      {"1", true, 1},
      {"2", true, 2},
      {"0", false, 0},
      {"-1", false, -1},
      {"abc", false, 0},
      {"", false, 0},
      {" 7", true, 7},
      {"3x", true, 3},
      {"99999999999", true, INT32_MAX},
      {"-99999999999", false, INT32_MIN},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // The same text goes into a flag key and a number key, so each case checks both readers.
    const std::string xml = std::string("<s><mirror>") + c.text + "</mirror><image_size_to_file>" +
                            c.text + "</image_size_to_file></s>";
    pugi::xml_document document = parse(xml.c_str());
    // A fresh record per case keeps one case's result from leaking into the next.
    t_interface_settings s;
    s.load_xml(document.child("s"));
    EXPECT_EQ(s.mirror, c.flag);
    EXPECT_EQ(s.image_size_to_file, c.number);
  }
}

// Keys are looked up by name, not by position. A file listing them in another order, or holding
// only some of them, still sets each one it holds.
TEST(InterfaceSettings, KeysAreFoundInAnyOrder) {
  pugi::xml_document document = parse(
      "<s><language>Norsk</language><mirror>0</mirror><line_thickness_cuts>4</"
      "line_thickness_cuts></s>");
  t_interface_settings s;
  s.load_xml(document.child("s"));
  EXPECT_STREQ(s.language.c_str(), "Norsk");
  EXPECT_FALSE(s.mirror);
  EXPECT_EQ(s.line_thickness_cuts, 4);
}

// Saves a default record and lists the child element names in document order. This pins the exact
// order and set of keys the writer emits.
TEST(InterfaceSettings, WritesTheKeysInTheFileOrder) {
  t_interface_settings s;
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("interface_settings");
  s.save_xml(node);
  std::string keys;
  // Each name is followed by a space, hence the trailing space in the expected strings.
  for (pugi::xml_node child : node.children()) keys += std::string(child.name()) + " ";
  EXPECT_EQ(
      keys,
      "line_thickness_cuts line_thickness_edge_bands show_info_1d show_info_2d "
      "display_the_size_for_small_waste font font_grid font_print group_similar_layout "
      "show_edge_band_setting_in_new_window show_trim_setting_in_new_window "
      "group_parts_after_loading_from_file show_grinding_setting_in_new_window "
      "same_grinding_for_all_edges same_edge_bands_for_all_edges same_trim_for_all_edges mirror "
      "move_pieces image_margin_2d image_margin_1d image_size_to_file save_image_filter_index "
      "save_all_images cell_margin design_margin group_identical_parts_in_a_single_row language "
      "my_company print_statistics_options_1d print_statistics_options_2d "
      "print_statistics_options_true_shape print_statistics_options_extra print_options "
      "dxf_export_options ");
  std::string display_2d;
  for (pugi::xml_node child : node.child("show_info_2d").children())
    display_2d += std::string(child.name()) + " ";
  // show_custom_text_for_parts is read but not written.
  EXPECT_EQ(display_2d,
            "show_part_size_2d show_waste_size_2d show_part_label_2d show_waste_label_2d "
            "horizontal_labels_always show_cut_length show_customer_name_2d "
            "show_color_pieces_2d show_edge_band show_cut_index show_piece_index "
            "show_edge_band_color custom_text_for_parts ");
  std::string company;
  for (pugi::xml_node child : node.child("my_company").children())
    company += std::string(child.name()) + " ";
  EXPECT_EQ(company, "name address_line1 address_line2 city zip email phone ");
  std::string margins;
  for (pugi::xml_node child : node.child("print_options").child("print_margins").children())
    margins += std::string(child.name()) + " ";
  EXPECT_EQ(margins,
            "top_percent left_percent bottom_percent right_percent top left bottom right ");
  // The magnification is written with six decimals, so 100.0 becomes "100.000000".
  EXPECT_STREQ(node.child("print_options").child_value("print_magnification"), "100.000000");
  // Each font is written as its own element whose face sits under a "name" key.
  EXPECT_STREQ(node.child("font").child_value("name"), "Times New Roman");
}

// Each margin side is read on its own. Traced from the cases: with only top present, its value
// goes to top_percent and top keeps its prior 1. With both present, each takes its own value. With
// only top_percent present, top keeps 1. With neither present, they become 10 and 5.
TEST(PrintMargins, EachSideReadsOnItsOwn) {
  struct MarginCase {
    const char* xml;
    int32_t top, top_percent, left, left_percent;
  };
  const MarginCase kCases[] = {
      // Only the plain key: an older file kept the percentage in it.
      {"<m><top>7</top></m>", 1, 7, 2, 5},
      {"<m><top_percent>8</top_percent><top>30</top></m>", 30, 8, 2, 5},
      {"<m><top_percent>8</top_percent></m>", 1, 8, 2, 5},
      {"<m/>", 10, 5, 2, 5},
      {"<m><left>4</left><left_percent>6</left_percent></m>", 10, 5, 4, 6},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.xml);
    pugi::xml_document document = parse(c.xml);
    t_print_margins m;
    // The preset values differ from the missing values 10 and 5, so a kept value can be told from
    // a reset one.
    m.top = 1;
    m.top_percent = 3;
    m.left = 2;
    m.left_percent = 3;
    m.load_xml(document.child("m"));
    EXPECT_EQ(m.top, c.top);
    EXPECT_EQ(m.top_percent, c.top_percent);
    // Cases whose text never mentions left expect the left side's missing values, not the table's
    // left columns.
    if (std::string(c.xml).find("left") == std::string::npos) {
      // Missing sides take 5 per cent and an absolute 10.
      EXPECT_EQ(m.left, 10);
      EXPECT_EQ(m.left_percent, 5);
    } else {
      EXPECT_EQ(m.left, c.left);
      EXPECT_EQ(m.left_percent, c.left_percent);
    }
    // No case holds a bottom key, so bottom takes its missing values every time.
    EXPECT_EQ(m.bottom_percent, 5);
    EXPECT_EQ(m.bottom, 10);
  }
}

// to_pixels scales the left and right percentages by the first argument and the top and bottom by
// the second. For example, 5% of 800 gives a top of 40, and 3% of 1000 gives a left of 30.
TEST(PrintMargins, ToPixelsTruncatesAndNeverOverflows) {
  t_print_margins m;
  m.top_percent = 5;
  m.bottom_percent = 10;
  m.left_percent = 3;
  m.right_percent = 0;
  m.to_pixels(1000, 800);
  EXPECT_EQ(m.top, 40);
  EXPECT_EQ(m.bottom, 80);
  EXPECT_EQ(m.left, 30);
  EXPECT_EQ(m.right, 0);

  // 7% of 99 is 6.93, which truncates to 6. Minus 7% gives -6.93, which truncates toward zero to
  // -6, not -7.
  m.left_percent = 7;
  m.right_percent = -7;
  m.to_pixels(99, 0);
  EXPECT_EQ(m.left, 6);    // 6.93
  EXPECT_EQ(m.right, -6);  // toward zero

  // 300% of INT32_MAX would exceed the 32-bit range and clamps to INT32_MAX. 100% gives INT32_MAX
  // exactly.
  m.left_percent = 300;
  m.top_percent = 100;
  m.to_pixels(INT32_MAX, INT32_MAX);
  EXPECT_EQ(m.left, INT32_MAX);
  EXPECT_EQ(m.top, INT32_MAX);
}

// A new options record has 10 selected flags with title off. clear deselects all of them, and
// reset restores the 10 with title still off.
TEST(StatisticsPrintOptions, CountAndClear) {
  t_statistics_print_options o;
  EXPECT_EQ(o.count_selected(), 10);
  o.clear();
  EXPECT_EQ(o.count_selected(), 0);
  o.title = true;
  o.cuts = true;
  EXPECT_EQ(o.count_selected(), 2);
  o.reset();
  EXPECT_EQ(o.count_selected(), 10);
  EXPECT_FALSE(o.title);
}

TEST(QsortComparisons, OrderAsTheirNamesSay) {
  double doubles[] = {1.5, 3.0, 2.0, 3.0};
  // Descending order, with equal values kept side by side at the front.
  qsort(doubles, 4, sizeof(double), compare_doubles_descending);
  EXPECT_EQ(doubles[0], 3.0);
  EXPECT_EQ(doubles[1], 3.0);
  EXPECT_EQ(doubles[2], 2.0);
  EXPECT_EQ(doubles[3], 1.5);

  // compare_ints gives the difference itself; far-apart values of opposite sign, whose
  // difference would wrap round, give the nearest 32-bit value of the same sign.
  struct IntCase {
    int32_t a, b, result;
  };
  const IntCase kInts[] = {
      {5, 3, 2},
      {3, 5, -2},
      {7, 7, 0},
      {-4, 6, -10},
      {INT32_MAX, -1, INT32_MAX},
      {INT32_MIN, 1, INT32_MIN},
      {INT32_MAX, INT32_MIN, INT32_MAX},
  };
  for (const auto& c : kInts) {
    SCOPED_TRACE(std::to_string(c.a) + " - " + std::to_string(c.b));
    // compare_ints takes pointers, as qsort passes them. For example, INT32_MAX minus -1 would be
    // 2^31, so it clamps to INT32_MAX.
    EXPECT_EQ(compare_ints(&c.a, &c.b), c.result);
  }
  int32_t ints[] = {5, INT32_MIN, -1, INT32_MAX, 0};
  // Sorting values at both 32-bit ends depends on the clamped result keeping the right sign. A
  // wrapped difference would put INT32_MIN and INT32_MAX out of order.
  qsort(ints, 5, sizeof(int32_t), compare_ints);
  const int32_t sorted[] = {INT32_MIN, -1, 0, 5, INT32_MAX};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(ints[k], sorted[k]) << k;
}

TEST(FontSetting, XmlFormAndMissingKeys) {
  t_font font("DejaVu Sans", 13, true, false);
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("font");
  // The font is written as four children in the order name, size, bold, italic, with the flags
  // written as 0 or 1.
  ASSERT_TRUE(font.save_xml(node));
  std::string keys;
  for (pugi::xml_node child : node.children())
    keys += std::string(child.name()) + "=" + child.child_value() + " ";
  EXPECT_EQ(keys, "name=DejaVu Sans size=13 bold=0 italic=1 ");

  struct FontCase {
    const char* xml;
    const char* face;
    int32_t size;
    bool bold;
    bool italic;
  };
  // A missing name keeps the prior face, while an empty name element gives an empty face. A
  // missing size gives 10, and missing bold or italic give false. Size "abc" reads 0 and italic 5
  // reads true, following the lenient number rule.
  const FontCase kCases[] = {
      {"<font><name>Serif</name></font>", "Serif", 10, false, false},
      {"<font><name/><size>0</size></font>", "", 0, false, false},
      {"<font><size>abc</size><bold>1</bold><italic>5</italic></font>", "Old", 0, true, true},
      {"<font><italic>-1</italic></font>", "Old", 10, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.xml);
    pugi::xml_document in = parse(c.xml);
    // The font starts with values that differ from every missing value, so each case shows which
    // keys were read and which were reset.
    t_font read("Old", 20, true, true);
    ASSERT_TRUE(read.load_xml(in.child("font")));
    EXPECT_STREQ(read.face(), c.face);
    EXPECT_EQ(read.size, c.size);
    EXPECT_EQ(read.bold, c.bold);
    EXPECT_EQ(read.italic, c.italic);
  }
}

// The face text belongs to each font. A copy keeps its own text when the source is renamed, and
// assignment copies the current text across.
TEST(FontSetting, OwnsItsFace) {
  t_font a("Alpha", 9, false, true);
  t_font b(a);
  a.set_name("Beta");
  EXPECT_STREQ(b.face(), "Alpha");
  b = a;
  EXPECT_STREQ(b.face(), "Beta");
  // Self-assignment and renaming from the font's own name buffer must both leave the face intact.
  b.assign(b);
  EXPECT_STREQ(b.face(), "Beta");
  b.set_name(b.name);  // from its own text
  EXPECT_STREQ(b.face(), "Beta");
  // A null face given to the constructor falls back to "Times New Roman".
  t_font null_face(nullptr, 12, false, false);
  EXPECT_STREQ(null_face.face(), "Times New Roman");
  // After release the name pointer is null and face() reports an empty string. Copying such a font
  // also gives an empty face.
  b.release();
  EXPECT_EQ(b.name, nullptr);
  EXPECT_STREQ(b.face(), "");
  t_font copy(b);  // copying a released face gives an empty one
  EXPECT_STREQ(copy.face(), "");
  // reset restores the default face, size 12 and bold off, even from a released font.
  b.reset();
  EXPECT_STREQ(b.face(), "Times New Roman");
  EXPECT_EQ(b.size, 12);
  EXPECT_FALSE(b.bold);
}

// Writes and reads a settings file under a decimal-comma locale, then checks that malformed files,
// missing paths and failed writes are refused.
TEST(InterfaceSettingsFile, RoundTripAndRefusals) {
  t_temp_home home;
  t_temp_dir dir;
  const std::string path = dir.file("settings.xml");
  t_interface_settings written;
  change_everything(written);
  {
    t_numeric_locale_guard comma(kDecimalCommaLocale);
    // Fails the test if the decimal-comma locale cannot be set, since the checks below depend on
    // it.
    ASSERT_TRUE(comma.ok());
    ASSERT_TRUE(written.save_file(path.c_str()));
    // The locale in force is back after the write.
    EXPECT_STREQ(localeconv()->decimal_point, ",");
    // The file holds a decimal point even though a comma locale is in force during the write.
    EXPECT_NE(read_file_bytes(path).find("<print_magnification>87.125000</print_magnification>"),
              std::string::npos);
    t_interface_settings read;
    const t_interface_settings fresh = read;
    ASSERT_TRUE(read.load_file(path.c_str()));
    EXPECT_STREQ(localeconv()->decimal_point, ",");
    expect_same_interface_settings(read, read_back_of(written, fresh));
  }

  struct RefusalCase {
    const char* name;
    const char* bytes;
  };
  // The loader expects a well-formed document whose root is data and which has an
  // interface_settings child. Each refused file breaks one of these conditions, or is not XML at
  // all.
  const RefusalCase kRefused[] = {
      {"not_xml.xml", "interface"},
      {"truncated.xml", "<?xml version=\"1.0\"?><data><interface_settings><mirror>0</mirror>"},
      {"no_data.xml", "<root><interface_settings/></root>"},
      {"no_settings.xml", "<data><mirror>0</mirror></data>"},
      {"empty.xml", ""},
  };
  for (const auto& c : kRefused) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(write_file_bytes(dir.file(c.name), c.bytes));
    t_interface_settings s;
    EXPECT_FALSE(s.load_file(dir.file(c.name).c_str()));
    // A refused load leaves the record equal to a newly constructed one.
    expect_same_interface_settings(s, t_interface_settings());
  }
  t_interface_settings s;
  // A path with no file behind it and a null path are both refused.
  EXPECT_FALSE(s.load_file(dir.file("missing.xml").c_str()));
  EXPECT_FALSE(s.load_file(nullptr));

  // A failed write keeps the old file.
  const std::string old_bytes = read_file_bytes(path);
  {
    // While limit is in scope the save must fail, and the file's earlier bytes must stay as they
    // were.
    t_write_limit limit(64);
    EXPECT_FALSE(t_interface_settings().save_file(path.c_str()));
  }
  EXPECT_EQ(read_file_bytes(path), old_bytes);
  // A path into folders that do not exist makes the save fail.
  EXPECT_FALSE(written.save_file(dir.file("no/such/folder/settings.xml").c_str()));
}
