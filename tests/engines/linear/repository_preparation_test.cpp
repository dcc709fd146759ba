// What a run makes of its input before any method runs: the stock orders, dropped stock
// and pieces, priority groups and the straight-cut copy of mitred pieces.
#include "engines/linear/repository_preparation.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/random_generator.h"
#include "core/tolerance.h"
#include "engines/linear/sort_orders.h"

namespace {

// Indexes equal the input positions, and the array ends sorted by length, shortest first. Tests
// use items[0] as the shortest piece.
void demand_of(t_demand_array& d, std::vector<int> lengths) {
  d.allocate(static_cast<int>(lengths.size()));
  for (size_t i = 0; i < lengths.size(); ++i) {
    d.items[i].length = lengths[i];
    d.items[i].index = static_cast<int>(i);
  }
  if (d.count > 1) sort_demand_by_length(d.items, 0, d.count - 1);
}

struct t_stock_row {
  int length;
  double cost;
  int priority;
};

// Each stock index equals its row's position.
std::vector<t_repository_piece> stock_of(std::vector<t_stock_row> rows) {
  std::vector<t_repository_piece> s;
  for (size_t i = 0; i < rows.size(); ++i) {
    t_repository_piece p;
    p.length = rows[i].length;
    p.cost = rows[i].cost;
    p.priority = rows[i].priority;
    p.index = static_cast<int>(i);
    s.push_back(p);
  }
  return s;
}

std::vector<int> lengths(const t_repository_array& a) {
  std::vector<int> l;
  for (int i = 0; i < a.count; ++i) l.push_back(a.items[i].length);
  return l;
}

std::vector<int> lengths(const t_demand_array& a) {
  std::vector<int> l;
  for (int i = 0; i < a.count; ++i) l.push_back(a.items[i].length);
  return l;
}

}  // namespace

// Stock of 200 and 250 is shorter than the shortest demand piece that has a length (300), so it is
// dropped. Demand of 0 or -4 has no length, and 2500 exceeds the longest stock (2000), so those
// pieces are dropped. The rest of the demand comes back longest first.
TEST(PrepareRepository, DropsUselessStockAndPiecesThatFitNothing) {
  t_demand_array d;
  demand_of(d, {300, 0, 2500, 700, -4});
  const auto stock = stock_of({{200, 1, 0}, {1000, 1, 0}, {2000, 1, 0}, {250, 1, 0}});
  t_repository_array asc, desc, cost, cpl;
  bool ok = false;
  // The arguments are the stock and its count, the type, the precision, the ascending, descending,
  // cost and cost-per-length orders, the demand array and the success flag.
  prepare_repository(stock.data(), 4, 0, 1e-5, asc, desc, cost, cpl, d, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(lengths(asc), (std::vector<int>{1000, 2000}));
  EXPECT_EQ(lengths(desc), (std::vector<int>{2000, 1000}));
  EXPECT_EQ(lengths(d), (std::vector<int>{700, 300})) << "no length, or longer than all stock";
  EXPECT_EQ(asc.items[0].cost, 1000) << "for type 0 a bar costs its length";
  EXPECT_EQ(cost.count, 0) << "cost orders are for type 1 only";
}

// There are three demand pieces, so at most three of the 100 identical units are kept. The single
// unit of cost 2 forms a run of its own, which gives 4 pieces in every order.
TEST(PrepareRepository, KeepsNoMoreIdenticalStockThanThereArePieces) {
  t_demand_array d;
  demand_of(d, {300, 400, 500});
  std::vector<t_stock_row> rows(100, {6000, 1, 0});
  rows.push_back({6000, 2, 0});  // another cost: another run
  const auto stock = stock_of(rows);
  t_repository_array asc, desc, cost, cpl;
  bool ok = false;
  prepare_repository(stock.data(), static_cast<int>(stock.size()), 1, 1e-5, asc, desc, cost, cpl, d,
                     &ok);
  EXPECT_EQ(asc.count, 4);
  EXPECT_EQ(desc.count, 4);
  EXPECT_EQ(cost.count, 4);
}

// The length order as first written: every piece copied, sorted by length, cut short
// and thinned out in place. Which of several identical pieces survive, and in what
// order, is up to the unstable sort; the keyed sort must leave the very same ones.
std::vector<int> reference_length_order(const std::vector<t_repository_piece>& stock, int type,
                                        int shortest, int keep) {
  // For types other than 1, each bar's cost becomes its length. The copy is then sorted by length,
  // priority first and longer first, and bars shorter than the shortest demand piece are popped
  // from the back.
  std::vector<t_repository_piece> order = stock;
  if (type != 1)
    for (t_repository_piece& p : order) p.cost = p.length;
  if (order.size() > 1)
    sort_stock_by_length(order.data(), 0, static_cast<int>(order.size()) - 1, 1e-5);
  while (!order.empty() && order.back().length < shortest) order.pop_back();
  std::vector<int> kept;
  int run = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    // Neighbours are the same stock when length and priority match and their costs agree within
    // 1e-6.
    const bool same = i > 0 && order[i].length == order[i - 1].length &&
                      order[i].priority == order[i - 1].priority &&
                      equal_with_tolerance(order[i].cost, order[i - 1].cost, 1e-6);
    // A matching neighbour extends the run; any difference restarts it at 1. Only the first keep
    // bars of each run survive.
    run = same ? run + 1 : 1;
    if (run <= keep) kept.push_back(order[i].index);
  }
  return kept;
}

TEST(PrepareRepository, KeepsTheSameUnitsOfIdenticalStockAsSortingEveryPiece) {
  t_linear_random random;
  random.seed(7);
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    // The type cycles through 0, 1 and 2, so both the length-as-cost path and the type-1 path are
    // covered.
    const int type = trial % 3;
    // A few stock rows of many units each, some rows sharing a length (a material
    // named in two cases), some sharing cost or priority.
    std::vector<t_repository_piece> stock;
    // There are one to five rows. Each row has a length of 1000, 1500 or 2000, a cost of 1 or 2, a
    // priority of 0 or 1, and 1 to 300 units. user_data records the row each unit came from.
    const int rows = 1 + random.next() % 5;
    for (int r = 0; r < rows; ++r) {
      t_repository_piece p;
      p.length = 1000 + 500 * (random.next() % 3);
      p.cost = 1 + random.next() % 2;
      p.priority = random.next() % 2;
      p.user_data = r;
      const int units = 1 + random.next() % 300;
      for (int u = 0; u < units; ++u) {
        p.index = static_cast<int>(stock.size());
        stock.push_back(p);
      }
    }
    // There are 1 to 40 demand pieces of 900 to 1699, so some may be longer than every row and
    // therefore not fit.
    std::vector<int> demand_lengths(1 + random.next() % 40);
    for (int& l : demand_lengths) l = 900 + random.next() % 800;
    t_demand_array d;
    demand_of(d, demand_lengths);
    const int shortest = d.items[0].length;
    // Every bar is at least 1000 and no demand piece is shorter than 900, so nothing is cut as too
    // short. fitting bounds each run instead.
    int fitting = 0;  // pieces that some stock holds: the most of a run that is kept
    int longest = 0;
    for (const t_repository_piece& p : stock) longest = p.length > longest ? p.length : longest;
    for (int l : demand_lengths) fitting += l <= longest;
    const std::vector<int> expected = reference_length_order(stock, type, shortest, fitting);

    t_repository_array asc, desc, cost, cpl;
    bool ok = false;
    prepare_repository(stock.data(), static_cast<int>(stock.size()), type, 1e-5, asc, desc, cost,
                       cpl, d, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(asc.count, static_cast<int>(expected.size()));
    // The ascending order is sorted again from the kept pieces: the same pieces in the
    // same order before that sort give the same order after it.
    std::vector<t_repository_piece> again;
    for (int index : expected) {
      t_repository_piece p = stock[index];
      // The cost is replaced by the length here too, so that the cost comparison below matches
      // what the preparation stores.
      if (type != 1) p.cost = p.length;
      again.push_back(p);
    }
    if (again.size() > 1)
      sort_stock_ascending(again.data(), 0, static_cast<int>(again.size()) - 1, 1e-5);
    for (int i = 0; i < asc.count; ++i) {
      EXPECT_EQ(asc.items[i].index, again[i].index) << i;
      EXPECT_EQ(asc.items[i].user_data, again[i].user_data) << i;
      EXPECT_EQ(asc.items[i].cost, again[i].cost) << i;
    }
  }
}

// With type 1, the prices are kept and the cost orders are filled. The descending order puts
// priority first, so the 2000 (priority 1) is last even though it is longest. The call returns
// false because the costs differ, and true for two rows that share cost 5 with different lengths.
TEST(PrepareRepository, CostsDecideTheCostOrdersForTypeOne) {
  t_demand_array d;
  demand_of(d, {300, 300});
  const auto stock = stock_of({{1000, 5, 0}, {600, 4, 0}, {2000, 6, 1}});
  t_repository_array asc, desc, cost, cpl;
  bool ok = false;
  const bool equal = prepare_repository(stock.data(), 3, 1, 1e-5, asc, desc, cost, cpl, d, &ok);
  EXPECT_FALSE(equal);
  EXPECT_EQ(lengths(asc), (std::vector<int>{600, 1000, 2000}));
  EXPECT_EQ(lengths(desc), (std::vector<int>{1000, 600, 2000})) << "priority first";
  EXPECT_EQ(lengths(cost), (std::vector<int>{600, 1000, 2000}));
  EXPECT_EQ(lengths(cpl), (std::vector<int>{1000, 600, 2000})) << "5/1000 < 4/600";
  EXPECT_EQ(asc.items[0].cost, 4) << "type 1 keeps the prices";
  const auto same = stock_of({{1000, 5, 0}, {600, 5, 0}});
  EXPECT_TRUE(prepare_repository(same.data(), 2, 1, 1e-5, asc, desc, cost, cpl, d, &ok));
}

// After demand_of the array is 300, 400, 500. Giving the 300 priority 1 yields 500, 400, 300. The
// second call works on that result: the 300 at items[2] is reset to priority 0 and the 500 at
// items[0] gets priority 1, which yields 400, 300, 500.
TEST(PrepareRepository, DemandIsOrderedByPriorityThenLongestFirst) {
  t_demand_array d;
  demand_of(d, {300, 500, 400});
  d.items[0].priority = 1;  // the 300 after the sort by length
  const auto stock = stock_of({{1000, 1, 0}});
  t_repository_array asc, desc, cost, cpl;
  bool ok = false;
  prepare_repository(stock.data(), 1, 0, 1e-5, asc, desc, cost, cpl, d, &ok);
  EXPECT_EQ(lengths(d), (std::vector<int>{500, 400, 300}));
  d.items[2].priority = 0;
  d.items[0].priority = 1;  // the 500 last now
  prepare_repository(stock.data(), 1, 0, 1e-5, asc, desc, cost, cpl, d, &ok);
  EXPECT_EQ(lengths(d), (std::vector<int>{400, 300, 500}));
}

// Priorities 0, 0, 1 and 3 make three groups. Each entry of last is the index of its group's final
// bar. The caller frees the array with delete[]. An empty input gives zero groups and a null
// array.
TEST(PrepareRepository, GroupsAreRunsOfEqualPriority) {
  const auto stock = stock_of({{1000, 1, 0}, {2000, 1, 0}, {600, 1, 1}, {800, 1, 3}});
  int groups = 0;
  int* last = nullptr;
  group_repository_by_priority(stock.data(), 4, &groups, &last);
  ASSERT_EQ(groups, 3);
  EXPECT_EQ(last[0], 1);
  EXPECT_EQ(last[1], 2);
  EXPECT_EQ(last[2], 3);
  delete[] last;
  group_repository_by_priority(stock.data(), 0, &groups, &last);
  EXPECT_EQ(groups, 0);
  EXPECT_EQ(last, nullptr);
}

// longest is the longest bar. A length of -1 means the piece is left out of the copy. A piece that
// is kept comes back with square ends and the same index and priority.
TEST(StraightCutCopy, GrowsEachPieceByWhatItsSharpestMitreCosts) {
  struct t_case {
    const char* why;
    double a1, a2;
    int blade;
    double space;
    int longest;
    int length;  // -1: left out
  } cases[] = {
      {"3 / cos 45 = 4.24 rounds up to 5", 45, 90, 3, 0, 10000, 1002},
      {"square pieces grow by the whole space only", 90, 90, 0, 2.7, 10000, 1002},
      {"square pieces keep their length without space", 90, 90, 3, 0, 10000, 1000},
      {"the sharpest of both ends counts", 100, 30, 2, 0, 10000, 1002},
      {"a very sharp mitre exceeds every bar: unplaced", 0.001, 90, 3, 0, 10000, -1},
      {"a piece that grows past the longest bar", 45, 90, 3, 0, 1001, -1},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.why);
    t_demand_piece p;
    p.length = 1000;
    p.angle1 = c.a1;
    p.angle2 = c.a2;
    p.priority = 2;
    p.index = 7;
    t_demand_array copy;
    // The call succeeds even when the piece is left out; the copy is then simply empty.
    ASSERT_TRUE(straight_cut_copy(&p, 1, c.blade, c.space, 1e-5, c.longest, copy));
    if (c.length < 0) {
      EXPECT_EQ(copy.count, 0);
      continue;
    }
    ASSERT_EQ(copy.count, 1);
    EXPECT_EQ(copy.items[0].length, c.length);
    EXPECT_EQ(copy.items[0].angle1, 90);
    EXPECT_EQ(copy.items[0].angle2, 90);
    EXPECT_EQ(copy.items[0].index, 7);
    EXPECT_EQ(copy.items[0].priority, 2);
  }
}
