// Pattern repetitions into bars, pass after pass.
#include "engines/linear/pattern_rounding.h"

#include <cmath>
#include <new>

#include "engines/linear/column_generation.h"
#include "engines/linear/integer_dive.h"
#include "engines/linear/linear_component.h"
#include "engines/linear/pattern_search.h"

namespace {

// Repetitions are solver results: a value within 1e-6 of a whole number is that number,
// so that 1.9999999996 cuts two bars and not one.
constexpr double k_whole_tolerance = 1e-6;

// Rounds down after adding the tolerance and clamps to 0 .. 2147483647. For example, 2.4 gives 2,
// 1.9999999996 gives 2, and -0.5 gives floor(-0.499999) = -1, which becomes 0.
int whole_repetitions(double r) {
  const double w = std::floor(r + k_whole_tolerance);
  if (w <= 0) return 0;
  return w > 2147483647.0 ? 2147483647 : static_cast<int>(w);
}

// True while some pattern still has at least one whole repetition. The callers use it to tell
// whether a pass used up every pattern it had.
bool any_whole_repetition_left(const t_list& patterns) {
  for (t_list_node* node = patterns.head; node; node = node->next)
    if (whole_repetitions(pattern_of(node)->repetitions) >= 1) return true;
  return false;
}

// How many bars the pattern can be cut into: its whole repetitions, as far as its stock
// type and the demand of each of its part types go.
int repetitions_to_cut(const t_pattern& p, const t_part_types& parts, const t_stock_type& S,
                       int stored) {
  // The result can only shrink from here: first to the stock type's count, then to what each part
  // type's remaining demand allows.
  int v = whole_repetitions(p.repetitions);
  if (v > S.count) v = S.count;
  for (int t = 0; t < stored; ++t) {
    const int i = p.type_at(t);
    const int c = p.count_at(t);
    if (c <= 0) continue;
    // The product is widened so that v * c cannot overflow. For example, with v = 5, c = 3 and a
    // demand of 10, 10 < 15 gives v = 10 / 3 = 3.
    if (static_cast<long long>(parts.items[i].count) < static_cast<long long>(v) * c)
      v = parts.items[i].count / c;
  }
  return v;
}

// Only positive counts are pieces, matching the entries that fill_from_pattern and take_off_types
// act on.
int pieces_per_bar(const t_pattern& p, int stored) {
  int pieces = 0;
  for (int t = 0; t < stored; ++t)
    if (p.count_at(t) > 0) pieces += p.count_at(t);
  return pieces;
}

// Copy `k` of a source bar: its layout kept, each piece renamed to the next demand piece
// of its part type, so that the copies share out the demand. False when the source holds a
// piece the pattern does not count. `taken` has room for m part types.
bool copy_source_bar(t_solution_bar& bar, const t_solution_bar& source, const t_pattern& p,
                     const t_part_types& parts, const t_demand_piece* demand, int m, int k,
                     int* taken, double& utility) {
  // Pieces are matched by their demand index. A piece that maps to no part type, or more pieces of
  // one type than the pattern counts, makes the copy fail.
  bool ok = bar.assign(source);
  for (int i = 0; i < m; ++i) taken[i] = 0;
  for (int t = 0; t < bar.num_utilized && ok; ++t) {
    const int d = bar.pieces[t].demand_index;
    const int i = d >= 0 && d < parts.map_size ? parts.map[d] : -1;
    if (i < 0 || i >= m || taken[i] >= p.count_of(i)) return false;
    // Copy k takes the k-th block of count_of(i) demand pieces of type i. For example, with first
    // 10, count 2 and k 3, the positions are 16 and 17. This stays true only because
    // take_off_types advances first after each call.
    const int position = parts.items[i].first + p.count_of(i) * k + taken[i]++;
    bar.pieces[t].demand_index = demand[position].index;
    utility += demand[position].value;
  }
  return ok;
}

// Bar `k` of a column generation pattern: its pieces in the pattern's order. The pattern's
// part length counts a blade per piece; the bar's does not.
bool fill_from_pattern(t_solution_bar& bar, const t_pattern& p, const t_part_types& parts,
                       const t_demand_piece* demand, int stored, int pieces, int k, int blade,
                       double& utility) {
  bool ok = true;
  for (int t = 0; t < stored && ok; ++t)
    for (int c = 0; c < p.count_at(t) && ok; ++c) {
      const int i = p.type_at(t);
      // The same block scheme as the copies: with count_at(t) = 3 and k = 2, pieces first + 6 ..
      // first + 8 are used.
      const t_demand_piece& piece = demand[parts.items[i].first + p.count_at(t) * k + c];
      t_bar_piece entry;
      entry.demand_index = piece.index;
      utility += piece.value;
      ok = bar.add_piece(entry);
    }
  // The blade counted per piece is taken back out. For example, a pattern length of 1012 with 3
  // pieces and a blade of 4 gives 1000.
  bar.utilized_part_length =
      static_cast<int64_t>(p.utilized_part_length) - static_cast<int64_t>(pieces) * blade;
  // One blade is removed from the pattern's waste, never going below 0. For example, waste 10 with
  // blade 4 leaves waste 6 and a last blade of 4.
  bar.waste = p.waste - blade > 0 ? p.waste - blade : 0;
  bar.last_blade_thick = p.waste >= blade ? blade : blade - p.waste;
  return ok;
}

// The `made` bars' pieces and stock taken off the types, noting what ran out.
void take_off_types(t_pattern& p, t_part_types& parts, t_stock_type& S, int stored, int made,
                    t_pattern_rounding::t_pass_flags& flags) {
  for (int t = 0; t < stored; ++t) {
    const int i = p.type_at(t);
    const int c = p.count_at(t);
    if (c <= 0) continue;
    // Moving first past the used pieces makes the next make_bars call on this type start at fresh
    // demand pieces. Moving S.first does the same for the repository stock.
    parts.items[i].first += made * c;
    parts.items[i].count -= made * c;
    if (parts.items[i].count == 0) flags.part_exhausted = true;
  }
  // The repetitions and stock actually used are removed by `made`, not by the planned count. A
  // partial run therefore leaves the rest of the pattern available for later passes.
  p.repetitions -= made;
  S.count -= made;
  S.first += made;
  if (S.count == 0) flags.stock_exhausted = true;
}

}  // namespace

void t_pattern_rounding::make_bars(t_solution_1d& s, t_pattern& p, t_part_types& parts,
                                   t_stock_types& stocks, const t_demand_piece* demand,
                                   const t_repository_piece* repository, int blade,
                                   const t_solution_bar* source, t_pass_flags& flags) {
  // A pattern with no valid stock type cuts nothing and leaves every flag untouched.
  if (p.merged_stock_index < 0 || p.merged_stock_index >= stocks.count) return;
  t_stock_type& S = stocks.items[p.merged_stock_index];
  // m is capped to the smaller of the two sizes, so counts beyond the current part types are never
  // read.
  const int m = parts.count < p.number_of_part_types ? parts.count : p.number_of_part_types;
  // Only the stored counts of the pattern can be pieces; those of part types up to m.
  const int stored = p.stored_below(m);
  const int v = repetitions_to_cut(p, parts, S, stored);
  if (v <= 0) return;
  const int pieces = pieces_per_bar(p, stored);
  // Every bar cut from this pattern in this call shares the number the bar list had before the
  // call.
  const int pattern_number = s.bars.count;
  // Position within the bar of each part type's next piece, for copies of a source bar.
  int* taken = source ? new (std::nothrow) int[m] : nullptr;
  if (source && !taken) return;
  int made = 0;
  // Bars are made one at a time. The loop stops at the first allocation or fill failure, so `made`
  // counts only bars that were added to the solution.
  for (int k = 0; k < v; ++k) {
    t_solution_bar* bar = new (std::nothrow) t_solution_bar;
    if (!bar) break;
    double utility = 0;
    const bool ok =
        source ? copy_source_bar(*bar, *source, p, parts, demand, m, k, taken, utility)
               : fill_from_pattern(*bar, p, parts, demand, stored, pieces, k, blade, utility);
    if (!ok) {
      delete bar;
      break;
    }
    // The stock piece for bar k comes from the repository slot right after those already used by
    // this stock type.
    bar->stock_index = repository[S.first + k].index;
    // The bar's length is the stock type's length less one blade, the same per-piece blade that
    // fill_from_pattern removes.
    bar->length = S.length - blade;
    bar->cost = S.cost;
    bar->pattern_number = pattern_number;
    // Only bars built from the pattern get their waste set here. Copies keep whatever assign gave
    // them from the source.
    if (!source)
      bar->waste_without_blade = static_cast<double>(bar->length - bar->utilized_part_length);
    for (int t = 0; t < bar->num_utilized; ++t)
      s.set_placement(bar->pieces[t].demand_index, bar->stock_index);
    bar->utility = utility;
    s.add_bar_with_totals(bar);
    ++made;
  }
  delete[] taken;
  // This runs even when fewer than v bars were made, so the types match exactly what was placed.
  take_off_types(p, parts, S, stored, made, flags);
}

void t_pattern_rounding::reduce_types(t_part_types& parts, t_stock_types& stocks,
                                      const t_pass_flags& flags) {
  bool stock_left = false;
  // The lengths here are raw values from the remaining types, used only when stock_left or
  // demand_left is true.
  int longest_stock = 0;
  for (int j = 0; j < stocks.count; ++j)
    if (stocks.items[j].count > 0) {
      stock_left = true;
      if (stocks.items[j].length > longest_stock) longest_stock = stocks.items[j].length;
    }
  bool demand_left = false;
  int shortest_demanded = 0;
  for (int i = 0; i < parts.count; ++i)
    if (parts.items[i].count > 0) {
      if (!demand_left || parts.items[i].length < shortest_demanded)
        shortest_demanded = parts.items[i].length;
      demand_left = true;
    }
  // The longest stock left and the shortest piece still demanded are taken as such,
  // not as the last of their lists: with pieces of several priorities the part types are
  // not ordered by length.
  if (stock_left && (flags.part_exhausted || demand_left)) {
    // Part types that are used up, or longer than every remaining stock, are dropped. For example,
    // with stocks 6000 (none left) and 4000, a part of 5000 is removed. This step is skipped when
    // no stock is left at all.
    int kept = 0;
    for (int i = 0; i < parts.count; ++i)
      if (parts.items[i].count > 0 && parts.items[i].length <= longest_stock)
        parts.items[kept++] = parts.items[i];
    parts.count = kept;
  }
  // Stock types are pruned only after a pass used up some stock. The kept ones still have pieces
  // and are at least as long as the shortest demanded part.
  if (flags.stock_exhausted && demand_left) {
    int kept = 0;
    for (int j = 0; j < stocks.count; ++j)
      if (stocks.items[j].count > 0 && stocks.items[j].length >= shortest_demanded)
        stocks.items[kept++] = stocks.items[j];
    stocks.count = kept;
  }
}

void t_pattern_rounding::round_patterns(t_solution_1d& s, const t_demand_piece* demand,
                                        int demand_count, const t_repository_piece* repository,
                                        int repository_count, const t_cut_settings& cut, int level,
                                        TStrandex& component) {
  const int blade = cut.blade;
  const int max_garbage = cut.max_garbage_waste;
  const int min_reused = cut.min_reused_waste;
  t_part_types parts;
  t_stock_types stocks;
  // If a type cannot be built, or either list is empty, the function returns without running the
  // leftover repair.
  if (!build_part_types(demand, demand_count, blade, parts) ||
      !build_stock_types(repository, repository_count, blade, stocks) || parts.count == 0 ||
      stocks.count == 0)
    return;
  // Any nonzero waste limit turns off the exact cover search, and pricing must then avoid the
  // waste band.
  const bool limits = max_garbage != 0 || min_reused != 0;
  t_list patterns;
  bool used_up_before = false;
  bool repair = true;
  for (;;) {
    delete_patterns(patterns);
    // Column generation runs when limits apply or when the exact cover search finds nothing.
    if (limits ||
        !exact_cover_search(parts.items, parts.count, stocks.items, stocks.count, patterns, level))
      column_generation(parts.items, parts.count, stocks.items, stocks.count, patterns, level,
                        max_garbage, min_reused, blade, component.stop_flag);
    if (patterns.count == 0) break;
    const int64_t before = s.utilized_part_length;
    t_pass_flags flags;
    for (t_list_node* node = patterns.head; node; node = node->next)
      if (whole_repetitions(pattern_of(node)->repetitions) >= 1)
        make_bars(s, *pattern_of(node), parts, stocks, demand, repository, blade, nullptr, flags);
    // A pass that adds no utilized length would repeat itself forever, so the loop ends and the
    // leftovers go to repair.
    if (s.utilized_part_length == before) break;
    // A second pass that uses up every whole repetition ends the loop. A first such pass still
    // gets reduced types and another round.
    if (!any_whole_repetition_left(patterns)) {
      delete_patterns(patterns);
      if (used_up_before) break;
      used_up_before = true;
    }
    // The types are compacted in place, which changes part indices. This is why the patterns are
    // deleted before the next search.
    reduce_types(parts, stocks, flags);
    delete_patterns(patterns);
    // Once no demand or no stock is left there is nothing to repair, so repair is skipped.
    if (parts.count == 0 || stocks.count == 0) {
      repair = false;
      break;
    }
  }
  delete_patterns(patterns);
  if (repair) repair_leftovers(s, parts, stocks, demand, repository, blade, limits, component);
}

bool t_pattern_rounding::solve_bar_patterns(t_part_types& parts, t_stock_types& stocks,
                                            t_list& patterns, t_list& bars) {
  const int m = parts.count;
  for (t_list_node* node = bars.head; node; node = node->next) {
    t_solution_bar* bar = t_solution_1d::bar_of(node);
    // The stock map turns the bar's repository index into a stock type index. An index out of
    // range means no stock type.
    const int s = bar->stock_index >= 0 && bar->stock_index < stocks.map_size
                      ? stocks.map[bar->stock_index]
                      : -1;
    t_bar_pattern* p = s >= 0 ? new (std::nothrow) t_bar_pattern(m, bar) : nullptr;
    // The bar is detached from p, and then each of the two is deleted on its own.
    if (!p || !p->valid()) {
      // A bar that cannot become a pattern is dropped with the list.
      if (p) p->bar = nullptr;
      delete p;
      delete bar;
      continue;
    }
    bool counted = true;
    for (int t = 0; t < bar->num_utilized; ++t) {
      const int d = bar->pieces[t].demand_index;
      const int i = d >= 0 && d < parts.map_size ? parts.map[d] : -1;
      if (i < 0) {
        counted = false;
        break;
      }
      // The pattern counts the pieces of each part type that the bar holds. A piece with no part
      // type discards the pattern.
      p->counts[i] += 1;
    }
    if (!counted) {
      delete p;
      continue;
    }
    p->merged_stock_index = s;
    p->waste = bar->waste;
    p->utilized_part_length = static_cast<double>(bar->utilized_part_length);
    // Repetitions start at 0 and are set by the integer solve.
    p->repetitions = 0;
    patterns.append(static_cast<t_pattern*>(p));
  }
  // Every bar now belongs to a pattern or has been deleted, so the list is only emptied here.
  bars.clear();
  if (patterns.count == 0 || m == 0) return false;
  double* costs = new (std::nothrow) double[patterns.count];
  double* demand = new (std::nothrow) double[m];
  double* duals = new (std::nothrow) double[m];
  bool solved = false;
  if (costs && demand && duals) {
    int j = 0;
    for (t_list_node* node = patterns.head; node; node = node->next, ++j)
      costs[j] = stocks.items[pattern_of(node)->merged_stock_index].cost;
    for (int i = 0; i < m; ++i) demand[i] = parts.items[i].count;
    t_simplex solver;
    solver.stop = stop_request;
    double objective = 0;
    // Each bar pattern costs its stock type's cost, and the right-hand sides are the remaining
    // demand counts.
    solved = solve_integer(solver, patterns, m, costs, demand, 1, &objective, duals);
  }
  delete[] costs;
  delete[] demand;
  delete[] duals;
  return solved;
}

void t_pattern_rounding::round_bar_patterns(t_solution_1d& s, const t_demand_piece* demand,
                                            int demand_count, const t_repository_piece* repository,
                                            int repository_count, const t_cut_settings& cut,
                                            int /*level*/, TStrandex& component, t_list& bars) {
  const int blade = cut.blade;
  t_part_types parts;
  t_stock_types stocks;
  const bool built = build_part_types(demand, demand_count, blade, parts) &&
                     build_stock_types(repository, repository_count, blade, stocks) &&
                     parts.count > 0 && stocks.count > 0;
  // Without usable types or bars, the given bars are deleted, and neither rounding nor repair
  // runs.
  if (!built || bars.count == 0) {
    for (t_list_node* node = bars.head; node; node = node->next) delete t_solution_1d::bar_of(node);
    bars.clear();
    return;
  }
  t_list patterns;
  // This must be set before solve_bar_patterns, which hands it to the simplex solver.
  stop_request = component.stop_flag;
  if (solve_bar_patterns(parts, stocks, patterns, bars)) {
    const int64_t before = s.utilized_part_length;
    t_pass_flags flags;
    for (t_list_node* node = patterns.head; node; node = node->next) {
      t_bar_pattern* p = static_cast<t_bar_pattern*>(pattern_of(node));
      // Passing the pattern's own bar makes each new bar a copy of that layout, with fresh demand
      // pieces.
      if (whole_repetitions(p->repetitions) >= 1)
        make_bars(s, *p, parts, stocks, demand, repository, blade, p->bar, flags);
    }
    // The types are reduced only when some bar was actually cut.
    if (s.utilized_part_length != before) {
      if (!any_whole_repetition_left(patterns)) delete_bar_patterns(patterns);
      reduce_types(parts, stocks, flags);
    }
  }
  delete_bar_patterns(patterns);
  // Repair always runs here and always gets limits as true, whether or not the integer solve
  // succeeded.
  repair_leftovers(s, parts, stocks, demand, repository, blade, true, component);
}
