// The engines' own random numbers: the additive feedback generator behind
// the GNU C library's srand/rand, reproduced bit for bit so that equal input and seed
// give equal cutting plans on every platform, whatever its C library does.
#pragma once
#include <cstdint>

// Largest value next() returns (2^31 - 1); the angled search divides by it.
constexpr int k_linear_random_max = 2147483647;

class t_linear_random {
 public:
  // Starts as the C library does before any srand: as if seeded with 1.
  t_linear_random();

  // srand(seed): 0 is taken as 1.
  void seed(unsigned int seed_value);
  // rand(): the next value in 0 .. k_linear_random_max.
  int next();

 private:
  static constexpr int k_degree = 31;
  static constexpr int k_separation = 3;
  int32_t state[k_degree];
  int front;  // index of the tap that receives the sum
  int rear;   // index of the tap that is added
};
