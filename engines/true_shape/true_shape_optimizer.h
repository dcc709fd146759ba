// The engine behind the true-shape component: it owns the parameters, the engine parts
// and sheets, the run state and the solution, and runs one nesting on the caller's
// thread. The preparation normalises, orders and groups the parts and sheets, transforms
// them for the starting corner, grows the parts by the cutter and turns every sheet and
// part orientation into a raster; then the sheets are filled one after another.
#pragma once
#include <cstdint>

#include "core/random_generator.h"
#include "engines/true_shape/nesting_callback.h"
#include "engines/true_shape/nesting_part_list.h"
#include "engines/true_shape/nesting_sheet_list.h"
#include "engines/true_shape/nesting_solution.h"
#include "engines/true_shape/raster_bank.h"
#include "engines/true_shape/raster_shape.h"
#include "engines/true_shape/true_shape_technical_parameters.h"

class t_true_shape_optimizer {
 public:
  t_true_shape_technical_parameters parameters;
  int32_t progress_counters[3];  // kept at 0
  uint8_t run_lock;              // while set, runs return at once; nothing sets it
  t_raster_bank offset_bank;     // rasters of the cutter-grown part shapes
  t_raster_bank contour_bank;    // rasters of the plain contours, only for cutter type 1
  t_raster_array sheet_rasters;  // one per run of identical sheets
  int32_t* sheet_order;          // order position -> sheet index
  int32_t* part_order;           // order position -> part index
  double scale;                  // raster x units per shape unit
  double preparation_seconds;
  t_nesting_part_list parts;
  t_nesting_sheet_list sheets;
  t_raster_shape working_raster;
  t_nesting_solution solution;
  uint8_t transform_mirrors;     // the starting-corner transform contains a mirror
  uint8_t transform_swaps_axes;  // it exchanges the axes
  // Both 1 while idle; a run clears both at its start.
  uint8_t stop_requested;
  uint8_t stopped;
  // The engine's own random numbers, seeded with random_seed at the start of a run and
  // again before the sheets are filled, so that no other user of the C library's rand
  // and no platform changes a result.
  t_linear_random random;

  t_true_shape_optimizer();
  ~t_true_shape_optimizer();
  t_true_shape_optimizer(const t_true_shape_optimizer&) = delete;
  t_true_shape_optimizer& operator=(const t_true_shape_optimizer&) = delete;

  bool is_idle() const { return stop_requested != 0 && stopped != 0; }

  // One nesting. Without parts or sheets: on_preparation_done and progress, then idle
  // again with the input kept. Otherwise on_preparation_done and progress, then
  // on_finish and finished once (idle again, input still there), then the input is freed.
  // A stop during the preparation frees the input and ends the run without on_finish.
  void run(t_nesting_run_function progress, t_nesting_run_function finished,
           const t_nesting_callback& on_progress, const t_nesting_callback& on_finish,
           const t_nesting_time_callback& on_preparation_done);
  // Normalise, order, group and prepare every part and sheet; progress after each part,
  // each sheet and each phase. A stop request aborts: orders and input freed, stopped
  // set.
  void prepare(t_nesting_run_function progress);
  // False when a stop request ended the loop (the caller aborts).
  bool prepare_parts(t_nesting_run_function progress, bool with_grid_positions, bool debug_dump);
  bool prepare_sheets(t_nesting_run_function progress);
  // The transform flags of the starting corner and direction.
  void set_mirror_flags();
  // Preparation without nesting, with the offsetting's stage files; on_shapes_prepared
  // while the prepared input exists. Leaves starting_corner and starting_direction at 0.
  void prepare_shapes_only(const t_nesting_callback& on_shapes_prepared);

  // Sheet after sheet: the selection, the circle rows and the search, the layout kept
  // and copied onto the identical sheets that follow; sheets where nothing fits are
  // skipped with their identical followers.
  void fill_sheets(const int32_t* order_of_parts, const int32_t* order_of_sheets,
                   t_nesting_run_function progress, const t_nesting_callback& on_progress);
  // Maps every placed piece back to the caller's starting corner and direction.
  void restore_orientation();

  // Frees parts and sheets (counts 0) with their priority runs, every raster, and clears
  // the solution.
  void clear();
  void free_orders();

 private:
  // Set by the preparation when no sheet can take a part (every sheet unusable): the run
  // then ends like a run without sheets, its input kept.
  bool no_usable_sheet = false;
  bool rasterize_all(t_nesting_run_function progress);
  void normalize_input();
  void abort_preparation();
};
