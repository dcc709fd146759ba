// The generated sheet-cutting job both rectangular benchmarks run: parts drawn from a few
// sizes in [50, 800] x [50, 600], every one allowed to turn, cut from 2800 x 2070 sheets.
// The same count, number of sizes and seed always give the same job.
#pragma once
#include <cstdint>
#include <vector>

#include "engines/rectangular/rect_random.h"

struct t_synthetic_size {
  int32_t length, width;
};

constexpr int32_t synthetic_sheet_length = 2800;
constexpr int32_t synthetic_sheet_width = 2070;

inline std::vector<t_synthetic_size> make_synthetic_job(int parts, int sizes, int32_t seed) {
  t_random random;
  random.seed(seed);
  std::vector<t_synthetic_size> kinds(sizes);
  for (t_synthetic_size& k : kinds) {
    k = t_synthetic_size{random.next_int(50, 800), random.next_int(50, 600)};
  }
  std::vector<t_synthetic_size> job(parts);
  for (t_synthetic_size& p : job) p = kinds[random.next_int(0, sizes - 1)];
  return job;
}
