// The column-generation loop and its starting patterns.
#include "engines/linear/column_generation.h"

#include <new>

#include "engines/linear/integer_dive.h"
#include "engines/linear/pattern_pricing.h"
#include "engines/linear/pattern_search.h"

namespace {

// The pattern for the counts of one fill, walk[t] of part type (first + t) % m for t <
// visited, with the counts that are not 0 as those given. Null when storage cannot be
// had; types and counts are room for m each.
t_pattern* starting_pattern(int m, int first, const int* walk, int visited, int* types,
                            int* counts) {
  // In ascending order of part type: the walk wraps past the last type to the first.
  int stored = 0;
  const int wrap = m - first;  // walk positions from here on are of types below first
  for (int t = wrap; t < visited; ++t)
    if (walk[t] != 0) {
      types[stored] = t - wrap;
      counts[stored++] = walk[t];
    }
  for (int t = 0; t < visited && t < wrap; ++t)
    if (walk[t] != 0) {
      types[stored] = first + t;
      counts[stored++] = walk[t];
    }
  return new_pattern(m, stored, types, counts);
}

}  // namespace

void initial_patterns(const t_part_type* parts, int m, const t_stock_type* stocks, int stock_count,
                      t_list& patterns, int max_garbage, int min_reused) {
  if (m <= 0) return;
  const bool limits = max_garbage != 0 || min_reused != 0;
  // Once the rest is shorter than every part, the greedy fill below adds nothing more;
  // stopping there keeps a large job from walking every type for every pattern. A
  // negative count would still change a pattern, so then the fill walks on.
  long long shortest = -1;
  for (int k = 0; k < m; ++k) {
    if (parts[k].count < 0) {
      shortest = 0;
      break;
    }
    if (parts[k].length > 0 && (shortest < 0 || parts[k].length < shortest))
      shortest = parts[k].length;
  }
  // The counts of one fill in the order it takes them, then room for a pattern's types
  // and counts.
  int* walk = new (std::nothrow) int[3 * static_cast<size_t>(m)];
  if (!walk) return;
  for (int i = 0; i < m; ++i) {
    const long long length = parts[i].length;
    int chosen = -1;
    for (int s = 0; s < stock_count && chosen < 0; ++s) {
      if (stocks[s].length < length) continue;
      const double rest = static_cast<double>(stocks[s].length - length);
      // Under waste limits a starting rest is accepted as everywhere else in the engine:
      // at most max garbage or at least min reused.
      if (!limits || !(rest > max_garbage && rest < min_reused)) chosen = s;
    }
    if (chosen < 0) continue;
    const long long L = stocks[chosen].length;
    long long rest = L;
    int visited = 0;
    if (limits) {
      if (parts[i].count > 0) {
        walk[visited++] = 1;
        rest -= length;
      }
    } else {
      for (int t = 0; t < m && rest >= shortest; ++t) {
        const int k = (i + t) % m;
        walk[visited++] = 0;
        if (parts[k].length <= 0) continue;
        long long c = rest / parts[k].length;
        if (c > parts[k].count) c = parts[k].count;
        walk[t] = static_cast<int>(c);
        rest -= c * parts[k].length;
      }
    }
    t_pattern* p = starting_pattern(m, i, walk, visited, walk + m, walk + 2 * m);
    if (!p) break;
    p->merged_stock_index = chosen;
    p->utilized_part_length = static_cast<double>(L - rest);
    p->waste = static_cast<double>(rest);
    patterns.append(p);
  }
  delete[] walk;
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
