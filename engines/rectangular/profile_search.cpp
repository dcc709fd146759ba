/*
 * Finds a layout of parts on one rectangular area with two searches and keeps the better result.
 * evolve is the entry point. It derives a working sheet that excludes trims, then runs a genetic
 * search over part orders and rotations. When the area is not square it runs the same search again
 * on the turned sheet. Next it runs a block search and slides that search's layout towards the
 * origin. The engine's members best, swapped_best, compacted and the two populations hold state
 * between these steps. One random generator runs through both genetic searches. Each buffer is
 * released before evolve returns.
 */
#include <utility>

#include "core/tolerance.h"
#include "engines/rectangular/optimization_engine_0.h"
#include "engines/rectangular/optimization_engine_1.h"
#include "engines/rectangular/order_mutation.h"
#include "engines/rectangular/part_block_shuffle.h"
#include "engines/rectangular/rect_part_orders.h"
#include "engines/rectangular/rect_quicksort.h"

namespace {

// Sheet area minus covered area; a 100 by 50 sheet with 4000 covered leaves 1000.
double uncovered(const t_profile_individual& x) {
  return static_cast<double>(x.length) * static_cast<double>(x.width) - x.covered_area;
}

// Puts the sheet record's trims back however the run ends.
class t_trim_keeper {
 public:
  // The trim is copied at construction and written back in the destructor, so early returns and
  // exceptions restore it too.
  explicit t_trim_keeper(t_rect_stock& sheet) : sheet_(sheet), kept_(sheet.trim) {}
  ~t_trim_keeper() { sheet_.trim = kept_; }
  t_trim_keeper(const t_trim_keeper&) = delete;
  t_trim_keeper& operator=(const t_trim_keeper&) = delete;

 private:
  t_rect_stock& sheet_;
  t_rect_trim kept_;
};

// The pieces of a block layout in the order compaction takes them: each exchange moves
// the piece that the comparison puts first towards the front.
void order_for_compaction(t_block_individual& layout) {
  // The smaller of the recorded count and the vector size, so indexing stays inside the vector.
  const int32_t count = layout.number_of_pieces < static_cast<int32_t>(layout.pieces.size())
                            ? layout.number_of_pieces
                            : static_cast<int32_t>(layout.pieces.size());
  // After pass a, slot a holds the piece that the comparison puts first among a to count-1, so the
  // passes give a full ordering in quadratic time.
  for (int32_t a = 0; a < count; a++) {
    for (int32_t b = a + 1; b < count; b++) {
      if (compare_pieces_for_compaction(layout.pieces[a], layout.pieces[b]) > 0) {
        std::swap(layout.pieces[a], layout.pieces[b]);
      }
    }
  }
}

// Old buffers are released first, so a repeated run starts empty; the sheet sizes copied here are
// what uncovered() and the band comparisons measure against.
void prepare(t_profile_individual& individual, int32_t n, int32_t capacity,
             const t_rect_stock& working_sheet, uint8_t waste_type) {
  individual.release();
  individual.allocate_best(n, capacity);
  individual.length = working_sheet.length;
  individual.width = working_sheet.width;
  individual.waste_type = waste_type;
}

// The sheet the search lays pieces on for `area`: a whole sheet with trims is searched on
// its inner area; any other area drops the sheet's trims for the run.
t_rect_stock working_sheet_for(const t_rect_waste& area, t_rect_stock& sheet) {
  // Copied before the record's trim may be cleared below.
  const t_rect_trim trim = sheet.trim;
  const bool whole_sheet =
      area.x1 == 0 && area.y1 == 0 && area.x2 == sheet.length && area.y2 == sheet.width;
  const bool trimmed =
      trim.top_thick > 0 || trim.left_thick > 0 || trim.bottom_thick > 0 || trim.right_thick > 0;
  int64_t working_length = area.length;
  int64_t working_width = area.width;
  // For example, a 2000 by 1000 sheet with left and right trims of 10 and top and bottom trims of
  // 5 gives a 1980 by 990 working sheet.
  if (whole_sheet && trimmed) {
    working_length = static_cast<int64_t>(sheet.length) - trim.left_thick - trim.right_thick;
    working_width = static_cast<int64_t>(sheet.width) - trim.top_thick - trim.bottom_thick;
  }
  // Trims are dropped for a trimmed whole sheet and for any smaller area; the caller's
  // t_trim_keeper restores them.
  if (!(whole_sheet && !trimmed)) sheet.trim = t_rect_trim();
  t_rect_stock working;
  // Trims that exceed the sheet would give a negative size, which is clamped to 0.
  working.length = working_length > 0 ? static_cast<int32_t>(working_length) : 0;
  working.width = working_width > 0 ? static_cast<int32_t>(working_width) : 0;
  working.trim = t_rect_trim();
  return working;
}

// Turns the layout found on the swapped sheet back onto the sheet as given.
void turn_back(t_profile_individual& swapped, const t_profile_individual& unswapped) {
  // Only the first number_of_pieces pieces and the first number_of_wastes wastes are transposed,
  // and each extent is recomputed from its transposed corners.
  for (int32_t i = 0; i < swapped.number_of_pieces; i++) {
    t_rect_piece& p = swapped.pieces[i];
    transpose_rect(p.x1, p.y1, p.x2, p.y2);
    p.length = p.x2 - p.x1;
    p.width = p.y2 - p.y1;
  }
  for (int32_t i = 0; i < swapped.number_of_wastes; i++) {
    t_rect_waste& w = swapped.wastes[i];
    transpose_rect(w.x1, w.y1, w.x2, w.y2);
    w.length = w.x2 - w.x1;
    w.width = w.y2 - w.y1;
  }
  swapped.length = unswapped.length;
  swapped.width = unswapped.width;
}

}  // namespace

t_optimization_engine_1::t_optimization_engine_1()
    : stopped(1), generation_limit(1), mutation_rate(0.1) {
  swapped_best.init();
  compacted.init();
  best.init();
}

// Strict: a tie keeps the incumbent.
bool t_optimization_engine_1::is_better(const t_profile_individual& a,
                                        const t_profile_individual& b) {
  return order(a, b) < 0;
}

// Less uncovered area wins first, within the tolerance passed to compare_with_tolerance. After
// that a lower last_y wins, then fewer x_segments.
int t_optimization_engine_1::order(const t_profile_individual& a, const t_profile_individual& b) {
  const int by_uncovered = compare_with_tolerance(uncovered(a), uncovered(b), 0.01);
  if (by_uncovered != 0) return by_uncovered;
  if (a.last_y != b.last_y) return a.last_y < b.last_y ? -1 : 1;
  if (a.x_segments != b.x_segments) return a.x_segments < b.x_segments ? -1 : 1;
  return 0;
}

// s was laid on the turned sheet, so its free band lies beyond last_x, while b's free band lies
// above last_y. With equal uncovered area, the larger band wins. For example, s.length 1000,
// last_x 700 and width 500 give a band of 150000.
bool t_optimization_engine_1::swapped_is_better(const t_profile_individual& s,
                                                const t_profile_individual& b) {
  const int by_uncovered = compare_with_tolerance(uncovered(s), uncovered(b), 0.01);
  if (by_uncovered != 0) return by_uncovered < 0;
  const double s_band = (static_cast<double>(s.length) - s.last_x) * s.width;
  const double b_band = (static_cast<double>(b.width) - b.last_y) * b.length;
  const int by_band = compare_with_tolerance(s_band, b_band, 0.01);
  if (by_band != 0) return by_band > 0;
  return s.x_segments < b.x_segments;
}

// Less waste area wins first. Then a larger area_max1, area_max2 or area_max3 wins, in that order,
// and then fewer wastes. A full tie returns false.
bool t_optimization_engine_1::compacted_is_better(const t_profile_individual& k,
                                                  const t_profile_individual& b) {
  int c = compare_with_tolerance(k.waste_area, b.waste_area, 0.01);
  if (c != 0) return c < 0;
  c = compare_with_tolerance(k.area_max1, b.area_max1, 0.01);
  if (c != 0) return c > 0;
  c = compare_with_tolerance(k.area_max2, b.area_max2, 0.01);
  if (c != 0) return c > 0;
  c = compare_with_tolerance(k.area_max3, b.area_max3, 0.01);
  if (c != 0) return c > 0;
  return k.number_of_wastes < b.number_of_wastes;
}

// Like swapped_is_better, except both bands are measured above last_y.
bool t_optimization_engine_1::bottom_strip_is_better(const t_profile_individual& a,
                                                     const t_profile_individual& b) {
  const int by_uncovered = compare_with_tolerance(uncovered(a), uncovered(b), 0.01);
  if (by_uncovered != 0) return by_uncovered < 0;
  const double a_band = (static_cast<double>(a.width) - a.last_y) * a.length;
  const double b_band = (static_cast<double>(b.width) - b.last_y) * b.length;
  const int by_band = compare_with_tolerance(a_band, b_band, 0.01);
  if (by_band != 0) return by_band > 0;
  return a.x_segments < b.x_segments;
}

// mutation_steps sets the number of swap_and_turn steps. The flag is false for the first five
// parent slots and true for the rest.
void t_optimization_engine_1::mutate(t_profile_individual& individual, const t_rect_part* parts,
                                     int32_t j, t_random& random, double rate) {
  const int32_t n = individual.number_of_parts;
  for (int64_t op = mutation_steps(n, rate); op > 0; op--)
    swap_and_turn(individual.order, individual.rotated, parts, n, j >= 5, random);
}

// Rotation is drawn at random only for parts that allow it. Individual 0 takes sort_order when
// size is 1, and sort order 0 otherwise. Individuals 1 to 4 take sort orders 1 to 4. Individuals
// from 5 on take a block shuffle.
void t_optimization_engine_1::init_population(std::vector<t_profile_individual>& individuals,
                                              const t_rect_part* parts, int32_t n, int32_t size,
                                              int32_t sort_order, t_random& random) const {
  for (int32_t i = 0; i < size && i < static_cast<int32_t>(individuals.size()); i++) {
    t_profile_individual& a = individuals[i];
    for (int32_t p = 0; p < n; p++) {
      a.rotated[p] = parts[p].allow_rotation ? (random.next_bool() ? 1 : 0) : 0;
    }
    if (i < 5) {
      for (int32_t p = 0; p < n; p++) a.order[p] = p;
      const int32_t k = i == 0 ? (size == 1 ? sort_order : 0) : i;
      order_parts_by_sort_order(parts, a.order.data(), n, k);
    } else {
      shuffle_part_blocks(parts, a.order.data(), n, random);
    }
  }
}

// The first five slots keep their places; with 10 individuals hi is 4 and nothing is sorted.
void t_optimization_engine_1::sort_population(std::vector<t_profile_individual>& individuals) {
  const int32_t total = static_cast<int32_t>(individuals.size());
  const int32_t lo = 5;
  const int32_t hi = total - 6;
  if (hi <= lo) return;
  rect_sort_individuals(
      individuals, lo, hi,
      [](const t_profile_individual& a, const t_profile_individual& b) { return order(a, b) < 0; });
}

// winner must be prepared first, because each individual takes its piece capacity and waste type
// from it. decode writes pieces into scratch. take_as_winner then swaps that buffer into winner,
// and winner's old buffer becomes the next scratch. For this reason each comparison must come
// straight after its decode.
void t_optimization_engine_1::search(std::vector<t_profile_individual>& individuals,
                                     t_profile_individual& winner, const t_rect_part* parts,
                                     int32_t n, const t_rect_stock& working_sheet, int32_t size,
                                     int32_t sort_order, t_random& random,
                                     std::vector<t_rect_piece>& scratch,
                                     const t_rect_callback& progress) {
  const int32_t kerf = parameters.cutter_thickness;
  // Parents fill the first half and children the second.
  individuals.assign(2 * static_cast<size_t>(size), t_profile_individual());
  for (t_profile_individual& individual : individuals) {
    individual.allocate(n);
    individual.length = working_sheet.length;
    individual.width = working_sheet.width;
    individual.piece_capacity = winner.piece_capacity;
    individual.waste_type = winner.waste_type;
  }
  init_population(individuals, parts, n, size, sort_order, random);

  auto take_as_winner = [&](const t_profile_individual& individual) {
    winner.copy_from(individual);
    std::swap(winner.pieces, scratch);
  };
  for (int32_t i = 0; i < size; i++) {
    // Checked right after decoding, before the next decode overwrites scratch.
    decode(individuals[i], parts, working_sheet, scratch.data(), kerf);
    if (is_better(individuals[i], winner)) take_as_winner(individuals[i]);
  }
  progress.call();
  // Only the children of the first five parents, at most, may replace their parent.
  const int32_t elite = size <= 5 ? size : 5;
  const int32_t total = 2 * size;
  int32_t without_gain = 0;
  for (;;) {
    progress.call();
    // A limit of 1 or more ends the search once that many generations in a row have
    // brought nothing; 0 or less is taken as 1, so that no value runs without end.
    const int32_t limit = generation_limit > 0 ? generation_limit : 1;
    if (stopped || without_gain >= limit) break;
    bool gain = false;
    for (int32_t j = 0; j < size; j++) {
      // Children are filled from the back; with size 3 the children of parents 0 to 2 go to slots
      // 5, 4 and 3.
      t_profile_individual& child = individuals[total - 1 - j];
      child.copy_from(individuals[j]);
      mutate(child, parts, j, random, mutation_rate);
      decode(child, parts, working_sheet, scratch.data(), kerf);
      if (is_better(child, winner)) {
        take_as_winner(child);
        gain = true;
      }
      if (j < elite && is_better(child, individuals[j])) individuals[j].copy_from(child);
    }
    if (size > 5) sort_population(individuals);
    // The search ends after generation_limit consecutive generations without a new winner, or at
    // the next generation check after stopped is set.
    without_gain = gain ? 0 : without_gain + 1;
  }
  // Frees the population's buffers.
  individuals.clear();
}

// Swaps each part's length and width and the sheet's length and width, then searches that turned
// problem with swapped_best as its winner.
void t_optimization_engine_1::search_turned_sheet(const t_rect_part* parts, int32_t n,
                                                  const t_rect_stock& working, int32_t size,
                                                  int32_t sort_order, int32_t capacity,
                                                  t_random& random,
                                                  std::vector<t_rect_piece>& scratch,
                                                  const t_rect_callback& progress) {
  std::vector<t_rect_part> swapped_parts(static_cast<size_t>(n));
  swap_part_sizes(parts, n, swapped_parts.data());
  t_rect_stock swapped_sheet = working;
  swapped_sheet.length = working.width;
  swapped_sheet.width = working.length;
  prepare(swapped_best, n, capacity, swapped_sheet, parameters.waste_type);
  // The same generator goes on: the swapped search is the run's second half.
  search(swapped_population, swapped_best, swapped_parts.data(), n, swapped_sheet, size, sort_order,
         random, scratch, progress);
  // If the turned result is not better, best is left unchanged.
  if (!swapped_is_better(swapped_best, best)) return;
  turn_back(swapped_best, best);
  best.copy_from(swapped_best);
  // Swapping the buffers hands the turned layout to best without copying it.
  std::swap(best.pieces, swapped_best.pieces);
  std::swap(best.wastes, swapped_best.wastes);
}

void t_optimization_engine_1::compact_block_search_layout(const t_rect_part* parts, int32_t n,
                                                          const t_rect_stock& working,
                                                          int32_t sort_order, int32_t capacity,
                                                          t_divisor_table& divisors,
                                                          const t_rect_callback& progress) {
  // A stop request meant for this search does not reach the block search.
  t_optimization_engine_0 blocks;
  // The block engine gets its own copy of the parameters. Its maximal cut length is the working
  // sheet's longer side. release_best = 0 keeps blocks.best alive for compaction.
  blocks.parameters = parameters;
  blocks.parameters.maximal_cut_length =
      working.length > working.width ? working.length : working.width;
  blocks.mutation_rate = mutation_rate;
  blocks.generation_limit = generation_limit;
  blocks.release_best = 0;
  if (n > 0 && capacity > 0) {
    t_working_layout block_layout;
    block_layout.num_parts = n;
    block_layout.L = working.length;
    block_layout.W = working.width;
    block_layout.allocate();
    block_layout.reset();
    blocks.evolve(block_layout, parts, n, working, sort_order, capacity, divisors, progress);
  }
  // Both searches are done, and the engine is marked stopped from here on.
  stopped = 1;

  const int32_t kerf = parameters.cutter_thickness;
  prepare(compacted, n, capacity, working, parameters.waste_type);
  // Compaction runs only when the block search placed all n parts; otherwise compacted stays
  // empty.
  if (n > 0 && capacity > 0 && blocks.best.number_of_parts == n) {
    order_for_compaction(blocks.best);
    compact_layout(compacted, blocks.best, parts, working, kerf);
  }
  // Computed even when empty, so compacted_is_better compares real waste figures.
  compacted.compute_wastes(working, kerf);
  blocks.best.release();
}

void t_optimization_engine_1::evolve(t_working_layout& layout, const t_rect_part* parts, int32_t n,
                                     const t_rect_waste& area, t_rect_stock& sheet,
                                     int32_t sort_order, int32_t capacity,
                                     t_divisor_table& divisors, const t_rect_callback& progress) {
  // Null parts or a negative count are treated as no parts, which leaves best empty.
  if (n < 0 || !parts) n = 0;
  if (capacity < 0) capacity = 0;
  divisors.extend(n);
  // Declared before working_sheet_for, which may clear the sheet's trims.
  t_trim_keeper keeper(sheet);
  const t_rect_trim trim = sheet.trim;
  const t_rect_stock working = working_sheet_for(area, sheet);
  const int32_t kerf = parameters.cutter_thickness;

  // optimization_level sets the population size, with a minimum of 1.
  const int32_t size = parameters.optimization_level > 0 ? parameters.optimization_level : 1;
  prepare(best, n, capacity, working, parameters.waste_type);
  stopped = 0;
  t_random random;
  // A fixed seed makes equal inputs repeat the same run.
  random.seed(parameters.random_seed);
  std::vector<t_rect_piece> scratch(static_cast<size_t>(capacity));

  if (n > 0 && capacity > 0) {
    search(population, best, parts, n, working, size, sort_order, random, scratch, progress);
    // A square area turns into itself, so only a non-square area gets the turned search.
    if (area.length != area.width)
      search_turned_sheet(parts, n, working, size, sort_order, capacity, random, scratch, progress);
  }
  best.compute_wastes(working, kerf);

  // The block search on the same area, its layout slid towards the origin.
  compact_block_search_layout(parts, n, working, sort_order, capacity, divisors, progress);

  // Strict, so on a tie the genetic search's layout is kept.
  if (compacted_is_better(compacted, best)) {
    compacted.write_to_layout(layout);
  } else {
    best.write_to_layout(layout);
  }
  // The layout covers the area it was given, trims included.
  layout.L = area.length;
  layout.W = area.width;

  // The trim is restored before shifting. Pieces placed from the inner area's origin then move
  // past the left and top trims, but only when the area starts at the sheet's edge.
  sheet.trim = trim;
  if (area.x1 == 0) shift_layout_x(layout, sheet.trim.left_thick);
  if (area.y1 == 0) shift_layout_y(layout, sheet.trim.top_thick);

  // Frees every buffer the run held.
  population.clear();
  swapped_population.clear();
  best.release();
  swapped_best.release();
  compacted.release();
}
