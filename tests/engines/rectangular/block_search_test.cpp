// The block search: its initial population, mutation, ranking and generation loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engines/rectangular/optimization_engine_0.h"
#include "engines/rectangular/rect_part_orders.h"
#include "tests/engines/rectangular/search_test_parts.h"

namespace {

// The maker is given 0 here, where the decoder tests give it 1000.
const t_part_maker part{0};

std::vector<t_rect_part> mixed_parts() {
  return mixed_table(part, {{300, 200}, {300, 200}, {120, 80}, {450, 90}, {120, 80}, {60, 60}});
}

using t_counter = t_progress_counter<t_optimization_engine_0>;

struct t_run_result {
  t_working_layout layout;
  int progress_calls = 0;
};

// Sizes and resets the layout for the parts, evolves with room for one piece per part unless a
// capacity is given, and records how often the progress callback ran.
void run(t_optimization_engine_0& engine, const std::vector<t_rect_part>& parts,
         const t_rect_stock& s, t_run_result& out, int32_t capacity = -1) {
  t_divisor_table divisors;
  out.layout.num_parts = static_cast<int32_t>(parts.size());
  out.layout.allocate();
  out.layout.reset();
  t_counter counter;
  counter.engine = &engine;
  const int32_t n = static_cast<int32_t>(parts.size());
  engine.evolve(out.layout, parts.data(), n, s, 0, capacity < 0 ? n : capacity, divisors,
                counter.callback());
  out.progress_calls = counter.calls;
}

TEST(BlockSearch, InitialPairsShareTheirGenes) {
  const std::vector<t_rect_part> parts = mixed_parts();
  const int32_t n = static_cast<int32_t>(parts.size());
  for (int32_t size : {1, 2, 6}) {
    SCOPED_TRACE(size);
    t_optimization_engine_0 engine;
    engine.parameters.optimization_level = size;
    // A population of level size holds 4 x size individuals; the first 2 x size come in pairs
    // differing only in the twin flag.
    engine.create_population(size, n, 1000, 600, n);
    ASSERT_EQ(engine.population.size(), static_cast<size_t>(4 * size));
    t_random random;
    random.seed(3);
    engine.init_population(parts.data(), n, sheet(1000, 600), 4, random);
    for (int32_t m = 0; m < 2 * size; m += 2) {
      const t_block_individual& a = engine.population[m];
      const t_block_individual& b = engine.population[m + 1];
      EXPECT_EQ(a.twin, 0);
      EXPECT_EQ(b.twin, 1);
      EXPECT_EQ(a.order, b.order);
      EXPECT_EQ(a.rotated, b.rotated);
      EXPECT_EQ(a.cut_direction, b.cut_direction);
      EXPECT_EQ(a.run_same, b.run_same);
      // A part that may not turn is never laid turned.
      EXPECT_EQ(a.rotated[6], 0);
    }
  }
}

TEST(BlockSearch, InitialOrdersFollowTheSortOrders) {
  // Orders 0 to 4 all differ from the first: one large part, three small ones in a group,
  // a long narrow one.
  const std::vector<t_rect_part> parts = {part(400, 300, true, 0), part(100, 100, true, 1),
                                          part(100, 100, true, 2), part(100, 100, true, 3),
                                          part(200, 60, true, 4)};
  const int32_t n = static_cast<int32_t>(parts.size());
  std::vector<std::vector<int32_t>> by_order(5, std::vector<int32_t>(n));
  for (int32_t k = 0; k < 5; k++) {
    for (int32_t i = 0; i < n; i++) by_order[k][i] = i;
  }
  order_parts_by_area(parts.data(), by_order[0].data(), 0, n - 1);
  order_part_groups_by_count(parts.data(), by_order[1].data(), n);
  order_part_groups_by_area(parts.data(), by_order[2].data(), n);
  order_parts_by_long_side(parts.data(), by_order[3].data(), 0, n - 1);
  order_parts_by_short_side(parts.data(), by_order[4].data(), 0, n - 1);
  ASSERT_NE(by_order[0], by_order[1]);
  ASSERT_NE(by_order[0], by_order[4]);

  struct t_case {
    int32_t size;
    std::vector<int32_t> orders;  // the sort order of individuals 0, 2, 4, ...
  };
  // The requested order 4 counts only for a population of one; larger ones start with
  // orders 0, 1, 2, 3, 4 and then shuffled blocks.
  const t_case cases[] = {{1, {4}}, {2, {0, 1}}, {6, {0, 1, 2, 3, 4, -1}}};
  for (const t_case& c : cases) {
    SCOPED_TRACE(c.size);
    t_optimization_engine_0 engine;
    engine.create_population(c.size, n, 1000, 600, n);
    t_random random;
    random.seed(11);
    engine.init_population(parts.data(), n, sheet(1000, 600), 4, random);
    for (size_t pair = 0; pair < c.orders.size(); pair++) {
      const t_block_individual& a = engine.population[2 * pair];
      if (c.orders[pair] >= 0) {
        EXPECT_EQ(a.order, by_order[c.orders[pair]]) << "individual " << 2 * pair;
      } else {
        // Shuffled blocks keep the three equal parts together and in order.
        const auto first = std::find(a.order.begin(), a.order.end(), 1);
        // Guards the range before the three entries from the first equal part are copied.
        ASSERT_LE(first + 3, a.order.end());
        EXPECT_EQ(std::vector<int32_t>(first, first + 3), (std::vector<int32_t>{1, 2, 3}));
      }
      EXPECT_EQ(engine.population[2 * pair + 1].order, a.order);
    }
  }
}

TEST(BlockSearch, ThePopulationSortLeavesTheEliteAndTheirChildrenAlone) {
  const int32_t size = 3;
  t_optimization_engine_0 engine;
  engine.create_population(size, 1, 100, 100, 1);
  for (int32_t i = 0; i < 4 * size; i++) {
    // Coverage falls with the index except at slots 5 and 6, given 10 and 50; after the sort only
    // those two trade places and every other tag stays put.
    engine.population[i].covered_area = 100 - i;  // later ones cover less
    engine.population[i].last_x = i;              // a tag
  }
  engine.population[5].covered_area = 10;
  engine.population[6].covered_area = 50;
  engine.sort_population(5);
  for (int32_t i = 0; i < 4 * size; i++) {
    const int32_t expected = i == 5 ? 6 : i == 6 ? 5 : i;
    EXPECT_EQ(engine.population[i].last_x, expected) << i;
  }
}

TEST(BlockSearch, MutationKeepsOrderForTheFirstTenChildrenAndTurnsOnlyTurnableParts) {
  const std::vector<t_rect_part> parts = mixed_parts();
  const int32_t n = static_cast<int32_t>(parts.size());
  t_random random;
  random.seed(5);
  bool order_changed_late = false;
  for (int32_t j = 0; j < 40; j++) {
    t_block_individual individual;
    individual.allocate(n);
    for (int32_t i = 0; i < n; i++) individual.order[i] = i;
    const std::vector<int32_t> before = individual.order;
    // The fourth argument is the child's index j; with rate 1.0 the first ten children keep their
    // order, and at least one later child gets a new one.
    t_optimization_engine_0::mutate(individual, parts.data(), j, random, 1.0);
    if (j < 10) {
      EXPECT_EQ(individual.order, before);
    } else if (individual.order != before) {
      order_changed_late = true;
    }
    EXPECT_EQ(individual.rotated[6], 0);
  }
  EXPECT_TRUE(order_changed_late);
}

TEST(BlockSearch, RankingUsesCoverageThenExtentThenWastes) {
  t_block_individual a, b;
  a.length = b.length = 100;
  a.width = b.width = 100;
  a.covered_area = b.covered_area = 5000;
  // Equal coverage and waste_type 1: the extents 90 x 40 and 50 x 60 decide, and a ranks first in
  // both is_better and order.
  a.waste_type = b.waste_type = 1;
  a.last_x = 90;
  a.last_y = 40;
  b.last_x = 50;
  b.last_y = 60;
  EXPECT_TRUE(t_optimization_engine_0::is_better(a, b));
  EXPECT_EQ(t_optimization_engine_0::order(a, b), -1);
  a.waste_type = b.waste_type = 0;
  // Fewer wastes rank first in is_better, larger waste areas first in the sort.
  a.number_of_wastes = 1;
  b.number_of_wastes = 2;
  a.area_max1 = 100;
  b.area_max1 = 200;
  // With waste_type 0, a wins is_better by one waste against two, yet order puts b first for its
  // larger area_max1 of 200.
  EXPECT_TRUE(t_optimization_engine_0::is_better(a, b));
  EXPECT_EQ(t_optimization_engine_0::order(a, b), 1);
  b.covered_area = 6000;
  // Higher coverage for b outweighs the waste count.
  EXPECT_FALSE(t_optimization_engine_0::is_better(a, b));
}

TEST(BlockSearch, AFullSheetEndsBeforeAnyGeneration) {
  t_optimization_engine_0 engine;
  engine.generation_limit = 5;
  t_run_result r;
  // Two 50 x 50 parts fill the 100 x 50 sheet, so the search stops after one progress call with
  // both placed.
  run(engine, {part(50, 50, false, 0), part(50, 50, false, 1)}, sheet(100, 50), r);
  EXPECT_EQ(r.progress_calls, 1);
  EXPECT_EQ(r.layout.num_pieces, 2);
  EXPECT_EQ(engine.stopped, 1);
}

TEST(BlockSearch, NothingPlacedLeavesTheLayoutEmpty) {
  t_optimization_engine_0 engine;
  t_run_result r;
  // A 500 x 500 part fits nowhere: no piece, no free rectangle, slot -1, and still one progress
  // call.
  run(engine, {part(500, 500, false, 0)}, sheet(100, 50), r);
  EXPECT_EQ(r.layout.num_pieces, 0);
  EXPECT_EQ(r.layout.num_wastes, 0);
  EXPECT_EQ(r.layout.part_slot[0], -1);
  EXPECT_EQ(r.progress_calls, 1);
}

TEST(BlockSearch, GenerationLimitOneEndsAfterTheFirstGenerationWithoutGain) {
  // One part: every child decodes to the same layout, so no generation gains.
  for (int32_t limit : {1, 0, -3}) {
    SCOPED_TRACE(limit);
    t_optimization_engine_0 engine;
    engine.generation_limit = limit;
    t_run_result r;
    run(engine, {part(30, 20, true, 0)}, sheet(100, 50), r);
    EXPECT_EQ(r.progress_calls, 3);
    EXPECT_EQ(r.layout.num_pieces, 1);
    EXPECT_EQ(r.layout.part_slot[0], 0);
  }
}

TEST(BlockSearch, AStopEndsTheSearchAtTheNextGeneration) {
  t_optimization_engine_0 engine;
  engine.generation_limit = 1000000;
  engine.parameters.optimization_level = 4;
  t_divisor_table divisors;
  const std::vector<t_rect_part> parts = mixed_parts();
  t_working_layout layout;
  layout.num_parts = static_cast<int32_t>(parts.size());
  layout.allocate();
  layout.reset();
  t_counter counter;
  counter.engine = &engine;
  // The counter stops the search at its fourth call, although the generation limit would allow a
  // million generations.
  counter.stop_at = 4;
  engine.evolve(layout, parts.data(), layout.num_parts, sheet(700, 500), 0, layout.num_parts,
                divisors, counter.callback());
  EXPECT_EQ(counter.calls, 4);
  EXPECT_GT(layout.num_pieces, 0);
}

TEST(BlockSearch, EqualSeedsGiveEqualLayouts) {
  const std::vector<t_rect_part> parts = mixed_parts();
  for (int32_t size : {1, 3, 7}) {
    SCOPED_TRACE(size);
    t_run_result first, second;
    for (t_run_result* r : {&first, &second}) {
      t_optimization_engine_0 engine;
      engine.parameters.optimization_level = size;
      // Two engines with seed 17 and equal settings must return identical layouts for each
      // population size.
      engine.parameters.random_seed = 17;
      engine.parameters.maximal_cut_length = 1000;
      engine.generation_limit = 5;
      run(engine, parts, sheet(800, 500), *r);
    }
    EXPECT_TRUE(first.layout == second.layout);
    EXPECT_GT(first.layout.num_pieces, 0);
  }
}

}  // namespace
