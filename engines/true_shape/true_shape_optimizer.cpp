#include "engines/true_shape/true_shape_optimizer.h"

#include <cstdlib>
#include <ctime>

t_true_shape_optimizer::t_true_shape_optimizer()
    : progress_counters{0, 0, 0},
      run_lock(0),
      sheet_order(nullptr),
      part_order(nullptr),
      scale(1.0),
      preparation_seconds(0),
      transform_mirrors(0),
      transform_swaps_axes(0),
      stop_requested(1),
      stopped(1) {}

t_true_shape_optimizer::~t_true_shape_optimizer() {
  free_orders();
  clear();
}

void t_true_shape_optimizer::clear() {
  parts.clear();
  sheets.clear();
}

void t_true_shape_optimizer::free_orders() {
  delete[] sheet_order;
  delete[] part_order;
  sheet_order = nullptr;
  part_order = nullptr;
}

void t_true_shape_optimizer::run(t_nesting_run_function progress,
                                 t_nesting_run_function finished,
                                 const t_nesting_callback&, const t_nesting_callback& on_finish,
                                 const t_nesting_time_callback& on_preparation_done) {
  preparation_seconds = 0;
  if (run_lock) return;
  stop_requested = 0;
  stopped = 0;
  std::srand(static_cast<unsigned>(parameters.random_seed));
  const std::clock_t preparation_start = std::clock();
  preparation_seconds =
      static_cast<double>(std::clock() - preparation_start) / CLOCKS_PER_SEC;

  on_preparation_done.call(preparation_seconds);
  call_run_function(progress);

  if (sheets.count == 0 || parts.count == 0) {
    stop_requested = 1;
    stopped = 1;
    return;
  }

  stop_requested = 1;
  stopped = 1;
  free_orders();
  on_finish.call();
  call_run_function(finished);
  progress_counters[0] = progress_counters[1] = progress_counters[2] = 0;
  clear();
}

void t_true_shape_optimizer::prepare_shapes_only(const t_nesting_callback& on_shapes_prepared) {
  preparation_seconds = 0;
  if (run_lock) return;
  stop_requested = 0;
  if (sheets.count == 0 || parts.count == 0) {
    stop_requested = 1;
    return;
  }
  // The prepared shapes are handed out in the engine's own frame: lower left, x first.
  parameters.starting_corner = 0;
  parameters.starting_direction = 0;
  stop_requested = 1;
  on_shapes_prepared.call();
  progress_counters[0] = progress_counters[1] = progress_counters[2] = 0;
  clear();
}
