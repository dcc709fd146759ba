// The orders in which the linear component sorts demand and stock. All are in-place
// quick sorts over [first, last] around the middle element; equal keys may end in any
// order, but always the same one for the same input. Cost keys compare with the given
// precision as tolerance.
#pragma once
#include "engines/linear/pieces.h"

// Length ascending.
void sort_demand_by_length(t_demand_piece* pieces, int first, int last);
// Priority ascending, length descending, index ascending.
void sort_demand_by_priority(t_demand_piece* pieces, int first, int last);
// Priority ascending, value descending.
void sort_demand_by_value(t_demand_piece* pieces, int first, int last);

// Priority ascending, length ascending, cost ascending.
void sort_stock_ascending(t_repository_piece* pieces, int first, int last, double precision);
// Priority ascending, length descending, cost ascending.
void sort_stock_descending(t_repository_piece* pieces, int first, int last, double precision);
// Length descending, cost ascending.
void sort_stock_by_length(t_repository_piece* pieces, int first, int last, double precision);
// A stock piece as the length order sees it: its cost and length, and its position in
// the array it was taken from. Large stocks are sorted in this form, a fraction of the
// piece's size.
struct t_stock_key {
  double cost;
  int length;
  int source;
};
// Length descending, cost ascending: the very comparisons and exchanges of
// sort_stock_by_length on the pieces the keys were taken from, so the sources end in
// the same order.
void sort_stock_keys_by_length(t_stock_key* keys, int first, int last, double precision);

// Priority ascending, cost ascending, length ascending.
void sort_stock_by_cost(t_repository_piece* pieces, int first, int last, double precision);
// Priority ascending, cost per unit of length ascending, length ascending.
void sort_stock_by_cost_per_length(t_repository_piece* pieces, int first, int last,
                                   double precision);

// A value and an integer key; the greedy pricing of the column generation sorts them.
struct t_ratio {
  double value;
  int key;
};
// Value descending (tolerance 1e-10), then key ascending; `alongside` (may be null)
// is moved with the pairs.
void sort_ratios(t_ratio* ratios, int* alongside, int first, int last);
