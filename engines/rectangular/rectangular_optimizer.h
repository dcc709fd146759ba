// The run behind every run operation of the 2D component: it owns the parameter block,
// the caller's parts and stocks and the idle flag, and fills sheet after sheet over the
// passes of two phases, keeping the best solution.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engines/rectangular/layout_solution.h"
#include "engines/rectangular/rect_callback.h"
#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_stock.h"
#include "engines/rectangular/rectangular_technical_parameters.h"
#include "core/stop_request.h"
#include "engines/rectangular/sheet_optimizer.h"

class t_rectangular_optimizer {
 public:
  int32_t sheets_at_step_start;
  int32_t current_stock;
  int32_t number_of_sort_orders;
  t_layout_solution working_solution;
  std::vector<int32_t> table_to_pass_part;
  std::vector<int32_t> table_to_part;
  std::unique_ptr<t_sheet_optimizer> sheet_optimizer;
  t_sheet_layout step_best_sheet;
  t_sheet_layout new_sheet;
  std::vector<uint8_t> part_taken;
  std::vector<uint8_t> stock_taken;
  int32_t repeat_count;
  t_rect_callback progress_callback;  // copied from the component at the start of a run
  t_stop_request stop_request;        // likewise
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
  t_rect_part_list sorted_parts;
  t_rect_part_list pass_parts;
  t_rect_stock_list sorted_stocks;
  t_rect_stock_list pass_stocks;
  int32_t group_count;
  std::vector<int32_t> group_end;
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

  // The size class of a run: how many of the parts, from the smallest, fit the last sorted
  // stock by a rough area count, times the number of distinct stock sizes.
  static int32_t size_class(const t_rect_part_list& sorted, const t_rect_stock_list& stocks);
  // Phase 1 generation limit and passes, and phase 2 population and passes, by size class.
  static void phase_1_plan(int32_t j, int32_t part_count, int32_t& limit, int32_t& passes);
  static void phase_2_plan(int32_t j, int32_t level, int32_t& population, int32_t& passes);

  void group_equal_stocks();
  // The sorted copies of the stocks and parts, each item carrying its caller's position.
  void sort_input();
  // Up to `passes` passes, each from the next random seed; the best solution keeps the
  // better of itself and each pass. Ends early once idle.
  void run_passes(int32_t population, int32_t sort_order, int32_t passes,
                  t_divisor_table& divisors);
  // Counts the placed pieces, calls the finished callback and frees the run's input.
  void finish_run(const t_rect_callback& finished);
  void run_pass(int32_t population, int32_t sort_order, t_divisor_table& divisors);
  // Sets idle once the stop request is raised; true while idle.
  bool stop_asked();
  void configure_sheet_optimizer(const t_rect_stock& stock, int32_t population);
  // Gives the sheet optimiser the parts still to place that fit the stock; false when
  // none is unplaced at all.
  bool load_sheet_parts(const t_rect_stock& stock);
  static void on_sheet_progress(void* user_data);
  static void on_sheet_finished(void* user_data);
  // Takes back what the fill step's earlier best layout added: its sheets, and the marks
  // on the stocks and parts it used.
  void forget_step_sheets();
  // How many stocks from the current one on, up to `wanted`, equal it and are still free
  // for repeats of the sheet's layout.
  int32_t repeats_of_current_stock(int32_t wanted) const;
  // One sheet per repeat on those stocks, with the parts each repeat places.
  void keep_repeated_sheets(int32_t repeats);
  void collect_sheet_layout(t_sheet_layout& target, int32_t repeat);
};
