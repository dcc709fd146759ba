// Which parts can go on a sheet: the fit test of a piece in a free rectangle that every
// decoder uses, the choice of the parts offered to a sheet with the piece estimate the
// searches size their layouts by, and small geometric tests around them.
#pragma once
#include <cstdint>

#include "engines/rectangular/int_rect.h"
#include "engines/rectangular/rect_layout.h"
#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_stock.h"
#include "engines/rectangular/rectangular_technical_parameters.h"

// Whether a piece of the given length and width fits the free rectangle; orientation 0
// lays the length along x, 1 the width. The sheet's trims count only where the rectangle
// touches the sheet's edge. Beyond the piece, along each axis, the rectangle must leave
// either at least a kerf plus the minimal break (or the far trim when larger), or less
// than one kerf that still keeps clear of the far trim.
bool piece_fits_in_waste(int32_t length, int32_t width, const t_int_rect& rect, int32_t orientation,
                         const t_rect_stock& sheet, const t_rect_technical_parameters& parameters);

// The fit test with its edge requirements given apart: the trims of the edges the
// rectangle touches, a near-edge requirement of at least a kerf plus the minimal break
// length where a left trim applies, and top_requirement for a rectangle at y = 0 when it
// is nonzero; beyond the piece the rules of piece_fits_in_waste.
bool fits_with_breaks(int32_t length, int32_t width, int32_t orientation, const t_int_rect& rect,
                      int32_t sheet_length, int32_t sheet_width, int32_t top_requirement,
                      int32_t left_trim, int32_t bottom_trim, int32_t right_trim,
                      int32_t minimal_break_width, int32_t minimal_break_length, int32_t kerf);

// Chooses from parts[0..n-1] (equal parts next to each other) the entries the sheet can
// take: from each run of equal parts that fits the sheet rectangle unturned, or turned
// when the part may turn, as many as the sheet's area holds. chosen receives them
// (turned ones with length and width exchanged and pre_rotated 1; grain is left as the
// caller made it) and has room for n entries. estimate is the number of pieces that fill
// the sheet's area taking the smallest parts first, never more than the entries of the
// runs. Parts with a side of 0 or less fit nothing.
void select_sheet_parts(const t_rect_part* parts, int32_t n, const t_int_rect& sheet_rect,
                        t_rect_part* chosen, int32_t& chosen_count, int32_t& estimate,
                        const t_rect_stock& sheet, const t_rect_technical_parameters& parameters);

// Sorts values[lo..hi] ascending, exchanging ids in step; values within 0.01 are equal.
void sort_values_with_ids(double* values, int32_t* ids, int32_t lo, int32_t hi);

// 1 when table entry i has the size of the entry the piece was cut from, 2 when entry i
// may turn and has that size exchanged, else 0 (also for a piece from outside the table).
int32_t part_matches_piece(const t_rect_part* parts, int32_t count, int32_t i,
                           const t_rect_piece& piece);

// Two segments (x1, y1, x2, y2) on one line that meet across the cut's kerf: one starts
// exactly one kerf after the other ends.
bool segments_meet_across_cut(const t_int_rect& s, const t_int_rect& t, const t_rect_cut& cut);
// Whether the pair (a, b) has fewer values below limit than (c, d); on a tie, whether its
// smaller value is smaller, or equal with a larger larger value.
bool compare_size_pairs(int32_t a, int32_t b, int32_t c, int32_t d, int32_t limit);
// Strict overlap of two rectangles, from their centres and extents.
bool int_rects_overlap(const t_int_rect& r, const t_int_rect& s);
