// Tidying of a list of segments along one line (engine 1's profiles): empty segments are
// absorbed and neighbours with the same key joined.
#pragma once
#include <cstdint>

struct t_segment {
  int32_t start;
  int32_t length;
  int32_t key;
};

// In place; count falls by the number of segments removed. A negative key or an empty
// segment becomes length 0 and key 0, keys above key_limit become key_limit; then
// neighbours are joined while a sweep joins anything, a joined segment being cut back to
// end at end_limit.
void merge_adjacent_segments(t_segment* segments, int32_t& count, int32_t end_limit,
                             int32_t key_limit);
