// The order in which a run takes its input: stocks by priority, area and index; parts by
// how many stocks can hold them, then by falling area. Every sort here and in the part
// orderings follows one quicksort scheme, so records equal in every key end up in the
// order that scheme gives them, which the searches' results depend on.
#pragma once
#include <cstdint>

#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_stock.h"

// Sorts stocks[lo..hi] in place, exchanging order[] in step: priority ascending, then
// area ascending (within 1e-4 equal), then index ascending.
void sort_stocks(t_rect_stock* stocks, int32_t* order, int32_t lo, int32_t hi);
// Sorts parts[lo..hi] in place, exchanging order[] and flags[] (when given) in step:
// fitting_stock_count ascending, then area descending (within 0.001 equal).
void sort_parts(t_rect_part* parts, int32_t* order, uint8_t* flags, int32_t lo, int32_t hi);

// Copies and sorts the input of a run. Writes each caller's part's fitting_stock_count.
// stock_order[k] / part_order[k]: the caller's index of the k-th sorted record;
// part_position[i]: the sorted position of the caller's part i. The three arrays have as
// many entries as there are stocks or parts. False, with the sorted lists empty, when
// memory runs out.
bool sort_rect_input(const t_rect_stock_list& stocks, t_rect_part_list& parts,
                     t_rect_stock_list& sorted_stocks, t_rect_part_list& sorted_parts,
                     int32_t* stock_order, int32_t* part_order, int32_t* part_position);
