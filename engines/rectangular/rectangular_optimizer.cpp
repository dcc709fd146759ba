#include "engines/rectangular/rectangular_optimizer.h"

t_rectangular_optimizer::t_rectangular_optimizer()
    : generation_limit(5),
      idle(1),
      total_placed_pieces(0),
      mutation_rate(0.2),
      use_engine_0(0),
      use_engine_2(0),
      use_engine_1(0) {
  parameters.minimal_break_width = -1;
  parameters.minimal_break_length_2d = -1;
  parameters.optimization_level = 1;
  parameters.maximal_cut_length = 1 << 30;
  parameters.number_of_stages = 2;
}

t_rectangular_optimizer::~t_rectangular_optimizer() {
  clear_input();
}

void t_rectangular_optimizer::clear_input() {
  stocks.clear();
  parts.clear();
}

void t_rectangular_optimizer::optimize(const t_rect_callback& progress,
                                       const t_rect_callback& finished) {
  progress_callback = progress;
  idle = 0;
  // A finished run keeps the part count but not the array; a caller that then gives new
  // stocks but no new parts must get an empty run, not a read of the freed parts.
  if (stocks.count == 0 || parts.count == 0 || !stocks.items || !parts.items) return;

  // Break sizes "not set" take the other one's value, or 0, for the length of the run.
  const int32_t kept_break_width = parameters.minimal_break_width;
  const int32_t kept_break_length = parameters.minimal_break_length_2d;
  if (parameters.minimal_break_width == -1 && parameters.minimal_break_length_2d == -1) {
    parameters.minimal_break_width = 0;
    parameters.minimal_break_length_2d = 0;
  } else if (parameters.minimal_break_width == -1) {
    parameters.minimal_break_width = parameters.minimal_break_length_2d;
  } else if (parameters.minimal_break_length_2d == -1) {
    parameters.minimal_break_length_2d = parameters.minimal_break_width;
  }

  idle = 1;
  total_placed_pieces = 0;
  for (t_list_node* node = best_solution.sheets.head; node; node = node->next) {
    total_placed_pieces += static_cast<const t_sheet_layout*>(node->item)->num_pieces;
  }
  finished.call();
  best_solution.clear();

  parts.release_items();
  stocks.clear();
  parameters.minimal_break_width = kept_break_width;
  parameters.minimal_break_length_2d = kept_break_length;
}
