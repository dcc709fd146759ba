// The order in which a run takes its input and the five part orderings of the searches.
#include <gtest/gtest.h>

#include <vector>

#include "engines/rectangular/rect_input_sort.h"
#include "engines/rectangular/rect_part_orders.h"

namespace {

// Lets a test preset fitting_stock_count, which order_parts_by_area reads as its first key;
// sort_rect_input recomputes it, as the fitting table below checks.
t_rect_part make_part(int32_t length, int32_t width, int32_t fitting = 0) {
  t_rect_part part;
  part.length = length;
  part.width = width;
  part.fitting_stock_count = fitting;
  return part;
}

t_rect_stock make_stock(int32_t length, int32_t width, int32_t priority, int32_t index) {
  t_rect_stock stock;
  stock.length = length;
  stock.width = width;
  stock.priority = priority;
  stock.index = index;
  return stock;
}

// Holds what sort_rect_input fills in: stock_order and part_order give the original index at each
// sorted position, and part_position is the inverse of part_order.
struct t_sorted {
  std::vector<int32_t> stock_order;
  std::vector<int32_t> part_order;
  std::vector<int32_t> part_position;
  t_rect_stock_list sorted_stocks;
  t_rect_part_list sorted_parts;
};

// The vectors are sized to the input counts and filled with -1, so each pointer has room for every
// entry; the ASSERT inside this void helper returns only from the helper, and the test then goes
// on.
void sort_input(const t_rect_stock_list& stocks, t_rect_part_list& parts, t_sorted& out) {
  out.stock_order.assign(stocks.count, -1);
  out.part_order.assign(parts.count, -1);
  out.part_position.assign(parts.count, -1);
  ASSERT_TRUE(sort_rect_input(stocks, parts, out.sorted_stocks, out.sorted_parts,
                              out.stock_order.data(), out.part_order.data(),
                              out.part_position.data()));
}

TEST(RectInputSort, StocksByPriorityThenAreaThenIndex) {
  t_rect_stock_list stocks;
  ASSERT_TRUE(stocks.resize(5));
  stocks.items[0] = make_stock(100, 50, 1, 0);  // same area as 1 and 2
  stocks.items[1] = make_stock(50, 100, 1, 1);
  stocks.items[2] = make_stock(100, 50, 0, 2);  // earlier priority wins over area
  stocks.items[3] = make_stock(10, 10, 1, 3);   // smallest area of priority 1
  stocks.items[4] = make_stock(1000, 1000, 0, 4);
  t_rect_part_list parts;
  t_sorted sorted;
  sort_input(stocks, parts, sorted);
  // Worked: priority 0 comes first, with stock 2 (area 5000) before stock 4 (area 1000000); then
  // priority 1, with stock 3 (area 100) first and stocks 0 and 1 (both area 5000) ordered by
  // index.
  EXPECT_EQ(sorted.stock_order, (std::vector<int32_t>{2, 4, 3, 0, 1}));
  ASSERT_EQ(sorted.sorted_stocks.count, 5);
  for (int32_t k = 0; k < 5; k++) {
    EXPECT_EQ(sorted.sorted_stocks.items[k].index, sorted.stock_order[k]);
  }
}

TEST(RectInputSort, PartsByFittingStocksThenFallingArea) {
  t_rect_stock_list stocks;
  ASSERT_TRUE(stocks.resize(2));
  stocks.items[0] = make_stock(1000, 500, 0, 0);
  stocks.items[1] = make_stock(300, 300, 0, 1);
  t_rect_part_list parts;
  ASSERT_TRUE(parts.resize(5));
  parts.items[0] = make_part(200, 100);  // fits both
  parts.items[1] = make_part(2000, 10);  // fits none
  parts.items[2] = make_part(400, 300);  // fits only the first
  parts.items[3] = make_part(100, 400);  // fits the first only turned, still counted
  parts.items[4] = make_part(250, 250);  // fits both, larger area than part 0
  parts.items[3].allow_rotation = 0;
  for (int32_t i = 0; i < 5; i++) parts.items[i].index = i;
  t_sorted sorted;
  sort_input(stocks, parts, sorted);

  const int32_t fitting[] = {2, 0, 1, 1, 2};
  for (int32_t i = 0; i < 5; i++) EXPECT_EQ(parts.items[i].fitting_stock_count, fitting[i]) << i;
  // Worked: part 1 fits no stock and leads; parts 2 (area 120000) and 3 (40000) fit one stock and
  // come by falling area; parts 4 (62500) and 0 (20000) fit both.
  EXPECT_EQ(sorted.part_order, (std::vector<int32_t>{1, 2, 3, 4, 0}));
  for (int32_t k = 0; k < 5; k++) {
    // Each original part's position points back to the sorted slot that holds it, and the sorted
    // copy keeps its index field.
    EXPECT_EQ(sorted.part_position[sorted.part_order[k]], k);
    EXPECT_EQ(sorted.sorted_parts.items[k].index, sorted.part_order[k]);
  }
}

TEST(RectInputSort, EmptyInputGivesEmptySortedLists) {
  t_rect_stock_list stocks;
  t_rect_part_list parts;
  t_sorted sorted;
  sort_input(stocks, parts, sorted);
  EXPECT_EQ(sorted.sorted_stocks.count, 0);
  EXPECT_EQ(sorted.sorted_parts.count, 0);
}

// Sorts the inclusive range 0 to 2 by falling size, moving each part's order entry and flag with
// it; the 1 by 1 part and its flag 10 end up last.
TEST(RectInputSort, SortPartsMovesTheFlagsAlong) {
  t_rect_part parts[3] = {make_part(1, 1), make_part(3, 3), make_part(2, 2)};
  int32_t order[3] = {0, 1, 2};
  uint8_t flags[3] = {10, 30, 20};
  sort_parts(parts, order, flags, 0, 2);
  EXPECT_EQ(parts[0].length, 3);
  EXPECT_EQ(order[0], 1);
  EXPECT_EQ(flags[0], 30);
  EXPECT_EQ(flags[2], 10);
}

// Starts from the identity order and passes the last position inclusively; only the positions are
// permuted, since the parts are const.
std::vector<int32_t> positions_after(void (*order)(const t_rect_part*, int32_t*, int32_t, int32_t),
                                     const std::vector<t_rect_part>& parts) {
  std::vector<int32_t> positions;
  for (size_t i = 0; i < parts.size(); i++) positions.push_back(static_cast<int32_t>(i));
  order(parts.data(), positions.data(), 0, static_cast<int32_t>(parts.size()) - 1);
  return positions;
}

TEST(RectPartOrders, IndexOrderingsSortPositionsByTheirKeys) {
  struct Case {
    const char* name;
    void (*order)(const t_rect_part*, int32_t*, int32_t, int32_t);
    std::vector<t_rect_part> parts;
    std::vector<int32_t> positions;
  };
  // Every ordering puts the larger key first. Area: part 2's fitting count of 1 puts it first,
  // then 50 by 50 before 10 by 10. Long sides 90, 80, 95 give 2, 0, 1. Short sides 10, 80, 1 give
  // 1, 0, 2. By length, 60 leads, then the tie at 50 goes to width 30 over 10.
  const std::vector<Case> cases = {
      {"area, fitting count first",
       order_parts_by_area,
       {make_part(10, 10, 2), make_part(50, 50, 2), make_part(5, 5, 1)},
       {2, 1, 0}},
      // Equal keys: the scheme still exchanges the pair its two scans meet on.
      {"area, turned parts are equals",
       order_parts_by_area,
       {make_part(100, 50), make_part(50, 100)},
       {1, 0}},
      {"long side",
       order_parts_by_long_side,
       {make_part(10, 90), make_part(80, 80), make_part(95, 1)},
       {2, 0, 1}},
      {"short side",
       order_parts_by_short_side,
       {make_part(10, 90), make_part(80, 80), make_part(95, 1)},
       {1, 0, 2}},
      {"length then width",
       order_parts_by_length,
       {make_part(50, 10), make_part(50, 30), make_part(60, 1)},
       {2, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(positions_after(c.order, c.parts), c.positions);
  }
}

TEST(RectPartOrders, OrdersOnlyTheGivenRangeOfPositions) {
  const t_rect_part parts[4] = {make_part(1, 1), make_part(2, 2), make_part(3, 3), make_part(4, 4)};
  int32_t positions[4] = {0, 1, 2, 3};
  // Only positions 1 and 2 are touched: 3 by 3 outranks 2 by 2, so they swap, while the 4 by 4
  // part at position 3 stays put.
  order_parts_by_area(parts, positions, 1, 2);
  EXPECT_EQ(positions[0], 0);
  EXPECT_EQ(positions[1], 2);
  EXPECT_EQ(positions[2], 1);
  EXPECT_EQ(positions[3], 3);
}

TEST(RectPartOrders, GroupOrderingsMoveRunsOfEqualSizes) {
  struct Case {
    const char* name;
    bool (*order)(const t_rect_part*, int32_t*, int32_t);
    std::vector<t_rect_part> parts;
    std::vector<int32_t> positions;
  };
  // Runs with total areas 10, 30 and 20.
  const std::vector<t_rect_part> totals = {make_part(10, 1), make_part(15, 1), make_part(15, 1),
                                           make_part(5, 2), make_part(5, 2)};
  const std::vector<Case> cases = {
      {"by area", order_part_groups_by_area, totals, {1, 2, 3, 4, 0}},
      {"by count, ties by area", order_part_groups_by_count, totals, {1, 2, 3, 4, 0}},
      {"by count",
       order_part_groups_by_count,
       {make_part(100, 100), make_part(1, 1), make_part(1, 1), make_part(1, 1)},
       {1, 2, 3, 0}},
      {"turned parts form their own run",
       order_part_groups_by_area,
       {make_part(100, 50), make_part(50, 100), make_part(50, 100)},
       {1, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The -1 fill shows up any slot that the ordering leaves unwritten.
    std::vector<int32_t> positions(c.parts.size(), -1);
    ASSERT_TRUE(c.order(c.parts.data(), positions.data(), static_cast<int32_t>(c.parts.size())));
    EXPECT_EQ(positions, c.positions);
  }
}

}  // namespace
