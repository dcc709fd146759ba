// Re-laying the bars of a solution found for straight stand-ins of mitred pieces with
// the pieces' real angles: the rotations are chosen anew, pieces that no longer fit come
// off (and are unplaced again), and the wastes are recomputed.
#pragma once
#include "engines/linear/bar_filler.h"
#include "engines/linear/cut_settings.h"
#include "engines/linear/pieces.h"
#include "engines/linear/solution.h"

// `demand` is the component's demand array, indexed by the bars' demand indices. A bar
// left without pieces is removed and its stock freed; the stock length and cost of the
// solution shrink accordingly. With `cut_not_matched_angles` the closing cut follows the
// last piece's angle.
void relayout_with_angles(t_solution_1d& solution, t_bar_filler& filler,
                          const t_demand_piece* demand, int demand_count, const t_cut_settings& cut,
                          int cut_not_matched_angles);
