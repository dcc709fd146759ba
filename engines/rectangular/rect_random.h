// The rectangular engine's own random generator: L'Ecuyer's combined Tausworthe
// generator LFSR113. Every search seeds one from the run's random seed, so equal input,
// parameters and seed give equal layouts; the C library's generator is never used.
#pragma once
#include <cstdint>

class t_random {
 public:
  t_random() { seed_default(); }

  // All four words 987654321.
  void seed_default();
  // All four words 987654321 + s modulo 2^32. Seeds that leave a word below the
  // generator's minimum are taken as they are; a state of all zeros gives 0 for ever.
  void seed(int32_t s);

  // One step; the four words combined, in [0, 1).
  double next_double();
  // a + (b - a + 1) x next_double, truncated toward zero: in [a, b] for 0 <= a <= b.
  int32_t next_int(int32_t a, int32_t b);
  bool next_bool() { return next_double() > 0.5; }
  double next_double_between(double a, double b) { return a + (b - a) * next_double(); }

  uint32_t z1, z2, z3, z4;
};
