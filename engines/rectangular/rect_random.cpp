/*
 * Seeds and steps the four 32-bit state words of t_random. Each step updates every word by its own
 * shift-and-mask recurrence, and XORs the four into one value in [0, 1) that next_int scales onto
 * an integer range.
 */
#include "engines/rectangular/rect_random.h"

namespace {

const uint32_t kDefaultWord = 987654321u;

}  // namespace

void t_random::seed_default() { z1 = z2 = z3 = z4 = kDefaultWord; }

void t_random::seed(int32_t s) {
  // Unsigned addition wraps, so a negative s lowers the word modulo 2^32, and seed(0) gives the
  // same state as seed_default.
  const uint32_t word = kDefaultWord + static_cast<uint32_t>(s);
  z1 = z2 = z3 = z4 = word;
}

double t_random::next_double() {
  uint32_t b;
  b = ((z1 << 6) ^ z1) >> 13;
  z1 = ((z1 & 4294967294u) << 18) ^ b;
  b = ((z2 << 2) ^ z2) >> 27;
  z2 = ((z2 & 4294967288u) << 2) ^ b;
  b = ((z3 << 13) ^ z3) >> 21;
  z3 = ((z3 & 4294967280u) << 7) ^ b;
  b = ((z4 << 3) ^ z4) >> 12;
  z4 = ((z4 & 4294967168u) << 13) ^ b;
  return (z1 ^ z2 ^ z3 ^ z4) * 2.3283064365386963e-10;
}

int32_t t_random::next_int(int32_t a, int32_t b) {
  // The span is worked out in double, so b - a + 1 cannot overflow int32. For a=2, b=4 the span is
  // 3, and a draw of 0.5 gives 2 + 1.5 = 3.5, truncated to 3.
  const double span = static_cast<double>(b) - static_cast<double>(a) + 1.0;
  return static_cast<int32_t>(static_cast<double>(a) + span * next_double());
}
