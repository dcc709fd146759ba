/*
 * Normalises and joins a segment array in place, repeating whole sweeps until one sweep joins
 * nothing.
 */
#include "engines/rectangular/segment_merge.h"

void merge_adjacent_segments(t_segment* segments, int32_t& count, int32_t end_limit,
                             int32_t key_limit) {
  if (!segments || count <= 0) return;
  for (int32_t i = 0; i < count; i++) {
    t_segment& s = segments[i];
    if (s.key < 0 || s.length <= 0) {
      s.length = 0;
      s.key = 0;
    } else if (s.key > key_limit) {
      s.key = key_limit;
    }
  }
  bool merged = true;
  while (merged && count >= 2) {
    merged = false;
    int32_t i = 0;
    while (i < count - 1) {
      t_segment& s = segments[i];
      const t_segment& next = segments[i + 1];
      // i stays put after a join, so the grown segment is tested at once against its new
      // neighbour.
      if (next.key == s.key || next.length <= 0) {
        s.length += next.length;
        // Summed in 64 bits, so a start near INT32_MAX cannot overflow.
        if (static_cast<int64_t>(s.start) + s.length > end_limit) s.length = end_limit - s.start;
        for (int32_t j = i + 1; j + 1 < count; j++) segments[j] = segments[j + 1];
        count--;
        merged = true;
      } else {
        i++;
      }
    }
  }
}
