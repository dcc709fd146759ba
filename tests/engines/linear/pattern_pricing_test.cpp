// Pricing of new patterns: the greedy fill by dual per length, the unbounded knapsack by
// reachable length with the waste band, the order in which stock types are tried, and a
// differential check of the knapsack's short cuts (common divisor, reused tables)
// against a plain transcription.
#include "engines/linear/pattern_pricing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/random_generator.h"
#include "core/tolerance.h"
#include "engines/linear/waste_band.h"
#include "seeded_random.h"

namespace {

std::vector<t_part_type> parts_of(const std::vector<int>& lengths, int count = 10) {
  std::vector<t_part_type> parts(lengths.size());
  for (size_t i = 0; i < lengths.size(); ++i) {
    parts[i].length = lengths[i];
    parts[i].count = count;
  }
  return parts;
}

t_stock_type stock_of(int length, double cost) {
  t_stock_type s;
  s.length = length;
  s.cost = cost;
  s.count = 5;
  return s;
}

std::vector<int> counts_of(const t_pattern& p) {
  return std::vector<int>(p.counts, p.counts + p.number_of_part_types);
}

// The knapsack as written: a fresh table over every length unit.
struct t_plain_knapsack {
  bool success = false;
  std::vector<int> counts;
  double value = 0, waste = 0;
};

t_plain_knapsack plain_knapsack(const std::vector<double>& y, const std::vector<t_part_type>& parts,
                                const t_stock_type& stock, int g, int r, int blade) {
  const int L = stock.length;
  std::vector<double> best(L + 1, -1);
  std::vector<int> from(L + 1, -1), list{0};
  best[0] = 0;
  int h = -1;
  double best_value = 0;
  for (size_t j = 0; j < parts.size(); ++j) {
    if (!(y[j] > 1e-6)) continue;
    for (size_t k = 0; k < list.size(); ++k) {
      const int p = list[k];
      const int q = p + parts[j].length;
      if (q > L) continue;
      if (equal_with_tolerance(best[q], -1, 1e-6))
        list.push_back(q);
      else if (compare_with_tolerance(best[q], best[p] + y[j], 1e-6) >= 0)
        continue;
      best[q] = best[p] + y[j];
      from[q] = static_cast<int>(j);
      const double w = static_cast<double>(L - q - blade);
      if (best[q] > best_value && rest_accepted(w, g, r)) {
        h = q;
        best_value = best[q];
      }
    }
  }
  t_plain_knapsack k;
  k.counts.assign(parts.size(), 0);
  if (h < 0 || compare_with_tolerance(best[h], stock.cost, 1e-5) <= 0) return k;
  k.success = true;
  k.value = best[h];
  int used = 0;
  for (int at = h; at > 0; at -= parts[from[at]].length) {
    k.counts[from[at]] += 1;
    used += parts[from[at]].length;
  }
  k.waste = L - used;
  return k;
}

// Tables a call hands back: every position not reached and no giver marked, whether the
// call put back its reached positions one by one or swept them.
void expect_tables_put_back(const t_knapsack_tables& tables) {
  EXPECT_EQ(tables.reached_count, 0);
  for (int q = 0; q < tables.size; ++q)
    if (tables.best[q] != -1 || tables.from[q] != -1 || tables.rank[q] != -1) {
      ADD_FAILURE() << "position " << q << " holds " << tables.best[q] << ", " << tables.from[q]
                    << ", " << tables.rank[q];
      return;
    }
  for (int word = 0; word < (tables.size + 63) / 64; ++word) EXPECT_EQ(tables.givers[word], 0u);
}

// One knapsack priced by the fast walk and by the plain one: both find a pattern or
// neither does, and a found pattern has the same counts, value and waste. Says whether
// a pattern was found.
bool prices_as_the_plain_walk(const std::vector<double>& y, const std::vector<t_part_type>& parts,
                              const t_stock_type& stock, int g, int r, int blade,
                              t_knapsack_tables& tables) {
  const int m = static_cast<int>(parts.size());
  t_pattern p(m);
  const bool ok = price_knapsack_dp(y.data(), parts.data(), m, stock, p, g, r, blade, tables);
  expect_tables_put_back(tables);
  const t_plain_knapsack plain = plain_knapsack(y, parts, stock, g, r, blade);
  EXPECT_EQ(ok, plain.success);
  if (!ok || !plain.success) return false;
  EXPECT_EQ(counts_of(p), plain.counts);
  EXPECT_EQ(p.shadow_cost, plain.value);
  EXPECT_EQ(p.waste, plain.waste);
  return true;
}

// One knapsack drawn at random: the parts with their duals, the stock, the waste band
// and the blade.
struct t_drawn_knapsack {
  std::vector<t_part_type> parts;
  std::vector<double> y;
  t_stock_type stock;
  int garbage = 0, reused = 0, blade = 0;
};

using t_knapsack_draw = t_drawn_knapsack (*)(t_linear_random& random, int trial);

// Prices the knapsacks drawn from the seed by the fast walk and by the plain one, with
// one set of tables for all of them as in one column generation, and once more with
// tables kept to the four-wide and to the two-wide registers (the eight-wide and
// four-wide ones are used where the processor has them). Enough of them must find a
// pattern for the comparison to reach the choice of the pattern.
void expect_the_choices_of_the_plain_walk(unsigned seed, int trials, int least_successes,
                                          t_knapsack_draw draw) {
  t_seeded_random seeded(seed);
  t_linear_random& random = seeded.random;
  t_knapsack_tables tables;
  t_knapsack_tables four_wide;
  four_wide.widest = 4;
  t_knapsack_tables two_wide;
  two_wide.widest = 2;
  int successes = 0;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE(trial);
    const t_drawn_knapsack k = draw(random, trial);
    if (prices_as_the_plain_walk(k.y, k.parts, k.stock, k.garbage, k.reused, k.blade, tables))
      ++successes;
    for (t_knapsack_tables* narrower : {&four_wide, &two_wide}) {
      SCOPED_TRACE(narrower->widest == 4 ? "four wide" : "two wide");
      prices_as_the_plain_walk(k.y, k.parts, k.stock, k.garbage, k.reused, k.blade, *narrower);
    }
  }
  EXPECT_GT(successes, least_successes);
}

}  // namespace

TEST(PatternPricing, GreedyTakesEachTypeAsOftenAsItFits) {
  const std::vector<t_part_type> parts = parts_of({300});
  const double y[] = {0.4};
  t_pattern p(1);
  EXPECT_TRUE(price_greedy(y, parts.data(), 1, stock_of(1000, 1.0), p));
  EXPECT_EQ(p.counts[0], 3) << "no demand limit: three of ten demanded";
  EXPECT_NEAR(p.shadow_cost, 1.2, 1e-12);
  EXPECT_EQ(p.waste, 100);
  EXPECT_EQ(p.utilized_part_length, 900);
  EXPECT_FALSE(price_greedy(y, parts.data(), 1, stock_of(1000, 1.2), p))
      << "not above the cost by more than 1e-6";
}

TEST(PatternPricing, GreedyBreaksEqualRatiosByTheLowerIndex) {
  // 400 at 0.4 and 200 at 0.2: the same dual per length.
  const std::vector<t_part_type> parts = parts_of({400, 200});
  const double y[] = {0.4, 0.2};
  t_pattern p(2);
  ASSERT_TRUE(price_greedy(y, parts.data(), 2, stock_of(1000, 0.5), p));
  EXPECT_EQ(counts_of(p), (std::vector<int>{2, 1}));
  const double no_value[] = {0.4, 0.0};
  ASSERT_TRUE(price_greedy(no_value, parts.data(), 2, stock_of(1000, 0.5), p));
  EXPECT_EQ(counts_of(p), (std::vector<int>{2, 0})) << "a type without value is not taken";
}

TEST(PatternPricing, KnapsackFindsTheMostValuableFillOutsideTheBand) {
  struct t_case {
    const char* why;
    int garbage, reused;
    double cost;
    bool success;
    std::vector<int> counts;
    double value;
  } cases[] = {
      {"no band: two 450s", 0, 0, 0.9, true, {0, 2}, 1.0},
      {"rest 100 lies in the band 20..150: 450 and 300 instead", 20, 150, 0.7, true, {1, 1}, 0.8},
      {"the best allowed fill is not worth the cost", 20, 150, 0.8, false, {0, 0}, 0},
  };
  const std::vector<t_part_type> parts = parts_of({300, 450});
  const double y[] = {0.3, 0.5};
  t_knapsack_tables tables;
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.why);
    t_pattern p(2);
    EXPECT_EQ(price_knapsack_dp(y, parts.data(), 2, stock_of(1000, c.cost), p, c.garbage, c.reused,
                                0, tables),
              c.success);
    if (c.success) {
      EXPECT_EQ(counts_of(p), c.counts);
      EXPECT_NEAR(p.shadow_cost, c.value, 1e-12);
      EXPECT_EQ(p.waste + p.utilized_part_length, 1000);
    }
  }
}

TEST(PatternPricing, StockTypesAreTriedFromTheLastGreedyFirst) {
  const std::vector<t_part_type> parts = parts_of({300});
  const double y[] = {0.4};
  const t_stock_type stocks[] = {stock_of(1000, 1.0), stock_of(600, 0.7), stock_of(500, 0.5)};
  t_knapsack_tables tables;
  t_pattern p(1);
  int kind = -1;
  EXPECT_EQ(price(y, parts.data(), 1, stocks, 3, p, &kind, 0, 0, 0, tables), 1)
      << "500 holds one piece, worth 0.4 < 0.5; 600 holds two, worth 0.8 > 0.7";
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(p.merged_stock_index, 1);
  EXPECT_EQ(price(y, parts.data(), 1, stocks, 3, p, &kind, 10, 0, 0, tables), 1);
  EXPECT_EQ(kind, 1) << "with a waste limit only the knapsack prices";
  const double low[] = {0.1};
  EXPECT_EQ(price(low, parts.data(), 1, stocks, 3, p, &kind, 0, 0, 0, tables), -1);
}

TEST(PatternPricing, KnapsackTablesFollowTheCommonDivisorOfTheLengths) {
  // A stock far longer than the tables may be: priced only because every length is a
  // multiple of 1000.
  const std::vector<t_part_type> coarse = parts_of({300000, 450000});
  const std::vector<t_part_type> fine = parts_of({300001, 450000});
  const double y[] = {0.3, 0.5};
  t_knapsack_tables tables;
  t_pattern p(2);
  EXPECT_TRUE(
      price_knapsack_dp(y, coarse.data(), 2, stock_of(1000000000, 0.9), p, 0, 0, 0, tables));
  EXPECT_EQ(counts_of(p), (std::vector<int>{0, 2222}));
  EXPECT_FALSE(price_knapsack_dp(y, fine.data(), 2, stock_of(1000000000, 0.9), p, 0, 0, 0, tables))
      << "no table for a billion positions";
}

TEST(PatternPricing, KnapsackShortCutsChangeNoResult) {
  expect_the_choices_of_the_plain_walk(77031, 400, 100, [](t_linear_random& random, int) {
    t_drawn_knapsack k;
    const int m = 1 + random.next() % 6;
    const int unit = random.next() % 3 == 0 ? 10 : 1;
    k.blade = random.next() % 2 ? unit * (random.next() % 3) : 0;
    std::vector<int> lengths(m);
    for (int& l : lengths) l = unit * (20 + random.next() % 300) + k.blade;
    k.parts = parts_of(lengths);
    k.y.resize(m);
    for (double& v : k.y) v = (random.next() % 5 == 0) ? 0 : (random.next() % 1000) / 1000.0;
    k.stock =
        stock_of(unit * (500 + random.next() % 800) + k.blade, (random.next() % 1500) / 1000.0);
    k.garbage = random.next() % 3 == 0 ? unit * (random.next() % 30) : 0;
    k.reused = k.garbage > 0 ? k.garbage + unit * (random.next() % 200) : 0;
    return k;
  });
}

TEST(PatternPricing, KnapsackOnDenseLengthsKeepsTheChoicesOfThePlainWalk) {
  // Many short types on a long stock reach nearly every length, where the tables are
  // swept by ascending length; duals from a few values make many ties.
  expect_the_choices_of_the_plain_walk(40211, 300, 100, [](t_linear_random& random, int) {
    t_drawn_knapsack k;
    const int m = 2 + random.next() % 14;
    k.blade = random.next() % 2 ? static_cast<int>(random.next() % 3) : 0;
    std::vector<int> lengths(m);
    for (int& l : lengths) l = 3 + random.next() % 60 + k.blade;
    k.parts = parts_of(lengths);
    k.y.resize(m);
    for (double& v : k.y) v = (random.next() % 6 == 0) ? 0 : 0.05 * (1 + random.next() % 8);
    k.stock = stock_of(200 + random.next() % 600 + k.blade, 0.5 + random.next() % 4);
    k.garbage = random.next() % 3 == 0 ? static_cast<int>(random.next() % 10) : 0;
    k.reused = k.garbage > 0 ? k.garbage + static_cast<int>(random.next() % 40) : 0;
    return k;
  });
}

TEST(PatternPricing, KnapsackByLengthKeepsTheChoicesOfThePlainWalk) {
  // Parts just above the walk's grain of eight positions on stock up to 400 of them
  // long: many values wait for their old value to be read, many lengths are first
  // reached from lengths reached in the same walk, and equal duals make ties. One set
  // of tables serves stocks of changing length, as in one column generation.
  expect_the_choices_of_the_plain_walk(58213, 600, 300, [](t_linear_random& random, int trial) {
    t_drawn_knapsack k;
    const int m = 2 + random.next() % 20;
    std::vector<int> lengths(m);
    for (int& l : lengths) l = 8 + random.next() % (trial % 2 ? 6 : 40);
    k.parts = parts_of(lengths);
    k.y.resize(m);
    for (double& v : k.y) v = (random.next() % 8 == 0) ? 0 : 0.125 * (1 + random.next() % 4);
    k.stock = stock_of(60 + random.next() % 3400, 0.5 + random.next() % 3);
    k.garbage = random.next() % 3 == 0 ? static_cast<int>(random.next() % 12) : 0;
    k.reused = k.garbage > 0 ? k.garbage + static_cast<int>(random.next() % 30) : 0;
    return k;
  });
}

TEST(PatternPricing, KnapsackOnLongStockKeepsTheChoicesOfThePlainWalk) {
  // Stock of tens of thousands of positions: the lists start short and grow, and on
  // tables this large the walk by length is taken at shorter lists than on small ones.
  expect_the_choices_of_the_plain_walk(91207, 60, 20, [](t_linear_random& random, int trial) {
    t_drawn_knapsack k;
    const int m = 3 + random.next() % 10;
    k.blade = random.next() % 2 ? static_cast<int>(random.next() % 4) : 0;
    std::vector<int> lengths(m);
    for (int& l : lengths) l = 1000 + random.next() % (trial % 2 ? 4000 : 20000) + k.blade;
    k.parts = parts_of(lengths);
    k.y.resize(m);
    for (double& v : k.y) v = (random.next() % 8 == 0) ? 0 : 0.125 * (1 + random.next() % 4);
    k.stock = stock_of(30000 + random.next() % 120000 + k.blade, 0.5 + random.next() % 3);
    k.garbage = random.next() % 3 == 0 ? static_cast<int>(random.next() % 300) : 0;
    k.reused = k.garbage > 0 ? k.garbage + static_cast<int>(random.next() % 2000) : 0;
    return k;
  });
}
