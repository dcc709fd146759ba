// The bar-by-bar methods: each builds a solution one bar (or one pattern and its
// repetitions) at a time with the bar filler, from the pieces still unplaced.
#include <new>

#include "engines/linear/fill_callbacks.h"
#include "engines/linear/linear_component.h"

namespace {

// Moves the context's cursor past the pieces placed since it last moved.
bool any_unplaced(t_fill_context& context) {
  const t_solution_1d& s = *context.solution;
  // A reference: the advance stays in the context, so later calls and fill_one_stock_piece start
  // from the first piece not yet placed.
  int& i = context.first_unplaced;
  while (i < context.demand_count && s.is_placed(context.demand[i].index)) ++i;
  return i < context.demand_count;
}

// A run of stock pieces of one length in a method's order: [next_unused, end) are free.
struct t_stock_run {
  int next_unused = 0;
  int end = 0;
};

}  // namespace

bool TStrandex::fill_one_stock_piece(t_fill_context& context, const t_repository_piece& stock,
                                     unsigned char repeat, t_filler_callback pass,
                                     t_filler_callback result) {
  t_bar_filler& f = *bar_filler;
  const t_solution_1d& s = *context.solution;
  const int first = context.first_unplaced;
  if (first >= context.demand_count) return false;
  // Room for every piece from the cursor on; only the unplaced ones that fit the stock are copied,
  // so a 6500 piece is left out for a 6000 bar, as is any piece of length 0.
  t_demand_piece* pieces = f.pieces_to_write(context.demand_count - first);
  if (!pieces) return false;
  int n = 0;
  for (int i = first; i < context.demand_count; ++i) {
    const t_demand_piece& p = context.demand[i];
    if (!s.is_placed(p.index) && p.length > 0 && p.length <= stock.length) {
      pieces[n] = p;
      pieces[n].mark = 0;
      ++n;
    }
  }
  // Trims to the n copied even when n is 0, so a fill that fits nothing still leaves the filler
  // empty, and then returns false before any callback is set or run.
  f.keep_first_pieces(n);
  if (n == 0) return false;
  f.set_callbacks(this, pass, result, &context);
  f.bar_length = stock.length;
  f.bar_cost = stock.cost;
  f.take_cuts_keeping_precision(cut);
  f.seed = random_seed;
  f.repeat_pattern = repeat;
  // The filler is set up afresh for every stock piece; true after run means only that it ran, so
  // callers check whether the bar count grew.
  passes_without_improvement = 0;
  f.run();
  return true;
}

void TStrandex::finish_bar_method(t_solution_1d& candidate) {
  int64_t stock = 0;
  double without_blade = 0;
  // Overwrites both totals with sums over every bar of the list, so it belongs after a method has
  // built all its bars.
  for (t_list_node* node = candidate.bars.head; node; node = node->next) {
    const t_solution_bar* bar = t_solution_1d::bar_of(node);
    stock += bar->length;
    without_blade += bar->waste_without_blade;
  }
  candidate.utilized_stock_length = stock;
  candidate.waste_without_blade = without_blade;
}

namespace {

t_fill_context make_context(t_solution_1d& candidate, const t_repository_piece* order,
                            int order_count, const t_demand_piece* demand, int demand_count) {
  t_fill_context context;
  context.solution = &candidate;
  context.demand = demand;
  context.demand_count = demand_count;
  context.repository = order;
  context.repository_count = order_count;
  return context;
}

}  // namespace

void TStrandex::fill_single_length(t_solution_1d& candidate, const t_repository_piece* order,
                                   int order_count, const t_demand_piece* demand,
                                   int demand_count) {
  t_fill_context context = make_context(candidate, order, order_count, demand, demand_count);
  while (order_count > 0) {
    fire(method_progress_callback);
    if (stopped()) break;
    // Only order[0] is ever filled; its position is the count of bars made so far.
    context.stock_position = candidate.bars.count;
    if (!any_unplaced(context)) break;
    const int before = candidate.bars.count;
    if (!fill_one_stock_piece(context, order[0], 1, on_fill_pass, on_fill_repeated_bars)) break;
    const int given = bar_filler->get_number_of_pieces();
    // Three ways out: no bar added (otherwise the loop would never end), a last bar holding as
    // many pieces as the filler was given, or as many bars as stock pieces, e.g. 3 bars for an
    // order of 3.
    if (candidate.bars.count == before) break;
    if (t_solution_1d::bar_of(candidate.bars.tail)->num_utilized == given) break;
    if (candidate.bars.count >= order_count) break;
  }
  finish_bar_method(candidate);
}

void TStrandex::fill_single_length_quick(t_solution_1d& candidate, const t_repository_piece* order,
                                         int order_count, const t_demand_piece* demand,
                                         int demand_count) {
  t_fill_context context = make_context(candidate, order, order_count, demand, demand_count);
  // Zeroed once for the whole run, not per bar.
  trial_waste = 0;
  trial_cost = 0;
  while (order_count > 0) {
    fire(method_progress_callback);
    if (stopped()) {
      // Unlike fill_single_length, a stop here marks the candidate as not usable.
      candidate_usable = 0;
      break;
    }
    context.stock_position = candidate.bars.count;
    if (!any_unplaced(context)) break;
    const int before = candidate.bars.count;
    if (!fill_one_stock_piece(context, order[0], 1, on_fill_pass_stop,
                              on_fill_repeated_bars_summing))
      break;
    const int given = bar_filler->get_number_of_pieces();
    if (candidate.bars.count == before) break;
    if (t_solution_1d::bar_of(candidate.bars.tail)->num_utilized == given) break;
    if (candidate.bars.count >= order_count) break;
  }
  finish_bar_method(candidate);
}

void TStrandex::fill_best_stock_per_bar(t_solution_1d& candidate, const t_repository_piece* order,
                                        int order_count, const t_demand_piece* demand,
                                        int demand_count, int filler_limit) {
  t_fill_context context = make_context(candidate, order, order_count, demand, demand_count);
  bar_filler->set_max_table_length(filler_limit);
  // Every bar tries the first unused piece of each run of equal length in the order and
  // is cut from one of those, so a run's used pieces are always its first ones.
  int runs = 0;
  // Counts runs of neighbouring equal lengths only: 6000, 6000, 5000, 6000 gives 3 runs.
  for (int i = 0; i < order_count; ++i)
    if (i == 0 || order[i].length != order[i - 1].length) ++runs;
  t_stock_run* run = runs > 0 ? new (std::nothrow) t_stock_run[runs] : nullptr;
  if (!run) {
    finish_bar_method(candidate);
    return;
  }
  for (int i = 0, r = -1; i < order_count; ++i) {
    // r starts at -1 so the first piece opens run 0; for 6000, 6000, 5000 this gives {0, 2} and
    // {2, 3}.
    if (i == 0 || order[i].length != order[i - 1].length) run[++r].next_unused = i;
    run[r].end = i + 1;
  }

  // Each pass adds one bar, cut from the stock piece whose trial left the least waste.
  while (!stopped() && candidate.bars.count < order_count) {
    double best_waste = 9.223372036854775807e18;
    int chosen = -1;
    t_stock_run* chosen_run = nullptr;
    int last_filled = -1;
    bool tried = false;
    int last_length = 0;
    for (int r = 0; r < runs; ++r) {
      if (stopped()) break;
      const int i = run[r].next_unused;
      if (i == run[r].end) continue;
      // Runs of one length are apart only when a run between them is used up: with 6000, 5000,
      // 6000 and no 5000 left, the second 6000 run would repeat the first trial.
      if (tried && order[i].length == last_length) continue;
      tried = true;
      last_length = order[i].length;
      // Nothing left to place: chosen stays -1 and the outer loop ends.
      if (!any_unplaced(context)) break;
      trial_placed = 0;
      // Here the position is the stock piece's place in the order, not the bar count.
      context.stock_position = i;
      // A trial that fits no piece still empties the filler: only a fill that ran is kept.
      last_filled =
          fill_one_stock_piece(context, order[i], 0, on_fill_pass, on_fill_trial) ? i : -1;
      // A trial must place a piece and beat the best by more than the tolerance, so on a tie the
      // earlier run keeps the bar.
      if (trial_placed >= 1 && trial_waste < best_waste - cut.precision) {
        best_waste = trial_waste;
        chosen = i;
        chosen_run = &run[r];
      }
    }
    if (chosen < 0 || stopped()) break;
    context.stock_position = chosen;
    const int before = candidate.bars.count;
    // The trials change nothing, so when the chosen piece was tried last the filler still
    // holds the very fill a new one would make.
    if (chosen == last_filled)
      bar_filler->report_last_fill(on_fill_one_bar);
    else
      fill_one_stock_piece(context, order[chosen], 0, on_fill_pass, on_fill_one_bar);
    if (candidate.bars.count == before) break;
    t_solution_bar* bar = t_solution_1d::bar_of(candidate.bars.tail);
    const int position = candidate.bars.count - 1;
    bar->stock_index = order[chosen].index;
    // The run moves on so no later trial offers the stock piece just cut; set_utilized_stock then
    // ties that piece to the bar's position.
    chosen_run->next_unused += 1;
    candidate.set_utilized_stock(order[chosen].index, position);
  }
  delete[] run;
  finish_bar_method(candidate);
}

void TStrandex::fill_stock_in_order(t_solution_1d& candidate, const t_repository_piece* order,
                                    int order_count, const t_demand_piece* demand,
                                    int demand_count) {
  t_fill_context context = make_context(candidate, order, order_count, demand, demand_count);
  // Each stock piece gets one fill in the order given; when the fill adds no bar the piece stays
  // unused and the next position is tried.
  for (int position = 0; position < order_count; ++position) {
    fire(method_progress_callback);
    if (stopped()) {
      candidate_usable = 0;
      break;
    }
    // Breaks rather than skipping: once every piece is placed, no later stock piece can take one.
    if (!any_unplaced(context)) break;
    context.stock_position = position;
    const int before = candidate.bars.count;
    if (fill_one_stock_piece(context, order[position], 0, on_fill_pass, on_fill_one_bar) &&
        candidate.bars.count > before) {
      t_solution_bar* bar = t_solution_1d::bar_of(candidate.bars.tail);
      bar->stock_index = order[position].index;
      candidate.set_utilized_stock(order[position].index, candidate.bars.count - 1);
    }
  }
  finish_bar_method(candidate);
}
