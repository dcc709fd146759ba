// The two pricing knapsacks.
#include "engines/linear/pattern_pricing.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TARNWELL_KNAPSACK_AVX2 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/tolerance.h"
#include "engines/linear/cache_line_array.h"
#include "engines/linear/sort_orders.h"
#include "engines/linear/waste_band.h"

bool t_knapsack_tables::reserve(int n) {
  if (n <= size) return true;
  release();
  // The tables by length start on a cache line, which the walk by length takes its runs
  // of eight on.
  best = new_cache_line_array<double>(n);
  from = new_cache_line_array<int>(n);
  reached = new (std::nothrow) int[n];
  rank = new_cache_line_array<int>(n);
  givers = new (std::nothrow) uint64_t[(n + 63) / 64]();
  if (!best || !from || !reached || !rank || !givers) {
    release();
    return false;
  }
  for (int i = 0; i < n; ++i) {
    best[i] = -1;
    from[i] = -1;
    rank[i] = -1;
  }
  size = n;
  return true;
}

bool t_knapsack_tables::reserve_visited(int n) {
  if (n <= visited_size) return true;
  delete[] visited;
  visited = new (std::nothrow) double[n];
  visited_size = visited ? n : 0;
  return visited != nullptr;
}

void t_knapsack_tables::release() {
  delete_cache_line_array(best);
  delete_cache_line_array(from);
  delete[] reached;
  delete_cache_line_array(rank);
  delete[] givers;
  delete[] visited;
  best = nullptr;
  from = nullptr;
  reached = nullptr;
  rank = nullptr;
  givers = nullptr;
  visited = nullptr;
  reached_count = 0;
  size = 0;
  visited_size = 0;
}

namespace {

// The tables are swept whole, rather than put back position by position, once the list
// holds more than one position in this many.
constexpr long long k_sweep_ratio = 4;

// The walk by length is taken once the list holds more than one position in this many of
// those the walk by length would read. The walk in order of discovery reads the tables at
// scattered places, each read dearer once the tables outgrow the processor's caches, so
// on long stock the walk by length pays at shorter lists. Measured, the two cost the same
// at about a quarter of the positions on tables of a few thousand, a seventh on 100,000
// and a thirteenth on 190,000; the ratios are the powers of two nearest those. Both walks
// give the same tables.
long long walk_ratio(int positions) {
  return positions < (1 << 15) ? 4 : (positions < (1 << 17) ? 8 : 16);
}

long long greatest_common_divisor(long long a, long long b) {
  while (b != 0) {
    const long long t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// One knapsack call: its tables, the stock's end and waste band, and the best length
// found so far.
struct t_knapsack_walk {
  t_knapsack_tables& tables;
  int last = 0;  // the stock's end in table positions
  long long stock_length = 0;
  long long unit = 1;
  int blade = 0;
  int max_garbage = 0;
  int min_reused = 0;
  int h = -1;
  double best_value = 0;

  explicit t_knapsack_walk(t_knapsack_tables& t) : tables(t) {}

  // Whether a bar filled up to position q may end with its rest.
  bool accepted(int q) const {
    const double rest =
        static_cast<double>(stock_length - static_cast<long long>(q) * unit - blade);
    return rest_accepted(rest, max_garbage, min_reused);
  }
};

// The walk of one part type as the pricing defines it: over the reached positions in
// order of discovery, taking in those it appends, so that a type can be used many
// times. Every value reached is at least 0, so a position holding -1 (within the
// tolerance) holds a negative value, and `reach - held > 1e-6` is the tolerance
// compare that lets a greater value in.
void walk_in_discovery_order(t_knapsack_walk& w, int j, int step, double value) {
  double* const best = w.tables.best;
  int* const from = w.tables.from;
  int* const reached = w.tables.reached;
  int* const rank = w.tables.rank;
  int count = w.tables.reached_count;
  const int last_from = w.last - step;
  for (int k = 0; k < count; ++k) {
    const int p = reached[k];
    if (p > last_from) continue;
    const int q = p + step;
    const double reach = best[p] + value;
    const double held = best[q];
    if (held < 0) {
      rank[q] = count;
      reached[count++] = q;
    } else if (!(reach - held > 1e-6)) {
      continue;
    }
    best[q] = reach;
    from[q] = j;
    if (reach > w.best_value && w.accepted(q)) {
      w.h = q;
      w.best_value = reach;
    }
  }
  w.tables.reached_count = count;
}

// Positions q .. q + n - 1 of a walk by length (n at most eight), as the tables hold
// them from q on; `given` holds the values their givers left, and `visited` takes
// theirs for the round after.
struct t_offered_run {
  const double* given;
  double* visited;
  double* best;
  int* from;
  const int* rank;
  const int* giver_rank;  // the givers' places in the list
};

// What the offers did to the run, one bit per position whose value changed: those
// reached for the first time, and those whose new value is at least `top`.
struct t_offer_bits {
  unsigned fresh = 0;
  unsigned high = 0;
};

// Each position of the run takes its giver's value plus `value` when that reaches past
// the value it holds by more than the tolerance (a position not reached holds -1, which
// every value passes; a giver not reached offers nothing), computed as the walk in order
// of discovery computes it. `visited` then keeps for each position the value that walk
// sees when it visits it: the new one when the position is new or its giver came
// before it in the list, else the one it held.
inline t_offer_bits offer_each(const t_offered_run& run, int n, double value, int j, double top) {
  t_offer_bits bits;
  for (int i = 0; i < n; ++i) {
    const double base = run.given[i];
    const double held = run.best[i];
    const double reach = base + value;
    run.visited[i] = held;
    if (!(base >= 0 && reach - held > 1e-6)) continue;
    const int giver = run.giver_rank[i];
    if (held < 0 || (giver >= 0 && giver < run.rank[i])) run.visited[i] = reach;
    run.best[i] = reach;
    run.from[i] = j;
    if (held < 0) bits.fresh |= 1u << i;
    if (reach >= top) bits.high |= 1u << i;
  }
  return bits;
}

// Whether some of the eight positions at `held` take the value offered to them, the
// test of `offer_each`; `visited` keeps their values for the round after as they are.
inline bool offered_to_eight(const double* given, const double* held, double* visited,
                             double value) {
  bool any = false;
#ifdef __SSE2__
  const __m128d zero = _mm_setzero_pd();
  const __m128d added = _mm_set1_pd(value);
  const __m128d tolerance = _mm_set1_pd(1e-6);
  __m128d offered = zero;
  for (int i = 0; i < 8; i += 2) {
    const __m128d base = _mm_loadu_pd(given + i);
    const __m128d held_value = _mm_loadu_pd(held + i);
    const __m128d past = _mm_sub_pd(_mm_add_pd(base, added), held_value);
    offered =
        _mm_or_pd(offered, _mm_and_pd(_mm_cmpge_pd(base, zero), _mm_cmpgt_pd(past, tolerance)));
    _mm_storeu_pd(visited + i, held_value);
  }
  any = _mm_movemask_pd(offered) != 0;
#else
  for (int i = 0; i < 8; ++i) {
    any |= given[i] >= 0 && given[i] + value - held[i] > 1e-6;
    visited[i] = held[i];
  }
#endif
  return any;
}

#ifdef __SSE2__
// The same for eight positions two at a time, without a branch per position.
inline t_offer_bits offer_eight(const t_offered_run& run, double value, int j, double top) {
  const __m128d zero = _mm_setzero_pd();
  const __m128d added = _mm_set1_pd(value);
  const __m128d tolerance = _mm_set1_pd(1e-6);
  t_offer_bits bits;
  const __m128i none = _mm_set1_epi32(-1);
  const __m128i part = _mm_set1_epi32(j);
  const __m128d bar = _mm_set1_pd(top);
  for (int i = 0; i < 8; i += 2) {
    const __m128d base = _mm_loadu_pd(run.given + i);
    const __m128d held = _mm_loadu_pd(run.best + i);
    const __m128d reach = _mm_add_pd(base, added);
    const __m128d offered =
        _mm_and_pd(_mm_cmpge_pd(base, zero), _mm_cmpgt_pd(_mm_sub_pd(reach, held), tolerance));
    const __m128d fresh = _mm_cmplt_pd(held, zero);
    const __m128i giver = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(run.giver_rank + i));
    const __m128i rank = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(run.rank + i));
    const __m128i earlier =
        _mm_and_si128(_mm_cmpgt_epi32(giver, none), _mm_cmplt_epi32(giver, rank));
    const __m128d seen = _mm_and_pd(
        offered, _mm_or_pd(fresh, _mm_castsi128_pd(_mm_unpacklo_epi32(earlier, earlier))));
    _mm_storeu_pd(run.visited + i, _mm_or_pd(_mm_and_pd(seen, reach), _mm_andnot_pd(seen, held)));
    _mm_storeu_pd(run.best + i,
                  _mm_or_pd(_mm_and_pd(offered, reach), _mm_andnot_pd(offered, held)));
    const __m128i taken = _mm_shuffle_epi32(_mm_castpd_si128(offered), _MM_SHUFFLE(2, 0, 2, 0));
    const __m128i from = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(run.from + i));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(run.from + i),
                     _mm_or_si128(_mm_and_si128(taken, part), _mm_andnot_si128(taken, from)));
    bits.fresh |= static_cast<unsigned>(_mm_movemask_pd(_mm_and_pd(offered, fresh))) << i;
    bits.high |=
        static_cast<unsigned>(_mm_movemask_pd(_mm_and_pd(offered, _mm_cmpge_pd(reach, bar)))) << i;
  }
  return bits;
}
#else
inline t_offer_bits offer_eight(const t_offered_run& run, double value, int j, double top) {
  return offer_each(run, 8, value, j, top);
}
#endif

#ifdef TARNWELL_KNAPSACK_AVX2
// The same two, four at a time, on processors that have it.
__attribute__((target("avx2"))) inline bool offered_to_eight_four_wide(const double* given,
                                                                       const double* held,
                                                                       double* visited,
                                                                       double value) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d added = _mm256_set1_pd(value);
  const __m256d tolerance = _mm256_set1_pd(1e-6);
  __m256d offered = zero;
  for (int i = 0; i < 8; i += 4) {
    const __m256d base = _mm256_loadu_pd(given + i);
    const __m256d held_value = _mm256_loadu_pd(held + i);
    const __m256d past = _mm256_sub_pd(_mm256_add_pd(base, added), held_value);
    offered = _mm256_or_pd(offered, _mm256_and_pd(_mm256_cmp_pd(base, zero, _CMP_GE_OQ),
                                                  _mm256_cmp_pd(past, tolerance, _CMP_GT_OQ)));
    _mm256_storeu_pd(visited + i, held_value);
  }
  return _mm256_movemask_pd(offered) != 0;
}

__attribute__((target("avx2"))) inline t_offer_bits offer_eight_four_wide(const t_offered_run& run,
                                                                          double value, int j,
                                                                          double top) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d added = _mm256_set1_pd(value);
  const __m256d tolerance = _mm256_set1_pd(1e-6);
  t_offer_bits bits;
  const __m128i none = _mm_set1_epi32(-1);
  const __m128i part = _mm_set1_epi32(j);
  const __m256d bar = _mm256_set1_pd(top);
  for (int i = 0; i < 8; i += 4) {
    const __m256d base = _mm256_loadu_pd(run.given + i);
    const __m256d held = _mm256_loadu_pd(run.best + i);
    const __m256d reach = _mm256_add_pd(base, added);
    const __m256d offered =
        _mm256_and_pd(_mm256_cmp_pd(base, zero, _CMP_GE_OQ),
                      _mm256_cmp_pd(_mm256_sub_pd(reach, held), tolerance, _CMP_GT_OQ));
    const __m256d fresh = _mm256_cmp_pd(held, zero, _CMP_LT_OQ);
    const __m128i giver = _mm_loadu_si128(reinterpret_cast<const __m128i*>(run.giver_rank + i));
    const __m128i rank = _mm_loadu_si128(reinterpret_cast<const __m128i*>(run.rank + i));
    const __m128i earlier =
        _mm_and_si128(_mm_cmpgt_epi32(giver, none), _mm_cmplt_epi32(giver, rank));
    const __m256d seen = _mm256_and_pd(
        offered, _mm256_or_pd(fresh, _mm256_castsi256_pd(_mm256_cvtepi32_epi64(earlier))));
    _mm256_storeu_pd(run.visited + i, _mm256_blendv_pd(held, reach, seen));
    _mm256_storeu_pd(run.best + i, _mm256_blendv_pd(held, reach, offered));
    const __m256 offered32 = _mm256_castpd_ps(offered);
    const __m128i taken = _mm_castps_si128(_mm_shuffle_ps(_mm256_castps256_ps128(offered32),
                                                          _mm256_extractf128_ps(offered32, 1),
                                                          _MM_SHUFFLE(2, 0, 2, 0)));
    __m128i* const from = reinterpret_cast<__m128i*>(run.from + i);
    _mm_storeu_si128(from, _mm_blendv_epi8(_mm_loadu_si128(from), part, taken));
    bits.fresh |= static_cast<unsigned>(_mm256_movemask_pd(_mm256_and_pd(offered, fresh))) << i;
    bits.high |= static_cast<unsigned>(_mm256_movemask_pd(
                     _mm256_and_pd(offered, _mm256_cmp_pd(reach, bar, _CMP_GE_OQ))))
                 << i;
  }
  return bits;
}

// The same two, eight at a time: one register per run, with mask registers for the
// tests and masked stores for the positions that take their offer.
__attribute__((target("avx512f"))) inline bool offered_to_eight_eight_wide(const double* given,
                                                                           const double* held,
                                                                           double* visited,
                                                                           double value) {
  const __m512d base = _mm512_loadu_pd(given);
  const __m512d held_value = _mm512_loadu_pd(held);
  _mm512_storeu_pd(visited, held_value);
  const __mmask8 given_value = _mm512_cmp_pd_mask(base, _mm512_setzero_pd(), _CMP_GE_OQ);
  const __m512d past = _mm512_sub_pd(_mm512_add_pd(base, _mm512_set1_pd(value)), held_value);
  return _mm512_mask_cmp_pd_mask(given_value, past, _mm512_set1_pd(1e-6), _CMP_GT_OQ) != 0;
}

__attribute__((target("avx512f,avx512vl"))) inline t_offer_bits offer_eight_eight_wide(
    const t_offered_run& run, double value, int j, double top) {
  const __m512d zero = _mm512_setzero_pd();
  const __m512d base = _mm512_loadu_pd(run.given);
  const __m512d held = _mm512_loadu_pd(run.best);
  const __m512d reach = _mm512_add_pd(base, _mm512_set1_pd(value));
  const __mmask8 offered =
      _mm512_mask_cmp_pd_mask(_mm512_cmp_pd_mask(base, zero, _CMP_GE_OQ),
                              _mm512_sub_pd(reach, held), _mm512_set1_pd(1e-6), _CMP_GT_OQ);
  const __mmask8 fresh = _mm512_mask_cmp_pd_mask(offered, held, zero, _CMP_LT_OQ);
  const __m256i giver = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(run.giver_rank));
  const __m256i rank = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(run.rank));
  const __mmask8 earlier = _mm256_mask_cmplt_epi32_mask(
      _mm256_mask_cmpgt_epi32_mask(offered, giver, _mm256_set1_epi32(-1)), giver, rank);
  _mm512_storeu_pd(run.visited, _mm512_mask_blend_pd(fresh | earlier, held, reach));
  _mm512_mask_storeu_pd(run.best, offered, reach);
  _mm256_mask_storeu_epi32(run.from, offered, _mm256_set1_epi32(j));
  t_offer_bits bits;
  bits.fresh = fresh;
  bits.high = _mm512_mask_cmp_pd_mask(offered, reach, _mm512_set1_pd(top), _CMP_GE_OQ);
  return bits;
}

// The list places of the listed givers of the fresh positions among eight, written
// together to `out` (room for eight), without a branch per position; answers how many.
__attribute__((target("avx512f,avx512vl"))) inline int listed_givers_eight_wide(
    const int* giver_rank, unsigned fresh, int* out) {
  const __m256i giver = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(giver_rank));
  const __mmask8 listed =
      _mm256_mask_cmpgt_epi32_mask(static_cast<__mmask8>(fresh), giver, _mm256_set1_epi32(-1));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_maskz_compress_epi32(listed, giver));
  return __builtin_popcount(listed);
}
#else
// Never called without the eight-wide registers; named so that the walk compiles.
inline int listed_givers_eight_wide(const int* giver_rank, unsigned fresh, int* out) {
  int n = 0;
  for (; fresh != 0; fresh &= fresh - 1) {
    const int giver = giver_rank[__builtin_ctz(fresh)];
    if (giver >= 0) out[n++] = giver;
  }
  return n;
}

inline bool offered_to_eight_four_wide(const double* given, const double* held, double* visited,
                                       double value) {
  return offered_to_eight(given, held, visited, value);
}

inline t_offer_bits offer_eight_four_wide(const t_offered_run& run, double value, int j,
                                          double top) {
  return offer_eight(run, value, j, top);
}

inline bool offered_to_eight_eight_wide(const double* given, const double* held, double* visited,
                                        double value) {
  return offered_to_eight(given, held, visited, value);
}

inline t_offer_bits offer_eight_eight_wide(const t_offered_run& run, double value, int j,
                                           double top) {
  return offer_eight(run, value, j, top);
}
#endif

// Appends the positions a walk by length reached for the first time, in the order the
// walk in order of discovery appends them: those given by the `listed` positions in the
// order of their givers, then, round by round, those given by the newly appended ones.
// Clears the givers' marks and answers the new length of the list.
int append_reached(t_knapsack_tables& t, int listed, int step, int last) {
  int* const reached = t.reached;
  int* const rank = t.rank;
  uint64_t* const givers = t.givers;
  int count = listed;
  for (int word = 0; word * 64 < listed; ++word) {
    for (uint64_t bits = givers[word]; bits != 0; bits &= bits - 1) {
      const int appended = reached[word * 64 + __builtin_ctzll(bits)] + step;
      rank[appended] = count;
      reached[count++] = appended;
    }
    givers[word] = 0;
  }
  for (int k = listed; k < count; ++k) {
    const int appended = reached[k] + step;
    if (appended <= last && t.best[appended] >= 0 && rank[appended] < 0) {
      rank[appended] = count;
      reached[count++] = appended;
    }
  }
  return count;
}

// The earliest newly listed length whose best value `top` came from piece j in this
// walk, for a top that only new givers reached; -1 when there is none.
int first_new_top(const t_knapsack_walk& w, int listed, int j, int step, double top) {
  const t_knapsack_tables& t = w.tables;
  for (int k = listed; k < t.reached_count; ++k) {
    const int given = t.reached[k] + step;
    if (given <= w.last && t.from[given] == j && t.best[given] == top && w.accepted(given))
      return given;
  }
  return -1;
}

// The same walk done by ascending length, which reads the tables in order instead of
// jumping about them; it leaves the same tables, list and best length. Each position q
// is offered a value by one position only, its giver p = q - step, at the moment the
// walk in order of discovery visits p. p then holds its value of this walk when the
// walk changed it before (p's own giver lies earlier in the list, or p is new), else
// its value from before this walk. That value is what `visited` keeps for p until q
// has read it (one ring of `step` values for the last round, one for this). The positions
// reached for the first time are appended in the order the walk in order of discovery
// appends them: first those given by listed positions, in the order of their givers
// (marked by list place in `givers`), then, round by round, those given by the newly
// appended ones. Ties for the best length go to the earliest in that order. Steps
// shorter than eight are walked in order of discovery.
template <int width>
void walk_by_length(t_knapsack_walk& w, int j, int step, double value) {
  t_knapsack_tables& t = w.tables;
  double* const best = t.best;
  int* const from = t.from;
  int* const rank = t.rank;
  uint64_t* const givers = t.givers;
  double* const visited = t.visited;
  const int last = w.last;
  const int listed = t.reached_count;
  // The eight-wide offers note the list places of the givers of fresh positions in the
  // free end of the list, and `givers` marks them once the rounds are done: a branch on
  // each run's fresh positions was mispredicted often.
  int* const noted_givers = t.reached + listed;
  int noted = 0;
  // The best value of this walk above the best so far, and the earliest of the lengths
  // that reach it: its giver's place in the list (-1 while every such giver is new).
  bool found = false;
  double top = w.best_value;
  int top_q = -1;
  int top_giver = -1;
  // Lengths below the step are given nothing in this walk: they give the first round
  // their values as they are. Then two rings of `step` values take turns, one holding
  // what the givers of a round left, the other taking what the round leaves.
  const double* given = best;
  double* kept = visited;
  double* spare = visited + step;
  // Offers to the run of n positions from place `first` of the round at `start`.
  const auto take = [&](int start, int first, int n) {
    const int q0 = start + first;
    const t_offered_run run{given + first, kept + first, best + q0,
                            from + q0,     rank + q0,    rank + q0 - step};
    const t_offer_bits bits = n < 8        ? offer_each(run, n, value, j, top)
                              : width == 8 ? offer_eight_eight_wide(run, value, j, top)
                              : width == 4 ? offer_eight_four_wide(run, value, j, top)
                                           : offer_eight(run, value, j, top);
    if (width == 8 && n == 8 && listed + noted + 8 <= t.size) {
      noted += listed_givers_eight_wide(run.giver_rank, bits.fresh, noted_givers + noted);
    } else {
      for (unsigned fresh = bits.fresh; fresh != 0; fresh &= fresh - 1) {
        const int giver = run.giver_rank[__builtin_ctz(fresh)];
        if (giver >= 0) givers[giver >> 6] |= uint64_t{1} << (giver & 63);
      }
    }
    for (unsigned high = bits.high; high != 0; high &= high - 1) {
      const int i = __builtin_ctz(high);
      const int q = q0 + i;
      const double reach = best[q];
      const int giver = run.giver_rank[i];
      if (reach < top || !w.accepted(q)) continue;
      if (reach > top) {
        found = true;
        top = reach;
        top_q = giver >= 0 ? q : -1;
        top_giver = giver;
      } else if (found && giver >= 0 && (top_giver < 0 || giver < top_giver)) {
        top_q = q;
        top_giver = giver;
      }
    }
  };
  // Rounds of `step` positions: position start + i reads its giver's value at i. The
  // runs of eight start on a cache line of the tables, after a first run of fewer. Most
  // runs of eight take no offer: a first pass marks those that do, up to 64 runs at a
  // time, and only those are walked, in order.
  for (int start = step; start <= last; start += step) {
    const int round = last + 1 - start < step ? last + 1 - start : step;
    const int head = std::min(round, (8 - start % 8) % 8);
    if (head > 0) take(start, 0, head);
    for (int block = head; block < round; block += 64 * 8) {
      const int end = round - block < 64 * 8 ? round : block + 64 * 8;
      uint64_t marked = 0;
      int first = block;
      for (int run = 0; first + 8 <= end; first += 8, ++run) {
        const double* const held = best + start + first;
        const bool offered =
            width == 8   ? offered_to_eight_eight_wide(given + first, held, kept + first, value)
            : width == 4 ? offered_to_eight_four_wide(given + first, held, kept + first, value)
                         : offered_to_eight(given + first, held, kept + first, value);
        marked |= static_cast<uint64_t>(offered) << run;
      }
      for (; marked != 0; marked &= marked - 1) take(start, block + 8 * __builtin_ctzll(marked), 8);
      if (first < end) take(start, first, end - first);
    }
    given = kept;
    std::swap(kept, spare);
  }
  for (int k = 0; k < noted; ++k)
    givers[noted_givers[k] >> 6] |= uint64_t{1} << (noted_givers[k] & 63);
  t.reached_count = append_reached(t, listed, step, last);
  if (!found) return;
  w.best_value = top;
  w.h = top_q >= 0 ? top_q : first_new_top(w, listed, j, step, top);
}

#ifdef TARNWELL_KNAPSACK_AVX2
// The walk by length with the offers taken four or eight at a time; everything it calls
// is compiled into it for processors that have the wider registers.
__attribute__((target("avx2"), flatten)) void walk_by_length_four_wide(t_knapsack_walk& w, int j,
                                                                       int step, double value) {
  walk_by_length<4>(w, j, step, value);
}

__attribute__((target("avx512f,avx512vl"), flatten)) void walk_by_length_eight_wide(
    t_knapsack_walk& w, int j, int step, double value) {
  walk_by_length<8>(w, j, step, value);
}
#endif

// The widest registers, in doubles, that the walk by length may use on this processor,
// at most `allowed`.
int widest_here(int allowed) {
#ifdef TARNWELL_KNAPSACK_AVX2
  if (allowed >= 8 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl"))
    return 8;
  if (allowed >= 4 && __builtin_cpu_supports("avx2")) return 4;
#endif
  (void)allowed;
  return 2;
}

void walk_by_length(t_knapsack_walk& w, int j, int step, double value, int width) {
#ifdef TARNWELL_KNAPSACK_AVX2
  if (width == 8) {
    walk_by_length_eight_wide(w, j, step, value);
    return;
  }
  if (width == 4) {
    walk_by_length_four_wide(w, j, step, value);
    return;
  }
#endif
  (void)width;
  walk_by_length<2>(w, j, step, value);
}

}  // namespace

bool price_greedy(const double* y, const t_part_type* parts, int m, const t_stock_type& stock,
                  t_pattern& pattern) {
  if (m <= 0 || pattern.number_of_part_types < m) return false;
  t_ratio* ratios = new (std::nothrow) t_ratio[m];
  if (!ratios) return false;
  for (int i = 0; i < m; ++i) {
    ratios[i].value = parts[i].length > 0 ? y[i] / parts[i].length : 0;
    ratios[i].key = i;
  }
  sort_ratios(ratios, nullptr, 0, m - 1);
  pattern.reset();
  const long long L = stock.length;
  long long used = 0;
  double value = 0;
  for (int k = 0; k < m && used < L; ++k) {
    const int i = ratios[k].key;
    const long long length = parts[i].length;
    if (length <= 0 || L < used + length || compare_with_tolerance(y[i], 0, 1e-6) <= 0) continue;
    const long long count = (L - used) / length;
    pattern.counts[i] = static_cast<int>(count);
    value += static_cast<double>(count) * y[i];
    used += count * length;
  }
  delete[] ratios;
  pattern.waste = static_cast<double>(L - used);
  pattern.utilized_part_length = static_cast<double>(used);
  pattern.shadow_cost = value;
  return value > stock.cost + 1e-6;
}

bool price_knapsack_dp(const double* y, const t_part_type* parts, int m, const t_stock_type& stock,
                       t_pattern& pattern, int max_garbage, int min_reused, int blade,
                       t_knapsack_tables& t) {
  if (m <= 0 || pattern.number_of_part_types < m || stock.length <= 0) return false;
  pattern.reset();
  // Every reachable length is a multiple of the active lengths' greatest common
  // divisor: the tables run over those multiples only, which reaches the same lengths
  // in the same order with the same values.
  long long unit = 0;
  for (int j = 0; j < m; ++j)
    if (y[j] > 1e-6 && parts[j].length > 0) unit = greatest_common_divisor(parts[j].length, unit);
  if (unit <= 0) return false;
  const long long L = stock.length;
  const long long positions = L / unit;
  if (positions + 1 > k_max_knapsack_positions || !t.reserve(static_cast<int>(positions) + 1))
    return false;
  t_knapsack_walk w(t);
  const int width = widest_here(t.widest);
  w.last = static_cast<int>(positions);
  w.stock_length = L;
  w.unit = unit;
  w.blade = blade;
  w.max_garbage = max_garbage;
  w.min_reused = min_reused;
  t.best[0] = 0;
  t.reached[0] = 0;
  t.rank[0] = 0;
  t.reached_count = 1;
  const long long ratio = walk_ratio(w.last);
  for (int j = 0; j < m; ++j) {
    if (t.stop.raised()) {
      w.h = -1;
      break;
    }
    if (!(y[j] > 1e-6) || parts[j].length <= 0) continue;
    const long long step = parts[j].length / unit;
    if (step > w.last) continue;
    const int s = static_cast<int>(step);
    // The walk in order of discovery costs a few table reads at scattered places per
    // listed position, the walk by length a few reads in order per position: once the
    // list is long enough (see `walk_ratio`) the second is the faster.
    if (s >= 8 && static_cast<long long>(t.reached_count) * ratio > w.last - step &&
        t.reserve_visited(2 * s))
      walk_by_length(w, j, s, y[j], width);
    else
      walk_in_discovery_order(w, j, s, y[j]);
  }
  const int h = w.h;
  bool success = false;
  if (h >= 0 && compare_with_tolerance(t.best[h], stock.cost, 1e-5) > 0) {
    const double value = t.best[h];
    long long used = 0;
    int at = h;
    while (at > 0) {
      const int j = t.from[at];
      pattern.counts[j] += 1;
      used += parts[j].length;
      at -= static_cast<int>(parts[j].length / unit);
    }
    pattern.utilized_part_length = static_cast<double>(used);
    pattern.waste = static_cast<double>(L - used);
    pattern.shadow_cost = value;
    success = true;
  }
  // Only the positions this call reached are put back for the next call; when they are
  // many, every position up to the stock's end is, in order, which is quicker than
  // jumping about the tables and leaves the same values.
  if (static_cast<long long>(t.reached_count) * k_sweep_ratio > w.last) {
    std::fill(t.best, t.best + w.last + 1, -1.0);
    std::fill(t.from, t.from + w.last + 1, -1);
    std::fill(t.rank, t.rank + w.last + 1, -1);
  } else {
    for (int k = 0; k < t.reached_count; ++k) {
      t.best[t.reached[k]] = -1;
      t.from[t.reached[k]] = -1;
      t.rank[t.reached[k]] = -1;
    }
  }
  t.reached_count = 0;
  return success;
}

int price(const double* duals, const t_part_type* parts, int m, const t_stock_type* stocks,
          int stock_count, t_pattern& pattern, int* kind, int max_garbage, int min_reused,
          int blade, t_knapsack_tables& tables) {
  if (max_garbage == 0 && min_reused == 0)
    for (int s = stock_count - 1; s >= 0; --s)
      if (price_greedy(duals, parts, m, stocks[s], pattern)) {
        pattern.merged_stock_index = s;
        if (kind) *kind = 0;
        return s;
      }
  for (int s = stock_count - 1; s >= 0; --s)
    if (price_knapsack_dp(duals, parts, m, stocks[s], pattern, max_garbage, min_reused, blade,
                          tables)) {
      pattern.merged_stock_index = s;
      if (kind) *kind = 1;
      return s;
    }
  return -1;
}
