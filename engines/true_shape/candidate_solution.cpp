/*
 * Builds, varies and ranks the candidates of one sheet search. init sizes every per-part vector to
 * the selected count. make_candidate_order then fills the order, spare bits, rotation choices and
 * direction for one population index, and mutate perturbs them on later passes. Placement fills
 * pieces, placed_count, placed_area and layout_box. is_better_than and sort_candidates rank by
 * those results with one rule: more placed area first, then the lower top edge.
 */
#include "engines/true_shape/candidate_solution.h"

#include <cmath>
#include <utility>

#include "core/tolerance.h"
#include "engines/true_shape/rotation_rules.h"

void t_candidate_solution::init(const t_nesting_part_list& parts, const int32_t* selected,
                                int32_t count) {
  // A negative count is taken as zero, so the resizes below never get a negative size.
  part_count = count > 0 ? count : 0;
  order.resize(part_count);
  pieces.assign(part_count, t_nesting_piece());
  rotation_choices.assign(part_count, std::vector<uint8_t>());
  choice_counts.assign(part_count, 0);
  spare_bits.assign(part_count, 0);
  for (int32_t i = 0; i < part_count; i++) {
    order[i] = i;
    const t_nesting_part& part = parts.parts[selected[i]];
    // The count is rotations times (allow_mirror + 1): 4 rotations with allow_mirror 1 give 4 * 2
    // = 8 choice flags.
    choice_counts[i] = part.num_rotations * (part.allow_mirror + 1);
    // Every choice starts at 1, so it is tried in the first pass; a count that is not positive
    // gives an empty list.
    rotation_choices[i].assign(choice_counts[i] > 0 ? choice_counts[i] : 0, 1);
  }
  direction = 0;
  placed_count = 0;
  placed_area = 0;
  layout_box.reset();
}

bool t_candidate_solution::equals(const t_candidate_solution& other) const {
  // The order, pieces and results are left out, so two candidates with the same choices in
  // different orders count as equal.
  return direction == other.direction && choice_counts == other.choice_counts &&
         rotation_choices == other.rotation_choices;
}

bool t_candidate_solution::is_better_than(const t_candidate_solution& other,
                                          double precision) const {
  // Any placement beats an empty one, and two empty candidates are equal, so neither of them is
  // better.
  if (other.placed_count == 0 && placed_count > 0) return true;
  if (placed_count == 0) return false;
  const int area = compare_with_tolerance(placed_area, other.placed_area, precision);
  if (area != 0) return area > 0;
  // When the areas tie within precision, the lower top edge wins; equal tops give false.
  return compare_with_tolerance(layout_box.max.y, other.layout_box.max.y, precision) < 0;
}

void t_candidate_solution::mutate(t_linear_random& random, bool only_circles,
                                  bool no_rotation_choice, int32_t index) {
  if (index >= kFirstRandomCandidate && part_count > 0) {
    // k = trunc(0.3 * part_count): 10 parts give 3 rounds, while 3 parts give 0, so small lists
    // keep their order and choices.
    const int32_t k = static_cast<int32_t>(std::trunc(part_count * 0.3));
    for (int32_t n = 0; n < k; n++) {
      // Each round draws in a fixed sequence: two swap positions, a part, an orientation (only
      // when the part has choices), then a spare-bit index.
      const int32_t p = random.next() % part_count;
      const int32_t q = random.next() % part_count;
      std::swap(order[p], order[q]);
      const int32_t t = random.next() % part_count;
      // Every selected part keeps at least one orientation; the guard keeps a
      // candidate made by hand from dividing by zero.
      const int32_t e = choice_counts[t] > 0 ? random.next() % choice_counts[t] : -1;
      if (e >= 0) rotation_choices[t][e] = static_cast<uint8_t>(1 - rotation_choices[t][e]);
      const int32_t s = random.next() % part_count;
      spare_bits[s] = static_cast<uint8_t>(1 - spare_bits[s]);
    }
  }
  if (!only_circles && !no_rotation_choice) {
    // The draw is scaled by k_linear_random_max and compared with 0.001, so only a small share of
    // calls turn the direction.
    if (random.next() / static_cast<double>(k_linear_random_max) < 0.001) {
      direction = static_cast<uint8_t>(direction == 0 ? 1 : 0);
    }
  }
}

// Fisher–Yates from the back: step m swaps a random slot among the first m into slot m - 1, which
// then stays fixed; n <= 1 leaves the identity.
void shuffle_order(int32_t* values, int32_t n, t_linear_random& random) {
  for (int32_t j = 0; j < n; j++) values[j] = j;
  for (int32_t m = n; m >= 2; m--) {
    const int32_t k = random.next() % m;
    std::swap(values[k], values[m - 1]);
  }
}

void make_candidate_order(t_candidate_solution& candidate, const t_nesting_part_list& parts,
                          int32_t index, const int32_t* selected, int32_t count, double precision,
                          t_linear_random& random) {
  for (int32_t j = 0; j < candidate.part_count; j++) {
    candidate.order[j] = j;
    // Every candidate draws its spare bits first, so all of them consume the same draws before
    // their choices.
    candidate.spare_bits[j] = static_cast<uint8_t>(random.next() % 2);
  }
  if (index < kFirstRandomCandidate) {
    // Indexes 0..13 and 14..26 run rules 0..13 with direction 0 and then 1; for example, index 20
    // uses rule 6 with direction 1.
    choose_rotations(parts, selected, count, index % 14, candidate.rotation_choices, precision,
                     random);
    candidate.direction = index > 13 ? 1 : 0;
  } else {
    shuffle_order(candidate.order.data(), candidate.part_count, random);
    choose_rotations(parts, selected, count, 14, candidate.rotation_choices, precision, random);
    candidate.direction = static_cast<uint8_t>(random.next() % 2);
  }
}

namespace {

struct t_pivot {
  int32_t placed_count;
  double placed_area;
  double max_y;
};

// 1 when c is better than the pivot, -1 when worse, else 0.
int compare_to_pivot(const t_candidate_solution& c, const t_pivot& pivot, double precision) {
  // An empty pivot ranks every non-empty candidate above it and every empty one level with it.
  if (pivot.placed_count == 0) return c.placed_count > 0 ? 1 : 0;
  if (c.placed_count == 0) return -1;
  const int area = compare_with_tolerance(c.placed_area, pivot.placed_area, precision);
  if (area != 0) return area;
  // An area tie gives only 1 or 0, never -1, so the right-hand scan stops at every tied candidate.
  return compare_with_tolerance(c.layout_box.max.y, pivot.max_y, precision) < 0 ? 1 : 0;
}

}  // namespace

void sort_candidates(std::vector<t_candidate_solution>& population, int32_t first, int32_t last,
                     double precision) {
  if (first >= last) return;
  // The pivot values are copied, because the swaps below can move the middle element and a
  // reference would then see another candidate.
  const t_candidate_solution& middle = population[(first + last) / 2];
  const t_pivot pivot{middle.placed_count, middle.placed_area, middle.layout_box.max.y};
  int32_t i = first, j = last;
  do {
    while (i <= last && compare_to_pivot(population[i], pivot, precision) == 1) i++;
    while (j >= first && compare_to_pivot(population[j], pivot, precision) == -1) j--;
    // i has stopped at a candidate no better than the pivot and j at one no worse, so swapping
    // them puts each on its side.
    if (i < j) {
      std::swap(population[i], population[j]);
      i++;
      j--;
    } else if (i == j) {
      i++;
      j--;
    }
  } while (i <= j);
  // Both sides are sorted recursively; the elements between j and i already rank level with the
  // pivot.
  if (first < j) sort_candidates(population, first, j, precision);
  if (i < last) sort_candidates(population, i, last, precision);
}
