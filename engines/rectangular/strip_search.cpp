/*
 * Runs the genetic strip search on a population of 4*size individuals. The first 2*size are seeded
 * in pairs of a sorted or shuffled order and its twin. Each individual is decoded into shared
 * scratch arrays, and a better result becomes `best` by swapping those arrays in. Each generation
 * overwrites the back half with mutated copies of the front half, decodes them, updates the best
 * and the elite members, and then sorts the non-elite part. The loop ends after generation_limit
 * generations without a new best, or when stopped is nonzero, and the best individual is then
 * written to the result.
 */
#include <utility>

#include "core/tolerance.h"
#include "engines/rectangular/optimization_engine_2.h"
#include "engines/rectangular/order_mutation.h"
#include "engines/rectangular/part_block_shuffle.h"
#include "engines/rectangular/rect_part_orders.h"
#include "engines/rectangular/rect_quicksort.h"

namespace {

// The sheet area minus the covered area; a smaller value ranks higher.
double uncovered(const t_strip_individual& x) {
  return static_cast<double>(x.length) * static_cast<double>(x.width) - x.covered_area;
}

// The ranking steps shared by is_better and order: -1 when a goes first, 1 when b does,
// 0 when these steps do not tell them apart.
int compare_coverage_and_extent(const t_strip_individual& a, const t_strip_individual& b) {
  // Differences within 0.01 count as equal, and the individual with less uncovered area goes
  // first.
  const int by_uncovered = compare_with_tolerance(uncovered(a), uncovered(b), 0.01);
  if (by_uncovered != 0) return by_uncovered;
  // Only waste type 1 compares extents: along x when a's first direction is nonzero, else along y,
  // with the smaller extent first.
  if (a.waste_type == 1) {
    const int32_t ea = a.first_direction != 0 ? a.last_x : a.last_y;
    const int32_t eb = a.first_direction != 0 ? b.last_x : b.last_y;
    if (ea != eb) return ea < eb ? -1 : 1;
  }
  return 0;
}

void set_orientation_rule(t_strip_individual& x, const t_rect_part* parts, bool sheet_turned) {
  // A turned sheet swaps its sides in the test, so parts turn the opposite way from reset_order.
  const bool sheet_long_along_y = sheet_turned ? x.width < x.length : x.length < x.width;
  for (int32_t i = 0; i < x.number_of_parts; i++) {
    x.order[i] = i;
    const bool part_long_along_y = parts[i].length < parts[i].width;
    x.rotated[i] = parts[i].allow_rotation && part_long_along_y != sheet_long_along_y ? 1 : 0;
  }
}

// Only the order, rotation and run arrays are copied; the twin's scalars and placed flags stay as
// they were.
void make_twin(t_strip_individual& twin, const t_strip_individual& first) {
  twin.order = first.order;
  twin.rotated = first.rotated;
  twin.run_same = first.run_same;
  twin.run_rotatable = first.run_rotatable;
  twin.twin = 1;
}

}  // namespace

t_optimization_engine_2::t_optimization_engine_2()
    : stopped(0), generation_limit(1), mutation_rate(0.1) {}

double t_optimization_engine_2::best_covered_percent() const {
  const double area = static_cast<double>(best.length) * static_cast<double>(best.width);
  // A sheet without area gives 0 instead of dividing by zero.
  return area != 0 ? best.covered_area * 100.0 / area : 0;
}

bool t_optimization_engine_2::is_better(const t_strip_individual& a, const t_strip_individual& b) {
  const int first = compare_coverage_and_extent(a, b);
  if (first != 0) return first < 0;
  // Once coverage and extent tie, larger largest free areas win, each within 0.01. A full tie
  // returns false, so an equal individual never replaces the best.
  int c = compare_with_tolerance(a.area_max1, b.area_max1, 0.01);
  if (c != 0) return c > 0;
  c = compare_with_tolerance(a.area_max2, b.area_max2, 0.01);
  if (c != 0) return c > 0;
  return compare_with_tolerance(a.area_max3, b.area_max3, 0.01) > 0;
}

int t_optimization_engine_2::order(const t_strip_individual& a, const t_strip_individual& b) {
  const int first = compare_coverage_and_extent(a, b);
  if (first != 0) return first;
  // Unlike is_better, these comparisons are exact, and fewer free rectangles break the final tie.
  if (a.area_max1 != b.area_max1) return a.area_max1 > b.area_max1 ? -1 : 1;
  if (a.area_max2 != b.area_max2) return a.area_max2 > b.area_max2 ? -1 : 1;
  if (a.area_max3 != b.area_max3) return a.area_max3 > b.area_max3 ? -1 : 1;
  if (a.number_of_wastes != b.number_of_wastes) {
    return a.number_of_wastes < b.number_of_wastes ? -1 : 1;
  }
  return 0;
}

void t_optimization_engine_2::mutate(t_strip_individual& individual, const t_rect_part* parts,
                                     int32_t j, t_random& random, double rate) {
  const int32_t n = individual.number_of_parts;
  if (n <= 0) return;
  const int64_t steps = mutation_steps(n, rate);
  for (int64_t step = 0; step < steps; step++) {
    // The flag is true for children built from position 5 on.
    swap_and_turn(individual.order, individual.rotated, parts, n, j >= 5, random);
    // A draw that decides nothing; kept so that equal seeds give the layouts they always
    // gave.
    random.next_int(0, n - 1);
  }
  // The runs are recomputed because the order and the rotation flags have changed.
  individual.compute_runs(parts);
}

void t_optimization_engine_2::create_population(int32_t n, int32_t count, int32_t length,
                                                int32_t width, int32_t capacity) {
  // A non-positive count gives an empty population.
  population.assign(count > 0 ? static_cast<size_t>(count) : 0, t_strip_individual());
  for (t_strip_individual& individual : population) {
    individual.allocate(n);
    individual.length = length;
    individual.width = width;
    individual.piece_capacity = capacity;
    individual.waste_type = parameters.waste_type;
    individual.first_direction = parameters.first_direction_multi_stages;
  }
}

void t_optimization_engine_2::init_population(int32_t n, const t_rect_part* parts, int32_t size,
                                              int32_t initial_order, t_random& random) {
  // The pairs are (i, i+1) over the first 2*size positions, stopping where i+1 would fall outside
  // the population.
  for (int32_t i = 0; i < 2 * size && i + 1 < static_cast<int32_t>(population.size()); i += 2) {
    t_strip_individual& a = population[i];
    a.twin = 0;
    // Positions 0, 2 and 4 get sorted orders: position 0 uses initial_order only when size is 1,
    // else key 0, and positions 2 and 4 use key i. All other pairs get random turns and shuffled
    // blocks.
    if (i == 0 || i == 2 || i == 4) {
      set_orientation_rule(a, parts, false);
      const int32_t k = i == 0 ? (size == 1 ? initial_order : 0) : i;
      order_parts_by_sort_order(parts, a.order.data(), n, k);
    } else {
      for (int32_t p = 0; p < n; p++) {
        a.rotated[p] = parts[p].allow_rotation && random.next_bool() ? 1 : 0;
      }
      shuffle_part_blocks(parts, a.order.data(), n, random);
    }
    a.compute_runs(parts);
    make_twin(population[i + 1], a);
  }
}

void t_optimization_engine_2::init_identity_pairs(int32_t n, const t_rect_part* parts,
                                                  int32_t count) {
  if (count < 2 || static_cast<int32_t>(population.size()) < 2 || n <= 0) return;
  t_strip_individual& first = population[0];
  first.twin = 0;
  const bool some_may_turn = first.reset_order(parts);
  first.compute_runs(parts);
  make_twin(population[1], first);
  // The turned pair is built only when there are more than two members to seed, the population
  // holds at least four, some part may turn and the sheet is not square.
  if (count <= 2 || static_cast<int32_t>(population.size()) < 4 || !some_may_turn ||
      first.length == first.width) {
    return;
  }
  t_strip_individual& turned = population[2];
  turned.twin = 0;
  set_orientation_rule(turned, parts, true);
  turned.compute_runs(parts);
  make_twin(population[3], turned);
}

void t_optimization_engine_2::sort_population(int32_t count, int32_t elite) {
  // Members before position elite keep their places; only the rest are reordered.
  if (elite >= count || count > static_cast<int32_t>(population.size())) return;
  rect_sort_individuals(
      population, elite, count - elite - 1,
      [](const t_strip_individual& a, const t_strip_individual& b) { return order(a, b) < 0; });
}

void t_optimization_engine_2::evolve(t_working_layout& result, const t_rect_part* parts, int32_t n,
                                     const t_rect_stock& sheet, int32_t initial_order,
                                     int32_t capacity, t_divisor_table& divisors,
                                     const t_rect_callback& progress) {
  result.L = sheet.length;
  result.W = sheet.width;
  // On empty input the result carries only the sheet size.
  if (n <= 0 || !parts || capacity <= 0) return;
  divisors.extend(n);
  const int32_t size = parameters.optimization_level > 0 ? parameters.optimization_level : 1;
  // The first 2*size members are parents and the last 2*size hold their children.
  const int32_t total = 4 * size;
  create_population(n, total, sheet.length, sheet.width, capacity);
  best.release();
  best.allocate_best(n, capacity);
  best.length = sheet.length;
  best.width = sheet.width;
  best.waste_type = parameters.waste_type;
  best.first_direction = parameters.first_direction_multi_stages;

  stopped = 0;
  t_random random;
  random.seed_default();
  random.seed(parameters.random_seed);
  init_population(n, parts, size, initial_order, random);

  // These sizes match the rooms that t_strip_output derives from capacity, and the arrays of best
  // from allocate_best, so swapping keeps the sizes right.
  std::vector<t_rect_piece> scratch_pieces(static_cast<size_t>(capacity));
  std::vector<t_rect_cut> scratch_cuts(static_cast<size_t>(strip_cut_capacity(capacity)));
  std::vector<t_rect_waste> scratch_wastes(static_cast<size_t>(strip_waste_capacity(capacity)));

  // Each decoder writes into the scratch arrays and the individual's counts; empty free rectangles
  // are then removed from the scratch list.
  auto decode_one = [&](t_strip_individual& individual) {
    if (parameters.single_piece_strips) {
      decode_single_piece_strips(individual, parts, sheet, parameters, scratch_pieces.data(),
                                 scratch_cuts.data(), scratch_wastes.data());
    } else {
      decode_strips(individual, parts, sheet, divisors, parameters, scratch_pieces.data(),
                    scratch_cuts.data(), scratch_wastes.data());
    }
    ::remove_empty_wastes(scratch_wastes.data(), individual.number_of_wastes);
  };
  // The best takes over the scratch arrays; no layout element is copied.
  auto take_as_best = [&](const t_strip_individual& individual) {
    best.copy_from(individual);
    // After the swap, the scratch vectors hold best's old arrays, which the next decode
    // overwrites.
    std::swap(best.pieces, scratch_pieces);
    std::swap(best.cuts, scratch_cuts);
    std::swap(best.wastes, scratch_wastes);
  };

  // best starts with nothing covered, so an individual that covers more than 0.01 of the area
  // replaces it.
  for (int32_t i = 0; i < 2 * size; i++) {
    decode_one(population[i]);
    if (is_better(population[i], best)) take_as_best(population[i]);
  }
  progress.call();
  progress.call();

  // For example, size 1 gives 2 elite members, size 2 gives 4, and any size of 3 or more gives 5.
  const int32_t elite = size < 3 ? 2 * size : 5;
  int32_t without_gain = 0;
  while (!stopped && without_gain < generation_limit) {
    bool gain = false;
    for (int32_t i = 0; i < 2 * size; i++) {
      // Parent i's child goes to the mirrored position, so parent 0's child is the last member.
      t_strip_individual& child = population[total - 1 - i];
      child.copy_from(population[i]);
      mutate(child, parts, i, random, mutation_rate);
      decode_one(child);
      if (is_better(child, best)) {
        take_as_best(child);
        gain = true;
      }
      // Only elite parents are replaced in place; the others rely on the sort below.
      if (i < elite && is_better(child, population[i])) population[i].copy_from(child);
    }
    if (total > elite) sort_population(total, elite);
    // With the default generation_limit of 1, the search stops after the first generation that
    // finds no new best.
    without_gain = gain ? 0 : without_gain + 1;
    progress.call();
  }

  stopped = 1;
  free_population();
  // write_to_layout returns false, writing nothing, when the result has too few part slots for the
  // best's pieces or cuts.
  best.write_to_layout(result);
  best.release();
}
