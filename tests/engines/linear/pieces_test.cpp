// Piece records, their small tests and the sort orders.
#include "engines/linear/pieces.h"

#include <gtest/gtest.h>

#include <vector>

#include "engines/linear/mitre_geometry.h"
#include "engines/linear/sort_orders.h"

namespace {

// Builds a stock piece. Cost, priority and index default to 1, 0 and 0.
t_repository_piece stock(int length, double cost = 1, int priority = 0, int index = 0) {
  t_repository_piece p;
  p.length = length;
  p.cost = cost;
  p.priority = priority;
  p.index = index;
  return p;
}

// Builds a demand piece. Priority, index and value default to 0; the angles keep the record's own
// defaults.
t_demand_piece piece(int length, int priority = 0, int index = 0, double value = 0) {
  t_demand_piece p;
  p.length = length;
  p.priority = priority;
  p.index = index;
  p.value = value;
  return p;
}

}  // namespace

// A group's stock may arrive as hundreds of thousands of units: around and far above the
// size where the array moves to huge pages, every piece still starts as a fresh one and
// the whole array is there to be written.
TEST(Pieces, RepositoryArraysOfEverySizeStartFresh) {
  // A default-constructed piece gives the state that every allocated entry must match.
  const t_repository_piece fresh;
  // The sizes lie on both sides of 65536 and well above it. For each size, the first, middle and
  // last entries are checked.
  for (int n : {1, 65535, 65536, 65537, 200001}) {
    SCOPED_TRACE(n);
    t_repository_array array;
    ASSERT_TRUE(array.allocate(n));
    ASSERT_EQ(array.count, n);
    for (int i : {0, n / 2, n - 1}) {
      EXPECT_TRUE(repository_pieces_equal(array.items[i], fresh));
      EXPECT_EQ(array.items[i].user_data, 0);
      EXPECT_EQ(array.items[i].index, 0);
    }
    // Writes only the last entry, so that the copy can be seen carrying the array's final element.
    array.items[n - 1] = stock(n, 2.5, 3, n - 1);
    t_repository_array copy;
    ASSERT_TRUE(copy.copy_from(array.items, array.count));
    // The piece compared against has index 0 while the copy keeps n - 1, so this equality leaves
    // the index out. The next line checks the index on its own.
    EXPECT_TRUE(repository_pieces_equal(copy.items[n - 1], stock(n, 2.5, 3)));
    EXPECT_EQ(copy.items[n - 1].index, n - 1);
    // After release the array is back to empty: a null pointer and a count of 0.
    array.release();
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.count, 0);
  }
}

// Runs are counted over neighbours only. The answer is true only for exactly one run, so {600,
// 500, 600} gives three runs and false. An empty array gives 0 runs and false.
TEST(Pieces, SingleStockLengthCountsRunsOfNeighbours) {
  struct t_case {
    std::vector<int> lengths;
    int runs;
    bool single;
  } cases[] = {{{600, 600, 600}, 1, true},
               {{600, 500, 600}, 3, false},
               {{}, 0, false},
               {{500, 500, 600}, 2, false}};
  for (const t_case& c : cases) {
    std::vector<t_repository_piece> a;
    for (int l : c.lengths) a.push_back(stock(l));
    // Starts at -1 so that the call is seen writing runs even for an empty array.
    int runs = -1;
    EXPECT_EQ(single_stock_length(a.data(), static_cast<int>(a.size()), &runs), c.single);
    EXPECT_EQ(runs, c.runs);
  }
}

// Demand equality ignores priority and compares angles within a tolerance: a difference of 5e-7
// still counts as equal, while 1e-5 does not. Stock equality allows the same small slack on cost
// but does compare priority.
TEST(Pieces, EqualityIgnoresWhatItShould) {
  t_demand_piece a = piece(500, 1), b = piece(500, 7);
  EXPECT_TRUE(demand_pieces_equal(a, b)) << "priority is not compared";
  b.angle1 = 90.0000005;
  EXPECT_TRUE(demand_pieces_equal(a, b));
  b.angle1 = 90.00001;
  EXPECT_FALSE(demand_pieces_equal(a, b));
  EXPECT_TRUE(repository_pieces_equal(stock(600, 2.0), stock(600, 2.0000005)));
  EXPECT_FALSE(repository_pieces_equal(stock(600, 2.0, 0), stock(600, 2.0, 1)));
  // Fresh demand pieces count as straight-cut. An end of 89.9999 is enough to make a cut not
  // straight. all_same_length looks only at the first count pieces, so one piece is always
  // uniform.
  t_demand_piece square[2] = {piece(1), piece(2)};
  EXPECT_TRUE(all_cuts_straight(square, 2));
  square[1].angle2 = 89.9999;
  EXPECT_FALSE(all_cuts_straight(square, 2));
  EXPECT_TRUE(all_same_length(square, 1));
  EXPECT_FALSE(all_same_length(square, 2));
}

// Starting from (30, 100): the Ox rotation turns each angle into 180 minus itself, giving (150,
// 80). Oz swaps the two ends, giving (100, 30). Oy does both, giving (80, 150). Oy with Oz equals
// Ox, and all three together return the pair to its start.
TEST(Pieces, RotationsTurnTheAnglePair) {
  struct t_case {
    bool ox, oy, oz;
    double a1, a2;
  } cases[] = {{0, 0, 0, 30, 100}, {1, 0, 0, 150, 80}, {0, 1, 0, 80, 150},
               {0, 0, 1, 100, 30}, {0, 1, 1, 150, 80}, {1, 1, 1, 30, 100}};
  for (const t_case& c : cases) {
    t_demand_piece p = piece(1);
    p.angle1 = 30;
    p.angle2 = 100;
    apply_piece_rotations(p, c.ox, c.oy, c.oz);
    EXPECT_EQ(p.angle1, c.a1);
    EXPECT_EQ(p.angle2, c.a2);
  }
}

// 360 = 2^3 · 3^2 · 5. The counts are indexed by the prime's own value, which is why the array
// reaches index 7.
TEST(Pieces, PrimeFactorsAreCounted) {
  const int primes[] = {2, 3, 5, 7};
  int counts[8] = {};
  count_prime_factors(360, counts, primes, 4);
  EXPECT_EQ(counts[2], 3);
  EXPECT_EQ(counts[3], 2);
  EXPECT_EQ(counts[5], 1);
  EXPECT_EQ(counts[7], 0);
}

// The sorts take an inclusive first and last index. By priority, priority 0 comes first and,
// within a priority, longer pieces come first: 500, 500, 300, then 700, 300. The tied 500s keep
// the order 1 then 3. The value sort also puts priority first, then the higher value: 5, then 2,
// then 9 (which has priority 1).
TEST(SortOrders, DemandKeys) {
  std::vector<t_demand_piece> a = {piece(300, 1, 0), piece(500, 0, 1), piece(300, 0, 2),
                                   piece(500, 0, 3), piece(700, 1, 4)};
  sort_demand_by_priority(a.data(), 0, 4);
  const int by_priority[] = {1, 3, 2, 4, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i].index, by_priority[i]);
  sort_demand_by_length(a.data(), 0, 4);
  for (int i = 1; i < 5; ++i) EXPECT_LE(a[i - 1].length, a[i].length);
  std::vector<t_demand_piece> v = {piece(1, 1, 0, 9), piece(1, 0, 1, 2), piece(1, 0, 2, 5)};
  sort_demand_by_value(v.data(), 0, 2);
  EXPECT_EQ(v[0].index, 2);
  EXPECT_EQ(v[1].index, 1);
  EXPECT_EQ(v[2].index, 0);
}

TEST(SortOrders, StockKeys) {
  // Priority leads every order, so piece 0 (priority 1) is always last. Ascending gives 600, 800
  // and then both 1000s. Between the two 1000s, piece 3 (cost about 1) precedes piece 1 (cost 2)
  // in both length orders. Cost per length gives 0.001 for piece 3, 1/600 for piece 2, 0.002 for
  // piece 1 and 0.005 for piece 4.
  const std::vector<t_repository_piece> input = {stock(600, 3, 1, 0), stock(1000, 2, 0, 1),
                                                 stock(600, 1, 0, 2), stock(1000, 1.000001, 0, 3),
                                                 stock(800, 4, 0, 4)};
  struct t_case {
    const char* name;
    void (*sort)(t_repository_piece*, int, int, double);
    std::vector<int> order;
  } cases[] = {
      {"ascending", sort_stock_ascending, {2, 4, 3, 1, 0}},
      {"descending", sort_stock_descending, {3, 1, 4, 2, 0}},
      {"by length", sort_stock_by_length, {3, 1, 4, 2, 0}},
      // 1.0 and 1.000001 are equal within the precision: the length decides.
      {"by cost", sort_stock_by_cost, {2, 3, 1, 4, 0}},
      {"by cost per length", sort_stock_by_cost_per_length, {3, 2, 1, 4, 0}},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<t_repository_piece> a = input;
    // The last argument, 1e-5, is the precision within which two costs count as equal.
    c.sort(a.data(), 0, 4, 1e-5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i].index, c.order[i]) << "position " << i;
  }
}

// The first member orders the entries from high to low, and ties are broken by key from low to
// high. The companion array's values move with their ratios, so the 10 that sat beside 0.9 comes
// first.
TEST(SortOrders, RatiosMoveTheirCompanionArray) {
  t_ratio r[] = {{0.5, 2}, {0.9, 1}, {0.5, 0}};
  int along[] = {20, 10, 0};
  sort_ratios(r, along, 0, 2);
  EXPECT_EQ(r[0].key, 1);
  EXPECT_EQ(r[1].key, 0);
  EXPECT_EQ(r[2].key, 2);
  EXPECT_EQ(along[0], 10);
  EXPECT_EQ(along[1], 0);
  EXPECT_EQ(along[2], 20);
}

// Costs differ by at most 2e-6, which is within the 1e-5 precision, so they tie. The check is then
// that priority and, within it, length never decrease over 5000 pieces with only seven lengths.
TEST(SortOrders, LargeArraysWithManyTiesStaySorted) {
  const unsigned seed = 20240611;
  SCOPED_TRACE(seed);
  srand(seed);
  std::vector<t_repository_piece> a;
  for (int i = 0; i < 5000; ++i)
    a.push_back(stock(100 + rand() % 7, (rand() % 3) * 1e-6, rand() % 2, i));
  sort_stock_ascending(a.data(), 0, 4999, 1e-5);
  for (int i = 1; i < 5000; ++i) {
    ASSERT_LE(a[i - 1].priority, a[i].priority);
    if (a[i - 1].priority == a[i].priority) {
      ASSERT_LE(a[i - 1].length, a[i].length);
    }
  }
}
