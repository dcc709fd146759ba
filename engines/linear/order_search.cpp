// Two searches the component offers without a caller in the method driver: first fit
// over every distinct pair of stock and demand orders when there are few enough pairs,
// and the merging of two bars onto one free stock piece.
#include <algorithm>
#include <new>

#include "engines/linear/first_fit_methods.h"
#include "engines/linear/linear_component.h"

namespace {

// Primes up to n, in order; returns their number.
int primes_up_to(int n, int* primes) {
  int count = 0;
  for (int k = 2; k <= n; ++k) {
    bool prime = true;
    for (int i = 0; i < count && primes[i] * primes[i] <= k; ++i)
      if (k % primes[i] == 0) {
        prime = false;
        break;
      }
    if (prime) primes[count++] = k;
  }
  return count;
}

// Adds (sign +1) or takes off (sign -1) the prime factors of n! to the exponents.
void add_factorial(int n, int sign, int* exponents, const int* primes, int number_of_primes,
                   int* scratch, int largest) {
  for (int k = 2; k <= n; ++k) {
    for (int i = 0; i <= largest; ++i) scratch[i] = 0;
    count_prime_factors(k, scratch, primes, number_of_primes);
    for (int i = 0; i < number_of_primes; ++i) exponents[primes[i]] += sign * scratch[primes[i]];
  }
}

// Multiplicities of equal values in a sorted copy; calls f(multiplicity) per run.
template <typename F>
void for_each_run(int* values, int n, F f) {
  std::sort(values, values + n);
  for (int i = 0; i < n;) {
    int j = i + 1;
    while (j < n && values[j] == values[i]) ++j;
    f(j - i);
    i = j;
  }
}

}  // namespace

bool TStrandex::exhaustive_order_search(t_solution_1d& best, const t_demand_piece* demand, int n,
                                        const t_repository_piece* stock, int m) {
  if (n <= 0 || m <= 0) return false;
  const int largest = n > m ? n : m;
  int* primes = new (std::nothrow) int[largest + 1];
  int* exponents = new (std::nothrow) int[largest + 1]();
  int* scratch = new (std::nothrow) int[largest + 1];
  int* demand_runs = new (std::nothrow) int[n];
  int* stock_runs = new (std::nothrow) int[m];
  bool ran = false;
  if (primes && exponents && scratch && demand_runs && stock_runs) {
    const int number_of_primes = primes_up_to(largest, primes);
    // D x E = n! m! / (product of the factorials of the runs of equal lengths), exactly
    // through the prime exponents, multiplied out only as far as the bound.
    add_factorial(n, 1, exponents, primes, number_of_primes, scratch, largest);
    add_factorial(m, 1, exponents, primes, number_of_primes, scratch, largest);
    for (int i = 0; i < n; ++i) demand_runs[i] = demand[i].length;
    for (int j = 0; j < m; ++j) stock_runs[j] = stock[j].length;
    auto take_off = [&](int run) {
      add_factorial(run, -1, exponents, primes, number_of_primes, scratch, largest);
    };
    for_each_run(demand_runs, n, take_off);
    for_each_run(stock_runs, m, take_off);
    const double bound = static_cast<double>(optimization_level) * 1000.0;
    double pairs = 1;
    for (int i = 0; i < number_of_primes && pairs < bound; ++i)
      for (int e = 0; e < exponents[primes[i]] && pairs < bound; ++e) pairs *= primes[i];
    if (bound > pairs) {
      ran = true;
      // Distinct orders are the permutations of the run keys (lengths), in order; each
      // key takes the pieces of its length in their list order.
      t_demand_array demand_order;
      t_repository_array stock_order;
      t_solution_1d candidate;
      candidate.num_stock = best.num_stock;
      candidate.num_parts = best.num_parts;
      candidate.allocated_num_stock = best.allocated_num_stock;
      candidate.allocated_num_parts = best.allocated_num_parts;
      if (demand_order.allocate(n) && stock_order.allocate(m)) {
        std::sort(stock_runs, stock_runs + m);
        do {
          for (int k = 0; k < m; ++k) {
            int taken = 0;
            for (int t = 0; t < k; ++t)
              if (stock_runs[t] == stock_runs[k]) ++taken;
            for (int p = 0; p < m; ++p)
              if (stock[p].length == stock_runs[k] && taken-- == 0) {
                stock_order.items[k] = stock[p];
                break;
              }
          }
          std::sort(demand_runs, demand_runs + n);
          do {
            if (stop_pending()) break;
            for (int k = 0; k < n; ++k) {
              int taken = 0;
              for (int t = 0; t < k; ++t)
                if (demand_runs[t] == demand_runs[k]) ++taken;
              for (int p = 0; p < n; ++p)
                if (demand[p].length == demand_runs[k] && taken-- == 0) {
                  demand_order.items[k] = demand[p];
                  break;
                }
            }
            candidate.reset();
            first_fit_all_stock(candidate, demand_order.items, n, stock_order.items, m,
                                cut.max_pieces, cut.blade);
            if (is_better_solution(candidate, best, optimization_type, cut.precision))
              best.assign(candidate);
          } while (std::next_permutation(demand_runs, demand_runs + n));
        } while (!stop_pending() && std::next_permutation(stock_runs, stock_runs + m));
      }
    }
  }
  delete[] primes;
  delete[] exponents;
  delete[] scratch;
  delete[] demand_runs;
  delete[] stock_runs;
  return ran;
}

namespace {

int64_t pieces_length(const t_solution_bar& bar, const t_demand_piece* demand, int count) {
  int64_t sum = 0;
  for (int i = 0; i < bar.num_utilized; ++i) {
    const int d = bar.pieces[i].demand_index;
    if (d >= 0 && d < count) sum += demand[d].length;
  }
  return sum;
}

// The pieces of `other`, then those of `first`, on one stock piece; null when storage runs
// out. The last piece may end flush with the bar: one kerf fewer than pieces.
t_solution_bar* merged_bar(const t_solution_bar& first, const t_solution_bar& other,
                           const t_repository_piece& piece, int64_t parts, int pieces, int blade) {
  t_solution_bar* bar = new (std::nothrow) t_solution_bar;
  if (!bar) return nullptr;
  bool ok = true;
  for (int i = 0; i < other.num_utilized && ok; ++i) ok = bar->add_piece(other.pieces[i]);
  for (int i = 0; i < first.num_utilized && ok; ++i) ok = bar->add_piece(first.pieces[i]);
  if (!ok) {
    delete bar;
    return nullptr;
  }
  const int64_t rest = piece.length - parts - static_cast<int64_t>(pieces - 1) * blade;
  bar->stock_index = piece.index;
  bar->length = piece.length;
  bar->utilized_part_length = parts;
  bar->last_blade_thick = rest < blade ? static_cast<double>(rest) : blade;
  bar->waste = static_cast<double>(rest) - bar->last_blade_thick;
  bar->cost = piece.cost;
  bar->utility = first.utility + other.utility;
  bar->waste_without_blade = static_cast<double>(piece.length - parts);
  return bar;
}

// The merged bar takes the place of the pair in the totals and the stock map; the pair is
// left empty, to be dropped once no more merges are tried.
void replace_pair(t_solution_1d& s, t_solution_bar& first, t_solution_bar& other,
                  t_solution_bar* bar) {
  s.utilized_stock_length += bar->length - first.length - other.length;
  s.cost += bar->cost - first.cost - other.cost;
  s.waste += bar->waste - first.waste - other.waste;
  s.waste_without_blade +=
      bar->waste_without_blade - first.waste_without_blade - other.waste_without_blade;
  s.num_wastes += (bar->waste > 1e-6) - (first.waste > 1e-6) - (other.waste > 1e-6);
  s.set_utilized_stock(first.stock_index, -1);
  s.set_utilized_stock(other.stock_index, -1);
  first.reset();
  other.reset();
  const int at = s.add_bar(bar);
  s.set_utilized_stock(bar->stock_index, at);
}

// Empty bars go; the maps follow the bars.
void drop_empty_bars(t_solution_1d& s) {
  t_list_node* previous = nullptr;
  for (t_list_node* node = s.bars.head; node;) {
    t_solution_bar* bar = t_solution_1d::bar_of(node);
    if (bar->num_utilized > 0) {
      previous = node;
      node = node->next;
      continue;
    }
    delete bar;
    node = s.bars.remove_node(node, previous);
  }
  for (int i = 0; i < s.allocated_num_stock; ++i) s.set_utilized_stock(i, -1);
  for (int i = 0; i < s.allocated_num_parts; ++i) s.set_placement(i, -1);
  int at = 0;
  for (t_list_node* node = s.bars.head; node; node = node->next, ++at) {
    const t_solution_bar* bar = t_solution_1d::bar_of(node);
    s.set_utilized_stock(bar->stock_index, at);
    for (int i = 0; i < bar->num_utilized; ++i)
      s.set_placement(bar->pieces[i].demand_index, bar->stock_index);
  }
}

}  // namespace

bool TStrandex::merge_bars_pass(t_solution_1d& s, const t_repository_piece* stock, int m) {
  const t_demand_piece* demand = demand_pieces.items;
  const int count = demand_pieces.count;
  bool merged_any = false;
  for (bool merged = true; merged && !stop_pending();) {
    merged = false;
    for (t_list_node* a = s.bars.head; a && !merged; a = a->next) {
      t_solution_bar& first = *t_solution_1d::bar_of(a);
      if (first.num_utilized == 0 || first.waste <= cut.precision) continue;
      for (t_list_node* b = s.bars.head; b && !merged; b = b->next) {
        t_solution_bar& other = *t_solution_1d::bar_of(b);
        if (b == a || other.num_utilized == 0) continue;
        const int pieces = first.num_utilized + other.num_utilized;
        if (cut.max_pieces != 0 && pieces > cut.max_pieces) continue;
        const int64_t parts =
            pieces_length(first, demand, count) + pieces_length(other, demand, count);
        // The last piece may end flush with the bar: one kerf fewer than pieces.
        const int64_t needed = parts + static_cast<int64_t>(pieces - 1) * cut.blade;
        for (int j = 0; j < m && !merged; ++j) {
          const t_repository_piece& piece = stock[j];
          if (s.utilized_stock(piece.index) != -1 ||
              static_cast<int64_t>(piece.length) >=
                  static_cast<int64_t>(first.length) + other.length ||
              needed > piece.length)
            continue;
          t_solution_bar* bar = merged_bar(first, other, piece, parts, pieces, cut.blade);
          if (!bar) return merged_any;
          bar->pattern_number = t_solution_1d::bar_of(s.bars.tail)->pattern_number + 1;
          replace_pair(s, first, other, bar);
          merged = true;
          merged_any = true;
        }
      }
    }
  }
  drop_empty_bars(s);
  s.touch();
  return merged_any;
}
