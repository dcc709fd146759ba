// The edge band stock and the named quantity list that the project keeps beside its
// parts and stock.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "data/catalogue_items.h"
#include "runs/edge_band_stock.h"
#include "runs/named_quantity_list.h"
#include "tests/runs/project_test_values.h"
#include "tests/support/temp_home.h"

namespace {
// Builds an entry with only the name and a whole-number quantity set; every other field keeps its
// default.
t_edge_band_stock_item band(const char* name, int quantity) {
  t_edge_band_stock_item item;
  item.name = name;
  item.quantity = t_fraction(quantity);
  return item;
}

// Subtracting from a name that is not present appends an entry with the negated amount, leaves it
// unsaved and sets the list's changed flag.
TEST(EdgeBandStock, SubtractingAnUnknownBandRecordsTheShortfall) {
  t_edge_band_stock stock;
  stock.subtract(t_string("oak"), t_fraction(2));
  ASSERT_EQ(stock.count, 1);
  EXPECT_EQ(text_of(stock.items[0].quantity), "-2");
  EXPECT_EQ(stock.items[0].saved, 0);
  EXPECT_EQ(stock.changed, 1);
}

// add merges into an entry found case-insensitively, summing 10 + 5 = 15 and clearing saved, yet
// leaves changed at 0. subtract matches the same way (15 − 4 = 11), and find returns -1 for an
// absent name.
TEST(EdgeBandStock, AddingIgnoresCaseAndLeavesTheChangedFlag) {
  t_edge_band_stock stock;
  stock.append(band("Oak", 10));
  stock.changed = 0;
  stock.items[0].saved = 1;
  stock.add(band("OAK", 5));
  ASSERT_EQ(stock.count, 1);
  EXPECT_EQ(text_of(stock.items[0].quantity), "15");
  EXPECT_EQ(stock.items[0].saved, 0);
  EXPECT_EQ(stock.changed, 0);
  stock.subtract(t_string("oak"), t_fraction(4));
  EXPECT_EQ(text_of(stock.items[0].quantity), "11");
  EXPECT_EQ(stock.find(t_string("OAK")), 0);
  EXPECT_EQ(stock.find(t_string("beech")), -1);
}

// Capacity grows in steps of ten, so 11 appends give 20. A copy keeps that capacity, assigning a
// list to itself keeps its entries, and clear drops both count and capacity to 0.
TEST(EdgeBandStock, GrowsTenEntriesAtATime) {
  t_edge_band_stock stock;
  for (int i = 0; i < 11; ++i) stock.append(band(("band" + std::to_string(i)).c_str(), i));
  EXPECT_EQ(stock.count, 11);
  EXPECT_EQ(stock.capacity, 20);
  t_edge_band_stock copy(stock);
  EXPECT_EQ(copy.capacity, 20);
  EXPECT_STREQ(copy.items[10].name.c_str(), "band10");
  copy.assign(copy);
  EXPECT_EQ(copy.count, 11);
  copy.clear();
  EXPECT_EQ(copy.count, 0);
  EXPECT_EQ(copy.capacity, 0);
}

// save_unsaved writes nothing while changed is 0. Once changed is set, it writes unsaved entries,
// marks them saved and clears the flag; the oak band is read back from a folder named after it.
TEST(EdgeBandStock, SavesOnlyUnsavedEntriesAndOnlyWhenChanged) {
  t_temp_dir folder;
  // The trailing slash is needed because the band's folder is later read back as prefix + "oak/",
  // so the prefix is joined directly to the name.
  const std::string prefix = folder.path() + "/";
  t_edge_band_stock stock;
  stock.append(band("oak", 12));
  stock.changed = 0;
  stock.save_unsaved(prefix.c_str());
  EXPECT_EQ(stock.items[0].saved, 0);  // nothing written while the flag is clear

  stock.changed = 1;
  stock.append(band("../escape", 3));
  stock.save_unsaved(prefix.c_str());
  EXPECT_EQ(stock.changed, 0);
  EXPECT_EQ(stock.items[0].saved, 1);
  t_edge_band written;
  ASSERT_TRUE(written.load_file((prefix + "oak/").c_str(), "oak"));
  EXPECT_EQ(text_of(written.quantity), "12");
}

// The quantity is parsed from text, which can be a whole number, a decimal or a mixed fraction
// such as "2 1/2".
t_named_quantity named(const char* name, const char* quantity) {
  t_named_quantity entry;
  entry.name = name;
  entry.quantity = size_of(quantity);
  return entry;
}

// A new list counts as unchanged until its first add, which also brings the capacity to 10. Adding
// a case variant of the name merges the entries (4 + 2 = 6), and asking for an item past the count
// returns nullptr.
TEST(NamedQuantityList, AddsByNameIgnoringCase) {
  t_named_quantity_list list;
  EXPECT_TRUE(list.is_unchanged());
  list.add(named("screw", "4"));
  EXPECT_FALSE(list.is_unchanged());
  list.add(named("SCREW", "2"));
  ASSERT_EQ(list.get_count(), 1);
  EXPECT_EQ(list.get_capacity(), 10);
  EXPECT_EQ(text_of(list.item(0)->quantity), "6");
  EXPECT_EQ(list.find(named("Screw", "0")), 0);
  EXPECT_EQ(list.item(1), nullptr);
}

// resize_by with a negative step drops entries from the end, keeping a, b and c. Growing by 8 to
// 11 entries adds empty-named entries and raises the capacity to 21. resize(2) shrinks the count
// but keeps that capacity.
TEST(NamedQuantityList, ResizeByKeepsTheFirstEntries) {
  t_named_quantity_list list;
  for (const char* name : {"a", "b", "c", "d", "e"}) list.add(named(name, "1"));
  list.resize_by(-2);
  ASSERT_EQ(list.get_count(), 3);
  EXPECT_STREQ(list.item(2)->name.c_str(), "c");
  list.resize_by(8);
  EXPECT_EQ(list.get_count(), 11);
  EXPECT_EQ(list.get_capacity(), 21);
  EXPECT_STREQ(list.item(10)->name.c_str(), "");
  list.resize(2);
  EXPECT_EQ(list.get_count(), 2);
  EXPECT_EQ(list.get_capacity(), 21);
}

// round_quantities_up(4) lifts each quantity to the next quarter: 1 1/3 becomes 1 1/2 and 2 1/8
// becomes 2 1/4, and the call returns true. With 1.3 and 2 3/4 it returns false.
TEST(NamedQuantityList, RoundsQuantitiesUpOntoTheGrid) {
  t_named_quantity_list list;
  list.add(named("a", "1 1/3"));
  list.add(named("b", "2 1/8"));
  EXPECT_TRUE(list.round_quantities_up(4));
  EXPECT_DOUBLE_EQ(list.item(0)->quantity.to_double(), 1.5);
  EXPECT_DOUBLE_EQ(list.item(1)->quantity.to_double(), 2.25);

  t_named_quantity_list plain;
  plain.add(named("a", "1.3"));
  plain.add(named("b", "2 3/4"));
  EXPECT_FALSE(plain.round_quantities_up(4));
}

// Saved rows load back with valid set, and load_rows replaces the existing entries. An element
// with no rows loads as one entry with an empty name and zero quantity, not as an empty list.
TEST(NamedQuantityList, RowsRoundTripAndAnEmptyElementGivesOneEmptyEntry) {
  t_named_quantity_list list;
  list.add(named("screw", "4"));
  list.add(named("nut", "2 1/2"));
  pugi::xml_document document;
  pugi::xml_node element = document.append_child("extra");
  list.save_rows(element);
  t_named_quantity_list loaded;
  loaded.load_rows(element);
  ASSERT_EQ(loaded.get_count(), 2);
  EXPECT_STREQ(loaded.item(1)->name.c_str(), "nut");
  EXPECT_EQ(text_of(loaded.item(1)->quantity), "2 1/2");
  EXPECT_EQ(loaded.item(1)->valid, 1);

  loaded.load_rows(document.append_child("empty"));
  ASSERT_EQ(loaded.get_count(), 1);
  EXPECT_STREQ(loaded.item(0)->name.c_str(), "");
  EXPECT_EQ(loaded.item(0)->quantity.to_double(), 0);
}

// Copies own their entries, so changing the copy leaves the original alone and marks only the copy
// changed. append_all on itself adds one copy of each entry, and assign on itself keeps the count
// at 2. Copying an empty list leaves the capacity at 0.
TEST(NamedQuantityList, CopiesAreDeepAndAppendingItselfWorks) {
  t_named_quantity_list list;
  list.add(named("a", "1"));
  t_named_quantity_list copy(list);
  copy.item(0)->quantity = t_fraction(9);
  EXPECT_EQ(text_of(list.item(0)->quantity), "1");
  EXPECT_FALSE(copy.is_unchanged());
  list.append_all(list);
  ASSERT_EQ(list.get_count(), 2);
  EXPECT_STREQ(list.item(1)->name.c_str(), "a");
  list.assign(list);
  EXPECT_EQ(list.get_count(), 2);
  t_named_quantity_list empty;
  t_named_quantity_list empty_copy(empty);
  EXPECT_EQ(empty_copy.get_capacity(), 0);
}
}  // namespace
