// The method driver: runs the numbered methods that a decision table picks for the
// sub-problem, keeps the best result and records every method's statistics.
#include <new>

#include "core/tolerance.h"
#include "engines/linear/first_fit_methods.h"
#include "engines/linear/linear_component.h"

namespace {

enum t_acceptance {
  accept_taken,                 // the result becomes the best without comparison
  accept_flag_better,           // better, and the candidate-usable flag is set
  accept_better,                // better
  accept_flag_or_large_better,  // better, and the flag is set or the demand is large
  accept_better_unrecorded,     // better; no statistics row, the winner unchanged
  accept_by_method,             // the method changes the best itself and records its row
};

constexpr int k_large_demand = 30000;
constexpr int k_unlimited_table = 1000000000;

}  // namespace

// What one call of the driver works on: the best and candidate solutions, the demand,
// the four stock orders and the facts its decision table asks about.
struct t_method_run {
  t_method_run(t_solution_1d& best_so_far, t_solution_1d& candidate_solution)
      : best(best_so_far), candidate(candidate_solution) {}

  t_solution_1d& best;
  t_solution_1d& candidate;
  const t_demand_piece* demand = nullptr;
  int n = 0;
  const t_repository_piece* ascending = nullptr;
  const t_repository_piece* descending = nullptr;
  const t_repository_piece* by_cost = nullptr;
  const t_repository_piece* by_cost_per_length = nullptr;
  int m = 0;
  bool waste_limit = false;   // max garbage waste or min reused waste is set
  bool single = false;        // the stock has one length
  bool large = false;         // too many pieces for the bar-by-bar methods
  bool straight = false;      // every cut is square
  bool pieces_free = false;   // no maximum of pieces per bar
  bool costs_differ = false;  // cost optimisation over stock of different costs
  bool utility = false;       // utility optimisation
  int64_t level = 0;
  t_list collected;  // bars of the bar-by-bar methods, for the angled method
};

// The runners of the method table: each runs one method, on the candidate unless it says
// otherwise, and answers whether it ran.
struct t_method_runners {
  static bool single_length(TStrandex& c, t_method_run& r, const t_repository_piece* order, int) {
    c.fill_single_length(r.candidate, order, r.m, r.demand, r.n);
    return true;
  }
  static bool single_length_quick(TStrandex& c, t_method_run& r, const t_repository_piece* order,
                                  int) {
    c.fill_single_length_quick(r.candidate, order, r.m, r.demand, r.n);
    return true;
  }
  static bool best_stock_per_bar(TStrandex& c, t_method_run& r, const t_repository_piece* order,
                                 int limit) {
    c.fill_best_stock_per_bar(r.candidate, order, r.m, r.demand, r.n, limit);
    return true;
  }
  static bool stock_in_order(TStrandex& c, t_method_run& r, const t_repository_piece* order, int) {
    c.fill_stock_in_order(r.candidate, order, r.m, r.demand, r.n);
    return true;
  }
  static bool column_generation(TStrandex& c, t_method_run& r, const t_repository_piece* order,
                                int) {
    return c.column_generation_method(r.candidate, r.demand, r.n, order, r.m);
  }
  static bool exact_values(TStrandex& c, t_method_run& r, const t_repository_piece* order, int) {
    return c.exact_value_search(r.candidate, r.demand, r.n, order, r.m);
  }
  static bool first_fit(TStrandex& c, t_method_run& r, const t_repository_piece* order, int) {
    first_fit_all_stock(r.candidate, r.demand, r.n, order, r.m, c.cut.max_pieces, c.cut.blade);
    return true;
  }
  static bool lookahead(TStrandex& c, t_method_run& r, const t_repository_piece* order, int) {
    best_fit_lookahead(r.candidate, r.demand, r.n, order, r.m, c.cut.max_pieces, c.cut.blade);
    return true;
  }
  static bool simple_first_fit(TStrandex& c, t_method_run& r, const t_repository_piece* order,
                               int) {
    first_fit_simple(r.candidate, r.demand, r.n, order, r.m, c.cut.max_pieces, c.cut.blade);
    return true;
  }
  // Takes the collected bars over.
  static bool angled_patterns(TStrandex& c, t_method_run& r, const t_repository_piece* order, int) {
    return c.angled_patterns_method(r.candidate, r.collected, r.demand, r.n, order, r.m);
  }
  // Works on the best: its statistics row is filled from the best, and it wins when it
  // changed a bar.
  static bool reorder(TStrandex& c, t_method_run& r, const t_repository_piece*, int) {
    c.method_start = clock();
    const int changed = c.reorder_for_angles(r.best);
    if (changed < 0) return false;
    record_method_statistics(25, c.method_statistics, r.best, c.method_start);
    if (changed > 0) c.winning_method = 25;
    return true;
  }
};

namespace {

// The parts of the decision table. Each is entered when its condition holds as the
// driver reaches it; the last two also need the run not to have been stopped.
enum t_block {
  block_waste_limit,  // a waste limit is set
  block_bar_by_bar,   // no waste limit and a demand that is not large
  block_straight,     // no waste limit and every cut square
  block_angled,       // no waste limit and some cut mitred
};

enum t_progress {
  progress_first,    // the progress callback fires, then a stopped run skips the method
  progress_checked,  // a stopped run skips the method, else the progress callback fires
  progress_none,     // a stopped run skips the method; no progress callback
};

// When the candidate-usable flag is set.
enum t_flag_rule { flag_kept, flag_before, flag_before_if_large, flag_after };

enum t_order { order_ascending, order_descending, order_by_cost, order_by_cost_per_length };

// The reachable-length limit the filler gets before the method.
enum t_table_limit { limit_kept, limit_unlimited, limit_scaled, limit_first_fit };

typedef bool (*t_condition)(const t_method_run&);
typedef bool (*t_runner)(TStrandex&, t_method_run&, const t_repository_piece*, int);

struct t_method_step {
  t_block block;
  int method;  // its statistics row; -1 none
  t_condition when;
  t_progress progress;
  t_condition runs_if;  // asked after the progress callback
  t_flag_rule flag;
  t_order order;
  t_table_limit limit;
  t_acceptance acceptance;
  t_runner run;
};

bool always(const t_method_run&) { return true; }
bool one_length(const t_method_run& r) { return r.single; }
bool several_lengths(const t_method_run& r) { return !r.single; }
bool several_lengths_and_costs(const t_method_run& r) {
  return !r.single && r.costs_differ && r.by_cost && r.by_cost_per_length;
}
bool mitred(const t_method_run& r) { return !r.straight; }
bool straight_and_pieces_free(const t_method_run& r) { return r.straight && r.pieces_free; }
bool pieces_free(const t_method_run& r) { return r.pieces_free; }
bool utility_type(const t_method_run& r) { return r.utility; }
bool not_large(const t_method_run& r) { return !r.large; }
bool not_large_and_lengths_differ(const t_method_run& r) {
  return !r.large && r.m > 0 && r.descending[0].length != r.descending[r.m - 1].length;
}
bool level_covers_stock_and_demand(const t_method_run& r) {
  return r.level * 100 >= static_cast<int64_t>(r.m) + r.n;
}
bool level_covers_stock(const t_method_run& r) { return r.level * 10 >= r.m; }

typedef t_method_runners R;

// Whether the filler takes the same path for every stock piece of the order under both
// table limits: the reachable-length search takes a piece no longer than the limit and
// than the largest table, so no stock length may lie between the two bounds.
bool same_fill_path(const t_repository_piece* order, int m, int a, int b) {
  const int lower = min_value(min_value(a, b), k_max_reachable_table_positions);
  const int upper = min_value(max_value(a, b), k_max_reachable_table_positions);
  for (int i = 0; i < m; ++i)
    if (order[i].length >= 0 && order[i].length > lower && order[i].length <= upper) return false;
  return true;
}

// The decision table, in the order the methods run.
const t_method_step k_method_steps[] = {
    // block, method, when, progress, runs_if, flag, order, limit, acceptance, runner
    {block_waste_limit, 0, one_length, progress_first, always, flag_after, order_ascending,
     limit_unlimited, accept_taken, R::single_length},
    {block_waste_limit, 7, several_lengths, progress_first, always, flag_after, order_ascending,
     limit_unlimited, accept_taken, R::best_stock_per_bar},
    {block_waste_limit, 25, mitred, progress_none, always, flag_kept, order_ascending, limit_kept,
     accept_by_method, R::reorder},
    {block_waste_limit, 16, straight_and_pieces_free, progress_checked, always, flag_kept,
     order_ascending, limit_kept, accept_flag_or_large_better, R::column_generation},

    {block_bar_by_bar, 0, one_length, progress_first, always, flag_kept, order_ascending,
     limit_scaled, accept_taken, R::single_length},
    {block_bar_by_bar, 2, one_length, progress_checked, always, flag_before, order_ascending,
     limit_first_fit, accept_flag_better, R::single_length},
    {block_bar_by_bar, 4, one_length, progress_checked, always, flag_before, order_ascending,
     limit_first_fit, accept_flag_better, R::single_length_quick},
    {block_bar_by_bar, 7, several_lengths, progress_first, always, flag_after, order_ascending,
     limit_scaled, accept_taken, R::best_stock_per_bar},
    {block_bar_by_bar, 8, several_lengths, progress_none, always, flag_kept, order_descending,
     limit_scaled, accept_flag_better, R::best_stock_per_bar},
    {block_bar_by_bar, 10, several_lengths, progress_first, always, flag_kept, order_descending,
     limit_first_fit, accept_flag_better, R::best_stock_per_bar},
    {block_bar_by_bar, 11, several_lengths, progress_checked, always, flag_before, order_ascending,
     limit_scaled, accept_flag_better, R::stock_in_order},
    {block_bar_by_bar, 12, several_lengths, progress_first, always, flag_kept, order_descending,
     limit_scaled, accept_flag_better, R::stock_in_order},
    {block_bar_by_bar, 13, several_lengths_and_costs, progress_checked, always, flag_before,
     order_by_cost, limit_scaled, accept_flag_better, R::stock_in_order},
    {block_bar_by_bar, 14, several_lengths_and_costs, progress_checked, always, flag_before,
     order_by_cost_per_length, limit_scaled, accept_flag_better, R::stock_in_order},

    {block_straight, 16, pieces_free, progress_first, always, flag_kept, order_ascending,
     limit_kept, accept_flag_or_large_better, R::column_generation},
    {block_straight, 17, utility_type, progress_first, not_large, flag_kept, order_ascending,
     limit_kept, accept_flag_better, R::exact_values},
    {block_straight, 18, always, progress_first, not_large, flag_kept, order_ascending, limit_kept,
     accept_flag_better, R::first_fit},
    {block_straight, 19, always, progress_first, not_large_and_lengths_differ, flag_kept,
     order_descending, limit_kept, accept_better, R::first_fit},
    // Nothing before these sets the flag for a large demand; without it their results
    // could never fill an empty best.
    {block_straight, 22, level_covers_stock_and_demand, progress_checked, always,
     flag_before_if_large, order_ascending, limit_kept, accept_flag_better, R::lookahead},
    {block_straight, 23, level_covers_stock, progress_checked, always, flag_before_if_large,
     order_ascending, limit_kept, accept_flag_better, R::simple_first_fit},

    {block_angled, -1, always, progress_first, always, flag_kept, order_ascending, limit_kept,
     accept_better_unrecorded, R::angled_patterns},
    {block_angled, 25, always, progress_none, always, flag_kept, order_ascending, limit_kept,
     accept_by_method, R::reorder},
};

// The facts of the job that the decision table asks about.
void describe_job(t_method_run& run, const t_cut_settings& cut, int optimization_type,
                  bool all_costs_equal, int optimization_level) {
  run.waste_limit = cut.max_garbage_waste != 0 || cut.min_reused_waste != 0;
  run.large = run.n > k_large_demand;
  run.straight = all_cuts_straight(run.demand, run.n);
  run.pieces_free = cut.max_pieces == 0;
  run.costs_differ = optimization_type == 1 && !all_costs_equal;
  run.utility = optimization_type == 2;
  run.level = optimization_level;
}

// Whether the driver enters a part of the table as it reaches it.
bool enters_block(t_block block, const t_method_run& run, bool stopped) {
  switch (block) {
    case block_waste_limit:
      return run.waste_limit;
    case block_bar_by_bar:
      return !run.waste_limit && !run.large;
    case block_straight:
      return !run.waste_limit && run.straight && !stopped;
    case block_angled:
      return !run.waste_limit && !run.straight && !stopped;
  }
  return false;
}

// The filler's table length for a step: kept, unlimited, the scaled limit of the job or
// none (first fit).
int table_limit(t_table_limit rule, int kept, int scaled) {
  switch (rule) {
    case limit_unlimited:
      return k_unlimited_table;
    case limit_scaled:
      return scaled;
    case limit_first_fit:
      return 0;
    case limit_kept:
      break;
  }
  return kept;
}

// 10^9 / (distinct lengths x pieces), in 64 bits: the product passes 2^31 easily.
int scaled_filler_limit(int lengths, int n) {
  if (lengths <= 0 || n <= 0) return 0;
  return static_cast<int>(1000000000LL / (static_cast<int64_t>(lengths) * n));
}

// The bars of the best-stock-per-bar method just run, when the next step runs that
// method again on the same order: a fill depends only on the order, the demand and the
// path the table limit gives, so the next step takes these bars if the path is the same.
class t_kept_fill {
 public:
  // At the top of every step: only the step just before may hand its bars on.
  void begin_step() {
    kept_step = previous_step;
    kept_limit = previous_limit;
    previous_step = nullptr;
  }
  // Whether `step` repeats the kept fill, so that its bars can be taken as they are.
  bool repeated_by(const t_method_step& step, const t_repository_piece* order, int m,
                   int limit) const {
    return kept_step && step.run == R::best_stock_per_bar &&
           kept_step->run == R::best_stock_per_bar && kept_step->order == step.order &&
           same_fill_path(order, m, kept_limit, limit);
  }
  const t_solution_1d& bars() const { return previous; }
  // Keeps the bars of step `i`, which ran, when the step after it runs the same method on
  // the same order.
  void keep_for_next(size_t i, size_t steps, int limit, const t_solution_1d& candidate) {
    const t_method_step& step = k_method_steps[i];
    if (step.run == R::best_stock_per_bar && i + 1 < steps &&
        k_method_steps[i + 1].run == step.run && k_method_steps[i + 1].order == step.order &&
        previous.assign(candidate)) {
      previous_step = &step;
      previous_limit = limit;
    }
  }

 private:
  t_solution_1d previous;
  const t_method_step* previous_step = nullptr;
  int previous_limit = 0;
  const t_method_step* kept_step = nullptr;
  int kept_limit = 0;
};

void free_collected_bars(t_list& collected) {
  for (t_list_node* node = collected.head; node; node = node->next)
    delete t_solution_1d::bar_of(node);
  collected.clear();
}

}  // namespace

void TStrandex::fire(const t_linear_callback_slot& slot) {
  if (slot.function) slot.function(slot.user_data);
}

void TStrandex::begin_method(t_solution_1d& candidate) {
  candidate.reset();
  method_start = clock();
  random.seed(static_cast<unsigned int>(random_seed));
}

void TStrandex::finish_method(int m, t_solution_1d& candidate, t_solution_1d& best,
                              int acceptance) {
  record_method_statistics(m, method_statistics, candidate, method_start);
  bool take = false;
  switch (acceptance) {
    case accept_taken:
      take = true;
      break;
    case accept_flag_better:
      take =
          candidate_usable && is_better_solution(candidate, best, optimization_type, cut.precision);
      break;
    case accept_better:
      take = is_better_solution(candidate, best, optimization_type, cut.precision);
      break;
  }
  if (take) {
    best.assign(candidate);
    winning_method = m;
  }
}

void TStrandex::collect_bars(t_list& collected, const t_solution_1d& candidate) {
  for (t_list_node* node = candidate.bars.head; node; node = node->next) {
    t_solution_bar* copy = new (std::nothrow) t_solution_bar;
    if (!copy || !copy->assign(*t_solution_1d::bar_of(node))) {
      delete copy;
      return;
    }
    copy->pattern_number += collected.count;
    collected.append(copy);
  }
}

void TStrandex::order_straight_bars(t_solution_1d& s) {
  auto length_of = [this](const t_bar_piece& p) {
    return p.demand_index >= 0 && p.demand_index < demand_pieces.count
               ? demand_pieces.items[p.demand_index].length
               : 0;
  };
  for (t_list_node* node = s.bars.head; node; node = node->next) {
    t_solution_bar& bar = *t_solution_1d::bar_of(node);
    bool straight = true;
    for (int i = 0; i < bar.num_utilized && straight; ++i) {
      const int d = bar.pieces[i].demand_index;
      straight = d >= 0 && d < demand_pieces.count && demand_pieces.items[d].angle1 == 90 &&
                 demand_pieces.items[d].angle2 == 90;
    }
    if (!straight) continue;
    for (int i = 0; i < bar.num_utilized; ++i)
      for (int j = i + 1; j < bar.num_utilized; ++j)
        if (length_of(bar.pieces[j]) > length_of(bar.pieces[i])) {
          const t_bar_piece t = bar.pieces[i];
          bar.pieces[i] = bar.pieces[j];
          bar.pieces[j] = t;
        }
  }
  s.touch();
}

void TStrandex::run_methods(t_solution_1d& best, const t_demand_piece* demand, int n,
                            const t_repository_piece* ascending,
                            const t_repository_piece* descending, const t_repository_piece* by_cost,
                            const t_repository_piece* by_cost_per_length, int m) {
  t_solution_1d k;
  k.copy_counts(best);

  int lengths = 0;
  const bool single = single_stock_length(ascending, m, &lengths);
  const int filler_limit = scaled_filler_limit(lengths, n);
  t_method_run run(best, k);
  run.demand = demand;
  run.n = n;
  run.ascending = ascending;
  run.descending = descending;
  run.by_cost = by_cost;
  run.by_cost_per_length = by_cost_per_length;
  run.m = m;
  run.single = single;
  describe_job(run, cut, optimization_type, all_costs_equal != 0, optimization_level);
  candidate_usable = 0;

  const t_repository_piece* const orders[] = {ascending, descending, by_cost, by_cost_per_length};
  t_kept_fill kept;
  bool entered = false;
  const size_t steps = sizeof k_method_steps / sizeof k_method_steps[0];
  for (size_t i = 0; i < steps; ++i) {
    const t_method_step& step = k_method_steps[i];
    kept.begin_step();
    if (i == 0 || step.block != k_method_steps[i - 1].block)
      entered = enters_block(step.block, run, stopped());
    if (!entered || !step.when(run)) continue;
    if (step.progress != progress_first && stopped()) continue;
    if (step.flag == flag_before || (step.flag == flag_before_if_large && run.large))
      candidate_usable = 1;
    if (step.progress != progress_none) fire(progress_callback);
    if (stopped() || !step.runs_if(run)) continue;

    const int limit = table_limit(step.limit, bar_filler->get_max_table_length(), filler_limit);
    bar_filler->set_max_table_length(limit);
    const t_repository_piece* order = orders[step.order];
    if (step.acceptance == accept_by_method) {
      step.run(*this, run, order, limit);
      continue;
    }
    bool ran = false;
    if (kept.repeated_by(step, order, m, limit)) {
      begin_method(k);
      ran = k.assign(kept.bars());
    }
    if (!ran) {
      begin_method(k);
      ran = step.run(*this, run, order, limit);
    }
    if (ran) kept.keep_for_next(i, steps, limit, k);
    if (step.acceptance == accept_better_unrecorded) {
      if (ran && is_better_solution(k, best, optimization_type, cut.precision)) best.assign(k);
    } else if (ran) {
      const bool either = step.acceptance == accept_flag_or_large_better;
      finish_method(step.method, k, best,
                    either ? (run.large ? accept_better : accept_flag_better) : step.acceptance);
    }
    if (step.flag == flag_after) candidate_usable = 1;
    if (step.block == block_bar_by_bar && !run.straight) collect_bars(run.collected, k);
  }

  order_straight_bars(best);
  k.clear();
  free_collected_bars(run.collected);
}
