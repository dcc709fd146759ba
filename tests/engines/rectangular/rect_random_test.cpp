// The engine's generator against the published LFSR113 routine written out here on its
// own, and the small helpers built on it: the divisor table, the block shuffle and the
// segment merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "engines/rectangular/divisor_table.h"
#include "engines/rectangular/part_block_shuffle.h"
#include "engines/rectangular/rect_random.h"
#include "engines/rectangular/segment_merge.h"

namespace {

// L'Ecuyer's LFSR113 as published, in 64-bit arithmetic with explicit 32-bit masks so
// that it shares no expression with the engine's version.
struct t_reference_lfsr113 {
  // Four 32-bit state words held in 64-bit integers; every shift is masked back to 32 bits, so no
  // high bits carry into later steps.
  uint64_t z[4];
  // The same 32-bit word goes into all four components.
  explicit t_reference_lfsr113(uint64_t word) { z[0] = z[1] = z[2] = z[3] = word & 0xffffffffu; }
  // Each component is shifted, xored and masked with its own q, s, r and mask; the four new
  // components are xored into one 32-bit word. The components do not depend on one another, so the
  // loop order does not matter.
  uint64_t next_word() {
    const int q[4] = {6, 2, 13, 3};
    const int s[4] = {13, 27, 21, 12};
    const int r[4] = {18, 2, 7, 13};
    const uint64_t mask[4] = {0xfffffffeu, 0xfffffff8u, 0xfffffff0u, 0xffffff80u};
    uint64_t combined = 0;
    for (int k = 0; k < 4; k++) {
      const uint64_t b = ((((z[k] << q[k]) & 0xffffffffu) ^ z[k]) >> s[k]);
      z[k] = (((z[k] & mask[k]) << r[k]) & 0xffffffffu) ^ b;
      combined ^= z[k];
    }
    return combined;
  }
};

// Maps a 32-bit word into [0, 1); multiplying by a power of two is exact in a double.
const double kTwoToMinus32 = 1.0 / 4294967296.0;

t_rect_part part(int32_t length, int32_t width) {
  t_rect_part p;
  p.length = length;
  p.width = width;
  return p;
}

}  // namespace

// A default-constructed generator must match seed(0), and seed_default must undo an earlier
// seed(77); negative seeds must also repeat exactly.
TEST(RectRandom, SeedZeroIsTheDefaultAndEqualSeedsGiveEqualSequences) {
  t_random fresh;
  t_random zero;
  zero.seed(0);
  t_random reseeded;
  reseeded.seed(77);
  reseeded.seed_default();
  for (int i = 0; i < 100; i++) {
    const double value = fresh.next_double();
    EXPECT_EQ(zero.next_double(), value);
    EXPECT_EQ(reseeded.next_double(), value);
  }
  t_random a, b;
  a.seed(-5);
  b.seed(-5);
  for (int i = 0; i < 100; i++) EXPECT_EQ(a.next_int(0, 1000), b.next_int(0, 1000));
}

TEST(RectRandom, FollowsThePublishedRoutine) {
  for (int32_t seed : {0, 12345, -1, 2147483647}) {
    SCOPED_TRACE(seed);
    t_random random;
    random.seed(seed);
    // The seed's 32-bit two's-complement pattern is added to the offset, and the constructor's
    // mask wraps the sum modulo 2^32, so -1 and 2147483647 take the same path as the other seeds.
    t_reference_lfsr113 reference(987654321u + static_cast<uint64_t>(static_cast<uint32_t>(seed)));
    for (int i = 0; i < 1000; i++) {
      // ASSERT ends the test at the first mismatch instead of reporting up to a thousand failures.
      ASSERT_EQ(random.next_double(), static_cast<double>(reference.next_word()) * kTwoToMinus32)
          << "value " << i;
    }
  }
}

TEST(RectRandom, MatchesWordsWorkedOutApart) {
  // The combined words of steps 1, 2, 3 and 1000, worked out by a separate program.
  struct Case {
    int32_t seed;
    uint32_t first[3];
    uint32_t thousandth;
  };
  const Case cases[] = {
      {0, {3952563604u, 1192989748u, 2423800670u}, 2080562873u},
      {12345, {881114516u, 2089997020u, 729235976u}, 15970352u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    t_random random;
    random.seed(c.seed);
    // Each word fits in a double's mantissa, and the scale factor is a power of two, so exact
    // equality holds.
    for (int i = 0; i < 3; i++) EXPECT_EQ(random.next_double(), c.first[i] * kTwoToMinus32);
    // Three calls have already run and this loop makes 996 more, so the next call returns the
    // 1000th value.
    for (int i = 3; i < 999; i++) random.next_double();
    EXPECT_EQ(random.next_double(), c.thousandth * kTwoToMinus32);
  }
}

TEST(RectRandom, IntegersStayInTheirRange) {
  t_random random;
  random.seed(3);
  std::set<int32_t> seen;
  for (int i = 0; i < 1000; i++) {
    // Both bounds are inclusive: next_int(0, 0) always gives 0, and all of 3, 4 and 5 turn up in
    // 1000 draws.
    EXPECT_EQ(random.next_int(0, 0), 0);
    seen.insert(random.next_int(3, 5));
  }
  EXPECT_EQ(seen, (std::set<int32_t>{3, 4, 5}));

  // next_int and next_bool are the double scaled and truncated, and compared with 0.5.
  t_random a, b;
  for (int i = 0; i < 200; i++) {
    const double u = b.next_double();
    // a makes one draw per call and b one per line, so they stay in step; next_int(0, 9) is the
    // truncation of 10u, which makes the range width hi - lo + 1.
    EXPECT_EQ(a.next_int(0, 9), static_cast<int32_t>(10 * u));
    const double v = b.next_double();
    EXPECT_EQ(a.next_bool(), v > 0.5);
    const double w = b.next_double();
    EXPECT_EQ(a.next_double_between(2, 4), 2 + 2 * w);
  }
}

TEST(RectRandom, AnAllZeroStateIsNotCorrected) {
  t_random random;
  // This seed cancels the offset, so all four components start at zero, and shifts and xors map
  // zero to zero, so every value stays 0.0.
  random.seed(-987654321);
  for (int i = 0; i < 50; i++) EXPECT_EQ(random.next_double(), 0.0);
}

TEST(DivisorTable, ListsTheDivisorPairsInIncreasingOrder) {
  t_divisor_table table;
  // Before any extend the table is empty, and entry returns null for a number beyond the limit.
  EXPECT_EQ(table.limit, 0);
  EXPECT_EQ(table.entry(1), nullptr);
  table.extend(6);
  EXPECT_EQ(table.limit, 6);
  EXPECT_EQ(table.entries[0], nullptr);
  const t_divisor_entry* six = table.entry(6);
  ASSERT_NE(six, nullptr);
  ASSERT_EQ(six->count, 4);
  // Each entry lists the divisors in increasing order with their quotients; 1 has one pair and the
  // prime 5 has two.
  const int32_t expected[4][2] = {{1, 6}, {2, 3}, {3, 2}, {6, 1}};
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(six->pairs[k].divisor, expected[k][0]);
    EXPECT_EQ(six->pairs[k].quotient, expected[k][1]);
  }
  EXPECT_EQ(table.entry(1)->count, 1);
  EXPECT_EQ(table.entry(5)->count, 2);

  t_divisor_entry* const* entries = table.entries;
  // A smaller limit changes nothing and keeps the same entries array.
  table.extend(4);
  EXPECT_EQ(table.limit, 6);
  EXPECT_EQ(table.entries, entries);

  // Growing keeps the entries already made.
  table.extend(12);
  // The entry pointer for 6 is unchanged, so earlier entries are kept rather than rebuilt; 12 has
  // six divisors: 1, 2, 3, 4, 6 and 12.
  EXPECT_EQ(table.entry(6), six);
  EXPECT_EQ(table.entry(12)->count, 6);
  EXPECT_EQ(table.entry(7), table.entries[7]);

  t_divisor_entry entry;
  entry.count = 2;
  entry.pairs = new t_divisor_pair[2];
  // release must zero both the count and the pointer after freeing the pairs.
  entry.release();
  EXPECT_EQ(entry.count, 0);
  EXPECT_EQ(entry.pairs, nullptr);
}

TEST(PartBlockShuffle, MixesBlocksOfIdenticalPartsAndKeepsEachTogether) {
  const t_rect_part parts[4] = {part(5, 5), part(5, 5), part(3, 3), part(2, 2)};
  for (int32_t seed = 0; seed < 40; seed++) {
    SCOPED_TRACE(seed);
    t_random random;
    random.seed(seed);
    int32_t order[4] = {-1, -1, -1, -1};
    // The two identical 5 by 5 parts form one block, so the blocks are {0,1}, {2} and {3}.
    shuffle_part_blocks(parts, order, 4, random);
    std::vector<int32_t> sorted(order, order + 4);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3}));
    int32_t at = 0;
    while (order[at] != 0) at++;
    // Part 0 can never be last, because part 1 always directly follows it.
    ASSERT_LT(at, 3);
    EXPECT_EQ(order[at + 1], 1);

    // Three exchanges: three draws.
    t_random counted;
    counted.seed(seed);
    for (int i = 0; i < 3; i++) counted.next_double();
    // Comparing with a copy that drew three times shows that the shuffle used exactly three draws.
    EXPECT_EQ(random.next_double(), counted.next_double());
  }

  // Seed 0 draws 1, 0, 1: {0,1}{2}{3} -> {0,1}{3}{2} -> {3}{0,1}{2} -> {3}{2}{0,1}.
  t_random random;
  random.seed(0);
  int32_t order[4];
  shuffle_part_blocks(parts, order, 4, random);
  EXPECT_EQ(std::vector<int32_t>(order, order + 4), (std::vector<int32_t>{3, 2, 0, 1}));
}

TEST(PartBlockShuffle, FewBlocksKeepTheTableOrder) {
  struct Case {
    const char* name;
    std::vector<t_rect_part> parts;
  };
  // One block, or two blocks, must give the identity order and use no draw; 4 by 2 and 2 by 4 are
  // different sizes, so the third case has two blocks.
  const Case cases[] = {
      {"one part", {part(5, 5)}},
      {"all of one size", {part(4, 2), part(4, 2), part(4, 2)}},
      {"two blocks: a single exchange counts as none", {part(4, 2), part(2, 4), part(2, 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t_random random;
    const int32_t n = static_cast<int32_t>(c.parts.size());
    std::vector<int32_t> order(n, -1);
    shuffle_part_blocks(c.parts.data(), order.data(), n, random);
    for (int32_t i = 0; i < n; i++) EXPECT_EQ(order[i], i);
    t_random untouched;
    EXPECT_EQ(random.next_double(), untouched.next_double()) << "no draw";
  }
  int32_t order[1] = {-7};
  t_random random;
  // With zero parts the order array is never written.
  shuffle_part_blocks(nullptr, order, 0, random);
  EXPECT_EQ(order[0], -7);
}

TEST(SegmentMerge, AbsorbsEmptySegmentsAndJoinsEqualKeys) {
  struct Case {
    const char* name;
    std::vector<t_segment> in;
    int32_t end_limit, key_limit;
    std::vector<t_segment> out;
  };
  // Worked: the zero-length middle segment is absorbed, the two key-5 segments join into {0, 30,
  // 5}, and the end limit of 25 cuts that back to length 25. In the second case, 150 and 120 are
  // clamped to 100 and join into {0, 20, 100}.
  const Case cases[] = {
      {"empty middle absorbed, equal keys joined, end cut back",
       {{0, 10, 5}, {10, 0, 9}, {10, 20, 5}},
       25,
       100,
       {{0, 25, 5}}},
      {"keys above the limit take the limit and join",
       {{0, 10, 150}, {10, 10, 120}, {20, 5, 3}},
       1000,
       100,
       {{0, 20, 100}, {20, 5, 3}}},
      {"a negative key empties its segment, which the one before absorbs",
       {{0, 10, 1}, {10, 10, -2}, {20, 10, 2}},
       1000,
       100,
       {{0, 10, 1}, {20, 10, 2}}},
      {"different keys stay apart",
       {{0, 10, 1}, {10, 10, 2}},
       1000,
       100,
       {{0, 10, 1}, {10, 10, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<t_segment> segments = c.in;
    int32_t count = static_cast<int32_t>(segments.size());
    // count is updated to the number of segments left, and entries beyond it are not checked.
    merge_adjacent_segments(segments.data(), count, c.end_limit, c.key_limit);
    ASSERT_EQ(count, static_cast<int32_t>(c.out.size()));
    for (int32_t i = 0; i < count; i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(segments[i].start, c.out[i].start);
      EXPECT_EQ(segments[i].length, c.out[i].length);
      EXPECT_EQ(segments[i].key, c.out[i].key);
    }
  }
}
