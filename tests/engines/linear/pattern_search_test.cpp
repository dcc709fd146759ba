// The enumeration of patterns and the two exact searches, checked against brute force
// on small jobs.
#include "engines/linear/pattern_search.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// Types built straight from (length, count) pairs, with each stock's cost equal to its length.
struct t_job {
  std::vector<t_part_type> parts;
  std::vector<t_stock_type> stocks;
};

t_job job(const std::vector<std::pair<int, int>>& parts,
          const std::vector<std::pair<int, int>>& stocks) {
  t_job j;
  for (const auto& p : parts) {
    t_part_type t;
    t.length = p.first;
    t.count = p.second;
    j.parts.push_back(t);
  }
  for (const auto& s : stocks) {
    t_stock_type t;
    t.length = s.first;
    t.count = s.second;
    t.cost = s.first;
    j.stocks.push_back(t);
  }
  return j;
}

// Frees the listed patterns at scope exit, including when an ASSERT leaves a test early.
struct t_owned_list {
  t_list list;
  ~t_owned_list() { delete_patterns(list); }
  std::vector<t_pattern*> items() const {
    std::vector<t_pattern*> v;
    for (t_list_node* n = list.head; n; n = n->next) v.push_back(pattern_of(n));
    return v;
  }
};

// Reads the count array directly, so it suits only patterns that store every count.
std::vector<int> counts_of(const t_pattern& p) {
  return std::vector<int>(p.counts, p.counts + p.number_of_part_types);
}

}  // namespace

// Stock 600 comes first: a count of 0, 1 or 2 for the 300 type leaves room for 3, 1 or 0 pieces of
// 200 (a rest of 100 for count 1). Stock 1000 follows, where 0, 1 or 2 leave room for min(5, 5), 3
// and 2, again with a rest of 100 for count 1.
TEST(PatternSearch, EnumerationWalksEveryCountAndFillsTheLastType) {
  t_job j = job({{300, 2}, {200, 5}}, {{600, 9}, {1000, 9}});
  t_owned_list patterns;
  int last_use[2];
  enumerate_patterns(j.parts.data(), 2, j.stocks.data(), 2, patterns.list, last_use);
  const std::vector<std::vector<int>> expected = {{0, 3}, {1, 1}, {2, 0}, {0, 5}, {1, 3}, {2, 2}};
  const std::vector<double> rests = {0, 100, 0, 0, 100, 0};
  const std::vector<t_pattern*> items = patterns.items();
  ASSERT_EQ(items.size(), expected.size());
  for (size_t k = 0; k < items.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(counts_of(*items[k]), expected[k]);
    EXPECT_EQ(items[k]->merged_stock_index, k < 3 ? 0 : 1);
    EXPECT_EQ(items[k]->waste, rests[k]);
    EXPECT_EQ(items[k]->utilized_part_length + items[k]->waste, k < 3 ? 600 : 1000);
  }
  // For both types 5 is expected, the index of the last pattern listed, which holds both types.
  EXPECT_EQ(last_use[0], 5);
  EXPECT_EQ(last_use[1], 5);
}

TEST(PatternSearch, EnumerationStopsItsWalkAtTheCap) {
  // Thirty types of up to twenty pieces on a long bar have more patterns than could ever
  // be walked: the walk must end at the cap, not go on without adding.
  std::vector<std::pair<int, int>> parts;
  for (int i = 0; i < 30; ++i) parts.push_back({100 + i, 20});
  t_job j = job(parts, {{10000, 5}, {20000, 5}});
  t_owned_list patterns;
  std::vector<int> last_use(30);
  enumerate_patterns(j.parts.data(), 30, j.stocks.data(), 2, patterns.list, last_use.data());
  // The walk stops one pattern past the cap, before stock type 1 is reached, and the exact cover
  // search then refuses to work with that many patterns.
  EXPECT_EQ(patterns.list.count, k_max_enumerated_patterns + 1);
  for (const t_pattern* p : patterns.items()) EXPECT_EQ(p->merged_stock_index, 0);
  EXPECT_FALSE(exact_cover_search(j.parts.data(), 30, j.stocks.data(), 2, patterns.list, 200));
}

// The cover found must reach every demand and cost as little as the cheapest cover the brute force
// finds.
TEST(PatternSearch, ExactCoverFindsTheCheapestCover) {
  // Brute force over every repetition vector of the enumerated patterns.
  struct t_case {
    std::vector<std::pair<int, int>> parts, stocks;
  } cases[] = {
      {{{300, 4}, {200, 3}}, {{1000, 50}}},
      {{{450, 3}, {300, 2}, {250, 3}}, {{1000, 50}}},
      {{{450, 2}, {300, 2}}, {{700, 50}, {1000, 50}}},
  };
  for (const t_case& c : cases) {
    t_job j = job(c.parts, c.stocks);
    const int m = static_cast<int>(j.parts.size());
    t_owned_list patterns;
    ASSERT_TRUE(exact_cover_search(j.parts.data(), m, j.stocks.data(),
                                   static_cast<int>(j.stocks.size()), patterns.list, 200));
    const std::vector<t_pattern*> items = patterns.items();
    double cost = 0;
    std::vector<int> produced(m, 0);
    for (const t_pattern* p : items) {
      // The cost is taken from the possibly fractional repetitions, while the pieces produced use
      // the truncated ones.
      cost += p->repetitions * j.stocks[p->merged_stock_index].cost;
      for (int i = 0; i < m; ++i) produced[i] += static_cast<int>(p->repetitions) * p->counts[i];
    }
    for (int i = 0; i < m; ++i) EXPECT_GE(produced[i], j.parts[i].count);
    double best = 1e300;
    std::vector<int> r(items.size(), 0);
    // Tries every vector of repetitions from 0 to 4 for each pattern, 5^n vectors in all.
    for (;;) {
      std::vector<int> made(m, 0);
      double c_sum = 0;
      for (size_t k = 0; k < items.size(); ++k) {
        c_sum += r[k] * j.stocks[items[k]->merged_stock_index].cost;
        for (int i = 0; i < m; ++i) made[i] += r[k] * items[k]->counts[i];
      }
      bool covers = true;
      for (int i = 0; i < m; ++i) covers = covers && made[i] >= j.parts[i].count;
      if (covers && c_sum < best) best = c_sum;
      size_t k = 0;
      while (k < r.size() && ++r[k] > 4) r[k++] = 0;
      if (k == r.size()) break;
    }
    EXPECT_EQ(cost, best);
  }
}

TEST(PatternSearch, ExactCoverRefusesASearchLargerThanTheLevelAllows) {
  t_job j = job({{30, 400}, {20, 500}, {70, 300}}, {{1000, 9}});
  t_owned_list patterns;
  // At level 1 the search gives up, but the patterns it enumerated stay in the list and within the
  // cap.
  EXPECT_FALSE(exact_cover_search(j.parts.data(), 3, j.stocks.data(), 1, patterns.list, 1));
  EXPECT_GT(patterns.list.count, 0) << "the enumerated patterns stay for the next step";
  EXPECT_LE(patterns.list.count, k_max_enumerated_patterns);
}

// 600 + 500 = 1100 does not fit 1000, and two 600s do not fit one bar. The choices are 600 + 600
// on two bars (1200) or 1000 + 600 (1600).
TEST(PatternSearch, ExactPlacementSearchPlacesTheMostWithTheStockOnHand) {
  // Two bars of 1000 for 600, 600, 500, 500: two 500s on one bar and a 600 on the other
  // place the most.
  t_job j = job({{600, 2}, {500, 2}}, {{1000, 2}});
  t_owned_list patterns;
  int last_use[2];
  enumerate_patterns(j.parts.data(), 2, j.stocks.data(), 1, patterns.list, last_use);
  ASSERT_TRUE(exact_pattern_search(j.parts.data(), 2, j.stocks.data(), 1, patterns.list, 1));
  double placed = 0, bars = 0;
  for (const t_pattern* p : patterns.items()) {
    placed += p->repetitions * p->utilized_part_length;
    bars += p->repetitions;
  }
  EXPECT_EQ(placed, 1600);
  EXPECT_EQ(bars, 2);

  // One bar: two 500s.
  t_job one = job({{600, 2}, {500, 2}}, {{1000, 1}});
  t_owned_list single;
  enumerate_patterns(one.parts.data(), 2, one.stocks.data(), 1, single.list, last_use);
  ASSERT_TRUE(exact_pattern_search(one.parts.data(), 2, one.stocks.data(), 1, single.list, 1));
  placed = 0;
  for (const t_pattern* p : single.items()) placed += p->repetitions * p->utilized_part_length;
  EXPECT_EQ(placed, 1000);
}

// With pieces this small, many patterns fit a bar of 100, and 60 bars give more leaves than level
// 1's budget allows.
TEST(PatternSearch, ExactPlacementSearchGivesUpAtItsBudget) {
  // Many small pieces and many bars: far more than 10000 leaves at level 1.
  t_job j = job({{10, 200}, {11, 200}, {13, 200}}, {{100, 60}});
  t_owned_list patterns;
  int last_use[3];
  enumerate_patterns(j.parts.data(), 3, j.stocks.data(), 1, patterns.list, last_use);
  ASSERT_LE(patterns.list.count, k_max_enumerated_patterns);
  EXPECT_FALSE(exact_pattern_search(j.parts.data(), 3, j.stocks.data(), 1, patterns.list, 1));
}

// Each case's job is small enough that at most 10 patterns are enumerated, and each pattern is
// tried from 0 to 3 repetitions.
TEST(PatternSearch, ExactPlacementSearchMatchesBruteForce) {
  // Scarce stock of one or two lengths: the search must find the most placed length, and
  // the cheapest among equals, over every repetition vector that the stock and the demand
  // allow; a pattern's repetitions must give back their pieces before the next are tried.
  struct t_case {
    std::vector<std::pair<int, int>> parts, stocks;
  } cases[] = {
      {{{600, 2}, {500, 2}, {300, 3}}, {{1000, 3}}},
      {{{450, 3}, {300, 2}, {250, 3}}, {{700, 2}, {1000, 2}}},
      {{{400, 5}, {350, 4}}, {{1200, 2}, {800, 3}}},
      {{{700, 1}, {300, 6}}, {{1000, 3}}},
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    SCOPED_TRACE(n);
    const t_case& c = cases[n];
    t_job j = job(c.parts, c.stocks);
    const int m = static_cast<int>(j.parts.size());
    const int stock_count = static_cast<int>(j.stocks.size());
    t_owned_list patterns;
    std::vector<int> last_use(m);
    enumerate_patterns(j.parts.data(), m, j.stocks.data(), stock_count, patterns.list,
                       last_use.data());
    const std::vector<t_pattern*> items = patterns.items();
    ASSERT_LE(items.size(), 10u);
    ASSERT_TRUE(
        exact_pattern_search(j.parts.data(), m, j.stocks.data(), stock_count, patterns.list, 200));

    // What a repetition vector places and costs; false when the stock or demand forbid it.
    const auto outcome = [&](const std::vector<int>& r, double& placed, double& cost) {
      std::vector<int> made(m, 0), used(stock_count, 0);
      placed = cost = 0;
      for (size_t k = 0; k < items.size(); ++k) {
        used[items[k]->merged_stock_index] += r[k];
        cost += r[k] * j.stocks[items[k]->merged_stock_index].cost;
        placed += r[k] * items[k]->utilized_part_length;
        for (int i = 0; i < m; ++i) made[i] += r[k] * items[k]->counts[i];
      }
      for (int i = 0; i < m; ++i)
        if (made[i] > j.parts[i].count) return false;
      for (int s = 0; s < stock_count; ++s)
        if (used[s] > j.stocks[s].count) return false;
      return true;
    };
    std::vector<int> found;
    for (const t_pattern* p : items) found.push_back(static_cast<int>(p->repetitions));
    double placed = 0, cost = 0;
    // The search's own choice must be allowed by the stock and the demand before it is compared
    // with the brute force.
    ASSERT_TRUE(outcome(found, placed, cost));

    double best_placed = -1, best_cost = 0;
    std::vector<int> r(items.size(), 0);
    for (;;) {
      double p = 0, q = 0;
      // Prefers more placed length and, between equal lengths, the lower cost; the -1 start makes
      // the all-zero vector the first candidate.
      if (outcome(r, p, q) && (p > best_placed || (p == best_placed && q < best_cost))) {
        best_placed = p;
        best_cost = q;
      }
      size_t k = 0;
      while (k < r.size() && ++r[k] > 3) r[k++] = 0;
      if (k == r.size()) break;
    }
    EXPECT_EQ(placed, best_placed);
    EXPECT_EQ(cost, best_cost);
  }
}
