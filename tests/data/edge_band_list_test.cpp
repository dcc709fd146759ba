// The edge-band list (catalogue and consumption) and the extra-component stock.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "data/edge_band_list.h"
#include "data/edge_bands.h"
#include "data/extra_component_stock.h"
#include "tests/data/results_test_values.h"
#include "tests/support/temp_home.h"
#include "texts/ui_texts.h"

namespace {
const std::string kFixtures = std::string(TARNWELL_TEST_DIR) + "/fixtures/";

bool exists(const std::string& path) {
  // stat succeeds for any existing file or folder, so this is true for both.
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// Only the name and quantity vary. Unit and price are fixed for every row built here.
t_extra_component_stock_item stock_item(const char* name, const char* quantity) {
  t_extra_component_stock_item item;
  item.name = name;
  item.unit = "pcs";
  item.price = 0.25;
  item.quantity = size_of(quantity);
  return item;
}
}  // namespace

TEST(EdgeBandList, PartConsumption) {
  struct Case {
    const char* name;
    const char* top;
    const char* left;
    const char* bottom;
    const char* right;
    int bands;
    const char* first_quantity;
  };
  const Case cases[] = {
      {"same new band on top and bottom", "ABS", "", "ABS", "", 1, "4000"},
      {"four empty names", "", "", "", "", 0, ""},
      {"left and right take the width", "", "PVC", "", "pvc", 1, "2000"},
      {"one side only", "", "", "", "ABS", 1, "1000"},
      {"two bands", "ABS", "PVC", "", "", 2, "2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_edge_bands bands;
    // Length 1000, width 500, quantity 2. Top and bottom take the length, left and right take the
    // width. Two ABS sides give 2 × 1000 × 2 = 4000, and PVC with pvc give 2 × 500 × 2 = 2000 as
    // one band, matched without case.
    bands.add_part_consumption(c.top, c.left, c.bottom, c.right, size_of("1000"), size_of("500"),
                               2);
    ASSERT_EQ(bands.count, c.bands);
    // Empty names add no band, so four of them leave the list empty.
    if (c.bands == 0) continue;
    EXPECT_EQ(text_of(bands.items[0].quantity), c.first_quantity);
    // A band first made from consumption has no price.
    EXPECT_DOUBLE_EQ(bands.items[0].price, 0);
  }

  t_edge_bands bands;
  bands.add_part_consumption("ABS", "", "", "", size_of("100 1/2"), size_of("0"), 3);
  // 100 1/2 × 3 = 301 1/2.
  EXPECT_EQ(text_of(bands.items[0].quantity), "301 1/2");  // exact on the first append
  bands.add_part_consumption("ABS", "", "", "", size_of("100 1/2"), size_of("0"), 1);
  // Adding 100 1/2 × 1 gives 402.
  EXPECT_EQ(text_of(bands.items[0].quantity), "402");
  EXPECT_EQ(bands.items[0].quantity.numerator, 0);  // later additions are decimals
}

TEST(EdgeBandList, FillThicknessesAfterTheDefaults) {
  t_edge_bands bands;
  bands.set_defaults();
  // set_defaults counts as a change to the list.
  EXPECT_EQ(bands.modified, 1);
  t_edge_band_sides sides("abs", "MDF", "", "PVC");
  sides.bottom_thick = size_of("9");
  // Each side takes the matching band's thickness, matched without case. A name that is not in the
  // list, like MDF, or an empty name gives 0, overwriting the 9 set before.
  bands.fill_thicknesses(sides);
  EXPECT_EQ(text_of(sides.top_thick), "2");
  EXPECT_EQ(text_of(sides.left_thick), "0");
  EXPECT_EQ(text_of(sides.bottom_thick), "0");
  EXPECT_EQ(text_of(sides.right_thick), "1");
}

TEST(EdgeBandList, CsvExportMatchesTheGoldenFile) {
  fill_ui_texts_english();
  t_temp_dir dir;
  t_edge_bands bands;
  bands.set_defaults();
  // The English UI texts are loaded before the export. The result is compared byte for byte with
  // the golden CSV, using ';' as the separator.
  ASSERT_TRUE(bands.export_csv(dir.file("bands.csv").c_str(), ';'));
  EXPECT_EQ(read_file_bytes(dir.file("bands.csv")),
            read_file_bytes(kFixtures + "catalogue_edge_bands_golden.csv"));
}

TEST(EdgeBandList, AddMergeAndRounding) {
  t_temp_dir dir;
  t_edge_bands bands;
  bands.set_defaults();
  bands.modified = 0;
  t_edge_bands none;
  bands.merge(none, dir.path().c_str());
  // Merging an empty list does not mark the list modified.
  EXPECT_EQ(bands.modified, 0);

  t_edge_band more("abs");
  more.quantity = size_of("0 1/2");
  // add matches "abs" to the default ABS without case and sums the quantities: 1000 + 1/2.
  bands.add(more);
  EXPECT_EQ(text_of(bands.items[0].quantity), "1000 1/2");

  t_edge_bands other;
  other.append("PVC", size_of("50"));
  other.append("Oak", size_of("10"));
  other.append("Oak", size_of("20"));
  // PVC, already present, is summed: 100 + 50 = 150. Oak appears twice in the merged list and
  // stays as two separate rows, so the count goes from 2 to 4.
  bands.merge(other, (dir.path() + "/").c_str());
  ASSERT_EQ(bands.count, 4);
  EXPECT_EQ(text_of(bands.items[1].quantity), "150");
  EXPECT_STREQ(bands.items[2].name.c_str(), "Oak");
  EXPECT_STREQ(bands.items[3].name.c_str(), "Oak");
  EXPECT_EQ(bands.modified, 1);

  t_edge_bands empty;
  EXPECT_FALSE(empty.round_thicknesses_up(16));
  bands.items[2].thickness = size_of("1 3/32");
  EXPECT_TRUE(bands.round_thicknesses_up(16));
  // 3/32 is 1.5/16, which rounds up to 2/16, giving 1 1/8.
  EXPECT_EQ(text_of(bands.items[2].thickness), "1 1/8");
}

TEST(EdgeBandList, FilesAndFolders) {
  t_temp_dir dir;
  t_edge_bands bands;
  bands.set_defaults();
  bands.items[1].label = "grey";
  ASSERT_TRUE(bands.save_file(dir.file("bands.xml").c_str()));
  // A successful save clears the modified flag.
  EXPECT_EQ(bands.modified, 0);
  t_edge_bands read;
  ASSERT_TRUE(read.load_file(dir.file("bands.xml").c_str()));
  ASSERT_EQ(read.count, 2);
  EXPECT_STREQ(read.items[1].label.c_str(), "grey");
  EXPECT_DOUBLE_EQ(read.items[1].price, 0.5);
  EXPECT_FALSE(read.load_file((kFixtures + "catalogue_materials_without_linear.xml").c_str()));
  // A file without the expected section is refused, and the two items read earlier are kept.
  EXPECT_EQ(read.count, 2);

  t_edge_bands copy(read);
  // A copy starts out marked modified.
  EXPECT_EQ(copy.modified, 1);
  EXPECT_EQ(copy.count, 2);

  const std::string folder = dir.path() + "/";
  bands.append("../up", size_of("1"));
  // The unsafe name makes save_folder return false, but the other bands' folders are still
  // written.
  EXPECT_FALSE(bands.save_folder(folder.c_str()));
  EXPECT_TRUE(exists(folder + "ABS/edge_band.xml"));
  EXPECT_TRUE(exists(folder + "PVC/edge_band.xml"));
  EXPECT_FALSE(exists(folder + "../up"));
}

TEST(ExtraComponentStock, SubtractAddAndAppend) {
  t_extra_component_stock stock;
  stock.subtract("screw", size_of("5"));
  ASSERT_EQ(stock.get_count(), 1);
  // Subtracting an unknown name creates a row with a negative quantity. The row is not yet saved,
  // and the list is marked modified.
  EXPECT_EQ(stock.get_capacity(), 10);
  EXPECT_EQ(stock.modified, 1);
  EXPECT_DOUBLE_EQ(stock.items[0]->quantity.to_double(), -5);
  EXPECT_EQ(stock.items[0]->saved, 0);
  stock.modified = 0;
  stock.subtract("SCREW", size_of("2"));
  EXPECT_DOUBLE_EQ(stock.items[0]->quantity.to_double(), -7);
  // Subtracting from an existing row, matched without case, changes its quantity but leaves
  // modified at 0.
  EXPECT_EQ(stock.modified, 0);

  stock.add(stock_item("nut", "10"));
  EXPECT_EQ(stock.modified, 1);
  // add makes a new row already marked saved. Adding to an existing row sums the quantities
  // without marking the list.
  EXPECT_EQ(stock.items[1]->saved, 1);
  stock.modified = 0;
  stock.add(stock_item("NUT", "2 1/2"));
  EXPECT_EQ(text_of(stock.items[1]->quantity), "12 1/2");
  EXPECT_EQ(stock.modified, 0);

  // append adds a row even when the name is already present. find then returns the first match
  // without regard to case, or -1.
  stock.append(stock_item("nut", "1"));
  EXPECT_EQ(stock.get_count(), 3);
  EXPECT_EQ(stock.items[2]->saved, 0);
  EXPECT_EQ(stock.find("Nut"), 1);
  EXPECT_EQ(stock.find("bolt"), -1);
}

TEST(ExtraComponentStock, ResizeGrowAndCopies) {
  t_extra_component_stock stock;
  for (const char* name : {"a", "b", "c"}) stock.add(stock_item(name, "1"));
  stock.grow(-2);
  ASSERT_EQ(stock.get_count(), 1);
  EXPECT_STREQ(stock.items[0]->name.c_str(), "a");
  // Shrinking releases the dropped rows and nulls their slots.
  EXPECT_EQ(stock.items[1], nullptr);

  stock.grow(12);
  EXPECT_EQ(stock.get_count(), 13);
  EXPECT_EQ(stock.get_capacity(), 23);
  // Growing fills the new slots with empty rows.
  EXPECT_STREQ(stock.items[12]->name.c_str(), "");

  stock.resize(0);
  EXPECT_EQ(stock.get_count(), 0);
  EXPECT_EQ(stock.get_capacity(), 23);  // the array is kept
  stock.resize(30);
  EXPECT_EQ(stock.get_count(), 30);
  // resize to more than the capacity makes the capacity exactly the requested count. A negative
  // grow stops at zero.
  EXPECT_EQ(stock.get_capacity(), 30);
  stock.grow(-100);
  EXPECT_EQ(stock.get_count(), 0);

  stock.add(stock_item("x", "4"));
  stock.modified = 0;
  // The copy is deep: renaming the copy's row leaves the original as it was. The copy is marked
  // modified, while assign leaves the flag at 0.
  t_extra_component_stock copy(stock);
  EXPECT_EQ(copy.modified, 1);
  EXPECT_EQ(copy.get_capacity(), stock.get_capacity());
  copy.items[0]->name = "changed";
  EXPECT_STREQ(stock.items[0]->name.c_str(), "x");
  t_extra_component_stock assigned;
  assigned.assign(stock);
  EXPECT_EQ(assigned.modified, 0);
  // Assigning the list to itself keeps its one row.
  assigned.assign(assigned);
  EXPECT_EQ(assigned.get_count(), 1);
  stock.clear();
  // clear releases the array as well as the rows.
  EXPECT_EQ(stock.get_capacity(), 0);
}

TEST(ExtraComponentStock, SaveUnsavedWritesChangedQuantities) {
  t_temp_dir dir;
  const std::string folder = dir.path() + "/";
  mkdir((folder + "nut m4").c_str(), 0755);
  t_extra_component nut;
  nut.set_default_nut();
  nut.label = "keep me";
  ASSERT_TRUE(nut.save_file((folder + "nut m4/").c_str()));
  mkdir((folder + "washer").c_str(), 0755);

  t_extra_component_stock stock;
  stock.add(stock_item("nut m4", "20"));
  // nut m4 becomes 20 - 3 = 17. The washer's folder exists with no file in it, so its row is
  // written new, at -4.
  stock.subtract("nut m4", size_of("3"));
  stock.subtract("washer", size_of("4"));
  stock.subtract("bolt", size_of("1"));     // no folder: marked saved without a file
  stock.subtract("../evil", size_of("1"));  // never made into a path

  // Nothing happens while the list is not marked modified.
  stock.modified = 0;
  stock.save_unsaved(folder.c_str());
  EXPECT_EQ(stock.items[0]->saved, 0);

  stock.modified = 1;
  stock.save_unsaved(folder.c_str());
  // A save clears modified and marks every row saved, including those that were skipped.
  EXPECT_EQ(stock.modified, 0);
  for (int i = 0; i < stock.get_count(); ++i) EXPECT_EQ(stock.items[i]->saved, 1);

  t_extra_component read;
  ASSERT_TRUE(read.load_file((folder + "nut m4/").c_str(), "nut m4"));
  EXPECT_EQ(text_of(read.quantity), "17");
  // The label survives, so the existing file is updated rather than rebuilt from the row alone.
  EXPECT_STREQ(read.label.c_str(), "keep me");
  ASSERT_TRUE(read.load_file((folder + "washer/").c_str(), "washer"));
  EXPECT_DOUBLE_EQ(read.quantity.to_double(), -4);
  EXPECT_FALSE(exists(folder + "bolt"));
  EXPECT_FALSE(exists(dir.path() + "/../evil"));
}
