// Whole runs of the component on small jobs whose answer is known exactly: stock
// priorities, dropped pieces, cost, limits, positions of the cuts, mitred pieces and
// the stock-length search.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engines/linear/linear_component.h"
#include "linear_run.h"

namespace {

int stock_length(TStrandex& c, int stock_index) {
  int length = -1;
  double cost;
  int priority;
  int64_t user;
  c.GetRepositoryPiece2(stock_index, &length, &cost, &priority, &user);
  return length;
}

int stock_priority(TStrandex& c, int stock_index) {
  int length, priority = -1;
  double cost;
  int64_t user;
  c.GetRepositoryPiece2(stock_index, &length, &cost, &priority, &user);
  return priority;
}

// Sorts each bar's lengths and then the bars themselves, so the comparison ignores both cut order
// and bar order.
std::vector<std::vector<int>> sorted_bars(const t_captured_run& run,
                                          const std::vector<t_piece_spec>& demand) {
  std::vector<std::vector<int>> bars;
  for (const t_captured_bar& b : run.bars) {
    std::vector<int> l = bar_lengths(b, demand);
    std::sort(l.begin(), l.end());
    bars.push_back(l);
  }
  std::sort(bars.begin(), bars.end());
  return bars;
}

}  // namespace

// The demand totals 2000, and 200 + 300 + 500 and 400 + 600 each fill a 1000 bar exactly, so two
// bars with no waste is the only exact answer.
TEST(Optimize, FillsBarsExactlyAndCutsLongestFirst) {
  const std::vector<t_piece_spec> demand = {{200}, {300}, {500}, {600}, {400}};
  TStrandex c;
  load_job(c, demand, {{1000, 5}});
  const t_captured_run run = optimize(c);
  ASSERT_EQ(run.bars.size(), 2u);
  EXPECT_EQ(run.placed, 5);
  EXPECT_EQ(run.waste, 0);
  for (const t_captured_bar& b : run.bars) {
    const std::vector<int> l = bar_lengths(b, demand);
    EXPECT_TRUE(std::is_sorted(l.rbegin(), l.rend())) << "square bars cut longest first";
    EXPECT_EQ(b.waste, 0);
  }
  EXPECT_EQ(sorted_bars(run, demand), (std::vector<std::vector<int>>{{200, 300, 500}, {400, 600}}));
}

// The 400 ends at 400, the kerf of 5 puts the 300 at 405 to 705, and a closing kerf leaves 1000 -
// 705 - 5 = 290.
TEST(Optimize, PiecePositionsFollowTheKerf) {
  const std::vector<t_piece_spec> demand = {{300}, {400}};
  TStrandex c;
  load_job(c, demand, {{1000, 1}});
  c.set_BladeWidth(5);
  const t_captured_run run = optimize(c);
  ASSERT_EQ(run.bars.size(), 1u);
  const t_captured_bar& bar = run.bars[0];
  ASSERT_EQ(bar.pieces.size(), 2u);
  EXPECT_EQ(bar_lengths(bar, demand), (std::vector<int>{400, 300}));
  EXPECT_EQ(bar.pieces[0].start, 0);
  EXPECT_EQ(bar.pieces[0].end, 400);
  EXPECT_EQ(bar.pieces[1].start, 405);
  EXPECT_EQ(bar.pieces[1].end, 705);
  EXPECT_EQ(bar.waste, 290) << "the closing cut takes a kerf";
  EXPECT_EQ(bar.pieces[1].demand_user_data, 1000) << "the caller's data comes back";
  EXPECT_EQ(bar.stock_user_data, 5000);
}

// The priority-0 bar takes 600 + 300, and only the remaining 600 falls to the priority-1 bar,
// which opens its own pattern numbering at 0.
TEST(Optimize, LowerPriorityStockIsUsedOnlyForWhatRemains) {
  const std::vector<t_piece_spec> demand = {{600}, {600}, {300}};
  TStrandex c;
  // Priority 1 first in the input: the order of the input does not matter.
  load_job(c, demand, {{1000, 2, 1.0, 1}, {1000, 1, 1.0, 0}});
  const t_captured_run run = optimize(c);
  ASSERT_EQ(run.bars.size(), 2u);
  EXPECT_EQ(run.placed, 3);
  EXPECT_EQ(stock_priority(c, run.bars[0].stock_index), 0);
  EXPECT_EQ(stock_priority(c, run.bars[1].stock_index), 1);
  std::vector<int> first = bar_lengths(run.bars[0], demand);
  EXPECT_EQ(first, (std::vector<int>{600, 300}));
  EXPECT_EQ(bar_lengths(run.bars[1], demand), (std::vector<int>{600}));
  EXPECT_EQ(run.bars[1].pattern, 0) << "each group numbers its own patterns";
  for (size_t i = 0; i < demand.size(); ++i) EXPECT_NE(run.repository_of_demand[i], -1);
}

// The 1200 is longer than the only stock length of 1000, and lengths 0 and -5 are never cut, so
// only the 300 is placed.
TEST(Optimize, PiecesLongerThanEveryBarStayUnplaced) {
  const std::vector<t_piece_spec> demand = {{1200}, {300}, {0}, {-5}};
  TStrandex c;
  load_job(c, demand, {{1000, 3}});
  const t_captured_run run = optimize(c);
  ASSERT_EQ(run.bars.size(), 1u);
  EXPECT_EQ(run.placed, 1);
  EXPECT_EQ(run.repository_of_demand[0], -1);
  EXPECT_NE(run.repository_of_demand[1], -1);
  EXPECT_EQ(run.repository_of_demand[2], -1) << "a piece without length is never cut";
  EXPECT_EQ(run.repository_of_demand[3], -1);
}

// Five pieces at no more than two per bar need ceil(5 / 2) = 3 bars, although one bar of 1000
// could hold all of them.
TEST(Optimize, MaxPiecesPerBarOpensMoreBars) {
  TStrandex c;
  load_job(c, std::vector<t_piece_spec>(5, {100}), {{1000, 5}});
  c.set_MaxPiecesPerBar(2);
  const t_captured_run run = optimize(c);
  EXPECT_EQ(run.bars.size(), 3u);
  EXPECT_EQ(run.placed, 5);
  for (const t_captured_bar& b : run.bars) EXPECT_LE(b.pieces.size(), 2u);
}

// Type 0 counts length as cost, so one 1000 bar (1000) beats two 600s (1200). Type 1 uses the
// given costs, so two 600s at 1.0 (total 2) beat one 1000 at 10.
TEST(Optimize, CostTypeChoosesCheaperStock) {
  const std::vector<t_piece_spec> demand = {{500}, {500}};
  struct t_case {
    int type;
    std::vector<int> lengths;
    double cost;
  } cases[] = {{0, {1000}, 1000}, {1, {600, 600}, 2}};
  for (const t_case& k : cases) {
    SCOPED_TRACE(k.type);
    TStrandex c;
    load_job(c, demand, {{1000, 2, 10.0}, {600, 2, 1.0}});
    c.set_OptimizationType(k.type);
    const t_captured_run run = optimize(c);
    std::vector<int> used;
    for (const t_captured_bar& b : run.bars) used.push_back(stock_length(c, b.stock_index));
    EXPECT_EQ(used, k.lengths);
    EXPECT_DOUBLE_EQ(run.cost, k.cost) << "types 0 and 2 count a bar's length as its cost";
  }
}

TEST(Optimize, WasteLimitsAvoidRemnantsInTheBand) {
  // 400 + 500 leaves 100, neither garbage (<= 20) nor reusable (>= 150).
  const std::vector<t_piece_spec> demand = {{400}, {500}};
  TStrandex c;
  load_job(c, demand, {{1000, 2}});
  c.set_MaxGarbageWaste(20);
  c.set_MinReusedWaste(150);
  const t_captured_run run = optimize(c);
  ASSERT_EQ(run.bars.size(), 2u);
  for (const t_captured_bar& b : run.bars) EXPECT_TRUE(b.waste <= 20 || b.waste >= 150) << b.waste;
}

// The second piece starts at 1000 - 50 = 950 and ends at 1950, so each 2000 bar takes two pieces
// and four pieces need two bars.
TEST(Optimize, MitredPiecesNestOnTheBar) {
  // (45, 135) pieces nest into each other by 50 / tan 45 = 50 across a profile of 50.
  const std::vector<t_piece_spec> demand(4, {1000, 45, 135});
  TStrandex c;
  load_job(c, demand, {{2000, 4}});
  c.set_Width(50);
  const t_captured_run run = optimize(c);
  EXPECT_EQ(run.placed, 4);
  ASSERT_EQ(run.bars.size(), 2u);
  for (const t_captured_bar& b : run.bars) {
    ASSERT_EQ(b.pieces.size(), 2u);
    EXPECT_EQ(b.pieces[0].start, 0);
    EXPECT_DOUBLE_EQ(b.pieces[1].start, b.pieces[0].end - 50);
    EXPECT_DOUBLE_EQ(b.pieces[1].end, 1950);
  }
}

// Lengths 900 to 1300 in steps of 100 give five steps. At 1000, 600 + 400 and 600 use 2000 of
// stock, while 900 needs three bars (2700) and 1100 gives 2200, so 1000 is kept.
TEST(Optimize, StockLengthSearchKeepsTheLengthThatUsesLeastStock) {
  const std::vector<t_piece_spec> demand = {{600}, {600}, {400}};
  TStrandex c;
  load_job(c, demand, {{5000, 1}});
  c.SetStockLengthRange(900, 1300, 100);
  int steps = 0;
  c.range_step_callback.function = [](void* u) { ++*static_cast<int*>(u); };
  c.range_step_callback.user_data = &steps;
  const t_captured_run run = optimize(c);
  EXPECT_EQ(steps, 5);
  ASSERT_EQ(run.bars.size(), 2u);
  EXPECT_EQ(run.placed, 3);
  int n = 0;
  c.get_NumberOfRepositoryPieces(&n);
  EXPECT_EQ(n, 2) << "one stock piece per bar of the kept solution";
  for (const t_captured_bar& b : run.bars) EXPECT_EQ(stock_length(c, b.stock_index), 1000);
}

// INT_MAX - 647 + 1000 exceeds INT_MAX, so the search stops after the first length instead of
// wrapping around.
TEST(Optimize, StockLengthSearchCountsPastTheIntegerRange) {
  TStrandex c;
  load_job(c, {{1000}}, {});
  c.SetStockLengthRange(INT_MAX - 647, INT_MAX, 1000);
  int steps = 0;
  c.range_step_callback.function = [](void* u) { ++*static_cast<int*>(u); };
  c.range_step_callback.user_data = &steps;
  const t_captured_run run = optimize(c);
  EXPECT_EQ(steps, 1) << "the next length would pass the largest int";
  ASSERT_EQ(run.bars.size(), 1u);
  EXPECT_EQ(stock_length(c, run.bars[0].stock_index), INT_MAX - 647);
}

// With no demand, the search takes no step, yet finishes once.
TEST(Optimize, StockLengthSearchWithoutDemandFindsNothing) {
  TStrandex c;
  c.SetStockLengthRange(100, 200, 10);
  int steps = 0;
  c.range_step_callback.function = [](void* u) { ++*static_cast<int*>(u); };
  c.range_step_callback.user_data = &steps;
  const t_captured_run run = optimize(c);
  EXPECT_EQ(run.finished_calls, 1);
  EXPECT_TRUE(run.bars.empty());
  EXPECT_EQ(steps, 0);
}

// 2000 x 2,000,000 = 4e9, more than 2^31 - 1 (about 2.147e9), so the totals are read as int64;
// each bar holds exactly two pieces, giving 1000 full bars.
TEST(Optimize, ManyLongBarsAtAFineScaleKeepTheirTotals) {
  // 2000 pieces of 2,000,000 on bars of 4,000,000: 4e9 of parts, past 2^31.
  TStrandex c;
  load_job(c, std::vector<t_piece_spec>(2000, {2000000}), {{4000000, 1000}});
  const t_captured_run run = optimize(c);
  EXPECT_EQ(run.placed, 2000);
  EXPECT_EQ(run.bars.size(), 1000u);
  int64_t parts = 0, stock = 0;
  c.GetMethodUtilizedPartLength(c.get_WinningMethod(), &parts);
  c.GetMethodUtilizedStockLength(c.get_WinningMethod(), &stock);
  EXPECT_EQ(parts, 4000000000LL);
  EXPECT_EQ(stock, 4000000000LL);
}

// Three 300s fill 900 of each 1000 bar, so fifteen pieces would need five bars; with three in
// stock, nine are placed and each stock index is used once.
TEST(Optimize, RepeatedPatternsAreCappedByTheFreeStock) {
  // One pattern of three 300s repeats five times, but only three bars are in stock.
  TStrandex c;
  load_job(c, std::vector<t_piece_spec>(15, {300}), {{1000, 3}});
  const t_captured_run run = optimize(c);
  EXPECT_EQ(run.bars.size(), 3u);
  EXPECT_EQ(run.placed, 9);
  std::vector<int> stock;
  for (const t_captured_bar& b : run.bars) stock.push_back(b.stock_index);
  std::sort(stock.begin(), stock.end());
  EXPECT_EQ(stock, (std::vector<int>{0, 1, 2}));
}
