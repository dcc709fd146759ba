// The stock item and the stock list: comparison, rows, kind tests, the list operations
// and sorts, stock.xml (golden file, malformed files, failed saves) and the stock CSVs.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <climits>
#include <clocale>
#include <string>

#include "data/parts_files.h"
#include "data/stock.h"
#include "tests/data/parts_stock_test_values.h"
#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"
#include "tests/support/write_limit.h"
#include "texts/ui_texts.h"

namespace {

// Path of a fixture under TARNWELL_TEST_DIR. An empty name gives the fixtures folder itself, which
// the malformed-files test relies on.
std::string fixture(const char* name) {
  return std::string(TARNWELL_TEST_DIR) + "/fixtures/" + name;
}

// The contents must match stock_golden.xml byte for byte, so any change here changes the expected
// file. Item b adds a fractional length, left and right trims, and use_it 0, so both number forms
// and the flag are covered.
t_stock golden_stock() {
  t_stock stock;
  t_stock_item a;
  a.length = 6000;
  a.quantity = 10;
  a.label = "R1";
  a.material = "Steel";
  a.price = 12.5;
  a.priority = 1;
  a.id = 3;
  stock.append_item(a);
  t_stock_item b;
  b.length = size_of("3000 1/2");
  b.quantity = 2;
  b.trim.left_thick = 5;
  b.trim.right_thick = size_of("1/8");
  b.use_it = 0;
  stock.append_item(b);
  return stock;
}

// A parse failure is reported by the EXPECT but does not stop the test. The row is then loaded
// from whatever the document holds.
t_stock_item read_row(const char* row_xml) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(row_xml)) << row_xml;
  t_stock_item item;
  item.load_xml(document.child("row"));
  return item;
}

// equals ignores quantity and id, so every field is also compared on its own. Sizes are compared
// through text_of, so fractions must agree in their written form.
void expect_every_field_equal(const t_stock_item& a, const t_stock_item& b) {
  EXPECT_TRUE(a.equals(b));
  EXPECT_EQ(text_of(a.length), text_of(b.length));
  EXPECT_EQ(text_of(a.width), text_of(b.width));
  EXPECT_EQ(a.quantity, b.quantity);
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.grain, b.grain);
  EXPECT_STREQ(a.label.c_str(), b.label.c_str());
  EXPECT_STREQ(a.material.c_str(), b.material.c_str());
  EXPECT_DOUBLE_EQ(a.price, b.price);
  EXPECT_EQ(a.priority, b.priority);
  EXPECT_EQ(a.use_it, b.use_it);
  EXPECT_EQ(text_of(a.trim.top_thick), text_of(b.trim.top_thick));
  EXPECT_EQ(text_of(a.trim.left_thick), text_of(b.trim.left_thick));
  EXPECT_EQ(text_of(a.trim.bottom_thick), text_of(b.trim.bottom_thick));
  EXPECT_EQ(text_of(a.trim.right_thick), text_of(b.trim.right_thick));
}

// Name of the current LC_NUMERIC locale, or empty if setlocale gives null. The tests use it to
// check that a guard restores the locale.
std::string current_numeric_locale() {
  const char* name = setlocale(LC_NUMERIC, nullptr);
  return name ? name : "";
}

}  // namespace

// Each case changes one field of a copy of rich_stock_item and states whether equals still holds.
// Quantity, id and row_index are ignored, as are a label differing only in case and a price off by
// about 1e-7. A price 0.01 off, or any change to kind, form, trim, priority, grain, material or
// shape, makes the items differ.
TEST(StockItem, EqualsComparesKindButNotCounts) {
  struct Case {
    const char* change;
    void (*apply)(t_stock_item&);
    bool equal;
  };
  const Case cases[] = {
      {"nothing", [](t_stock_item&) {}, true},
      {"quantity, id and row",
       [](t_stock_item& s) {
         s.quantity = 1;
         s.id = 0;
         s.row_index = 0;
       },
       true},
      {"price within 1e-6", [](t_stock_item& s) { s.price = 12.7500001; }, true},
      {"label case", [](t_stock_item& s) { s.label = "RACK 3"; }, true},
      {"price 0.01 off", [](t_stock_item& s) { s.price = 12.76; }, false},
      {"kind", [](t_stock_item& s) { s.kind = 1; }, false},
      {"length form", [](t_stock_item& s) { s.length_form = k_size_form_fraction; }, false},
      {"trim", [](t_stock_item& s) { s.trim.bottom_thick = 1; }, false},
      {"priority", [](t_stock_item& s) { s.priority = 3; }, false},
      {"grain", [](t_stock_item& s) { s.grain = -1; }, false},
      {"material", [](t_stock_item& s) { s.material = "Steel"; }, false},
      {"shape", [](t_stock_item& s) { s.shape_reference.shape = make_circle_shape(1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const t_stock_item item = rich_stock_item();
    t_stock_item other = rich_stock_item();
    c.apply(other);
    EXPECT_EQ(item.equals(other), c.equal);
  }
}

TEST(StockItem, EveryWriterRoundTripsItsFields) {
  const t_stock_item item = rich_stock_item();
  pugi::xml_document document;
  // The rectangular writer is the one that must carry every field, so its output is compared in
  // full.
  item.save_rectangular_xml(document.append_child("row"));
  t_stock_item back;
  back.load_xml(document.child("row"));
  expect_every_field_equal(back, item);

  struct Writer {
    const char* name;
    bool (t_stock_item::*save)(pugi::xml_node) const;
  };
  // These writers are called through member pointers, so one loop checks both with the same
  // reader.
  const Writer writers[] = {{"true shape", &t_stock_item::save_true_shape_xml},
                            {"linear", &t_stock_item::save_linear_xml}};
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    pugi::xml_document other;
    (item.*w.save)(other.append_child("row"));
    t_stock_item read;
    read.load_xml(other.child("row"));
    // These writers carry neither grain nor trims.
    t_stock_item expected = item;
    expected.grain = -1;
    expected.trim = t_trim();
    expect_every_field_equal(read, expected);
  }
}

// Each case is one row with missing, old or odd keys, and what the reader makes of it. Old
// trim_left is used only without a trim element; a trim element replaces all four trims, so left
// falls back to 0. With height 0 the width becomes the length. use_it is 0 only for 0 or the
// non-numeric "true", and the old key useit is read too. An empty grain gives -1, a negative
// quantity is kept, a non-numeric length gives 0, and id is -1 every time.
TEST(StockItem, RowReaderFollowsTheMissingAndOldKeys) {
  struct Case {
    const char* row;
    const char* length;
    const char* trims;  // top,left,bottom,right
    int quantity;
    int use_it;
    int grain;
  };
  const Case cases[] = {
      {"<row><trim_left>5</trim_left></row>", "0", "0,5,0,0", 1, 1, -1},
      {"<row><trim_left>5</trim_left><trim><right_thick>2</right_thick></trim></row>", "0",
       "0,0,0,2", 1, 1, -1},
      {"<row><height>0</height><width>6000</width></row>", "6000", "0,0,0,0", 1, 1, -1},
      {"<row><use_it>2</use_it></row>", "0", "0,0,0,0", 1, 1, -1},
      {"<row><use_it>0</use_it></row>", "0", "0,0,0,0", 1, 0, -1},
      {"<row><useit>0</useit></row>", "0", "0,0,0,0", 1, 0, -1},
      {"<row><use_it>true</use_it></row>", "0", "0,0,0,0", 1, 0, -1},
      {"<row><grain></grain><quantity>-5</quantity></row>", "0", "0,0,0,0", -5, 1, -1},
      {"<row><grain>1</grain><length>x</length></row>", "0", "0,0,0,0", 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const t_stock_item item = read_row(c.row);
    EXPECT_EQ(text_of(item.length), c.length);
    const std::string trims = text_of(item.trim.top_thick) + "," + text_of(item.trim.left_thick) +
                              "," + text_of(item.trim.bottom_thick) + "," +
                              text_of(item.trim.right_thick);
    EXPECT_EQ(trims, c.trims);
    EXPECT_EQ(item.quantity, c.quantity);
    EXPECT_EQ(item.use_it, c.use_it);
    EXPECT_EQ(item.grain, c.grain);
    EXPECT_EQ(item.id, -1);
  }
}

// Each case shows how the kind tests decide. A length alone is linear, and kind 1 stays linear
// even with a width. Length and width, or a rectangle shape, are rectangular, and a circle shape
// is true shape. A width of 1e-7 without a shape counts as none of the three. Nestable means
// rectangular or true shape.
TEST(StockItem, KindTests) {
  struct Case {
    const char* what;
    void (*apply)(t_stock_item&);
    bool linear, rectangular, true_shape;
  };
  const Case cases[] = {
      {"bar", [](t_stock_item& s) { s.length = 6000; }, true, false, false},
      {"kind 1 sheet",
       [](t_stock_item& s) {
         s.kind = 1;
         s.length = 5;
         s.width = 5;
       },
       true, false, false},
      {"sheet",
       [](t_stock_item& s) {
         s.length = 3000;
         s.width = 2000;
       },
       false, true, false},
      {"rectangle shape",
       [](t_stock_item& s) { s.shape_reference.shape = make_rectangle_shape(5, 3); }, false, true,
       false},
      {"circle shape", [](t_stock_item& s) { s.shape_reference.shape = make_circle_shape(5); },
       false, false, true},
      {"tiny width without shape",
       [](t_stock_item& s) {
         s.length = 5;
         s.width = 1e-7;
       },
       false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t_stock_item item;
    c.apply(item);
    EXPECT_EQ(item.is_linear(), c.linear);
    EXPECT_EQ(item.is_rectangular(), c.rectangular);
    EXPECT_EQ(item.is_true_shape(), c.true_shape);
    EXPECT_EQ(item.is_nestable(), c.rectangular || c.true_shape);
  }
}

TEST(StockItem, RoundingTakesSizesDownAndTrimsUp) {
  t_stock_item item;
  item.length = size_of("6000 3/32");
  item.width = size_of("1/2");
  item.trim = t_trim(size_of("1/32"), size_of("0"), size_of("2 1/3"), size_of("1.7"));
  int steps = 0;
  while (item.round_to_fractions(16) && steps < 20) ++steps;
  EXPECT_EQ(steps, 3);
  // Sizes round down and trims round up to sixteenths. 6000 3/32 is 6000 1.5/16 and goes down to
  // 1/16. A trim of 1/32 goes up to 1/16, and 2 1/3, about 2 5.33/16, goes up to 2 6/16, written
  // as 2 3/8.
  EXPECT_EQ(text_of(item.length), "6000 1/16");
  EXPECT_EQ(text_of(item.trim.top_thick), "0 1/16");
  EXPECT_EQ(text_of(item.trim.bottom_thick), "2 3/8");
}

TEST(Stock, AddMergesOrFillsTheReservedSlotAndGrowsWhenFull) {
  t_stock used;
  used.reserve(1);
  EXPECT_EQ(used.capacity, 1);
  t_stock_item bar = rich_stock_item();
  // add returns the list's count afterwards. The quantity argument, not the item's own, becomes
  // the stored quantity.
  EXPECT_EQ(used.add(bar, 3), 1);
  EXPECT_EQ(used.items[0].quantity, 3);
  t_stock_item same = bar;
  same.quantity = 99;
  same.id = 5;
  // An item that equals the first merges into it despite its other quantity and id. Only the
  // argument is added, so 3+2 gives 5, and the capacity stays 1.
  EXPECT_EQ(used.add(same, 2), 1);
  EXPECT_EQ(used.items[0].quantity, 5);
  EXPECT_EQ(used.capacity, 1);
  // No reserved slot left: the list grows instead of writing past its end.
  for (int i = 0; i < 40; ++i) {
    t_stock_item other = bar;
    other.length = 100 + i;
    other.label = "other";
    // Each distinct length is appended, so the count after the call is 2+i.
    EXPECT_EQ(used.add(other, 1), 2 + i);
  }
  EXPECT_GE(used.capacity, used.count);
  EXPECT_DOUBLE_EQ(used.items[40].length.to_double(), 139);
  EXPECT_EQ(used.items[0].quantity, 5);
  // An item of the list added to the list itself while the array is full.
  for (int i = 0; used.count < used.capacity; ++i) {
    t_stock_item filler;
    filler.length = 1 + i;
    used.add(filler, 1);
  }
  t_stock_item distinct = used.items[3];
  distinct.label = "copy";
  used.items[3] = distinct;
  const int before = used.count;
  // The item equals itself, so it merges: the count stays the same and its quantity goes from 1 to
  // 2.
  used.add(used.items[3], 1);
  EXPECT_EQ(used.count, before);
  EXPECT_EQ(used.items[3].quantity, 2);
}

// reserve refuses 0, negatives and INT_MAX, and leaves both capacity and clean unchanged.
TEST(Stock, ReserveRefusesNonPositiveCounts) {
  t_stock stock = golden_stock();
  stock.clean = 1;
  const int capacity = stock.capacity;
  EXPECT_FALSE(stock.reserve(0));
  EXPECT_FALSE(stock.reserve(-1));
  EXPECT_FALSE(stock.reserve(INT_MAX));
  EXPECT_EQ(stock.capacity, capacity);
  EXPECT_EQ(stock.clean, 1);
  // Room is reserved beyond the current items: 2 items plus 3 give a capacity of 5, with the items
  // kept.
  EXPECT_TRUE(stock.reserve(3));
  EXPECT_EQ(stock.count, 2);
  EXPECT_EQ(stock.capacity, 5);
  EXPECT_STREQ(stock.items[0].label.c_str(), "R1");
}

TEST(Stock, ListOperations) {
  t_stock stock = golden_stock();
  t_stock empty;
  stock.clean = 1;
  stock.append(empty);
  EXPECT_EQ(stock.clean, 0);  // append always clears the flag
  EXPECT_EQ(stock.count, 2);
  // Appending the list to itself copies both items onto its end: [R1, b, R1, b].
  stock.append(stock);
  ASSERT_EQ(stock.count, 4);
  EXPECT_STREQ(stock.items[2].label.c_str(), "R1");
  stock.remove_at(1);
  EXPECT_EQ(stock.count, 3);
  // The list is [R1, R1, b] after removing index 1. An index past the end is ignored.
  stock.remove_at(7);
  EXPECT_EQ(stock.count, 3);
  t_stock copy;
  // assign makes a deep copy, so changing the copy leaves the original's label alone.
  copy.assign(stock);
  copy.items[0].label = "changed";
  EXPECT_STREQ(stock.items[0].label.c_str(), "R1");
  // Each count is 10+10 from the two R1 items. Item b, quantity 2 and use_it 0, adds nothing to
  // either.
  EXPECT_EQ(stock.count_used_pieces(), 20);
  EXPECT_EQ(stock.count_linear_pieces(), 20);
  EXPECT_EQ(stock.count_rectangular_pieces(), 0);
  EXPECT_FALSE(stock.has_true_shape());
  stock.items[0].shape_reference.shape = make_circle_shape(4);
  // Material matching ignores case: "STEEL" finds the "Steel" item once it has a shape.
  EXPECT_TRUE(stock.has_true_shape_material("STEEL"));
  EXPECT_FALSE(stock.has_true_shape_material(""));
  stock.clear();
  EXPECT_EQ(stock.count, 0);
  // clear frees the array as well as emptying it, so the capacity drops to 0.
  EXPECT_EQ(stock.capacity, 0);
}

// Every sort runs on the same four rows, and the expected order is given by label. Prices within
// about 1e-6 tie: a, b and d keep their input order in both directions, so price desc gives c
// first and then a, b, d. Material sorts "Steel" before "steel". Equal quantities leave the order
// as it was. The clean flag survives only when nothing moved.
TEST(Stock, SortsOrderByTheirKeyStably) {
  struct Case {
    const char* sort;
    void (t_stock::*apply)();
    const char* order;
  };
  const Case cases[] = {
      {"length asc", &t_stock::sort_by_length_asc, "cabd"},
      {"price asc", &t_stock::sort_by_price_asc, "abdc"},
      {"price desc", &t_stock::sort_by_price_desc, "cabd"},
      {"priority desc", &t_stock::sort_by_priority_desc, "dabc"},
      {"label desc", &t_stock::sort_by_label_desc, "dcba"},
      {"material asc", &t_stock::sort_by_material_asc, "bcad"},
      {"left trim desc", &t_stock::sort_by_left_trim_desc, "cabd"},
      {"grain asc", &t_stock::sort_by_grain_asc, "dabc"},
      {"quantity asc", &t_stock::sort_by_quantity_asc, "abcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    t_stock stock;
    struct Row {
      const char* label;
      double length;
      double price;
      int priority;
      const char* material;
      double left_trim;
      int grain;
    };
    const Row rows[] = {{"a", 20, 10, 0, "steel", 1, 0},
                        {"b", 30, 10.0000001, 0, "Steel", 1, 0},
                        {"c", 10, 11, 0, "Steel", 2, 0},
                        {"d", 30, 10.0000002, 5, "steel", 0, -1}};
    for (const Row& r : rows) {
      t_stock_item item;
      item.label = r.label;
      item.length = r.length;
      item.price = r.price;
      item.priority = r.priority;
      item.material = r.material;
      item.trim.left_thick = r.left_trim;
      item.grain = static_cast<int8_t>(r.grain);
      stock.append_item(item);
    }
    stock.clean = 1;
    (stock.*c.apply)();
    std::string order;
    for (int i = 0; i < stock.count; ++i) order += stock.items[i].label.c_str();
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(stock.clean, order == "abcd" ? 1 : 0);
  }
}

TEST(StockFile, SaveMatchesTheGoldenFileAndLoadsBack) {
  t_temp_dir dir;
  const std::string path = dir.file("stock.xml");
  t_stock stock = golden_stock();
  ASSERT_TRUE(stock.save_file(path.c_str()));
  // A successful save marks the list clean.
  EXPECT_EQ(stock.clean, 1);
  EXPECT_EQ(read_file_bytes(path), read_file_bytes(fixture("stock_golden.xml")));
  t_stock back;
  back.clean = 0;
  ASSERT_TRUE(back.load_file(path.c_str()));
  EXPECT_EQ(back.clean, 0);  // not touched by loading
  ASSERT_EQ(back.count, 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    expect_every_field_equal(back.items[i], stock.items[i]);
    // The reader numbers each item with its row position.
    EXPECT_EQ(back.items[i].row_index, i);
  }
  // A default item comes back equal, grain -1 and zero trims included.
  t_stock defaults;
  defaults.append_item(t_stock_item());
  ASSERT_TRUE(defaults.save_file(path.c_str()));
  ASSERT_TRUE(back.load_file(path.c_str()));
  ASSERT_EQ(back.count, 1);
  EXPECT_TRUE(back.items[0].equals(t_stock_item()));
  EXPECT_TRUE(back.items[0].trim.is_zero());
}

TEST(StockFile, OtherWritersRoundTrip) {
  t_temp_dir dir;
  t_stock stock = golden_stock();
  // Both other writers produce files that load_file reads back.
  ASSERT_TRUE(stock.save_linear_file(dir.file("l.xml").c_str()));
  ASSERT_TRUE(stock.save_true_shape_file(dir.file("t.xml").c_str()));
  for (const char* name : {"l.xml", "t.xml"}) {
    SCOPED_TRACE(name);
    t_stock back;
    ASSERT_TRUE(back.load_file(dir.file(name).c_str()));
    ASSERT_EQ(back.count, 2);
    EXPECT_EQ(text_of(back.items[1].length), "3000 1/2");
    EXPECT_DOUBLE_EQ(back.items[0].price, 12.5);
    EXPECT_EQ(back.items[1].use_it, 0);
    EXPECT_TRUE(back.items[1].trim.is_zero());  // these writers carry no trims
  }
}

// Each fixture either loads or is refused. A refused load must leave the list exactly as it was,
// two items with R1 first. Both files that load hold two items of their own.
TEST(StockFile, MalformedFilesAreRefusedOrReadAsDocumented) {
  struct Case {
    const char* file;
    bool loads;
  };
  const Case cases[] = {
      {"stock_truncated.xml", false},      {"stock_without_stock.xml", false},
      {"stock_binary_garbage.xml", false}, {"parts_linear_golden.xml", false},
      {"no_such_stock.xml", false},        {"stock_negative_count.xml", true},
      {"stock_old_keys.xml", true},        {"", false},  // the fixtures folder itself, not a file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    t_stock stock = golden_stock();
    EXPECT_EQ(stock.load_file(fixture(c.file).c_str()), c.loads);
    if (!c.loads) {
      ASSERT_EQ(stock.count, 2);
      EXPECT_STREQ(stock.items[0].label.c_str(), "R1");
    } else {
      EXPECT_EQ(stock.count, 2);
    }
  }
  t_stock stock;
  // Out-of-range and negative values are read as written, not clamped or rejected: negative
  // length, quantity and priority, a quantity of INT32_MAX and a grain of 127.
  ASSERT_TRUE(stock.load_file(fixture("stock_negative_count.xml").c_str()));
  EXPECT_EQ(text_of(stock.items[0].length), "-6000");
  EXPECT_EQ(stock.items[0].quantity, -5);
  EXPECT_EQ(stock.items[0].priority, -1);
  EXPECT_EQ(stock.items[0].use_it, 0);
  EXPECT_EQ(stock.items[1].quantity, INT32_MAX);
  EXPECT_DOUBLE_EQ(stock.items[1].price, 0);
  EXPECT_EQ(stock.items[1].grain, 127);
  EXPECT_EQ(stock.items[1].use_it, 1);
  ASSERT_TRUE(stock.load_file(fixture("stock_old_keys.xml").c_str()));
  EXPECT_EQ(text_of(stock.items[0].length), "6000");
  EXPECT_EQ(text_of(stock.items[0].trim.left_thick), "5");
  EXPECT_EQ(stock.items[0].use_it, 0);
  EXPECT_EQ(text_of(stock.items[1].trim.left_thick), "0");  // `trim` wins over old keys
}

// stock.xml edited and saved in the Windows code page keeps its texts, so the next close
// writes them back whole; in a code page the program cannot read it is refused.
TEST(StockFile, AFileInTheWindowsCodePageReadsWhole) {
  // Texts declared in Windows-1252 are decoded, so they compare equal to these UTF-8 literals.
  t_stock stock;
  ASSERT_TRUE(stock.load_file(fixture("stock_declared_windows_1252.xml").c_str()));
  ASSERT_EQ(stock.count, 1);
  EXPECT_STREQ(stock.items[0].material.c_str(), "Stahl Ø40");
  EXPECT_STREQ(stock.items[0].label.c_str(), "Lager Süd");
  EXPECT_DOUBLE_EQ(stock.items[0].price, 12.5);
  t_stock kept = golden_stock();
  // A file declaring an encoding the reader does not know is refused, and the list keeps its two
  // items.
  EXPECT_FALSE(kept.load_file(fixture("parts_declared_unknown_encoding.xml").c_str()));
  EXPECT_EQ(kept.count, 2);
}

TEST(StockFile, FailedSaveLeavesThePreviousFileByteForByte) {
  t_temp_home home;
  const std::string path = home.path() + "/stock.xml";
  t_stock stock = golden_stock();
  ASSERT_TRUE(stock.save_file(path.c_str()));
  const std::string old_bytes = read_file_bytes(path);
  // Adds 200 items so the output no longer fits under the 1024-byte limit below.
  for (int i = 0; i < 200; ++i) stock.append_item(rich_stock_item());
  {
    // While the limit is in force, both the XML save and the CSV export to the same path fail. The
    // file on disk must still hold its earlier bytes.
    t_write_limit limit(1024);
    EXPECT_FALSE(stock.save_file(path.c_str()));
    EXPECT_FALSE(stock.export_csv(path.c_str(), ';'));
  }
  // append_item cleared the flag, and neither failed save set it again.
  EXPECT_EQ(stock.clean, 0);
  EXPECT_EQ(read_file_bytes(path), old_bytes);
  ASSERT_TRUE(stock.save_file(path.c_str()));  // and a later save still works
  EXPECT_NE(read_file_bytes(path), old_bytes);
}

TEST(StockFile, XmlKeepsTheDecimalPointUnderADecimalCommaLocale) {
  t_temp_dir dir;
  const std::string path = dir.file("stock.xml");
  const std::string before = current_numeric_locale();
  {
    t_numeric_locale_guard guard(kDecimalCommaLocale);
    ASSERT_TRUE(guard.ok());
    t_stock stock = golden_stock();
    ASSERT_TRUE(stock.save_file(path.c_str()));
    EXPECT_EQ(read_file_bytes(path), read_file_bytes(fixture("stock_golden.xml")));
    t_stock back;
    ASSERT_TRUE(back.load_file(path.c_str()));
    EXPECT_DOUBLE_EQ(back.items[0].price, 12.5);
  }
  EXPECT_EQ(current_numeric_locale(), before);
}

TEST(StockCsv, LayoutsFollowTheLocaleInForce) {
  fill_ui_texts_english();
  struct Case {
    const char* locale;
    const char* price_line;
  };
  // The price CSV follows the locale in force: 12.500000 under C, 12,500000 under the comma
  // locale.
  const Case cases[] = {{"C", "6000;0;10;Steel;R1;12.500000;1;\n"},
                        {kDecimalCommaLocale, "6000;0;10;Steel;R1;12,500000;1;\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const std::string before = current_numeric_locale();
    {
      t_numeric_locale_guard guard(c.locale);
      ASSERT_TRUE(guard.ok());
      t_temp_dir dir;
      t_stock stock = golden_stock();
      // A non-integral width checks that the size CSV reads back in the same locale it was written
      // in.
      stock.items[1].width = 2.5;
      ASSERT_TRUE(stock.export_price_csv(dir.file("p.csv").c_str(), ';'));
      EXPECT_EQ(read_file_bytes(dir.file("p.csv")).substr(0, strlen(c.price_line)), c.price_line);
      ASSERT_TRUE(stock.export_size_csv(dir.file("s.csv").c_str(), ';'));
      t_stock back;
      ASSERT_TRUE(back.import_size_csv(dir.file("s.csv").c_str(), ';'));
      ASSERT_EQ(back.count, 2);
      EXPECT_EQ(text_of(back.items[1].length), "3000 1/2");
      EXPECT_DOUBLE_EQ(back.items[1].width.to_double(), 2.5);
      EXPECT_EQ(back.items[1].quantity, 2);
    }
    EXPECT_EQ(current_numeric_locale(), before);
  }
}

TEST(StockCsv, HeaderAndQuantityFirstLayouts) {
  fill_ui_texts_english();
  t_temp_dir dir;
  t_stock stock = golden_stock();
  ASSERT_TRUE(stock.export_csv(dir.file("a.csv").c_str(), ';'));
  // The export starts with the UTF-8 byte order mark and a header row. Grain is written under
  // Texture, and the trims go top, left, bottom, right, so b's row reads 0;5;0;0 1/8. Prices
  // always carry six decimals.
  EXPECT_EQ(read_file_bytes(dir.file("a.csv")),
            "\xEF\xBB\xBFLength;Width;Quantity;Material;Texture;Label;Price;Trim;Trim;Trim;Trim;"
            "Priority\n"
            "6000;0;10;Steel;-1;R1;12.500000;0;0;0;0;1\n"
            "3000 1/2;0;2;;-1;;0.000000;0;5;0;0 1/8;0\n");
  ASSERT_TRUE(stock.export_price_csv_by_quantity(dir.file("q.csv").c_str(), '\t'));
  EXPECT_EQ(read_file_bytes(dir.file("q.csv")),
            "6000\t10\t0\tSteel\t12.500000\tR1\t1\t\n3000 1/2\t2\t0\t\t0.000000\t\t0\t\n");
  // The second record has only two fields, so the import of this file fails.
  ASSERT_TRUE(write_file_bytes(dir.file("bad.csv"), "1;2;3;\n10;20\n"));
  EXPECT_FALSE(stock.import_size_csv(dir.file("bad.csv").c_str(), ';'));
  EXPECT_EQ(stock.count, 1);
  // A missing file also makes the import fail.
  EXPECT_FALSE(stock.import_size_csv(dir.file("none.csv").c_str(), ';'));
  EXPECT_EQ(stock.count, 1);
}

// The stock CSV layouts have no reader of their own; the shared record reader must find
// every text where it was written, whatever it holds.
TEST(StockCsv, TextsWithSeparatorsQuotesAndLineBreaksReadBackInPlace) {
  fill_ui_texts_english();
  // Texts with the separator, quotes, line breaks and CR LF, plus an empty one, test the quoting
  // in each layout.
  const char* const texts[] = {"a;b", "say \"hi\"", "two\nlines", "\"", "cr\r\nlf", "", "plain"};
  struct Layout {
    const char* name;
    bool (t_stock::*write)(const char*, char) const;
    // Header rows to skip, and the field indexes of material and label in the layout.
    int header_records;
    int material_field;
    int label_field;
  };
  const Layout layouts[] = {
      {"stock CSV", &t_stock::export_csv, 1, 3, 5},
      {"price CSV", &t_stock::export_price_csv, 0, 3, 4},
      {"price CSV by quantity", &t_stock::export_price_csv_by_quantity, 0, 3, 5}};
  for (const Layout& layout : layouts) {
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(layout.name) + " [" + text + "]");
      t_temp_dir dir;
      const std::string path = dir.file("stock.csv");
      t_stock stock = golden_stock();
      stock.items[0].material = text;
      // The x prefix keeps item 0's label distinct from its material, even for the empty text.
      stock.items[0].label = (std::string("x") + text).c_str();
      stock.items[1].label = text;
      ASSERT_TRUE((stock.*layout.write)(path.c_str(), ';'));
      t_csv_line_reader reader(path.c_str(), ';');
      // One record per item plus the header shows that embedded line breaks did not split a
      // record.
      ASSERT_EQ(reader.count_records(), stock.count + layout.header_records);
      std::vector<std::string> fields;
      for (int i = 0; i < layout.header_records; ++i) ASSERT_TRUE(reader.next_record(fields));
      ASSERT_TRUE(reader.next_record(fields));
      ASSERT_GT(fields.size(), static_cast<size_t>(layout.label_field));
      EXPECT_EQ(fields[layout.material_field], text);
      EXPECT_EQ(fields[layout.label_field], std::string("x") + text);
      ASSERT_TRUE(reader.next_record(fields));
      ASSERT_GT(fields.size(), static_cast<size_t>(layout.label_field));
      EXPECT_EQ(fields[layout.label_field], text);
    }
  }
}
