// The run behind every run operation of the 2D component: it owns the parameter block,
// the caller's parts and stocks and the idle flag, and fills sheet after sheet. The
// layout searches join here; until then a run with input finishes with no sheet.
#pragma once
#include <cstdint>

#include "engines/rectangular/layout_solution.h"
#include "engines/rectangular/rect_callback.h"
#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_stock.h"
#include "engines/rectangular/rectangular_technical_parameters.h"

class t_rectangular_optimizer {
public:
  t_rect_callback progress_callback;  // copied from the component at the start of a run
  t_rect_technical_parameters parameters;
  t_rect_part_list parts;
  t_rect_stock_list stocks;
  int32_t generation_limit;
  uint8_t idle;  // 1 while no run is in progress; a stop request sets it
  int32_t total_placed_pieces;
  double mutation_rate;
  uint8_t use_engine_0;
  uint8_t use_engine_2;
  uint8_t use_engine_1;
  // The result the getters read; it lives until the finished callback has returned.
  t_layout_solution best_solution;

  // The optimiser's own parameter defaults: break sizes "not set", level 1, cut length
  // limit on but out of reach, two stages.
  t_rectangular_optimizer();
  ~t_rectangular_optimizer();
  t_rectangular_optimizer(const t_rectangular_optimizer&) = delete;
  t_rectangular_optimizer& operator=(const t_rectangular_optimizer&) = delete;

  void clear_input();

  // One run. Without parts or stocks it clears idle and returns at once, calling
  // nothing, and idle stays clear until a stop request sets it. Otherwise it calls the
  // finished callback once (idle set again, input still there), then clears the best
  // solution and frees the part array (its count stays) and the stocks (count 0).
  void optimize(const t_rect_callback& progress, const t_rect_callback& finished);
};
