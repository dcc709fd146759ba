// The component's generator must give the GNU C library's rand() sequence for every
// seed, so that a plan made here is the plan made on any other platform.
#include "core/random_generator.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engines/linear/pieces.h"

TEST(LinearRandom, MatchesThisMachinesRandForEverySeedTried) {
  ASSERT_EQ(RAND_MAX, k_linear_random_max) << "the reference rand() must be glibc's";
  const unsigned seeds[] = {0u, 1u, 2u, 42u, 12345u, 2147483647u, 2147483648u, 4294967295u};
  for (unsigned seed : seeds) {
    SCOPED_TRACE(seed);
    t_linear_random mine;
    mine.seed(seed);
    srand(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(mine.next(), rand()) << "draw " << i;
  }
}

TEST(LinearRandom, UnseededStartsAsSeedOne) {
  t_linear_random unseeded, one;
  one.seed(1);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(unseeded.next(), one.next());
}

TEST(LinearRandom, ReseedingRepeatsTheSequence) {
  t_linear_random r;
  r.seed(99);
  const int first = r.next();
  r.next();
  r.seed(99);
  EXPECT_EQ(r.next(), first);
}

TEST(LinearRandom, RandomSwapsAreUndoneInReverse) {
  t_linear_random r;
  r.seed(5);
  int a[7] = {0, 1, 2, 3, 4, 5, 6};
  int pairs[2 * 10];
  random_swaps(a, 7, 10, pairs, r);
  undo_swaps(a, 10, pairs);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(a[i], i);
}
