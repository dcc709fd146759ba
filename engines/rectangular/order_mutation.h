// The mutation step the three searches share: two positions of the order may change
// places, then one part, drawn at random, turns where it may. The draws come in this
// order in every search, so that equal seeds give equal layouts.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_random.h"

// How many times a mutation of n parts at the given rate swaps and turns: n * rate
// truncated, plus one; none for no parts or a negative rate.
inline int64_t mutation_steps(int32_t n, double rate) {
  if (n <= 0) return 0;
  const int64_t k = static_cast<int64_t>(n * rate);
  return k < 0 ? 0 : k + 1;
}

inline void swap_and_turn(std::vector<int32_t>& order, std::vector<uint8_t>& rotated,
                          const t_rect_part* parts, int32_t n, bool swap, t_random& random) {
  if (swap) {
    const int32_t p = random.next_int(0, n - 1);
    const int32_t q = random.next_int(0, n - 1);
    std::swap(order[p], order[q]);
  }
  const int32_t i = random.next_int(0, n - 1);
  if (parts[i].allow_rotation) rotated[i] = static_cast<uint8_t>(1 - rotated[i]);
}
