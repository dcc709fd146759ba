// Re-laying the bars of a solution found for straight stand-ins of mitred pieces with
// the pieces' real angles: the rotations are chosen anew, pieces that no longer fit come
// off (and are unplaced again), and the wastes are recomputed.
#pragma once
#include "engines/linear/bar_filler.h"
#include "engines/linear/pieces.h"
#include "engines/linear/solution.h"

struct t_relayout_settings {
  unsigned char ox_allowed = 1, oy_allowed = 1, oz_allowed = 1;
  int max_pieces = 0;
  double space_between_cuts = 0;
  int blade = 0;
  int width = 0;
  double precision = 1e-5;
  int cut_not_matched_angles = 0;  // the closing cut follows the last piece's angle
};

// `demand` is the component's demand array, indexed by the bars' demand indices. A bar
// left without pieces is removed and its stock freed; the stock length and cost of the
// solution shrink accordingly.
void relayout_with_angles(t_solution_1d& solution, t_bar_filler& filler,
                          const t_demand_piece* demand, int demand_count,
                          const t_relayout_settings& settings);
