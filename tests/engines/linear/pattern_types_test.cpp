// Demand and stock grouped into types: runs of equal neighbours, the blade added to each
// type's length, and the map from piece index to type.
#include "engines/linear/pattern_types.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One expected grouping of a stock row. The three type arrays run in parallel: entry t holds that
// type's length with the blade added, its number of pieces and the index of its first piece.
struct t_stock_case {
  const char* name;
  std::vector<int> lengths;  // the stock in order; piece i has index i
  std::vector<int> type_lengths;
  std::vector<int> type_counts;
  std::vector<int> type_firsts;
};

// A blade of 3 is added to every type length, so a 6000 piece gives a type of 6003. The "equal
// apart" case shows that types are runs of neighbours, not distinct lengths: {6000, 6500, 6000,
// 6000} gives three types, with firsts 0, 1 and 2 and counts 1, 1 and 2.
TEST(PatternTypes, StockRunsOfEqualNeighboursBecomeTypes) {
  const int blade = 3;
  const std::vector<t_stock_case> cases = {
      {"one piece", {6000}, {6003}, {1}, {0}},
      {"one run", {6000, 6000, 6000}, {6003}, {3}, {0}},
      {"two runs", {6000, 6000, 6500}, {6003, 6503}, {2, 1}, {0, 2}},
      // Equal pieces that are not neighbours open a type each time.
      {"equal apart", {6000, 6500, 6000, 6000}, {6003, 6503, 6003}, {1, 1, 2}, {0, 1, 2}},
      {"all different", {1, 2, 3, 4}, {4, 5, 6, 7}, {1, 1, 1, 1}, {0, 1, 2, 3}},
  };
  for (const t_stock_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each index equals the piece's position, so map[i] can be checked against the range of its
    // type.
    std::vector<t_repository_piece> stock(c.lengths.size());
    for (size_t i = 0; i < stock.size(); ++i) {
      stock[i].length = c.lengths[i];
      stock[i].index = static_cast<int>(i);
    }
    t_stock_types types;
    ASSERT_TRUE(build_stock_types(stock.data(), static_cast<int>(stock.size()), blade, types));
    ASSERT_EQ(types.count, static_cast<int>(c.type_lengths.size()));
    for (int t = 0; t < types.count; ++t) {
      EXPECT_EQ(types.items[t].length, c.type_lengths[t]) << "type " << t;
      EXPECT_EQ(types.items[t].count, c.type_counts[t]) << "type " << t;
      EXPECT_EQ(types.items[t].first, c.type_firsts[t]) << "type " << t;
    }
    // The map has one entry per stock piece. Each entry must name a type whose range [first, first
    // + count) holds that piece.
    ASSERT_EQ(types.map_size, static_cast<int>(stock.size()));
    for (int i = 0; i < types.map_size; ++i) {
      const int t = types.map[i];
      ASSERT_GE(t, 0);
      EXPECT_GE(i, types.items[t].first);
      EXPECT_LT(i, types.items[t].first + types.items[t].count);
    }
  }
}

// All four pieces have the same length. Pieces 1 and 2 share cost 2, so they form one run between
// the other two. Piece 3 differs only by priority, and that alone opens a third type.
TEST(PatternTypes, StockOfOtherCostOrPriorityIsAnotherType) {
  std::vector<t_repository_piece> stock(4);
  for (int i = 0; i < 4; ++i) {
    stock[i].length = 6000;
    stock[i].index = i;
  }
  stock[1].cost = 2;      // another cost
  stock[2].cost = 2;      // the same as its neighbour
  stock[3].priority = 1;  // another priority
  t_stock_types types;
  // A blade of 0 leaves each type's length at 6000.
  ASSERT_TRUE(build_stock_types(stock.data(), 4, 0, types));
  ASSERT_EQ(types.count, 3);
  EXPECT_EQ(types.items[1].count, 2);
  EXPECT_DOUBLE_EQ(types.items[1].cost, 2);
}

// With a blade of 2, the straight pieces 0 and 1 give type 0 of length 502. The 45-degree pieces 2
// and 3 give type 1. Piece 3 still counts toward type 1 even though its index is -1.
TEST(PatternTypes, DemandOfOtherAnglesIsAnotherTypeAndTheMapSkipsUnindexedPieces) {
  std::vector<t_demand_piece> demand(4);
  for (int i = 0; i < 4; ++i) {
    demand[i].length = 500;
    demand[i].index = i;
  }
  demand[2].angle1 = 45;
  demand[3].angle1 = 45;
  demand[3].index = -1;  // not in the component's demand array
  t_part_types types;
  ASSERT_TRUE(build_part_types(demand.data(), 4, 2, types));
  ASSERT_EQ(types.count, 2);
  EXPECT_EQ(types.items[0].length, 502);
  EXPECT_EQ(types.items[0].count, 2);
  EXPECT_EQ(types.items[1].count, 2);
  EXPECT_DOUBLE_EQ(types.items[1].angle1, 45);
  // Only the three pieces with an index get an entry in the map, so piece 2 maps to type 1 and no
  // entry exists for piece 3.
  ASSERT_EQ(types.map_size, 3);
  EXPECT_EQ(types.map[0], 0);
  EXPECT_EQ(types.map[2], 1);
}

// With no pieces, both builders still succeed and give zero types; the stock builder also leaves a
// null items pointer.
TEST(PatternTypes, NoPiecesGiveNoTypes) {
  t_stock_types stocks;
  EXPECT_TRUE(build_stock_types(nullptr, 0, 3, stocks));
  EXPECT_EQ(stocks.count, 0);
  EXPECT_EQ(stocks.items, nullptr);
  t_part_types parts;
  EXPECT_TRUE(build_part_types(nullptr, 0, 3, parts));
  EXPECT_EQ(parts.count, 0);
}

}  // namespace
