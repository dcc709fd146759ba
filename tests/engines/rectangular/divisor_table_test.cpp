// The divisor table: every count up to the limit has all its divisor pairs in increasing
// order, whether the table was made at once or grown in steps.
#include "engines/rectangular/divisor_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> divisors_of(int32_t n) {
  std::vector<int32_t> out;
  for (int32_t d = 1; d <= n; d++)
    if (n % d == 0) out.push_back(d);
  return out;
}

void expect_complete(const t_divisor_table& table, int32_t limit) {
  ASSERT_EQ(table.limit, limit);
  EXPECT_EQ(table.entry(0), nullptr);
  EXPECT_EQ(table.entry(limit + 1), nullptr);
  for (int32_t n = 1; n <= limit; n++) {
    SCOPED_TRACE(n);
    const t_divisor_entry* entry = table.entry(n);
    ASSERT_NE(entry, nullptr);
    const std::vector<int32_t> expected = divisors_of(n);
    ASSERT_EQ(entry->count, static_cast<int32_t>(expected.size()));
    for (int32_t k = 0; k < entry->count; k++) {
      EXPECT_EQ(entry->pairs[k].divisor, expected[k]);
      EXPECT_EQ(entry->pairs[k].quotient, n / expected[k]);
    }
  }
}

TEST(DivisorTable, MadeAtOnceOrGrownInStepsHoldsEveryDivisorInOrder) {
  t_divisor_table at_once;
  at_once.extend(360);
  expect_complete(at_once, 360);

  t_divisor_table grown;
  for (int32_t m : {1, 2, 7, 6, 60, 61, 360}) grown.extend(m);
  expect_complete(grown, 360);
  const t_divisor_entry* kept = grown.entry(60);
  grown.extend(1000);
  EXPECT_EQ(grown.entry(60), kept) << "entries already made stay where they are";
  expect_complete(grown, 1000);
}

}  // namespace
