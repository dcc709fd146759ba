// interface.xml as a whole: golden file, round trips with every key, the layout key groups,
// the width lists and import orders read from files of every age, and files that must be
// refused without changing anything.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "data/interface_file.h"
#include "tests/data/interface_test_values.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"

using namespace interface_test;

namespace {
std::string fixture(const char* name) {
  // Builds the path of a file kept with the tests, under the test data folder set at build time.
  return std::string(TARNWELL_TEST_DIR) + "/fixtures/" + name;
}

// The object as start-up leaves it before reading the file.
struct t_started {
  t_interface_layout layout;
  t_interface_file file;
  t_started() {
    // The layout has to be attached before set_default_layout(file), which reaches the layout only
    // through this pointer; without one it returns false, as LayoutOnlyWhenAttached shows.
    file.interface_layout = &layout;
    set_default_layout(file);
    set_default_columns(file);
  }
};

template <class t_visit>
void for_each_list(t_interface_layout& l, t_visit visit) {
  visit("PartsColsWidth", l.PartsColsWidth);
  visit("StockColsWidth", l.StockColsWidth);
  visit("products_cols_width", l.products_cols_width);
  visit("products_PartsColsWidth", l.products_PartsColsWidth);
  visit("DemandUtilizationColsWidth1D", l.DemandUtilizationColsWidth1D);
  visit("InventoryUtilizationColsWidth1D", l.InventoryUtilizationColsWidth1D);
  visit("ReusedWasteColsWidth1D", l.ReusedWasteColsWidth1D);
  visit("GarbageWasteColsWidth1D", l.GarbageWasteColsWidth1D);
  visit("MaterialStatisticsColsWidth1D", l.MaterialStatisticsColsWidth1D);
  visit("CutsColsWidth1D", l.CutsColsWidth1D);
  visit("MiscelColsWidth1D", l.MiscelColsWidth1D);
  visit("GraphicColsWidth1D", l.GraphicColsWidth1D);
  visit("DemandUtilizationColsWidth2D", l.DemandUtilizationColsWidth2D);
  visit("InventoryUtilizationColsWidth2D", l.InventoryUtilizationColsWidth2D);
  visit("ReusedWasteColsWidth2D", l.ReusedWasteColsWidth2D);
  visit("GarbageWasteColsWidth2D", l.GarbageWasteColsWidth2D);
  visit("MaterialStatisticsColsWidth2D", l.MaterialStatisticsColsWidth2D);
  visit("CutsColsWidth2D", l.CutsColsWidth2D);
  visit("MiscelColsWidth2D", l.MiscelColsWidth2D);
  visit("DiagramColsWidth2D", l.DiagramColsWidth2D);
  visit("edge_bands_stats_cols_width", l.edge_bands_stats_cols_width);
  visit("extra_components_stats_cols_width", l.extra_components_stats_cols_width);
  visit("misc_extra_stats_cols_width", l.misc_extra_stats_cols_width);
  visit("ImportPartsColsWidth", l.ImportPartsColsWidth);
  visit("ManualPolygonColsWidth", l.ManualPolygonColsWidth);
}

struct FlagKey {
  // Key name, the flag it sets, and the value reading gives the flag when the key is missing.
  const char* key;
  bool t_interface_layout::*flag;
  bool when_missing;
};
const FlagKey kFlags[] = {
    {"two_panels", &t_interface_layout::two_panels, false},  // missing keeps; started at 0
    {"show_parts_index_column", &t_interface_layout::show_parts_index_column, true},
    {"show_parts_grain_column", &t_interface_layout::show_parts_grain_column, false},
    {"show_parts_edge_bands_column", &t_interface_layout::show_parts_edge_bands_column, false},
    {"show_parts_grinding_column", &t_interface_layout::show_parts_grinding_column, false},
    {"show_parts_customer_column", &t_interface_layout::show_parts_customer_column, true},
    {"show_parts_use_it_column", &t_interface_layout::show_parts_use_it_column, true},
    {"show_parts_color_column", &t_interface_layout::show_parts_color_column, true},
    {"show_parts_angles_columns", &t_interface_layout::show_parts_angles_columns, true},
    {"show_parts_shape_column", &t_interface_layout::show_parts_shape_column, true},
    {"show_parts_mirror_column", &t_interface_layout::show_parts_mirror_column, false},
    {"show_parts_size_columns", &t_interface_layout::show_parts_size_columns, true},
    {"show_stock_index_column", &t_interface_layout::show_stock_index_column, false},
    {"show_stock_shape_column", &t_interface_layout::show_stock_shape_column, true},
    {"show_stock_size_columns", &t_interface_layout::show_stock_size_columns, true},
    {"show_stock_priority_column", &t_interface_layout::show_stock_priority_column, true},
    {"show_stock_price_column", &t_interface_layout::show_stock_price_column, true},
    {"show_stock_trim_column", &t_interface_layout::show_stock_trim_column, false},
    {"show_stock_use_it_column", &t_interface_layout::show_stock_use_it_column, true},
};

// Every width list at full capacity with widths of its own, every flag the opposite of
// what a missing key gives, the sizes and filter indexes changed.
void fill_layout(t_interface_layout& l) {
  int width = 100;
  // Each list is filled to capacity and takes the next numbers from 100 up, so no two widths
  // anywhere in the layout are equal.
  for_each_list(l, [&](const char*, auto& list) {
    list.count = list.capacity;
    for (int k = 0; k < list.capacity; ++k) list.widths[k] = width++;
  });
  // Setting each flag opposite to its missing value makes a flag that was read look different from
  // one that took the missing default.
  for (const auto& f : kFlags) l.*f.flag = !f.when_missing;
  l.two_panels = true;
  l.PartsPanelHeight = 321;
  l.BasicDataWidth = 654;
  l.products_panel_width = 77;
  l.OpenDemandFilterIndex = 2;
  l.SaveDemandFilterIndex = 0;
  l.OpenInventoryFilterIndex = 3;
}

// Gives the reading layout the same counts as the writing one: counts come from the
// program, never from the file.
void match_counts(t_interface_layout& reader, t_interface_layout& writer) {
  std::vector<int> counts;
  for_each_list(writer, [&](const char*, auto& list) { counts.push_back(list.count); });
  size_t k = 0;
  // Counts are handed over in the order they were collected, which only lines up because both
  // walks visit the lists in the same order.
  for_each_list(reader, [&](const char*, auto& list) { list.count = counts[k++]; });
}

void expect_same_layout(t_interface_layout& a, t_interface_layout& b) {
  std::vector<int> wa, wb;
  for_each_list(a, [&](const char*, auto& list) {
    wa.push_back(list.count);
    // Only the first count widths of each list take part, each list preceded by its count.
    for (int k = 0; k < list.count; ++k) wa.push_back(list.widths[k]);
  });
  for_each_list(b, [&](const char*, auto& list) {
    wb.push_back(list.count);
    for (int k = 0; k < list.count; ++k) wb.push_back(list.widths[k]);
  });
  EXPECT_EQ(wa, wb);
  for (const auto& f : kFlags) EXPECT_EQ(a.*f.flag, b.*f.flag) << f.key;
  EXPECT_EQ(a.PartsPanelHeight, b.PartsPanelHeight);
  EXPECT_EQ(a.BasicDataWidth, b.BasicDataWidth);
  EXPECT_EQ(a.products_panel_width, b.products_panel_width);
  EXPECT_EQ(a.OpenDemandFilterIndex, b.OpenDemandFilterIndex);
  EXPECT_EQ(a.SaveDemandFilterIndex, b.SaveDemandFilterIndex);
  EXPECT_EQ(a.OpenInventoryFilterIndex, b.OpenInventoryFilterIndex);
}

std::vector<int> order_values(const t_import_order& order) {
  std::vector<int> values;
  for (int k = 0; k < order.count; ++k) values.push_back(order.entries[k]);
  return values;
}

void set_order(t_import_order& order, std::vector<int> values) {
  // set_count gives entries room for the values before they are written; an empty vector gives a
  // count of 0.
  order.set_count(static_cast<int32_t>(values.size()));
  for (size_t k = 0; k < values.size(); ++k) order.entries[k] = values[k];
}

// The whole object as bytes: the strictest "nothing changed" there is.
std::string snapshot(const t_interface_file& file, const t_temp_dir& dir) {
  const std::string path = dir.file("snapshot.xml");
  // The write must succeed, or the bytes compared would not be this object's.
  EXPECT_TRUE(file.save_file(path.c_str(), true, true, true));
  return read_file_bytes(path);
}

std::vector<std::string> child_names(const pugi::xml_node& node) {
  std::vector<std::string> names;
  for (pugi::xml_node child : node.children()) names.push_back(child.name());
  return names;
}

// Every test here reads or writes settings files: HOME points into a temporary folder.
class InterfaceFile : public ::testing::Test {
  // The member is constructed before each test body runs, so HOME already points into the
  // temporary folder.
  t_temp_home m_home;
};

bool has(const std::vector<std::string>& names, const char* name) {
  for (const auto& n : names)
    if (n == name) return true;
  return false;
}
}  // namespace

TEST_F(InterfaceFile, StartUpObjectMatchesTheGoldenFile) {
  t_temp_dir dir;
  t_started started;
  const std::string path = dir.file("interface.xml");
  // The bytes must match the stored file exactly, so any change of key, order or number format in
  // the write shows up here.
  ASSERT_TRUE(started.file.save_file(path.c_str(), true, false, false));
  EXPECT_EQ(read_file_bytes(path), read_file_bytes(fixture("interface_default.xml")));
}

// Every key away from its default, every layout group on: the whole written form, its
// order and its number formats, pinned byte for byte whatever the numeric locale.
TEST_F(InterfaceFile, EveryKeyMatchesTheGoldenFile) {
  t_temp_dir dir;
  // The test stops if the decimal comma locale cannot be set, since otherwise it would not check
  // the number format.
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  t_started written;
  fill_interface_settings(written.file.interface_settings);
  fill_label_settings(written.file.demand_labels, 0);
  fill_label_settings(written.file.inventory_labels, 1);
  fill_layout(written.layout);
  // An empty products list is left out of the file, which the stored file expects.
  written.layout.products_cols_width.count = 0;  // a list written only when it has entries
  set_order(written.file.import_parts_order, {3, -1, 0, 7});
  written.file.first_start = false;
  const std::string path = dir.file("interface.xml");
  ASSERT_TRUE(written.file.save_file(path.c_str(), true, true, true));
  EXPECT_EQ(read_file_bytes(path), read_file_bytes(fixture("interface_every_key.xml")));
}

TEST_F(InterfaceFile, RoundTripWithEveryKey) {
  t_temp_dir dir;
  t_started written;
  fill_interface_settings(written.file.interface_settings);
  fill_label_settings(written.file.demand_labels, 0);
  fill_label_settings(written.file.inventory_labels, 1);
  fill_layout(written.layout);
  set_order(written.file.import_parts_order, {3, -1, 0, 7});
  set_order(written.file.import_stock_order, {});
  set_order(written.file.import_edge_bands_order, {1});
  set_order(written.file.import_extra_components_order, {5, 4, 3, 2, 1, 0});
  set_order(written.file.import_sheets_bars_order, {-5, 12});
  written.file.first_start = false;
  written.file.program_version = "2021.09.13.0";
  const std::string path = dir.file("interface.xml");
  ASSERT_TRUE(written.file.save_file(path.c_str(), true, true, true));

  t_started read;
  match_counts(read.layout, written.layout);
  // A copy of the start-up settings taken before the read, from which read_back_of works out what
  // the read must give.
  const t_interface_settings fresh = read.file.interface_settings;
  ASSERT_TRUE(read.file.load_file(path.c_str()));
  expect_same_interface_settings(read.file.interface_settings,
                                 read_back_of(written.file.interface_settings, fresh));
  expect_same_label_settings(read.file.demand_labels, written.file.demand_labels);
  expect_same_label_settings(read.file.inventory_labels, written.file.inventory_labels);
  expect_same_layout(read.layout, written.layout);
  EXPECT_EQ(order_values(read.file.import_parts_order), (std::vector<int>{3, -1, 0, 7}));
  EXPECT_EQ(order_values(read.file.import_stock_order), std::vector<int>{});
  // An order read with no entries has a null array.
  EXPECT_EQ(read.file.import_stock_order.entries, nullptr);
  EXPECT_EQ(order_values(read.file.import_edge_bands_order), std::vector<int>{1});
  EXPECT_EQ(order_values(read.file.import_extra_components_order),
            (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(order_values(read.file.import_sheets_bars_order), (std::vector<int>{-5, 12}));
  EXPECT_FALSE(read.file.first_start);
  // The version and the column tables are never stored.
  EXPECT_STREQ(read.file.program_version.c_str(), "");
  // Neither the program version nor any column key such as Length is in the file.
  EXPECT_EQ(read_file_bytes(path).find("2021.09.13.0"), std::string::npos);
  EXPECT_EQ(read_file_bytes(path).find("<Length>"), std::string::npos);
  // Saving what was read gives a file that reads back to itself: past the first trip the
  // keys a reader does not take hold a fresh start's values on both sides.
  const std::string once = snapshot(read.file, dir);
  ASSERT_TRUE(write_file_bytes(dir.file("once.xml"), once));
  t_started again;
  match_counts(again.layout, written.layout);
  ASSERT_TRUE(again.file.load_file(dir.file("once.xml").c_str()));
  EXPECT_EQ(snapshot(again.file, dir), once);
}

TEST_F(InterfaceFile, LayoutKeysKeepTheirUpperCamelCaseNames) {
  t_temp_dir dir;
  t_started started;
  const std::string path = dir.file("interface.xml");
  ASSERT_TRUE(started.file.save_file(path.c_str(), true, false, false));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  // The layout keys sit under data/interface_layout.
  const auto names = child_names(document.child("data").child("interface_layout"));
  for (const char* key :
       {"PartsPanelHeight", "BasicDataWidth", "PartsColsWidth", "StockColsWidth",
        "DemandUtilizationColsWidth1D", "InventoryUtilizationColsWidth1D", "ReusedWasteColsWidth1D",
        "GarbageWasteColsWidth1D", "MaterialStatisticsColsWidth1D", "CutsColsWidth1D",
        "MiscelColsWidth1D", "GraphicColsWidth1D", "ImportPartsColsWidth", "OpenDemandFilterIndex",
        "SaveDemandFilterIndex", "OpenInventoryFilterIndex"}) {
    EXPECT_TRUE(has(names, key)) << key;
  }

  // And they are read by those names.
  t_started read;
  // Reads the layout keys from a stored file and checks a few of them by their exact names.
  ASSERT_TRUE(read.file.load_file(fixture("interface_layout_keys.xml").c_str()));
  EXPECT_EQ(read.layout.PartsPanelHeight, 250);
  EXPECT_EQ(read.layout.BasicDataWidth, 640);
  EXPECT_EQ(read.layout.OpenDemandFilterIndex, 0);
  EXPECT_EQ(read.layout.SaveDemandFilterIndex, 2);
  EXPECT_EQ(read.layout.OpenInventoryFilterIndex, 3);
  EXPECT_EQ(read.layout.GraphicColsWidth1D.widths[5], 420);
  EXPECT_EQ(read.layout.MiscelColsWidth1D.widths[1], 150);
  // Lower-case spellings are other keys and change nothing.
  EXPECT_EQ(read.layout.StockColsWidth.widths[1], 65);
}

TEST_F(InterfaceFile, LinearGroupOnlyLeavesOutTheOtherKeys) {
  t_temp_dir dir;
  t_started started;
  fill_layout(started.layout);
  // Lists emptied on purpose: one that is written even when empty and one that is left out
  // whatever it holds.
  started.layout.ImportPartsColsWidth.count = 0;  // a linear list with nothing in it
  started.layout.CutsColsWidth2D.count = 0;
  const std::string path = dir.file("interface.xml");
  // With these three arguments the 2D width lists and several parts and stock flags are not
  // written, even though fill_layout gave all of them values.
  ASSERT_TRUE(started.file.save_file(path.c_str(), true, false, false));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  pugi::xml_node layout = document.child("data").child("interface_layout");
  const auto names = child_names(layout);
  for (const char* absent :
       {"show_parts_shape_column", "show_parts_mirror_column", "show_stock_shape_column",
        "ManualPolygonColsWidth", "show_parts_edge_bands_column", "show_parts_grinding_column",
        "show_parts_grain_column", "DemandUtilizationColsWidth2D",
        "InventoryUtilizationColsWidth2D", "ReusedWasteColsWidth2D", "GarbageWasteColsWidth2D",
        "MaterialStatisticsColsWidth2D", "CutsColsWidth2D", "MiscelColsWidth2D",
        "DiagramColsWidth2D"}) {
    EXPECT_FALSE(has(names, absent)) << absent;
  }
  for (const char* present : {"show_parts_angles_columns", "ImportPartsColsWidth",
                              "products_cols_width", "edge_bands_stats_cols_width"}) {
    EXPECT_TRUE(has(names, present)) << present;
  }
  // A linear list is written even when empty.
  EXPECT_TRUE(layout.child("ImportPartsColsWidth").first_child().empty());

  // The flags that were not written read as missing.
  t_started read;
  match_counts(read.layout, started.layout);
  // The reader starts with every flag opposite to its missing value, so a flag left out of the
  // file shows up as having taken the missing value.
  for (const auto& f : kFlags) read.layout.*f.flag = !f.when_missing;
  ASSERT_TRUE(read.file.load_file(path.c_str()));
  // Each unwritten flag ends at its when_missing value from kFlags: true for both shape flags,
  // false for mirror, edge bands, grinding and grain.
  EXPECT_TRUE(read.layout.show_parts_shape_column);
  EXPECT_TRUE(read.layout.show_stock_shape_column);
  EXPECT_FALSE(read.layout.show_parts_mirror_column);
  EXPECT_FALSE(read.layout.show_parts_edge_bands_column);
  EXPECT_FALSE(read.layout.show_parts_grinding_column);
  EXPECT_FALSE(read.layout.show_parts_grain_column);
  // The widths that were not written keep their values.
  EXPECT_EQ(read.layout.ManualPolygonColsWidth.widths[0], 0);
  // A list that was written comes back the same, given the counts copied over by match_counts.
  EXPECT_EQ(read.layout.PartsColsWidth.widths[3], started.layout.PartsColsWidth.widths[3]);
  EXPECT_EQ(read.layout.show_parts_angles_columns, started.layout.show_parts_angles_columns);
}

TEST_F(InterfaceFile, MissingLayoutFlagsTakeTheirFileValues) {
  t_temp_dir dir;
  const std::string path = dir.file("interface.xml");
  // A layout element with no keys.
  ASSERT_TRUE(write_file_bytes(path, "<data><interface_layout/></data>"));
  t_started read;
  for (const auto& f : kFlags) read.layout.*f.flag = !f.when_missing;
  read.layout.two_panels = true;
  read.layout.PartsPanelHeight = 123;
  ASSERT_TRUE(read.file.load_file(path.c_str()));
  for (const auto& f : kFlags) {
    // two_panels is left out because a missing key keeps its value instead of setting
    // when_missing.
    if (f.flag == &t_interface_layout::two_panels) continue;
    EXPECT_EQ(read.layout.*f.flag, f.when_missing) << f.key;
  }
  EXPECT_TRUE(read.layout.two_panels);  // kept
  // The panel height is not touched when its key is missing.
  EXPECT_EQ(read.layout.PartsPanelHeight, 123);
}

TEST_F(InterfaceFile, WidthListsFillOnlyTheEntriesTheyHave) {
  t_started read;
  ASSERT_TRUE(read.file.load_file(fixture("interface_layout_widths.xml").c_str()));
  // Ten widths in the file, six entries in the list.
  ASSERT_EQ(read.layout.PartsColsWidth.count, 6);
  // Only the first six widths of the file are read, since the list holds six entries.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(read.layout.PartsColsWidth.widths[k], 40 + k) << k;
  // Entries past the count stay at 0.
  EXPECT_EQ(read.layout.PartsColsWidth.widths[6], 0);
  // Only w0 and w1 in the file.
  ASSERT_EQ(read.layout.StockColsWidth.count, 8);
  // Widths w0 and w1 come from the file; the rest keep the start-up value of 65.
  EXPECT_EQ(read.layout.StockColsWidth.widths[0], 31);
  EXPECT_EQ(read.layout.StockColsWidth.widths[1], 66);
  for (int k = 2; k < 8; ++k) EXPECT_EQ(read.layout.StockColsWidth.widths[k], 65) << k;
  // An unused list stays empty whatever the file holds.
  EXPECT_EQ(read.layout.DiagramColsWidth2D.count, 0);
  // The list is empty at start-up, and reading does not fill it.
  EXPECT_EQ(read.layout.DiagramColsWidth2D.widths[0], 0);
  // Broken widths read as 0.
  EXPECT_EQ(read.layout.MiscelColsWidth1D.widths[0], 0);
  // The broken first width reads as 0 while the second is still read.
  EXPECT_EQ(read.layout.MiscelColsWidth1D.widths[1], 200);
}

TEST_F(InterfaceFile, ImportOrders) {
  t_temp_dir dir;
  struct OrderCase {
    const char* xml;
    std::vector<int> values;
  };
  // Gaps read as -1, the count may come before or after the entries, and a negative, missing or
  // non-numeric count gives an empty order; 2000000000 is held to 24, the number of parts fields.
  const OrderCase kCases[] = {
      {"<count>3</count><i0>4</i0><i2>6</i2>", {4, -1, 6}},
      {"<count>-2</count><i0>4</i0>", {}},
      {"<count>0</count>", {}},
      {"<i0>4</i0>", {}},  // no count: empty
      {"<count>abc</count>", {}},
      {"<i1>9</i1><count>2</count>", {-1, 9}},
      // A damaged count is held to the number of fields of the parts grid.
      {"<count>2000000000</count><i23>5</i23>", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                 -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 5}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.xml);
    // Each case is read twice, with the order under columns and directly under data.
    for (bool under_columns : {true, false}) {
      const std::string order =
          std::string("<import_parts_order>") + c.xml + "</import_parts_order>";
      const std::string xml = under_columns ? "<data><columns>" + order + "</columns></data>"
                                            : "<data>" + order + "</data>";
      ASSERT_TRUE(write_file_bytes(dir.file("orders.xml"), xml));
      t_started read;
      // The stock order is set beforehand and the file holds none, so it must keep its two
      // entries.
      set_order(read.file.import_stock_order, {1, 2});
      ASSERT_TRUE(read.file.load_file(dir.file("orders.xml").c_str()));
      EXPECT_EQ(order_values(read.file.import_parts_order), c.values);
      if (c.values.empty()) {
        EXPECT_EQ(read.file.import_parts_order.entries, nullptr);
      }
      // An order the file does not hold keeps its entries.
      EXPECT_EQ(order_values(read.file.import_stock_order), (std::vector<int>{1, 2}));
    }
  }
  // Each order is held to its own grid's number of fields.
  ASSERT_TRUE(write_file_bytes(
      dir.file("orders.xml"),
      "<data><columns><import_sheets_bars_order><count>99</count></import_sheets_bars_order>"
      "<import_stock_order><count>99</count></import_stock_order></columns></data>"));
  t_started read;
  ASSERT_TRUE(read.file.load_file(dir.file("orders.xml").c_str()));
  // A count of 99 is held to the field count of the grid each order belongs to.
  EXPECT_EQ(read.file.import_sheets_bars_order.count, t_sheet_bar_columns::field_count);
  EXPECT_EQ(read.file.import_stock_order.count, t_stock_columns::field_count);
}

TEST_F(InterfaceFile, FirstStart) {
  t_temp_dir dir;
  struct FirstStartCase {
    const char* xml;
    bool before;
    bool after;
  };
  // A number above 0 sets the flag and 0, -1 or text clears it; when the key is missing the flag
  // keeps its earlier value.
  const FirstStartCase kCases[] = {
      {"<data><first_start>0</first_start></data>", true, false},
      {"<data><first_start>1</first_start></data>", false, true},
      {"<data><first_start>5</first_start></data>", false, true},
      {"<data><first_start>-1</first_start></data>", true, false},
      {"<data><first_start>abc</first_start></data>", true, false},
      {"<data/>", true, true},
      {"<data/>", false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.xml);
    ASSERT_TRUE(write_file_bytes(dir.file("first.xml"), c.xml));
    t_started read;
    read.file.first_start = c.before;
    ASSERT_TRUE(read.file.load_file(dir.file("first.xml").c_str()));
    EXPECT_EQ(read.file.first_start, c.after);
  }
  // A newly constructed object counts as a first start.
  EXPECT_TRUE(t_interface_file().first_start);
}

TEST_F(InterfaceFile, RefusedFilesChangeNothing) {
  t_temp_dir dir;
  // Each of these is expected to fail to load.
  const char* kRefused[] = {
      "interface_truncated.xml", "interface_not_xml.xml", "interface_no_data.xml",
      "interface_empty.xml",     "interface_binary.xml",
  };
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  for (const char* name : kRefused) {
    SCOPED_TRACE(name);
    t_started started;
    fill_interface_settings(started.file.interface_settings);
    started.file.first_start = false;
    // A snapshot before and after the failed load must be identical byte for byte, and the comma
    // locale must still be in place.
    const std::string before = snapshot(started.file, dir);
    EXPECT_FALSE(started.file.load_file(fixture(name).c_str()));
    EXPECT_EQ(snapshot(started.file, dir), before);
    EXPECT_STREQ(localeconv()->decimal_point, ",");
  }
  t_started started;
  // A missing file, a null path, an empty path and a folder are all refused.
  EXPECT_FALSE(started.file.load_file(dir.file("missing.xml").c_str()));
  EXPECT_FALSE(started.file.load_file(nullptr));
  EXPECT_FALSE(started.file.load_file(""));
  EXPECT_FALSE(started.file.load_file(dir.path().c_str()));  // a folder
  // A pipe would make the reader wait for ever.
  const std::string pipe = dir.file("interface.xml");
  // The pipe is made with the name the file would have, and the load must return false.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(started.file.load_file(pipe.c_str()));
}

// interface.xml saved by an editor in the Windows code page, without a declaration.
TEST_F(InterfaceFile, AFileInTheWindowsCodePageReadsWhole) {
  t_started started;
  // The file is read to its end: the non-ASCII text comes through and first_start, which comes
  // later, is still read.
  ASSERT_TRUE(started.file.load_file(fixture("interface_undeclared_windows_1252.xml").c_str()));
  const t_company_info& company = started.file.interface_settings.my_company;
  EXPECT_STREQ(company.name.c_str(), "Halvorsk Stål AS");
  EXPECT_STREQ(company.address_line1.c_str(), "Strandgata 4 – Ørsta");
  EXPECT_FALSE(started.file.first_start);
}

TEST_F(InterfaceFile, EmptyDataChangesNothing) {
  t_temp_dir dir;
  // The file is valid and the load succeeds, yet the snapshot must not change: a data element with
  // no keys leaves every value alone.
  ASSERT_TRUE(write_file_bytes(dir.file("empty_data.xml"), "<?xml version=\"1.0\"?>\n<data/>\n"));
  t_started started;
  fill_interface_settings(started.file.interface_settings);
  fill_layout(started.layout);
  set_order(started.file.import_edge_bands_order, {2, 1});
  const std::string before = snapshot(started.file, dir);
  EXPECT_TRUE(started.file.load_file(dir.file("empty_data.xml").c_str()));
  EXPECT_EQ(snapshot(started.file, dir), before);
}

TEST_F(InterfaceFile, PartialFileGivesTheMissingValues) {
  t_started read;
  fill_interface_settings(read.file.interface_settings);
  fill_label_settings(read.file.demand_labels, 0);
  fill_label_settings(read.file.inventory_labels, 1);
  // The settings are filled first so that keys missing from the file can be told apart from those
  // set by the read.
  ASSERT_TRUE(read.file.load_file(fixture("interface_partial.xml").c_str()));
  const t_interface_settings& s = read.file.interface_settings;
  // Present keys.
  EXPECT_STREQ(s.language.c_str(), "Polski");
  EXPECT_EQ(s.line_thickness_cuts, 2);
  EXPECT_STREQ(s.font_grid.face(), "DejaVu Sans");
  EXPECT_EQ(s.font_grid.size, 10);  // the font element holds no size
  // Missing keys with a value of their own.
  EXPECT_TRUE(s.mirror);
  EXPECT_EQ(s.line_thickness_edge_bands, 1);
  EXPECT_EQ(s.image_size_to_file, 720);
  EXPECT_FALSE(s.same_trim_for_all_edges);
  // Missing keys that keep what was held.
  EXPECT_EQ(s.image_margin_1d, 8);
  EXPECT_STREQ(s.font.face(), "DejaVu Sans");
  EXPECT_EQ(s.font.size, 9);
  EXPECT_STREQ(s.my_company.name.c_str(), "Halvorsk Stål AS");
  // The demand labels are there with two keys; the inventory labels are not there at all.
  EXPECT_EQ(read.file.demand_labels.num_rows, 10);
  EXPECT_EQ(read.file.demand_labels.num_cols, 1);  // 0 in the file
  EXPECT_EQ(read.file.demand_labels.distance_between_rows, 0);
  EXPECT_EQ(read.file.demand_labels.paper_top_margin, 0.0);
  EXPECT_TRUE(read.file.demand_labels.show_company);
  EXPECT_STREQ(read.file.demand_labels.font.face(), "DejaVu Serif");
  t_label_print_settings inventory;
  fill_label_settings(inventory, 1);
  // The inventory labels must stay exactly as filled, since the file has no element for them.
  expect_same_label_settings(read.file.inventory_labels, inventory);
  // An older file with the import orders directly under data.
  EXPECT_EQ(order_values(read.file.import_parts_order), (std::vector<int>{2, 0}));
  EXPECT_FALSE(read.file.first_start);
  EXPECT_EQ(read.layout.PartsPanelHeight, 410);
  EXPECT_EQ(read.layout.BasicDataWidth, 500);
}

TEST_F(InterfaceFile, LayoutOnlyWhenAttached) {
  t_temp_dir dir;
  t_interface_file bare;
  const std::string path = dir.file("interface.xml");
  // Saved with all three flags on, an object without a layout writes no interface_layout element.
  ASSERT_TRUE(bare.save_file(path.c_str(), true, true, true));
  EXPECT_EQ(read_file_bytes(path).find("interface_layout"), std::string::npos);
  EXPECT_FALSE(set_default_layout(bare));
  // Reading a file with a layout into an object without one ignores it.
  EXPECT_TRUE(bare.load_file(fixture("interface_layout_keys.xml").c_str()));
  // The read succeeds, the layout element is skipped, and no layout is attached.
  EXPECT_EQ(bare.interface_layout, nullptr);
}

TEST_F(InterfaceFile, LayoutDefaults) {
  t_interface_layout constructed;
  // The values of a constructed layout; start-up through set_default_layout changes some, such as
  // the stock priority flag, which is true here and false below.
  EXPECT_EQ(constructed.PartsPanelHeight, 400);
  EXPECT_EQ(constructed.BasicDataWidth, 500);
  EXPECT_EQ(constructed.products_panel_width, 300);
  EXPECT_TRUE(constructed.show_stock_priority_column);
  EXPECT_TRUE(constructed.show_stock_price_column);
  EXPECT_EQ(constructed.OpenDemandFilterIndex, 1);
  EXPECT_EQ(constructed.PartsColsWidth.count, 0);

  t_started started;
  const t_interface_layout& l = started.layout;
  EXPECT_FALSE(l.show_stock_priority_column);
  EXPECT_TRUE(l.show_stock_price_column);
  EXPECT_TRUE(l.show_parts_use_it_column);
  EXPECT_TRUE(l.show_parts_size_columns);
  EXPECT_FALSE(l.show_parts_angles_columns);
  struct ListCase {
    const char* name;
    int count;
    const int32_t* widths;
    std::vector<int> want;
  };
  // Start-up widths of some lists; the 2D demand list stays empty.
  const ListCase kLists[] = {
      {"PartsColsWidth", l.PartsColsWidth.count, l.PartsColsWidth.widths, {30, 65, 65, 65, 65, 65}},
      {"StockColsWidth",
       l.StockColsWidth.count,
       l.StockColsWidth.widths,
       {30, 65, 65, 65, 65, 65, 65, 65}},
      {"GraphicColsWidth1D",
       l.GraphicColsWidth1D.count,
       l.GraphicColsWidth1D.widths,
       {30, 65, 65, 65, 65, 500}},
      {"CutsColsWidth1D",
       l.CutsColsWidth1D.count,
       l.CutsColsWidth1D.widths,
       {30, 65, 65, 65, 65, 500}},
      {"MiscelColsWidth1D", l.MiscelColsWidth1D.count, l.MiscelColsWidth1D.widths, {200, 200}},
      {"DemandUtilizationColsWidth1D",
       l.DemandUtilizationColsWidth1D.count,
       l.DemandUtilizationColsWidth1D.widths,
       {30, 65, 65, 65, 65}},
      {"InventoryUtilizationColsWidth1D",
       l.InventoryUtilizationColsWidth1D.count,
       l.InventoryUtilizationColsWidth1D.widths,
       {30, 65, 65, 65, 65, 65, 65}},
      {"ReusedWasteColsWidth1D",
       l.ReusedWasteColsWidth1D.count,
       l.ReusedWasteColsWidth1D.widths,
       {30, 65, 65, 65}},
      {"GarbageWasteColsWidth1D",
       l.GarbageWasteColsWidth1D.count,
       l.GarbageWasteColsWidth1D.widths,
       {30, 65, 65, 65}},
      {"MaterialStatisticsColsWidth1D",
       l.MaterialStatisticsColsWidth1D.count,
       l.MaterialStatisticsColsWidth1D.widths,
       {30, 65, 65, 65, 65, 65, 65, 65}},
      {"DemandUtilizationColsWidth2D",
       l.DemandUtilizationColsWidth2D.count,
       l.DemandUtilizationColsWidth2D.widths,
       {}},
  };
  for (const auto& c : kLists) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::vector<int>(c.widths, c.widths + c.count), c.want);
  }
}

TEST_F(InterfaceFile, NumbersUseADecimalPointUnderAnyLocale) {
  t_temp_dir dir;
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  t_started written;
  // Under the comma locale both doubles must be written with a point and six decimals, and the
  // locale must be left as it was after both the save and the load.
  written.file.demand_labels.label_margin = 0.25;
  written.file.interface_settings.print_options.print_magnification = 75.5;
  const std::string path = dir.file("interface.xml");
  ASSERT_TRUE(written.file.save_file(path.c_str(), true, false, false));
  EXPECT_STREQ(localeconv()->decimal_point, ",");
  const std::string bytes = read_file_bytes(path);
  EXPECT_NE(bytes.find("<label_margin>0.250000</label_margin>"), std::string::npos);
  EXPECT_NE(bytes.find("<print_magnification>75.500000</print_magnification>"), std::string::npos);

  t_started read;
  ASSERT_TRUE(read.file.load_file(path.c_str()));
  EXPECT_STREQ(localeconv()->decimal_point, ",");
  EXPECT_EQ(read.file.demand_labels.label_margin, 0.25);
  EXPECT_EQ(read.file.interface_settings.print_options.print_magnification, 75.5);
}

TEST_F(InterfaceFile, FailedSaveKeepsTheOldFile) {
  t_temp_dir dir;
  const std::string path = dir.file("interface.xml");
  t_started started;
  ASSERT_TRUE(started.file.save_file(path.c_str(), true, false, false));
  const std::string old_bytes = read_file_bytes(path);
  started.file.interface_settings.language = "Svenska";
  {
    // Writes stop after 512 bytes, so the save fails part way, and the old file must keep its
    // bytes.
    t_write_limit limit(512);
    EXPECT_FALSE(started.file.save_file(path.c_str(), true, false, false));
  }
  EXPECT_EQ(read_file_bytes(path), old_bytes);
  // A missing folder and a null path both make the save fail.
  EXPECT_FALSE(
      started.file.save_file(dir.file("missing_folder/interface.xml").c_str(), true, false, false));
  EXPECT_FALSE(started.file.save_file(nullptr, true, false, false));
  // No temporary file is left beside the target.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename(), "interface.xml");
    ++entries;
  }
  // Only the target is left in the folder after the failed saves.
  EXPECT_EQ(entries, 1);
}

TEST_F(InterfaceFile, FileExistsForAnyEntry) {
  t_temp_dir dir;
  // An empty file, a folder and a pipe all count as existing; a missing name, a missing folder, an
  // empty path and a null path do not.
  ASSERT_TRUE(write_file_bytes(dir.file("interface.xml"), ""));
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  struct ExistsCase {
    std::string path;
    bool exists;
  };
  const ExistsCase kCases[] = {
      {dir.file("interface.xml"), true},  // an empty file is still an entry
      {dir.path(), true},                 // a folder
      {dir.file("pipe"), true},
      {dir.file("vorn.xml"), false},
      {dir.file("no/such/interface.xml"), false},
      {"", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(file_exists(c.path.c_str()), c.exists);
  }
  EXPECT_FALSE(file_exists(nullptr));
}
