// Method 17, the exact value search: every distinct order of the stock pieces, each
// filled bar after bar with the best subset of the pieces left, within a budget of
// level x 1000 evaluated subsets. The searches keep explicit stacks: a bar may hold
// thousands of short pieces and an order may run over thousands of stock pieces.
// Each solution it builds is complete like every other method's: pieces are marked by
// their place in the list, every bar takes the stock piece its order names, and the
// maps and all totals follow the bars.
#include <new>

#include "core/tolerance.h"
#include "engines/linear/linear_component.h"

namespace {

struct t_value_search {
  const t_demand_piece* demand;
  int n;
  int blade;
  int max_pieces;
  int type;
  double precision;
  int* counter;
  int budget;
  const bool* used;
  // Working stacks, n + 1 entries each.
  int* chosen;
  int* next;
  long long* used_length;
  double* value;
  // The best subset of the last search.
  int* best;
  int best_count;

  // Fills `best` with the best subset of the unused pieces for a bar of length a.
  void search_bar(long long a) {
    best_count = 0;
    bool have_best = false;
    long long best_rest = 0;
    double best_value = 0;
    int depth = 0;
    next[0] = 0;
    used_length[0] = 0;
    value[0] = 0;
    bool expand = true;  // whether the node at `depth` may get children
    while (depth >= 0) {
      if (*counter >= budget) return;
      if (!expand) {
        --depth;
        expand = true;
        continue;
      }
      const long long b = used_length[depth];
      int j = next[depth];
      long long grown = 0;
      while (j < n) {
        if (!used[j]) {
          const long long d = demand[j].length;
          if (a >= b + d + blade) {
            grown = b + d + blade;
            break;
          }
          if (a >= b + d) {
            grown = a;  // the bar is full
            break;
          }
        }
        ++j;
      }
      if (j >= n) {
        --depth;
        continue;
      }
      next[depth] = j + 1;
      chosen[depth] = j;
      ++depth;
      used_length[depth] = grown;
      value[depth] = value[depth - 1] + demand[j].value;
      next[depth] = j + 1;
      // A visited subset: one node, evaluated.
      *counter += 1;
      const long long rest = a - grown;
      bool better = !have_best;
      if (have_best) {
        if (type == 2)
          better = compare_with_tolerance(value[depth], best_value, precision) > 0;
        else if (type == 0)
          better = rest < best_rest;
      }
      if (better) {
        have_best = true;
        best_rest = rest;
        best_value = value[depth];
        best_count = depth;
        for (int k = 0; k < depth; ++k) best[k] = chosen[k];
      }
      expand = grown < a && !(max_pieces != 0 && depth >= max_pieces);
    }
  }
};

// The working arrays of one search, owned here so that every return frees them.
struct t_order_search_arrays {
  t_order_search_arrays(int n, int m)
      : used(new (std::nothrow) bool[n]),
        stock_used(new (std::nothrow) bool[m]),
        order(new (std::nothrow) int[m]),
        next_position(new (std::nothrow) int[m + 1]),
        chosen(new (std::nothrow) int[n + 1]),
        next(new (std::nothrow) int[n + 1]),
        used_length(new (std::nothrow) long long[n + 1]),
        value(new (std::nothrow) double[n + 1]),
        best(new (std::nothrow) int[n + 1]) {}
  ~t_order_search_arrays() {
    delete[] used;
    delete[] stock_used;
    delete[] order;
    delete[] next_position;
    delete[] chosen;
    delete[] next;
    delete[] used_length;
    delete[] value;
    delete[] best;
  }
  t_order_search_arrays(const t_order_search_arrays&) = delete;
  t_order_search_arrays& operator=(const t_order_search_arrays&) = delete;

  bool complete() const {
    return used && stock_used && order && next_position && chosen && next && used_length && value &&
           best;
  }

  bool* used;
  bool* stock_used;
  int* order;
  int* next_position;
  int* chosen;
  int* next;
  long long* used_length;
  double* value;
  int* best;
};

// Puts the best subset of the last bar search on a new bar of `stock`, the d-th of the
// order, and adds the bar to `fresh`. Answers how many pieces it placed, or -1 when the
// bar could not be made. Marks the pieces it placed in `used`.
int add_best_subset_bar(t_solution_1d& fresh, const t_value_search& s, bool* used,
                        const t_repository_piece& stock, int d, int blade) {
  t_solution_bar* bar = new (std::nothrow) t_solution_bar;
  if (!bar) return -1;
  bar->stock_index = stock.index;
  bar->length = stock.length;
  bar->cost = stock.cost;
  bar->pattern_number = d;
  long long b = 0;
  for (int k = 0; k < s.best_count; ++k) {
    const t_demand_piece& piece = s.demand[s.best[k]];
    t_bar_piece entry;
    entry.demand_index = piece.index;
    bar->add_piece(entry);
    used[s.best[k]] = true;
    bar->utilized_part_length += piece.length;
    bar->utility += piece.value;
    b = stock.length >= b + piece.length + blade ? b + piece.length + blade : stock.length;
    fresh.set_placement(piece.index, stock.index);
  }
  bar->waste = static_cast<double>(stock.length - b);
  bar->waste_without_blade = static_cast<double>(bar->length - bar->utilized_part_length);
  fresh.add_bar_with_totals(bar);
  return s.best_count;
}

// Builds the solution of one complete stock order in `fresh`, bar after bar, each bar
// taking the best subset of the pieces still unplaced.
void fill_order(t_solution_1d& fresh, t_value_search& s, const t_order_search_arrays& a,
                const t_repository_piece* ascending, int m, int blade) {
  fresh.reset();
  for (int i = 0; i < s.n; ++i) a.used[i] = false;
  int placed = 0;
  for (int d = 0; d < m && placed < s.n && *s.counter < s.budget; ++d) {
    const t_repository_piece& stock = ascending[a.order[d]];
    s.search_bar(stock.length);
    if (s.best_count == 0) continue;
    const int added = add_best_subset_bar(fresh, s, a.used, stock, d, blade);
    if (added < 0) break;
    placed += added;
  }
}

// Leaves the current position of the order search: frees the stock piece at the
// position before it and lets that position try the next one.
void back_up(int& depth, const t_order_search_arrays& a) {
  --depth;
  if (depth >= 0) {
    a.stock_used[a.order[depth]] = false;
    a.next_position[depth] = a.order[depth] + 1;
  }
}

// The first stock position from `i` on that the order may take next: free, and not the
// second of two equal lengths whose first is free, so that equal lengths give one order.
int next_distinct_position(int i, const t_order_search_arrays& a,
                           const t_repository_piece* ascending, int m) {
  while (i < m && (a.stock_used[i] || (i > 0 && ascending[i].length == ascending[i - 1].length &&
                                       !a.stock_used[i - 1])))
    ++i;
  return i;
}

}  // namespace

bool TStrandex::exact_value_search(t_solution_1d& candidate, const t_demand_piece* demand, int n,
                                   const t_repository_piece* ascending, int m) {
  search_node_counter = 0;
  const int budget = optimization_level * 1000;
  if (n <= 0 || m <= 0) return true;
  t_order_search_arrays a(n, m);
  if (!a.complete()) return true;
  t_value_search s{demand,
                   n,
                   cut.blade,
                   cut.max_pieces,
                   optimization_type,
                   cut.precision,
                   &search_node_counter,
                   budget,
                   a.used,
                   a.chosen,
                   a.next,
                   a.used_length,
                   a.value,
                   a.best,
                   0};
  for (int i = 0; i < m; ++i) a.stock_used[i] = false;
  t_solution_1d fresh;
  fresh.copy_counts(candidate);

  // Distinct stock orders, depth first.
  int depth = 0;
  a.next_position[0] = 0;
  while (depth >= 0 && search_node_counter < budget && !stopped()) {
    if (depth == m) {
      fill_order(fresh, s, a, ascending, m, cut.blade);
      if (search_node_counter < budget &&
          is_better_solution(fresh, candidate, optimization_type, cut.precision))
        candidate.assign(fresh);
      back_up(depth, a);
      continue;
    }
    const int i = next_distinct_position(a.next_position[depth], a, ascending, m);
    if (i >= m) {
      back_up(depth, a);
      continue;
    }
    a.order[depth] = i;
    a.stock_used[i] = true;
    ++depth;
    a.next_position[depth] = 0;
  }
  candidate.waste_without_blade =
      static_cast<double>(candidate.utilized_stock_length - candidate.utilized_part_length);
  return true;
}
