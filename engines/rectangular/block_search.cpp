/*
 * Runs a genetic search over part orders, rotations and cut directions for one sheet, and keeps
 * the best decoded individual. evolve builds 4 × size slots: the first half holds parents that
 * init_population sets up in twin pairs, and the back half receives mutated children each
 * generation. Every decode writes into scratch arrays, and a new best takes those arrays by swap,
 * so its layout is never copied. is_better decides replacements of the best and of elite parents,
 * and order ranks the population; both first prefer less uncovered area.
 */
#include <utility>

#include "core/tolerance.h"
#include "engines/rectangular/part_block_shuffle.h"
#include "engines/rectangular/rect_part_orders.h"
#include "engines/rectangular/rect_quicksort.h"
#include "engines/rectangular/optimization_engine_0.h"
#include "engines/rectangular/order_mutation.h"

namespace {

// The sheet area comes from a and the covered area from x, so both individuals are measured
// against a's sheet.
double uncovered(const t_block_individual& a, const t_block_individual& x) {
  return static_cast<double>(a.length) * static_cast<double>(a.width) - x.covered_area;
}

// The ranking steps shared by is_better and order: -1 when a goes first, 1 when b does,
// 0 when these steps do not tell them apart.
int compare_coverage_and_extent(const t_block_individual& a, const t_block_individual& b) {
  // Less uncovered area ranks first, and differences within 0.01 count as equal.
  const int by_uncovered = compare_with_tolerance(uncovered(a, a), uncovered(a, b), 0.01);
  if (by_uncovered != 0) return by_uncovered;
  // For this waste type the tie is broken by the last extent along the sheet's longer side, or by
  // the smaller of last_x and last_y on a square sheet; the smaller extent ranks first.
  if (a.waste_type == 1) {
    int32_t ea, eb;
    if (a.length > a.width) {
      ea = a.last_x;
      eb = b.last_x;
    } else if (a.length < a.width) {
      ea = a.last_y;
      eb = b.last_y;
    } else {
      ea = a.last_x < a.last_y ? a.last_x : a.last_y;
      eb = b.last_x < b.last_y ? b.last_x : b.last_y;
    }
    if (ea != eb) return ea < eb ? -1 : 1;
  }
  return 0;
}

}  // namespace

// With release_best set, the best's arrays are freed once they are written to the layout. The
// search stops after one generation without gain and mutates at rate 0.1.
t_optimization_engine_0::t_optimization_engine_0()
    : release_best(1), stopped(0), generation_limit(1), mutation_rate(0.1) {}

bool t_optimization_engine_0::is_better(const t_block_individual& a, const t_block_individual& b) {
  const int first = compare_coverage_and_extent(a, b);
  if (first != 0) return first < 0;
  // Fewer wastes win, then larger largest waste areas. A full tie returns false, so an equal
  // candidate never displaces the incumbent.
  if (a.number_of_wastes != b.number_of_wastes) return a.number_of_wastes < b.number_of_wastes;
  int c = compare_with_tolerance(a.area_max1, b.area_max1, 0.01);
  if (c != 0) return c > 0;
  c = compare_with_tolerance(a.area_max2, b.area_max2, 0.01);
  if (c != 0) return c > 0;
  return compare_with_tolerance(a.area_max3, b.area_max3, 0.01) > 0;
}

// Unlike is_better, the three largest waste areas are weighed before the number of wastes. A
// negative result puts a first.
int t_optimization_engine_0::order(const t_block_individual& a, const t_block_individual& b) {
  const int first = compare_coverage_and_extent(a, b);
  if (first != 0) return first;
  int c = compare_with_tolerance(a.area_max1, b.area_max1, 0.01);
  if (c != 0) return -c;
  c = compare_with_tolerance(a.area_max2, b.area_max2, 0.01);
  if (c != 0) return -c;
  c = compare_with_tolerance(a.area_max3, b.area_max3, 0.01);
  if (c != 0) return -c;
  if (a.number_of_wastes > b.number_of_wastes) return 1;
  if (a.number_of_wastes < b.number_of_wastes) return -1;
  return 0;
}

void t_optimization_engine_0::mutate(t_block_individual& individual, const t_rect_part* parts,
                                     int32_t j, t_random& random, double rate) {
  const int32_t n = individual.number_of_parts;
  const int64_t steps = mutation_steps(n, rate);
  if (steps == 0) return;
  for (int64_t op = 0; op < steps; op++) {
    // Children built from parent slot 10 and beyond pass j >= 10 to swap_and_turn. Each step also
    // flips the cut direction of one randomly chosen part.
    swap_and_turn(individual.order, individual.rotated, parts, n, j >= 10, random);
    const int32_t i = random.next_int(0, n - 1);
    individual.cut_direction[i] = static_cast<uint8_t>(1 - individual.cut_direction[i]);
  }
  // Order or rotation may have changed, so the runs are stale until this recomputation.
  individual.compute_runs(parts);
}

void t_optimization_engine_0::create_population(int32_t size, int32_t n, int32_t length,
                                                int32_t width, int32_t capacity) {
  // Slots 0 to 2·size − 1 are parents and the rest are child slots. Only the per-part arrays are
  // allocated here.
  population.assign(static_cast<size_t>(4) * static_cast<size_t>(size), t_block_individual());
  for (t_block_individual& individual : population) {
    individual.allocate(n);
    individual.length = length;
    individual.width = width;
    individual.piece_capacity = capacity;
    individual.waste_type = parameters.waste_type;
  }
}

void t_optimization_engine_0::init_population(const t_rect_part* parts, int32_t n,
                                              const t_rect_stock& sheet, int32_t sort_order_k,
                                              t_random& random) {
  const int32_t size = static_cast<int32_t>(population.size() / 4);
  const bool sheet_long_along_x = sheet.width <= sheet.length;
  // Parents come in pairs (m, m + 1): m gets its genes from the branches below and m + 1 becomes
  // its twin.
  for (int32_t m = 0; m < 2 * size; m += 2) {
    t_block_individual& a = population[m];
    a.twin = 0;
    a.direction_by_area = random.next_bool() ? 1 : 0;
    // The first five pairs (m = 0, 2, 4, 6, 8) start from fixed sort orders. Each part that may
    // turn is turned so that its long side lies along the sheet's long side, and cut directions
    // are random.
    if (m < 10) {
      for (int32_t i = 0; i < n; i++) a.order[i] = i;
      for (int32_t i = 0; i < n; i++) {
        const bool part_long_along_x = parts[i].width <= parts[i].length;
        a.rotated[i] = parts[i].allow_rotation && part_long_along_x != sheet_long_along_x;
        a.cut_direction[i] = random.next_bool() ? 1 : 0;
      }
      // Pair m uses sort order m/2, so m = 2 uses order 1. Pair 0 uses order 0, unless the
      // population has size 1; then it takes the caller's sort_order_k.
      const int32_t k = m == 0 ? (size == 1 ? sort_order_k : 0) : m / 2;
      order_parts_by_sort_order(parts, a.order.data(), n, k);
    } else {
      for (int32_t i = 0; i < n; i++) {
        // next_bool is drawn only for parts that may turn, so the random stream for a given seed
        // depends on which parts allow rotation.
        a.rotated[i] = parts[i].allow_rotation && random.next_bool() ? 1 : 0;
        a.cut_direction[i] = random.next_bool() ? 1 : 0;
      }
      shuffle_part_blocks(parts, a.order.data(), n, random);
    }
    a.compute_runs(parts);
    t_block_individual& b = population[m + 1];
    b.order = a.order;
    b.rotated = a.rotated;
    b.cut_direction = a.cut_direction;
    b.run_same = a.run_same;
    b.run_rotatable = a.run_rotatable;
    // The twin shares every gene but differs in the twin flag and draws its own direction_by_area.
    b.twin = 1;
    b.direction_by_area = random.next_bool() ? 1 : 0;
  }
}

void t_optimization_engine_0::sort_population(int32_t e) {
  const int32_t total = static_cast<int32_t>(population.size());
  // Ranks the individuals past the first e slots with order, leaving the elite slots where they
  // are.
  rect_sort_individuals(
      population, e, total - e - 1,
      [](const t_block_individual& a, const t_block_individual& b) { return order(a, b) < 0; });
}

void t_optimization_engine_0::evolve(t_working_layout& layout, const t_rect_part* parts, int32_t n,
                                     const t_rect_stock& sheet, int32_t sort_order_k,
                                     int32_t capacity, t_divisor_table& divisors,
                                     const t_rect_callback& progress) {
  // On invalid input, the search returns before it writes anything to the layout.
  if (capacity <= 0 || n <= 0 || !parts) return;
  layout.L = sheet.length;
  layout.W = sheet.width;
  divisors.extend(n);
  // The optimization level sets the population size, with a minimum of 1.
  const int32_t size = parameters.optimization_level > 0 ? parameters.optimization_level : 1;
  create_population(size, n, sheet.length, sheet.width, capacity);
  best.release();
  best.allocate_best(n, capacity);
  best.length = sheet.length;
  best.width = sheet.width;
  best.waste_type = parameters.waste_type;

  stopped = 0;
  t_random random;
  // A fixed seed makes the whole search repeat exactly for the same input.
  random.seed(parameters.random_seed);
  init_population(parts, n, sheet, sort_order_k, random);

  // The scratch arrays match best's sizes from allocate_best, so after any swap, whichever set is
  // scratch still has room for a full decode.
  std::vector<t_rect_waste> scratch_wastes(static_cast<size_t>(block_waste_capacity(capacity)));
  std::vector<t_rect_piece> scratch_pieces(static_cast<size_t>(capacity));
  std::vector<t_rect_cut> scratch_cuts(static_cast<size_t>(block_cut_capacity(capacity)));

  auto decode_one = [&](t_block_individual& individual) {
    decode(individual, parts, sheet, divisors, parameters, scratch_pieces.data(),
           scratch_cuts.data(), scratch_wastes.data());
    ::remove_empty_wastes(scratch_wastes.data(), individual.number_of_wastes);
    individual.compute_waste_statistics(scratch_wastes.data(), individual.number_of_wastes);
  };
  auto take_as_best = [&](const t_block_individual& individual) {
    best.copy_from(individual);
    // The swap hands the freshly decoded arrays to best and gives best's old arrays to the next
    // decode as scratch.
    std::swap(best.pieces, scratch_pieces);
    std::swap(best.cuts, scratch_cuts);
    std::swap(best.wastes, scratch_wastes);
  };

  const int32_t total = 4 * size;
  for (int32_t i = 0; i < 2 * size; i++) {
    decode_one(population[i]);
    if (is_better(population[i], best)) take_as_best(population[i]);
  }
  progress.call();
  // Size 1 gives 2 elite slots and size 2 gives 4; from size 3 on, the first 5 slots are elite.
  const int32_t elite = size < 3 ? 2 * size : 5;
  int32_t without_gain = 0;
  // The search continues while the best still leaves more than 1e-4 of waste area; a best with no
  // waste skips the loop entirely.
  while (compare_with_tolerance(best.waste_area, 0, 1e-4) > 0) {
    progress.call();
    // A limit of 1 or more ends the search once that many generations in a row have
    // brought nothing; 0 or less is taken as 1, so that no value runs without end.
    const int32_t limit = generation_limit > 0 ? generation_limit : 1;
    if (stopped || without_gain >= limit) break;
    bool gain = false;
    for (int32_t j = 0; j < 2 * size; j++) {
      // The child of parent j goes into slot total − 1 − j, so parent 0's child fills the last
      // slot.
      t_block_individual& child = population[total - 1 - j];
      child.copy_genes(population[j]);
      mutate(child, parts, j, random, mutation_rate);
      decode_one(child);
      if (is_better(child, best)) {
        take_as_best(child);
        gain = true;
      }
      // An elite parent is replaced only by its own child, and only when that child beats it.
      if (j < elite && is_better(child, population[j])) population[j].copy_from(child);
    }
    // Sorting happens only when non-elite slots exist. For size 3 the total is 12 and the elite is
    // 5, so it sorts; for sizes 1 and 2 it never does. Sorting moves better children forward into
    // the parent half.
    if (total > 2 * elite) sort_population(elite);
    without_gain = gain ? 0 : without_gain + 1;
  }

  stopped = 1;
  free_population();
  // The best individual is written after the population is freed; its arrays are separate from the
  // population's.
  best.write_to_layout(layout);
  if (release_best) best.release();
}
