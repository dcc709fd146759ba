// Hook points of the methods that are not bar-by-bar fills: the column generation over
// cutting patterns (method 16), the exact value search (method 17), the angled patterns
// method and the re-ordering of angled bars (method 25). They are not part of this
// build yet: each reports that it did not run, so the driver records no statistics row
// for it and keeps the best of the methods that did.
#include "engines/linear/linear_component.h"

bool TStrandex::column_generation_method(t_solution_1d& /*candidate*/,
                                         const t_demand_piece* /*demand*/, int /*demand_count*/,
                                         const t_repository_piece* /*ascending*/,
                                         int /*stock_count*/) {
  return false;
}

bool TStrandex::exact_value_search(t_solution_1d& /*candidate*/,
                                   const t_demand_piece* /*demand*/, int /*demand_count*/,
                                   const t_repository_piece* /*ascending*/,
                                   int /*stock_count*/) {
  return false;
}

bool TStrandex::angled_patterns_method(t_solution_1d& /*candidate*/, t_list& /*collected_bars*/,
                                       const t_demand_piece* /*demand*/, int /*demand_count*/,
                                       const t_repository_piece* /*ascending*/,
                                       int /*stock_count*/) {
  return false;
}

int TStrandex::reorder_for_angles(t_solution_1d& /*best*/) {
  return -1;
}
