// The sheet search: which parts a sheet tries, the orientation rules, the candidates'
// draws and mutations, the ranking of candidates, the circle rows, and the multi-start
// search counted through a wrapper around placement and through the generator.
#include "engines/true_shape/sheet_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engines/true_shape/circle_rows.h"
#include "engines/true_shape/rotation_rules.h"
#include "engines/true_shape/sheet_part_selection.h"
#include "engines/true_shape/true_shape_optimizer.h"
#include "nesting_test_shapes.h"

namespace {

// How many values the generator gave since it was seeded with seed.
int64_t draws_since_seed(unsigned seed, const t_linear_random& used) {
  // Copies the generator and reads its next four values, then steps a freshly seeded generator one
  // value at a time until its next four values match. The number of steps taken is the number of
  // draws made since seeding. Matching four values, not one, keeps a chance repeat of a single
  // value from ending the search early.
  t_linear_random probe = used;
  int ahead[4];
  for (int& v : ahead) v = probe.next();
  t_linear_random fresh;
  fresh.seed(seed);
  // The search gives up after ten million steps and returns -1, which no test here expects.
  for (int64_t k = 0; k < 10000000; k++) {
    // The comparison runs on a copy so that fresh advances by exactly one value per step.
    t_linear_random look = fresh;
    bool same = true;
    for (int v : ahead) same = same && look.next() == v;
    if (same) return k;
    fresh.next();
  }
  return -1;
}

// Shared by counting_place and score_reversed_order; each test sets it to zero before the search
// it measures.
int g_placements = 0;
// Takes the place of the placement in a search context. It counts the call and then forwards it
// unchanged to place_parts_in_order, so the layouts match those of the plain placement.
void counting_place(t_candidate_solution& candidate, const t_nesting_part_list& parts,
                    const t_nesting_sheet& sheet, const int32_t* selected,
                    const t_placement_setup& setup, t_raster_shape& working) {
  g_placements++;
  place_parts_in_order(candidate, parts, sheet, selected, setup, working);
}

// A prepared run on one sheet, its first sheet's selection made.
struct t_prepared_run {
  // Optimizer, selection and generator live together so that the pointers handed out by context()
  // stay valid for the whole test.
  t_true_shape_optimizer optimizer;
  t_sheet_selection selection;
  t_linear_random random;
  unsigned seed = 7;

  // Parts and sheets are numbered and both stop flags are cleared before optimizer.prepare runs.
  // The selection is then made for position 0 of sheet_order. Seeding last means draws_since_seed
  // counts only the draws made after prepare returns.
  void prepare() {
    for (int32_t i = 0; i < optimizer.parts.count; i++) optimizer.parts.parts[i].index = i;
    for (int32_t i = 0; i < optimizer.sheets.count; i++) optimizer.sheets.sheets[i].index = i;
    optimizer.stop_requested = 0;
    optimizer.stopped = 0;
    optimizer.prepare(nullptr);
    optimizer.solution.reset_for_run();
    select_parts_for_sheet(optimizer.solution, optimizer.parts, optimizer.sheets,
                           optimizer.part_order, optimizer.sheet_order, 0,
                           optimizer.parameters.precision, selection);
    random.seed(seed);
  }
  // The context points into this run's optimizer and selection, and the sheet is the one at
  // sheet_order[0]. Its generator and stop flag are run.random and optimizer.stop_requested, so a
  // test can read both back after the search.
  t_search_context context() {
    t_search_context c{&optimizer.parts,
                       &optimizer.sheets.sheets[optimizer.sheet_order[0]],
                       selection.selected.data(),
                       selection.count,
                       selection.only_circles,
                       selection.no_rotation_choice,
                       t_placement_setup{&optimizer.parameters, optimizer.parameters.resolution,
                                         optimizer.scale, &optimizer.contour_bank,
                                         &optimizer.offset_bank, &optimizer.sheet_rasters},
                       nullptr,
                       t_nesting_callback(),
                       &random,
                       &optimizer.stop_requested};
    // Every placement the search makes goes through the counter.
    c.place = counting_place;
    return c;
  }
};

// Gives the run n copies of one five-vertex outline with a 10 by 5 box and a 60 by 40 sheet; step
// and mirror pass straight through to describe_polygon_part.
void rectangles_on_sheet(t_prepared_run& run, int32_t n, double step, uint8_t mirror = 0) {
  run.optimizer.parts.resize(n);
  for (int32_t i = 0; i < n; i++) {
    describe_polygon_part(run.optimizer.parts.parts[i], {{0, 0}, {10, 0}, {10, 5}, {3, 5}, {0, 2}},
                          step, 0, mirror);
  }
  run.optimizer.sheets.resize(1);
  describe_polygon_sheet(run.optimizer.sheets.sheets[0], rectangle_points(0, 0, 60, 40));
}

// Up to level 26 the size equals the level. Past it the size grows by two per level: 27 gives 26 +
// 2 = 28, 40 gives 26 + 28 = 54. Level 0 still gives one.
TEST(SheetSearch, PopulationSizeFollowsTheLevel) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 1},   {26, 26}, {27, 28},
                                                          {28, 30}, {40, 54}, {0, 1}};
  for (const auto& c : cases) EXPECT_EQ(population_size(c.first), c.second) << c.first;
}

TEST(SheetSearch, LevelOneDrawsOnlySpareBitsAndPlacesOnce) {
  t_prepared_run run;
  // A step of 0 leaves each part with no rotation choice, which the assertion below confirms.
  rectangles_on_sheet(run, 5, 0);
  run.optimizer.parameters.optimization_level = 1;
  run.prepare();
  ASSERT_EQ(run.selection.count, 5);
  EXPECT_TRUE(run.selection.no_rotation_choice);
  EXPECT_FALSE(run.selection.only_circles);
  t_candidate_solution best;
  best.init(run.optimizer.parts, run.selection.selected.data(), run.selection.count);
  uint8_t converged = 0;
  g_placements = 0;
  run_random_multistart(run.context(), best, converged);
  EXPECT_EQ(converged, 1);
  // The first pass and five improvement passes (one with gain, four without), but the
  // unchanged copies of the improvement passes keep the outcome already placed.
  EXPECT_EQ(g_placements, 1) << "the first pass only";
  // Five draws for five parts: the search draws nothing beyond the spare bits.
  EXPECT_EQ(draws_since_seed(run.seed, run.random), 5) << "one spare bit per part";
  EXPECT_EQ(best.placed_count, 5);
  // What the search kept is what placing the best candidate afresh gives.
  t_candidate_solution again = best;
  // Placed count and area are zeroed so the second placement starts from an empty layout while
  // keeping the copy's order and choices.
  again.placed_count = 0;
  again.placed_area = 0;
  const t_search_context c = run.context();
  t_raster_shape working;
  place_parts_in_order(again, *c.parts, *c.sheet, c.selected, c.setup, working);
  ASSERT_EQ(again.placed_count, best.placed_count);
  EXPECT_EQ(again.placed_area, best.placed_area);
  for (int32_t k = 0; k < best.placed_count; k++) {
    EXPECT_EQ(again.pieces[k].index, best.pieces[k].index) << k;
    EXPECT_EQ(again.pieces[k].offset_x, best.pieces[k].offset_x) << k;
    EXPECT_EQ(again.pieces[k].offset_y, best.pieces[k].offset_y) << k;
  }
}

// A countdown and the flag it sets when the countdown reaches zero.
struct t_stop_after {
  int steps;
  uint8_t* stop;
};
t_stop_after g_stop_after{0, nullptr};
// The progress argument is ignored. On the steps-th call the stop flag is set, which ends the
// search.
void stop_after_steps(void*) {
  if (--g_stop_after.steps == 0) *g_stop_after.stop = 1;
}

// Level 27 makes a population of 28. With no rotation choice, candidates 0 to 13 all use direction
// 0 with the plain order and 14 to 26 use direction 1, so only two layouts differ.
TEST(SheetSearch, LevelTwentySevenPlacesOnlyTheTwoDistinctRuleCandidates) {
  t_prepared_run run;
  rectangles_on_sheet(run, 4, 0);
  run.optimizer.parameters.optimization_level = 27;
  run.prepare();
  t_candidate_solution best;
  best.init(run.optimizer.parts, run.selection.selected.data(), run.selection.count);
  t_search_context context = run.context();
  // The stop comes after 27 progress reports, so the search reports converged as 0.
  g_stop_after = {27, &run.optimizer.stop_requested};
  context.on_progress.function = stop_after_steps;
  uint8_t converged = 0;
  g_placements = 0;
  run_random_multistart(context, best, converged);
  EXPECT_EQ(g_placements, 2) << "candidates 0 and 14; the other 25 are copies";
  EXPECT_EQ(converged, 0);
  EXPECT_EQ(best.placed_count, 4) << "the stop keeps the best found so far";
}

TEST(SheetSearch, CandidateOrdersDirectionsAndDraws) {
  t_prepared_run run;
  // A step of 90 gives the parts rotation entries to choose from; entries sums them over the six
  // parts.
  rectangles_on_sheet(run, 6, 90);
  run.prepare();
  ASSERT_EQ(run.selection.count, 6);
  const int32_t* selected = run.selection.selected.data();
  t_candidate_solution c;
  c.init(run.optimizer.parts, selected, 6);
  int32_t entries = 0;
  for (int32_t i = 0; i < 6; i++) entries += c.choice_counts[i];
  for (int32_t index = 0; index <= 27; index++) {
    SCOPED_TRACE(index);
    // Reseeding before each index makes draws_since_seed count only that one call.
    run.random.seed(run.seed);
    make_candidate_order(c, run.optimizer.parts, index, selected, 6, 1e-6, run.random);
    if (index < 27) {
      // Rule candidates switch direction at index 14, keep the plain order and use one draw per
      // part.
      EXPECT_EQ(c.direction, index > 13 ? 1 : 0);
      for (int32_t j = 0; j < 6; j++) EXPECT_EQ(c.order[j], j);
      EXPECT_EQ(draws_since_seed(run.seed, run.random), 6);
    } else {
      // Index 27 is the first random candidate. A shuffle of six positions takes five draws, which
      // is added to the six spare bits, one draw per rotation entry and one for the direction.
      EXPECT_EQ(draws_since_seed(run.seed, run.random), 6 + 5 + entries + 1)
          << "spare bits, shuffle, one per entry, direction";
      std::vector<int32_t> sorted(c.order);
      std::sort(sorted.begin(), sorted.end());
      // However the shuffle went, the order is still a permutation of 0 to 5.
      EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    }
  }
  // Mutations: five draws per repetition for random candidates, one for the direction
  // test when the parts leave a choice.
  const struct {
    int32_t index;
    bool no_choice;
    int64_t draws;
  } mutations[] = {{27, false, 5 * 1 + 1}, {27, true, 5}, {3, false, 1}, {3, true, 0}};
  for (const auto& m : mutations) {
    run.random.seed(run.seed);
    // Reseeded for each row so each count starts from zero.
    c.mutate(run.random, false, m.no_choice, m.index);
    EXPECT_EQ(draws_since_seed(run.seed, run.random), m.draws) << m.index << m.no_choice;
  }
}

// A part given by hand: four kept rotations 0, 90, 180, 270 with mirror entries; the
// box is lowest at 0 and 180 and narrowest at 90 and 270.
struct t_eight_entries {
  t_nesting_part part;
  t_nesting_part_list list;
  t_eight_entries() {
    list.resize(1);
    t_nesting_part& p = list.parts[0];
    p.type = kNestingPolygon;
    p.num_rotations = 4;
    p.allow_mirror = 1;
    // Rotation k is stored at index k of both the angle and polygon arrays.
    p.absolute_rotation_index = new double[4]{0, 90, 180, 270};
    p.normalized_polygons = new t_polygon[4];
    for (int32_t r = 0; r < 4; r++) {
      // Even rotations (0 and 180) get a 10 by 4 box, so they are the lowest; odd ones (90 and
      // 270) get 4 by 10, so they are the narrowest.
      p.normalized_polygons[r].box.L = r % 2 == 0 ? 10 : 4;
      p.normalized_polygons[r].box.W = r % 2 == 0 ? 4 : 10;
    }
    p.num_positions_1x = 8;
    p.index_grid = new t_grid_position[8];
    // Entry e is given e/2 and e%2, so entries 2k and 2k+1 share rotation k: entry 2 is 90 degrees
    // and entry 6 is 270.
    for (int32_t e = 0; e < 8; e++) p.index_grid[e] = t_grid_position{e, e / 2, uint8_t(e % 2)};
  }
};

TEST(SheetSearch, OrientationRulesFlagTheTableEntries) {
  t_eight_entries eight;
  const int32_t selected[] = {0};
  // Even rules keep only unmirrored entries, and the odd rule after each adds their mirror
  // entries. Rules 0 and 1 keep the lowest rotation and 2 and 3 the narrowest. Rules 4 to 7 add
  // the same turned by 180. Rules 8, 9, 12 and 13 keep all four rotations, and 10 and 11 keep all
  // but 0.
  const std::vector<std::vector<int>> expected = {{0},          {0, 1},
                                                  {2},          {2, 3},
                                                  {0, 4},       {0, 1, 4, 5},
                                                  {2, 6},       {2, 3, 6, 7},
                                                  {0, 2, 4, 6}, {0, 1, 2, 3, 4, 5, 6, 7},
                                                  {2, 4, 6},    {2, 3, 4, 5, 6, 7},
                                                  {0, 2, 4, 6}, {0, 1, 2, 3, 4, 5, 6, 7}};
  t_linear_random random;
  for (int32_t rule = 0; rule < 14; rule++) {
    // Every entry starts flagged, so the result shows what each rule clears.
    std::vector<std::vector<uint8_t>> choices(1, std::vector<uint8_t>(8, 1));
    choose_rotations(eight.list, selected, 1, rule, choices, 1e-6, random);
    std::vector<int> flagged;
    for (int e = 0; e < 8; e++) {
      if (choices[0][e]) flagged.push_back(e);
    }
    EXPECT_EQ(flagged, expected[rule]) << "rule " << rule;
  }
  const t_nesting_part& p = eight.list.parts[0];
  EXPECT_EQ(lowest_rotation_entry(p, 1e-6), 0);
  EXPECT_EQ(narrowest_rotation_entry(p, 1e-6), 2);
  // Entry 2 is 90 degrees, and 90 plus 180 is 270, which is entry 6.
  EXPECT_EQ(entry_turned_by(p, 2, 180, 1e-6), 6);
  EXPECT_EQ(entry_turned_by(p, 6, 180, 1e-6), -1) << "no turning past 360";
  // 270 plus 90 reaches 360, so there is no entry; entry 9 lies outside the eight entries.
  EXPECT_EQ(entry_turned_by(p, 6, 90, 1e-6), -1);
  EXPECT_EQ(entry_turned_by(p, 9, 90, 1e-6), -1);
}

TEST(SheetSearch, SelectionFillsEachGroupUpToTheSheetAreaAndSkipsWhatCannotBePlaced) {
  t_prepared_run run;
  t_nesting_part_list& parts = run.optimizer.parts;
  // One oversized square, thirty 5 by 5 squares, ten circles and one outline with only two
  // vertices.
  parts.resize(1 + 30 + 10 + 1);
  describe_polygon_part(parts.parts[0], rectangle_points(0, 0, 50, 50), 0);
  for (int32_t i = 1; i <= 30; i++)
    describe_polygon_part(parts.parts[i], rectangle_points(0, 0, 5, 5), 0);
  for (int32_t i = 31; i <= 40; i++) describe_circle_part(parts.parts[i], 0, 0, 2, 0);
  // Two vertices: nothing to place.
  describe_polygon_part(parts.parts[41], {{0, 0}, {1, 0}}, 0);
  run.optimizer.sheets.resize(1);
  describe_polygon_sheet(run.optimizer.sheets.sheets[0], rectangle_points(0, 0, 30, 20));
  run.prepare();
  int32_t squares = 0, circles = 0;
  for (int32_t k = 0; k < run.selection.count; k++) {
    const int32_t i = run.selection.selected[k];
    EXPECT_NE(i, 0) << "larger than the sheet";
    EXPECT_NE(i, 41) << "cannot be placed";
    if (i >= 1 && i <= 30) squares++;
    if (i >= 31 && i <= 40) circles++;
  }
  // The sheet is 30 by 20, so 600. Squares of 25 each fill it after 24 squares.
  EXPECT_EQ(squares, 24) << "24 x 25 fills the sheet's 600";
  EXPECT_EQ(circles, 10) << "the circles fill their own share";
  EXPECT_FALSE(run.selection.only_circles);
  EXPECT_TRUE(run.selection.no_rotation_choice);
  // Placed parts are no longer selected.
  for (int32_t k = 0; k < run.selection.count; k++) {
    // Giving the selected parts a sheet takes them out of the next selection. That leaves 30 - 24
    // = 6 squares and no circles.
    run.optimizer.solution.part_sheet[run.selection.selected[k]] = 0;
  }
  t_sheet_selection again;
  select_parts_for_sheet(run.optimizer.solution, parts, run.optimizer.sheets,
                         run.optimizer.part_order, run.optimizer.sheet_order, 0, 1e-6, again);
  EXPECT_EQ(again.count, 6);
}

TEST(SheetSearch, CircleRowsSquareBeatsHexagonalOnThirtyByTwenty) {
  t_prepared_run run;
  run.optimizer.parts.resize(8);
  // Eight equal circles with radius 5. Each has area about 78.5, so seven fit the sheet's 600 and
  // eight (628) do not.
  for (int32_t i = 0; i < 8; i++) describe_circle_part(run.optimizer.parts.parts[i], 5, 5, 5, 0);
  run.optimizer.sheets.resize(1);
  describe_polygon_sheet(run.optimizer.sheets.sheets[0], rectangle_points(0, 0, 30, 20));
  run.optimizer.parameters.cutter_diameter = 0;
  run.optimizer.parameters.cutter_type = 0;
  run.prepare();
  ASSERT_EQ(run.selection.count, 7) << "7 x 78.5 fits 600";
  EXPECT_TRUE(run.selection.only_circles);
  const t_nesting_sheet& sheet = run.optimizer.sheets.sheets[0];
  const int32_t* selected = run.selection.selected.data();
  t_candidate_solution hex, square, kept;
  for (t_candidate_solution* c : {&hex, &square, &kept}) c->init(run.optimizer.parts, selected, 7);
  // Hexagonal rows put three circle boxes at x 0, 10 and 20. The second row holds two at x 5 and
  // 15, at height 10 · √3/2 ≈ 8.66; a third would reach x 35. Five in all.
  pack_circle_rows(hex, run.optimizer.parts, sheet, selected, 7, false, run.optimizer.parameters);
  // Square rows fit 30/10 = 3 across and 20/10 = 2 up, six in all; the last box sits at (20, 10).
  pack_circle_rows(square, run.optimizer.parts, sheet, selected, 7, true, run.optimizer.parameters);
  ASSERT_EQ(square.placed_count, 6);
  ASSERT_EQ(hex.placed_count, 5);
  EXPECT_DOUBLE_EQ(hex.pieces[3].offset_x, 5);
  EXPECT_NEAR(hex.pieces[3].offset_y, 5 * 1.7320508075688772, 1e-12);
  EXPECT_NEAR(hex.pieces[3].offset_y, 8.660254, 1e-6);
  EXPECT_DOUBLE_EQ(hex.pieces[4].offset_x, 15);
  EXPECT_DOUBLE_EQ(square.pieces[5].offset_x, 20);
  EXPECT_DOUBLE_EQ(square.pieces[5].offset_y, 10);
  ASSERT_TRUE(
      pack_equal_circles(kept, run.optimizer.parts, sheet, selected, 7, run.optimizer.parameters));
  EXPECT_EQ(kept.placed_count, 6) << "the square rows win by area";
  // Not every part a circle of the same size: no pattern.
  run.optimizer.parts.parts[selected[6]].initial_circle->radius = 4;
  t_candidate_solution none;
  none.init(run.optimizer.parts, selected, 7);
  EXPECT_FALSE(
      pack_equal_circles(none, run.optimizer.parts, sheet, selected, 7, run.optimizer.parameters));
  EXPECT_EQ(none.placed_count, 0);
}

// The layout box is extended only when something is placed, which makes its top edge max_y.
t_candidate_solution ranked(int32_t count, double area, double max_y) {
  t_candidate_solution c;
  c.placed_count = count;
  c.placed_area = area;
  if (count > 0) c.layout_box.extend(1, max_y, 0, false, 0, 0, 1e-6);
  return c;
}

// Area decides first, even against more parts: (2, 6, 9) beats (3, 5, 3). Equal areas go to the
// lower layout. Equal candidates, and two empty ones, are never better than each other.
TEST(SheetSearch, CandidatesRankByAreaThenByHeight) {
  const struct {
    t_candidate_solution a, b;
    bool a_better;
  } cases[] = {
      {ranked(1, 5, 3), ranked(0, 0, 0), true},  {ranked(0, 0, 0), ranked(1, 5, 3), false},
      {ranked(0, 0, 0), ranked(0, 0, 0), false}, {ranked(2, 6, 9), ranked(3, 5, 3), true},
      {ranked(3, 5, 3), ranked(2, 6, 9), false}, {ranked(2, 5, 3), ranked(2, 5, 4), true},
      {ranked(2, 5, 4), ranked(2, 5, 3), false}, {ranked(2, 5, 4), ranked(2, 5, 4), false},
  };
  for (size_t k = 0; k < sizeof(cases) / sizeof(cases[0]); k++) {
    EXPECT_EQ(cases[k].a.is_better_than(cases[k].b, 1e-6), cases[k].a_better) << k;
  }
  std::vector<t_candidate_solution> population = {ranked(0, 0, 0), ranked(2, 5, 4),
                                                  ranked(1, 7, 2), ranked(2, 5, 3),
                                                  ranked(0, 0, 0), ranked(3, 9, 8)};
  // The four placed candidates come first, by area and then by height, and the two empty ones end
  // up last.
  sort_candidates(population, 0, 5, 1e-6);
  const std::vector<std::pair<double, double>> expected = {{9, 8}, {7, 2}, {5, 3}, {5, 4}};
  for (size_t k = 0; k < expected.size(); k++) {
    EXPECT_EQ(population[k].placed_area, expected[k].first) << k;
    EXPECT_EQ(population[k].layout_box.max.y, expected[k].second) << k;
  }
  EXPECT_EQ(population[4].placed_count, 0);
  EXPECT_EQ(population[5].placed_count, 0);
}

// Placement stand-in: the area counts the order positions holding their reversed value,
// which only a changed order can improve.
void score_reversed_order(t_candidate_solution& candidate, const t_nesting_part_list&,
                          const t_nesting_sheet&, const int32_t*, const t_placement_setup&,
                          t_raster_shape&) {
  // The layout box always reaches height 1, so candidates differ by area alone. With ten parts the
  // plain order 0..9 scores 0 because no j equals 9 - j, and the reversed order scores 10.
  g_placements++;
  candidate.placed_count = 1;
  candidate.placed_area = 0;
  candidate.layout_box.reset();
  candidate.layout_box.extend(1, 1, 0, false, 0, 0, 1e-6);
  for (int32_t j = 0; j < candidate.part_count; j++) {
    if (candidate.order[j] == candidate.part_count - 1 - j) candidate.placed_area += 1;
  }
}

TEST(SheetSearch, RandomCandidatesImproveThroughTheirMutatedCopies) {
  t_prepared_run run;
  rectangles_on_sheet(run, 10, 0);
  // Level 40 gives a population of 54, so it holds random candidates as well as rule candidates.
  run.optimizer.parameters.optimization_level = 40;
  run.prepare();
  ASSERT_EQ(run.selection.count, 10);
  t_search_context context = run.context();
  context.place = score_reversed_order;
  // The best of the first pass, found with the same draws.
  double first_pass_best = 0;
  {
    // A second generator with the same seed repeats the first pass's draws outside the search.
    // This gives the first-pass best without running the search.
    t_linear_random replay;
    replay.seed(run.seed);
    for (int32_t i = 0; i < 40; i++) {
      t_candidate_solution c;
      c.init(run.optimizer.parts, run.selection.selected.data(), 10);
      make_candidate_order(c, run.optimizer.parts, i, run.selection.selected.data(), 10, 1e-6,
                           replay);
      t_raster_shape unused;
      score_reversed_order(c, run.optimizer.parts, run.optimizer.sheets.sheets[0], nullptr,
                           context.setup, unused);
      first_pass_best = std::max(first_pass_best, c.placed_area);
    }
  }
  t_candidate_solution best;
  best.init(run.optimizer.parts, run.selection.selected.data(), 10);
  uint8_t converged = 0;
  run_random_multistart(context, best, converged);
  EXPECT_EQ(converged, 1);
  // Rule candidates keep the plain order and score 0, so only a random candidate or a mutated copy
  // can beat the replayed best.
  EXPECT_GT(best.placed_area, first_pass_best) << "only mutated random orders can gain";
}

}  // namespace
