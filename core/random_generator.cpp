// The GNU C library's TYPE_3 generator: a lagged Fibonacci sequence over 31 words,
// seeded through the minimal standard generator and warmed up by 310 draws.
#include "core/random_generator.h"

t_linear_random::t_linear_random() : state{}, front(k_separation), rear(0) { seed(1); }

void t_linear_random::seed(unsigned int seed_value) {
  if (seed_value == 0) seed_value = 1;
  // The C library keeps the seed in a signed 32-bit word, so seeds above 2^31 arrive
  // negative and Schrage's steps below run on negative numbers, as they do there.
  int32_t word = static_cast<int32_t>(seed_value);
  state[0] = word;
  for (int i = 1; i < k_degree; ++i) {
    // 16807 * word % 2147483647 without overflow (Schrage).
    const int64_t hi = word / 127773;
    const int64_t lo = word % 127773;
    int64_t next_word = 16807 * lo - 2836 * hi;
    if (next_word < 0) next_word += 2147483647;
    word = static_cast<int32_t>(next_word);
    state[i] = word;
  }
  front = k_separation;
  rear = 0;
  for (int i = 0; i < 10 * k_degree; ++i) next();
}

int t_linear_random::next() {
  const uint32_t sum = static_cast<uint32_t>(state[front]) + static_cast<uint32_t>(state[rear]);
  state[front] = static_cast<int32_t>(sum);
  const int result = static_cast<int>(sum >> 1);
  if (++front >= k_degree) {
    front = 0;
    ++rear;
  } else if (++rear >= k_degree) {
    rear = 0;
  }
  return result;
}
