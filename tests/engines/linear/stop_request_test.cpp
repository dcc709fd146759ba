// A stop request raised while a run is inside one of its long steps: the pattern
// pricing, the simplex and the column generation look at it between their steps and
// leave at once without a result, and a whole run honours it like StopOptimization.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/stop_request.h"
#include "engines/linear/column_generation.h"
#include "engines/linear/linear_component.h"
#include "engines/linear/pattern_pricing.h"
#include "engines/linear/pattern_search.h"
#include "engines/linear/simplex.h"
#include "linear_run.h"
#include "pattern_job_values.h"

namespace {

struct t_owned_list {
  t_list list;
  ~t_owned_list() { delete_patterns(list); }
};

// Twelve part types, more enumerated patterns than the exact search takes: the column
// generation starts from starting patterns and prices new ones.
std::vector<t_part_type> twelve_types() {
  std::vector<t_part_type> parts;
  for (int i = 0; i < 12; ++i) parts.push_back(part(100 + 7 * i, 3));
  return parts;
}

TEST(StopRequest, EmptyOrLoweredRequestNeverStops) {
  EXPECT_FALSE(t_stop_request().raised());
  std::atomic<uint8_t> flag(0);
  const t_stop_request request(&flag);
  EXPECT_FALSE(request.raised());
  flag = 1;
  EXPECT_TRUE(request.raised());
}

TEST(StopRequest, KnapsackLeavesWithoutAPatternAndReadyForTheNextCall) {
  const std::vector<t_part_type> parts = {part(300, 5), part(450, 5)};
  const double duals[] = {0.3, 0.5};
  std::atomic<uint8_t> flag(1);
  t_knapsack_tables tables;
  tables.stop = t_stop_request(&flag);
  t_pattern stopped(2);
  EXPECT_FALSE(
      price_knapsack_dp(duals, parts.data(), 2, stock(1000, 1, 0.9), stopped, 0, 0, 0, tables));
  EXPECT_EQ(tables.reached_count, 0);
  EXPECT_EQ(stopped.counts[0] + stopped.counts[1], 0);
  // The same tables price as usual once the request is lowered.
  flag = 0;
  t_pattern priced(2);
  EXPECT_TRUE(
      price_knapsack_dp(duals, parts.data(), 2, stock(1000, 1, 0.9), priced, 0, 0, 0, tables));
  EXPECT_EQ(priced.counts[1], 2);
}

TEST(StopRequest, SimplexFailsBeforeItsSecondPivot) {
  t_owned_list patterns;
  const int m = 3;
  for (int i = 0; i < m; ++i) {
    t_pattern* p = new t_pattern(m);
    p->counts[i] = 1 + i;
    patterns.list.append(p);
  }
  const double costs[] = {1, 1, 1};
  const double demand[] = {4, 4, 4};
  double objective = 0, duals[m], values[m];
  int basis[m], map[m];
  std::atomic<uint8_t> flag(1);
  t_simplex simplex;
  simplex.stop = t_stop_request(&flag);
  EXPECT_FALSE(simplex.solve(patterns.list, m, costs, demand, nullptr, 0, &objective, duals, values,
                             basis, map));
  EXPECT_LE(simplex.pivots(), 1);
  flag = 0;
  ASSERT_TRUE(simplex.solve(patterns.list, m, costs, demand, nullptr, 0, &objective, duals, values,
                            basis, map));
  EXPECT_GT(simplex.pivots(), 1);
  EXPECT_NEAR(objective, 4 + 2 + 4 / 3.0, 1e-9);
}

TEST(StopRequest, ColumnGenerationPricesNothingAndLeavesEveryRepetitionZero) {
  const std::vector<t_part_type> parts = twelve_types();
  const t_stock_type stocks[] = {stock(1000, 40, 1000)};
  std::atomic<uint8_t> flag(1);
  t_owned_list patterns;
  ASSERT_FALSE(exact_cover_search(parts.data(), 12, stocks, 1, patterns.list, 1));
  column_generation(parts.data(), 12, stocks, 1, patterns.list, 1, 0, 0, 0, t_stop_request(&flag));
  EXPECT_EQ(patterns.list.count, 12) << "the starting patterns only";
  for (t_list_node* node = patterns.list.head; node; node = node->next)
    EXPECT_EQ(pattern_of(node)->repetitions, 0);
}

// A run whose owner raises the request at the first progress call, without calling
// StopOptimization: no method runs after it, and the run finishes once as a stopped run.
struct t_raising_owner {
  std::atomic<uint8_t> flag{0};
  int progress_calls = 0;
};

void raise_on_progress(void* user_data) {
  t_raising_owner* owner = static_cast<t_raising_owner*>(user_data);
  ++owner->progress_calls;
  owner->flag = 1;
}

TEST(StopRequest, RunRaisedAtTheFirstProgressCallRunsNoMethod) {
  std::vector<t_piece_spec> demand;
  for (int i = 0; i < 60; ++i) demand.push_back({200 + 13 * i});
  int methods_run[2] = {0, 0};
  int progress_calls[2] = {0, 0};
  for (int raised = 0; raised < 2; ++raised) {
    TStrandex c;
    load_job(c, demand, {{6000, 40}, {5000, 40}});
    c.set_OptimizationLevel(2);
    t_raising_owner owner;
    if (raised) {
      c.stop_flag = t_stop_request(&owner.flag);
      c.method_progress_callback = {&raise_on_progress, &owner};
      c.progress_callback = {&raise_on_progress, &owner};
    }
    const t_captured_run run = optimize(c, false);
    EXPECT_EQ(run.finished_calls, 1);
    for (int m = 0; m < k_number_of_methods; ++m) {
      double seconds = -1;
      c.GetMethodTime(m, &seconds);
      if (seconds >= 0) ++methods_run[raised];
    }
    progress_calls[raised] = owner.progress_calls;
  }
  EXPECT_GT(methods_run[0], 1);
  EXPECT_LE(methods_run[1], 1);
  EXPECT_GE(progress_calls[1], 1);
}

}  // namespace
