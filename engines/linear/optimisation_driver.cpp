// Optimize: prepares demand and stock, solves each priority group of the stock with the
// method driver, tries the mitred demand again as straight pieces of equivalent length,
// and reports the solution through the finished callback. The stock-length search tries
// a range of bar lengths instead of the given stock.
#include <new>

#include "core/tolerance.h"
#include "engines/linear/angled_relayout.h"
#include "engines/linear/linear_component.h"
#include "engines/linear/mitre_geometry.h"
#include "engines/linear/repository_preparation.h"
#include "engines/linear/sort_orders.h"

namespace {

void set_counts(t_solution_1d& s, int stock, int parts, int allocated_stock, int allocated_parts) {
  s.num_stock = stock;
  s.num_parts = parts;
  s.allocated_num_stock = allocated_stock;
  s.allocated_num_parts = allocated_parts;
}

// Moves the fresh solution of one priority group behind the solution so far.
void merge_group(t_solution_1d& s, t_solution_1d& fresh) {
  const int former = s.bars.count;
  s.utilized_part_length += fresh.utilized_part_length;
  s.utilized_stock_length += fresh.utilized_stock_length;
  s.num_wastes += fresh.num_wastes;
  s.waste += fresh.waste;
  s.cost += fresh.cost;
  s.utility += fresh.utility;
  s.waste_without_blade += fresh.waste_without_blade;
  for (int i = 0; i < fresh.allocated_num_parts; ++i)
    if (fresh.is_placed(i))
      s.set_placement(i, fresh.repository_index_where_a_demand_piece_is_placed[i]);
  for (int i = 0; i < fresh.allocated_num_stock; ++i) {
    const int at = fresh.utilized_stock(i);
    if (at != -1) s.set_utilized_stock(i, at + former);
  }
  if (fresh.bars.count > 0) {
    s.bars.append_list(fresh.bars);
    fresh.bars.head = nullptr;
    fresh.bars.tail = nullptr;
    fresh.bars.count = 0;
    s.touch();
    fresh.touch();
  }
}

// A stock row of the search as the caller reads it: the length, no cost or priority,
// and its position as index and user data.
void set_plain_stock_row(t_repository_piece& row, int length, int position) {
  row.length = length;
  row.cost = 0;
  row.priority = 0;
  row.user_data = position;
  row.index = position;
}

// Every stock piece of the search gets the length under trial: the repository's row
// as the caller reads it (cost 0), and the working copies the methods order (cost the
// length), the cost orders only when the run optimises cost.
void set_stock_length(t_repository_array& repository, int length, t_repository_array& ascending,
                      t_repository_array& descending, t_repository_array* by_cost,
                      t_repository_array* by_cost_per_length) {
  for (int i = 0; i < repository.count; ++i) {
    t_repository_piece& r = repository.items[i];
    set_plain_stock_row(r, length, i);
    t_repository_piece working = r;
    working.cost = length;
    ascending.items[i] = working;
    descending.items[i] = working;
    if (by_cost) {
      by_cost->items[i] = working;
      by_cost_per_length->items[i] = working;
    }
  }
}

// One stock piece of the kept length per bar of the solution, numbered in bar order, so
// that the bars, the maps and the repository agree. The repository holds one row per bar.
void give_each_bar_its_stock(t_solution_1d& solution, t_repository_array& repository, int length) {
  for (int i = 0; i < solution.allocated_num_parts; ++i) solution.set_placement(i, -1);
  for (int i = 0; i < solution.allocated_num_stock; ++i) solution.set_utilized_stock(i, -1);
  int b = 0;
  for (t_list_node* node = solution.bars.head; node; node = node->next, ++b) {
    set_plain_stock_row(repository.items[b], length, b);
    t_solution_bar* bar = t_solution_1d::bar_of(node);
    bar->stock_index = b;
    solution.set_utilized_stock(b, b);
    for (int p = 0; p < bar->num_utilized; ++p)
      solution.set_placement(bar->pieces[p].demand_index, b);
  }
  solution.touch();
}

}  // namespace

void TStrandex::Optimize() {
  // A run inside one of its own callbacks would pull the arrays from under the outer run.
  if (running) return;
  bar_cursor_index = -1;
  bar_cursor_node = nullptr;
  stop_requested = 0;
  delete[] repository_groups;
  repository_groups = nullptr;
  number_of_repository_groups = 0;
  idle = 0;
  running = 1;

  {
    t_demand_array demand;
    if (!demand.copy_from(demand_pieces.items, demand_pieces.count)) demand.release();
    random.seed(static_cast<unsigned int>(random_seed));
    for (t_method_statistics& row : method_statistics) row = t_method_statistics();
    winning_method = -1;
    solution.clear();
    if (bar_filler) {
      bar_filler->seed = random_seed;
      // Every run starts from the filler's own tolerance, whatever the last run or a
      // piece-position query left in it, so that equal input gives equal results.
      bar_filler->cut.precision = k_filler_precision;
      if (stock_length_minimum >= 1 && stock_length_maximum >= stock_length_minimum)
        run_stock_length_search(demand);
      else
        run_normal_mode(demand);
    }
  }

  idle = 1;
  running = 0;
  int placed = 0;
  for (t_list_node* node = solution.bars.head; node; node = node->next)
    placed += t_solution_1d::bar_of(node)->num_utilized;
  number_of_placed_pieces = placed;
  fire(finished_callback);
  solution.clear();
  bar_cursor_index = -1;
  bar_cursor_node = nullptr;
  stock_length_minimum = 0;
  stock_length_maximum = 0;
  stock_length_step = 1;
}

void TStrandex::run_normal_mode(t_demand_array& demand) {
  if (demand.count > 1) sort_demand_by_length(demand.items, 0, demand.count - 1);
  t_repository_array ascending, descending, by_cost, by_cost_per_length;
  bool ok = true;
  all_costs_equal = prepare_repository(repository_pieces.items, repository_pieces.count,
                                       optimization_type, cut.precision, ascending, descending,
                                       by_cost, by_cost_per_length, demand, &ok);
  if (!ok) return;
  group_repository_by_priority(ascending.items, ascending.count, &number_of_repository_groups,
                               &repository_groups);
  set_counts(solution, ascending.count, demand.count, repository_pieces.count, demand_pieces.count);
  solution.reset();
  if (ascending.count == 0 || demand.count == 0 || number_of_repository_groups == 0) return;

  if (number_of_repository_groups == 1) {
    solve_with_angled_pass(solution, demand.items, demand.count, ascending.items, descending.items,
                           by_cost.items, by_cost_per_length.items, ascending.count);
    return;
  }

  t_demand_array pending;
  if (!pending.allocate(demand.count)) return;
  for (int g = 0; g < number_of_repository_groups && !stopped(); ++g) {
    int n = 0;
    for (int i = 0; i < demand.count; ++i)
      if (!solution.is_placed(demand.items[i].index)) pending.items[n++] = demand.items[i];
    if (n == 0) break;
    const int first = g == 0 ? 0 : repository_groups[g - 1] + 1;
    const int count = repository_groups[g] - first + 1;
    t_solution_1d fresh;
    fresh.copy_counts(solution);
    fresh.reset();
    solve_with_angled_pass(
        fresh, pending.items, n, ascending.items + first, descending.items + first,
        by_cost.items ? by_cost.items + first : nullptr,
        by_cost_per_length.items ? by_cost_per_length.items + first : nullptr, count);
    merge_group(solution, fresh);
  }
}

void TStrandex::solve_with_angled_pass(t_solution_1d& s, const t_demand_piece* demand, int n,
                                       const t_repository_piece* ascending,
                                       const t_repository_piece* descending,
                                       const t_repository_piece* by_cost,
                                       const t_repository_piece* by_cost_per_length, int m) {
  run_methods(s, demand, n, ascending, descending, by_cost, by_cost_per_length, m);
  if (stopped() || all_cuts_straight(demand, n)) return;
  int longest = 0;
  for (int i = 0; i < m; ++i)
    if (ascending[i].length > longest) longest = ascending[i].length;
  t_demand_array straight;
  if (!straight_cut_copy(demand, n, cut.blade, cut.space_between_cuts, cut.precision, longest,
                         straight) ||
      straight.count == 0)
    return;
  t_solution_1d fresh;
  fresh.copy_counts(s);
  fresh.reset();
  // The winning method names the method whose result is kept: the straight run's only
  // when its result replaces the first.
  const int first_winner = winning_method;
  run_methods(fresh, straight.items, straight.count, ascending, descending, by_cost,
              by_cost_per_length, m);
  relayout_with_angles(fresh);
  if (is_better_solution(fresh, s, 0, cut.precision))
    s.assign(fresh);
  else
    winning_method = first_winner;
}

void TStrandex::relayout_with_angles(t_solution_1d& s) {
  ::relayout_with_angles(s, *bar_filler, demand_pieces.items, demand_pieces.count, cut,
                         cut_not_matched_angles);
}

void TStrandex::solve_at_stock_length(t_demand_array& demand, int length, bool straight,
                                      const t_repository_array& ascending,
                                      const t_repository_array& descending,
                                      const t_repository_array& by_cost,
                                      const t_repository_array& by_cost_per_length) {
  const int n = demand.count;
  solution.reset();
  run_methods(solution, demand.items, n, ascending.items, descending.items, by_cost.items,
              by_cost_per_length.items, n);
  if (straight || stopped()) return;
  // The straight-cut copy for this length, re-laid with the real angles, competes with the
  // direct result before the length is judged.
  t_demand_array copy;
  if (!straight_cut_copy(demand.items, n, cut.blade, cut.space_between_cuts, cut.precision, length,
                         copy) ||
      copy.count == 0)
    return;
  t_solution_1d fresh;
  fresh.copy_counts(solution);
  fresh.reset();
  run_methods(fresh, copy.items, copy.count, ascending.items, descending.items, by_cost.items,
              by_cost_per_length.items, n);
  relayout_with_angles(fresh);
  if (is_better_solution(fresh, solution, 0, cut.precision)) solution.assign(fresh);
}

void TStrandex::run_stock_length_search(t_demand_array& demand) {
  const int n = demand.count;
  set_counts(solution, n, n, n, n);
  solution.reset();
  // Without demand there is no first length and nothing to cut.
  if (n == 0) return;
  if (!repository_pieces.allocate(n)) return;
  t_solution_1d best;
  set_counts(best, n, n, n, n);
  best.reset();
  delete[] repository_groups;
  repository_groups = new (std::nothrow) int[1];
  if (repository_groups) {
    repository_groups[0] = n - 1;
    number_of_repository_groups = 1;
  }
  all_costs_equal = 1;
  if (n > 1) sort_demand_by_priority(demand.items, 0, n - 1);

  t_repository_array ascending, descending, by_cost, by_cost_per_length;
  const bool type1 = optimization_type == 1;
  if (!ascending.allocate(n) || !descending.allocate(n) ||
      (type1 && (!by_cost.allocate(n) || !by_cost_per_length.allocate(n))))
    return;
  const bool straight = all_cuts_straight(demand.items, n);

  int64_t best_length = -1;
  int64_t t = demand.items[n - 1].length;
  if (t < stock_length_minimum) t = stock_length_minimum;
  while (t <= stock_length_maximum && !stopped()) {
    const int length = static_cast<int>(t);
    set_stock_length(repository_pieces, length, ascending, descending, type1 ? &by_cost : nullptr,
                     type1 ? &by_cost_per_length : nullptr);
    solve_at_stock_length(demand, length, straight, ascending, descending, by_cost,
                          by_cost_per_length);
    if (is_better_solution(solution, best, 0, cut.precision)) {
      best.assign(solution);
      best_length = t;
    }
    idle = 1;
    fire(range_step_callback);
    if (stop_requested || stop_flag.raised()) break;
    idle = 0;
    t += stock_length_step;
  }

  solution.assign(best);
  if (best_length < 0) return;
  if (!repository_pieces.allocate(solution.bars.count)) return;
  give_each_bar_its_stock(solution, repository_pieces, static_cast<int>(best_length));
}
