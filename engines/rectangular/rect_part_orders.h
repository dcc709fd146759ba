// The part orderings from which the searches build the first individuals of their
// populations. Each sorts an array of positions into a part array and leaves the parts
// as they are. Sort order numbers: 0 by area, 1 groups by count, 2 groups by area,
// 3 by long side, 4 by short side.
#pragma once
#include <cstdint>

#include "engines/rectangular/rect_part.h"

// Sort positions[first..last] by the parts they point at: fitting_stock_count ascending,
// then the key descending.
void order_parts_by_area(const t_rect_part* parts, int32_t* positions, int32_t first, int32_t last);
void order_parts_by_long_side(const t_rect_part* parts, int32_t* positions, int32_t first,
                              int32_t last);
void order_parts_by_short_side(const t_rect_part* parts, int32_t* positions, int32_t first,
                               int32_t last);
// Length descending, then width descending.
void order_parts_by_length(const t_rect_part* parts, int32_t* positions, int32_t first,
                           int32_t last);

// positions[0..count-1] become the runs of consecutive equal-size parts, ordered by
// falling total area, or by falling part count and then falling total area; each run
// keeps its inner order. False (positions unchanged after the 0..count-1 fill) when
// memory runs out.
bool order_part_groups_by_area(const t_rect_part* parts, int32_t* positions, int32_t count);
bool order_part_groups_by_count(const t_rect_part* parts, int32_t* positions, int32_t count);

// Sort order k (0 to 4, as numbered above) applied to positions[0..count-1]; any other k
// leaves the positions as they are.
void order_parts_by_sort_order(const t_rect_part* parts, int32_t* positions, int32_t count,
                               int32_t k);
