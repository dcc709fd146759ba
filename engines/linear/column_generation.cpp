// The column-generation loop and its starting patterns.
#include "engines/linear/column_generation.h"

#include <algorithm>
#include <climits>
#include <new>

#include "engines/linear/integer_dive.h"
#include "engines/linear/pattern_pricing.h"
#include "engines/linear/pattern_search.h"
#include "engines/linear/waste_band.h"

namespace {

// The greedy fill of a starting pattern takes from each part type in turn as many pieces
// as the rest holds; a type longer than the rest gives none. This finds the next type
// that can give pieces without walking the ones between: a tree of the least key over
// ranges of types, the key being the length, or below every rest for a negative count
// (which changes the pattern whatever the rest), or above every rest for no length.
class t_next_fitting_type {
 public:
  t_next_fitting_type() = default;
  ~t_next_fitting_type() { delete[] m_key; }
  t_next_fitting_type(const t_next_fitting_type&) = delete;
  t_next_fitting_type& operator=(const t_next_fitting_type&) = delete;

  bool build(const t_part_type* parts, int m) {
    while (m_leaves < m) m_leaves *= 2;
    m_key = new (std::nothrow) long long[2 * static_cast<size_t>(m_leaves)];
    if (!m_key) return false;
    for (int k = 0; k < m_leaves; ++k) {
      long long key = LLONG_MAX;
      if (k < m && parts[k].length > 0) key = parts[k].count < 0 ? LLONG_MIN : parts[k].length;
      m_key[m_leaves + k] = key;
    }
    for (int node = m_leaves - 1; node >= 1; --node)
      m_key[node] = std::min(m_key[2 * node], m_key[2 * node + 1]);
    return true;
  }
  // The first type from `from` up to `end` (excluded) whose key is at most rest; -1 when
  // there is none.
  int next(int from, int end, long long rest) const {
    return find(1, 0, m_leaves, from, end, rest);
  }

 private:
  int find(int node, int low, int high, int from, int end, long long rest) const {
    if (high <= from || low >= end || m_key[node] > rest) return -1;
    if (high - low == 1) return low;
    const int middle = (low + high) / 2;
    const int left = find(2 * node, low, middle, from, end, rest);
    return left >= 0 ? left : find(2 * node + 1, middle, high, from, end, rest);
  }

  int m_leaves = 1;
  long long* m_key = nullptr;  // node k covers nodes 2k and 2k + 1; leaves from m_leaves on
};

}  // namespace

void initial_patterns(const t_part_type* parts, int m, const t_stock_type* stocks, int stock_count,
                      t_list& patterns, int max_garbage, int min_reused) {
  if (m <= 0) return;
  const bool limits = max_garbage != 0 || min_reused != 0;
  t_next_fitting_type fitting;
  // Room for the part types and counts of one pattern.
  int* types = new (std::nothrow) int[2 * static_cast<size_t>(m)];
  if (!types || !fitting.build(parts, m)) {
    delete[] types;
    return;
  }
  int* counts = types + m;
  for (int i = 0; i < m; ++i) {
    const long long length = parts[i].length;
    int chosen = -1;
    for (int s = 0; s < stock_count && chosen < 0; ++s) {
      if (stocks[s].length < length) continue;
      // Under waste limits a starting rest is accepted as everywhere else in the engine.
      const double rest = static_cast<double>(stocks[s].length - length);
      if (rest_accepted(rest, max_garbage, min_reused)) chosen = s;
    }
    if (chosen < 0) continue;
    const long long L = stocks[chosen].length;
    long long rest = L;
    int stored = 0;
    if (limits) {
      if (parts[i].count > 0) {
        types[stored] = i;
        counts[stored++] = 1;
        rest -= length;
      }
    } else {
      // From type i on to the last, then from the first up to i: every type once.
      int from_first = 0;  // where the types of the second run begin in the arrays
      for (int run = 0; run < 2; ++run) {
        const int begin = run == 0 ? i : 0;
        const int end = run == 0 ? m : i;
        from_first = stored;
        for (int k = fitting.next(begin, end, rest); k >= 0; k = fitting.next(k + 1, end, rest)) {
          long long c = rest / parts[k].length;
          if (c > parts[k].count) c = parts[k].count;
          if (c == 0) continue;
          types[stored] = k;
          counts[stored++] = static_cast<int>(c);
          rest -= c * parts[k].length;
        }
      }
      // In ascending order of part type: the second run's types come first.
      std::rotate(types, types + from_first, types + stored);
      std::rotate(counts, counts + from_first, counts + stored);
    }
    t_pattern* p = new_pattern(m, stored, types, counts);
    if (!p) break;
    p->merged_stock_index = chosen;
    p->utilized_part_length = static_cast<double>(L - rest);
    p->waste = static_cast<double>(rest);
    patterns.append(p);
  }
  delete[] types;
}

namespace {

void zero_repetitions(t_list& patterns) {
  for (t_list_node* node = patterns.head; node; node = node->next)
    pattern_of(node)->repetitions = 0;
}

// The column generation can get stuck: when the relaxation stops at its pivot limit, its
// duals keep pricing the same pattern, and every solve repeats the one before with the
// newest copy in the place of the one before it. A solve proves it when the older of two
// equal newest patterns stayed idle: without it the list is the previous solve's list
// with its newest pattern relabelled, so the solve gave the same duals and the same
// values. The solves after it then do the same, each newest copy (never first or last
// of a run of equal neighbours in the choice of the entering column) idle in turn. This
// leaves what the remaining solves would: one more copy per iteration, and the newest
// copy's repetitions (in practice 0: a basic pattern is not priced again) on the copy
// that is newest when the last solve runs.
void append_repeats(t_list& patterns, t_pattern& newest, t_pattern& priced, int copies) {
  t_pattern* last_solved = &priced;  // newest when the last solve runs
  t_pattern* last = &priced;
  for (int k = 0; k < copies; ++k) {
    t_pattern* copy = new (std::nothrow) t_pattern(priced);
    if (!copy || copy->number_of_part_types != priced.number_of_part_types) {
      // Out of memory, where the long way would have stopped too.
      delete copy;
      return;
    }
    patterns.append(copy);
    last_solved = last;
    last = copy;
  }
  last_solved->repetitions = newest.repetitions;
  newest.repetitions = 0;
}

}  // namespace

void column_generation(const t_part_type* parts, int m, const t_stock_type* stocks, int stock_count,
                       t_list& patterns, int level, int max_garbage, int min_reused, int blade,
                       const t_stop_request& stop) {
  if (m <= 0 || stock_count <= 0) return;
  const bool limits = max_garbage != 0 || min_reused != 0;
  bool solve_once = false;
  if (limits || patterns.count > k_max_enumerated_patterns) {
    delete_patterns(patterns);
    initial_patterns(parts, m, stocks, stock_count, patterns, max_garbage, min_reused);
  } else if (patterns.count > 0) {
    if (exact_pattern_search(parts, m, stocks, stock_count, patterns, level)) return;
    solve_once = true;  // the search ran out of budget: the relaxation decides
  }
  if (patterns.count == 0) return;
  // Phase 1 of the simplex takes one row's artificial variable out of the basis a pivot
  // and stops after k_pivot_limit + 1 pivots: with more part types than that every solve
  // fails, and the first one would end the loop, leaving every repetition 0. Its tableau
  // of many rows is spared.
  if (m > t_simplex::k_pivot_limit + 1) {
    zero_repetitions(patterns);
    return;
  }

  double* demand = new (std::nothrow) double[m];
  double* duals = new (std::nothrow) double[m];
  double* costs = nullptr;
  t_simplex solver;
  t_knapsack_tables tables;
  solver.stop = stop;
  tables.stop = stop;
  if (demand && duals) {
    for (int i = 0; i < m; ++i) demand[i] = parts[i].count;
    zero_repetitions(patterns);
    t_pattern* newest = nullptr;       // appended by the iteration before
    const t_pattern* older = nullptr;  // appended by the one before that
    for (int e = 0; !stop.raised(); ++e) {
      delete[] costs;
      costs = new (std::nothrow) double[patterns.count];
      if (!costs) break;
      int j = 0;
      for (t_list_node* node = patterns.head; node; node = node->next, ++j) {
        const int s = pattern_of(node)->merged_stock_index;
        costs[j] = s >= 0 && s < stock_count ? stocks[s].cost : 0;
      }
      double objective = 0;
      const bool watched = older && patterns_equal(*older, *newest);
      solver.watch_pattern(watched ? patterns.count - 2 : -1);
      if (!solve_integer(solver, patterns, m, costs, demand, 1, &objective, duals) || solve_once)
        break;
      const bool repeating = watched && solver.watched_pattern_idle();
      t_pattern* p = new (std::nothrow) t_pattern(m);
      if (!p || !p->valid()) {
        delete p;
        break;
      }
      int kind = 0;
      const int s = price(duals, parts, m, stocks, stock_count, *p, &kind, max_garbage, min_reused,
                          blade, tables);
      if (s < 0) {
        delete p;
        break;
      }
      p->merged_stock_index = s;
      p->repetitions = 0;
      patterns.append(p);
      if (e == k_last_pricing_iteration) break;
      if (repeating && patterns_equal(*p, *newest)) {
        append_repeats(patterns, *newest, *p, k_last_pricing_iteration - e);
        break;
      }
      older = newest;
      newest = p;
      zero_repetitions(patterns);
    }
  }
  delete[] demand;
  delete[] duals;
  delete[] costs;
}
