// How a run prepares its input: the stock orders the methods work on (with useless and
// surplus stock dropped), the priority groups of the stock, and the straight-cut copy of
// mitred demand that the angled pass solves.
#pragma once
#include "engines/linear/pieces.h"

// Fills the four working orders from the repository and shortens the demand copy (which
// arrives sorted by length ascending): pieces without length and pieces longer than
// every stock piece are dropped, as are stock pieces shorter than every piece and
// identical stock beyond the number of pieces. For types 0 and 2 each piece's cost is
// replaced by its length. The cost orders are filled for type 1 only. Answers whether
// all stock costs are equal; false in `ok` when storage could not be had.
bool prepare_repository(const t_repository_piece* repository, int repository_count, int type,
                        double precision, t_repository_array& ascending,
                        t_repository_array& descending, t_repository_array& by_cost,
                        t_repository_array& by_cost_per_length, t_demand_array& demand, bool* ok);

// The runs of equal priority of a stock order sorted by priority: their number and the
// position of each run's last piece (an array the caller releases with delete[]).
void group_repository_by_priority(const t_repository_piece* order, int count, int* groups,
                                  int** last_positions);

// The demand with every piece made square at both ends and lengthened by what its
// sharpest mitre costs at the saw: ceil_p(blade / cos(90 - sharpest)) - blade +
// trunc(space between cuts). A piece that then exceeds the longest stock is left out,
// so it stays unplaced. False when storage could not be had.
bool straight_cut_copy(const t_demand_piece* demand, int count, int blade,
                       double space_between_cuts, double precision, int longest_stock,
                       t_demand_array& copy);
