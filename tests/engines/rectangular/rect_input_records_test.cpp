// The rectangular engine's input records: defaults, comparison, deep copies of the
// arrays, their debug XML rows and the grouping of equal neighbours.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <string>

#include "engines/rectangular/rect_input_groups.h"
#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_stock.h"
#include "engines/rectangular/rect_trim.h"
#include "tests/support/temp_home.h"
#include "tests/support/printed_text.h"

// A refused allocation must come back as null here, as it does without the sanitizer.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

// Sets only the size, position index and user id, so every other field keeps its constructor
// default; the equality cases below depend on that for the fields they leave alone.
t_rect_part make_part(int32_t length, int32_t width, int32_t index = 0, int64_t user_id = 0) {
  t_rect_part part;
  part.length = length;
  part.width = width;
  part.index = index;
  part.user_id = user_id;
  return part;
}

// Like make_part, it sets size, index and price only, and leaves trim, grain, priority and user id
// at their defaults.
t_rect_stock make_stock(int32_t length, int32_t width, int32_t index = 0, double price = 0) {
  t_rect_stock stock;
  stock.length = length;
  stock.width = width;
  stock.index = index;
  stock.price = price;
  return stock;
}

// One row of an equality table: a label for the failure trace, the record compared with the base,
// and the result expected from ==.
template <class T>
struct t_equality_case {
  const char* name;
  T other;
  bool equal;
};

// Each case's record compares equal to base, or not, both ways of asking.
template <class T, size_t N>
void expect_equality(const T& base, const t_equality_case<T> (&cases)[N]) {
  for (const auto& c : cases) {
    // Names the failing case, since the loop alone gives no way to tell which row broke.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base == c.other, c.equal);
    EXPECT_EQ(base != c.other, !c.equal);
  }
}

// The 255 in allow_rotation and grain is the default that the debug writer prints as -1 (see
// WritesDebugRows).
TEST(RectInputRecords, ConstructedRecordsHoldTheirDefaults) {
  t_rect_part part;
  EXPECT_EQ(part.length, 0);
  EXPECT_EQ(part.allow_rotation, 255);
  EXPECT_EQ(part.pre_rotated, 0);
  EXPECT_EQ(part.grain, 255);
  EXPECT_EQ(part.user_id, 0);
  t_rect_stock stock;
  EXPECT_EQ(stock.grain, 255);
  EXPECT_TRUE(stock.trim.is_zero());
  EXPECT_EQ(stock.price, 0);
  // The constructor takes top, left, bottom and right in that order, which the trim row in
  // WritesDebugRows also shows, so the second argument lands in left_thick.
  t_rect_trim trim(1, 2, 3, 4);
  EXPECT_EQ(trim.left_thick, 2);
  EXPECT_FALSE(trim.is_zero());
  trim.set_all(0);
  EXPECT_TRUE(trim.is_zero());
}

TEST(RectInputRecords, PartEqualityLooksAtSizeRotationAndGrainOnly) {
  const t_rect_part base = make_part(100, 50, 0, 1);
  // Index, user id, pre_rotated and fitting_stock_count all differ from base, yet the records must
  // still compare equal.
  t_rect_part bookkeeping = make_part(100, 50, 7, 99);
  bookkeeping.pre_rotated = 1;
  bookkeeping.fitting_stock_count = 4;
  // Length and width are compared as stored: 50 by 100 is unequal to 100 by 50 even though the
  // default allows rotation.
  t_rect_part turned = make_part(50, 100);
  t_rect_part fixed = base;
  fixed.allow_rotation = 0;
  t_rect_part grained = base;
  grained.grain = 1;
  const t_equality_case<t_rect_part> cases[] = {{"bookkeeping differs", bookkeeping, true},
                                                {"turned", turned, false},
                                                {"rotation", fixed, false},
                                                {"grain", grained, false}};
  expect_equality(base, cases);
}

TEST(RectInputRecords, StockEqualityIgnoresIndexAndUserId) {
  const t_rect_stock base = make_stock(2000, 1000, 0, 10.0);
  t_rect_stock other_id = make_stock(2000, 1000, 5, 10.0);
  other_id.user_id = 77;
  // Worked: 10.0000005 differs from 10.0 by 5e-7, inside the 1e-6 tolerance, so it compares equal;
  // 10.01 differs by 0.01 and does not.
  t_rect_stock near_price = make_stock(2000, 1000, 0, 10.0000005);
  t_rect_stock price = make_stock(2000, 1000, 0, 10.01);
  t_rect_stock trimmed = base;
  trimmed.trim.bottom_thick = 1;
  t_rect_stock later = base;
  later.priority = 1;
  t_rect_stock grained = base;
  grained.grain = 0;
  const t_equality_case<t_rect_stock> cases[] = {
      {"index and id", other_id, true}, {"price within 1e-6", near_price, true},
      {"price", price, false},          {"trim", trimmed, false},
      {"priority", later, false},       {"grain", grained, false}};
  expect_equality(base, cases);
}

TEST(RectInputRecords, ListsCopyDeeplyAndFreeTheirArrays) {
  t_rect_part_list parts;
  ASSERT_TRUE(parts.resize(3));
  parts.items[1] = make_part(10, 20, 1, 5);
  t_rect_part_list copy(parts);
  ASSERT_EQ(copy.count, 3);
  // The copy must own a separate array, so the write through copy.items below leaves parts
  // unchanged.
  ASSERT_NE(copy.items, parts.items);
  copy.items[1].length = 99;
  EXPECT_EQ(parts.items[1].length, 10);

  t_rect_part_list assigned;
  // The target starts with seven items, so the assignment must replace the larger array and bring
  // the count down to 3.
  ASSERT_TRUE(assigned.resize(7));
  assigned = parts;
  EXPECT_EQ(assigned.count, 3);
  EXPECT_EQ(assigned.items[1].user_id, 5);
  // Self-assignment must leave both the count and the items intact.
  assigned = assigned;
  EXPECT_EQ(assigned.count, 3);

  // A released array keeps its count; a copy of it has no array either.
  parts.release_items();
  EXPECT_EQ(parts.count, 3);
  EXPECT_EQ(parts.items, nullptr);
  t_rect_part_list of_released(parts);
  EXPECT_EQ(of_released.items, nullptr);
  EXPECT_EQ(of_released.count, 3);

  // A negative count is accepted, returns true, and leaves an empty list with no array.
  EXPECT_TRUE(parts.resize(-4));
  EXPECT_EQ(parts.count, 0);
  EXPECT_EQ(parts.items, nullptr);

  t_rect_stock_list stocks;
  ASSERT_TRUE(stocks.resize(2));
  stocks.items[0] = make_stock(5, 6);
  t_rect_stock_list stock_copy;
  stock_copy = stocks;
  stock_copy.items[0].length = 1;
  EXPECT_EQ(stocks.items[0].length, 5);
  stocks.clear();
  // Assigning an emptied list over a filled one must drop the target's array and count as well.
  stock_copy = stocks;
  EXPECT_EQ(stock_copy.count, 0);
  EXPECT_EQ(stock_copy.items, nullptr);
}

TEST(RectInputRecords, ImpossibleCountsLeaveTheListsEmpty) {
  // With overcommit always on the allocation would succeed and the constructors would
  // then touch every page; that mode cannot show the refusal.
  if (read_file_bytes("/proc/sys/vm/overcommit_memory").rfind("1", 0) == 0) {
    GTEST_SKIP() << "memory overcommit is unconditional";
  }
  t_rect_part_list parts;
  ASSERT_TRUE(parts.resize(2));
  // Some 80 GB: refused without ending the program.
  EXPECT_FALSE(parts.resize(2147483647));
  // A refused resize empties the list rather than keeping its earlier two items.
  EXPECT_EQ(parts.count, 0);
  EXPECT_EQ(parts.items, nullptr);
  t_rect_stock_list stocks;
  // A fresh stock list refuses the same count and stays empty too.
  EXPECT_FALSE(stocks.resize(2147483647));
  EXPECT_EQ(stocks.count, 0);
}

// Flattens the direct children into "name=value " pairs, each followed by a space; pugixml's
// child_value gives an empty string for an element with only element children, which is why the
// nested trim reads as "trim=".
std::string children_of(pugi::xml_node node) {
  std::string text;
  for (pugi::xml_node child : node.children()) {
    text += std::string(child.name()) + "=" + child.child_value() + " ";
  }
  return text;
}

TEST(RectInputRecords, WritesDebugRows) {
  t_rect_part_list parts;
  ASSERT_TRUE(parts.resize(2));
  // User id 0x100000005 prints as 5 and 0xFFFFFFFF as -1: the row keeps only the low 32 bits, read
  // as signed.
  parts.items[0] = make_part(400, 300, 0, 0x100000005LL);
  parts.items[1] = make_part(50, 40, 1, 0xFFFFFFFFLL);
  parts.items[1].grain = 1;
  parts.items[1].allow_rotation = 0;
  t_rect_stock_list stocks;
  ASSERT_TRUE(stocks.resize(1));
  stocks.items[0] = make_stock(2800, 2070, 0, 12.5);
  stocks.items[0].trim = t_rect_trim(1, 2, 3, 4);
  stocks.items[0].priority = 3;
  stocks.items[0].user_id = 9;

  pugi::xml_document document;
  pugi::xml_node part_rows = document.append_child("parts");
  pugi::xml_node stock_rows = document.append_child("stock");
  EXPECT_TRUE(write_rect_parts_xml(parts, part_rows));
  EXPECT_TRUE(write_rect_stocks_xml(stocks, stock_rows));

  pugi::xml_node row = part_rows.child("row");
  // The default 255 for grain and rotation is written as -1, which is the byte read as signed; the
  // explicit 1 and 0 on the second part print unchanged.
  EXPECT_EQ(children_of(row), "length=400 width=300 grain=-1 allow_rotation=-1 id=5 ");
  EXPECT_EQ(children_of(row.next_sibling("row")),
            "length=50 width=40 grain=1 allow_rotation=0 id=-1 ");
  row = stock_rows.child("row");
  // The price is printed with six decimals, and the trim values sit one level down in their own
  // children.
  EXPECT_EQ(children_of(row),
            "length=2800 width=2070 grain=-1 trim= price=12.500000 "
            "priority=3 id=9 ");
  EXPECT_EQ(children_of(row.child("trim")),
            "top_thick=1 left_thick=2 bottom_thick=3 right_thick=4 ");
}

// Reading replaces the one-item list, counts only <row> children (three of the four; <other/> is
// skipped), and is expected to give constructor defaults for every row, including the one with a
// length child.
TEST(RectInputRecords, ReadingPartRowsGivesDefaultParts) {
  pugi::xml_document document;
  ASSERT_TRUE(
      document.load_string("<parts><row><length>9</length></row><row/><other/><row/></parts>"));
  t_rect_part_list parts;
  ASSERT_TRUE(parts.resize(1));
  parts.items[0].length = 5;
  EXPECT_TRUE(read_rect_parts_xml(parts, document.child("parts")));
  ASSERT_EQ(parts.count, 3);
  for (int32_t i = 0; i < parts.count; i++) {
    EXPECT_EQ(parts.items[i].length, 0);
    EXPECT_EQ(parts.items[i].width, 0);
    EXPECT_EQ(parts.items[i].allow_rotation, 255);
    EXPECT_EQ(parts.items[i].grain, 255);
  }
}

TEST(RectInputRecords, ReadsTrimsWithMissingChildrenAsZero) {
  pugi::xml_document document;
  ASSERT_TRUE(
      document.load_string("<trim><left_thick>7</left_thick><top_thick>x</top_thick>"
                           "</trim>"));
  t_rect_trim trim(1, 1, 1, 1);
  EXPECT_TRUE(trim.read_xml(document.child("trim")));
  // Worked: top reads 0 from the non-numeric "x", left reads 7, and the missing bottom and right
  // read 0; none of the earlier 1s survive.
  EXPECT_EQ(trim, t_rect_trim(0, 7, 0, 0));
}

// Adapts a print function taking a FILE and an untyped pointer to printed_text's callback and
// returns the text written; the lambdas passed in capture nothing, so they convert to this
// function pointer.
std::string printed(void (*print)(FILE*, const void*), const void* what) {
  return printed_text([print, what](FILE* file) { print(file, what); });
}

TEST(RectInputRecords, GroupsRunsOfEqualPartsWithAMapByIndex) {
  t_rect_part_list parts;
  ASSERT_TRUE(parts.resize(4));
  // A, A, B, A: the third A starts a run of its own. Indexes are out of order on purpose.
  parts.items[0] = make_part(100, 50, 3);
  parts.items[1] = make_part(100, 50, 0);
  parts.items[2] = make_part(60, 60, 5);
  parts.items[3] = make_part(100, 50, 1);
  t_rect_part_type_list types;
  int32_t* map = nullptr;
  int32_t map_size = -1;
  ASSERT_TRUE(group_rect_parts(parts, types, map, map_size));
  // Worked: the runs are A,A at positions 0 and 1, B at 2, and A at 3, giving three types with
  // quantities 2, 1, 1 starting at positions 0, 2 and 3.
  ASSERT_EQ(types.count, 3);
  const int32_t quantities[] = {2, 1, 1};
  const int32_t firsts[] = {0, 2, 3};
  for (int32_t t = 0; t < 3; t++) {
    SCOPED_TRACE(t);
    EXPECT_EQ(types.items[t].quantity, quantities[t]);
    EXPECT_EQ(types.items[t].first_position, firsts[t]);
  }
  EXPECT_EQ(types.items[1].length, 60);
  // The map is indexed by the parts' index field, so its size is the highest index plus one (5 + 1
  // = 6); it gives each index's type, and indexes no part uses (2 and 4) hold -1.
  ASSERT_EQ(map_size, 6);
  const int32_t expected_map[] = {0, 2, -1, 0, -1, 1};
  for (int32_t i = 0; i < map_size; i++) EXPECT_EQ(map[i], expected_map[i]) << i;
  // The caller frees the map with delete[].
  delete[] map;

  // Types print in run order with their quantities, so the two 100 by 50 runs appear as separate
  // lines.
  EXPECT_EQ(printed(
                [](FILE* f, const void* l) {
                  print_rect_part_types(*static_cast<const t_rect_part_type_list*>(l), f);
                },
                &types),
            "num parts = 3\n"
            "width = 100 height = 50 quantity = 2\n"
            "width = 60 height = 60 quantity = 1\n"
            "width = 100 height = 50 quantity = 1\n");

  // Grouping again replaces the old types.
  t_rect_part_list none;
  // Grouping an empty list resets types, map and size to empty.
  ASSERT_TRUE(group_rect_parts(none, types, map, map_size));
  EXPECT_EQ(types.count, 0);
  EXPECT_EQ(map, nullptr);
  EXPECT_EQ(map_size, 0);
}

TEST(RectInputRecords, StocksThatDifferOnlyInIndexAndIdFormOneGroup) {
  t_rect_stock_list stocks;
  ASSERT_TRUE(stocks.resize(3));
  stocks.items[0] = make_stock(2000, 1000, 0, 5.5);
  stocks.items[1] = make_stock(2000, 1000, 1, 5.5);
  stocks.items[1].user_id = 42;
  stocks.items[2] = make_stock(2000, 1000, 2, 6.0);
  t_rect_stock_type_list types;
  int32_t* map = nullptr;
  int32_t map_size = 0;
  ASSERT_TRUE(group_rect_stocks(stocks, types, map, map_size));
  // Items 0 and 1 differ only in index and user id, so they form one run of quantity 2; the 6.0
  // price starts a second run at position 2.
  ASSERT_EQ(types.count, 2);
  EXPECT_EQ(types.items[0].quantity, 2);
  EXPECT_EQ(types.items[1].first_position, 2);
  ASSERT_EQ(map_size, 3);
  EXPECT_EQ(map[1], 0);
  EXPECT_EQ(map[2], 1);
  delete[] map;
  // Each stock type prints its price after "cost" with six decimals.
  EXPECT_EQ(printed(
                [](FILE* f, const void* l) {
                  print_rect_stock_types(*static_cast<const t_rect_stock_type_list*>(l), f);
                },
                &types),
            "num stock = 2\n"
            "width = 2000 height = 1000 quantity = 2 cost = 5.500000\n"
            "width = 2000 height = 1000 quantity = 1 cost = 6.000000\n");
}

}  // namespace
