// The profile search: its initial population, mutation and rankings, the two
// orientations of a run, trims, the block layout it compacts, the generation loop and
// the leftover refill.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engines/rectangular/optimization_engine_1.h"
#include "engines/rectangular/rect_part_orders.h"
#include "tests/engines/rectangular/search_test_parts.h"

namespace {

// Shared part maker for every test here; the refill test expects a part built with last argument 1
// to carry user id 101.
const t_part_maker part{100};

// Builds the waste that spans the whole sheet, length by width, with x1 and y1 left at the type's
// defaults; run passes it as the area to search, so the trims are not taken off here.
t_rect_waste whole(const t_rect_stock& s) {
  t_rect_waste w;
  w.x2 = w.length = s.length;
  w.y2 = w.width = s.width;
  return w;
}

// Eight parts, two of them listed twice; InitialOrdersAndRotations relies on the last of them, the
// 90 x 40, being the one that may not turn.
std::vector<t_rect_part> mixed_parts() {
  return mixed_table(
      part,
      {{300, 200}, {300, 200}, {120, 80}, {450, 90}, {120, 80}, {60, 60}, {210, 170}, {90, 40}});
}

// What the progress callback sees of the engine and the sheet during a run.
struct t_watch {
  // Set by run, or by hand in the refill tests; on_progress dereferences it on every call, so it
  // must be set before any callback fires.
  t_optimization_engine_1* engine = nullptr;
  const t_rect_stock* sheet = nullptr;
  int calls = 0;
  // Calls are counted from 1, so the default of -1 never matches and the engine is never stopped.
  int stop_at = -1;
  bool saw_swapped_search = false;
  bool trims_were_nonzero = false;
  // Number of parents; 0 turns off the recording of ranking keys.
  int32_t size = 0;
  // Per call of the unswapped search: the ranking keys of individuals 0 to N - 1.
  std::vector<std::vector<double>> elite_uncovered;

  // Called back by the engine with user_data set to the t_watch, so the cast is valid only for
  // callbacks made by callback(). It counts calls and notes whether a swapped search or nonzero
  // trims were ever seen. It records parent keys and stops the engine at the chosen call.
  static void on_progress(void* data) {
    t_watch& w = *static_cast<t_watch*>(data);
    w.calls++;
    if (!w.engine->swapped_population.empty()) w.saw_swapped_search = true;
    const t_rect_trim& t = w.sheet->trim;
    if (t.top_thick || t.left_thick || t.bottom_thick || t.right_thick) {
      w.trims_were_nonzero = true;
    }
    // Keys are recorded only while the population holds exactly 2 * size individuals, parents then
    // children. The key is the uncovered area: a 100 x 50 individual covering 3000 gives 2000.
    if (w.size > 0 && static_cast<int32_t>(w.engine->population.size()) == 2 * w.size) {
      std::vector<double> keys;
      for (int32_t i = 0; i < w.size; i++) {
        const t_profile_individual& ind = w.engine->population[i];
        keys.push_back(static_cast<double>(ind.length) * ind.width - ind.covered_area);
      }
      w.elite_uncovered.push_back(keys);
    }
    // With stop_at 1 the engine is stopped on the very first callback.
    if (w.calls == w.stop_at) w.engine->stop();
  }
  // The callback stores this pointer, so the watch must outlive the run it is handed to.
  t_rect_callback callback() {
    t_rect_callback cb;
    cb.function = &t_watch::on_progress;
    cb.user_data = this;
    return cb;
  }
};

// Keeps the layout and its watch together, so the watch's pointers stay valid for the whole run.
struct t_run {
  t_working_layout layout;
  t_watch watch;
};

void configure(t_optimization_engine_1& engine, int32_t level, int32_t seed, int32_t kerf) {
  engine.parameters.optimization_level = level;
  engine.parameters.random_seed = seed;
  engine.parameters.cutter_thickness = kerf;
}

// Sizes the layout to the full sheet (allocate, then reset), points the watch at the engine and
// sheet, and evolves over the whole sheet with a fresh divisor table. Capacity defaults to the
// part count.
void run(t_optimization_engine_1& engine, const std::vector<t_rect_part>& parts, t_rect_stock& s,
         t_run& out, int32_t capacity = -1) {
  const int32_t n = static_cast<int32_t>(parts.size());
  out.layout.num_parts = n;
  out.layout.L = s.length;
  out.layout.W = s.width;
  out.layout.allocate();
  out.layout.reset();
  out.watch.engine = &engine;
  out.watch.sheet = &s;
  t_divisor_table divisors;
  engine.evolve(out.layout, parts.data(), n, whole(s), s, 0, capacity < 0 ? n : capacity, divisors,
                out.watch.callback());
}

// Every pair of pieces must lie at least kerf apart along x or y. With kerf 3 and p ending at x
// 100, q passes if it starts at x 103 or beyond, or if the two are kerf apart along y.
void expect_pieces_apart(const t_working_layout& layout, int32_t kerf) {
  for (int32_t a = 0; a < layout.num_pieces; a++) {
    for (int32_t b = a + 1; b < layout.num_pieces; b++) {
      const t_rect_piece& p = layout.pieces[a];
      const t_rect_piece& q = layout.pieces[b];
      EXPECT_TRUE(p.x2 + kerf <= q.x1 || q.x2 + kerf <= p.x1 || p.y2 + kerf <= q.y1 ||
                  q.y2 + kerf <= p.y1)
          << "pieces " << a << " and " << b;
    }
  }
}

// For populations of 1 and 7 parents, the first five parents follow fixed sort orders and the rest
// are shuffled. The run's own sort order, passed as 3, is used only when a single parent exists.
TEST(ProfileSearch, InitialOrdersAndRotations) {
  const std::vector<t_rect_part> parts = mixed_parts();
  const int32_t n = static_cast<int32_t>(parts.size());
  t_optimization_engine_1 engine;
  for (int32_t size : {1, 7}) {
    SCOPED_TRACE(size);
    std::vector<t_profile_individual> population(2 * size);
    for (t_profile_individual& ind : population) ind.allocate(n);
    t_random random;
    random.seed(5);
    engine.init_population(population, parts.data(), n, size, 3, random);
    for (int32_t i = 0; i < size; i++) {
      SCOPED_TRACE(i);
      // The part that may not turn never lies turned.
      EXPECT_EQ(population[i].rotated[n - 1], 0);
      // Parents from the sixth on are shuffled, so only their permutation is checked below.
      if (i >= 5) continue;
      std::vector<int32_t> expected(n);
      for (int32_t p = 0; p < n; p++) expected[p] = p;
      // One individual alone follows the run's sort order, else the first is by area.
      const int32_t k = i == 0 ? (size == 1 ? 3 : 0) : i;
      order_parts_by_sort_order(parts.data(), expected.data(), n, k);
      EXPECT_EQ(population[i].order, expected);
    }
    // Shuffled orders keep every part once.
    for (int32_t i = 5; i < size; i++) {
      std::vector<int32_t> sorted = population[i].order;
      std::sort(sorted.begin(), sorted.end());
      for (int32_t p = 0; p < n; p++) EXPECT_EQ(sorted[p], p);
    }
  }
}

// With no part allowed to turn, any set rotated flag fails. Children 0 to 4 must keep the identity
// order. Over the 200 mutations at rate 0.3, at least one child from index 5 on must show a swap.
TEST(ProfileSearch, MutationSwapsOrdersOnlyFromTheSixthChildAndTurnsOnlyTurnableParts) {
  std::vector<t_rect_part> parts = mixed_parts();
  for (t_rect_part& p : parts) p.allow_rotation = 0;
  const int32_t n = static_cast<int32_t>(parts.size());
  t_random random;
  random.seed(11);
  bool swapped = false;
  for (int32_t j = 0; j < 10; j++) {
    for (int round = 0; round < 20; round++) {
      t_profile_individual ind;
      ind.allocate(n);
      for (int32_t p = 0; p < n; p++) ind.order[p] = p;
      t_optimization_engine_1::mutate(ind, parts.data(), j, random, 0.3);
      for (int32_t p = 0; p < n; p++) {
        EXPECT_EQ(ind.rotated[p], 0);
        if (ind.order[p] != p) {
          EXPECT_GE(j, 5);
          swapped = true;
        }
      }
    }
  }
  EXPECT_TRUE(swapped);
}

// Sets only the fields the rankings read; the area defaults to 100 x 50.
t_profile_individual ranked(double covered, int32_t last_x, int32_t last_y, int32_t segments,
                            int32_t length = 100, int32_t width = 50) {
  t_profile_individual ind;
  ind.length = length;
  ind.width = width;
  ind.covered_area = covered;
  ind.last_x = last_x;
  ind.last_y = last_y;
  ind.x_segments = segments;
  return ind;
}

TEST(ProfileSearch, Rankings) {
  struct Case {
    const char* name;
    t_profile_individual a, b;
    bool better;
  };
  // The cases show the ranking keys in turn: covered area, with differences within 0.01 counted as
  // equal (3000.005 ties with 3000); then the smaller last_y; then fewer x_segments. The third
  // case shows last_y deciding before segments.
  const Case cases[] = {
      {"more covered", ranked(3000, 90, 50, 4), ranked(2999, 10, 10, 1), true},
      {"within 0.01 the smaller last_y", ranked(3000.005, 90, 30, 4), ranked(3000, 10, 40, 1),
       true},
      {"a larger last_y", ranked(3000, 90, 45, 1), ranked(3000, 10, 40, 4), false},
      {"fewer segments", ranked(3000, 90, 40, 2), ranked(3000, 10, 40, 3), true},
      {"equal", ranked(3000, 90, 40, 2), ranked(3000, 10, 40, 2), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(t_optimization_engine_1::is_better(c.a, c.b), c.better);
    // order must agree with is_better: negative exactly when a ranks better.
    EXPECT_EQ(t_optimization_engine_1::order(c.a, c.b) < 0, c.better);
  }
  // Fully equal individuals compare as 0, neither before the other.
  EXPECT_EQ(t_optimization_engine_1::order(cases[4].a, cases[4].b), 0);

  // The swapped best (length and width exchanged) against the unswapped one: the free
  // band at the far end decides between equal coverage.
  const t_profile_individual unswapped = ranked(3000, 100, 40, 2);  // band 10 x 100
  // Swapped 50 x 100 with last_x 35 leaves a band of (50 - 35) x 100 = 15 x 100, wider than the
  // unswapped 10 x 100.
  EXPECT_TRUE(t_optimization_engine_1::swapped_is_better(ranked(3000, 35, 100, 9, 50, 100),
                                                         unswapped));  // band 15 x 100
  // Equal bands of 10 x 100, so segments decide, and 3 loses to the unswapped 2.
  EXPECT_FALSE(t_optimization_engine_1::swapped_is_better(ranked(3000, 40, 100, 3, 50, 100),
                                                          unswapped));  // band 10, 3 segments
  // Equal bands again, and 1 segment beats 3.
  EXPECT_TRUE(t_optimization_engine_1::swapped_is_better(ranked(3000, 40, 100, 1, 50, 100),
                                                         ranked(3000, 100, 40, 3)));
  // Less coverage loses whatever the band.
  EXPECT_FALSE(
      t_optimization_engine_1::swapped_is_better(ranked(2000, 0, 0, 1, 50, 100), unswapped));

  // compacted_is_better: with equal waste_area and area_max1, the larger area_max2 (300 over 200)
  // wins.
  t_profile_individual k = ranked(0, 0, 0, 0);
  t_profile_individual b = ranked(0, 0, 0, 0);
  k.waste_area = b.waste_area = 900;
  k.area_max1 = b.area_max1 = 500;
  k.area_max2 = 300;
  b.area_max2 = 200;
  EXPECT_TRUE(t_optimization_engine_1::compacted_is_better(k, b));
  // One unit more waste area loses, even with the larger area_max2.
  k.waste_area = 901;
  EXPECT_FALSE(t_optimization_engine_1::compacted_is_better(k, b));
  k.waste_area = 900;
  // With area_max2 equal as well, fewer wastes (2 over 3) wins, and the reverse does not.
  k.area_max2 = 200;
  k.number_of_wastes = 2;
  b.number_of_wastes = 3;
  EXPECT_TRUE(t_optimization_engine_1::compacted_is_better(k, b));
  EXPECT_FALSE(t_optimization_engine_1::compacted_is_better(b, k));
}

// The individuals are built in ascending coverage, so any sorting shows as a move. Only indices 5
// to 2 * size - 6 may be reordered, best first. For size 6 that is indices 5 and 6, which swap to
// 1006 then 1005. For sizes up to 5 the range is empty and nothing moves.
TEST(ProfileSearch, PopulationsUpToTenAreNotSorted) {
  for (int32_t size : {3, 4, 5, 6}) {
    SCOPED_TRACE(size);
    std::vector<t_profile_individual> population;
    for (int32_t i = 0; i < 2 * size; i++) {
      population.push_back(ranked(1000 + i, 0, 0, 1));  // later ones better
    }
    t_optimization_engine_1::sort_population(population);
    for (int32_t i = 0; i < 2 * size; i++) {
      const bool sorted_range = size > 5 && i >= 5 && i <= 2 * size - 6;
      if (!sorted_range) {
        EXPECT_DOUBLE_EQ(population[i].covered_area, 1000 + i) << i;
      }
    }
    if (size == 6) {
      EXPECT_DOUBLE_EQ(population[5].covered_area, 1006);
      EXPECT_DOUBLE_EQ(population[6].covered_area, 1005);
    }
  }
}

// A square sheet leaves only the unswapped search. Across callbacks, each parent's uncovered area
// may not grow by more than 0.01, so a parent is never displaced by a worse individual.
TEST(ProfileSearch, SmallPopulationsKeepEveryParentAtItsBest) {
  const std::vector<t_rect_part> parts = mixed_parts();
  for (int32_t size : {3, 4}) {
    SCOPED_TRACE(size);
    t_optimization_engine_1 engine;
    configure(engine, size, 3, 2);
    engine.generation_limit = 4;
    // Square, so that the unswapped search is the only one.
    t_rect_stock s = sheet(600, 600);
    t_run out;
    out.watch.size = size;
    run(engine, parts, s, out);
    // At least three recordings are needed for two comparisons.
    ASSERT_GT(out.watch.elite_uncovered.size(), 2u);
    // Elite N: a parent is only ever replaced by a better child, and nothing is sorted.
    for (size_t call = 1; call < out.watch.elite_uncovered.size(); call++) {
      for (int32_t i = 0; i < size; i++) {
        EXPECT_LE(out.watch.elite_uncovered[call][i], out.watch.elite_uncovered[call - 1][i] + 0.01)
            << "call " << call << " parent " << i;
      }
    }
  }
}

// Only the 700 x 500 sheet shows a swapped population at a callback. After either run the layout
// has pieces but no cuts, the engine reports stopped, and both populations have been emptied.
TEST(ProfileSearch, OnlyAnOblongAreaIsSearchedBothWays) {
  const std::vector<t_rect_part> parts = mixed_parts();
  struct Case {
    int32_t length, width;
    bool swapped;
  };
  for (const Case& c : {Case{600, 600, false}, Case{700, 500, true}}) {
    SCOPED_TRACE(c.length);
    t_optimization_engine_1 engine;
    configure(engine, 2, 1, 0);
    t_rect_stock s = sheet(c.length, c.width);
    t_run out;
    run(engine, parts, s, out);
    EXPECT_EQ(out.watch.saw_swapped_search, c.swapped);
    EXPECT_GT(out.layout.num_pieces, 0);
    EXPECT_EQ(out.layout.num_cuts, 0);
    EXPECT_EQ(engine.stopped, 1);
    EXPECT_TRUE(engine.population.empty());
    EXPECT_TRUE(engine.swapped_population.empty());
  }
}

// Run once to its end and once stopped at the first callback. Either way the callback sees zero
// trims and the sheet gets its trims back. Every piece and waste lies inside the trimmed area, 20
// to 793 by 10 to 595, and some piece starts at its corner (20, 10).
TEST(ProfileSearch, ATrimmedSheetIsSearchedInsideItsTrims) {
  const std::vector<t_rect_part> parts = mixed_parts();
  for (int stop_at : {-1, 1}) {
    SCOPED_TRACE(stop_at);
    t_optimization_engine_1 engine;
    configure(engine, 3, 2, 3);
    t_rect_stock s = sheet(800, 600);
    s.trim.top_thick = 10;
    s.trim.left_thick = 20;
    s.trim.bottom_thick = 5;
    s.trim.right_thick = 7;
    t_run out;
    out.watch.stop_at = stop_at;
    run(engine, parts, s, out);
    EXPECT_FALSE(out.watch.trims_were_nonzero);
    EXPECT_EQ(s.trim.top_thick, 10);
    EXPECT_EQ(s.trim.left_thick, 20);
    EXPECT_EQ(s.trim.bottom_thick, 5);
    EXPECT_EQ(s.trim.right_thick, 7);
    EXPECT_EQ(out.layout.L, 800);
    EXPECT_EQ(out.layout.W, 600);
    ASSERT_GT(out.layout.num_pieces, 0);
    bool at_corner = false;
    for (int32_t k = 0; k < out.layout.num_pieces; k++) {
      const t_rect_piece& p = out.layout.pieces[k];
      EXPECT_GE(p.x1, 20);
      EXPECT_GE(p.y1, 10);
      EXPECT_LE(p.x2, 800 - 7);
      EXPECT_LE(p.y2, 600 - 5);
      at_corner |= p.x1 == 20 && p.y1 == 10;
    }
    EXPECT_TRUE(at_corner);
    for (int32_t w = 0; w < out.layout.num_wastes; w++) {
      EXPECT_GE(out.layout.wastes[w].x1, 20);
      EXPECT_GE(out.layout.wastes[w].y1, 10);
      EXPECT_LE(out.layout.wastes[w].x2, 800 - 7);
      EXPECT_LE(out.layout.wastes[w].y2, 600 - 5);
    }
    expect_pieces_apart(out.layout, 3);
  }
}

// Two runs with seed 42 must give equal layouts and covered areas for each generation limit,
// including 0 and negative ones. Each run must also end.
TEST(ProfileSearch, EqualSeedsGiveEqualLayoutsAndEveryLimitEnds) {
  const std::vector<t_rect_part> parts = mixed_parts();
  for (int32_t limit : {1, 0, -3, 3}) {
    SCOPED_TRACE(limit);
    t_working_layout first;
    for (int repeat = 0; repeat < 2; repeat++) {
      t_optimization_engine_1 engine;
      configure(engine, 7, 42, 4);
      engine.generation_limit = limit;
      t_rect_stock s = sheet(900, 650);
      t_run out;
      run(engine, parts, s, out);
      expect_pieces_apart(out.layout, 4);
      if (repeat == 0) {
        first.num_parts = out.layout.num_parts;
        first.allocate();
        first.reset();
        // The copy gets room for as many wastes as the source before assign copies into it.
        first.grow_wastes(out.layout.num_wastes);
        first.assign(out.layout);
      } else {
        // Compared as plain t_rect_layout, then covered_area separately.
        EXPECT_TRUE(static_cast<const t_rect_layout&>(first) ==
                    static_cast<const t_rect_layout&>(out.layout));
        EXPECT_DOUBLE_EQ(first.covered_area, out.layout.covered_area);
      }
    }
  }
}

// With no parts nothing is placed, and the whole 300 x 200 sheet comes back as a single waste.
TEST(ProfileSearch, EmptyInputGivesTheAreaAsOneWaste) {
  t_optimization_engine_1 engine;
  configure(engine, 2, 0, 0);
  t_rect_stock s = sheet(300, 200);
  t_run out;
  run(engine, {}, s, out);
  EXPECT_EQ(out.layout.num_pieces, 0);
  ASSERT_EQ(out.layout.num_wastes, 1);
  EXPECT_EQ(out.layout.wastes[0].length, 300);
  EXPECT_EQ(out.layout.wastes[0].width, 200);
}

// A sheet layout of `count` table parts, none placed, whose only waste is `leftover`.
void leftover_layout(t_working_layout& layout, int32_t count, const t_rect_waste& leftover) {
  layout.num_parts = count;
  layout.L = 1000;
  layout.W = 800;
  layout.allocate();
  layout.reset();
  layout.num_wastes = 1;
  layout.wastes[0] = leftover;
}

// Length and width follow from the corners: rect(200, 300, 300, 350) is 100 x 50.
t_rect_waste rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  t_rect_waste w;
  w.x1 = x1;
  w.y1 = y1;
  w.x2 = x2;
  w.y2 = y2;
  w.length = x2 - x1;
  w.width = y2 - y1;
  return w;
}

// The one part is marked as placed in slot 0, so nothing is left to refill. fill_leftovers returns
// false without calling back, and the waste list is left as it was.
TEST(LeftoverRefill, NothingUnplacedRunsNoSearch) {
  t_optimization_engine_1 engine;
  configure(engine, 1, 0, 0);
  const std::vector<t_rect_part> parts = {part(100, 20, false, 0)};
  t_working_layout layout;
  leftover_layout(layout, 1, rect(200, 300, 300, 350));
  layout.part_slot[0] = 0;
  t_rect_stock s = sheet(1000, 800);
  t_watch watch;
  watch.engine = &engine;
  watch.sheet = &s;
  t_divisor_table divisors;
  EXPECT_FALSE(engine.fill_leftovers(layout, parts.data(), 1, 0, s, divisors, watch.callback()));
  EXPECT_EQ(watch.calls, 0);
  EXPECT_EQ(layout.num_wastes, 1);
}

// Part 0, 900 x 700, matches the preset covered area of 630000 but stays unplaced; the preset
// waste figures of 5000 are the 100 x 50 leftover. When a refill is taken, the 20-high strip moves
// coverage to 632000, and the remaining 100 x 30 waste makes both waste figures 3000. The turnable
// 20 x 100 part is laid turned as 100 x 20.
TEST(LeftoverRefill, TakesOnlyARefillThatLeavesOneSmallerWaste) {
  struct Case {
    const char* name;
    t_rect_part part;
    bool taken;
  };
  // In the 100 x 50 leftover a 100 x 20 piece leaves one waste below it; a 30 x 20
  // piece leaves two.
  const Case cases[] = {
      {"one waste left", part(100, 20, false, 1), true},
      {"two wastes left", part(30, 20, false, 1), false},
      {"turned to fit", part(20, 100, true, 1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_optimization_engine_1 engine;
    configure(engine, 1, 0, 0);
    const std::vector<t_rect_part> parts = {part(900, 700, false, 0), c.part};
    t_working_layout layout;
    leftover_layout(layout, 2, rect(200, 300, 300, 350));
    layout.covered_area = 630000;
    layout.waste_area = 5000;
    layout.area_max1 = 5000;
    t_rect_stock s = sheet(1000, 800);
    t_divisor_table divisors;
    const bool placed =
        engine.fill_leftovers(layout, parts.data(), 2, 0, s, divisors, t_rect_callback());
    EXPECT_EQ(placed, c.taken);
    EXPECT_EQ(layout.part_slot[0], -1);
    // A rejected refill leaves the layout as it was: no pieces and the one leftover unchanged.
    if (!c.taken) {
      EXPECT_EQ(layout.part_slot[1], -1);
      EXPECT_EQ(layout.num_pieces, 0);
      ASSERT_EQ(layout.num_wastes, 1);
      EXPECT_EQ(layout.wastes[0].x1, 200);
      EXPECT_EQ(layout.wastes[0].length, 100);
      continue;
    }
    EXPECT_EQ(layout.part_slot[1], 0);
    ASSERT_EQ(layout.num_pieces, 1);
    const t_rect_piece& p = layout.pieces[0];
    EXPECT_EQ(p.x1, 200);
    EXPECT_EQ(p.y1, 300);
    EXPECT_EQ(p.x2, 300);
    EXPECT_EQ(p.y2, 320);
    EXPECT_EQ(p.part_index, 1);
    EXPECT_EQ(p.user_id, 101);
    EXPECT_EQ(p.rotated, c.part.allow_rotation ? 1 : 0);
    ASSERT_EQ(layout.num_wastes, 1);
    const t_rect_waste& w = layout.wastes[0];
    EXPECT_EQ(w.x1, 200);
    EXPECT_EQ(w.y1, 320);
    EXPECT_EQ(w.x2, 300);
    EXPECT_EQ(w.y2, 350);
    EXPECT_DOUBLE_EQ(layout.covered_area, 632000);
    // The figures follow the waste list as it now stands.
    EXPECT_DOUBLE_EQ(layout.waste_area, 3000);
    EXPECT_DOUBLE_EQ(layout.area_max1, 3000);
  }
}

TEST(LeftoverRefill, TheSearchesInsideSeeNoTrimsButTheFitTestDoes) {
  // The leftover touches the sheet's right edge, where a trim of 10 lies: a piece as long
  // as the leftover fails the fit test there, one 10 shorter passes and is laid.
  const t_rect_waste leftover = rect(900, 300, 1000, 350);
  // The callback fires only in the 90 case, the one that is laid. In neither case does it see the
  // trim, and the sheet keeps its trim of 10 afterwards.
  for (int32_t length : {100, 90}) {
    SCOPED_TRACE(length);
    t_optimization_engine_1 engine;
    configure(engine, 1, 0, 0);
    const std::vector<t_rect_part> parts = {part(length, 50, false, 0)};
    t_working_layout layout;
    leftover_layout(layout, 1, leftover);
    t_rect_stock s = sheet(1000, 800);
    s.trim.right_thick = 10;
    t_watch watch;
    watch.engine = &engine;
    watch.sheet = &s;
    t_divisor_table divisors;
    const bool placed =
        engine.fill_leftovers(layout, parts.data(), 1, 0, s, divisors, watch.callback());
    EXPECT_EQ(placed, length == 90);
    EXPECT_EQ(watch.calls > 0, length == 90);
    EXPECT_FALSE(watch.trims_were_nonzero);
    EXPECT_EQ(s.trim.right_thick, 10);
  }
}

}  // namespace
