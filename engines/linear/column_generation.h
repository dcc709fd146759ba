// Column generation over cutting patterns: the linear relaxation of the covering
// problem is solved with the patterns at hand, its duals price a new pattern, and the
// loop goes on until no pattern improves or 301 solves have run. Small problems whose
// patterns can all be enumerated are searched exactly instead.
#pragma once
#include "core/list.h"
#include "core/stop_request.h"
#include "engines/linear/pattern.h"

// Solves after which the column generation stops even when a pattern would improve.
constexpr int k_last_pricing_iteration = 300;

// Leaves the repetitions in the patterns of the list. With a waste limit, or with more
// than 1000 patterns in the list, the list is refilled with starting patterns and priced;
// otherwise the enumerated patterns in the list are searched exactly (budget level x
// 10000) and, when that runs out, their relaxation is solved once. All repetitions stay
// 0 when a relaxation fails, or when a stop is requested (the pricing and the simplex
// look at the request between their steps).
void column_generation(const t_part_type* parts, int m, const t_stock_type* stocks, int stock_count,
                       t_list& patterns, int level, int max_garbage, int min_reused, int blade,
                       const t_stop_request& stop = t_stop_request());

// One starting pattern per part type, on the first stock type that holds it with an
// accepted rest: without waste limits filled greedily from that type on (cyclically,
// within the demand); with a waste limit one piece only, and the rest must lie outside
// the band max garbage < rest < min reused.
void initial_patterns(const t_part_type* parts, int m, const t_stock_type* stocks, int stock_count,
                      t_list& patterns, int max_garbage, int min_reused);
