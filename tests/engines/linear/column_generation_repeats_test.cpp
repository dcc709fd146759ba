// The column generation's short cut for a stuck relaxation: when every solve repeats the
// one before, the remaining solves are not run but their outcome is written at once. The
// patterns it leaves must be exactly those of running every solve, checked against the
// plain loop on jobs that get stuck (a relaxation too large for the pivot limit) and on
// jobs that do not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/random_generator.h"
#include "engines/linear/column_generation.h"
#include "engines/linear/integer_dive.h"
#include "engines/linear/pattern_pricing.h"
#include "engines/linear/pattern_search.h"
#include "engines/linear/simplex.h"

namespace {

struct t_owned_list {
  t_list list;
  ~t_owned_list() { delete_patterns(list); }
};

bool same_counts(const t_pattern& a, const t_pattern& b) {
  if (a.merged_stock_index != b.merged_stock_index ||
      a.number_of_part_types != b.number_of_part_types)
    return false;
  return std::equal(a.counts, a.counts + a.number_of_part_types, b.counts);
}

// Every solve run, from the starting patterns: the loop without the short cut. Tells
// how often the pricing gave the pattern it gave the iteration before.
int plain_column_generation(const std::vector<t_part_type>& parts,
                            const std::vector<t_stock_type>& stocks, t_list& patterns,
                            int max_garbage, int min_reused) {
  const int m = static_cast<int>(parts.size());
  const int stock_count = static_cast<int>(stocks.size());
  initial_patterns(parts.data(), m, stocks.data(), stock_count, patterns, max_garbage, min_reused);
  std::vector<double> demand(m), duals(m);
  for (int i = 0; i < m; ++i) demand[i] = parts[i].count;
  t_simplex solver;
  t_knapsack_tables tables;
  int repeats = 0;
  const t_pattern* previous = nullptr;
  for (int e = 0;; ++e) {
    std::vector<double> costs;
    for (t_list_node* node = patterns.head; node; node = node->next)
      costs.push_back(stocks[pattern_of(node)->merged_stock_index].cost);
    for (t_list_node* node = patterns.head; node; node = node->next)
      pattern_of(node)->repetitions = 0;
    double objective = 0;
    if (!solve_integer(solver, patterns, m, costs.data(), demand.data(), 1, &objective,
                       duals.data()))
      break;
    t_pattern* p = new t_pattern(m);
    int kind = 0;
    const int s = price(duals.data(), parts.data(), m, stocks.data(), stock_count, *p, &kind,
                        max_garbage, min_reused, 0, tables);
    if (s < 0) {
      delete p;
      break;
    }
    p->merged_stock_index = s;
    p->repetitions = 0;
    patterns.append(p);
    if (previous && same_counts(*p, *previous)) ++repeats;
    previous = p;
    if (e == k_last_pricing_iteration) break;
  }
  return repeats;
}

// Part types as the engine groups them: distinct lengths, longest first.
std::vector<t_part_type> part_types(const std::vector<int>& lengths) {
  std::vector<int> sorted = lengths;
  std::sort(sorted.begin(), sorted.end(), std::greater<int>());
  std::vector<t_part_type> types;
  for (int length : sorted) {
    if (types.empty() || types.back().length != length) {
      t_part_type t;
      t.length = length;
      types.push_back(t);
    }
    types.back().count += 1;
  }
  return types;
}

// Pieces cut from whole bars of 1000 in threes (lengths 250 to 500): every bar of the
// best plan is used up, and the relaxation is so degenerate that a phase often runs
// into its pivot limit.
std::vector<int> triplets(t_linear_random& random, int bars) {
  std::vector<int> lengths;
  for (int k = 0; k < bars; ++k) {
    const int a = 380 + random.next() % 111;
    const int b = 250 + random.next() % (1000 - a - 500 + 1);
    lengths.push_back(a);
    lengths.push_back(b);
    lengths.push_back(1000 - a - b);
  }
  return lengths;
}

// Lengths drawn evenly from shortest to longest.
std::vector<int> uniform(t_linear_random& random, int pieces, int shortest, int longest) {
  std::vector<int> lengths;
  for (int k = 0; k < pieces; ++k)
    lengths.push_back(shortest + random.next() % (longest - shortest + 1));
  return lengths;
}

struct t_job {
  const char* name;
  unsigned seed;
  bool triplets;  // else 60 pieces of 20 to 100
  std::vector<int> stock_lengths;
  int max_garbage;
  int min_reused;
  bool stuck;  // whether the plain loop gets stuck on it
};

// The stuck jobs start repeating themselves from 92 to 14 solves before the last; the
// short cut then writes the outcome of 90 to 12 solves at once.
const t_job kJobs[] = {
    {"triplets stuck early", 10, true, {1000}, 0, 0, true},
    {"triplets stuck halfway", 4, true, {1000}, 0, 0, true},
    {"triplets on two stocks", 3, true, {1000, 1100}, 0, 0, true},
    // A waste limit prices by the knapsack and starts from one piece a pattern.
    {"triplets under a waste limit", 2, true, {1000}, 1, 0, true},
    {"triplets under a waste limit stuck late", 5, true, {1000}, 1, 0, true},
    {"triplets never stuck", 1, true, {1000}, 0, 0, false},
    {"few types, solved before the limit", 1, false, {150}, 0, 0, false},
};

void PrintTo(const t_job& job, std::ostream* out) { *out << job.name; }

class ColumnGenerationRepeats : public ::testing::TestWithParam<t_job> {};

TEST_P(ColumnGenerationRepeats, LeavesThePatternsOfRunningEverySolve) {
  const t_job& job = GetParam();
  t_linear_random random;
  random.seed(job.seed);
  const std::vector<int> lengths =
      job.triplets ? triplets(random, 40) : uniform(random, 60, 20, 100);
  std::vector<t_part_type> parts = part_types(lengths);
  std::vector<t_stock_type> stocks;
  for (int length : job.stock_lengths) {
    t_stock_type s;
    s.length = length;
    s.count = static_cast<int>(lengths.size());
    s.cost = length;
    stocks.push_back(s);
  }
  const int m = static_cast<int>(parts.size());

  t_owned_list plain;
  const int repeats =
      plain_column_generation(parts, stocks, plain.list, job.max_garbage, job.min_reused);
  if (job.stuck)
    ASSERT_GT(repeats, 10) << "the job must get stuck to show the short cut";
  else
    ASSERT_EQ(repeats, 0);

  // More patterns than are enumerated make the column generation start from its
  // starting patterns, as the plain loop did.
  t_owned_list shortened;
  for (int k = 0; k <= k_max_enumerated_patterns; ++k) shortened.list.append(new t_pattern(m));
  column_generation(parts.data(), m, stocks.data(), static_cast<int>(stocks.size()), shortened.list,
                    1, job.max_garbage, job.min_reused, 0);

  ASSERT_EQ(shortened.list.count, plain.list.count);
  int position = 0;
  for (t_list_node *a = plain.list.head, *b = shortened.list.head; a && b;
       a = a->next, b = b->next, ++position) {
    SCOPED_TRACE("pattern " + std::to_string(position));
    const t_pattern& expected = *pattern_of(a);
    const t_pattern& got = *pattern_of(b);
    EXPECT_TRUE(same_counts(got, expected));
    EXPECT_EQ(got.repetitions, expected.repetitions);
    EXPECT_EQ(got.waste, expected.waste);
    EXPECT_EQ(got.utilized_part_length, expected.utilized_part_length);
    EXPECT_EQ(got.shadow_cost, expected.shadow_cost);
  }
}

INSTANTIATE_TEST_SUITE_P(Jobs, ColumnGenerationRepeats, ::testing::ValuesIn(kJobs),
                         [](const ::testing::TestParamInfo<t_job>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
