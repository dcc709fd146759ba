// Lays out one sheet: holds the parts offered for it, prepares the sheet (cut length
// limit, trims moved to the far edges), runs the block search or the profile search with
// its leftover refill, finishes the layout and counts how many identical sheets it
// fills, then hands the result to its owner through the finished callback.
#pragma once
#include <cstdint>
#include <vector>

#include "core/stop_request.h"
#include "engines/rectangular/divisor_table.h"
#include "engines/rectangular/optimization_engine_0.h"
#include "engines/rectangular/optimization_engine_1.h"
#include "engines/rectangular/optimization_engine_2.h"
#include "engines/rectangular/rect_callback.h"
#include "engines/rectangular/rect_part.h"
#include "engines/rectangular/rect_stock.h"
#include "engines/rectangular/rectangular_technical_parameters.h"
#include "engines/rectangular/working_layout.h"

// A piece of the layout as it lies on one of the identical repeat sheets.
struct t_repeat_piece {
  int32_t table_index = -1;
  int64_t user_id = -1;
  uint8_t rotated = 0;
};

class t_sheet_optimizer {
 public:
  t_rect_technical_parameters parameters;  // optimization_level holds the population size
  t_optimization_engine_0 engine_0;
  t_optimization_engine_2 engine_2;
  t_optimization_engine_1 engine_1;
  t_rect_stock sheet;
  double mutation_rate;
  uint8_t maximal_cut_length_active;
  int32_t repeat_count;
  uint8_t idle;
  uint8_t running_engine_2;
  uint8_t running_engine_1;
  uint8_t running_engine_0;
  t_working_layout layout;
  // What the block and strip searches fill for the chosen parts, kept from sheet to sheet.
  t_working_layout search_layout;
  int32_t part_count;
  std::vector<t_rect_part> parts;
  int32_t generation_limit;
  t_rect_callback progress_callback;
  t_rect_callback finished_callback;
  // Raised: the sheet is laid empty once its arrays are made, before the search.
  t_stop_request stop_request;
  // repeat_count rows of num_pieces entries: piece k on repeat r at r x num_pieces + k.
  std::vector<t_repeat_piece> repeat_pieces;

  t_sheet_optimizer();

  void set_callbacks(void* user_data, void (*progress)(void*), void (*finished)(void*));
  void set_technical_parameters(const t_rect_technical_parameters& block);
  void set_population_size(int32_t n);
  void set_generation_limit(int32_t n) { generation_limit = n; }
  // Only rates in [0, 1] are taken.
  void set_mutation_rate(double r);
  void set_sheet_length(int32_t n) { sheet.length = n; }
  void set_sheet_width(int32_t n);
  void set_top_trim(int32_t n);
  void set_left_trim(int32_t n);
  void set_bottom_trim(int32_t n);
  void set_right_trim(int32_t n);
  void set_minimal_break_width(int32_t n);
  void set_minimal_break_length(int32_t n);
  // A fresh table of n default entries (each indexed by its position); 0 or less frees it.
  void set_number_of_parts(int32_t n);
  void set_part(int32_t i, int32_t length, int32_t width, bool allow_rotation, int64_t user_id,
                int32_t spare, int32_t fitting_stock_count, bool pre_rotated);
  void set_part_count(int32_t n) { part_count = n; }
  void stop();
  bool is_running() const { return idle == 0; }
  // 0, 1 or 2 while that engine runs, else -1.
  int32_t get_result_engine() const {
    if (running_engine_0) return 0;
    if (running_engine_1) return 1;
    if (running_engine_2) return 2;
    return -1;
  }

  void start_engine_0(int32_t sort_order, t_divisor_table& divisors) {
    run_engine_0(sort_order, divisors, progress_callback, finished_callback);
  }
  void run_engine_0(int32_t sort_order, t_divisor_table& divisors, const t_rect_callback& progress,
                    const t_rect_callback& finished);
  void start_engine_1(int32_t sort_order, t_divisor_table& divisors) {
    run_engine_1(sort_order, divisors, progress_callback, finished_callback);
  }
  // The profile search keeps the sheet's trims where they are and records no cuts; the
  // leftover refill runs again as long as it places something.
  void run_engine_1(int32_t sort_order, t_divisor_table& divisors, const t_rect_callback& progress,
                    const t_rect_callback& finished);
  void start_engine_2(int32_t sort_order, t_divisor_table& divisors) {
    run_engine_2(sort_order, divisors, progress_callback, finished_callback);
  }
  void run_engine_2(int32_t sort_order, t_divisor_table& divisors, const t_rect_callback& progress,
                    const t_rect_callback& finished);
  // The strip layout's cuts in cutting order: from the sheet's borders when all strips
  // are cut first, else completed in the first direction and ordered over the sheet;
  // left in the search's order on a sheet with a top or left trim.
  void finish_strip_cuts();
  void mark_repeated_sheets();

 private:
  // The steps engines 0 and 2 share: the cut length default, the parts chosen for the
  // sheet, trims laid at the far edges during the search, the cleaned and ordered cuts,
  // the repeat count and the finished callback. engine is 0 or 2.
  void run_guillotine_search(int32_t engine, int32_t sort_order, t_divisor_table& divisors,
                             const t_rect_callback& progress, const t_rect_callback& finished);

 public:
  // Results, valid inside the finished callback.
  const t_working_layout& get_statistics() const { return layout; }
  int32_t number_of_pieces() const { return idle ? layout.num_pieces : 0; }
  int32_t number_of_cuts() const { return idle ? layout.num_cuts : 0; }
  int32_t number_of_wastes() const { return idle ? layout.num_wastes : 0; }
  // Piece k of the first sheet with its part on repeat r; false when out of range.
  bool get_piece(int32_t k, int32_t r, t_rect_piece& piece) const;
  int32_t part_repeat(int32_t i) const;

 private:
  // The part table's size as far as the table holds it.
  int32_t table_count() const;
  // A fresh layout for the part table over the sheet, and the parts chosen for it.
  void prepare_layout(std::vector<t_rect_part>& chosen, int32_t& n, int32_t& estimate);
  // The whole sheet as one waste rectangle, nothing placed.
  void lay_empty_sheet();
  // Takes a search's layout of the chosen parts, with the table's part slots.
  void take_search_result(const t_working_layout& local, const std::vector<t_rect_part>& chosen,
                          int32_t n);
  // Repeat sheets, the finished callback, and the layout emptied (its arrays kept for the next
  // sheet).
  void finish_run(const t_rect_callback& finished);
};
