// The first-fit family: one bar is opened per stock piece of an order, every demand
// piece then goes into one bar with room, and the bars left empty are dropped. Blade is
// the kerf after a piece; a piece that fills the rest exactly takes no kerf.
#pragma once
#include "engines/linear/pieces.h"
#include "engines/linear/solution.h"

// Each piece into the first bar in order with room (methods 18 and 19).
void first_fit_all_stock(t_solution_1d& candidate, const t_demand_piece* demand, int demand_count,
                         const t_repository_piece* order, int order_count, int max_pieces,
                         int blade);

// Each piece into the bar, up to one past the highest used, that leaves the least rest
// (method 22).
void best_fit_lookahead(t_solution_1d& candidate, const t_demand_piece* demand, int demand_count,
                        const t_repository_piece* order, int order_count, int max_pieces,
                        int blade);

// As first_fit_all_stock, with the placements rebuilt from the bars (method 23).
void first_fit_simple(t_solution_1d& candidate, const t_demand_piece* demand, int demand_count,
                      const t_repository_piece* order, int order_count, int max_pieces, int blade);
