// The strip search: its initial pairs, mutation, ranking, population sort and generation
// loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engines/rectangular/optimization_engine_2.h"
#include "engines/rectangular/rect_part_orders.h"
#include "tests/engines/rectangular/search_test_parts.h"

namespace {

// Shared part maker. mixed_parts hands it to mixed_table, and the tests below also call it
// directly, as part(300, 100, true, 0).
const t_part_maker part{0};

// The tests below treat this table as nine parts. The two 300 x 200 parts sit at indices 0 and 1,
// and a 50 x 150 part that may not turn sits at index 8, which is why rotated[8] is checked to
// stay 0.
std::vector<t_rect_part> mixed_parts() {
  return mixed_table(
      part,
      {{300, 200}, {300, 200}, {120, 80}, {450, 90}, {120, 80}, {60, 60}, {200, 30}, {200, 30}});
}

using t_counter = t_progress_counter<t_optimization_engine_2>;

// What one evolve call leaves behind: the layout it wrote and how many times its progress callback
// ran.
struct t_run {
  t_working_layout layout;
  int progress_calls = 0;
};

// Sizes and resets the output layout for the part count, then hooks a progress counter to the
// engine and runs evolve from initial_order. stop_at is handed to the counter, and the number of
// callbacks it saw is read back afterwards.
void run(t_optimization_engine_2& engine, const std::vector<t_rect_part>& parts,
         const t_rect_stock& s, t_run& out, int stop_at = -1, int32_t initial_order = 0) {
  t_divisor_table divisors;
  const int32_t n = static_cast<int32_t>(parts.size());
  out.layout.num_parts = n;
  out.layout.allocate();
  out.layout.reset();
  t_counter counter;
  counter.engine = &engine;
  counter.stop_at = stop_at;
  engine.evolve(out.layout, parts.data(), n, s, initial_order, n, divisors, counter.callback());
  out.progress_calls = counter.calls;
}

// Builds the identity order 0..n-1 and lets order_parts_by_sort_order rearrange it by sort order
// k. The expected orders below come from this; the tests pass -1 for the order that an
// out-of-range initial_order yields.
std::vector<int32_t> sorted_identity(const std::vector<t_rect_part>& parts, int32_t k) {
  std::vector<int32_t> order(parts.size());
  for (size_t i = 0; i < order.size(); i++) order[i] = static_cast<int32_t>(i);
  order_parts_by_sort_order(parts.data(), order.data(), static_cast<int32_t>(order.size()), k);
  return order;
}

TEST(StripSearch, InitialPairsComeFromSortOrdersAndTwins) {
  const std::vector<t_rect_part> parts = mixed_parts();
  const int32_t n = static_cast<int32_t>(parts.size());
  struct Case {
    int32_t size;
    int32_t initial_order;
    std::vector<int32_t> sorted_by;  // sort order of individuals 0, 2, 4 (as far as made)
  };
  // With N = 1 only the pair at individuals 0 and 1 is built, so only that pair shows
  // initial_order. With N = 3 the three pairs take sort orders 0, 2 and 4.
  const Case cases[] = {
      {1, 3, {3}},
      {1, 9, {-1}},  // outside 0..4: the identity
      {3, 3, {0, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "N = " << c.size << ", order " << c.initial_order);
    t_optimization_engine_2 engine;
    // Makes room for 4N individuals on a 700 x 500 sheet, which is longer along x.
    engine.create_population(n, 4 * c.size, 700, 500, n);
    ASSERT_EQ(engine.population.size(), static_cast<size_t>(4 * c.size));
    t_random random;
    random.seed(5);
    engine.init_population(n, parts.data(), c.size, c.initial_order, random);
    for (size_t m = 0; m < c.sorted_by.size(); m++) {
      // Individuals 2m and 2m + 1 form a pair. The first has twin 0 and the second twin 1, and the
      // second copies the first's order, turns and runs.
      const t_strip_individual& first = engine.population[2 * m];
      const t_strip_individual& second = engine.population[2 * m + 1];
      EXPECT_EQ(first.order, sorted_identity(parts, c.sorted_by[m]));
      EXPECT_EQ(first.twin, 0);
      EXPECT_EQ(second.twin, 1);
      EXPECT_EQ(second.order, first.order);
      EXPECT_EQ(second.rotated, first.rotated);
      EXPECT_EQ(second.run_same, first.run_same);
      // The orientation rule on a sheet longer along x: the 50 x 150 part may not turn,
      // every other part lies with its longer side along x already.
      for (int32_t i = 0; i < n; i++) EXPECT_EQ(first.rotated[i], 0) << i;
    }
    // Only the first 2N individuals are set up; the rest wait for offspring.
    for (size_t m = 2 * c.size; m < engine.population.size(); m++) {
      // Individuals past 2N still hold the identity order they got from create_population.
      EXPECT_EQ(engine.population[m].order, sorted_identity(parts, -1));
    }
  }
}

TEST(StripSearch, OtherInitialIndividualsAreShuffledByBlocksAndTurnedAtRandom) {
  const std::vector<t_rect_part> parts = mixed_parts();
  const int32_t n = static_cast<int32_t>(parts.size());
  t_optimization_engine_2 engine;
  engine.create_population(n, 40, 700, 500, n);
  t_random random;
  random.seed(11);
  engine.init_population(n, parts.data(), 10, 0, random);
  bool some_turned = false;
  // Seed 11 with N = 10 sets up 20 individuals. The even indices 6 to 18 are checked here, each
  // one against its odd partner at m + 1.
  for (int32_t m = 6; m < 20; m += 2) {
    const t_strip_individual& x = engine.population[m];
    // The two 300 x 200 parts stay next to each other, the first first.
    int32_t at0 = -1, at1 = -1;
    for (int32_t i = 0; i < n; i++) {
      if (x.order[i] == 0) at0 = i;
      if (x.order[i] == 1) at1 = i;
      if (x.rotated[i]) some_turned = true;
    }
    // The run of identical 300 x 200 parts (indices 0 and 1) is shuffled as one block, so part 1
    // always directly follows part 0.
    EXPECT_EQ(at1, at0 + 1);
    EXPECT_EQ(x.rotated[8], 0);  // may not turn
    EXPECT_EQ(engine.population[m + 1].order, x.order);
  }
  // Across all the checked individuals at least one part was turned, which shows the random
  // turning took place.
  EXPECT_TRUE(some_turned);
}

TEST(StripSearch, IdentityPairsFollowTheSheetAndTheSheetTurned) {
  // On the 1000 x 500 sheet, part 0 already lies along x. Part 1 must turn to lie along x, and
  // part 2 may never turn.
  std::vector<t_rect_part> parts = {part(300, 100, true, 0), part(100, 300, true, 1),
                                    part(80, 200, false, 2)};
  t_optimization_engine_2 engine;
  engine.create_population(3, 4, 1000, 500, 3);
  // Pair 0/1 lays parts along the sheet, and pair 2/3 lays them as if the sheet were turned. That
  // flips parts 0 and 1 but never part 2.
  engine.init_identity_pairs(3, parts.data(), 4);
  const std::vector<uint8_t> along_sheet = {0, 1, 0};
  const std::vector<uint8_t> across_sheet = {1, 0, 0};
  EXPECT_EQ(engine.population[0].rotated, along_sheet);
  EXPECT_EQ(engine.population[1].rotated, along_sheet);
  EXPECT_EQ(engine.population[1].twin, 1);
  EXPECT_EQ(engine.population[2].rotated, across_sheet);
  EXPECT_EQ(engine.population[3].rotated, across_sheet);
  EXPECT_EQ(engine.population[3].twin, 1);
}

TEST(StripSearch, TheSortLeavesTheEliteAndTheirChildrenInPlace) {
  struct Case {
    int32_t size;
    int32_t first_sorted, last_sorted;
  };
  // E = 2N below N = 3 (nothing left to sort), else 5: 4N - 10 entries are sorted.
  const Case cases[] = {{1, 2, 1}, {2, 4, 3}, {3, 5, 6}, {4, 5, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    t_optimization_engine_2 engine;
    const int32_t total = 4 * c.size;
    engine.create_population(1, total, 100, 100, 1);
    // covered_area equals the index, so any entry the sort moved shows up as a wrong value.
    for (int32_t i = 0; i < total; i++) engine.population[i].covered_area = i;
    const int32_t elite = c.size < 3 ? 2 * c.size : 5;
    engine.sort_population(total, elite);
    for (int32_t i = 0; i < total; i++) {
      const double area = engine.population[i].covered_area;
      if (i < c.first_sorted || i > c.last_sorted) {
        EXPECT_EQ(area, i) << i;
      } else {
        // More covered goes first.
        EXPECT_EQ(area, c.last_sorted - (i - c.first_sorted)) << i;
      }
    }
  }
}

TEST(StripSearch, MutationReordersOnlyFromTheFifthChildAndMakesADrawItDiscards) {
  const std::vector<t_rect_part> parts = mixed_parts();
  const int32_t n = static_cast<int32_t>(parts.size());
  for (int32_t j = 0; j < 8; j++) {
    SCOPED_TRACE(j);
    t_strip_individual x;
    x.allocate(n);
    // A freshly allocated individual holds the identity order, which the children below 5 must
    // leave unchanged.
    x.compute_runs(parts.data());
    t_random random, reference;
    random.seed(3 + j);
    reference.seed(3 + j);
    // rate 0.25 over 9 parts: k = 2, so three rounds.
    t_optimization_engine_2::mutate(x, parts.data(), j, random, 0.25);
    // The reference replays the draws mutate is expected to make: 3 rounds of 2 for children 0 to
    // 4 and of 4 from child 5 on. So j = 4 gives 6 draws and j = 5 gives 12. Equal z1 and z4
    // states show exactly that many were drawn.
    const int draws = 3 * (j >= 5 ? 4 : 2);
    for (int d = 0; d < draws; d++) reference.next_int(0, n - 1);
    EXPECT_EQ(random.z1, reference.z1);
    EXPECT_EQ(random.z4, reference.z4);
    if (j < 5) {
      EXPECT_EQ(x.order, sorted_identity(parts, -1));
    }
    EXPECT_EQ(x.rotated[8], 0);
  }
}

// The sheet is 100 x 100, so the uncovered area is 10000 minus covered. Only the fields the
// ranking reads are filled in.
t_strip_individual ranked(double covered, double max1, double max2, double max3, int32_t wastes,
                          int32_t last_x = 0, int32_t last_y = 0) {
  t_strip_individual x;
  x.length = 100;
  x.width = 100;
  x.covered_area = covered;
  x.area_max1 = max1;
  x.area_max2 = max2;
  x.area_max3 = max3;
  x.number_of_wastes = wastes;
  x.last_x = last_x;
  x.last_y = last_y;
  return x;
}

TEST(StripSearch, RankingByUncoveredAreaThenLargestWastesThenWasteCount) {
  struct Case {
    const char* name;
    t_strip_individual a, b;
    bool a_better, b_better;
    int order;
  };
  // order returns -1 when its first argument ranks first. is_better ignores the waste count: in
  // the "equal within 0.01" and "fewer wastes" cases neither side is better, yet order still
  // decides by the number of wastes. Differences under 0.01 in area and in the largest waste count
  // as ties.
  const Case cases[] = {
      {"more covered", ranked(5000, 10, 0, 0, 3), ranked(4000, 10, 0, 0, 3), true, false, -1},
      {"equal within 0.01", ranked(5000, 100, 50, 20, 3), ranked(5000.005, 100.004, 50, 20, 2),
       false, false, 1},
      {"equal, fewer wastes first", ranked(5000, 100, 50, 20, 2), ranked(5000.005, 100, 50, 20, 3),
       false, false, -1},
      {"all equal", ranked(5000, 100, 50, 20, 2), ranked(5000, 100, 50, 20, 2), false, false, 0},
      {"larger second waste", ranked(5000, 100, 60, 0, 2), ranked(5000, 100, 50, 0, 2), true, false,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(t_optimization_engine_2::is_better(c.a, c.b), c.a_better);
    EXPECT_EQ(t_optimization_engine_2::is_better(c.b, c.a), c.b_better);
    EXPECT_EQ(t_optimization_engine_2::order(c.a, c.b), c.order);
    EXPECT_EQ(t_optimization_engine_2::order(c.b, c.a), -c.order);
  }
}

TEST(StripSearch, WasteTypeOneRanksTheShorterLayoutFirst) {
  for (uint8_t direction : {0, 1, 2}) {
    SCOPED_TRACE(static_cast<int>(direction));
    // a reaches less far along x, b less far along y.
    t_strip_individual a = ranked(5000, 10, 0, 0, 3, 60, 90);
    t_strip_individual b = ranked(5000, 90, 0, 0, 3, 80, 70);
    a.waste_type = b.waste_type = 1;
    a.first_direction = b.first_direction = direction;
    const bool by_x = direction != 0;
    EXPECT_EQ(t_optimization_engine_2::is_better(a, b), by_x);
    EXPECT_EQ(t_optimization_engine_2::is_better(b, a), !by_x);
    EXPECT_EQ(t_optimization_engine_2::order(a, b), by_x ? -1 : 1);
  }
}

TEST(StripSearch, GenerationLimitOneEndsAfterTheFirstGenerationWithoutGain) {
  // One part: every child decodes to the same layout, so no generation gains.
  t_optimization_engine_2 engine;
  engine.generation_limit = 1;
  engine.parameters.number_of_stages = 2;
  t_run r;
  // A 30 x 20 part on a 100 x 50 sheet. part_slot[0] == 0 says the single part went to piece slot
  // 0.
  run(engine, {part(30, 20, true, 0)}, sheet(100, 50), r);
  EXPECT_EQ(r.progress_calls, 3);
  EXPECT_EQ(r.layout.num_pieces, 1);
  EXPECT_EQ(r.layout.part_slot[0], 0);
  EXPECT_EQ(engine.stopped, 1);
  // After evolve returns, the population and the best individual's waste array are left empty.
  EXPECT_TRUE(engine.population.empty());
  EXPECT_TRUE(engine.best.wastes.empty());
}

TEST(StripSearch, AStopDuringTheInitialEvaluationKeepsTheBestInitialIndividual) {
  const std::vector<t_rect_part> parts = mixed_parts();
  const int32_t n = static_cast<int32_t>(parts.size());
  t_optimization_engine_2 engine;
  // optimization_level 4 plays the part of N: the replay below builds 16 = 4N individuals and
  // decodes the first 8 = 2N.
  engine.parameters.optimization_level = 4;
  engine.parameters.random_seed = 9;
  engine.parameters.number_of_stages = 3;
  engine.parameters.maximal_cut_length = 1000;
  engine.generation_limit = 1000000;
  t_run r;
  // stop_at = 1 ends the run during the initial evaluation, after 2 progress callbacks.
  run(engine, parts, sheet(700, 500), r, 1);
  EXPECT_EQ(r.progress_calls, 2);

  // The best of the eight initial individuals, decoded here once more.
  t_optimization_engine_2 again;
  again.parameters = engine.parameters;
  again.create_population(n, 16, 700, 500, n);
  t_random random;
  random.seed(9);
  again.init_population(n, parts.data(), 4, 0, random);
  t_divisor_table divisors;
  divisors.extend(n);
  std::vector<t_rect_piece> pieces(n);
  std::vector<t_rect_cut> cuts(strip_cut_capacity(n));
  std::vector<t_rect_waste> wastes(strip_waste_capacity(n));
  // best starts with nothing covered on the 700 x 500 sheet, so the first decoded individual beats
  // it.
  t_strip_individual best;
  best.length = 700;
  best.width = 500;
  for (int32_t i = 0; i < 8; i++) {
    t_strip_individual& x = again.population[i];
    t_optimization_engine_2::decode_strips(x, parts.data(), sheet(700, 500), divisors,
                                           again.parameters, pieces.data(), cuts.data(),
                                           wastes.data());
    // Empty wastes are dropped before ranking, so number_of_wastes here matches the count the
    // engine reports.
    remove_empty_wastes(wastes.data(), x.number_of_wastes);
    if (t_optimization_engine_2::is_better(x, best)) best.copy_from(x);
  }
  EXPECT_DOUBLE_EQ(r.layout.covered_area, best.covered_area);
  EXPECT_EQ(r.layout.num_pieces, best.number_of_pieces);
  EXPECT_EQ(r.layout.num_wastes, best.number_of_wastes);
}

TEST(StripSearch, EqualSeedsGiveEqualLayoutsWithEitherDecoder) {
  const std::vector<t_rect_part> parts = mixed_parts();
  // Each run is repeated with a fresh engine and the same seed 17, for both decoders and for N =
  // 1, 3 and 7.
  for (uint8_t single : {0, 1}) {
    for (int32_t size : {1, 3, 7}) {
      SCOPED_TRACE(testing::Message() << "single " << int(single) << " N " << size);
      t_run first, second;
      for (t_run* r : {&first, &second}) {
        t_optimization_engine_2 engine;
        engine.parameters.optimization_level = size;
        engine.parameters.random_seed = 17;
        engine.parameters.maximal_cut_length = 1000;
        engine.parameters.number_of_stages = 3;
        engine.parameters.single_piece_strips = single;
        engine.generation_limit = 5;
        run(engine, parts, sheet(800, 500), *r);
      }
      EXPECT_TRUE(first.layout == second.layout);
      EXPECT_GT(first.layout.num_pieces, 0);
      // With the single-piece-strip decoder, last_x and last_y stay 0.
      if (single) {
        EXPECT_EQ(first.layout.last_x, 0);
        EXPECT_EQ(first.layout.last_y, 0);
      }
    }
  }
}

}  // namespace

namespace {

// Builds a piece whose far corner is its origin plus its length along x and its width along y.
t_rect_piece piece_at(int32_t x, int32_t y, int32_t length, int32_t width) {
  t_rect_piece p;
  p.x1 = x;
  p.y1 = y;
  p.x2 = x + length;
  p.y2 = y + width;
  p.length = length;
  p.width = width;
  return p;
}

TEST(StripSearch, PiecesSortByTheirLeadingEdgeThenByTheLargerExtentWithTheOrderInStep) {
  t_strip_individual x;
  x.allocate_best(4, 4);
  x.number_of_pieces = 4;
  x.pieces[0] = piece_at(50, 0, 10, 10);
  x.pieces[1] = piece_at(0, 30, 20, 10);
  x.pieces[2] = piece_at(0, 0, 20, 40);
  x.pieces[3] = piece_at(20, 10, 5, 5);
  x.order = {10, 11, 12, 13};
  std::vector<int32_t> by_x = {0, 1, 2, 3};
  // Sorts the index range 0..3 by x1, with ties broken toward the larger extent. Pieces 2 and 1
  // both start at x 0, and piece 2 (20 x 40) comes before piece 1 (20 x 10); then come piece 3 (x
  // 20) and piece 0 (x 50).
  x.sort_pieces(by_x.data(), 0, 3, true);
  EXPECT_EQ(by_x, (std::vector<int32_t>{2, 1, 3, 0}));
  std::vector<int32_t> by_y = {0, 1, 2, 3};
  // By y1: pieces 2 and 0 both start at y 0, and the larger piece 2 goes first; then come piece 3
  // (y 10) and piece 1 (y 30).
  x.sort_pieces(by_y.data(), 0, 3, false);
  EXPECT_EQ(by_y, (std::vector<int32_t>{2, 0, 3, 1}));
  // The order entries moved with the indices both times.
  std::vector<int32_t> sorted_order = x.order;
  std::sort(sorted_order.begin(), sorted_order.end());
  EXPECT_EQ(sorted_order, (std::vector<int32_t>{10, 11, 12, 13}));
  EXPECT_NE(x.order, (std::vector<int32_t>{10, 11, 12, 13}));
}

TEST(StripSearch, TheBestCoveredPercentIsZeroOnAnEmptySheet) {
  t_optimization_engine_2 engine;
  // A default best has a zero sheet area, and the percent comes out as 0 rather than a division by
  // zero. 2500 / (200 x 50) gives 25.
  EXPECT_EQ(engine.best_covered_percent(), 0);
  engine.best.length = 200;
  engine.best.width = 50;
  engine.best.covered_area = 2500;
  EXPECT_DOUBLE_EQ(engine.best_covered_percent(), 25);
}

}  // namespace
