// What the patterns leave is cut bar by bar: the remaining pieces of every part type and
// the free pieces of every stock type go to a heuristic whose bars follow the patterns'.
#include <new>

#include "engines/linear/first_fit_methods.h"
#include "engines/linear/linear_component.h"
#include "engines/linear/pattern_rounding.h"
#include "engines/linear/sort_orders.h"

// Cuts the units the patterns leave over. It gathers the remaining units of every part type and
// the free bars of every stock type into flat arrays, orders that stock by cost per length, and
// lays the units out in a fresh solution sized like s, which is then appended to s. The layout
// comes from the component's best-stock-per-bar filler or from first fit over all stock with the
// component's blade. Nothing changes when no unit or no free bar is left, or when an allocation or
// the reset fails.
void t_pattern_rounding::repair_leftovers(t_solution_1d& s, const t_part_types& parts,
                                          const t_stock_types& stocks, const t_demand_piece* demand,
                                          const t_repository_piece* repository, int /*blade*/,
                                          bool best_stock_per_bar, TStrandex& component) {
  int pieces = 0, free_stock = 0;
  for (int i = 0; i < parts.count; ++i)
    if (parts.items[i].count > 0) pieces += parts.items[i].count;
  for (int j = 0; j < stocks.count; ++j)
    if (stocks.items[j].count > 0) free_stock += stocks.items[j].count;
  if (pieces == 0 || free_stock == 0) return;
  t_demand_array left_demand;
  t_repository_array left_stock;
  if (!left_demand.allocate(pieces) || !left_stock.allocate(free_stock)) return;
  // Types with a zero or negative count add nothing to the totals and their inner loops never run,
  // so each copy loop writes exactly pieces or free_stock entries, unit c of a type coming from
  // slot first + c.
  int k = 0;
  for (int i = 0; i < parts.count; ++i)
    for (int c = 0; c < parts.items[i].count; ++c)
      left_demand.items[k++] = demand[parts.items[i].first + c];
  k = 0;
  for (int j = 0; j < stocks.count; ++j)
    for (int c = 0; c < stocks.items[j].count; ++c)
      left_stock.items[k++] = repository[stocks.items[j].first + c];
  if (free_stock > 1)
    sort_stock_by_cost_per_length(left_stock.items, 0, free_stock - 1, component.cut.precision);

  t_solution_1d fresh;
  fresh.num_stock = s.num_stock;
  fresh.num_parts = s.num_parts;
  fresh.allocated_num_stock = s.allocated_num_stock;
  fresh.allocated_num_parts = s.allocated_num_parts;
  if (!fresh.reset()) return;
  if (best_stock_per_bar)
    component.fill_best_stock_per_bar(fresh, left_stock.items, free_stock, left_demand.items,
                                      pieces, 1000000000);
  else
    first_fit_all_stock(fresh, left_demand.items, pieces, left_stock.items, free_stock, 0,
                        component.cut.blade);
  s.append(fresh);
}
