// The waste band at a bar's end: a rest r with max garbage < r < min reused is neither
// garbage nor reusable, so no pattern may leave it; 0 and 0 make no band.
#pragma once

inline bool rest_accepted(double rest, int max_garbage, int min_reused) {
  return !(rest > max_garbage && rest < min_reused);
}
