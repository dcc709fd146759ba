// The block shuffle of a part order: runs of identical parts stay together in their own
// order while the runs themselves are mixed by exchanging neighbours.
#pragma once
#include <cstdint>

#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_random.h"

// Writes order[0..n-1]: the table order with blocks of consecutive parts of equal length
// and width exchanged with their neighbours l x (l - 1) / 2 times for l blocks (no
// exchange when that count is 1 or less). Nothing is written for n <= 0.
void shuffle_part_blocks(const t_rect_part* parts, int32_t* order, int32_t n, t_random& random);
