// One candidate layout of the parts selected for a sheet: the placing order, the
// orientations tried in the first pass, and what placement made of them; and how the
// sheet search varies and ranks candidates.
#pragma once
#include <cstdint>
#include <vector>

#include "core/bounding_box.h"
#include "core/random_generator.h"
#include "engines/true_shape/nesting_part_list.h"
#include "engines/true_shape/nesting_piece.h"

class t_candidate_solution {
 public:
  uint8_t direction = 0;  // 0: orientations compared by their bottom row, 1: by their top
  int32_t part_count = 0;
  std::vector<int32_t> order;           // positions in the selected-parts list, in placing order
  std::vector<t_nesting_piece> pieces;  // part_count, in placing order
  int32_t placed_count = 0;
  // Per selected position one flag per index_grid entry of its part: 1 tries the
  // orientation in the first pass, 0 only in the second.
  std::vector<std::vector<uint8_t>> rotation_choices;
  std::vector<int32_t> choice_counts;
  double placed_area = 0;
  // Drawn and flipped with the other choices so that the draws stay in step; no
  // decision reads them.
  std::vector<uint8_t> spare_bits;
  t_bounding_box layout_box;

  // Room for count selected parts: the identity order, every orientation tried in the
  // first pass.
  void init(const t_nesting_part_list& parts, const int32_t* selected, int32_t count);

  // Same direction and the same orientation choices; order and results do not count.
  bool equals(const t_candidate_solution& other) const;
  // More placed area, or as much reaching less high up the sheet.
  bool is_better_than(const t_candidate_solution& other, double precision) const;
  // Random candidates (index 27 on) swap order positions and flip choices; every
  // candidate may turn its direction when the parts leave any orientation choice.
  void mutate(t_linear_random& random, bool only_circles, bool no_rotation_choice, int32_t index);
};

// The first candidate index that draws its order and choices at random.
constexpr int32_t kFirstRandomCandidate = 27;

// Identity order with one spare bit drawn per part, then rule index % 14 and direction
// (index > 13) for rule candidates, or a shuffled order, random choices and a random
// direction from index 27 on.
void make_candidate_order(t_candidate_solution& candidate, const t_nesting_part_list& parts,
                          int32_t index, const int32_t* selected, int32_t count, double precision,
                          t_linear_random& random);
// values = 0 .. n - 1 in a random order.
void shuffle_order(int32_t* values, int32_t n, t_linear_random& random);
// Orders population[first .. last] best first.
void sort_candidates(std::vector<t_candidate_solution>& population, int32_t first, int32_t last,
                     double precision);
