// Turning pattern repetitions into bars of a solution. round_patterns is the whole of
// the column-generation method: types are built from the demand and stock, repetitions
// are obtained for patterns, the whole part of each is cut as far as demand and stock
// allow, and the rest is solved again until no pass makes progress; what is left goes
// to a bar-by-bar heuristic. round_bar_patterns does one such pass with the bars that
// the bar-by-bar methods found for mitred pieces as its patterns.
#pragma once
#include "core/list.h"
#include "core/stop_request.h"
#include "engines/linear/cut_settings.h"
#include "engines/linear/pattern_types.h"
#include "engines/linear/pieces.h"
#include "engines/linear/solution.h"

class TStrandex;

// The working object of the conversion; it holds no state.
class t_pattern_rounding {
 public:
  void round_patterns(t_solution_1d& solution, const t_demand_piece* demand, int demand_count,
                      const t_repository_piece* repository, int repository_count,
                      const t_cut_settings& cut, int level, TStrandex& component);
  // Takes over the bars of the list (the list is left empty).
  void round_bar_patterns(t_solution_1d& solution, const t_demand_piece* demand, int demand_count,
                          const t_repository_piece* repository, int repository_count,
                          const t_cut_settings& cut, int level, TStrandex& component, t_list& bars);
  // One t_bar_pattern per bar of the list (taken over), then the relaxation solved once
  // with the stock costs and the part counts as demand. False when no pattern could be
  // made or the relaxation failed.
  bool solve_bar_patterns(t_part_types& parts, t_stock_types& stocks, t_list& patterns,
                          t_list& bars);

  // What a pass used up.
  struct t_pass_flags {
    bool part_exhausted = false;
    bool stock_exhausted = false;
  };
  // Cuts the whole repetitions of one pattern (as far as demand and stock allow) into
  // bars appended to the solution, and takes the pieces and stock they use off the
  // types. `source` is the bar a bar pattern was made from, null for a pattern of the
  // column generation.
  void make_bars(t_solution_1d& solution, t_pattern& pattern, t_part_types& parts,
                 t_stock_types& stocks, const t_demand_piece* demand,
                 const t_repository_piece* repository, int blade, const t_solution_bar* source,
                 t_pass_flags& flags);

 private:
  // The stop request of the component whose bars are being rounded; the relaxation of
  // the bar patterns fails at once when it is raised.
  t_stop_request stop_request;
  // Drops the part types without demand or longer than every stock left, and, when a
  // stock type ran out, the stock types without pieces or shorter than every piece
  // still demanded.
  void reduce_types(t_part_types& parts, t_stock_types& stocks, const t_pass_flags& flags);
  // The pieces and stock the patterns left go to a bar-by-bar heuristic whose solution
  // is appended: best stock per bar with a waste limit (always for mitred pieces), first
  // fit over all stock otherwise.
  void repair_leftovers(t_solution_1d& solution, const t_part_types& parts,
                        const t_stock_types& stocks, const t_demand_piece* demand,
                        const t_repository_piece* repository, int blade, bool best_stock_per_bar,
                        TStrandex& component);
};
