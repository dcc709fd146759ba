// The randomised multi-start search for one sheet: a population of candidates (fixed
// orientation rules first, random ones beyond), each placed bottom-left, improved by
// mutation pass after pass until four passes in a row bring no gain or a stop is
// requested.
#pragma once
#include <cstdint>
#include <vector>

#include "core/random_generator.h"
#include "engines/true_shape/bottom_left_placement.h"
#include "engines/true_shape/candidate_solution.h"
#include "engines/true_shape/nesting_callback.h"

typedef void (*t_place_function)(t_candidate_solution& candidate, const t_nesting_part_list& parts,
                                 const t_nesting_sheet& sheet, const int32_t* selected,
                                 const t_placement_setup& setup, t_raster_shape& working);

struct t_search_context {
  const t_nesting_part_list* parts;
  const t_nesting_sheet* sheet;
  const int32_t* selected;
  int32_t count;
  bool only_circles;
  bool no_rotation_choice;
  t_placement_setup setup;
  t_nesting_run_function progress;  // may be null
  t_nesting_callback on_progress;
  t_linear_random* random;
  const uint8_t* stop_requested;
  t_place_function place = place_parts_in_order;
};

// The population size for a level: the level up to 26, else 2 x level - 26.
int32_t population_size(int32_t level);

// best holds the best candidate found (it must be initialised for the selected parts);
// converged is set when the search ended by itself.
void run_random_multistart(const t_search_context& context, t_candidate_solution& best,
                           uint8_t& converged);
