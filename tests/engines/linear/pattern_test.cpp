// Cutting patterns that store only some counts read as full ones: every count, equality
// with full patterns of the same counts, and copies.
#include "engines/linear/pattern.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts of part types, each entry {type, count}; the others 0.
using t_entries = std::vector<std::pair<int, int>>;

// Stores only the given entries, which the cases list in ascending type order.
t_pattern sparse(int m, const t_entries& entries) {
  std::vector<int> types, counts;
  for (const auto& e : entries) {
    types.push_back(e.first);
    counts.push_back(e.second);
  }
  return t_pattern(m, static_cast<int>(entries.size()), types.data(), counts.data());
}

// Builds a pattern that stores all m counts, with 0 for every type not listed.
t_pattern full(int m, const t_entries& entries) {
  t_pattern p(m);
  for (const auto& e : entries) p.counts[e.first] = e.second;
  return p;
}

// Reads every count through count_of, so sparse and full patterns can be compared the same way.
std::vector<int> every_count(const t_pattern& p) {
  std::vector<int> v;
  for (int i = 0; i < p.number_of_part_types; ++i) v.push_back(p.count_of(i));
  return v;
}

}  // namespace

// A sparse pattern never reports full, even when it stores nothing, while count_of gives 0 for
// types outside 0..m-1 and for types it does not store.
TEST(Pattern, StoredCountsReadAsTheFullArray) {
  const struct {
    const char* why;
    int m;
    t_entries entries;
  } cases[] = {
      {"nothing stored", 6, {}},
      {"first and last type", 6, {{0, 2}, {5, 1}}},
      {"a run in the middle", 8, {{3, 1}, {4, 4}, {5, 2}}},
      {"a negative count", 5, {{1, -1}, {2, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const t_pattern s = sparse(c.m, c.entries);
    const t_pattern f = full(c.m, c.entries);
    ASSERT_TRUE(s.valid());
    EXPECT_FALSE(s.full());
    EXPECT_TRUE(f.full());
    EXPECT_EQ(every_count(s), every_count(f));
    EXPECT_EQ(s.count_of(-1), 0);
    EXPECT_EQ(s.count_of(c.m), 0);
    // The stored counts walk the types in ascending order, of full ones every type.
    std::vector<int> walked(c.m, 0);
    int previous = -1;
    for (int k = 0; k < s.stored(); ++k) {
      EXPECT_GT(s.type_at(k), previous);
      previous = s.type_at(k);
      walked[s.type_at(k)] = s.count_at(k);
    }
    EXPECT_EQ(walked, every_count(f));
    // A full pattern stores all m types, and equality holds in both directions.
    EXPECT_EQ(f.stored(), c.m);
    EXPECT_TRUE(patterns_equal(s, f));
    EXPECT_TRUE(patterns_equal(f, s));
  }
}

// stored_below counts the stored types under the limit. For the sparse pattern with limit 5, types
// 1 and 4 give 2. For the full pattern the count is min(limit, 10), so 12 gives 10.
TEST(Pattern, StoredBelowCountsOnlyTheTypesUnderTheLimit) {
  const t_pattern s = sparse(10, {{1, 1}, {4, 2}, {9, 1}});
  const t_pattern f = full(10, {{1, 1}});
  const struct {
    int limit, sparse_below, full_below;
  } cases[] = {{0, 0, 0}, {2, 1, 2}, {5, 2, 5}, {10, 3, 10}, {12, 3, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    EXPECT_EQ(s.stored_below(c.limit), c.sparse_below);
    EXPECT_EQ(f.stored_below(c.limit), c.full_below);
  }
}

// Equality compares every count however it is stored, so a stored 0 equals an absent type. A
// different merged_stock_index or a different number of types makes patterns unequal.
TEST(Pattern, EqualityLooksAtEveryCountHoweverStored) {
  const t_entries base = {{2, 1}, {7, 3}};
  const struct {
    const char* why;
    t_entries other;
    bool equal;
  } cases[] = {
      {"the same counts", {{2, 1}, {7, 3}}, true},
      {"a count stored as 0", {{2, 1}, {5, 0}, {7, 3}}, true},
      {"one count more", {{2, 1}, {5, 1}, {7, 3}}, false},
      {"one count less", {{7, 3}}, false},
      {"another count", {{2, 1}, {7, 2}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const t_pattern a = sparse(9, base);
    for (const t_pattern& b : {sparse(9, c.other), full(9, c.other)}) {
      EXPECT_EQ(patterns_equal(a, b), c.equal);
      EXPECT_EQ(patterns_equal(b, a), c.equal);
      EXPECT_EQ(patterns_equal(full(9, base), b), c.equal);
    }
  }
  t_pattern other_stock = sparse(9, base);
  other_stock.merged_stock_index = 1;
  EXPECT_FALSE(patterns_equal(sparse(9, base), other_stock));
  EXPECT_FALSE(patterns_equal(sparse(9, base), sparse(10, base))) << "other part types";
}

// Copy construction and assignment keep the sparse storage and every field, and assigning a full
// pattern makes the target full again.
TEST(Pattern, CopiesKeepEveryCountAndField) {
  t_pattern s = sparse(12, {{0, 1}, {6, 2}, {11, 4}});
  s.merged_stock_index = 2;
  s.repetitions = 1.5;
  s.waste = 30;
  s.utilized_part_length = 970;
  s.shadow_cost = 0.25;
  const t_pattern copy(s);
  t_pattern assigned(12);  // a full one becomes a copy of the sparse one, and back
  assigned = s;
  const t_pattern* const copies[] = {&copy, &assigned};
  for (const t_pattern* p : copies) {
    EXPECT_FALSE(p->full());
    EXPECT_EQ(every_count(*p), every_count(s));
    EXPECT_EQ(p->merged_stock_index, 2);
    EXPECT_EQ(p->repetitions, 1.5);
    EXPECT_EQ(p->waste, 30);
    EXPECT_EQ(p->utilized_part_length, 970);
    EXPECT_EQ(p->shadow_cost, 0.25);
  }
  const t_pattern f = full(12, {{3, 5}});
  assigned = f;
  EXPECT_TRUE(assigned.full());
  EXPECT_EQ(every_count(assigned), every_count(f));
  // reset sets every count to 0.
  s.reset();
  EXPECT_EQ(every_count(s), std::vector<int>(12, 0));
}
