// The dense two-phase simplex: phase 1 maximises the reduction of the artificial
// variables, phase 2 minimises the cost; each phase stops after 201 pivots.
#include "engines/linear/simplex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "engines/linear/cache_line_array.h"
#include "engines/linear/pattern.h"

namespace {

constexpr double k_eps = 1e-6;

// A pivot row whose entries lie in runs of at least this many on average is updated run
// by run through the wide registers, else entry by entry.
constexpr int k_entries_a_run = 4;

enum { step_optimal = 0, step_unbounded = 1, step_pivoted = 2 };

// The entries of row[0, width) that are not 0, in order: their columns and values (room
// for width + 1 of each); returns their number. A NaN is not 0, as for `!=`.
int nonzero_entries(const double* row, int width, int* column, double* value) {
  int n = 0;
  int j = 0;
#ifdef __SSE2__
  const __m128d zero = _mm_setzero_pd();
  for (; j + 1 < width; j += 2) {
    const int mask = _mm_movemask_pd(_mm_cmpneq_pd(_mm_loadu_pd(row + j), zero));
    column[n] = j;
    value[n] = row[j];
    n += mask & 1;
    column[n] = j + 1;
    value[n] = row[j + 1];
    n += mask >> 1;
  }
#endif
  for (; j < width; ++j) {
    column[n] = j;
    value[n] = row[j];
    n += row[j] != 0;
  }
  return n;
}

// The listed columns as runs of neighbours, pairs of first and past-the-last column;
// returns the number of ints written (two per run).
int runs_of_entries(const int* column, int n, int* runs) {
  int count = 0;
  for (int t = 0; t < n; ++t) {
    if (count > 0 && runs[count - 1] == column[t]) {
      ++runs[count - 1];
    } else {
      runs[count++] = column[t];
      runs[count++] = column[t] + 1;
    }
  }
  return count;
}

// r[j] -= f * pivot[j] over the runs. Each entry is one multiplication and one
// subtraction, whether two or four of them go together or one goes alone, so the
// numbers are those of the plain loop. (No fused multiply-add: it rounds once, not
// twice, and would give other numbers.)
void subtract_runs(double* __restrict r, const double* __restrict pivot, double f, const int* runs,
                   int n) {
#ifdef __SSE2__
  const __m128d factor = _mm_set1_pd(f);
#endif
  for (int t = 0; t < n; t += 2) {
    int j = runs[t];
    const int end = runs[t + 1];
#ifdef __SSE2__
    for (; j + 1 < end; j += 2) {
      const __m128d product = _mm_mul_pd(factor, _mm_loadu_pd(pivot + j));
      _mm_storeu_pd(r + j, _mm_sub_pd(_mm_loadu_pd(r + j), product));
    }
#endif
    for (; j < end; ++j) r[j] -= f * pivot[j];
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define TARNWELL_SIMPLEX_AVX2 1
// The same four at a time, on processors that have it.
__attribute__((target("avx2"))) void subtract_runs_avx2(double* __restrict r,
                                                        const double* __restrict pivot, double f,
                                                        const int* runs, int n) {
  const __m256d factor4 = _mm256_set1_pd(f);
  const __m128d factor = _mm_set1_pd(f);
  for (int t = 0; t < n; t += 2) {
    int j = runs[t];
    const int end = runs[t + 1];
    for (; j + 3 < end; j += 4) {
      const __m256d product = _mm256_mul_pd(factor4, _mm256_loadu_pd(pivot + j));
      _mm256_storeu_pd(r + j, _mm256_sub_pd(_mm256_loadu_pd(r + j), product));
    }
    for (; j + 1 < end; j += 2) {
      const __m128d product = _mm_mul_pd(factor, _mm_loadu_pd(pivot + j));
      _mm_storeu_pd(r + j, _mm_sub_pd(_mm_loadu_pd(r + j), product));
    }
    for (; j < end; ++j) r[j] -= f * pivot[j];
  }
}

#endif

// r[j] -= f * value[t] for j = column[t]: the same update entry by entry, for a pivot row
// whose entries that are not 0 lie apart, where runs of a few entries cost more in
// setting up than in updating.
void subtract_entries(double* __restrict r, const int* column, const double* value, int n,
                      double f) {
  for (int t = 0; t < n; ++t) r[column[t]] -= f * value[t];
}

#ifdef TARNWELL_SIMPLEX_AVX2
// The pivot row's entries up to `width` that are not 0, by blocks of eight columns: the
// first column of each block that holds one and a bit per column; returns the blocks.
__attribute__((target("avx512f"))) int nonzero_blocks(const double* row, int width, int* first,
                                                      unsigned char* bits) {
  const __m512d zero = _mm512_setzero_pd();
  int n = 0;
  for (int j = 0; j < width; j += 8) {
    const int left = width - j;
    const __mmask8 inside = left >= 8 ? 0xFF : static_cast<__mmask8>((1u << left) - 1);
    const __mmask8 nonzero =
        _mm512_mask_cmp_pd_mask(inside, _mm512_maskz_loadu_pd(inside, row + j), zero, _CMP_NEQ_UQ);
    first[n] = j;
    bits[n] = nonzero;
    n += nonzero != 0;
  }
  return n;
}

// r[j] -= f * pivot[j] for the columns the blocks mark, eight at a time: the other
// columns of a block are neither read for the result nor written.
__attribute__((target("avx512f"))) void subtract_blocks(double* __restrict r,
                                                        const double* __restrict pivot, double f,
                                                        const int* first, const unsigned char* bits,
                                                        int n) {
  const __m512d factor = _mm512_set1_pd(f);
  for (int b = 0; b < n; ++b) {
    const __mmask8 marked = bits[b];
    double* const at = r + first[b];
    __m512d product = _mm512_mul_pd(factor, _mm512_maskz_loadu_pd(marked, pivot + first[b]));
    // These registers come with fused multiply-add, which the compiler may make of the
    // two steps; the product must be rounded on its own, as everywhere.
    __asm__("" : "+v"(product));
    _mm512_mask_storeu_pd(at, marked, _mm512_sub_pd(_mm512_maskz_loadu_pd(marked, at), product));
  }
}

// line[j] -= product[j] in the marked columns of a block of eight that starts a cache
// line; the line is read and written back whole, the other columns as they were, which
// costs less than a store under a mask.
__attribute__((target("avx512f"))) inline void subtract_in_line(double* line, __mmask8 marked,
                                                                __m512d product) {
  const __m512d held = _mm512_load_pd(line);
  _mm512_store_pd(line, _mm512_mask_sub_pd(held, marked, held, product));
}

// The same for four rows with their own factors: each block of the pivot row is read once
// for all four. The rows start on a cache line and have room past their last block (see
// `allocate`), so each block is written back whole.
__attribute__((target("avx512f"))) void subtract_blocks_from_four(
    double* const* rows, const double* factors, const double* __restrict pivot, const int* first,
    const unsigned char* bits, int n) {
  double* __restrict r0 = rows[0];
  double* __restrict r1 = rows[1];
  double* __restrict r2 = rows[2];
  double* __restrict r3 = rows[3];
  const __m512d f0 = _mm512_set1_pd(factors[0]);
  const __m512d f1 = _mm512_set1_pd(factors[1]);
  const __m512d f2 = _mm512_set1_pd(factors[2]);
  const __m512d f3 = _mm512_set1_pd(factors[3]);
  for (int b = 0; b < n; ++b) {
    const __mmask8 marked = bits[b];
    const int at = first[b];
    const __m512d entries = _mm512_maskz_loadu_pd(marked, pivot + at);
    __m512d p0 = _mm512_mul_pd(f0, entries);
    __m512d p1 = _mm512_mul_pd(f1, entries);
    __m512d p2 = _mm512_mul_pd(f2, entries);
    __m512d p3 = _mm512_mul_pd(f3, entries);
    // Each product rounded on its own, as in `subtract_blocks`.
    __asm__("" : "+v"(p0), "+v"(p1), "+v"(p2), "+v"(p3));
    subtract_in_line(r0 + at, marked, p0);
    subtract_in_line(r1 + at, marked, p1);
    subtract_in_line(r2 + at, marked, p2);
    subtract_in_line(r3 + at, marked, p3);
  }
}
#endif

#ifdef TARNWELL_SIMPLEX_AVX2
// The entries the blocks mark from column `surplus` on (the surplus columns), listed as
// the artificial entries they stand for: column + m, the negative value. Returns their
// number.
int artificial_entries_of_blocks(const double* row, const int* first, const unsigned char* bits,
                                 int blocks, int surplus, int m, int* column, double* value) {
  int n = 0;
  for (int b = 0; b < blocks; ++b) {
    if (first[b] + 8 <= surplus) continue;
    for (unsigned marked = bits[b]; marked != 0; marked &= marked - 1) {
      const int c = first[b] + __builtin_ctz(marked);
      if (c < surplus) continue;
      column[n] = c + m;
      value[n++] = -row[c];
    }
  }
  return n;
}

// row[j] /= p for the columns the blocks mark, eight at a time.
__attribute__((target("avx512f"))) void divide_blocks(double* row, double p, const int* first,
                                                      const unsigned char* bits, int blocks) {
  const __m512d divisor = _mm512_set1_pd(p);
  for (int b = 0; b < blocks; ++b) {
    const __mmask8 marked = bits[b];
    double* const at = row + first[b];
    _mm512_mask_storeu_pd(at, marked,
                          _mm512_maskz_div_pd(marked, _mm512_maskz_loadu_pd(marked, at), divisor));
  }
}
#endif

#ifdef TARNWELL_SIMPLEX_AVX2
// A bit for each of the `count` (at most 64) entries that compare with the bound as asked
// (a _CMP_ predicate), found eight at a time.
template <int comparison>
__attribute__((target("avx512f"))) uint64_t marked_of_64(const double* v, int count, double bound) {
  const __m512d edge = _mm512_set1_pd(bound);
  uint64_t bits = 0;
  for (int b = 0; b * 8 < count; ++b) {
    const int left = count - b * 8;
    const __mmask8 inside = left >= 8 ? 0xFF : static_cast<__mmask8>((1u << left) - 1);
    const __mmask8 found =
        _mm512_mask_cmp_pd_mask(inside, _mm512_maskz_loadu_pd(inside, v + b * 8), edge, comparison);
    bits |= static_cast<uint64_t>(found) << (b * 8);
  }
  return bits;
}

// The entries at or above the bound (maximising) or at or below it.
uint64_t candidates_of_64(const double* v, int count, double bound, bool maximise) {
  return maximise ? marked_of_64<_CMP_GE_OQ>(v, count, bound)
                  : marked_of_64<_CMP_LE_OQ>(v, count, bound);
}

// The entries that are not 0 (a NaN is not 0, as for `!=`).
uint64_t nonzero_of_64(const double* v, int count) {
  return marked_of_64<_CMP_NEQ_UQ>(v, count, 0.0);
}
#endif

#ifdef TARNWELL_SIMPLEX_AVX2
// Entry `column` of the first n rows (a multiple of eight) into a, negated when asked, for
// the rows that exist; answers how many exist. Eight rows at a time.
__attribute__((target("avx512f"))) int column_of_rows(double* const* rows, int n, int column,
                                                      bool negated, double* a) {
  const __m512i offset = _mm512_set1_epi64(static_cast<long long>(column) * 8);
  const __m512i sign = _mm512_set1_epi64(negated ? static_cast<long long>(uint64_t{1} << 63) : 0);
  int made = 0;
  for (int i = 0; i < n; i += 8) {
    const __m512i at = _mm512_loadu_si512(rows + i);
    const __mmask8 exists = _mm512_test_epi64_mask(at, at);
    const __m512d values = _mm512_mask_i64gather_pd(_mm512_setzero_pd(), exists,
                                                    _mm512_add_epi64(at, offset), nullptr, 1);
    _mm512_mask_storeu_pd(a + i, exists,
                          _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(values), sign)));
    made += __builtin_popcount(exists);
  }
  return made;
}
#endif

// v[t] /= p, two at a time where the registers allow (eight at a time below): each
// quotient is rounded on its own either way.
void divide(double* v, int n, double p) {
  int t = 0;
#ifdef __SSE2__
  const __m128d divisor = _mm_set1_pd(p);
  for (; t + 1 < n; t += 2) _mm_storeu_pd(v + t, _mm_div_pd(_mm_loadu_pd(v + t), divisor));
#endif
  for (; t < n; ++t) v[t] /= p;
}

#ifdef TARNWELL_SIMPLEX_AVX2
// The same eight at a time, on processors that have it.
__attribute__((target("avx512f"))) void divide_eight_wide(double* v, int n, double p) {
  const __m512d divisor = _mm512_set1_pd(p);
  for (int t = 0; t < n; t += 8) {
    const int left = n - t;
    const __mmask8 inside = left >= 8 ? 0xFF : static_cast<__mmask8>((1u << left) - 1);
    _mm512_mask_storeu_pd(
        v + t, inside, _mm512_maskz_div_pd(inside, _mm512_maskz_loadu_pd(inside, v + t), divisor));
  }
}
#endif

// The widest registers, in doubles, the updates may use here, at most `allowed`.
int widest_here(int allowed) {
#ifdef TARNWELL_SIMPLEX_AVX2
  if (allowed >= 8 && __builtin_cpu_supports("avx512f")) return 8;
  if (allowed >= 4 && __builtin_cpu_supports("avx2")) return 4;
#endif
  (void)allowed;
  return 2;
}

void subtract_runs(double* __restrict r, const double* __restrict pivot, double f, const int* runs,
                   int n, bool wide) {
#ifdef TARNWELL_SIMPLEX_AVX2
  if (wide) {
    subtract_runs_avx2(r, pivot, f, runs, n);
    return;
  }
#endif
  (void)wide;
  subtract_runs(r, pivot, f, runs, n);
}

void divide(double* v, int n, double p, int width) {
#ifdef TARNWELL_SIMPLEX_AVX2
  if (width == 8) {
    divide_eight_wide(v, n, p);
    return;
  }
#endif
  (void)width;
  divide(v, n, p);
}

template <class t_item>
void free_array(t_item*& items) {
  delete[] items;
  items = nullptr;
}

}  // namespace

t_simplex::~t_simplex() {
  release();
  for (int k = 0; k < m_spare_count; ++k) delete_cache_line_array(m_spare_rows[k]);
  delete[] m_spare_rows;
}

void t_simplex::release() {
  if (m_tableau)
    for (int i = 0; i < m_rows; ++i) keep_row(m_tableau[i]);
  free_array(m_tableau);
  free_array(m_counts);
  free_array(m_rows_of);
  free_array(m_types);
  m_dense_rows = nullptr;
  m_out_of_memory = false;
  m_row_a.release();
  m_row_b.release();
  m_rhs.release();
  m_basis.release();
  free_array(m_nonzero);
  free_array(m_entry_column);
  free_array(m_entry_value);
  free_array(m_entering);
  free_array(m_updated_rows);
  free_array(m_block_first);
  free_array(m_block_bits);
  m_objective_row = m_second_row = nullptr;
}

bool t_simplex::allocate(int m, int n) {
  release();
  m_rows = m;
  m_free = n;
  const int width = n + 2 * m;
  m_width = width;
  // A row reaches eight entries past the width: the updates four rows at a time read and
  // write whole blocks of eight columns.
  if (width + 8 > m_row_capacity) {
    // Kept rows too short for this solve go; the new ones leave room for the column
    // each pricing adds.
    for (int k = 0; k < m_spare_count; ++k) delete_cache_line_array(m_spare_rows[k]);
    m_spare_count = 0;
    m_row_capacity = width + width / 4 + 16;
  }
  m_pivots = 0;
  if (!m_row_a.resize(1, width) || !m_row_b.resize(1, width) || !m_rhs.resize(m + 2, 1) ||
      !m_basis.resize(1, m)) {
    release();
    return false;
  }
  m_tableau = new (std::nothrow) double*[m];
  if (m_tableau)
    for (int i = 0; i < m; ++i) m_tableau[i] = nullptr;
  m_counts = new (std::nothrow) const int*[n + 1];
  m_rows_of = new (std::nothrow) const int*[n + 1];
  m_types = new (std::nothrow) int[n + 1];
  m_nonzero = new (std::nothrow) int[2 * width + 2];
  m_entry_column = new (std::nothrow) int[width + 1];
  m_entry_value = new (std::nothrow) double[width + 1];
  m_entering = new (std::nothrow) double[m];
  m_updated_rows = new (std::nothrow) int[m];
  m_block_first = new (std::nothrow) int[width / 8 + 1];
  m_block_bits = new (std::nothrow) unsigned char[width / 8 + 1];
  if (!m_tableau || !m_counts || !m_rows_of || !m_types || !m_nonzero || !m_entry_column ||
      !m_entry_value || !m_entering || !m_updated_rows || !m_block_first || !m_block_bits) {
    release();
    return false;
  }
  m_objective_row = &m_row_a;
  m_second_row = &m_row_b;
  return true;
}

inline double t_simplex::pattern_entry(int i, int c) const {
  const int* rows = m_rows_of[c];
  if (!rows) return i < m_types[c] ? static_cast<double>(m_counts[c][i]) : 0.0;
  // A sparse pattern stores a handful of counts: a walk finds the row soonest.
  for (int k = 0; k < m_types[c] && rows[k] <= i; ++k)
    if (rows[k] == i) return static_cast<double>(m_counts[c][k]);
  return 0.0;
}

double t_simplex::initial_entry(int i, int c) const {
  if (c < m_free) return m_dense_rows ? m_dense_rows[i][c] : pattern_entry(i, c);
  if (c == m_free + i) return -1;          // surplus
  if (c == m_free + m_rows + i) return 1;  // artificial
  return 0;
}

double t_simplex::entry(int i, int c) const {
  if (!m_tableau[i]) return initial_entry(i, c);
  // The artificial columns of a row are not kept: see pivot.
  const int artificial = m_free + m_rows;
  return c < artificial ? m_tableau[i][c] : -m_tableau[i][c - m_rows];
}

double* t_simplex::row_of(int i) {
  if (m_tableau[i]) return m_tableau[i];
  // Nearly every row of a solve is made sooner or later, in the order the pivots reach
  // them; the rows not made yet among eight neighbours are made together, which reads
  // each pattern column's counts for all of them at once instead of again for each row.
  const int n = m_free;
  const int first = i - i % 8;
  const int end = std::min(first + 8, m_rows);
  double* made[8];
  int rows[8];
  int count = 0;
  for (int k = first; k < end; ++k) {
    if (m_tableau[k]) continue;
    // A row starts on a cache line, so that each block of eight columns a pivot updates
    // is one line.
    double* row = m_spare_count > 0 ? m_spare_rows[--m_spare_count]
                                    : new_cache_line_array<double>(m_row_capacity);
    if (!row) continue;  // made when needed, if storage can be had then
    made[count] = row;
    rows[count++] = k;
  }
  for (int t = 0; t < count; ++t) {
    double* const row = made[t];
    // Up to the artificial columns, which the rows do not keep (see `entry`).
    std::fill(row + n, row + n + m_rows, 0.0);
    row[n + rows[t]] = -1;
    if (m_dense_rows)
      for (int c = 0; c < n; ++c) row[c] = m_dense_rows[rows[t]][c];
  }
  if (!m_dense_rows)
    for (int c = 0; c < n; ++c) {
      if (m_rows_of[c]) {
        for (int t = 0; t < count; ++t) made[t][c] = pattern_entry(rows[t], c);
        continue;
      }
      const int* const counts = m_counts[c];
      const int types = m_types[c];
      for (int t = 0; t < count; ++t)
        made[t][c] = rows[t] < types ? static_cast<double>(counts[rows[t]]) : 0.0;
    }
  for (int t = 0; t < count; ++t) m_tableau[rows[t]] = made[t];
  if (!m_tableau[i]) m_out_of_memory = true;
  return m_tableau[i];
}

void t_simplex::keep_row(double* row) {
  if (!row) return;
  if (m_spare_count == m_spare_room) {
    const int room = 2 * m_spare_room + 16;
    double** grown = new (std::nothrow) double*[room];
    if (!grown) {
      delete_cache_line_array(row);
      return;
    }
    for (int k = 0; k < m_spare_count; ++k) grown[k] = m_spare_rows[k];
    delete[] m_spare_rows;
    m_spare_rows = grown;
    m_spare_room = room;
  }
  m_spare_rows[m_spare_count++] = row;
}

// The surplus and artificial columns, the right-hand sides and the starting basis; the
// free columns are already described.
void t_simplex::set_up_rest(const double* demand) {
  const int m = m_rows, n = m_free;
  double* objective = (*m_objective_row)[0];
  double sum = 0;
  for (int i = 0; i < m; ++i) {
    m_rhs[i][0] = demand[i];
    objective[n + i] = -1;
    m_basis[0][i] = n + m + i;
    sum += demand[i];
  }
  m_rhs[m][0] = 0;
  m_rhs[m + 1][0] = sum;
}

bool t_simplex::solve(const t_list& patterns, int m, const double* costs, const double* demand,
                      const int* fixed, int /*fixed_count*/, double* objective, double* duals,
                      double* values, int* basis, int* column_map) {
  if (m <= 0 || !demand || !costs) return false;
  double* d = new (std::nothrow) double[m];
  if (!d) return false;
  for (int i = 0; i < m; ++i) d[i] = demand[i];
  m_watched_column = -1;
  m_watched_idle = true;
  int n = 0;
  int j = 0;
  for (t_list_node* node = patterns.head; node; node = node->next, ++j)
    if (!fixed || fixed[j] == -1) ++n;
  bool solved = false;
  if (allocate(m, n)) {
    double* obj = (*m_objective_row)[0];
    double* second = (*m_second_row)[0];
    int c = 0;
    j = 0;
    for (t_list_node* node = patterns.head; node; node = node->next, ++j) {
      const t_pattern& p = *pattern_of(node);
      // The stored counts of the pattern that fall on the rows; its other counts are 0.
      const int types = p.stored_below(m);
      if (!fixed || fixed[j] == -1) {
        // Whole counts add up exactly either way; as integers the sum does not wait
        // for one addition of doubles after another.
        long long sum = 0;
        for (int k = 0; k < types; ++k) sum += p.count_at(k);
        m_counts[c] = p.counts;
        m_rows_of[c] = p.part_types();
        m_types[c] = types;
        obj[c] = static_cast<double>(sum);
        second[c] = costs[j];
        if (column_map) column_map[c] = j;
        if (j == m_watched_pattern) m_watched_column = c;
        ++c;
      } else {
        for (int k = 0; k < types; ++k)
          d[p.type_at(k)] -= static_cast<double>(fixed[j]) * p.count_at(k);
      }
    }
    set_up_rest(d);
    solved = run_phases(objective, duals, values, basis);
  }
  delete[] d;
  release();
  m_watched_pattern = -1;
  return solved;
}

bool t_simplex::solve_dense(int n, int m, const double* costs, const double* const* rows,
                            double* objective, double* duals, double* values, int* basis) {
  if (m <= 0 || n < 0 || !rows || (n > 0 && !costs)) return false;
  double* d = new (std::nothrow) double[m];
  if (!d) return false;
  m_watched_column = -1;
  bool solved = false;
  if (allocate(m, n)) {
    double* obj = (*m_objective_row)[0];
    double* second = (*m_second_row)[0];
    m_dense_rows = rows;
    for (int c = 0; c < n; ++c) {
      double sum = 0;
      for (int i = 0; i < m; ++i) sum += rows[i][c];
      obj[c] = sum;
      second[c] = costs[c];
    }
    for (int i = 0; i < m; ++i) d[i] = rows[i][n];
    set_up_rest(d);
    solved = run_phases(objective, duals, values, basis);
  }
  delete[] d;
  release();
  return solved;
}

int t_simplex::entering_column(bool maximise, int skipped) const {
  const double* obj = (*m_objective_row)[0];
  int column = -1;
  double best = 0;
  // Only an entry at or above 1e-6 (maximising) or at or below -1e-6 (minimising: the
  // best so far is never above 0, so best - v >= 1e-6 asks at least that) can be chosen;
  // the others are passed over eight or four at a time. Among the candidates, maximising, an
  // entry equal to the best within the tolerance wins over it (the last one wins);
  // minimising, the first entry at or below -1e-6 opens and ties keep the earlier column.
  // The choice is made without a branch: it depends on the values, not a pattern.
  // Maximising, the test is kept as the least value that wins, best - 1e-6, computed
  // once per new best: the values' own differences are worked out ahead of the choice,
  // which then waits for one comparison per candidate, not a subtraction as well.
  double least = -HUGE_VAL;  // wins: the first candidate always does
  const auto consider = [&](int j) {
    const double v = obj[j];
    if (maximise) {
      const bool take = j != skipped && v >= least;
      column = take ? j : column;
      least = take ? v - k_eps : least;
      return;
    }
    const bool take = j != skipped && best - v >= k_eps;
    column = take ? j : column;
    best = take ? v : best;
  };
  const double bound = maximise ? k_eps : -k_eps;
  const auto candidate = [&](double v) { return maximise ? v >= bound : v <= bound; };
  int j = 0;
#ifdef TARNWELL_SIMPLEX_AVX2
  if (widest_here(widest) == 8) {
    for (; j < m_width; j += 64) {
      const int count = m_width - j < 64 ? m_width - j : 64;
      for (uint64_t bits = candidates_of_64(obj + j, count, bound, maximise); bits != 0;
           bits &= bits - 1)
        consider(j + __builtin_ctzll(bits));
    }
    return column;
  }
#endif
#ifdef __SSE2__
  const __m128d edge = _mm_set1_pd(bound);
  for (; j + 3 < m_width; j += 4) {
    const __m128d low = _mm_loadu_pd(obj + j);
    const __m128d high = _mm_loadu_pd(obj + j + 2);
    const int mask = maximise ? _mm_movemask_pd(_mm_cmpge_pd(low, edge)) |
                                    _mm_movemask_pd(_mm_cmpge_pd(high, edge)) << 2
                              : _mm_movemask_pd(_mm_cmple_pd(low, edge)) |
                                    _mm_movemask_pd(_mm_cmple_pd(high, edge)) << 2;
    for (int bits = mask; bits != 0; bits &= bits - 1) consider(j + __builtin_ctz(bits));
  }
#endif
  for (; j < m_width; ++j)
    if (candidate(obj[j])) consider(j);
  return column;
}

int t_simplex::iterate(bool maximise) {
  const int column = entering_column(maximise, -1);
  if (m_watched_column >= 0 && m_watched_idle &&
      entering_column(maximise, m_watched_column) != column)
    m_watched_idle = false;
  if (column < 0) return step_optimal;
  const int row = ratio_test(column);
  if (row < 0) return step_unbounded;
  pivot(row, column);
  // Storage for a row could not be had: the phase ends here and the solve fails.
  if (m_out_of_memory) return step_unbounded;
  return step_pivoted;
}

void t_simplex::load_entering(int column) {
  double* const a = m_entering;
  const int m = m_rows;
  // Rows a pivot changed hold their own values; an artificial column is read from its
  // surplus column (see `entry`). After the first pivots of a solve nearly every row has
  // been made (see `row_of`).
  const bool artificial = column >= m_free + m;
  const int kept = artificial ? column - m : column;
  int made = 0;
  int i0 = 0;
#ifdef TARNWELL_SIMPLEX_AVX2
  if (widest_here(widest) == 8) {
    i0 = m - m % 8;
    made = column_of_rows(m_tableau, i0, kept, artificial, a);
  }
#endif
  for (int i = i0; i < m; ++i) {
    const double* const row = m_tableau[i];
    if (!row) continue;
    a[i] = artificial ? -row[kept] : row[kept];
    ++made;
  }
  if (made == m) return;
  // The others take their set-up values: a sparse pattern lists its few rows.
  if (column < m_free && !m_dense_rows) {
    const int* rows = m_rows_of[column];
    const int* counts = m_counts[column];
    const int types = m_types[column];
    for (int i = 0; i < m; ++i)
      if (!m_tableau[i]) a[i] = !rows && i < types ? static_cast<double>(counts[i]) : 0.0;
    if (rows)
      for (int k = 0; k < types; ++k)
        if (!m_tableau[rows[k]]) a[rows[k]] = static_cast<double>(counts[k]);
  } else {
    for (int i = 0; i < m; ++i)
      if (!m_tableau[i]) a[i] = initial_entry(i, column);
  }
}

int t_simplex::ratio_test(int column) {
  load_entering(column);
  int row = -1;
  double smallest = 1.7e308;
  const auto consider = [&](int i) {
    const double a = m_entering[i];
    const double ratio = m_rhs[i][0] / a;
    if (smallest - ratio >= k_eps) {
      smallest = ratio;
      row = i;
    } else if (row >= 0 && ratio - smallest <= k_eps && smallest - ratio <= k_eps &&
               m_basis[0][i] < m_basis[0][row]) {
      // Equal within the tolerance: the lower basic column leaves; the smallest ratio
      // itself stays.
      row = i;
    }
  };
  // Only rows with an entry at or above 1e-6 take part: with the eight-wide registers
  // they are found eight at a time, without a branch per row.
#ifdef TARNWELL_SIMPLEX_AVX2
  if (widest_here(widest) == 8) {
    for (int first = 0; first < m_rows; first += 64)
      for (uint64_t bits =
               candidates_of_64(m_entering + first, std::min(64, m_rows - first), k_eps, true);
           bits != 0; bits &= bits - 1)
        consider(first + __builtin_ctzll(bits));
    return row;
  }
#endif
  for (int i = 0; i < m_rows; ++i)
    if (!(m_entering[i] < k_eps)) consider(i);
  return row;
}

void t_simplex::pivot(int row, int column) {
  double* pivot_row = row_of(row);
  if (!pivot_row) return;
  m_basis[0][row] = column;
  const int m = m_rows;
  const int artificial = m_free + m;  // the first artificial column
  const bool phase_one = m_width > artificial;
  const double p = entry(row, column);
  const double pivot_rhs = m_rhs[row][0];
  // Entries that are 0 in the pivot row leave the other rows unchanged, as do rows whose
  // factor is 0: skipping them gives the very same numbers, much faster on the sparse
  // pattern columns. The rows take the entries up to the artificial columns (see
  // `entry`); the objective row of phase 1 takes the artificial ones too, each the
  // negative of its surplus entry.
  // With the eight-wide registers every row takes blocks of eight columns under a mask,
  // and the objective rows the artificial entries one by one, listed off the blocks.
  // Else the entries are listed: runs of neighbours go through the wide registers and
  // entries apart one by one.
  const int width = widest_here(widest);
  int blocks = 0;
  int* const columns = m_entry_column;
  double* const values = m_entry_value;
  int kept = 0;     // entries listed up to the artificial columns
  int entries = 0;  // and with the artificial ones
#ifdef TARNWELL_SIMPLEX_AVX2
  if (width == 8) {
    blocks = nonzero_blocks(pivot_row, artificial, m_block_first, m_block_bits);
    if (phase_one)
      entries = artificial_entries_of_blocks(pivot_row, m_block_first, m_block_bits, blocks, m_free,
                                             m, columns, values);
  } else
#endif
  {
    kept = nonzero_entries(pivot_row, artificial, columns, values);
    entries = kept;
    if (phase_one)
      for (int t = 0; t < kept; ++t)
        if (columns[t] >= m_free) {
          columns[entries] = columns[t] + m;
          values[entries++] = -values[t];
        }
  }
  const bool wide = width >= 4;
  const int kept_runs = width == 8 ? 0 : runs_of_entries(columns, kept, m_nonzero);
  const bool by_runs = width < 8 && kept >= k_entries_a_run * (kept_runs / 2);
  const auto update = [&](double* r, double f, bool with_artificial) {
#ifdef TARNWELL_SIMPLEX_AVX2
    if (width == 8) {
      subtract_blocks(r, pivot_row, f, m_block_first, m_block_bits, blocks);
      if (with_artificial) subtract_entries(r, columns, values, entries, f);
      return;
    }
#endif
    if (!by_runs)
      subtract_entries(r, columns, values, with_artificial ? entries : kept, f);
    else if (!with_artificial || entries == kept)
      subtract_runs(r, pivot_row, f, m_nonzero, kept_runs, wide);
    else
      subtract_entries(r, columns, values, entries, f);
  };
  // The rows' factors, each a quotient of its own: a row whose entry is 0 has the factor 0.
  double* const factors = m_entering;
  divide(factors, m, p, width);
  // With the eight-wide registers the rows go four at a time: each block of the pivot row
  // is read once for all four.
  double* waiting[4];  // rows that wait for the others of their four
  double waiting_factors[4];
  int waiting_count = 0;
  // The rows to update, those with a factor that is not 0 but the pivot row, in order;
  // eight-wide registers find them eight at a time, sparing a branch per row that the
  // sparse pattern columns make hard to foresee.
  int* const updated = m_updated_rows;
  int updates = 0;
#ifdef TARNWELL_SIMPLEX_AVX2
  if (width == 8) {
    for (int first = 0; first < m; first += 64)
      for (uint64_t bits = nonzero_of_64(factors + first, std::min(64, m - first)); bits != 0;
           bits &= bits - 1)
        updated[updates++] = first + __builtin_ctzll(bits);
  } else
#endif
  {
    for (int k = 0; k < m; ++k)
      if (factors[k] != 0) updated[updates++] = k;
  }
  for (int u = 0; u < updates; ++u) {
    const int k = updated[u];
    if (k == row) continue;
    const double f = factors[k];
    double* r = row_of(k);
    if (!r) return;
    m_rhs[k][0] -= f * pivot_rhs;
#ifdef TARNWELL_SIMPLEX_AVX2
    if (width == 8) {
      waiting[waiting_count] = r;
      waiting_factors[waiting_count++] = f;
      if (waiting_count == 4) {
        subtract_blocks_from_four(waiting, waiting_factors, pivot_row, m_block_first, m_block_bits,
                                  blocks);
        waiting_count = 0;
      }
      continue;
    }
#endif
    update(r, f, false);
  }
  for (int w = 0; w < waiting_count; ++w) update(waiting[w], waiting_factors[w], false);
  {
    double* r = (*m_objective_row)[0];
    const double f = r[column] / p;
    if (f != 0) {
      update(r, f, true);
      m_rhs[m + 1][0] -= f * pivot_rhs;
    }
  }
  // The cost row of phase 2 takes its artificial entries too: an artificial column that
  // enters in phase 1 reads its factor there. The phase 1 row it is kept beside in phase
  // 2 is never read again.
  if (phase_one) {
    double* r = (*m_second_row)[0];
    const double f = r[column] / p;
    if (f != 0) {
      update(r, f, true);
      m_rhs[m][0] -= f * pivot_rhs;
    }
  }
#ifdef TARNWELL_SIMPLEX_AVX2
  if (width == 8) {
    divide_blocks(pivot_row, p, m_block_first, m_block_bits, blocks);
  } else
#endif
  {
    divide(values, kept, p, width);
    for (int t = 0; t < kept; ++t) pivot_row[columns[t]] = values[t];
  }
  m_rhs[row][0] = pivot_rhs / p;
  ++m_pivots;
}

bool t_simplex::run_phases(double* objective, double* duals, double* values, int* basis) {
  const int m = m_rows, n = m_free;
  // At most k_pivot_limit + 1 pivots a phase; a phase stopped there counts as optimal.
  for (int count = 0;; ++count)
    if (iterate(true) != step_pivoted || count >= k_pivot_limit || stop.raised()) break;
  if (m_out_of_memory || stop.raised()) return false;
  const double infeasibility = m_rhs[m + 1][0];
  if (infeasibility > k_eps || infeasibility < -k_eps) return false;
  for (int i = 0; i < m; ++i)
    if (m_basis[0][i] >= n + m) return false;

  m_width = n + m;  // the artificial columns are dropped
  t_matrix* swap = m_objective_row;
  m_objective_row = m_second_row;
  m_second_row = swap;
  m_rhs[m + 1][0] = m_rhs[m][0];

  for (int count = 0;; ++count)
    if (iterate(false) != step_pivoted || count >= k_pivot_limit || stop.raised()) break;
  if (m_out_of_memory || stop.raised()) return false;

  const double* obj = (*m_objective_row)[0];
  for (int i = 0; i < m; ++i) {
    if (duals) duals[i] = obj[n + i];
    if (values) values[i] = m_rhs[i][0];
    if (basis) basis[i] = m_basis[0][i];
  }
  if (objective) *objective = -m_rhs[m + 1][0];
  return true;
}
