// Pattern repetitions into bars: how many bars a pattern gives, what each bar holds and
// reports, copies of angled source bars, and whole rounding runs whose solutions must
// agree with themselves (maps, totals, every piece at most once).
#include "engines/linear/pattern_rounding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "core/random_generator.h"
#include "engines/linear/linear_component.h"
#include "engines/linear/sort_orders.h"
#include "seeded_random.h"

namespace {

// Holds one small job and the solution that make_bars fills. The constructor builds the pieces,
// then the types, then sizes the solution, and later calls change the types' counts and the
// solution, so each case builds its own setup.
struct t_setup {
  std::vector<t_demand_piece> demand;
  std::vector<t_repository_piece> stock;
  t_part_types parts;
  t_stock_types stocks;
  t_solution_1d solution;
  // Kerf passed both to the type builders and to make_bars; with 0, type lengths equal piece
  // lengths.
  int blade = 0;

  // Demand as runs (length, count) in order; stock as runs (length, count).
  t_setup(const std::vector<std::pair<int, int>>& pieces,
          const std::vector<std::pair<int, int>>& bars, int kerf = 0)
      : blade(kerf) {
    // Pieces get indices in creation order: the runs {{300, 2}, {200, 1}} give pieces 0 and 1 of
    // 300 and piece 2 of 200.
    for (const auto& run : pieces)
      for (int c = 0; c < run.second; ++c) {
        t_demand_piece p;
        p.length = run.first;
        p.index = static_cast<int>(demand.size());
        p.value = 1;
        demand.push_back(p);
      }
    for (const auto& run : bars)
      for (int c = 0; c < run.second; ++c) {
        t_repository_piece r;
        r.length = run.first;
        // Cost equals length, so a solution's cost equals the stock length it uses (1000 for one
        // bar of 1000 below).
        r.cost = run.first;
        r.index = static_cast<int>(stock.size());
        stock.push_back(r);
      }
    // Types are built only after every piece has been pushed, because the builders read the whole
    // arrays with their final sizes.
    build_part_types(demand.data(), static_cast<int>(demand.size()), blade, parts);
    build_stock_types(stock.data(), static_cast<int>(stock.size()), blade, stocks);
    // Used and allocated counts are set equal before reset so that the solution has room for every
    // piece and every stock bar.
    solution.allocated_num_parts = solution.num_parts = static_cast<int>(demand.size());
    solution.allocated_num_stock = solution.num_stock = static_cast<int>(stock.size());
    solution.reset();
  }

  // counts is indexed by part type and needs parts.count entries. The used length is summed from
  // the type lengths, which carry the blade, and the waste is taken against stock type 0: with {2,
  // 1} on 305, 205 and 1005 this gives 815 used and 190 waste.
  t_pattern pattern(const std::vector<int>& counts, double repetitions) const {
    t_pattern p(parts.count);
    int used = 0;
    for (int i = 0; i < parts.count; ++i) {
      p.counts[i] = counts[i];
      used += counts[i] * parts.items[i].length;
    }
    p.merged_stock_index = 0;
    p.repetitions = repetitions;
    p.utilized_part_length = used;
    p.waste = stocks.items[0].length - used;
    return p;
  }

  // A new rounding object and default flags are used on each call; when source is given, its
  // layout is copied into every bar.
  void make(t_pattern& p, const t_solution_bar* source = nullptr) {
    t_pattern_rounding rounding;
    t_pattern_rounding::t_pass_flags flags;
    rounding.make_bars(solution, p, parts, stocks, demand.data(), stock.data(), blade, source,
                       flags);
  }

  // Returns the b-th bar in the order of the solution's list.
  const t_solution_bar& bar(int b) const {
    return *t_solution_1d::bar_of(solution.bars.node_at(b));
  }
};

// Demand indices of the bar's pieces in cut order, one for each of its num_utilized places.
std::vector<int> demand_indices(const t_solution_bar& bar) {
  std::vector<int> v;
  for (int i = 0; i < bar.num_utilized; ++i) v.push_back(bar.pieces[i].demand_index);
  return v;
}

}  // namespace

// A pattern that stores only three of 1100 types must give the same bars, and leave the same
// counts and firsts in every part type, as a full pattern with the same counts; only the storage
// differs.
TEST(PatternRounding, StoredCountsMakeTheBarsOfFullOnes) {
  // Many part types, of which a pattern stores three: the first, one inside and the last.
  std::vector<std::pair<int, int>> pieces;
  // Lengths fall one by one from 2400, so no two runs share a length and each run becomes its own
  // type, which the count of 1100 confirms.
  for (int i = 0; i < 1100; ++i) pieces.push_back({2400 - i, 4});
  t_setup whole(pieces, {{6000, 5}}), sparse(pieces, {{6000, 5}});
  ASSERT_EQ(whole.parts.count, 1100);
  const int types[] = {0, 700, 1099};
  const int counts[] = {1, 2, 1};
  std::vector<int> all(1100, 0);
  for (int k = 0; k < 3; ++k) all[types[k]] = counts[k];
  t_pattern f = whole.pattern(all, 2.5);
  // The sparse pattern takes the number of types, how many entries it stores, and their types and
  // counts; its other fields are copied from the full one so that only the storage differs.
  t_pattern s(1100, 3, types, counts);
  s.merged_stock_index = f.merged_stock_index;
  s.repetitions = f.repetitions;
  s.utilized_part_length = f.utilized_part_length;
  s.waste = f.waste;
  whole.make(f);
  sparse.make(s);
  // 2.5 repetitions round down to two whole bars.
  ASSERT_EQ(sparse.solution.bars.count, 2);
  ASSERT_EQ(sparse.solution.bars.count, whole.solution.bars.count);
  for (int b = 0; b < 2; ++b) {
    EXPECT_EQ(demand_indices(sparse.bar(b)), demand_indices(whole.bar(b)));
    EXPECT_EQ(sparse.bar(b).utilized_part_length, whole.bar(b).utilized_part_length);
    EXPECT_EQ(sparse.bar(b).waste, whole.bar(b).waste);
  }
  for (int i = 0; i < 1100; ++i) {
    EXPECT_EQ(sparse.parts.items[i].count, whole.parts.items[i].count) << "type " << i;
    EXPECT_EQ(sparse.parts.items[i].first, whole.parts.items[i].first) << "type " << i;
  }
  // Type 700 had four pieces, and two bars of two each take all of them.
  EXPECT_EQ(sparse.parts.items[700].count, 0);
  // Both patterns keep the same unrounded rest of 0.5 repetitions.
  EXPECT_EQ(s.repetitions, f.repetitions);
}

// The bars made are the whole repetitions, capped by the free stock and by how often the demand
// fills the pattern. For example, a count of 3 with 4 demanded gives floor(4 / 3) = 1, and
// 1.9999999996 counts as two.
TEST(PatternRounding, WholeRepetitionsAsFarAsStockAndDemandAllow) {
  struct t_case {
    const char* why;
    int free_stock, demanded;
    std::vector<int> counts;
    double repetitions;
    int bars;
  } cases[] = {
      {"2.7 repetitions, 5 free bars", 5, 10, {1}, 2.7, 2},
      {"2.7 repetitions, 1 free bar", 1, 10, {1}, 2.7, 1},
      {"3 a bar, 4 demanded: once", 5, 4, {3}, 3, 1},
      {"a solver's 1.9999999996 is two", 5, 10, {1}, 1.9999999996, 2},
      {"below one: nothing", 5, 10, {1}, 0.9999, 0},
  };
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.why);
    // With 1000 bars and 300 pieces, up to three pieces fit on one bar, so each case's counts fit.
    t_setup s({{300, c.demanded}}, {{1000, c.free_stock}});
    t_pattern p = s.pattern(c.counts, c.repetitions);
    s.make(p);
    ASSERT_EQ(s.solution.bars.count, c.bars);
    // The type's count falls by the pieces taken and its first moves past them: with 2.7
    // repetitions and 5 bars, 10 - 2 = 8 remain and first is 2.
    EXPECT_EQ(s.parts.items[0].count, c.demanded - c.bars * c.counts[0]);
    EXPECT_EQ(s.parts.items[0].first, c.bars * c.counts[0]);
    EXPECT_EQ(s.stocks.items[0].count, c.free_stock - c.bars);
    EXPECT_EQ(s.stocks.items[0].first, c.bars);
    // Repetitions lose the bars made: 2.7 becomes 0.7, and 1.9999999996 comes within 1e-9 of zero.
    EXPECT_NEAR(p.repetitions, c.repetitions - c.bars, 1e-9);
    for (int b = 0; b < c.bars; ++b) {
      const t_solution_bar& bar = s.bar(b);
      // Bars take the free stock pieces in index order, and utilized_stock maps each stock index
      // to the bar's place in the list.
      EXPECT_EQ(bar.stock_index, b);
      EXPECT_EQ(bar.pattern_number, 0) << "all bars of one pattern share its number";
      EXPECT_EQ(s.solution.utilized_stock(b), b);
      for (int d : demand_indices(bar))
        EXPECT_EQ(s.solution.repository_index_where_a_demand_piece_is_placed[d], b);
    }
  }
}

TEST(PatternRounding, BarsGiveBackTheBladeTheTypesCarry) {
  // 300 and 200 with blade 5 are 305 and 205; (305, 305, 205) on 1005 uses 815.
  t_setup s({{300, 2}, {200, 1}}, {{1000, 1}}, 5);
  // 2 * 305 + 205 = 815 against the stock type's 1005 leaves a pattern waste of 190.
  t_pattern p = s.pattern({2, 1}, 1);
  EXPECT_EQ(p.waste, 190);
  s.make(p);
  ASSERT_EQ(s.solution.bars.count, 1);
  const t_solution_bar& bar = s.bar(0);
  EXPECT_EQ(bar.length, 1000);
  EXPECT_EQ(bar.utilized_part_length, 800);
  // The bar is measured on its real 1000: 1000 - 800 - 3 * 5 = 185, which is the pattern's 190
  // less the 5 the stock type carried. waste_without_blade is 1000 - 800.
  EXPECT_EQ(bar.waste, 185);
  EXPECT_EQ(bar.last_blade_thick, 5);
  EXPECT_EQ(bar.waste_without_blade, 200);
  EXPECT_EQ(bar.utility, 3);
  EXPECT_EQ(demand_indices(bar), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(s.solution.utilized_part_length, 800);
  EXPECT_EQ(s.solution.utilized_stock_length, 1000);
  EXPECT_EQ(s.solution.num_wastes, 1);
  EXPECT_EQ(s.solution.cost, 1000);

  // A rest of 3 (blade included) under a blade of 5: no waste, a closing kerf of 2.
  t_setup tight({{496, 2}}, {{1000, 1}}, 5);
  t_pattern q = tight.pattern({2}, 1);
  // 496 becomes 501 with the blade, and 1005 - 2 * 501 leaves 3.
  EXPECT_EQ(q.waste, 3);
  tight.make(q);
  ASSERT_EQ(tight.solution.bars.count, 1);
  EXPECT_EQ(tight.bar(0).waste, 0);
  EXPECT_EQ(tight.bar(0).last_blade_thick, 2);
  // A bar with no waste adds nothing to num_wastes.
  EXPECT_EQ(tight.solution.num_wastes, 0);
}

// Pieces 0 to 3 are 300 and pieces 4 and 5 are 200. Each place in a copy takes the next unplaced
// piece of that place's type, so bar 0 takes {0, 4, 1} and bar 1 takes {2, 5, 3}. Each place keeps
// its rotation flags.
TEST(PatternRounding, CopiesOfAnAngledBarKeepLayoutAndTurnsPerType) {
  // Source bar A, B, A with its own turns: each copy takes new pieces of the same types
  // at the same places.
  t_setup s({{300, 4}, {200, 2}}, {{1000, 3}});
  t_solution_bar source;
  const int order[] = {0, 4, 1};
  for (int i = 0; i < 3; ++i) {
    t_bar_piece piece;
    piece.demand_index = order[i];
    piece.rotated_ox = i == 0;
    piece.rotated_oz = i == 1;
    piece.rotated_oy = i == 2;
    source.add_piece(piece);
  }
  // The source's length and waste are set to what its layout uses, and each copy is expected to
  // report the same waste of 200.
  source.length = 1000;
  source.utilized_part_length = 800;
  source.waste = 200;
  t_pattern p = s.pattern({2, 1}, 2);
  s.make(p, &source);
  ASSERT_EQ(s.solution.bars.count, 2);
  EXPECT_EQ(demand_indices(s.bar(0)), (std::vector<int>{0, 4, 1}));
  EXPECT_EQ(demand_indices(s.bar(1)), (std::vector<int>{2, 5, 3}));
  for (int b = 0; b < 2; ++b) {
    const t_solution_bar& bar = s.bar(b);
    EXPECT_EQ(bar.pieces[0].rotated_ox, 1);
    EXPECT_EQ(bar.pieces[1].rotated_oz, 1);
    EXPECT_EQ(bar.pieces[2].rotated_oy, 1);
    EXPECT_EQ(bar.waste, 200);
    EXPECT_EQ(bar.stock_index, b);
  }
}

namespace {

// Every bar, map and total of a solution agrees with the others; returns the pieces
// placed.
int check_consistent(const t_solution_1d& s, const std::vector<t_demand_piece>& demand,
                     const std::vector<t_repository_piece>& stock, int blade) {
  // Each stock index and each demand index may appear only once over all bars; the sets catch any
  // reuse.
  std::set<int> pieces_seen, stock_seen;
  int64_t parts = 0, stock_length = 0;
  double waste = 0;
  int at = 0;
  // at counts list places, so the stock-to-bar map can be checked against each bar's position.
  for (t_list_node* n = s.bars.head; n; n = n->next, ++at) {
    const t_solution_bar& bar = *t_solution_1d::bar_of(n);
    EXPECT_TRUE(stock_seen.insert(bar.stock_index).second) << "stock used twice";
    EXPECT_EQ(s.utilized_stock(bar.stock_index), at);
    EXPECT_EQ(bar.length, stock[bar.stock_index].length);
    int64_t sum = 0;
    for (int k = 0; k < bar.num_utilized; ++k) {
      const int d = bar.pieces[k].demand_index;
      EXPECT_TRUE(pieces_seen.insert(d).second) << "piece " << d << " cut twice";
      EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[d], bar.stock_index);
      // demand must be indexed by demand index, which is why the random test passes by_index and
      // not the sorted list.
      sum += demand[d].length;
    }
    EXPECT_EQ(sum, bar.utilized_part_length);
    // The pieces plus one blade between each pair must fit the bar; no blade is counted after the
    // last piece.
    EXPECT_LE(sum + static_cast<int64_t>(bar.num_utilized - 1) * blade, bar.length);
    parts += sum;
    stock_length += bar.length;
    waste += bar.waste;
  }
  // Pieces on no bar must map to -1.
  for (size_t d = 0; d < demand.size(); ++d) {
    if (!pieces_seen.count(static_cast<int>(d))) {
      EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[d], -1);
    }
  }
  EXPECT_EQ(s.utilized_part_length, parts);
  EXPECT_EQ(s.utilized_stock_length, stock_length);
  // Waste is a double, so its total is compared with a tolerance.
  EXPECT_NEAR(s.waste, waste, 1e-6);
  return static_cast<int>(pieces_seen.size());
}

}  // namespace

TEST(PatternRounding, RoundingRunsGiveConsistentCompleteSolutions) {
  // A fixed seed makes every run draw the same 30 jobs.
  const unsigned seed = 31337;
  t_seeded_random seeded(seed);
  t_linear_random& random = seeded.random;
  TStrandex component;
  for (int trial = 0; trial < 30; ++trial) {
    SCOPED_TRACE(trial);
    // Half of the jobs use a blade of 3, and a quarter use the waste limits.
    const int blade = random.next() % 2 ? 3 : 0;
    const bool limits = random.next() % 4 == 0;
    std::vector<t_demand_piece> demand;
    const int types = 1 + random.next() % 12;
    for (int t = 0; t < types; ++t) {
      // Pieces run from 100 to 999, so every piece fits alone on the shortest stock of 1000.
      const int length = 100 + random.next() % 900;
      const int count = 1 + random.next() % 8;
      for (int c = 0; c < count; ++c) {
        t_demand_piece p;
        p.length = length;
        demand.push_back(p);
      }
    }
    // The method's demand list: priority, length descending, index.
    for (size_t i = 0; i < demand.size(); ++i) demand[i].index = static_cast<int>(i);
    // The sort range is inclusive, hence size - 1.
    sort_demand_by_priority(demand.data(), 0, static_cast<int>(demand.size()) - 1);
    std::vector<t_repository_piece> stock;
    const int lengths = 1 + random.next() % 3;
    for (int l = 0; l < lengths; ++l) {
      const int length = 1000 + 500 * l;
      // Each stock length gets as many bars as there are pieces, so one bar per piece is always
      // possible; this is what lets the check below demand that every piece is placed when no
      // limits apply.
      for (size_t c = 0; c < demand.size(); ++c) {
        t_repository_piece r;
        r.length = length;
        r.cost = length;
        r.index = static_cast<int>(stock.size());
        stock.push_back(r);
      }
    }
    // Rebuilds the list in index order so check_consistent can look a piece up by its demand
    // index.
    std::vector<t_demand_piece> by_index(demand.size());
    for (const t_demand_piece& p : demand) by_index[p.index] = p;
    t_solution_1d s;
    s.allocated_num_parts = s.num_parts = static_cast<int>(demand.size());
    s.allocated_num_stock = s.num_stock = static_cast<int>(stock.size());
    ASSERT_TRUE(s.reset());
    t_cut_settings cut;
    cut.blade = blade;
    cut.max_garbage_waste = limits ? 10 : 0;
    cut.min_reused_waste = limits ? 300 : 0;
    t_pattern_rounding rounding;
    rounding.round_patterns(s, demand.data(), static_cast<int>(demand.size()), stock.data(),
                            static_cast<int>(stock.size()), cut, 1, component);
    const int placed = check_consistent(s, by_index, stock, blade);
    // With waste limits a piece may have no allowed place at all; the leftover heuristic
    // for limits also runs only inside a run of the component.
    if (!limits) {
      EXPECT_EQ(placed, static_cast<int>(demand.size())) << "stock enough for every piece";
    }
  }
}

// With zero stock or zero demand, no bars are made. round_bar_patterns still empties the list it
// is given, even though nothing is cut.
TEST(PatternRounding, NothingHappensWithoutStockOrDemand) {
  std::vector<t_demand_piece> demand(1);
  demand[0].length = 400;
  std::vector<t_repository_piece> stock(1);
  stock[0].length = 1000;
  t_solution_1d s;
  s.allocated_num_parts = s.num_parts = 1;
  s.allocated_num_stock = s.num_stock = 1;
  ASSERT_TRUE(s.reset());
  TStrandex component;
  const t_cut_settings cut;
  t_pattern_rounding rounding;
  rounding.round_patterns(s, demand.data(), 1, stock.data(), 0, cut, 1, component);
  EXPECT_EQ(s.bars.count, 0);
  rounding.round_patterns(s, demand.data(), 0, stock.data(), 1, cut, 1, component);
  EXPECT_EQ(s.bars.count, 0);
  t_list bars;
  bars.append(new t_solution_bar);
  rounding.round_bar_patterns(s, demand.data(), 1, stock.data(), 0, cut, 1, component, bars);
  EXPECT_EQ(bars.count, 0) << "the bars are taken over even when nothing can be cut";
  EXPECT_EQ(s.bars.count, 0);
}
