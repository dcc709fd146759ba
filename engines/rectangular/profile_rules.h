// The tests shared by profile placement and compaction: which segments a stretch takes,
// whether a piece keeps inside the working sheet, and which of two places is preferred.
#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "engines/rectangular/segment_merge.h"

// Takes segments from k on while they hold less than `need` plus a kerf; `level` is the
// highest level among them. True when they hold `need` plus a kerf, or reach the
// profile's end holding at least `need` (the sheet's edge needs no kerf).
inline bool take_profile_segments(const std::vector<t_segment>& profile, int32_t count, int32_t k,
                                  int32_t need, int32_t kerf, int32_t& level) {
  const int64_t with_kerf = static_cast<int64_t>(need) + kerf;
  int64_t sum = 0;
  level = INT32_MIN;
  int32_t j = k;
  while (j < count && sum < with_kerf) {
    sum += profile[j].length;
    level = std::max(level, profile[j].key);
    j++;
  }
  return sum >= with_kerf || (j == count && sum >= need);
}

// A piece of extent `size` from `at` keeps a kerf before `limit`, or reaches it closer
// than a kerf.
inline bool keeps_within_edge(int64_t at, int64_t size, int64_t limit, int32_t kerf) {
  return at + size + kerf <= limit || (at + size <= limit && limit <= at + size + kerf);
}

// Lower, or as low and further left.
inline bool lower_or_left(int32_t x, int32_t y, int32_t best_x, int32_t best_y) {
  return y < best_y || (y == best_y && x < best_x);
}
