// The two pricing knapsacks.
#include "engines/linear/pattern_pricing.h"

#include <new>

#include "core/tolerance.h"
#include "engines/linear/sort_orders.h"

bool t_knapsack_tables::reserve(int n) {
  if (n <= size) return true;
  release();
  best = new (std::nothrow) double[n];
  from = new (std::nothrow) int[n];
  reached = new (std::nothrow) int[n];
  if (!best || !from || !reached) {
    release();
    return false;
  }
  for (int i = 0; i < n; ++i) {
    best[i] = -1;
    from[i] = -1;
  }
  size = n;
  return true;
}

void t_knapsack_tables::release() {
  delete[] best;
  delete[] from;
  delete[] reached;
  best = nullptr;
  from = nullptr;
  reached = nullptr;
  reached_count = 0;
  size = 0;
}

namespace {

long long greatest_common_divisor(long long a, long long b) {
  while (b != 0) {
    const long long t = a % b;
    a = b;
    b = t;
  }
  return a;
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
  const int last = static_cast<int>(positions);
  t.best[0] = 0;
  t.reached[0] = 0;
  t.reached_count = 1;
  int h = -1;
  double best_value = 0;
  for (int j = 0; j < m; ++j) {
    if (t.stop.raised()) {
      h = -1;
      break;
    }
    if (!(y[j] > 1e-6) || parts[j].length <= 0) continue;
    const int step = static_cast<int>(parts[j].length / unit);
    // The walk takes in the lengths it appends, so a type can be used many times.
    for (int k = 0; k < t.reached_count; ++k) {
      const int p = t.reached[k];
      if (p > last - step) continue;
      const int q = p + step;
      if (equal_with_tolerance(t.best[q], -1, 1e-6))
        t.reached[t.reached_count++] = q;
      else if (compare_with_tolerance(t.best[q], t.best[p] + y[j], 1e-6) >= 0)
        continue;
      t.best[q] = t.best[p] + y[j];
      t.from[q] = j;
      if (t.best[q] > best_value) {
        const double rest = static_cast<double>(L - static_cast<long long>(q) * unit - blade);
        if (!(rest > max_garbage && rest < min_reused)) {
          h = q;
          best_value = t.best[q];
        }
      }
    }
  }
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
  // Only the positions this call reached are put back for the next call.
  for (int k = 0; k < t.reached_count; ++k) {
    t.best[t.reached[k]] = -1;
    t.from[t.reached[k]] = -1;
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
