// The search and angle methods: the permutation table of method 25 and its re-ordering
// of angled bars, the exact value search (17), the exhaustive order search and the
// merging of two bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engines/linear/linear_component.h"
#include "engines/linear/permutation_table.h"
#include "linear_run.h"

TEST(PermutationTable, FirstRowsAsListed) {
  const int expected[][5] = {{0, 1, 2, 3, 4}, {1, 0, 2, 3, 4}, {0, 2, 1, 3, 4}, {1, 2, 0, 3, 4},
                             {2, 0, 1, 3, 4}, {2, 1, 0, 3, 4}, {0, 1, 3, 2, 4}};
  for (int r = 0; r < 7; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(std::vector<int>(permutation_row(r), permutation_row(r) + 5),
              std::vector<int>(expected[r], expected[r] + 5));
  }
}

TEST(PermutationTable, FirstKFactorialRowsAreEveryOrderOfTheFirstKEntries) {
  int factorial = 1;
  for (int k = 1; k <= k_permutation_width; ++k) {
    factorial *= k;
    SCOPED_TRACE(k);
    std::set<std::vector<int>> seen;
    for (int r = 0; r < factorial; ++r) {
      const int* row = permutation_row(r);
      std::vector<int> head(row, row + k);
      std::vector<int> sorted = head;
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < k; ++i) EXPECT_EQ(sorted[i], i);
      for (int i = k; i < k_permutation_width; ++i)
        EXPECT_EQ(row[i], i) << "later entries stay in place";
      seen.insert(head);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), factorial);
  }
  EXPECT_EQ(factorial, k_permutation_rows);
}

namespace {

// Five mitred pieces of 100 that chain without gaps only in one order: each right end
// is parallel to the next left end (e + a = 180). No turns are allowed, every other join
// costs a gap of 50, and the pieces come in a scrambled order. The angled search is cut
// to its first eight orders, so the bar-by-bar methods leave gaps that method 25 closes.
std::vector<t_piece_spec> chain(int pieces) {
  const double left[] = {90, 120, 130, 140, 150, 160};
  const double right[] = {60, 50, 40, 30, 20, 90};
  const int scrambled[] = {3, 0, 5, 4, 2, 1};
  std::vector<t_piece_spec> demand;
  for (int k = 0; k < 6; ++k) {
    const int i = scrambled[k];
    if (i >= pieces - 1 && i != 5) continue;
    const int at = i == 5 ? pieces - 1 : i;
    demand.push_back(t_piece_spec{100, left[at], at == pieces - 1 ? 90 : right[at]});
  }
  return demand;
}

t_captured_run run_chain(TStrandex& c, int pieces) {
  load_job(c, chain(pieces), {{1000, 1}});
  c.set_OxRotationAllowed(0);
  c.set_OyRotationAllowed(0);
  c.set_OzRotationAllowed(0);
  c.set_SpaceBetweenCuts(50);
  c.set_SpareInt(0);
  return optimize(c);
}

}  // namespace

TEST(AngleMethods, ReorderingClosesTheGapsOfABarOfFivePieces) {
  TStrandex c;
  const t_captured_run run = run_chain(c, 5);
  ASSERT_EQ(run.bars.size(), 1u);
  ASSERT_EQ(run.bars[0].pieces.size(), 5u);
  EXPECT_EQ(c.get_WinningMethod(), 25);
  EXPECT_NEAR(run.bars[0].pieces.back().end, 500, 1e-9) << "no gap left";
  EXPECT_NEAR(run.bars[0].waste, 500, 1e-9) << "the waste follows the new layout";
  int64_t v = 0;
  c.GetMethodUtilizedPartLength(25, &v);
  EXPECT_EQ(v, 500);
}

TEST(AngleMethods, ABarOfSixPiecesIsNotReordered) {
  TStrandex c;
  const t_captured_run run = run_chain(c, 6);
  ASSERT_EQ(run.bars.size(), 1u);
  EXPECT_NE(c.get_WinningMethod(), 25);
  EXPECT_GT(run.bars[0].pieces.back().end, 600 + 1e-9);
}

TEST(AngleMethods, MitredJobsGiveConsistentPlansThroughTheAngledMethod) {
  // Mitred pieces of a few kinds on two stock lengths: whatever method wins, every piece
  // is cut once and the stock of each bar is used once.
  std::vector<t_piece_spec> demand;
  for (int i = 0; i < 24; ++i)
    demand.push_back(t_piece_spec{200 + 50 * (i % 4), i % 3 ? 45.0 : 90.0, 135});
  TStrandex c;
  load_job(c, demand, {{1000, 10}, {1500, 10}});
  c.set_BladeWidth(3);
  c.set_Width(40);
  const t_captured_run run = optimize(c);
  EXPECT_EQ(run.placed, 24);
  std::set<int> pieces, stock;
  for (const t_captured_bar& bar : run.bars) {
    EXPECT_TRUE(stock.insert(bar.stock_index).second);
    for (const t_captured_piece& p : bar.pieces) {
      EXPECT_TRUE(pieces.insert(p.demand_index).second);
      EXPECT_EQ(run.repository_of_demand[p.demand_index], bar.stock_index);
      EXPECT_LE(p.end, bar.stock_index < 10 ? 1000 : 1500);
    }
  }
  EXPECT_EQ(pieces.size(), 24u);
}

TEST(SearchMethods, ExactValueSearchRunsForTypeTwoWithinItsBudget) {
  // Values make the short pieces worth more; the run must stay consistent and place all.
  std::vector<t_piece_spec> demand;
  for (int i = 0; i < 6; ++i)
    demand.push_back(t_piece_spec{300 + 100 * (i % 3), 90, 90, 0, 10.0 - i});
  for (int level : {1, 50}) {
    SCOPED_TRACE(level);
    TStrandex c;
    load_job(c, demand, {{1000, 2}, {800, 2}});
    c.set_OptimizationType(2);
    c.set_OptimizationLevel(level);
    const t_captured_run run = optimize(c);
    EXPECT_EQ(run.placed, 6);
    int64_t parts = 0, stock = 0;
    c.GetMethodUtilizedPartLength(17, &parts);
    c.GetMethodUtilizedStockLength(17, &stock);
    EXPECT_GE(parts, 0) << "method 17 ran";
    EXPECT_LE(parts, stock);
  }
}

TEST(SearchMethods, ExhaustiveOrderSearchTriesEveryPairWhenFewEnough) {
  TStrandex c;
  load_job(c, {{600}, {400}, {400}}, {{600, 1}, {1000, 1}});
  c.set_BladeWidth(0);
  t_demand_piece demand[3];
  t_repository_piece stock[2];
  const int lengths[] = {400, 400, 600};
  for (int i = 0; i < 3; ++i) {
    demand[i].length = lengths[i];
    demand[i].index = i;
  }
  stock[0].length = 600;
  stock[0].index = 0;
  stock[0].cost = 600;
  stock[1].length = 1000;
  stock[1].index = 1;
  stock[1].cost = 1000;
  t_solution_1d best;
  best.allocated_num_stock = best.num_stock = 2;
  best.allocated_num_parts = best.num_parts = 3;
  ASSERT_TRUE(best.reset());
  ASSERT_TRUE(c.exhaustive_order_search(best, demand, 3, stock, 2));
  EXPECT_EQ(best.utilized_part_length, 1400);
  EXPECT_EQ(best.utilized_stock_length, 1600);
  EXPECT_EQ(best.bars.count, 2);

  // Seven different lengths and three stock lengths: 7! x 3! pairs, over level 1's 1000.
  t_demand_piece many[7];
  for (int i = 0; i < 7; ++i) {
    many[i].length = 100 + i;
    many[i].index = i;
  }
  t_repository_piece three[3];
  for (int j = 0; j < 3; ++j) {
    three[j].length = 500 + j;
    three[j].index = j;
  }
  t_solution_1d untouched;
  untouched.allocated_num_stock = 3;
  untouched.allocated_num_parts = 7;
  ASSERT_TRUE(untouched.reset());
  EXPECT_FALSE(c.exhaustive_order_search(untouched, many, 7, three, 3));
  EXPECT_EQ(untouched.bars.count, 0);
}

TEST(SearchMethods, MergePassPutsTwoBarsOnOneShorterFreePiece) {
  TStrandex c;
  load_job(c, {{300}, {400}}, {{1000, 2}, {800, 1}});
  t_repository_piece stock[3];
  for (int j = 0; j < 3; ++j) {
    stock[j].length = j < 2 ? 1000 : 800;
    stock[j].index = j;
    stock[j].cost = stock[j].length;
  }
  t_solution_1d s;
  s.allocated_num_stock = s.num_stock = 3;
  s.allocated_num_parts = s.num_parts = 2;
  ASSERT_TRUE(s.reset());
  for (int b = 0; b < 2; ++b) {
    t_solution_bar* bar = new t_solution_bar;
    t_bar_piece piece;
    piece.demand_index = b;
    bar->add_piece(piece);
    bar->stock_index = b;
    bar->length = 1000;
    bar->utilized_part_length = b == 0 ? 300 : 400;
    bar->waste = 1000 - bar->utilized_part_length;
    bar->cost = 1000;
    bar->pattern_number = b;
    s.add_bar(bar);
    s.set_placement(b, b);
    s.set_utilized_stock(b, b);
    s.utilized_part_length += bar->utilized_part_length;
    s.utilized_stock_length += 1000;
    s.waste += bar->waste;
    s.cost += 1000;
    s.num_wastes += 1;
  }
  EXPECT_TRUE(c.merge_bars_pass(s, stock, 3));
  ASSERT_EQ(s.bars.count, 1);
  const t_solution_bar& bar = *t_solution_1d::bar_of(s.bars.head);
  EXPECT_EQ(bar.stock_index, 2);
  EXPECT_EQ(bar.num_utilized, 2);
  EXPECT_EQ(bar.pieces[0].demand_index, 1) << "the other bar's pieces come first";
  EXPECT_EQ(s.utilized_stock_length, 800);
  EXPECT_EQ(s.cost, 800);
  EXPECT_EQ(s.waste, 100);
  EXPECT_EQ(s.utilized_stock(2), 0);
  EXPECT_EQ(s.utilized_stock(0), -1);
  EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[0], 2);
  EXPECT_FALSE(c.merge_bars_pass(s, stock, 3)) << "nothing more to merge";
}
