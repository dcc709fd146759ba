// The bar filler's callbacks for the bar-by-bar methods: when to end the angled search,
// and how a filled bar (and its repetitions) becomes bars of the solution.
#include "engines/linear/fill_callbacks.h"

#include <new>

#include "engines/linear/linear_component.h"

// After each pass of the filler, counts the passes in a row that brought no improvement, and an
// improving pass sets the count back to zero. Once the count reaches `pass_limit`, or `idle` is
// set, the filler is stopped.
void TStrandex::on_fill_pass(void* user_data, void* /*context*/) {
  TStrandex& c = *static_cast<TStrandex*>(user_data);
  t_bar_filler& f = *c.bar_filler;
  if (f.get_improved())
    c.passes_without_improvement = 0;
  else
    c.passes_without_improvement += 1;
  if (c.passes_without_improvement >= c.pass_limit || c.idle) {
    f.stop();
    // The counter is cleared on stopping so that the next fill on this component starts counting
    // from zero.
    c.passes_without_improvement = 0;
  }
}

// Stops the filler after its first pass, whatever that pass found.
void TStrandex::on_fill_pass_stop(void* user_data, void* /*context*/) {
  static_cast<TStrandex*>(user_data)->bar_filler->stop();
}

// Turns the filler's placed pieces into up to `rows` bars. Row r goes on the stock piece at
// `stock_position + r`, and the loop ends at the end of the stock order. Every bar of one call
// shares the pattern number taken before the first is added. For example, with 3 bars already in
// the solution and 2 rows, both new bars get pattern 3.
void TStrandex::make_bars_from_rows(TStrandex& c, t_fill_context& context, int rows,
                                    bool add_trial_waste) {
  t_bar_filler& f = *c.bar_filler;
  t_solution_1d& s = *context.solution;
  const int k = f.get_number_of_placed();
  if (k <= 0) return;
  const int pattern_number = s.bars.count;
  for (int r = 0; r < rows; ++r) {
    const int position = context.stock_position + r;
    // A row past the stock order ends the loop, so fewer bars than `rows` can be made.
    if (position < 0 || position >= context.repository_count) break;
    const t_repository_piece& stock = context.repository[position];
    t_solution_bar* bar = new (std::nothrow) t_solution_bar;
    if (!bar) return;
    bool complete = true;
    for (int i = 0; i < k; ++i) {
      t_bar_piece entry;
      // The entry names a position among the filler's own pieces, so it is checked against their
      // count and then swapped for the piece's `index`. A failure drops only this bar; bars made
      // for earlier rows stay in the solution.
      if (!f.get_repetition_piece(i, r, &entry) || entry.demand_index < 0 ||
          entry.demand_index >= f.get_number_of_pieces()) {
        complete = false;
        break;
      }
      const t_demand_piece& piece = f.given_pieces()[entry.demand_index];
      entry.demand_index = piece.index;
      if (!bar->add_piece(entry)) {
        complete = false;
        break;
      }
      // The utilized length is the sum of the piece lengths, with no blade counted.
      bar->utilized_part_length += piece.length;
    }
    if (!complete) {
      delete bar;
      return;
    }
    bar->stock_index = stock.index;
    bar->length = f.bar_length;
    // Waste, cost and utility come from the filler's one filled bar, so every row gets the same
    // values.
    bar->waste = f.get_waste();
    bar->cost = f.bar_cost;
    bar->utility = f.get_utility();
    bar->last_blade_thick = f.last_blade_thick;
    bar->waste_without_blade = f.waste_without_blade;
    bar->pattern_number = pattern_number;
    for (int i = 0; i < bar->num_utilized; ++i)
      s.set_placement(bar->pieces[i].demand_index, bar->stock_index);
    const int at = s.add_bar(bar);
    s.utilized_part_length += bar->utilized_part_length;
    s.waste += bar->waste;
    s.cost += bar->cost;
    s.utility += bar->utility;
    if (bar->waste > 0) s.num_wastes += 1;
    s.set_utilized_stock(bar->stock_index, at);
    // Only the summing variant adds to `trial_waste`, one bar's waste per row.
    if (add_trial_waste) c.trial_waste += bar->waste;
  }
}

namespace {

// Caps the rows at the stock not yet matched by a bar. For example, with 10 stock pieces, 7 bars
// and 5 repetitions, it allows 3. A negative result makes no rows.
int rows_allowed(const TStrandex& /*c*/, const t_fill_context& context, int repetitions) {
  const int free_stock = context.repository_count - context.solution->bars.count;
  return repetitions < free_stock ? repetitions : free_stock;
}

}  // namespace

void TStrandex::on_fill_repeated_bars(void* user_data, void* context) {
  TStrandex& c = *static_cast<TStrandex*>(user_data);
  t_fill_context& ctx = *static_cast<t_fill_context*>(context);
  make_bars_from_rows(c, ctx, rows_allowed(c, ctx, c.bar_filler->get_number_of_repetitions()),
                      false);
}

void TStrandex::on_fill_repeated_bars_summing(void* user_data, void* context) {
  TStrandex& c = *static_cast<TStrandex*>(user_data);
  t_fill_context& ctx = *static_cast<t_fill_context*>(context);
  make_bars_from_rows(c, ctx, rows_allowed(c, ctx, c.bar_filler->get_number_of_repetitions()),
                      true);
}

void TStrandex::on_fill_one_bar(void* user_data, void* context) {
  TStrandex& c = *static_cast<TStrandex*>(user_data);
  t_fill_context& ctx = *static_cast<t_fill_context*>(context);
  // Makes at most one bar, even when the filler reports several repetitions.
  make_bars_from_rows(c, ctx, c.bar_filler->get_number_of_repetitions() > 0 ? 1 : 0, false);
}

// Records the filler's result for a trial without building any bar.
void TStrandex::on_fill_trial(void* user_data, void* /*context*/) {
  TStrandex& c = *static_cast<TStrandex*>(user_data);
  const t_bar_filler& f = *c.bar_filler;
  c.trial_placed = f.get_number_of_placed();
  c.trial_waste = f.get_waste();
  c.trial_cost = f.bar_cost;
  c.trial_utility = f.get_utility();
}
