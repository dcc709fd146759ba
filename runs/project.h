// t_project, the run controller: it owns the data set the user edits (parts, stock,
// technical parameters), the three engine components, the results of the last run with
// the summaries built from them, and the backups that let an accepted solution be taken
// back. Every Start goes through optimize(); the main window reads the returned status
// and `bars`, the statistics read the linear summaries.
//
// The passes give each engine the position of every part and stock item in the
// project's lists as user data; the main window builds the lists so that each item's
// row index is that same position.
#pragma once
#include <atomic>
#include <cstdint>

#include "core/list.h"
#include "data/edge_band_list.h"
#include "data/extra_component_stock.h"
#include "data/materials.h"
#include "data/parts.h"
#include "data/result_summaries.h"
#include "data/results.h"
#include "data/stock.h"
#include "data/technical_parameters.h"
#include "engines/linear/linear_component.h"
#include "engines/rectangular/rectangular_component.h"
#include "engines/true_shape/true_shape_component.h"
#include "runs/edge_band_stock.h"
#include "runs/named_quantity_list.h"
#include "runs/run_status.h"

// The linear engine's answer as read back (runs/linear_results.h).
struct t_engine_bar_1d;
class t_bar_twin_index;

// Called between engine steps; the main window passes one that does nothing.
typedef void (*t_progress_function)();

class t_project {
 public:
  // Copies taken by apply_layouts and restored by undo_apply_layouts; null when none.
  t_parts* parts_backup;
  t_stock* stock_backup;
  t_extra_component_stock* extra_component_stock_backup;
  t_named_quantity_list* named_quantities_backup;
  t_edge_band_stock* edge_band_stock_backup;
  // Power of ten by which the pass multiplies every size of the group it runs.
  double linear_scale;
  double rectangular_scale;
  int32_t rectangular_digits;
  int32_t linear_digits;
  char version[16];
  int32_t rectangular_placed_count;
  int32_t rectangular_sheet_count;
  int32_t linear_placed_count;  // pieces the linear engine placed for the current group
  int32_t linear_bar_count;     // bars of the current linear solution
  int32_t true_shape_layout_count;
  int32_t true_shape_placed_count;
  t_edge_band_stock* edge_band_stock;
  t_extra_component_stock* extra_component_stock;
  t_named_quantity_list named_quantities;  // extra components a solution consumes
  t_progress_function progress_callback;   // not owned; set by each pass
  t_2d_component* rectangular_engine;
  TStrandex* linear_engine;
  t_true_shape_component* true_shape_engine;
  int32_t fraction_input_index;     // item of the first fraction, k_no_item when none
  int32_t non_integer_input_index;  // item of the first non-integer decimal
  // 1 while no run proceeds, or once a stop has been asked for. The engines' long loops
  // look at it between their progress calls, and Stop may be asked from another thread.
  std::atomic<uint8_t> stopped;
  double rectangular_seconds;  // processor time of the last passes
  double linear_seconds;
  double true_shape_seconds;
  uint8_t boards_merged;
  uint8_t true_shape_sheets_merged;
  t_parts* parts;
  t_stock* stock;
  t_technical_parameters* technical_parameters;
  // Not owned: per-material rotation flags for the linear engine, when someone sets it.
  t_linear_materials* linear_materials;
  t_list* boards;             // owned t_board items of the rectangular pass
  t_list* bars;               // owned t_bar items, one per distinct cutting pattern
  t_list* true_shape_sheets;  // owned t_true_shape_sheet items
  t_stock rectangular_used_stock;
  t_stock linear_used_stock;
  t_stock true_shape_used_stock;
  t_parts rectangular_cut_parts;
  t_parts linear_cut_parts;
  t_parts true_shape_cut_parts;
  t_garbage_waste_list rectangular_garbage_waste;
  t_garbage_waste_list linear_garbage_waste;
  t_reused_waste_list rectangular_reused_waste;
  t_reused_waste_list linear_reused_waste;
  t_edge_bands edge_band_usage;  // band lengths the rectangular layouts consume
  t_material_statistics_list rectangular_material_statistics;
  t_material_statistics_list linear_material_statistics;
  t_material_statistics_list true_shape_material_statistics;
  t_run_status last_run_status;

  t_project();
  ~t_project();
  t_project(const t_project&) = delete;
  t_project& operator=(const t_project&) = delete;

  // Deletes every result and empties the summaries; nothing else changes.
  void clear_results();
  void stop() { stopped = 1; }
  const char* get_version() const { return version; }
  const char* get_rectangular_engine_version() const;
  const char* get_linear_engine_version() const;
  const char* get_true_shape_engine_version() const;
  t_run_status get_last_run_status() const { return last_run_status; }

  // The run: drops any backups and earlier results, checks the input (code 10), runs
  // the rectangular, linear and true-shape passes and returns the first non-zero status
  // of rectangular, true shape and linear, in that order.
  t_run_status optimize(t_progress_function progress);
  // Input checks; each sets its index member (k_no_item when nothing is found).
  void find_non_integer_input(double& whole_part);
  void find_fraction_input(t_fraction& fraction);
  // The first size in use that no engine can plan with (below zero, not a number,
  // infinite or immense): a part's or stock item's size, grinding or
  // trim, a cutter thickness or a break size. False, status untouched, when none.
  bool find_invalid_size(t_run_status& status) const;

  // Linear pass: one engine run per material (ignoring case) and width.
  t_run_status optimize_linear(t_progress_function progress);
  void set_linear_parameters(double scale);
  // False, nothing run, when the engine cannot take the group's pieces.
  bool run_linear_engine(const t_parts& group_parts, int64_t demand_count,
                         const t_stock& group_stock, int64_t stock_count);
  static void on_linear_method_progress(void* user_data);
  static void on_linear_progress(void* user_data);
  static void on_linear_range_step(void* user_data);
  // Reads the engine's solution into `bars` (linear_results.cpp).
  static void on_linear_finished(void* user_data);
  // Builds the t_bar of one engine bar, in the user's units, and counts it into `bars`
  // (raising the quantity of a twin) or appends it. A bar whose stock does not exist in
  // `stock` is left out.
  void add_linear_result_bar(const t_engine_bar_1d& engine_bar);
  // Rebuilds the five linear summaries from `bars`.
  void collect_linear_results();

  // Rectangular pass: one guillotine run per material (ignoring case) of the used
  // rectangular parts on the used rectangular stock of that material; materials that
  // hold a free shape are left to the true-shape pass.
  t_run_status optimize_rectangular(t_progress_function progress);
  // Copies the rectangular section to the engine, sizes multiplied by scale.
  void set_rectangular_parameters(double scale);
  // Loads one material's units and runs the chosen search; nothing runs for a group
  // without units or with more than the engine can count. False only for the latter,
  // with stock_side telling which side passed the count.
  bool run_rectangular_engine(const t_parts& group_parts, int64_t demand,
                              const t_stock& group_stock, int64_t supply, bool& stock_side);
  static void on_rectangular_progress(void* user_data);
  // Reads the engine's sheets into `boards` (rectangular_results.cpp).
  static void on_rectangular_finished(void* user_data);
  // Builds the board of one result sheet in the user's units and counts it into a twin
  // of `boards` (same stock row and layout) or appends it. A sheet whose stock is not in
  // `stock` is left out, as is a piece whose part is not in `parts`.
  void add_rectangular_board(int32_t sheet_number);
  // Rebuilds the five rectangular summaries from `boards`.
  void collect_rectangular_results();
  // Rebuilds `edge_band_usage` from the pieces of `boards`.
  void compute_edge_band_usage();
  // Counts boards of the same stock row and layout into the first of them; returns
  // `boards_merged`.
  bool merge_identical_boards();
  // Every board of quantity n becomes n boards of quantity 1; true when some board had a
  // quantity other than 1.
  bool expand_boards();
  // The boards as a CSV file; false when the file cannot be written.
  bool export_results_csv(const char* path, int with_pieces, int with_wastes, int with_cuts) const;
  // Some used part has the material of some used stock item (ignoring case).
  bool any_part_has_stock_material() const;
  // Some placed piece has an edge band named on one of its sides.
  bool any_piece_has_edge_bands() const;

  // True-shape pass: one nesting per material that holds a free-shape part or sheet, of
  // all its used nestable parts on all its used nestable stock; code 9 when a material
  // has no such stock, cannot be given to the component, or keeps pieces unplaced.
  t_run_status optimize_true_shape(t_progress_function progress);
  void set_true_shape_parameters();
  // Loads one material's units and runs the nesting; false, with nothing run, when the
  // component cannot take that many parts or sheets.
  bool run_true_shape_engine(const t_parts& group_parts, int64_t demand, const t_stock& group_stock,
                             int64_t supply);
  // Appends one sheet holding the part at that position of `parts` and its outline
  // grown by the cutter; nothing for a position outside the list or without stock.
  void preview_true_shape(int32_t part_position);
  static void on_true_shape_progress(void* user_data);
  static void on_true_shape_run_progress();
  // Reads the nesting's layouts into `true_shape_sheets` (true_shape_results.cpp).
  static void on_true_shape_finished(void* user_data);
  static void on_true_shape_preparation_done(void* user_data, double seconds);
  static void on_true_shape_shapes_prepared(void* user_data);
  void convert_nesting_layout(t_true_shape_sheet& sheet, int32_t layout);
  void convert_prepared_nesting_layout(t_true_shape_sheet& sheet, int32_t part);
  // Rebuilds the used-stock, cut-parts and material summaries from `true_shape_sheets`.
  void collect_true_shape_results();

  // Sample data sets; each replaces parts and stock.
  void load_sample_linear_project();
  void load_sample_rectangular_project();
  void load_sample_mixed_project();
  void load_sample_true_shape_project();

  // Accept: takes the stock and parts the results use off the lists and adds reusable
  // leftovers to the stock; nothing while a solution is applied. Undo restores the lists
  // exactly; nothing while none is applied.
  void apply_layouts();
  void undo_apply_layouts();
  // Boards and bars only, each piece taken off the part it was cut for.
  void apply_board_layouts();
  void undo_apply_board_layouts();
  bool is_solution_applied() const { return parts_backup != nullptr; }

 private:
  // While the linear pass runs: finds the twin of a new result bar without walking
  // `bars`; null otherwise.
  t_bar_twin_index* linear_twins = nullptr;

  void delete_backups();
  void call_progress() const;
};
