// The counted array under the parts and stock lists: how it grows, reuses its room and
// copies records of its own; that a failed allocation changes nothing and is reported;
// and the one place where the two lists' rules differ, appending another list.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "data/owned_arrays.h"
#include "data/parts.h"
#include "data/stock.h"
#include "tests/data/parts_stock_test_values.h"

namespace {

// A record whose arrays can be made to fail, as when memory runs out.
struct t_probe {
  static bool refuse_arrays;
  int value = 0;

  void assign(const t_probe& other) { value = other.value; }
  void swap(t_probe& other) { std::swap(value, other.value); }

  static void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return refuse_arrays ? nullptr : ::operator new[](size, tag);
  }
  static void operator delete[](void* block) noexcept { ::operator delete[](block); }
};
bool t_probe::refuse_arrays = false;

class t_probe_list : public t_counted_array<t_probe> {
 public:
  using t_counted_array<t_probe>::push_copy;
};

t_probe probe(int value) {
  t_probe record;
  record.value = value;
  return record;
}

template <typename t_list>
using t_record_of = std::remove_pointer_t<decltype(t_list::items)>;

// A default record of the list's kind with the given label.
template <typename t_list>
t_record_of<t_list> labelled(const char* label) {
  t_record_of<t_list> record;
  record.label = label;
  return record;
}

template <typename t_list>
class CountedLists : public ::testing::Test {};
using t_lists = ::testing::Types<t_parts, t_stock>;
TYPED_TEST_SUITE(CountedLists, t_lists);

TYPED_TEST(CountedLists, AppendingGrowsGeometricallyAndUsesTheRoomItHas) {
  TypeParam list;
  const int expected_capacity[] = {1, 3, 3, 7, 7, 7, 7, 15};
  const char* labels[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
  for (int i = 0; i < 8; ++i) {
    list.append_item(labelled<TypeParam>(labels[i]));
    EXPECT_EQ(list.capacity, expected_capacity[i]) << "after " << labels[i];
  }
  ASSERT_EQ(list.count, 8);
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(list.items[i].label.c_str(), labels[i]);

  // A reserve's room is filled in place: the array stays the same.
  ASSERT_TRUE(list.reserve(2));
  const auto* array = list.items;
  list.clean = 1;
  list.append_item(labelled<TypeParam>("i"));
  EXPECT_EQ(list.items, array);
  EXPECT_EQ(list.count, 9);
  EXPECT_EQ(list.clean, 0);
}

TYPED_TEST(CountedLists, AReusedSlotHoldsOnlyTheNewRecord) {
  TypeParam list;
  auto shaped = labelled<TypeParam>("shaped");
  shaped.material = "steel";
  shaped.quantity = 9;
  shaped.shape_reference.shape = make_circle_shape(3);
  list.append_item(labelled<TypeParam>("first"));
  list.append_item(shaped);
  list.remove_at(1);  // the last record only leaves the count
  ASSERT_EQ(list.count, 1);
  ASSERT_EQ(list.capacity, 3);

  list.append_item(labelled<TypeParam>("plain"));
  ASSERT_EQ(list.count, 2);
  EXPECT_STREQ(list.items[1].label.c_str(), "plain");
  EXPECT_STREQ(list.items[1].material.c_str(), "");
  EXPECT_EQ(list.items[1].quantity, 1);
  EXPECT_FALSE(list.items[1].has_shape());
}

TYPED_TEST(CountedLists, RecordsOfTheListItselfAreCopiedWhetherItGrowsOrNot) {
  TypeParam list;
  list.append_item(labelled<TypeParam>("a"));
  list.append_item(labelled<TypeParam>("b"));
  list.append_item(labelled<TypeParam>("c"));
  ASSERT_EQ(list.count, list.capacity);  // full: the next append moves the array
  list.append_item(list.items[0]);
  ASSERT_LT(list.count, list.capacity);  // room: the next one goes in place
  list.append_item(list.items[1]);
  ASSERT_EQ(list.count, 5);
  EXPECT_STREQ(list.items[3].label.c_str(), "a");
  EXPECT_STREQ(list.items[4].label.c_str(), "b");

  list.append(list);
  ASSERT_EQ(list.count, 10);
  const char* labels = "abcababcab";
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(list.items[i].label.c_str(), std::string(1, labels[i])) << "at " << i;
}

TEST(CountedArray, AppendingAnotherListFollowsEachListsRule) {
  t_parts parts;
  parts.append_item(labelled<t_parts>("a"));
  ASSERT_TRUE(parts.reserve(3));
  parts.clean = 1;
  // An empty list appended to the parts changes nothing at all.
  EXPECT_EQ(parts.append(t_parts()), 0);
  EXPECT_EQ(parts.capacity, 4);
  EXPECT_EQ(parts.clean, 1);

  t_stock stock;
  stock.append_item(labelled<t_stock>("a"));
  ASSERT_TRUE(stock.reserve(3));
  stock.clean = 1;
  // The stock rebuilds its array to exactly its items and counts it as a change.
  stock.append(t_stock());
  EXPECT_EQ(stock.count, 1);
  EXPECT_EQ(stock.capacity, 1);
  EXPECT_EQ(stock.clean, 0);
}

TEST(CountedArray, AFailedAllocationChangesNothingAndIsReported) {
  struct Case {
    const char* what;
    // The operation's answer, false when it gives none; other holds one record.
    bool (*apply)(t_probe_list& list, const t_probe_list& other);
  };
  const Case cases[] = {
      {"append to a full array",
       [](t_probe_list& list, const t_probe_list&) { return list.push_copy(probe(7)); }},
      {"reserve", [](t_probe_list& list, const t_probe_list&) { return list.reserve(1); }},
      {"remove other than the last",
       [](t_probe_list& list, const t_probe_list&) {
         list.remove_at(0);
         return false;
       }},
      {"assign",
       [](t_probe_list& list, const t_probe_list& other) {
         list.assign(other);
         return false;
       }},
  };
  t_probe_list other;
  other.append_item(probe(5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t_probe_list list;
    for (int value : {1, 2, 3}) list.append_item(probe(value));
    ASSERT_EQ(list.count, list.capacity);
    list.clean = 1;
    const t_probe* array = list.items;

    t_probe::refuse_arrays = true;
    const bool answer = c.apply(list, other);
    t_probe::refuse_arrays = false;

    EXPECT_FALSE(answer);
    EXPECT_EQ(list.items, array);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.capacity, 3);
    EXPECT_EQ(list.clean, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.items[i].value, i + 1);
  }

  // With room to spare a failed reserve still says it made none.
  t_probe_list roomy;
  roomy.append_item(probe(1));
  ASSERT_TRUE(roomy.reserve(5));
  roomy.clean = 1;
  t_probe::refuse_arrays = true;
  EXPECT_FALSE(roomy.reserve(2));
  t_probe::refuse_arrays = false;
  EXPECT_EQ(roomy.capacity, 6);
  EXPECT_EQ(roomy.clean, 1);
}

}  // namespace
