// Solutions: the ranking rule, the operations on a solution and the statistics rows.
#include "engines/linear/solution.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/locale_guard.h"
#include "tests/support/temp_home.h"

namespace {

// A solution with bars of the given wastes; totals as given.
struct t_summary {
  // Used-up part length; it is the first thing compared, so a candidate with more of it wins
  // whatever its stock or waste.
  int64_t part;
  int64_t stock;
  double waste;
  double cost;
  double utility;
  // Each entry becomes one bar with that waste; only positive entries count as remnants, so {100,
  // 0} gives one remnant and {50, 50} gives two.
  std::vector<double> bar_wastes;
};

// init() runs first so that a reused solution starts from no bars and zero remnants before the
// totals and bars are filled in.
void build(t_solution_1d& s, const t_summary& t) {
  s.init();
  s.utilized_part_length = t.part;
  s.utilized_stock_length = t.stock;
  s.waste = t.waste;
  s.cost = t.cost;
  s.utility = t.utility;
  for (double w : t.bar_wastes) {
    t_solution_bar* bar = new t_solution_bar;
    bar->waste = w;
    s.add_bar(bar);
    // num_wastes is kept by hand here because add_bar is given only the bar; a zero-waste bar adds
    // a bar but no remnant.
    if (w > 0) s.num_wastes += 1;
  }
}

// type picks the ranking rule: 0 ignores cost, 1 compares cost before stock, and 2 compares
// utility.
struct t_rank_case {
  const char* why;
  int type;
  t_summary candidate;
  t_summary best;
  bool better;
};

// Cases walk down the ranking one criterion at a time, holding the earlier criteria equal. In the
// precision case, 10.000001 and 10.0 differ by 1e-6, which is below the 1e-5 passed below, so the
// cost counts as a tie. Stock then decides, and 2000 against 1000 is not better.
const t_rank_case kRanking[] = {
    {"no bars never wins", 0, {0, 0, 0, 0, 0, {}}, {0, 0, 0, 0, 0, {}}, false},
    {"anything beats an empty best", 0, {10, 1000, 990, 0, 0, {990}}, {0, 0, 0, 0, 0, {}}, true},
    {"more placed length",
     0,
     {900, 2000, 1100, 0, 0, {550, 550}},
     {800, 1000, 200, 0, 0, {200}},
     true},
    {"less placed length", 0, {700, 1000, 300, 0, 0, {300}}, {800, 1000, 200, 0, 0, {200}}, false},
    {"less stock", 0, {800, 1000, 200, 0, 0, {200}}, {800, 2000, 1200, 0, 0, {600, 600}}, true},
    {"more waste in the same stock",
     0,
     {800, 1000, 100, 0, 0, {100}},
     {800, 1000, 60, 0, 0, {60}},
     true},
    {"fewer remnants", 0, {800, 2000, 100, 0, 0, {100, 0}}, {800, 2000, 100, 0, 0, {50, 50}}, true},
    {"larger largest remnant",
     0,
     {800, 2000, 100, 0, 0, {70, 30}},
     {800, 2000, 100, 0, 0, {60, 40}},
     true},
    {"a full tie keeps the best",
     0,
     {800, 2000, 100, 0, 0, {60, 40}},
     {800, 2000, 100, 0, 0, {60, 40}},
     false},
    {"type 1: less cost before less stock",
     1,
     {800, 2000, 100, 9, 0, {100}},
     {800, 1000, 100, 10, 0, {100}},
     true},
    {"type 1: cost tie within precision goes on to stock",
     1,
     {800, 2000, 100, 10.000001, 0, {100}},
     {800, 1000, 100, 10.0, 0, {100}},
     false},
    {"type 2: more utility", 2, {800, 2000, 100, 0, 5, {100}}, {800, 1000, 100, 0, 4, {100}}, true},
    {"type 0 ignores cost",
     0,
     {800, 2000, 100, 1, 0, {100}},
     {800, 1000, 100, 10, 0, {100}},
     false},
};

}  // namespace

TEST(IsBetterSolution, RanksPlacedLengthThenCostThenStockThenWaste) {
  for (const t_rank_case& c : kRanking) {
    // The case text is attached to any failure, since all cases share one expectation.
    SCOPED_TRACE(c.why);
    t_solution_1d candidate, best;
    build(candidate, c.candidate);
    build(best, c.best);
    // 1e-5 is the tolerance used when comparing floating totals such as cost.
    EXPECT_EQ(is_better_solution(candidate, best, c.type, 1e-5), c.better);
  }
}

namespace {

// Every bar gets length 1000. Pieces are added in the order of the demand list, so pieces[i] holds
// demand[i].
t_solution_bar* make_bar(int stock_index, int pattern, std::vector<int> demand) {
  t_solution_bar* bar = new t_solution_bar;
  bar->stock_index = stock_index;
  bar->length = 1000;
  bar->pattern_number = pattern;
  for (int d : demand) {
    t_bar_piece p;
    p.demand_index = d;
    bar->add_piece(p);
  }
  return bar;
}

// Both the allocated and the current counts are set before reset() because reset builds the
// placement and stock maps from them. ASSERT_TRUE in a void helper returns only from the helper,
// so the calling test goes on.
void sized(t_solution_1d& s, int stock, int parts) {
  s.allocated_num_stock = stock;
  s.allocated_num_parts = parts;
  s.num_stock = stock;
  s.num_parts = parts;
  ASSERT_TRUE(s.reset());
}

// A solution of the given sizes with one bar: stock piece `stock_index` holding demand
// piece `demand`, with that waste.
void with_one_bar(t_solution_1d& s, int stock, int parts, int stock_index, int demand,
                  double waste) {
  sized(s, stock, parts);
  s.add_bar(make_bar(stock_index, 0, {demand}));
  // Demand piece `demand` is recorded as lying in stock piece `stock_index`, and that stock is
  // marked as used by bar 0.
  s.set_placement(demand, stock_index);
  s.set_utilized_stock(stock_index, 0);
  s.waste = waste;
}

}  // namespace

TEST(Solution, ResetKeepsCountsAndClearEmptiesEverything) {
  t_solution_1d s;
  with_one_bar(s, 3, 4, 1, 2, 5);
  // reset drops bars and totals and empties both maps, but keeps the sizes, so the maps stay
  // usable.
  ASSERT_TRUE(s.reset());
  EXPECT_EQ(s.bars.count, 0);
  EXPECT_EQ(s.waste, 0);
  EXPECT_EQ(s.allocated_num_parts, 4);
  EXPECT_FALSE(s.is_placed(2));
  // -1 marks a stock piece that no bar uses.
  EXPECT_EQ(s.utilized_stock(1), -1);
  // clear frees the maps as well, leaving null pointers and zero sizes.
  s.clear();
  EXPECT_EQ(s.allocated_num_parts, 0);
  EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed, nullptr);
  EXPECT_EQ(s.utilized_stocks, nullptr);
  // Out-of-range map writes are refused rather than written past the arrays.
  s.set_placement(7, 1);
  s.set_utilized_stock(7, 1);
  EXPECT_FALSE(s.is_placed(7));
}

// Sizes grow from 2 and 2 to 5 and 9; demand 8 and stock 4 fit only if reset rebuilt the maps at
// the larger sizes.
TEST(Solution, ResetRemakesMapsWhenTheCountsGrew) {
  t_solution_1d s;
  sized(s, 2, 2);
  sized(s, 5, 9);
  s.set_placement(8, 4);
  s.set_utilized_stock(4, 0);
  EXPECT_TRUE(s.is_placed(8));
  EXPECT_EQ(s.utilized_stock(4), 0);
}

TEST(Solution, AssignCopiesBarsMapsAndTotals) {
  t_solution_1d a, b;
  sized(a, 2, 3);
  a.add_bar(make_bar(1, 0, {0, 2}));
  a.set_placement(0, 1);
  a.set_placement(2, 1);
  a.set_utilized_stock(1, 0);
  a.utilized_part_length = 600;
  a.waste = 400;
  // Clearing the source afterwards shows that b holds its own bars, pieces and maps rather than
  // sharing a's.
  ASSERT_TRUE(b.assign(a));
  a.clear();
  ASSERT_EQ(b.bars.count, 1);
  const t_solution_bar* bar = t_solution_1d::bar_of(b.bars.head);
  EXPECT_EQ(bar->num_utilized, 2);
  // The piece order of the copied bar is kept: demand 0 first, then demand 2.
  EXPECT_EQ(bar->pieces[1].demand_index, 2);
  EXPECT_TRUE(b.is_placed(2));
  EXPECT_FALSE(b.is_placed(1));
  EXPECT_EQ(b.utilized_stock(1), 0);
  EXPECT_EQ(b.utilized_part_length, 600);
  EXPECT_EQ(b.allocated_num_parts, 3);
}

// A solution copied over an earlier one keeps nothing of it, whether its maps had the
// source's sizes (their storage is kept), other sizes or none at all.
TEST(Solution, AssignOverAnEarlierSolutionKeepsNothingOfIt) {
  struct t_case {
    const char* why;
    int stock, parts;  // the earlier solution's sizes; 0 and 0: never sized
  };
  // The target starts from the same sizes, larger sizes, smaller sizes, or none at all.
  const t_case cases[] = {
      {"same sizes", 3, 4},
      {"larger maps", 6, 9},
      {"smaller maps", 1, 2},
      {"no maps", 0, 0},
  };
  t_solution_1d source;
  with_one_bar(source, 3, 4, 2, 3, 7);
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.why);
    t_solution_1d target;
    if (c.stock > 0) {
      // The earlier solution places demand 1 and uses stock 0 with waste 99; none of this may
      // survive the copy.
      with_one_bar(target, c.stock, c.parts, 0, 1, 99);
      target.set_placement(0, 0);
    }
    ASSERT_TRUE(target.assign(source));
    ASSERT_EQ(target.bars.count, 1);
    EXPECT_EQ(t_solution_1d::bar_of(target.bars.head)->stock_index, 2);
    for (int d = 0; d < 4; ++d) EXPECT_EQ(target.is_placed(d), d == 3) << d;
    // Index 4 is past the source's 4 parts, and an out-of-range query answers false.
    EXPECT_FALSE(target.is_placed(4));
    EXPECT_EQ(target.utilized_stock(0), -1);
    EXPECT_EQ(target.utilized_stock(2), 0);
    EXPECT_EQ(target.utilized_stock(3), -1);
    EXPECT_EQ(target.waste, 7);
    // Sizes follow the source, not the earlier target.
    EXPECT_EQ(target.allocated_num_stock, 3);
  }
  // And an empty source leaves no map behind.
  t_solution_1d empty, target;
  sized(target, 3, 4);
  target.set_placement(1, 0);
  // The empty source was never sized, so the copy must also drop the target's maps.
  ASSERT_TRUE(target.assign(empty));
  EXPECT_FALSE(target.is_placed(1));
  EXPECT_EQ(target.repository_index_where_a_demand_piece_is_placed, nullptr);
  EXPECT_EQ(target.utilized_stocks, nullptr);
}

// target already holds one bar, with pattern 4. other's patterns 0 and 1 therefore become 5 and 6,
// and the bar positions in its stock map move up by one: 0 to 1 and 1 to 2.
TEST(Solution, AppendRenumbersPatternsAndShiftsBarPositions) {
  t_solution_1d target, other;
  sized(target, 4, 4);
  sized(other, 4, 4);
  target.add_bar(make_bar(0, 4, {0}));
  target.set_placement(0, 0);
  target.set_utilized_stock(0, 0);
  target.waste = 10;
  other.add_bar(make_bar(2, 0, {1}));
  other.add_bar(make_bar(3, 1, {2, 3}));
  other.set_placement(1, 2);
  other.set_placement(2, 3);
  other.set_placement(3, 3);
  other.set_utilized_stock(2, 0);
  other.set_utilized_stock(3, 1);
  other.waste = 5;
  // append moves the bars out of other rather than copying them, which leaves other with no bars.
  target.append(other);
  ASSERT_EQ(target.bars.count, 3);
  EXPECT_EQ(other.bars.count, 0);
  EXPECT_EQ(other.bars.head, nullptr);
  EXPECT_EQ(t_solution_1d::bar_of(target.bars.head->next)->pattern_number, 5);
  EXPECT_EQ(t_solution_1d::bar_of(target.bars.tail)->pattern_number, 6);
  EXPECT_EQ(target.utilized_stock(2), 1);
  EXPECT_EQ(target.utilized_stock(3), 2);
  // Placement entries keep their stock index, so demand 3 stays in stock 3.
  EXPECT_EQ(target.repository_index_where_a_demand_piece_is_placed[3], 3);
  // Totals add up: 10 + 5.
  EXPECT_EQ(target.waste, 15);
}

// Each of add_bar, reset and clear must move the counter, so a caller can tell that the bars
// changed by comparing two values.
TEST(Solution, GenerationChangesWithEveryChangeOfTheBars) {
  t_solution_1d s;
  sized(s, 1, 1);
  unsigned g = s.generation();
  s.add_bar(make_bar(0, 0, {0}));
  EXPECT_NE(s.generation(), g);
  g = s.generation();
  s.reset();
  EXPECT_NE(s.generation(), g);
  g = s.generation();
  s.clear();
  EXPECT_NE(s.generation(), g);
}

TEST(MethodStatistics, SecondRecordAddsToTheFirst) {
  // Rows start with waste -1, which marks a method that has never been recorded.
  t_method_statistics rows[k_number_of_methods];
  t_solution_1d s;
  s.utilized_part_length = 3000000000LL;  // past 2^31 at a fine scale
  s.utilized_stock_length = 4000000000LL;
  s.waste = 12.5;
  s.cost = 3;
  const clock_t start = clock();
  record_method_statistics(7, rows, s, start);
  EXPECT_EQ(rows[7].utilized_part_length, 3000000000LL);
  EXPECT_EQ(rows[7].waste, 12.5);
  // Elapsed time is measured from `start` and stored in seconds, so a fast run gives a small
  // non-negative value.
  EXPECT_GE(rows[7].seconds, 0);
  EXPECT_LT(rows[7].seconds, 60) << "clock ticks are counted in seconds";
  // A second record for method 7 adds to its row instead of replacing it, and the 64-bit lengths
  // double without overflow.
  record_method_statistics(7, rows, s, start);
  EXPECT_EQ(rows[7].utilized_part_length, 6000000000LL);
  EXPECT_EQ(rows[7].utilized_stock_length, 8000000000LL);
  EXPECT_EQ(rows[7].cost, 6);
  EXPECT_EQ(rows[6].waste, -1) << "other rows untouched";
  record_method_statistics(26, rows, s, start);  // outside the table: nothing
}

// The dump writes the totals first, starting with utilized_part_length. Each map is written as
// "index, value" lines, and each bar has a header followed by its piece demand indices, each
// ending with a comma.
TEST(Solution, DebugDumpNamesEveryTotalAndBar) {
  t_temp_dir dir;
  t_solution_1d s;
  sized(s, 1, 2);
  s.add_bar(make_bar(0, 0, {1, 0}));
  s.utilized_part_length = 700;
  const std::string path = dir.file("dump.txt");
  ASSERT_TRUE(save_solution_debug(s, path.c_str()));
  const std::string text = read_file_bytes(path);
  EXPECT_EQ(text.rfind("utilized_part_length=700\n", 0), 0u);
  EXPECT_NE(text.find("waste_fara_lama=0.000000\n"), std::string::npos);
  // Neither demand piece was placed, so both entries show -1.
  EXPECT_NE(text.find("repository_index_where_a_demand_piece_is_placed=\n0, -1\n1, -1\n"),
            std::string::npos);
  EXPECT_NE(text.find("---------------Bar 0-------------------------\nnum_utilized=2\n1,0,\n"),
            std::string::npos);
  // The file cannot be opened inside a directory that does not exist, and the function reports
  // false.
  EXPECT_FALSE(save_solution_debug(s, dir.file("missing/dump.txt").c_str()));
}

TEST(Solution, DebugDumpKeepsADecimalPointAndLongTotals) {
  // With a numeric locale that uses a decimal comma, the dump must still write "2.500000". ok()
  // shows whether that locale could be set.
  t_numeric_locale_guard comma(kDecimalCommaLocale);
  ASSERT_TRUE(comma.ok());
  t_temp_dir dir;
  t_solution_1d s;
  sized(s, 1, 1);
  s.utilized_part_length = 5000000000LL;  // past 32 bits at a fine scale
  s.waste = 2.5;
  const std::string path = dir.file("dump.txt");
  ASSERT_TRUE(save_solution_debug(s, path.c_str()));
  const std::string text = read_file_bytes(path);
  // The whole 64-bit total appears, not a value cut to 32 bits.
  EXPECT_EQ(text.rfind("utilized_part_length=5000000000\n", 0), 0u);
  EXPECT_NE(text.find("waste=2.500000\n"), std::string::npos);
}
