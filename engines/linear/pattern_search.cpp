// The enumeration of patterns and the two exact searches over them.
#include "engines/linear/pattern_search.h"

#include <cmath>
#include <new>

#include "core/tolerance.h"

namespace {

int ceil_div(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

// Patterns of the list by position.
t_pattern** pattern_array(const t_list& patterns) {
  t_pattern** array = new (std::nothrow) t_pattern*[patterns.count > 0 ? patterns.count : 1];
  if (!array) return nullptr;
  int k = 0;
  for (t_list_node* node = patterns.head; node; node = node->next) array[k++] = pattern_of(node);
  return array;
}

}  // namespace

void enumerate_patterns(const t_part_type* parts, int m, const t_stock_type* stocks,
                        int stock_count, t_list& patterns, int* last_use) {
  for (int i = 0; i < m; ++i) last_use[i] = -1;
  if (m <= 0) return;
  // The counts of the pattern at hand, then room for its counts that are not 0 and
  // their part types.
  int* counts = new (std::nothrow) int[3 * static_cast<size_t>(m)];
  long long* rest_before = new (std::nothrow) long long[m];
  if (!counts || !rest_before) {
    delete[] counts;
    delete[] rest_before;
    return;
  }
  int* stored_types = counts + m;
  int* stored_counts = counts + 2 * m;
  auto most = [&](int t, long long rest) {
    const long long fits = parts[t].length > 0 ? rest / parts[t].length : 0;
    return static_cast<int>(fits < parts[t].count ? fits : parts[t].count);
  };
  bool full = false;
  for (int s = 0; s < stock_count && !full && patterns.count < k_max_enumerated_patterns; ++s) {
    const long long L = stocks[s].length;
    // Depth first over the part types: every count for all but the last, the most that
    // fits for the last.
    rest_before[0] = L;
    int from = 0;
    for (;;) {
      for (int t = from; t < m - 1; ++t) {
        counts[t] = 0;
        rest_before[t + 1] = rest_before[t];
      }
      counts[m - 1] = most(m - 1, rest_before[m - 1]);
      const long long rest =
          rest_before[m - 1] - static_cast<long long>(counts[m - 1]) * parts[m - 1].length;
      int stored = 0;
      for (int i = 0; i < m; ++i)
        if (counts[i] != 0) {
          stored_types[stored] = i;
          stored_counts[stored++] = counts[i];
        }
      t_pattern* p = new_pattern(m, stored, stored_types, stored_counts);
      if (!p) {
        full = true;
        break;
      }
      p->merged_stock_index = s;
      p->utilized_part_length = static_cast<double>(L - rest);
      p->waste = static_cast<double>(rest);
      patterns.append(p);
      for (int i = 0; i < m; ++i)
        if (counts[i] > 0) last_use[i] = patterns.count - 1;
      if (patterns.count > k_max_enumerated_patterns) {
        full = true;  // the walk ends here, not only the adding
        break;
      }
      int t = m - 2;
      while (t >= 0 && counts[t] >= most(t, rest_before[t])) --t;
      if (t < 0) break;
      counts[t] += 1;
      rest_before[t + 1] = rest_before[t] - static_cast<long long>(counts[t]) * parts[t].length;
      from = t + 1;
    }
  }
  delete[] counts;
  delete[] rest_before;
}

namespace {

struct t_cover_search {
  const t_part_type* parts;
  int m;
  const t_stock_type* stocks;
  t_pattern** patterns;
  int count;
  const int* last_use;
  int* remaining;  // demand not yet covered (may go below 0)
  int* chosen;
  int uncovered;
  double cost;
  double best;
  bool costs_not_negative;

  void record() {
    best = cost;
    for (int k = 0; k < count; ++k) patterns[k]->repetitions = chosen[k];
  }

  void apply(const t_pattern& p, int r, int sign) {
    for (int k = 0, stored = p.stored_below(m); k < stored; ++k) {
      const int i = p.type_at(k);
      const int c = p.count_at(k);
      if (c == 0) continue;
      const int before = remaining[i];
      remaining[i] -= sign * r * c;
      if (before > 0 && remaining[i] <= 0)
        --uncovered;
      else if (before <= 0 && remaining[i] > 0)
        ++uncovered;
    }
  }

  void search(int k) {
    // With no negative cost a path already as dear as the best cannot record anything:
    // cutting it short gives the very same result.
    if (costs_not_negative && cost > best - 1e-6) return;
    if (uncovered == 0) {
      if (cost <= best - 1e-6) record();
      return;
    }
    if (k >= count) return;
    const t_pattern& p = *patterns[k];
    int upper = 0, lower = 0;
    for (int t = 0, stored = p.stored_below(m); t < stored; ++t) {
      const int i = p.type_at(t);
      if (p.count_at(t) <= 0) continue;
      const int need = ceil_div(remaining[i], p.count_at(t));
      if (need > upper) upper = need;
      if (last_use[i] == k && need > lower) lower = need;
    }
    if (lower > upper) return;
    const double stock_cost = stocks[p.merged_stock_index].cost;
    for (int r = lower; r <= upper; ++r) {
      chosen[k] = r;
      apply(p, r, 1);
      cost += r * stock_cost;
      search(k + 1);
      cost -= r * stock_cost;
      apply(p, r, -1);
    }
    chosen[k] = 0;
  }
};

}  // namespace

bool exact_cover_search(const t_part_type* parts, int m, const t_stock_type* stocks,
                        int stock_count, t_list& patterns, int level) {
  if (m <= 0) return false;
  int* last_use = new (std::nothrow) int[m];
  if (!last_use) return false;
  enumerate_patterns(parts, m, stocks, stock_count, patterns, last_use);
  bool done = false;
  if (patterns.count <= k_max_enumerated_patterns) {
    const double limit = static_cast<double>(level) * 100000.0;
    double size = 1;
    bool small = true;
    for (t_list_node* node = patterns.head; node && small; node = node->next) {
      const t_pattern& p = *pattern_of(node);
      int c = 0;
      for (int k = 0, stored = p.stored_below(m); k < stored; ++k)
        if (p.count_at(k) > 0) {
          const int need = ceil_div(parts[p.type_at(k)].count, p.count_at(k));
          if (need > c) c = need;
        }
      size *= c + 1.0;
      small = size <= limit;
    }
    t_pattern** array = small ? pattern_array(patterns) : nullptr;
    int* remaining = small ? new (std::nothrow) int[m] : nullptr;
    int* chosen =
        small ? new (std::nothrow) int[patterns.count > 0 ? patterns.count : 1]() : nullptr;
    if (array && remaining && chosen) {
      t_cover_search s{parts,     m,      stocks, array, patterns.count, last_use,
                       remaining, chosen, 0,      0,     1.7e308,        true};
      for (int i = 0; i < m; ++i) {
        remaining[i] = parts[i].count;
        if (remaining[i] > 0) ++s.uncovered;
      }
      for (int j = 0; j < stock_count; ++j)
        if (stocks[j].cost < 0) s.costs_not_negative = false;
      s.search(0);
      done = true;
    }
    delete[] array;
    delete[] remaining;
    delete[] chosen;
  }
  delete[] last_use;
  return done;
}

namespace {

// What the placement search reads of each pattern, worked out once, as the search comes by
// every pattern on its way to each leaf: pattern k's counts that are not 0, of part types
// below m, from first[k] to first[k + 1], its part length, its stock type and whether that
// stock's cost is finite.
struct t_search_entries {
  int* first = nullptr;
  int* types = nullptr;
  int* counts = nullptr;
  double* lengths = nullptr;
  int* stock_of = nullptr;
  bool* finite_cost = nullptr;

  ~t_search_entries() {
    delete[] first;
    delete[] types;
    delete[] counts;
    delete[] lengths;
    delete[] stock_of;
    delete[] finite_cost;
  }

  // False when there is no room for them.
  bool make(t_pattern* const* patterns, int count, const t_part_type* parts, int m,
            const t_stock_type* stocks) {
    first = new (std::nothrow) int[count + 1];
    lengths = new (std::nothrow) double[count > 0 ? count : 1];
    stock_of = new (std::nothrow) int[count > 0 ? count : 1];
    finite_cost = new (std::nothrow) bool[count > 0 ? count : 1];
    if (!first || !lengths || !stock_of || !finite_cost) return false;
    long long entries = 0;
    for (int k = 0; k < count; ++k)
      for (int t = 0, stored = patterns[k]->stored_below(m); t < stored; ++t)
        if (patterns[k]->count_at(t) != 0) ++entries;
    types = new (std::nothrow) int[entries > 0 ? entries : 1];
    counts = new (std::nothrow) int[entries > 0 ? entries : 1];
    if (!types || !counts) return false;
    int e = 0;
    for (int k = 0; k < count; ++k) {
      const t_pattern& p = *patterns[k];
      first[k] = e;
      double length = 0;
      for (int t = 0, stored = p.stored_below(m); t < stored; ++t) {
        const int c = p.count_at(t);
        if (c == 0) continue;
        types[e] = p.type_at(t);
        counts[e++] = c;
        if (c > 0) length += static_cast<double>(c) * parts[p.type_at(t)].length;
      }
      lengths[k] = length;
      stock_of[k] = p.merged_stock_index;
      finite_cost[k] = std::isfinite(stocks[p.merged_stock_index].cost);
    }
    first[count] = e;
    return true;
  }
};

struct t_placement_search {
  t_pattern** patterns;
  int count;
  int* remaining;   // demand not yet produced
  int* stock_free;  // per stock type
  int* chosen;
  double placed;
  double cost;
  double best_placed;
  double best_cost;
  const t_stock_type* stocks;
  long long leaves;
  long long budget;
  const t_search_entries& entries;
  bool demand_not_negative;

  // The repetitions of pattern k that the stock and demand left allow.
  long long most_of(int k) const {
    const int s = entries.stock_of[k];
    long long most = stock_free[s] < 2000000000 ? stock_free[s] : 2000000000;
    // With no demand below 0 no part type allows fewer than 0 repetitions, so the first
    // that allows none settles it.
    for (int e = entries.first[k]; e < entries.first[k + 1] && (most > 0 || !demand_not_negative);
         ++e) {
      const int c = entries.counts[e];
      if (c <= 0) continue;
      const int have = remaining[entries.types[e]];
      if (demand_not_negative && have < c) return 0;
      const long long r = have / c;
      if (r < most) most = r;
    }
    return most;
  }

  // False once the budget is used up.
  bool search(int k) {
    // A pattern that allows no repetition leads one way on, with the placed length and
    // the cost as they are (a finite cost times 0 adds nothing): runs of such patterns,
    // which most paths end with, are passed in one loop.
    long long most = 0;
    for (;; ++k) {
      if (k >= count) {
        ++leaves;
        const int c = compare_with_tolerance(placed, best_placed, 1e-6);
        if (c > 0 || (c == 0 && compare_with_tolerance(cost, best_cost, 1e-6) < 0)) {
          best_placed = placed;
          best_cost = cost;
          for (int j = 0; j < count; ++j) patterns[j]->repetitions = chosen[j];
        }
        return leaves < budget;
      }
      most = most_of(k);
      if (most != 0 || !entries.finite_cost[k]) break;
    }
    const int s = entries.stock_of[k];
    const int begin = entries.first[k];
    const int end = entries.first[k + 1];
    const double length = entries.lengths[k];
    const double stock_cost = stocks[s].cost;
    int r = 0;
    if (most >= 0 && entries.finite_cost[k]) {
      chosen[k] = 0;
      if (!search(k + 1)) return false;
      r = 1;
    }
    for (; r <= most; ++r) {
      chosen[k] = r;
      if (r > 0)
        for (int e = begin; e < end; ++e) remaining[entries.types[e]] -= entries.counts[e];
      stock_free[s] -= r;
      placed += r * length;
      cost += r * stock_cost;
      const bool go_on = search(k + 1);
      placed -= r * length;
      cost -= r * stock_cost;
      stock_free[s] += r;
      if (!go_on) {
        for (int e = begin; e < end; ++e) remaining[entries.types[e]] += r * entries.counts[e];
        chosen[k] = 0;
        return false;
      }
    }
    if (most > 0)
      for (int e = begin; e < end; ++e)
        remaining[entries.types[e]] += static_cast<int>(most) * entries.counts[e];
    chosen[k] = 0;
    return true;
  }
};

}  // namespace

bool exact_pattern_search(const t_part_type* parts, int m, const t_stock_type* stocks,
                          int stock_count, t_list& patterns, int level) {
  if (m <= 0 || stock_count <= 0) return false;
  for (t_list_node* node = patterns.head; node; node = node->next) {
    const int s = pattern_of(node)->merged_stock_index;
    if (s < 0 || s >= stock_count) return false;
  }
  t_pattern** array = pattern_array(patterns);
  int* remaining = new (std::nothrow) int[m];
  int* stock_free = new (std::nothrow) int[stock_count];
  int* chosen = new (std::nothrow) int[patterns.count > 0 ? patterns.count : 1]();
  t_search_entries entries;
  bool finished = false;
  if (array && remaining && stock_free && chosen &&
      entries.make(array, patterns.count, parts, m, stocks)) {
    bool demand_not_negative = true;
    for (int i = 0; i < m; ++i) {
      remaining[i] = parts[i].count;
      demand_not_negative = demand_not_negative && parts[i].count >= 0;
    }
    for (int j = 0; j < stock_count; ++j) stock_free[j] = stocks[j].count;
    t_placement_search s{array,     patterns.count,
                         remaining, stock_free,
                         chosen,    0,
                         0,         -1,
                         0,         stocks,
                         0,         static_cast<long long>(level) * 10000,
                         entries,   demand_not_negative};
    finished = s.search(0);
  }
  delete[] array;
  delete[] remaining;
  delete[] stock_free;
  delete[] chosen;
  return finished;
}
