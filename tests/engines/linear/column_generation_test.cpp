// The column generation: its starting patterns, which start it takes, and the value of
// the relaxation it reaches, checked against an independent computation (every vertex
// of the covering problem over all patterns) on small seeded jobs.
#include "engines/linear/column_generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/random_generator.h"
#include "engines/linear/integer_dive.h"
#include "engines/linear/pattern_search.h"
#include "pattern_job_values.h"
#include "seeded_random.h"

namespace {

// Owns the patterns a test creates: delete_patterns runs when the holder leaves scope, including
// after an ASSERT returns early. items() walks from head to tail, so the vector keeps list order,
// which the tests index by position.
struct t_owned_list {
  t_list list;
  ~t_owned_list() { delete_patterns(list); }
  std::vector<t_pattern*> items() const {
    std::vector<t_pattern*> v;
    for (t_list_node* n = list.head; n; n = n->next) v.push_back(pattern_of(n));
    return v;
  }
};

// Copies the first number_of_part_types entries of counts so that two patterns can be compared
// with == against an expected vector.
std::vector<int> counts_of(const t_pattern& p) {
  return std::vector<int>(p.counts, p.counts + p.number_of_part_types);
}

// Every count vector that fits a stock type, without a demand limit.
void all_patterns(const std::vector<t_part_type>& parts, int length, size_t i,
                  std::vector<int>& counts, std::vector<std::vector<int>>& out) {
  // Every type has a count now, so the vector is one pattern. The all-zero vector is among those
  // collected.
  if (i == parts.size()) {
    out.push_back(counts);
    return;
  }
  // c grows while c pieces still fit the remaining length. For example, with parts of 300 and 200
  // on 1000, c0 runs 0..3; after c0 = 1 the rest is 700 and c1 runs 0..3.
  for (int c = 0; c * parts[i].length <= length; ++c) {
    counts[i] = c;
    all_patterns(parts, length - c * parts[i].length, i + 1, counts, out);
  }
  // Resets the slot so that the caller's vector is all zeros again once this level returns.
  counts[i] = 0;
}

// Least cost of covering the demand by all patterns, fractional: the best feasible basis
// among all choices of m columns (patterns and surplus columns).
double covering_lp(const std::vector<t_part_type>& parts, const std::vector<t_stock_type>& stocks) {
  const int m = static_cast<int>(parts.size());
  std::vector<std::vector<double>> columns;
  std::vector<double> costs;
  for (const t_stock_type& s : stocks) {
    std::vector<std::vector<int>> found;
    std::vector<int> counts(m, 0);
    all_patterns(parts, s.length, 0, counts, found);
    for (const std::vector<int>& c : found) {
      columns.emplace_back(c.begin(), c.end());
      costs.push_back(s.cost);
    }
  }
  // One surplus column of −1 per part type, at cost 0, lets a basis exceed a demand. The covering
  // constraints (counts ≥ demand) then become equalities B x = d that a basis can solve.
  for (int i = 0; i < m; ++i) {
    std::vector<double> surplus(m, 0.0);
    surplus[i] = -1;
    columns.push_back(surplus);
    costs.push_back(0);
  }
  const int n = static_cast<int>(columns.size());
  double best = 1e300;
  std::vector<int> pick(m);
  // pick is a strictly increasing choice of m column indices, starting at 0..m−1. The loop visits
  // every such choice once, which stays small for the m ≤ 3 the trials use.
  for (int i = 0; i < m; ++i) pick[i] = i;
  for (;;) {
    // Solve B x = d by Gauss-Jordan with partial pivoting.
    std::vector<std::vector<double>> a(m, std::vector<double>(m + 1));
    for (int i = 0; i < m; ++i) {
      for (int k = 0; k < m; ++k) a[i][k] = columns[pick[k]][i];
      a[i][m] = parts[i].count;
    }
    bool singular = false;
    // Gauss-Jordan clears column k from every other row, leaving one diagonal entry per row. A
    // best pivot under 1e-9 in magnitude marks B as singular, and that choice is skipped.
    for (int k = 0; k < m && !singular; ++k) {
      int p = k;
      for (int i = k + 1; i < m; ++i)
        if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
      if (std::fabs(a[p][k]) < 1e-9) {
        singular = true;
        break;
      }
      std::swap(a[p], a[k]);
      for (int i = 0; i < m; ++i)
        if (i != k) {
          const double f = a[i][k] / a[k][k];
          for (int t = k; t <= m; ++t) a[i][t] -= f * a[k][t];
        }
    }
    if (!singular) {
      bool feasible = true;
      double cost = 0;
      for (int k = 0; k < m; ++k) {
        // After elimination row k reads a[k][k]·x_k = a[k][m]. A value down to −1e-9 still counts
        // as 0, so rounding does not reject a feasible basis.
        const double x = a[k][m] / a[k][k];
        feasible = feasible && x >= -1e-9;
        cost += x * costs[pick[k]];
      }
      // The minimum of the covering relaxation is reached at a basic feasible solution, so the
      // least cost over all feasible bases is its value.
      if (feasible && cost < best) best = cost;
    }
    // This is the next choice in order. Find the rightmost index that can still grow (pick[k] < n
    // − m + k), step it, and set the later ones to follow it. For example, with n = 5 and m = 2,
    // {0,4} becomes {1,2}. When none can grow, every choice has been tried.
    int k = m - 1;
    while (k >= 0 && pick[k] == n - m + k) --k;
    if (k < 0) break;
    ++pick[k];
    for (int t = k + 1; t < m; ++t) pick[t] = pick[t - 1] + 1;
  }
  return best;
}

}  // namespace

// Traced: pattern 0 starts at type 0 and takes one 300, capped by its demand of 1. The rest of 700
// takes three 200s, leaving 100. Pattern 1 starts at type 1 and takes five 200s, both the fit and
// the demand, and then wraps to type 0 with nothing left.
TEST(ColumnGeneration, StartingPatternsFillFromEachTypeOn) {
  const t_part_type parts[] = {part(300, 1), part(200, 5)};
  const t_stock_type stocks[] = {stock(1000, 5, 1000)};
  t_owned_list patterns;
  initial_patterns(parts, 2, stocks, 1, patterns.list, 0, 0);
  const std::vector<t_pattern*> p = patterns.items();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(counts_of(*p[0]), (std::vector<int>{1, 3})) << "one 300, then three 200s";
  EXPECT_EQ(p[0]->waste, 100);
  EXPECT_EQ(p[0]->utilized_part_length, 900);
  EXPECT_EQ(counts_of(*p[1]), (std::vector<int>{0, 5}));
}

TEST(ColumnGeneration, WithAWasteLimitStartingPatternsHoldOnePieceAndAnAllowedRest) {
  // Band 50 < rest < 600: the 300 leaves 50 on the 350 (garbage, allowed); the 200
  // would leave 150 there and goes to the 1000 (rest 800, reusable).
  const t_part_type parts[] = {part(300, 2), part(200, 2), part(400, 0)};
  const t_stock_type stocks[] = {stock(350, 5, 350), stock(1000, 5, 1000)};
  t_owned_list patterns;
  initial_patterns(parts, 3, stocks, 2, patterns.list, 50, 600);
  const std::vector<t_pattern*> p = patterns.items();
  ASSERT_EQ(p.size(), 3u);
  // merged_stock_index records the stock type each pattern was cut from. The 300 goes to the 350
  // stock, index 0.
  EXPECT_EQ(p[0]->merged_stock_index, 0);
  EXPECT_EQ(counts_of(*p[0]), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(p[1]->merged_stock_index, 1);
  EXPECT_EQ(counts_of(*p[1]), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(p[1]->waste, 800);
  EXPECT_EQ(counts_of(*p[2]), (std::vector<int>{0, 0, 0})) << "no demand: no piece";
}

// The greedy fill of one starting pattern over a full array, from type i on cyclically.
std::vector<int> greedy_fill(const std::vector<t_part_type>& parts, int i, long long length) {
  // Types are visited from i on, wrapping by modulo. Each takes as many pieces as fit the rest,
  // capped by its count, and a type of length 0 is skipped. For example, with many_types(3) (2400,
  // 2399, 2398, counts 1, 2, 3) from i = 2 on 6000: type 2 takes min(2, 3) = 2, leaving 1204, and
  // types 0 and 1 take none. A negative count gives c < 0, which is stored and adds its length
  // back to the rest.
  const int m = static_cast<int>(parts.size());
  std::vector<int> counts(m, 0);
  for (int t = 0; t < m; ++t) {
    const t_part_type& type = parts[(i + t) % m];
    if (type.length <= 0) continue;
    const long long c = std::min<long long>(length / type.length, type.count);
    counts[(i + t) % m] = static_cast<int>(c);
    length -= c * type.length;
  }
  return counts;
}

// Many part types, longest first, whose fills from the last types on wrap to the first.
std::vector<t_part_type> many_types(int m) {
  std::vector<t_part_type> parts;
  // Lengths fall by one from 2400, so with m = 1500 the shortest is 901. Counts cycle through 1,
  // 2, 3.
  for (int i = 0; i < m; ++i) parts.push_back(part(2400 - i, 1 + i % 3));
  return parts;
}

// Part types out of length order, as pieces of several priorities give them, with some
// no longer demanded, one of no length and one demanded below 0 (which every fill takes).
std::vector<t_part_type> mixed_types(int m) {
  // The fixed seed gives the same types on every call: lengths 300..2399 and counts 0..3. Then one
  // type at m/3 gets length 0 and one at m/2 gets count −1.
  t_linear_random random;
  random.seed(43);
  std::vector<t_part_type> parts;
  for (int i = 0; i < m; ++i)
    parts.push_back(
        part(300 + static_cast<int>(random.next() % 2100), static_cast<int>(random.next() % 4)));
  parts[m / 3].length = 0;
  parts[m / 2].count = -1;
  return parts;
}

TEST(ColumnGeneration, StartingPatternsOfManyTypesReadAsTheirFill) {
  const int m = 1500;
  const struct {
    const char* why;
    std::vector<t_part_type> parts;
    int max_garbage, min_reused;
  } cases[] = {
      {"greedy fill", many_types(m), 0, 0},
      {"greedy fill of mixed types", mixed_types(m), 0, 0},
      {"one piece under a waste limit", many_types(m), 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::vector<t_part_type>& parts = c.parts;
    const t_stock_type stocks[] = {stock(6000, 1000, 6000)};
    t_owned_list patterns;
    initial_patterns(parts.data(), m, stocks, 1, patterns.list, c.max_garbage, c.min_reused);
    const std::vector<t_pattern*> p = patterns.items();
    // There is one starting pattern per part type, in type order, so p[i] is the pattern that
    // starts at type i.
    ASSERT_EQ(p.size(), static_cast<size_t>(m));
    for (int i = 0; i < m; ++i) {
      SCOPED_TRACE(i);
      std::vector<int> expected(m, 0);
      // Without a waste limit the pattern is the cyclic greedy fill. Under a limit it is one piece
      // of type i, or none when its count is not above 0.
      if (c.max_garbage == 0)
        expected = greedy_fill(parts, i, 6000);
      else
        expected[i] = parts[i].count > 0 ? 1 : 0;
      ASSERT_EQ(p[i]->number_of_part_types, m);
      EXPECT_FALSE(p[i]->full()) << "a few pieces of many types: only those stored";
      long long used = 0;
      for (int k = 0; k < m; ++k) {
        ASSERT_EQ(p[i]->count_of(k), expected[k]) << "type " << k;
        used += static_cast<long long>(expected[k]) * parts[k].length;
      }
      // The used length and the waste both follow from the expected counts, e.g. 2 × 2398 = 4796
      // used leaves 1204.
      EXPECT_EQ(p[i]->utilized_part_length, used);
      EXPECT_EQ(p[i]->waste, 6000 - used);
    }
  }
}

TEST(ColumnGeneration, TheRelaxationOfStoredCountsIsThatOfFullOnes) {
  // The starting patterns again with only the counts that are not 0 stored; the integer
  // dive fixes some of them, which takes their counts off the demand.
  const int m = 120;
  const std::vector<t_part_type> parts = many_types(m);
  const t_stock_type stocks[] = {stock(6000, 1000, 6000)};
  t_owned_list whole, sparse;
  initial_patterns(parts.data(), m, stocks, 1, whole.list, 0, 0);
  for (const t_pattern* p : whole.items()) {
    std::vector<int> types, counts;
    for (int k = 0; k < m; ++k)
      if (p->counts[k] != 0) {
        types.push_back(k);
        counts.push_back(p->counts[k]);
      }
    // The copy keeps only the nonzero entries through the (types, counts) constructor and the same
    // stock index. Both lists therefore describe the same columns in the same order.
    t_pattern* copy = new t_pattern(m, static_cast<int>(types.size()), types.data(), counts.data());
    copy->merged_stock_index = p->merged_stock_index;
    sparse.list.append(copy);
  }
  // Each of the m starting patterns costs 6000, and the demand of each row is its type's count.
  std::vector<double> costs(m, 6000), demand(m);
  for (int i = 0; i < m; ++i) demand[i] = parts[i].count;
  double objective[2] = {0, 0};
  std::vector<double> duals[2] = {std::vector<double>(m), std::vector<double>(m)};
  t_owned_list* lists[2] = {&sparse, &whole};
  for (int k = 0; k < 2; ++k) {
    t_simplex solver;
    ASSERT_TRUE(solve_integer(solver, lists[k]->list, m, costs.data(), demand.data(), 6,
                              &objective[k], duals[k].data()));
  }
  // Exact equality, not a tolerance: the storage form of the counts must not change any
  // arithmetic.
  EXPECT_EQ(objective[0], objective[1]);
  EXPECT_EQ(duals[0], duals[1]);
  const std::vector<t_pattern*> a = sparse.items(), b = whole.items();
  int fixed = 0;
  for (int j = 0; j < m; ++j) {
    EXPECT_EQ(a[j]->repetitions, b[j]->repetitions) << "pattern " << j;
    if (a[j]->repetitions != 0) ++fixed;
  }
  // At least one pattern must be fixed, so the repetitions compared above are not all trivially 0.
  EXPECT_GT(fixed, 0);
}

TEST(ColumnGeneration, MorePartTypesThanPhaseOnePivotsLeaveTheStartingPatternsUncut) {
  for (int m : {t_simplex::k_pivot_limit + 2, 260}) {
    SCOPED_TRACE(m);
    const std::vector<t_part_type> parts = many_types(m);
    const t_stock_type stocks[] = {stock(6000, 1000, 6000)};
    t_owned_list started, generated;
    initial_patterns(parts.data(), m, stocks, 1, started.list, 0, 0);
    // There is one cost per starting pattern, sized from the list, beside one demand and one dual
    // per type.
    std::vector<double> costs(started.list.count, 6000), demand(m), duals(m);
    for (int i = 0; i < m; ++i) demand[i] = parts[i].count;
    t_simplex solver;
    double objective = 0;
    EXPECT_FALSE(solve_integer(solver, started.list, m, costs.data(), demand.data(), 1, &objective,
                               duals.data()))
        << "the relaxation the loop would start with cannot be solved";

    // The list is preloaded with k_max_enumerated_patterns + 1 empty patterns, the count
    // exact_cover_search leaves when it passes its cap, as the next test asserts.
    for (int k = 0; k <= k_max_enumerated_patterns; ++k) generated.list.append(new t_pattern(m));
    column_generation(parts.data(), m, stocks, 1, generated.list, 1, 0, 0, 0);
    const std::vector<t_pattern*> a = started.items(), b = generated.items();
    ASSERT_EQ(a.size(), b.size());
    for (size_t j = 0; j < a.size(); ++j) {
      // column_generation swaps them for the starting patterns and leaves every repetition at 0,
      // since the relaxation cannot be solved.
      EXPECT_TRUE(patterns_equal(*a[j], *b[j])) << "pattern " << j;
      EXPECT_EQ(b[j]->repetitions, 0) << "pattern " << j;
    }
  }
}

TEST(ColumnGeneration, MoreThanTheCapStartsFromStartingPatternsAndPrices) {
  std::vector<t_part_type> parts;
  // There are twelve types of 100..177, each demanded 3 times, on one stock of 1000 with 40 bars.
  for (int i = 0; i < 12; ++i) parts.push_back(part(100 + 7 * i, 3));
  const t_stock_type stocks[] = {stock(1000, 40, 1000)};
  t_owned_list patterns;
  ASSERT_FALSE(exact_cover_search(parts.data(), 12, stocks, 1, patterns.list, 1));
  ASSERT_EQ(patterns.list.count, k_max_enumerated_patterns + 1);
  column_generation(parts.data(), 12, stocks, 1, patterns.list, 1, 0, 0, 0);
  const std::vector<t_pattern*> p = patterns.items();
  // Pricing adds columns beyond the 12 starting patterns, at most one per iteration up to
  // k_last_pricing_iteration.
  ASSERT_GT(p.size(), 12u);
  ASSERT_LE(p.size(), 12u + k_last_pricing_iteration + 1);
  EXPECT_EQ(counts_of(*p[0])[0], 3) << "the first starting pattern begins with type 0";
  double covered_length = 0;
  // The cut length summed over patterns must reach the demanded length, a necessary condition for
  // covering every piece.
  for (const t_pattern* q : p) covered_length += q->repetitions * q->utilized_part_length;
  double demanded = 0;
  for (const t_part_type& t : parts) demanded += static_cast<double>(t.length) * t.count;
  EXPECT_GE(covered_length, demanded - 1e-6);
}

TEST(ColumnGeneration, SmallEnumeratedJobsAreSearchedExactly) {
  const t_part_type parts[] = {part(600, 2), part(500, 2)};
  const t_stock_type stocks[] = {stock(1000, 2, 1000)};
  t_owned_list patterns;
  ASSERT_FALSE(exact_cover_search(parts, 2, stocks, 1, patterns.list, 0))
      << "level 0 allows no cover search";
  const int enumerated = patterns.list.count;
  column_generation(parts, 2, stocks, 1, patterns.list, 1, 0, 0, 0);
  EXPECT_EQ(patterns.list.count, enumerated) << "no pricing after an exact search";
  double bars = 0;
  for (const t_pattern* p : patterns.items()) {
    // After the exact search every repetition is whole.
    EXPECT_EQ(p->repetitions, std::floor(p->repetitions));
    bars += p->repetitions;
  }
  EXPECT_EQ(bars, 2);
}

TEST(ColumnGeneration, ReachesTheValueOfTheRelaxationOverAllPatterns) {
  const unsigned seed = 5150;
  t_seeded_random seeded(seed);
  t_linear_random& random = seeded.random;
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    // Each trial has 1..3 types of length 150..749 and demand 1..9, and 1 or 2 stock types of
    // 800..1599 whose cost equals their length.
    const int m = 1 + random.next() % 3;
    std::vector<t_part_type> parts;
    for (int i = 0; i < m; ++i)
      parts.push_back(part(150 + random.next() % 600, 1 + random.next() % 9));
    std::vector<t_stock_type> stocks;
    const int stock_types = 1 + random.next() % 2;
    for (int s = 0; s < stock_types; ++s) {
      const int length = 800 + random.next() % 800;
      stocks.push_back(stock(length, 100, length));
    }
    // A tiny garbage limit with no reused limit makes no band but takes the priced
    // path from starting patterns.
    t_owned_list patterns;
    column_generation(parts.data(), m, stocks.data(), stock_types, patterns.list, 1, 1, 0, 0);
    double value = 0;
    for (const t_pattern* p : patterns.items())
      value += p->repetitions * stocks[p->merged_stock_index].cost;
    EXPECT_NEAR(value, covering_lp(parts, stocks), 1e-6);
  }
}
