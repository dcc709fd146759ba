// The public object of the rectangular (guillotine) engine. Its owner writes the two
// callbacks, sets the parameters, describes parts and stocks (integers in its own
// units), starts one synchronous run and reads the result through the getters while the
// finished callback runs. A run frees its input at the end, so the owner describes parts
// and stocks anew before every run.
//
// Idle rule: the setters and input operations act only while no run is in progress
// (the random seed and the mutation rate excepted). A run started without parts or
// stocks leaves the component busy until stop_optimization is called.
#pragma once
#include <cstdint>

#include "core/list_cursor.h"
#include "engines/rectangular/rect_callback.h"
#include "core/stop_request.h"
#include "engines/rectangular/rectangular_optimizer.h"

class t_2d_component {
 public:
  // Written by the owner directly after construction; called with their user data only.
  t_rect_callback progress_callback;
  t_rect_callback finished_callback;
  // Looked at between the run's long steps, also where no progress call falls, so that
  // a stop asked while a large job is being set up ends the run soon.
  t_stop_request stop_flag;

  t_2d_component();
  ~t_2d_component() = default;
  t_2d_component(const t_2d_component&) = delete;
  t_2d_component& operator=(const t_2d_component&) = delete;

  const char* get_version() const { return version; }

  // Parameters. Byte-sized ones keep the low 8 bits of their argument.
  void set_cutter_thickness(int32_t value);      // negative becomes 0
  void set_minimal_break_width(int32_t value);   // negative becomes 0
  void set_minimal_break_length(int32_t value);  // negative becomes 0
  void set_optimization_level(int32_t value);    // 0 or less becomes 1
  void set_random_seed(int32_t value);           // also during a run
  void set_cut_all_strips_first(int32_t value);
  void set_first_direction_multi_stages(int32_t value);  // above 2 becomes 2
  void set_size_tolerance(int32_t value);                // negative becomes 0
  void set_maximal_cut_length(int32_t value);            // 0 or less: limit off (0)
  void set_minimal_useful_size(int32_t value);
  void set_number_of_stages(int32_t value);                         // 0 or less becomes 2
  void set_only_pieces_of_the_same_size_in_a_strip(int32_t value);  // stored as 0 or 1
  void set_single_piece_strips(int32_t value);
  void set_waste_type(int32_t value);    // only 0 and 1 are taken
  void set_mutation_rate(double value);  // also during a run

  void get_cutter_thickness(int32_t& value) const;
  void get_minimal_break_width(int32_t& value) const;   // 0 while "not set"
  void get_minimal_break_length(int32_t& value) const;  // 0 while "not set"
  void get_optimization_level(int32_t& value) const;
  void get_random_seed(int32_t& value) const;
  void get_cut_all_strips_first(int32_t& value) const;
  void get_first_direction_multi_stages(int32_t& value) const;
  void get_size_tolerance(int32_t& value) const;
  void get_maximal_cut_length(int32_t& value) const;
  void get_minimal_useful_size(int32_t& value) const;
  void get_number_of_stages(int32_t& value) const;
  void get_only_pieces_of_the_same_size_in_a_strip(int32_t& value) const;
  void get_single_piece_strips(bool& value) const;
  void get_waste_type(int32_t& value) const;

  // Input. Setting a count makes a fresh array of default records (0 or less: none).
  void set_number_of_parts(int32_t n);
  void set_number_of_stocks(int32_t n);
  // Grain "none"; allow_rotation keeps its low 8 bits.
  void set_part(int32_t i, int32_t length, int32_t width, int32_t allow_rotation, int64_t user_id);
  // Leaves the rotation permission as it was (allowed in a fresh array).
  void set_part_with_grain(int32_t i, int32_t length, int32_t width, int32_t grain,
                           int64_t user_id);
  void set_stock(int32_t i, int32_t length, int32_t width, int32_t top_trim, int32_t left_trim,
                 int32_t bottom_trim, int32_t right_trim, int64_t user_id, int32_t priority,
                 int32_t grain, double price);
  // Each writes nothing for an index out of range or a freed array; reserved is always 0.
  void get_part(int32_t i, int32_t& length, int32_t& width, uint8_t& allow_rotation,
                int64_t& user_id, int32_t& reserved) const;
  void get_part_with_grain(int32_t i, int32_t& length, int32_t& width, uint8_t& grain,
                           int64_t& user_id, int32_t& reserved) const;
  void get_stock(int32_t i, int32_t& length, int32_t& width, int32_t& top_trim, int32_t& left_trim,
                 int32_t& bottom_trim, int32_t& right_trim, int64_t& user_id, int32_t& priority,
                 uint8_t& grain, double& price) const;
  void get_number_of_parts(int32_t& n) const;
  void get_number_of_stocks(int32_t& n) const;

  // Runs. Each returns when the run is complete.
  void optimize_engine_0();
  void optimize_engine_1();
  void optimize_engine_2();
  // A run with no search: the finished callback still comes once, with no sheet.
  void optimize();
  // 0, 1 or 2 while that engine's run is in progress, else -1.
  int32_t get_which_optimization_engine() const;
  // Ends a run early (its best result still comes through the finished callback); outside
  // a run it only makes the component idle.
  void stop_optimization();

  // Results, readable inside the finished callback. Unless noted, a getter writes nothing
  // while a run is in progress or for an index out of range. Every per-sheet getter also
  // gives the sheet's stock index and that stock's user id.
  void get_number_of_sheets(int32_t& count) const;         // 0 while busy
  void get_number_of_placed_pieces(int32_t& count) const;  // 0 while busy
  void get_sheet_stock(int32_t sheet, int32_t& stock_index, int64_t& stock_id) const;
  // The four count getters write 0 to the count for a sheet out of range.
  void get_sheet_num_pieces(int32_t sheet, int32_t& count, int32_t& stock_index,
                            int64_t& stock_id) const;
  void get_sheet_num_cuts(int32_t sheet, int32_t& count, int32_t& stock_index,
                          int64_t& stock_id) const;
  void get_sheet_num_wastes(int32_t sheet, int32_t& count, int32_t& stock_index,
                            int64_t& stock_id) const;
  void get_sheet_num_output_cuts(int32_t sheet, int32_t& count, int32_t& stock_index,
                                 int64_t& stock_id) const;
  void get_sheet_piece(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                       uint8_t& rotated, int32_t& stock_index, int32_t& part_index,
                       int64_t& stock_id, int64_t& part_user_id) const;
  void get_sheet_cut(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                     int32_t& thickness, int32_t& level, int32_t& stock_index,
                     int64_t& stock_id) const;
  void get_sheet_cut_ex(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1, int32_t& x2,
                        int32_t& y2, int32_t& thickness, int32_t& level, int32_t& stock_index,
                        int64_t& stock_id, int32_t& inside_block) const;
  void get_sheet_cut_thickness(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1, int32_t& x2,
                               int32_t& y2, int32_t& thickness, int32_t& stock_index,
                               int64_t& stock_id) const;
  void get_sheet_output_cut(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1, int32_t& x2,
                            int32_t& y2, int32_t& thickness, int32_t& level, int32_t& stock_index,
                            int64_t& stock_id) const;
  void get_sheet_waste(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                       int32_t& stock_index, int64_t& stock_id) const;
  void get_sheet_waste_with_grain(int32_t sheet, int32_t k, int32_t& x1, int32_t& y1, int32_t& x2,
                                  int32_t& y2, int32_t& stock_index, int64_t& stock_id,
                                  uint8_t& grain) const;
  void get_sheet_waste_surface(int32_t sheet, double& area, int32_t& stock_index,
                               int64_t& stock_id) const;
  void get_sheet_cut_length(int32_t sheet, double& length, int32_t& stock_index,
                            int64_t& stock_id) const;
  void get_sheet_cut_waste(int32_t sheet, double& area, int32_t& stock_index,
                           int64_t& stock_id) const;
  void get_sheet_garbage_waste(int32_t sheet, double& area, int32_t& stock_index,
                               int64_t& stock_id) const;
  // These two need no idle state and write 0 to the value for a sheet out of range.
  void get_sheet_covered_area(int32_t sheet, double& area, int32_t& stock_index,
                              int64_t& stock_id) const;
  void get_sheet_covered_area_percent(int32_t sheet, double& percent, int32_t& stock_index,
                                      int64_t& stock_id) const;
  void get_covered_area(double& area) const;
  void get_covered_area_percent(double& percent) const;
  void get_total_sheet_area(double& area) const;
  void get_waste_percent(double& percent) const;
  void get_total_waste(double& area) const;  // writes nothing while busy
  // An unplaced part gives the stock count as sheet index, stock index and stock id.
  void get_part_placement(int32_t i, int32_t& sheet_index, int32_t& stock_index,
                          int64_t& part_user_id, int64_t& stock_id) const;
  // The stock count as sheet index when no sheet is made from stock i; an index out of
  // range writes the number of result sheets to sheet_index only.
  void get_stock_placement(int32_t i, int32_t& sheet_index, int64_t& stock_id) const;

  // Writes parts, stocks and parameters as an XML document; false when it cannot be saved
  // (an existing file is then left as it was).
  bool save_input_xml(const char* path) const;

 private:
  // Lets tests put a result in place and watch the sheet cursor.
  friend struct t_2d_component_probe;

  t_rectangular_optimizer optimizer;
  char version[8];
  // Moved by the getters: reading sheets in increasing order costs one step per sheet.
  mutable t_list_cursor cursor;

  bool is_idle() const { return optimizer.idle != 0; }
  void run(uint8_t t_rectangular_optimizer::*engine_flag);
  int32_t result_sheet_count() const;
  bool sheet_in_range(int32_t sheet) const;
  // Sheet i of the best solution through the cursor; null out of range. idle_sheet is
  // also null while a run is in progress, counted_sheet then leaves the count alone and
  // otherwise writes 0 to it for a sheet out of range.
  const t_sheet_layout* find_sheet(int32_t sheet) const;
  const t_sheet_layout* idle_sheet(int32_t sheet) const;
  const t_sheet_layout* counted_sheet(int32_t sheet, int32_t& count) const;
  // One count or total of a sheet, and its stock: the count as counted_sheet leaves it, the
  // idle total as idle_sheet does, and the other total also while busy, 0 out of range.
  void get_sheet_count(int32_t sheet, int32_t t_sheet_layout::*field, int32_t& count,
                       int32_t& stock_index, int64_t& stock_id) const;
  void get_idle_sheet_total(int32_t sheet, double t_sheet_layout::*field, double& value,
                            int32_t& stock_index, int64_t& stock_id) const;
  void get_sheet_total(int32_t sheet, double t_sheet_layout::*field, double& value,
                       int32_t& stock_index, int64_t& stock_id) const;
  const t_rect_cut* find_cut(int32_t sheet, int32_t k, const t_sheet_layout*& layout) const;
  void stock_of(const t_sheet_layout& sheet, int32_t& stock_index, int64_t& stock_id) const;
};
